#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace kelvora {

// Where a window whose frame is `wanted` goes on a screen whose free area is
// `available`: no larger than the area (but never below `minimum`), moved the
// shortest way to lie inside it. A frame larger than the area even at its
// minimum keeps its top-left corner (title bar) in the area.
QRect FitInside(const QRect &wanted, const QRect &available, const QSize &minimum = QSize());

// A frame of `size` centred on the frame `parent`, then fitted inside
// `available` as FitInside does.
QRect CentredOn(const QRect &parent, const QSize &size, const QRect &available,
                const QSize &minimum = QSize());

// The frame a top-level window adds around its client area: the window's own
// once it has been shown, else that of another visible window, else a guess.
QMargins FrameMargins(const QWidget *window);

// Brings a top-level window inside the available area of its screen: a dialog
// that was not placed by hand is centred on its parent window first; a window
// larger than the area shrinks to it (as far as its minimum size allows).
void PlaceWindowOnScreen(QWidget *window);

// From now on every top-level window and dialog is placed by
// PlaceWindowOnScreen as it shows.
void InstallWindowPlacement();

} // namespace kelvora
