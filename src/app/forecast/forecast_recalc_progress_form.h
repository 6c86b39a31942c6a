#pragma once

#include "app/forecast/progress_parts.h"
#include "core/forecast/match_forecast.h"
#include "core/session/recalc_policy.h"

#include <QDialog>

#include <chrono>

class QTimer;

namespace kelvora {

// The captionless modal window that recalculates every existing forecast: two
// sweeps of its bar, then the recalculation with the bar following the engine,
// "Done!" for a moment, and it closes itself. It cannot be cancelled.
class TForecastRecalcProgressForm final : public QDialog
{
    Q_OBJECT

public:
    // The wait after each step of the two opening sweeps, so that they can be seen.
    static constexpr std::chrono::milliseconds DefaultSweepPause { 1 };

    explicit TForecastRecalcProgressForm(QWidget *mainWindow);

    // The session's recalculation, run while the window shows; set before each showing.
    void SetJob(TRecalcJob job);

    // What the last recalculation did.
    const TForecastAllResult &Result() const { return LastResult; }

    // For every window of this kind, also those not built yet.
    static void SetSweepPause(std::chrono::milliseconds pause) { SweepPause = pause; }

public slots:
    // Only the window itself ends its showing.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void Sweep();
    void StartTimerTimer();
    void CloseTimerTimer();
    void ForecastProgress(double fraction);

    QWidget *MainWindow = nullptr;
    TRecalcJob Job;
    TProgressControls Controls;
    QTimer *StartTimer = nullptr;
    QTimer *CloseTimer = nullptr;
    TForecastAllResult LastResult;
    static inline std::chrono::milliseconds SweepPause = DefaultSweepPause;
};

} // namespace kelvora
