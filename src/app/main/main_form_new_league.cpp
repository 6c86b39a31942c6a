// File > New: a league made in League Setup becomes the open league, without
// a file; the import starts its league the same way.
#include "app/edit/league_setup_form.h"
#include "app/main/main_form.h"
#include "app/main/search_form.h"
#include "app/main/view_commands.h"

namespace kelvora {

void TMainForm::NewLeagueClick()
{
    if (Busy() || !ConfirmDiscard(Prefs.CreateConfirm))
        return;
    TLeague fresh = LeagueOpen() ? League() : TLeague {};
    fresh.Name.clear();
    fresh.Description.clear();
    fresh.WinPoints = 3;
    fresh.DrawPoints = 1;
    fresh.LosePoints = 0;
    fresh.TeamCount = 0;
    fresh.Teams = {};
    TLeagueSetupForm form(this);
    form.League = fresh;
    form.FlagBitmap = QImage();
    form.CancelAllowed = true;
    form.exec();
    if (form.Cancelled)
        return;
    StartNewLeague(form.League, form.FlagBitmap);
}

void TMainForm::StartNewLeague(const TLeague &league, const QImage &picture, TMatchList matches)
{
    ViewCommands->ForgetSearchResults();
    LeagueSession->New(league, std::move(matches), picture);
    ShowLeague();
    FlagImageRealign();
    UpdateCommands();
}

} // namespace kelvora
