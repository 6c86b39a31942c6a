// The commands objects of the areas, made by CreateActions once the views
// are there: each gets the registry, the session, the views and preferences
// it needs, and what only the frame can do as named functions.
#include "app/about/about_commands.h"
#include "app/file/file_commands.h"
#include "app/import/import_export_commands.h"
#include "app/main/command_registry.h"
#include "app/main/help_commands.h"
#include "app/main/main_form.h"
#include "app/main/view_commands.h"
#include "app/prefs/preferences_commands.h"
#include "app/prefs/team_alias_file.h"
#include "app/update/update_commands.h"

#include <QStatusBar>

namespace kelvora {

// Needs Commands, LeagueSession, ViewsArea and Settings already made, since each is dereferenced
// here; the frames' lambdas call back into the window whenever the areas need them.
void TMainForm::CreateAreaCommands()
{
    // Shared by several areas, so each reports and confirms through the window's own status line
    // and discard question.
    const auto showStatus
        = [this](const QString &message, TStatusKind kind) { ShowStatus(message, kind); };
    const auto confirmDiscard
        = [this](bool confirmPreference) { return ConfirmDiscard(confirmPreference); };

    TFileCommands::TFrame fileFrame;
    fileFrame.NewLeague = [this] { NewLeagueClick(); };
    fileFrame.OpenLeagueFile = [this](const QString &path) { return OpenLeagueFile(path); };
    fileFrame.CloseLeague = [this] { CloseLeague(); };
    fileFrame.ConfirmDiscard = confirmDiscard;
    fileFrame.ShowStatus = showStatus;
    FileCommands = new TFileCommands(*Commands, *LeagueSession, Prefs, std::move(fileFrame), this);

    TViewCommands::TFrame viewFrame;
    viewFrame.SwitchTo = [this](TViewKind kind) { SwitchToView(kind); };
    viewFrame.ShowStatistics = [this](bool on) { ShowStatisticsHeader(on); };
    viewFrame.ShowStatus = showStatus;
    // Lets the view area ask for every command's enabled state to be recomputed after it changes
    // something.
    viewFrame.CommandsChanged = [this] { UpdateCommands(); };
    // The Find window is made after the commands (FormCreate).
    ViewCommands = new TViewCommands(
        *Commands, *LeagueSession, *ViewsArea, Prefs,
        [this]() -> TSearchForm & { return *SearchForm; }, std::move(viewFrame), this);

    ImportExport = new TImportExportCommands(
        *Commands, *LeagueSession, *ViewsArea, Prefs, confirmDiscard,
        [this](const TLeague &league, const QImage &picture, TMatchList matches) {
            StartNewLeague(league, picture, std::move(matches));
        },
        this);
    // The alias file's place is derived from the settings store in use, so tests that use their
    // own settings get their own file.
    ImportExport->SetTeamAliasFile(TeamAliasFileBeside(*Settings));

    TUpdateCommands::TFrame updateFrame;
    updateFrame.StatusBar = statusBar();
    updateFrame.ShowStatus = showStatus;
    updateFrame.CommandsChanged = [this] { UpdateCommands(); };
    updateFrame.Reopen = [this](const QString &path) { return ReopenAfterUpdate(path); };
    // Read at call time, so a running update sees that the window has agreed to close.
    updateFrame.Closing = [this] { return IsClosing; };
    UpdateCommands_
        = new TUpdateCommands(*Commands, *LeagueSession, Prefs, std::move(updateFrame), this);

    PrefsCommands = new TPreferencesCommands(
        *Commands, Prefs, *ViewsArea, Integration, [this] { return PreferencesDialog(); },
        [this] {
            emit Commands->PreferencesApplied();
            ApplyDataFont();
            statusBar()->repaint();
        },
        this);
    About = new TAboutCommands(
        *Commands, Prefs, [this] { return AboutDialog(); }, this);
    // Its handlers only show pages: nothing to keep.
    THelpCommands { *Commands };
}

} // namespace kelvora
