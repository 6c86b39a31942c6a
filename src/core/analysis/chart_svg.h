#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

#include <vector>

namespace kelvora {

// One line of a chart: the value at x = 1, 2, ... in order.
struct TChartLine
{
    QString Name;
    QColor Colour;
    std::vector<double> Values;
};

// A line chart as the history window shows it, for writing as a drawing.
struct TChartPicture
{
    QString Title;
    QString XCaption;
    QString YCaption;
    std::vector<TChartLine> Lines;
    // Smaller values higher up (a standings position).
    bool ReverseY = false;
    int Width = 686;
    int Height = 347;
};

// The chart as an SVG document: a white background, both axes with their
// captions and tick labels, each line a 2-pixel polyline with one point per
// value, and a legend naming the lines.
QByteArray ChartSvg(const TChartPicture &chart);

// Where the plotting area of ChartSvg lies, and how a value maps into it.
struct TChartFrame
{
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    double MinX = 1;
    double MaxX = 1;
    double MinY = 0;
    double MaxY = 1;
    bool ReverseY = false;

    double X(double x) const;
    double Y(double y) const;
};
TChartFrame ChartSvgFrame(const TChartPicture &chart);

} // namespace kelvora
