#pragma once

// Driving a modal dialog from a GUI test: the test arms a watch, then runs the
// command that opens the dialog; the watch acts on the dialog once it shows.

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace kelvora::testing {

// Calls `action` once, as soon as a visible dialog of type T is a child of
// `owner`; a dialog the action leaves open is cancelled so that no test hangs.
// The watch ends by itself after a few seconds; delete it to end it earlier.
template<typename T>
inline QPointer<QTimer> WhenShown(QWidget *owner, std::function<void(T *)> action, bool *seen)
{
    auto *poll = new QTimer(owner);
    poll->setInterval(5);
    auto deadline = std::make_shared<QElapsedTimer>();
    deadline->start();
    QObject::connect(poll, &QTimer::timeout, owner, [poll, owner, action, seen, deadline] {
        T *dialog = nullptr;
        for (T *child : owner->findChildren<T *>()) {
            if (child->isVisible())
                dialog = child;
        }
        if (!dialog) {
            if (deadline->elapsed() > 5000)
                poll->deleteLater();
            return;
        }
        poll->stop();
        poll->deleteLater();
        if (seen)
            *seen = true;
        action(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start();
    return poll;
}

// Runs `trigger`, which opens a modal window of type T over `owner`; `check`
// runs while it shows, then the window is closed. False when it never showed.
template<typename T>
inline bool WhileShown(QWidget *owner, const std::function<void()> &trigger,
                       const std::function<void(T *)> &check)
{
    bool seen = false;
    QPointer<QTimer> watch = WhenShown<T>(owner, check, &seen);
    trigger();
    delete watch;
    return seen;
}

// Calls `action` once, as soon as `find` returns a visible window: for windows
// that are no child of one owner (top-level forms, progress dialogs). Polls on
// every pass of the event loop, so that a window shown only briefly is not
// missed; the watch ends by itself after twenty seconds.
template<typename T>
inline void WhenShown(QObject *context, std::function<T *()> find, std::function<void(T *)> action)
{
    auto *poll = new QTimer(context);
    poll->setInterval(0);
    auto deadline = std::make_shared<QElapsedTimer>();
    deadline->start();
    QObject::connect(poll, &QTimer::timeout, context, [poll, find, action, deadline] {
        T *window = find();
        if (!window || !window->isVisible()) {
            if (deadline->elapsed() > 20000) {
                poll->stop();
                poll->deleteLater();
            }
            return;
        }
        poll->stop();
        poll->deleteLater();
        action(window);
    });
    poll->start();
}

} // namespace kelvora::testing
