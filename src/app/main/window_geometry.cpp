/*
 * Keeps top-level windows on a screen when they are first shown. An application-wide event filter
 * catches each non-spontaneous Show of a placeable window and calls PlaceWindowOnScreen. That
 * function estimates the window's frame, picks a screen, and shrinks and moves the framed rect
 * into the screen's available area. Dialogs are centred on a visible parent window unless they
 * were already positioned.
 */
#include "app/main/window_geometry.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>

#include <algorithm>

namespace kelvora {

namespace {

// A title bar and thin borders, for a window manager that has not told yet.
const QMargins GuessedFrame(4, 30, 4, 4);

// Places [start, start + length) inside [low, low + room) by the shortest move;
// when it cannot fit, it starts at `low`.
int FitSpan(int start, int length, int low, int room)
{
    // Example: start 1900, length 400, an area from 0 with room 1920 gives 1520; a span at least
    // as long as the room starts at low.
    if (length >= room)
        return low;
    return std::clamp(start, low, low + room - length);
}

QMargins MarginsOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom());
}

bool IsPlaced(const QWidget *widget)
{
    // Child widgets, popups, tool tips, splash screens and desktop widgets are left where they
    // are.
    if (!widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

class TWindowPlacement final : public QObject
{
public:
    using QObject::QObject;

protected:
    // Spontaneous shows come from the window system, such as restoring a minimised window, and are
    // left alone; the event is never consumed.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Show arrives before the window is handed to the window system, so a
        // change made here is where the window first appears.
        if (event->type() == QEvent::Show && watched->isWidgetType()
            && !static_cast<QShowEvent *>(event)->spontaneous()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (IsPlaced(widget))
                PlaceWindowOnScreen(widget);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QRect FitInside(const QRect &wanted, const QRect &available, const QSize &minimum)
{
    // The size is capped by the available area but never goes below the minimum, so a minimum
    // larger than the screen wins and the rect starts at the area's edge.
    const int width = std::max(std::min(wanted.width(), available.width()), minimum.width());
    const int height = std::max(std::min(wanted.height(), available.height()), minimum.height());
    return QRect(FitSpan(wanted.left(), width, available.left(), available.width()),
                 FitSpan(wanted.top(), height, available.top(), available.height()), width, height);
}

QRect CentredOn(const QRect &parent, const QSize &size, const QRect &available,
                const QSize &minimum)
{
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(parent.center());
    return FitInside(frame, available, minimum);
}

QMargins FrameMargins(const QWidget *window)
{
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return QMargins();
    // A visible window whose frame differs from its client area knows its own margins; otherwise
    // they are borrowed from another visible framed window, or else guessed.
    if (window->isVisible() && window->frameGeometry() != window->geometry())
        return MarginsOf(window);
    // Windows of one program get the same frame from the window manager.
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && IsPlaced(other)
            && !other->windowFlags().testFlag(Qt::FramelessWindowHint)
            && other->frameGeometry() != other->geometry())
            return MarginsOf(other);
    }
    return GuessedFrame;
}

void PlaceWindowOnScreen(QWidget *window)
{
    if (!window || !IsPlaced(window))
        return;
    const QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QMargins margins = FrameMargins(window);
    // For a top-level window pos() is the frame's corner, so the frame rect is the client size
    // grown by the margins.
    const QRect frame(window->pos(), window->size().grownBy(margins));
    // The screen is the visible parent's, else the one under the frame's centre, else the window's
    // own.
    QScreen *screen = parent && parent->isVisible() ? parent->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize minimum
        = window->minimumSize().expandedTo(window->minimumSizeHint()).grownBy(margins);

    const bool dialog = qobject_cast<QDialog *>(window) != nullptr;
    // Dialogs already positioned (WA_Moved) are only kept on screen, not centred.
    const QRect placed
        = dialog && parent && parent->isVisible() && !window->testAttribute(Qt::WA_Moved)
        ? CentredOn(parent->frameGeometry(), frame.size(), available, minimum)
        : FitInside(frame, available, minimum);

    // The placed rect is turned back into a client size and capped by the maximum size.
    const QSize client = placed.size().shrunkBy(margins).boundedTo(window->maximumSize());
    if (client != window->size())
        window->resize(client);
    if (placed.topLeft() != window->pos()) {
        // Not a place the user chose: the next showing centres the dialog again.
        const bool moved = window->testAttribute(Qt::WA_Moved);
        window->move(placed.topLeft());
        window->setAttribute(Qt::WA_Moved, moved);
    }
}

void InstallWindowPlacement()
{
    static TWindowPlacement *placement = nullptr;
    // Only one filter is installed, and only once an application object exists; it is parented to
    // the application and deleted with it.
    if (placement || !qApp)
        return;
    placement = new TWindowPlacement(qApp);
    qApp->installEventFilter(placement);
}

} // namespace kelvora
