/*
 * Runs the recalculation window as a timed sequence. showEvent queues FormShow, which sweeps the
 * bar twice while labels 1 and 2 are bold in turn, then bolds label 3 and starts StartTimer.
 * StartTimerTimer runs the job once, with the bar following its progress callback, keeps the
 * result, shows "Done!" and starts CloseTimer, whose tick accepts the dialog. reject and
 * closeEvent swallow Escape and close requests, so only the close timer ends the showing.
 */
#include "app/forecast/forecast_recalc_progress_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>
#include <QTimer>

#include <cmath>

namespace kelvora {

TForecastRecalcProgressForm::TForecastRecalcProgressForm(QWidget *mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , MainWindow(mainWindow)
{
    setObjectName(QStringLiteral("ForecastRecalcProgressForm"));
    setWindowTitle(tr("Recalculating forecasts..."));
    setModal(true);
    Controls = CreateProgressControls(this,
                                      { tr("Initializing the Lumaro Engine..."),
                                        tr("Preparing historical data for analysis..."),
                                        tr("Recalculating existing forecasts..."), tr("Done!") },
                                      QStringLiteral("ProgressBar"));

    StartTimer = new QTimer(this);
    StartTimer->setObjectName(QStringLiteral("StartTimer"));
    // The 50 ms wait lets the event loop paint label 3 before the job starts; the job handles no
    // events while it runs.
    StartTimer->setInterval(50);
    connect(StartTimer, &QTimer::timeout, this, &TForecastRecalcProgressForm::StartTimerTimer);
    CloseTimer = new QTimer(this);
    CloseTimer->setObjectName(QStringLiteral("CloseTimer"));
    // "Done!" stays on the screen for 250 ms before the window closes.
    CloseTimer->setInterval(250);
    connect(CloseTimer, &QTimer::timeout, this, &TForecastRecalcProgressForm::CloseTimerTimer);
}

void TForecastRecalcProgressForm::SetJob(TRecalcJob job)
{
    Job = std::move(job);
    // Clears the previous result, so Result reports nothing from an earlier showing. With no job
    // set it stays empty.
    LastResult = {};
}

void TForecastRecalcProgressForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window system showing the window again (after a minimise) starts nothing.
    if (event->spontaneous())
        return;
    CentreOver(this, MainWindow);
    // The sweeps run once the window is on the screen and the modal loop runs.
    QTimer::singleShot(0, this, &TForecastRecalcProgressForm::FormShow);
}

void TForecastRecalcProgressForm::Sweep()
{
    // 100 steps, each followed by a pause and processEvents so that the bar is painted. At the
    // default 1 ms pause a sweep takes at least about 100 ms.
    for (int position = 1; position <= 100; ++position) {
        Controls.Bar->setValue(position);
        TimedPause(SweepPause);
        QCoreApplication::processEvents();
    }
}

void TForecastRecalcProgressForm::FormShow()
{
    auto &[label1, label2, label3, label4] = Controls.Labels;
    Controls.Bar->setValue(0);
    label1->show();
    SetBold(label1, true);
    label2->hide();
    label3->hide();
    label4->hide();
    Sweep();
    SetBold(label1, false);
    label2->show();
    SetBold(label2, true);
    Sweep();
    SetBold(label2, false);
    label3->show();
    SetBold(label3, true);
    label4->hide();
    StartTimer->start();
}

void TForecastRecalcProgressForm::ForecastProgress(double fraction)
{
    // Rounds to whole percent. Example: 0.374 gives 37. A value equal to the current one is
    // skipped, which saves a repaint.
    const int position = int(std::nearbyint(fraction * 100));
    if (position == Controls.Bar->value())
        return;
    Controls.Bar->setValue(position);
    // No events are handled while the engine runs; the bar is painted at once.
    Controls.Bar->repaint();
}

void TForecastRecalcProgressForm::StartTimerTimer()
{
    // Stopped first so the repeating timer does not tick again after the job.
    StartTimer->stop();
    if (Job)
        LastResult = Job([this](double fraction) { ForecastProgress(fraction); });
    // Cleared so that a later showing without SetJob runs nothing.
    Job = nullptr;
    SetBold(Controls.Labels[2], false);
    Controls.Labels[3]->show();
    SetBold(Controls.Labels[3], true);
    CloseTimer->start();
}

void TForecastRecalcProgressForm::CloseTimerTimer()
{
    CloseTimer->stop();
    // accept ends the modal showing; it is the only path that does.
    accept();
}

void TForecastRecalcProgressForm::reject()
{
    // Escape and the frame's close button do not cut the recalculation short.
}

void TForecastRecalcProgressForm::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

} // namespace kelvora
