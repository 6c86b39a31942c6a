#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace kelvora {

// Runs a piece of start-up work once, when the event loop comes back after
// `window`'s first paint, so that the window shows before the work is done; a
// window that is never painted (started minimized) gets it after
// `longestWaitMs`. The runner belongs to the window and ends with it.
class TAfterFirstPaint final : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultLongestWaitMs = 3000;

    TAfterFirstPaint(QWidget *window, std::function<void()> work,
                     int longestWaitMs = DefaultLongestWaitMs);

    bool Done() const { return Ran; }
    // Runs the work now if it has not run yet.
    void RunNow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *Window;
    std::function<void()> Work;
    bool Ran = false;
};

} // namespace kelvora
