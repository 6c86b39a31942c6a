#include "app/main/startup_after_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace kelvora {

TAfterFirstPaint::TAfterFirstPaint(QWidget *window, std::function<void()> work, int longestWaitMs)
    : QObject(window)
    , Window(window)
    , Work(std::move(work))
{
    window->installEventFilter(this);
    QTimer::singleShot(longestWaitMs, this, &TAfterFirstPaint::RunNow);
}

void TAfterFirstPaint::RunNow()
{
    if (Ran)
        return;
    Ran = true;
    Window->removeEventFilter(this);
    // The work may end the window and this runner with it.
    const std::function<void()> work = std::move(Work);
    work();
}

bool TAfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Window && event->type() == QEvent::Paint && !Ran)
        // Queued: the paint itself comes first.
        QMetaObject::invokeMethod(this, &TAfterFirstPaint::RunNow, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

} // namespace kelvora
