#pragma once

class QPainter;

namespace kelvora {

// The lime green of every bar.
inline constexpr unsigned BarColour = 0x00ff00;

// A white bar of Width x Height with a black frame whose left part, the share
// a / (a + b), is lime green with a black frame. a + b must not be 0.
void DrawSplitBar(QPainter &painter, int x, int y, int width, int height, int a, int b);

// A lime bar of round(value / max x width) pixels with a black frame, or a
// one-pixel black stroke when value is not above 0. Returns the length drawn.
int DrawValueBar(QPainter &painter, int x, int y, int width, int height, double value, double max);

} // namespace kelvora
