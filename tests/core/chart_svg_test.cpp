/*
 * Checks the SVG line chart from ChartSvg by parsing it back with QXmlStreamReader. Parse collects
 * each polyline's stroke, width and point list, plus the text of every text element. The points
 * are then compared with the coordinates ChartSvgFrame maps each round and value to. Valid is
 * false on malformed XML, so names with & or < must come out escaped.
 */
#include "core/analysis/chart_svg.h"

#include <QPointF>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

namespace kelvora {
namespace {

struct TPolyline
{
    QString Stroke;
    QString Width;
    std::vector<QPointF> Points;
};

struct TParsed
{
    bool Valid = false;
    std::vector<TPolyline> Lines;
    QStringList Texts;
};

TParsed Parse(const QByteArray &svg)
{
    TParsed parsed;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        // Only start elements matter; other tokens are skipped.
        if (!xml.readNext() || !xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("polyline")) {
            TPolyline line;
            line.Stroke = xml.attributes().value(QLatin1String("stroke")).toString();
            line.Width = xml.attributes().value(QLatin1String("stroke-width")).toString();
            const QStringList pairs = xml.attributes()
                                          .value(QLatin1String("points"))
                                          .toString()
                                          .split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString &pair : pairs) {
                const QStringList xy = pair.split(QLatin1Char(','));
                line.Points.emplace_back(xy.value(0).toDouble(), xy.value(1).toDouble());
            }
            parsed.Lines.push_back(line);
        } else if (xml.name() == QLatin1String("text")) {
            // readElementText returns the decoded text, so "Alpha & Co" matches only if the SVG
            // escaped it and the reader unescaped it.
            parsed.Texts << xml.readElementText();
        }
    }
    parsed.Valid = !xml.hasError();
    return parsed;
}

// Two lines of different lengths, 4 and 3 values, whose names contain & and < to exercise
// escaping. The first line holds both the smallest value, 0, and the largest, 100.
TChartPicture TwoTeams(bool reverse)
{
    TChartPicture chart;
    chart.Title = QStringLiteral("Wins: Home");
    chart.XCaption = QStringLiteral("Round");
    chart.YCaption = QStringLiteral("Wins, %");
    chart.ReverseY = reverse;
    chart.Lines.push_back({ QStringLiteral("Alpha & Co"), Qt::red, { 0, 50, 100, 75 } });
    chart.Lines.push_back({ QStringLiteral("<Bravo>"), Qt::blue, { 100, 50, 25 } });
    return chart;
}

TEST(ChartSvg, OneTwoPixelPolylinePerTeamWithEveryValue)
{
    for (bool reverse : { false, true }) {
        const TChartPicture chart = TwoTeams(reverse);
        const TParsed parsed = Parse(ChartSvg(chart));
        ASSERT_TRUE(parsed.Valid);
        ASSERT_EQ(parsed.Lines.size(), 2u);
        const TChartFrame frame = ChartSvgFrame(chart);
        for (std::size_t l = 0; l < 2; ++l) {
            const TPolyline &line = parsed.Lines[l];
            EXPECT_EQ(line.Stroke, chart.Lines[l].Colour.name());
            EXPECT_EQ(line.Width, QStringLiteral("2"));
            ASSERT_EQ(line.Points.size(), chart.Lines[l].Values.size());
            for (std::size_t i = 0; i < line.Points.size(); ++i) {
                // Values are placed at rounds counted from 1, so the i-th value sits at X(i + 1).
                EXPECT_NEAR(line.Points[i].x(), frame.X(double(i + 1)), 1e-6);
                EXPECT_NEAR(line.Points[i].y(), frame.Y(chart.Lines[l].Values[i]), 1e-6);
            }
        }
        // The rounds span the plot's width; the smallest value sits at the bottom
        // (at the top when reversed), the largest at the other edge.
        const TPolyline &first = parsed.Lines[0];
        // The four-point line spans from Left to Right. Its value 0 maps to the bottom and its
        // value 100 to the top, and ReverseY swaps the two.
        EXPECT_NEAR(first.Points.front().x(), frame.Left, 1e-6);
        EXPECT_NEAR(first.Points.back().x(), frame.Right, 1e-6);
        EXPECT_NEAR(first.Points[0].y(), reverse ? frame.Top : frame.Bottom, 1e-6);
        EXPECT_NEAR(first.Points[2].y(), reverse ? frame.Bottom : frame.Top, 1e-6);
        EXPECT_TRUE(parsed.Texts.contains(QStringLiteral("Wins: Home")));
        EXPECT_TRUE(parsed.Texts.contains(QStringLiteral("Round")));
        EXPECT_TRUE(parsed.Texts.contains(QStringLiteral("Wins, %")));
        EXPECT_TRUE(parsed.Texts.contains(QStringLiteral("Alpha & Co")));
        EXPECT_TRUE(parsed.Texts.contains(QStringLiteral("<Bravo>")));
    }
}

TEST(ChartSvg, FlatLineStillHasRoomAndAValidFrame)
{
    TChartPicture chart;
    chart.Lines.push_back({ QStringLiteral("a"), Qt::red, { 5, 5 } });
    const TChartFrame frame = ChartSvgFrame(chart);
    // Two equal values must still get a value range around them, so mapping values to y does not
    // collapse to a single height.
    EXPECT_LT(frame.MinY, 5.0);
    EXPECT_GT(frame.MaxY, 5.0);
    const TParsed parsed = Parse(ChartSvg(chart));
    ASSERT_TRUE(parsed.Valid);
    ASSERT_EQ(parsed.Lines.size(), 1u);
    // Every point stays finite and strictly inside the plot.
    for (const QPointF &p : parsed.Lines[0].Points) {
        EXPECT_TRUE(std::isfinite(p.y()));
        EXPECT_GT(p.y(), frame.Top);
        EXPECT_LT(p.y(), frame.Bottom);
    }
}

} // namespace
} // namespace kelvora
