/*
 * Paints the framed bars of the analysis windows with a QPainter, taking their lengths from
 * SplitBarLength and ValueBarLength. FramedRect draws each bar as a black rectangle and then fills
 * its inside, which leaves a one-pixel frame.
 */
#include "app/analysis/drawing.h"

#include "core/analysis/goal_figures.h"

#include <QColor>
#include <QPainter>

namespace kelvora {

namespace {

// A filled rectangle x..x + width - 1 with a one-pixel black frame.
void FramedRect(QPainter &painter, int x, int y, int width, int height, const QColor &fill)
{
    if (width <= 0 || height <= 0)
        return;
    painter.fillRect(x, y, width, height, Qt::black);
    // At a width or height of 1 or 2 no inside is left, so the rectangle stays solid black.
    if (width > 2 && height > 2)
        painter.fillRect(x + 1, y + 1, width - 2, height - 2, fill);
}

} // namespace

void DrawSplitBar(QPainter &painter, int x, int y, int width, int height, int a, int b)
{
    FramedRect(painter, x, y, width, height, Qt::white);
    FramedRect(painter, x, y, SplitBarLength(a, b, width), height, QColor::fromRgb(BarColour));
}

int DrawValueBar(QPainter &painter, int x, int y, int width, int height, double value, double max)
{
    const int length = ValueBarLength(value, max, width);
    if (value > 0.0 && max > 0.0)
        FramedRect(painter, x, y, length, height, QColor::fromRgb(BarColour));
    else
        painter.fillRect(x, y, 1, height, Qt::black);
    return length;
}

} // namespace kelvora
