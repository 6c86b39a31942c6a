/*
 * Turns a TChartPicture into SVG bytes. ChartSvgFrame first fixes the plotting rectangle inside
 * fixed margins and the value ranges: x runs from 1 to the length of the longest line, and y runs
 * from the smallest to the largest value of any line. ChartSvg then maps every grid line, tick
 * label and polyline point into pixels through the frame's X and Y. It writes them with
 * QXmlStreamWriter in paint order: background, title, grid, axes, captions, then each line with
 * its legend entry. Both functions depend only on the picture passed in and keep no state between
 * calls.
 */
#include "core/analysis/chart_svg.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// The left and bottom margins are wider because tick labels sit at Left - 6 and the rotated y
// caption at x = 16, while x labels sit at Bottom + 16, the x caption at Bottom + 34 and the
// legend at Height - 10.
constexpr double MarginLeft = 64;
constexpr double MarginRight = 20;
constexpr double MarginTop = 36;
constexpr double MarginBottom = 64;
constexpr int TickCount = 5;

// Writes up to 10 significant digits in 'g' form, so whole numbers get no decimal point and float
// noise such as 0.30000000000000004 comes out as 0.3.
QString Number(double value)
{
    return QString::number(value, 'g', 10);
}

// A step of 1, 2 or 5 times a power of ten that gives about TickCount ticks.
double TickStep(double span)
{
    // A span of zero or less returns 1, so the tick loops that add this step can never stall.
    if (span <= 0)
        return 1;
    const double rough = span / TickCount;
    // power is the largest power of ten not above rough. For a span of 2, rough is 0.4 and power
    // is 0.1, so 0.1 and 0.2 are too small and 0.5 is returned.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : { 1.0, 2.0, 5.0 }) {
        if (factor * power >= rough)
            return factor * power;
    }
    // This is reached when rough is above 5 * power. For a span of 37, rough is 7.4 and power is
    // 1, so the step becomes 10.
    return 10 * power;
}

} // namespace

double TChartFrame::X(double x) const
{
    // Maps MinX..MaxX linearly onto Left..Right, so MaxX must differ from MinX. ChartSvgFrame
    // keeps MaxX at 2 or more to ensure this.
    return Left + (x - MinX) / (MaxX - MinX) * (Right - Left);
}

double TChartFrame::Y(double y) const
{
    const double share = (y - MinY) / (MaxY - MinY);
    // By default larger values are drawn higher. With ReverseY, MinY lands on Top instead. With
    // Top 36 and Bottom 283, a y equal to MinY maps to 283 normally and to 36 when reversed.
    return ReverseY ? Top + share * (Bottom - Top) : Bottom - share * (Bottom - Top);
}

TChartFrame ChartSvgFrame(const TChartPicture &chart)
{
    TChartFrame frame;
    frame.Left = MarginLeft;
    frame.Top = MarginTop;
    // With the default 686 x 347 picture this gives a plot area from (64, 36) to (666, 283).
    frame.Right = chart.Width - MarginRight;
    frame.Bottom = chart.Height - MarginBottom;
    frame.ReverseY = chart.ReverseY;
    // The first value seen seeds both low and high, through the any flag, so the range is not
    // pulled toward the initial 0.
    std::size_t count = 0;
    double low = 0;
    double high = 0;
    bool any = false;
    for (const TChartLine &line : chart.Lines) {
        count = std::max(count, line.Values.size());
        for (double v : line.Values) {
            low = any ? std::min(low, v) : v;
            high = any ? std::max(high, v) : v;
            any = true;
        }
    }
    frame.MinX = 1;
    // x is a 1-based value index. A line with one value, or no lines at all, still gets MaxX = 2,
    // which keeps X from dividing by zero; a single point then lands on Left.
    frame.MaxX = count > 1 ? double(count) : 2;
    // An empty or flat range is widened by 1 on each side so that Y never divides by zero. All
    // values 3 give 2..4, and no values give -1..1.
    if (!any || low == high) {
        low -= 1;
        high += 1;
    }
    frame.MinY = low;
    frame.MaxY = high;
    return frame;
}

QByteArray ChartSvg(const TChartPicture &chart)
{
    const TChartFrame frame = ChartSvgFrame(chart);
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(chart.Width));
    xml.writeAttribute(QStringLiteral("height"), QString::number(chart.Height));
    // The viewBox equals the width and height, so one drawing unit is one pixel.
    xml.writeAttribute(QStringLiteral("viewBox"),
                       QStringLiteral("0 0 %1 %2").arg(chart.Width).arg(chart.Height));
    xml.writeAttribute(QStringLiteral("font-family"), QStringLiteral("sans-serif"));
    xml.writeAttribute(QStringLiteral("font-size"), QStringLiteral("11"));

    // The background is written first because later elements paint over earlier ones.
    xml.writeEmptyElement(QStringLiteral("rect"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(chart.Width));
    xml.writeAttribute(QStringLiteral("height"), QString::number(chart.Height));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("white"));

    // extra becomes a class attribute only when it is non-empty; only legend names pass one.
    auto text = [&xml](double x, double y, const QString &content, const QString &anchor,
                       const QString &extra = {}) {
        xml.writeStartElement(QStringLiteral("text"));
        xml.writeAttribute(QStringLiteral("x"), Number(x));
        xml.writeAttribute(QStringLiteral("y"), Number(y));
        xml.writeAttribute(QStringLiteral("text-anchor"), anchor);
        if (!extra.isEmpty())
            xml.writeAttribute(QStringLiteral("class"), extra);
        xml.writeCharacters(content);
        xml.writeEndElement();
    };
    auto line = [&xml](double x1, double y1, double x2, double y2, const QString &stroke) {
        xml.writeEmptyElement(QStringLiteral("line"));
        xml.writeAttribute(QStringLiteral("x1"), Number(x1));
        xml.writeAttribute(QStringLiteral("y1"), Number(y1));
        xml.writeAttribute(QStringLiteral("x2"), Number(x2));
        xml.writeAttribute(QStringLiteral("y2"), Number(y2));
        xml.writeAttribute(QStringLiteral("stroke"), stroke);
    };

    // Heading, right-aligned and bold as on screen.
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeAttribute(QStringLiteral("x"), Number(frame.Right));
    // The title baseline at 22 falls inside the 36-pixel top margin, and the title ends at the
    // plot area's right edge.
    xml.writeAttribute(QStringLiteral("y"), Number(22));
    xml.writeAttribute(QStringLiteral("text-anchor"), QStringLiteral("end"));
    xml.writeAttribute(QStringLiteral("font-size"), QStringLiteral("16"));
    xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
    xml.writeCharacters(chart.Title);
    xml.writeEndElement();

    // Grid and ticks.
    const double yStep = TickStep(frame.MaxY - frame.MinY);
    // Ticks start at the first multiple of yStep at or above MinY. The tiny tolerance keeps the
    // last tick when repeated addition overshoots MaxY slightly. For the range 2..4 the step is
    // 0.5, giving ticks 2, 2.5, 3, 3.5 and 4.
    for (double y = std::ceil(frame.MinY / yStep) * yStep; y <= frame.MaxY + yStep * 1e-9;
         y += yStep) {
        line(frame.Left, frame.Y(y), frame.Right, frame.Y(y), QStringLiteral("#dddddd"));
        // A label within a billionth of a step of zero prints as 0, so accumulated rounding never
        // shows as a value like 1e-17. The +4 lowers the text so it sits roughly centred on its
        // grid line.
        text(frame.Left - 6, frame.Y(y) + 4, Number(std::abs(y) < yStep * 1e-9 ? 0.0 : y),
             QStringLiteral("end"));
    }
    // The x step is rounded to a whole number of at least 1 because x values are indices. With 38
    // values the span is 37 and the step 10, so labels read 1, 11, 21 and 31, counted from MinX
    // rather than from multiples of the step.
    const double xStep = std::max(1.0, std::round(TickStep(frame.MaxX - frame.MinX)));
    for (double x = frame.MinX; x <= frame.MaxX + 1e-9; x += xStep)
        text(frame.X(x), frame.Bottom + 16, Number(x), QStringLiteral("middle"));
    // The axes are drawn after the grid so they lie on top of it.
    line(frame.Left, frame.Bottom, frame.Right, frame.Bottom, QStringLiteral("black"));
    line(frame.Left, frame.Top, frame.Left, frame.Bottom, QStringLiteral("black"));

    // Axis captions, navy and bold.
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeAttribute(QStringLiteral("x"), Number((frame.Left + frame.Right) / 2));
    xml.writeAttribute(QStringLiteral("y"), Number(frame.Bottom + 34));
    xml.writeAttribute(QStringLiteral("text-anchor"), QStringLiteral("middle"));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("navy"));
    xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
    xml.writeCharacters(chart.XCaption);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("text"));
    const double yMiddle = (frame.Top + frame.Bottom) / 2;
    xml.writeAttribute(QStringLiteral("x"), Number(16));
    xml.writeAttribute(QStringLiteral("y"), Number(yMiddle));
    // Rotating by -90 degrees about the text's own anchor point turns the caption to read bottom
    // to top, centred on the plot height.
    xml.writeAttribute(QStringLiteral("transform"),
                       QStringLiteral("rotate(-90 16 %1)").arg(Number(yMiddle)));
    xml.writeAttribute(QStringLiteral("text-anchor"), QStringLiteral("middle"));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("navy"));
    xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
    xml.writeCharacters(chart.YCaption);
    xml.writeEndElement();

    // The lines and their legend.
    double legendX = frame.Left;
    for (const TChartLine &series : chart.Lines) {
        QStringList points;
        // Value i is drawn at x = i + 1 to match the frame's 1-based x range, so a shorter line
        // simply stops early.
        for (std::size_t i = 0; i < series.Values.size(); ++i)
            points << Number(frame.X(double(i + 1))) + QLatin1Char(',')
                    + Number(frame.Y(series.Values[i]));
        xml.writeEmptyElement(QStringLiteral("polyline"));
        xml.writeAttribute(QStringLiteral("points"), points.join(QLatin1Char(' ')));
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        xml.writeAttribute(QStringLiteral("stroke"), series.Colour.name());
        xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("2"));

        const double legendY = chart.Height - 10;
        xml.writeEmptyElement(QStringLiteral("rect"));
        xml.writeAttribute(QStringLiteral("x"), Number(legendX));
        // The 16 x 6 swatch spans legendY - 8 to legendY - 2, just above the name's baseline.
        xml.writeAttribute(QStringLiteral("y"), Number(legendY - 8));
        xml.writeAttribute(QStringLiteral("width"), QStringLiteral("16"));
        xml.writeAttribute(QStringLiteral("height"), QStringLiteral("6"));
        xml.writeAttribute(QStringLiteral("fill"), series.Colour.name());
        text(legendX + 22, legendY, series.Name, QStringLiteral("start"), QStringLiteral("legend"));
        legendX += 200;
    }

    // Closes the svg element opened at the top.
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace kelvora
