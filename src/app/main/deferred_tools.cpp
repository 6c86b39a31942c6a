/*
 * Queues the tool calls handed out through Runner until Release, then runs them in order, and runs
 * any later call at once. ReleaseAfterFirstPaint arms two triggers, the window's first paint and a
 * timer. Whichever fires first releases, and the Released flag turns the other into a no-op.
 */
#include "app/main/deferred_tools.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace kelvora {

TDeferredToolRunner::TDeferredToolRunner(TDesktopIntegration::TToolRunner run, QObject *parent)
    : QObject(parent)
    , Run(std::move(run))
{ }

TDesktopIntegration::TToolRunner TDeferredToolRunner::Runner()
{
    return [this](const QString &program, const QStringList &arguments) {
        // Before release each call is copied into Held in the order it arrives.
        if (Released)
            Run(program, arguments);
        else
            Held.emplace_back(program, arguments);
    };
}

void TDeferredToolRunner::ReleaseAfterFirstPaint(QWidget *window)
{
    Window = window;
    window->installEventFilter(this);
    QTimer::singleShot(LongestWaitMs, this, &TDeferredToolRunner::Release);
}

bool TDeferredToolRunner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Window && event->type() == QEvent::Paint) {
        Window->removeEventFilter(this);
        // Queued: the paint itself comes first.
        QMetaObject::invokeMethod(this, &TDeferredToolRunner::Release, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void TDeferredToolRunner::Release()
{
    if (Released)
        return;
    Released = true;
    if (Window)
        Window->removeEventFilter(this);
    std::vector<std::pair<QString, QStringList>> held;
    // Swapping empties Held before any held call runs, so HeldCount reads zero from here on.
    held.swap(Held);
    for (const auto &[program, arguments] : held)
        Run(program, arguments);
}

} // namespace kelvora
