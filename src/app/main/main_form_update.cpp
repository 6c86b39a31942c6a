// The window's calls into its update commands: the update after an open, the
// software check after start-up and at close, the reopening after an update.
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/update/update_commands.h"

namespace kelvora {

bool TMainForm::Busy() const
{
    return Forecasting || UpdateCommands_->WebUpdating();
}

void TMainForm::ScheduleAutoUpdate()
{
    UpdateCommands_->ScheduleAutoUpdate();
}

void TMainForm::StartSoftUpdateTimer()
{
    UpdateCommands_->StartSoftUpdateTimer();
}

void TMainForm::CancelSoftwareCheck()
{
    UpdateCommands_->CancelSoftwareCheck();
}

void TMainForm::CheckSoftwareUpdatesNow(const TPreferences &preferences)
{
    UpdateCommands_->CheckSoftwareUpdatesNow(preferences);
}

bool TMainForm::ReopenAfterUpdate(const QString &path)
{
    const TViewKind view = ViewsArea->Shown();
    CloseLeague();
    ShowOpenProgress = false;
    const bool opened = OpenLeagueFile(path);
    ShowOpenProgress = true;
    if (!opened)
        return false;
    SwitchToView(view);
    return true;
}

} // namespace kelvora
