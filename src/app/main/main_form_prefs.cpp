// The Preferences dialog, the Help menu's web site and About commands, the
// tip of the day, and bringing the desktop's files in line with the
// preferences.
#include "app/about/about_form.h"
#include "app/about/tip_form.h"
#include "app/forecast/forecasts_delegate.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/main/view_model.h"
#include "app/odds/odds_commands.h"
#include "app/prefs/preferences_form.h"
#include "core/integration/desktop_integration.h"

#include <QStatusBar>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace kelvora {

namespace {

// Delay between StartTipTimer and the tip of the day appearing.
constexpr int TipDelayMs = 300;

} // namespace

void TMainForm::CreateSystemIntegration()
{
    // Made once and parented to the window; single-shot, so each StartTipTimer gives at most one
    // tip.
    TipTimer_ = new QTimer(this);
    TipTimer_->setObjectName(QStringLiteral("TipTimer"));
    TipTimer_->setInterval(TipDelayMs);
    TipTimer_->setSingleShot(true);
    connect(TipTimer_, &QTimer::timeout, this, &TMainForm::TipTimerTimer);
}

// Pushes both the autostart and the file-association preferences to the desktop. A failure of one
// does not stop the other, and each gets its own message with the error detail and a help topic.
void TMainForm::ApplySystemIntegration()
{
    // The tray switch is the preference itself, read at each minimizing.
    if (!Integration)
        return;
    if (const TIntegrationResult autostart = Integration->SetAutoLaunch(Prefs.AutoLaunch);
        !autostart)
        ShowMessageBox(this,
                       tr("There was a problem changing the desktop's autostart entry.\n"
                          "Auto launch settings could not be changed."),
                       QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                       THelpTopic::AutoLaunchNotChanged, autostart.Error);
    if (const TIntegrationResult association = Integration->SetAssociation(Prefs.Association);
        !association)
        ShowMessageBox(this,
                       tr("There was a problem changing the desktop's file types.\n"
                          "Association settings could not be changed."),
                       QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                       THelpTopic::AssociationNotChanged, association.Error);
}

void TMainForm::StartTipTimer()
{
    // With TipOfTheDay off no tip is scheduled at all.
    if (TipOfTheDay)
        TipTimer_->start();
}

void TMainForm::TipTimerTimer()
{
    TipTimer_->stop();
    // Read when the timer fires, not when it starts. The box starts ticked because it only shows
    // while tips are on, so unticking it turns them off.
    if (!Prefs.ShowTips)
        return;
    TTipForm tips(TipTexts(), -1, this);
    tips.SetShowTipsChecked(true);
    tips.exec();
    Prefs.ShowTips = tips.ShowTipsChecked();
}

void TMainForm::TipOfTheDayClick()
{
    // From the menu the tips show whatever ShowTips is, and the box starts at the current
    // preference.
    TTipForm tips(TipTexts(), -1, this);
    tips.SetShowTipsChecked(Prefs.ShowTips);
    tips.exec();
    Prefs.ShowTips = tips.ShowTipsChecked();
}

void TMainForm::PreferencesMenuClick()
{
    TPreferencesForm *dialog = PreferencesDialog();
    dialog->SetPreferences(Prefs);
    // Only an accepted dialog replaces Prefs and reapplies the desktop and odds settings.
    if (dialog->exec() == QDialog::Accepted) {
        Prefs = dialog->Preferences();
        ApplySystemIntegration();
        Odds->ApplyPreferences();
    }

    // These steps run however the dialog ended, so grids, the recent-file depth and the data font
    // are always brought back in line with Prefs.
    const bool grids = Prefs.ShowGrids;
    ViewsArea->SetShowGrid(grids);
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts })
        ViewsArea->View(kind)->viewport()->update();
    // Depth never exceeds the maximum: a depth of 8 with a maximum of 5 becomes 5.
    Prefs.MRUDepth = std::min(Prefs.MRUDepth, Prefs.MRUMax);
    ApplyDataFont();
    statusBar()->repaint();
}

void TMainForm::KelvoraWebClick()
{
    OpenWebSite();
}

void TMainForm::AboutKelvoraClick()
{
    AboutDialog()->exec();
}

} // namespace kelvora
