/*
 * A frameless, always-on-top window that shows forecast progress over the main window. The caller
 * shows it, calls BeginProgress, then ShowEntryProgress once per match, then EndProgress.
 * EndProgress is the only code that permits the window to close. Each stage moves the bar step by
 * step and handles pending events after every step, so the window repaints and Escape can set
 * CancelRequested. Any other close request is refused, and each accepted close uses up the
 * permission.
 */
#include "app/forecast/fcast_progress_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>

namespace kelvora {

TFCastProgressForm::TFCastProgressForm(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , MainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FCastProgressForm"));
    setWindowTitle(tr("Forecasting..."));
    Controls = CreateProgressControls(this,
                                      { tr("Initializing the Lumaro Engine..."),
                                        tr("Preparing historical data for analysis..."), QString(),
                                        tr("Done!") },
                                      QStringLiteral("FCastProgressBar"));
    setFocusPolicy(Qt::StrongFocus);
    // While the window is shown the main window takes no input. Blocking it
    // this way, rather than disabling it, keeps its look unchanged.
    setWindowModality(Qt::ApplicationModal);
}

void TFCastProgressForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show the program asks for runs FormShow; a show from the window system does not reset
    // the cancel request.
    if (!event->spontaneous())
        FormShow();
}

void TFCastProgressForm::FormShow()
{
    CentreOver(this, MainWindow);
    // A new show clears any Escape left over from the previous forecast.
    CancelRequested = false;
    raise();
    activateWindow();
    setFocus();
}

void TFCastProgressForm::keyPressEvent(QKeyEvent *event)
{
    // Every key is accepted here, and only Escape has an effect.
    FormKeyPress(event->key());
    event->accept();
}

void TFCastProgressForm::FormKeyPress(int key)
{
    // Escape only sets the flag; stopping is up to whatever reads CancelRequested.
    if (key == Qt::Key_Escape)
        CancelRequested = true;
}

void TFCastProgressForm::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TFCastProgressForm::FormCloseQuery()
{
    // The permission is used once: after one allowed close, the next is refused until EndProgress
    // grants it again.
    const bool allowed = CloseAllowed;
    CloseAllowed = false;
    return allowed;
}

void TFCastProgressForm::FormClose()
{
    // Hiding the window ends its modality, which gives the main window its
    // input back.
    if (MainWindow)
        MainWindow->activateWindow();
}

void TFCastProgressForm::ProgressPause()
{
    TimedPause(Pause);
}

void TFCastProgressForm::Animate(int steps)
{
    // Each call restarts the bar at 0 of 100, so Animate(50) fills it halfway and takes 50 pauses.
    Controls.Bar->setMaximum(100);
    Controls.Bar->setValue(0);
    for (int k = 0; k < steps; ++k) {
        Controls.Bar->setValue(Controls.Bar->value() + 1);
        ProgressPause();
        // Events are handled after every step, so the bar repaints and Escape is seen during the
        // animation.
        QCoreApplication::processEvents();
    }
}

void TFCastProgressForm::BeginProgress()
{
    setCursor(Qt::WaitCursor);
    if (MainWindow)
        MainWindow->setCursor(Qt::WaitCursor);
    // The four labels are the stages, shown in turn. The third has no text until ShowEntryProgress
    // sets it, and bold moves to each new label as it appears.
    auto &[label1, label2, label3, label4] = Controls.Labels;
    label1->show();
    label2->hide();
    label3->hide();
    label4->hide();
    SetBold(label1, true);
    Controls.Bar->show();
    Animate(50);
    label2->show();
    SetBold(label1, false);
    SetBold(label2, true);
    Animate(75);
    label3->show();
    SetBold(label2, false);
    SetBold(label3, true);
}

void TFCastProgressForm::ShowEntryProgress(int i, int n)
{
    // With one match the text has no count; with three matches, the second call shows "(2 of 3)".
    Controls.Labels[2]->setText(n == 1
                                    ? tr("Forecasting match output...")
                                    : tr("Forecasting match output (%1 of %2)...").arg(i).arg(n));
    Animate(100);
}

void TFCastProgressForm::EndProgress()
{
    Controls.Bar->setValue(0);
    Controls.Bar->hide();
    Controls.Labels[3]->show();
    SetBold(Controls.Labels[2], false);
    SetBold(Controls.Labels[3], true);
    QCoreApplication::processEvents();
    // "Done!" stays on screen for 40 pauses before the window closes.
    for (int k = 0; k < 40; ++k)
        ProgressPause();
    unsetCursor();
    if (MainWindow)
        MainWindow->unsetCursor();
    // Grants the single close that FormCloseQuery lets through.
    CloseAllowed = true;
    close();
}

} // namespace kelvora
