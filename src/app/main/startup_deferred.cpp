// What the main window's first paint does not wait for: the reference data
// (loaded right after that paint, or earlier by the first forecast that needs
// it), the Preferences, About and recalculation dialogs, the tray icon and the
// open progress window (built on first use), the rows of the views not shown,
// and the tip of the day.
#include "app/about/about_form.h"
#include "app/forecast/forecast_recalc_form.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/main/open_progress_form.h"
#include "app/prefs/preferences_form.h"
#include "app/prefs/team_alias_file.h"

#include <QSystemTrayIcon>

namespace kelvora {

const THistoryAccess &TMainForm::History()
{
    EnsureReferenceData();
    return HistoryAccess;
}

bool TMainForm::EnsureReferenceData()
{
    if (ReferenceState != TReferenceState::NotLoaded)
        return ReferenceState == TReferenceState::Loaded;
    const auto reference = HistoryAccess.LoadReferenceData(ReferenceDataPath);
    if (!reference) {
        ReferenceState = TReferenceState::Failed;
        ShowMessageBoxOnScreen(tr("Kelvora is unable to access its data file!\n"
                                  "It might have been corrupted or deleted.\n"
                                  "Please re-install Kelvora."),
                               QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                               THelpTopic::DataFileMissing);
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return false;
    }
    ReferenceState = TReferenceState::Loaded;
    // Records left out do not stop the program: the status line says so.
    if (!reference->Warning.isEmpty())
        ShowStatus(reference->Warning, TStatusKind::Warning);
    return true;
}

void TMainForm::FinishStartupAfterFirstPaint()
{
    AwaitingFirstPaint = false;
    if (IsClosing)
        return;
    ViewsArea->FillPendingViews();
    if (!EnsureReferenceData())
        return;
    // A modal tip before the window is on screen would hold back its first paint.
    StartTipTimer();
}

TOpenProgressForm *TMainForm::OpenProgressWindow()
{
    if (!OpenProgressForm)
        OpenProgressForm = new TOpenProgressForm(this);
    return OpenProgressForm;
}

TForecastRecalcForm *TMainForm::RecalcDialog()
{
    if (!RecalcForm)
        RecalcForm = new TForecastRecalcForm(Prefs, this);
    return RecalcForm;
}

TPreferencesForm *TMainForm::PreferencesDialog()
{
    if (!PreferencesForm) {
        PreferencesForm = new TPreferencesForm(this);
        PreferencesForm->SetTeamAliasFile(TeamAliasFileBeside(*Settings));
        PreferencesForm->SetSoftwareCheck(
            [this](const TPreferences &preferences) { CheckSoftwareUpdatesNow(preferences); });
    }
    return PreferencesForm;
}

TAboutForm *TMainForm::AboutDialog()
{
    if (!AboutForm)
        AboutForm = new TAboutForm(this);
    return AboutForm;
}

QSystemTrayIcon *TMainForm::TrayIcon()
{
    // Its D-Bus connection is made only when minimizing first goes to the tray.
    if (!Tray)
        CreateTrayIcon();
    return Tray;
}

} // namespace kelvora
