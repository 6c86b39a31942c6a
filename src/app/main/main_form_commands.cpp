/*
 * Builds the main window's command layer and menus from one registry of actions. CreateActions
 * creates the registry and hands it to each group of command objects, together with the session,
 * the views area, preferences and callbacks into the window, then checks in debug builds that
 * every command got a handler. CreateMenus fills the menu bar and the three view pop-up menus with
 * the registry's actions, so it needs CreateActions to have run first. CommandState is a snapshot
 * of the window that the registry reads through a callback whenever it updates. UpdateCommands
 * refreshes captions, visibility and menu enablement, and most menus call it from aboutToShow so
 * their items match the moment they open.
 */
#include "app/analysis/analysis_commands.h"
#include "app/edit/edit_commands.h"
#include "app/file/file_commands.h"
#include "app/forecast/forecast_commands.h"
#include "app/forecast/model_forecast_command.h"
#include "app/insight/insight_commands.h"
#include "app/main/command_registry.h"
#include "app/main/help.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/main_form_layout.h"
#include "app/main/search_form.h"
#include "app/main/view_commands.h"
#include "app/main/view_model.h"
#include "app/odds/odds_commands.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QTreeView>
#include <QUndoStack>

namespace kelvora {

using detail::ViewIndex;

// Returns null until CreateActions has built the registry, so code that may run early gets no
// action instead of crashing.
QAction *TMainForm::Action(TCommand command) const
{
    return Commands ? Commands->Action(command) : nullptr;
}

// Unlike the TCommand overload, this one dereferences Commands without a check, so it needs
// CreateActions to have run; the assertion names the missing object in debug builds only.
QAction *TMainForm::Action(const QString &objectName) const
{
    QAction *action = Commands->Action(objectName);
    Q_ASSERT_X(action, "TMainForm::Action", qPrintable(objectName));
    return action;
}

int TMainForm::CurrentSearchResult() const
{
    // Zero while the view commands do not exist yet.
    return ViewCommands ? ViewCommands->SearchResult() : 0;
}

// Built anew on each call; the registry reaches it through the lambda given to it in
// CreateActions, so every update sees the window as it is at that moment.
TCommandState TMainForm::CommandState() const
{
    TCommandState state;
    state.Session = LeagueSession;
    state.Open = LeagueOpen();
    // The Forecast command works on the match list until its window closes;
    // a web update replaces the league when its request is done.
    state.Idle = !Busy();
    state.Shown = ViewsArea->Shown();
    // Each of the three views gets its own selected-row count, stored in the slot ViewIndex gives
    // it; two teams selected and nothing else selected gives 2 in the Teams slot and 0 in the
    // other two.
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts })
        state.Selected[ViewIndex(kind)] = int(ViewsArea->SelectedRows(kind).size());
    state.SearchResult = ViewCommands ? ViewCommands->SearchResult() : 0;
    state.AnySelectedUnforecast = AnySelectedUnforecast(*ViewsArea);
    state.NoSelectedForecast = NoSelectedForecast(*ViewsArea);
    return state;
}

void TMainForm::CreateActions()
{
    // The registry gets a callback rather than a value, so the state it reads is never stale.
    Commands = new TCommandRegistry(this, [this] { return CommandState(); });
    // Shared by the edit, forecast and model-forecast commands, so all three report through the
    // window's status display.
    const auto showStatus
        = [this](const QString &message, TStatusKind kind) { ShowStatus(message, kind); };

    TEditWindow editWindow;
    editWindow.ShowStatus = showStatus;
    // League Setup can change the name, the flag and the draw rule, and the header's flag
    // position, the minimum width and the caption all depend on these.
    editWindow.LeagueSetupChanged = [this] {
        FlagImageRealign();
        SetFormConstraints();
        SetLeagueCaption();
    };
    editWindow.ShowAnalysisMenu = [this](bool on) { ShowMenu(AnalysisMenu, on); };
    // Analysis is read when the lambda runs, not when it is made, so creating Analysis after Edit
    // still works.
    editWindow.CompareSelectedTeams = [this] { Analysis->CompareSelectedTeams(); };
    // Before the analysis commands: their filter must see the Teams view's
    // Enter first (two teams selected compare).
    Edit = new TEditCommands(*Commands, *LeagueSession, *ViewsArea, Prefs, std::move(editWindow),
                             this);

    TForecastWindow forecastWindow;
    forecastWindow.ShowStatus = showStatus;
    // The commands are re-evaluated at once, so items that depend on the window being idle follow
    // the start and end of forecasting without waiting for a menu to open.
    forecastWindow.SetForecasting = [this](bool on) {
        Forecasting = on;
        UpdateCommands();
    };
    // History is passed as a getter, so each use reads History() at call time.
    forecastWindow.History = [this]() -> const THistoryAccess & { return History(); };
    new TForecastCommands(*Commands, *LeagueSession, *ViewsArea, Profiles,
                          std::move(forecastWindow), this);
    new TModelForecastCommand(*Commands, *LeagueSession, *ViewsArea, Prefs, ModelConstantsPath,
                              showStatus, this);
    Analysis = new TAnalysisCommands(*Commands, *LeagueSession, *ViewsArea, this);
    CreateAreaCommands();
    new TInsightCommands(
        *Commands, *LeagueSession, *ViewsArea,
        [this]() -> const THistoryAccess & { return History(); }, Profiles, this);
    new TOddsCommands(
        *Commands, *LeagueSession, *ViewsArea, Prefs,
        [this]() -> const THistoryAccess & { return History(); }, Profiles, this);
    // Complete() is the same test that makes UpdateCommands do nothing until wiring is finished.
    Q_ASSERT_X(Commands->Complete(), "TMainForm::CreateActions", "a command has no handler");
}

void TMainForm::CreateMenus()
{
    FileMenu = menuBar()->addMenu(tr("&File"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    // Before it opens, the File menu refreshes the command states and lays out the recent-file
    // entries around RecentSeparator.
    connect(FileMenu, &QMenu::aboutToShow, this, [this] {
        UpdateCommands();
        FileCommands->ShowRecentFiles(FileMenu, RecentSeparator);
    });
    FileMenu->addAction(Action(TCommand::NewLeague));
    FileMenu->addAction(Action(TCommand::OpenLeague));
    FileMenu->addAction(Action(TCommand::SaveLeague));
    FileMenu->addAction(Action(TCommand::SaveAsLeague));
    FileMenu->addAction(Action(TCommand::CloseLeague));
    FileMenu->addSeparator();
    FileMenu->addAction(Action(TCommand::UpdateNow));
    FileMenu->addSeparator();
    ExportMenu = FileMenu->addMenu(tr("&Export"));
    ExportMenu->setObjectName(QStringLiteral("ExportMenu"));
    ExportMenu->addAction(Action(TCommand::ExportTeams));
    ExportMenu->addAction(Action(TCommand::ExportScores));
    ExportMenu->addAction(Action(TCommand::ExportForecasts));
    FileMenu->addAction(Action(TCommand::ImportLeague));
    // Starts hidden; the aboutToShow lambda above hands it to ShowRecentFiles, which places the
    // recent files relative to it.
    RecentSeparator = FileMenu->addSeparator();
    RecentSeparator->setObjectName(QStringLiteral("RecentSeparator"));
    RecentSeparator->setVisible(false);
    FileMenu->addSeparator();
    FileMenu->addAction(Action(TCommand::ExitApplication));

    EditMenu = menuBar()->addMenu(tr("&Edit"));
    // A disabled item's tool tip says why (Add Team at the team limit).
    EditMenu->setToolTipsVisible(true);
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    connect(EditMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateCommands);
    EditMenu->addAction(Action(TCommand::Undo));
    EditMenu->addAction(Action(TCommand::Redo));
    EditMenu->addSeparator();
    EditMenu->addAction(Action(TCommand::LeagueSetup));
    EditMenu->addSeparator();
    EditMenu->addAction(Action(TCommand::AddTeam));
    EditMenu->addAction(Action(TCommand::EditTeam));
    EditMenu->addAction(Action(TCommand::DeleteTeam));
    EditMenu->addSeparator();
    EditMenu->addAction(Action(TCommand::SelectAll));
    EditMenu->addSeparator();
    EditMenu->addAction(Action(TCommand::Preferences));

    // The View and Help menus are not connected to aboutToShow, so their items keep whatever state
    // the last UpdateCommands left.
    ViewMenu = menuBar()->addMenu(tr("&View"));
    ViewMenu->setObjectName(QStringLiteral("ViewMenu"));
    ViewMenu->addAction(Action(TCommand::TeamsView));
    ViewMenu->addAction(Action(TCommand::ScoresView));
    ViewMenu->addAction(Action(TCommand::ForecastsView));
    ViewMenu->addSeparator();
    ViewMenu->addAction(Action(TCommand::LeagueStatistics));
    ViewMenu->addAction(Action(TCommand::ModelForecast));
    ViewMenu->addAction(Action(TCommand::OddsView));

    SearchMenu = menuBar()->addMenu(tr("&Search"));
    SearchMenu->setObjectName(QStringLiteral("SearchMenu"));
    connect(SearchMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateCommands);
    SearchMenu->addAction(Action(TCommand::Find));
    SearchMenu->addAction(Action(TCommand::FindNext));

    AnalysisMenu = menuBar()->addMenu(tr("&Analysis"));
    AnalysisMenu->setObjectName(QStringLiteral("AnalysisMenu"));
    connect(AnalysisMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateCommands);
    AnalysisMenu->addAction(Action(TCommand::CompareTeams));
    AnalysisMenu->addSeparator();
    AnalysisMenu->addAction(Action(TCommand::ForecastMain));
    AnalysisMenu->addAction(Action(TCommand::Unforecast));
    AnalysisMenu->addSeparator();
    AnalysisMenu->addAction(Action(TCommand::Goals));
    AnalysisMenu->addAction(Action(TCommand::ScoreStatistics));
    AnalysisMenu->addAction(Action(TCommand::History));
    AnalysisMenu->addSeparator();
    AnalysisMenu->addAction(Action(TCommand::WhyForecast));
    AnalysisMenu->addAction(Action(TCommand::ForecastAccuracy));
    AnalysisMenu->addSeparator();
    // The four odds commands share one section of the Analysis menu, in this order.
    for (TCommand odds : { TCommand::MarkTip, TCommand::RemoveTip, TCommand::BettingRecord,
                           TCommand::ValueStrategy })
        AnalysisMenu->addAction(Action(odds));

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    help->addAction(Action(TCommand::HelpContents));
    help->addAction(Action(TCommand::TipOfTheDay));
    help->addSeparator();
    help->addAction(Action(TCommand::TechnicalSupport));
    help->addAction(Action(TCommand::FrequentlyAskedQuestions));
    help->addAction(Action(TCommand::KelvoraWeb));
    help->addSeparator();
    help->addAction(Action(TCommand::LicenseAgreement));
    help->addSeparator();
    help->addAction(Action(TCommand::AboutKelvora));

    // The pop-up menus are parented to the window but not added to the menu bar; like the menus
    // above, each refreshes the command states before it shows.
    TeamsPopupMenu = new QMenu(this);
    // The tool tips are on so that the full-league reason on Add Team can show here as well.
    TeamsPopupMenu->setToolTipsVisible(true);
    TeamsPopupMenu->setObjectName(QStringLiteral("TeamsPopupMenu"));
    connect(TeamsPopupMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateCommands);
    TeamsPopupMenu->addAction(Action(TCommand::EditTeamPopup));
    // The default item is shown in bold; its text switches between Edit and Compare with the
    // number of selected teams.
    TeamsPopupMenu->setDefaultAction(Action(TCommand::EditTeamPopup));
    TeamsPopupMenu->addSeparator();
    TeamsPopupMenu->addAction(Action(TCommand::AddTeamPopup));
    TeamsPopupMenu->addAction(Action(TCommand::DeleteTeamPopup));

    ScoresPopupMenu = new QMenu(this);
    ScoresPopupMenu->setObjectName(QStringLiteral("ScoresPopupMenu"));
    connect(ScoresPopupMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateCommands);
    ScoresPopupMenu->addAction(Action(TCommand::ScoresCompare));
    ScoresPopupMenu->setDefaultAction(Action(TCommand::ScoresCompare));
    ScoresPopupMenu->addSeparator();
    ScoresPopupMenu->addAction(Action(TCommand::AddScore));
    ScoresPopupMenu->addAction(Action(TCommand::EditScore));
    ScoresPopupMenu->addAction(Action(TCommand::DeleteScore));

    ForecastsPopupMenu = new QMenu(this);
    ForecastsPopupMenu->setObjectName(QStringLiteral("ForecastsPopupMenu"));
    connect(ForecastsPopupMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateCommands);
    ForecastsPopupMenu->addAction(Action(TCommand::ForecastPopup));
    ForecastsPopupMenu->setDefaultAction(Action(TCommand::ForecastPopup));
    ForecastsPopupMenu->addAction(Action(TCommand::ForecastsCompare));
    // WhyForecast, MarkTip and RemoveTip are the same QAction objects as in the Analysis menu, so
    // they share their enabled state and handler.
    ForecastsPopupMenu->addAction(Action(TCommand::WhyForecast));
    ForecastsPopupMenu->addAction(Action(TCommand::MarkTip));
    ForecastsPopupMenu->addAction(Action(TCommand::RemoveTip));
    ForecastsPopupMenu->addSeparator();
    ForecastsPopupMenu->addAction(Action(TCommand::AddForecast));
    ForecastsPopupMenu->addAction(Action(TCommand::EditForecast));
    ForecastsPopupMenu->addAction(Action(TCommand::DeleteForecast));
}

void TMainForm::UpdateCommands()
{
    // Does nothing while the registry is missing or still lacks a handler, which also covers an
    // aboutToShow that fires during setup.
    if (!Commands || !Commands->Complete())
        return;
    const bool open = LeagueOpen();
    Edit->UpdateCaptions();
    // Hidden only when an open league has NoDraws; with no league open the item stays visible.
    Action(TCommand::DrawsHistory)->setVisible(!(open && League().NoDraws));
    // Files dropped on the window obey the same rule as Import.
    setAcceptDrops(!Busy());
    // The registry applies the current CommandState to each of its actions.
    Commands->Update();

    // With no league open, these submenus are disabled as a whole; File, Edit and Help stay
    // enabled.
    ExportMenu->setEnabled(open);
    ViewMenu->setEnabled(open);
    SearchMenu->setEnabled(open);
    AnalysisMenu->setEnabled(open);
}

// Hides or shows the menu's entry in the menu bar rather than disabling it; the edit commands
// reach it through the ShowAnalysisMenu callback.
void TMainForm::ShowMenu(QMenu *menu, bool on)
{
    menu->menuAction()->setVisible(on);
}

} // namespace kelvora
