#pragma once

#include "core/integration/desktop_integration.h"

#include <QObject>
#include <QStringList>

#include <utility>
#include <vector>

class QWidget;

namespace kelvora {

// Holds back the desktop database tools that the start-up's system integration
// asks for until the main window has been painted once, then starts them. A
// first start (the league file type written for the first time) thus shows its
// window as soon as any later start; the tools run beside the program.
class TDeferredToolRunner final : public QObject
{
    Q_OBJECT

public:
    // How long a window that is never painted (started hidden in the tray)
    // keeps the tools waiting.
    static constexpr int LongestWaitMs = 3000;

    explicit TDeferredToolRunner(TDesktopIntegration::TToolRunner run
                                 = TDesktopIntegration::RunToolDetached,
                                 QObject *parent = nullptr);

    // What the integration is given: holds the call until release, then runs
    // it at once.
    TDesktopIntegration::TToolRunner Runner();
    // Releases the held calls when the event loop comes back after `window`'s
    // first paint, or after LongestWaitMs.
    void ReleaseAfterFirstPaint(QWidget *window);
    int HeldCount() const { return int(Held.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Release();

    TDesktopIntegration::TToolRunner Run;
    std::vector<std::pair<QString, QStringList>> Held;
    QWidget *Window = nullptr;
    bool Released = false;
};

} // namespace kelvora
