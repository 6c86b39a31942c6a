#include "app/analysis/analysis_commands.h"
#include "app/insight/insight_commands.h"
#include "app/main/command_registry.h"
#include "app/main/help.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/main_form_layout.h"
#include "app/main/search_form.h"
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

namespace {

// The enable rules of the window's own commands.
bool Idle(const TCommandState &s)
{
    return s.Idle;
}

bool Open(const TCommandState &s)
{
    return s.Open;
}

bool Editable(const TCommandState &s)
{
    return s.Editable();
}

bool CanSave(const TCommandState &s)
{
    return s.Editable() && s.Session->Modified();
}

bool CanClose(const TCommandState &s)
{
    return s.Editable() && (!s.Session->FileName().isEmpty() || s.Session->UnnamedLeague());
}

bool CanFindNext(const TCommandState &s)
{
    return s.Editable() && s.SearchResult != 0;
}

bool CanForecast(const TCommandState &s)
{
    return s.Idle && s.SelectedInShown(TViewKind::Forecasts) >= 1 && s.AnySelectedUnforecast;
}

bool CanUnforecast(const TCommandState &s)
{
    return s.Idle && s.SelectedInShown(TViewKind::Forecasts) >= 1 && !s.NoSelectedForecast;
}

bool CanForecastFromPopup(const TCommandState &s)
{
    return s.Idle && s.SelectedIn(TViewKind::Forecasts) >= 1 && s.AnySelectedUnforecast;
}

// Web update: only a league that came from the update server, with a file.
bool CanUpdateLeague(const TCommandState &s)
{
    return s.Editable() && s.Session->League().UpdateId != 0 && !s.Session->FileName().isEmpty();
}

// The Edit menu acts on the view that is shown, and only on what is selected.
bool CanAddInShownView(const TCommandState &s)
{
    const int teams = s.TeamCount();
    return s.Editable() && (s.Shown == TViewKind::Teams ? teams < MaxTeams : teams > 1);
}

bool OneSelectedInShownView(const TCommandState &s)
{
    return s.Editable() && s.SelectedIn(s.Shown) == 1;
}

bool AnySelectedInShownView(const TCommandState &s)
{
    return s.Editable() && s.SelectedIn(s.Shown) >= 1;
}

// Edit with two teams selected compares them.
bool CanEditTeamFromPopup(const TCommandState &s)
{
    const int teams = s.SelectedIn(TViewKind::Teams);
    return s.Editable() && (teams == 1 || teams == 2);
}

bool CanAddTeam(const TCommandState &s)
{
    return s.Editable() && s.TeamCount() < MaxTeams;
}

bool AnyTeamSelected(const TCommandState &s)
{
    return s.Editable() && s.SelectedIn(TViewKind::Teams) >= 1;
}

bool CanAddEntry(const TCommandState &s)
{
    return s.Editable() && s.TeamCount() >= 2;
}

bool OneScoreSelected(const TCommandState &s)
{
    return s.Editable() && s.SelectedIn(TViewKind::Scores) == 1;
}

bool AnyScoreSelected(const TCommandState &s)
{
    return s.Editable() && s.SelectedIn(TViewKind::Scores) >= 1;
}

bool OneForecastSelected(const TCommandState &s)
{
    return s.Editable() && s.SelectedIn(TViewKind::Forecasts) == 1;
}

bool AnyForecastSelected(const TCommandState &s)
{
    return s.Editable() && s.SelectedIn(TViewKind::Forecasts) >= 1;
}

bool CanUndo(const TCommandState &s)
{
    return s.Editable() && s.Session->UndoStack().canUndo();
}

bool CanRedo(const TCommandState &s)
{
    return s.Editable() && s.Session->UndoStack().canRedo();
}

// The score model: only with its constants; not while the Forecast command
// works through the view's rows.
bool CanShowModel(const TCommandState &s)
{
    return s.Idle && s.Session->ModelConstants() != nullptr;
}

// A command the window handles itself.
struct TMainFormCommand
{
    TCommandDefinition Definition;
    void (TMainForm::*Handler)();
};

#define MAIN_TEXT(text) QT_TRANSLATE_NOOP("kelvora::TMainForm", text)

const TMainFormCommand MainFormCommands[] = {
    // File.
    { { TCommand::NewLeague, "NewLeague", MAIN_TEXT("&New..."), Qt::CTRL | Qt::Key_N, Idle },
      &TMainForm::NewLeagueClick },
    { { TCommand::OpenLeague, "OpenLeague", MAIN_TEXT("&Open..."), Qt::CTRL | Qt::Key_O, Idle },
      &TMainForm::OpenLeagueClick },
    { { TCommand::SaveLeague, "SaveLeagueM", MAIN_TEXT("&Save"), Qt::CTRL | Qt::Key_S, CanSave },
      &TMainForm::SaveLeagueMClick },
    { { TCommand::SaveAsLeague, "SaveAsLeague", MAIN_TEXT("Save &As..."), {}, Editable },
      &TMainForm::SaveAsLeagueClick },
    { { TCommand::CloseLeague, "CloseLeagueMenu", MAIN_TEXT("&Close"), Qt::CTRL | Qt::Key_F4,
        CanClose },
      &TMainForm::CloseLeagueMenuClick },
    { { TCommand::UpdateNow, "UpdateNow", MAIN_TEXT("&Update Now"), {}, CanUpdateLeague },
      &TMainForm::UpdateNowMenuClick },
    { { TCommand::ExportTeams, "ExportTeams", MAIN_TEXT("&Teams..."), {}, Editable },
      &TMainForm::ExportTeamsClick },
    { { TCommand::ExportScores, "ExportScores", MAIN_TEXT("&Scores..."), {}, Editable },
      &TMainForm::ExportScoresClick },
    { { TCommand::ExportForecasts, "ExportForecasts", MAIN_TEXT("&Forecasts..."), {}, Editable },
      &TMainForm::ExportForecastsClick },
    { { TCommand::ImportLeague, "ImportLeague", MAIN_TEXT("&Import..."), {}, Idle },
      &TMainForm::ImportMenuClick },
    { { TCommand::ExitApplication, "ExitApplication", MAIN_TEXT("E&xit") },
      &TMainForm::ExitApplicationClick },
    // Edit.
    { { TCommand::Undo, "UndoMenu", MAIN_TEXT("&Undo"), Qt::CTRL | Qt::Key_Z, CanUndo },
      &TMainForm::UndoMenuClick },
    { { TCommand::Redo, "RedoMenu", MAIN_TEXT("&Redo"), Qt::CTRL | Qt::SHIFT | Qt::Key_Z, CanRedo },
      &TMainForm::RedoMenuClick },
    { { TCommand::LeagueSetup, "LeagueSetupMenu", MAIN_TEXT("&League Setup..."), {}, Editable },
      &TMainForm::LeagueDataEditMenuClick },
    { { TCommand::AddTeam, "AddMenu", MAIN_TEXT("&Add Team..."), Qt::Key_Insert,
        CanAddInShownView },
      &TMainForm::AddMenuClick },
    { { TCommand::EditTeam, "EditMenuM", MAIN_TEXT("&Edit Team..."), Qt::Key_F2,
        OneSelectedInShownView },
      &TMainForm::EditMenuMClick },
    { { TCommand::DeleteTeam, "DeleteMenu", MAIN_TEXT("&Delete Team"), Qt::Key_Delete,
        AnySelectedInShownView },
      &TMainForm::DeleteMenuClick },
    { { TCommand::SelectAll, "SelectAll", MAIN_TEXT("&Select All"), Qt::CTRL | Qt::Key_A, Open },
      &TMainForm::SelectAllClick },
    { { TCommand::Preferences, "PreferencesMenu", MAIN_TEXT("&Preferences...") },
      &TMainForm::PreferencesMenuClick },
    // View.
    { { .Id = TCommand::TeamsView,
        .ObjectName = "TeamsView",
        .Text = MAIN_TEXT("&Teams"),
        .Shortcut = Qt::CTRL | Qt::ALT | Qt::Key_T,
        .Enabled = Open,
        .Checkable = true },
      &TMainForm::TeamsViewClick },
    { { .Id = TCommand::ScoresView,
        .ObjectName = "ScoresView",
        .Text = MAIN_TEXT("&Scores"),
        .Shortcut = Qt::CTRL | Qt::ALT | Qt::Key_S,
        .Enabled = Open,
        .Checkable = true },
      &TMainForm::ScoresViewClick },
    { { .Id = TCommand::ForecastsView,
        .ObjectName = "ForecastsView",
        .Text = MAIN_TEXT("&Forecasts"),
        .Shortcut = Qt::CTRL | Qt::ALT | Qt::Key_F,
        .Enabled = Open,
        .Checkable = true },
      &TMainForm::ForecastsViewClick },
    // Qt inverts the check mark of a checkable action before the handler runs.
    { { .Id = TCommand::LeagueStatistics,
        .ObjectName = "LeagueStatisticsCheck",
        .Text = MAIN_TEXT("&League Statistics"),
        .Checkable = true },
      &TMainForm::LeagueStatisticsCheckClick },
    { { .Id = TCommand::ModelForecast,
        .ObjectName = "ModelForecastCheck",
        .Text = MAIN_TEXT("&Model Forecast"),
        .Shortcut = Qt::CTRL | Qt::ALT | Qt::Key_M,
        .Enabled = CanShowModel,
        .Checkable = true },
      &TMainForm::ModelForecastClick },
    // Search.
    { { TCommand::Find, "FindMenu", MAIN_TEXT("&Find..."), Qt::CTRL | Qt::Key_F, Editable },
      &TMainForm::FindMenuClick },
    { { TCommand::FindNext, "FindNextMenu", MAIN_TEXT("Find &Next"), Qt::Key_F3, CanFindNext },
      &TMainForm::FindNextMenuClick },
    // Analysis: forecasting.
    { { TCommand::ForecastMain, "ForecastMainMenu", MAIN_TEXT("&Forecast"), {}, CanForecast },
      &TMainForm::ForecastMainMenuClick },
    { { TCommand::Unforecast, "UnforecastMenu", MAIN_TEXT("&Unforecast"), {}, CanUnforecast },
      &TMainForm::UnforecastMenuClick },
    // Help.
    { { TCommand::HelpContents, "HelpContents", MAIN_TEXT("&Help Contents"), Qt::Key_F1 },
      &TMainForm::HelpContentsClick },
    { { TCommand::TipOfTheDay, "TipOfTheDay", MAIN_TEXT("Tip of the &Day...") },
      &TMainForm::TipOfTheDayClick },
    { { TCommand::TechnicalSupport, "TechnicalSupport", MAIN_TEXT("&Technical Support") },
      &TMainForm::TechnicalSupportClick },
    { { TCommand::FrequentlyAskedQuestions, "FrequentlyAskedQuestions",
        MAIN_TEXT("&Frequently Asked Questions") },
      &TMainForm::FrequentlyAskedQuestionsClick },
    { { TCommand::KelvoraWeb, "KelvoraWeb", MAIN_TEXT("Kelvora on the &Web") },
      &TMainForm::KelvoraWebClick },
    { { TCommand::LicenseAgreement, "LicenseAgreement", MAIN_TEXT("End-User &License Agreement") },
      &TMainForm::LicenseAgreementClick },
    { { TCommand::AboutKelvora, "AboutKelvora", MAIN_TEXT("&About Kelvora...") },
      &TMainForm::AboutKelvoraClick },
    // The views' popup menus.
    { { TCommand::ForecastPopup, "ForecastMenu", MAIN_TEXT("&Forecast"), {}, CanForecastFromPopup },
      &TMainForm::ForecastMenuClick },
    { { .Id = TCommand::EditTeamPopup,
        .ObjectName = "EditTeamMenu",
        .Text = MAIN_TEXT("&Edit..."),
        .Shortcut = Qt::Key_F2,
        .Enabled = CanEditTeamFromPopup,
        .InPopup = true },
      &TMainForm::EditTeamMenuClick },
    { { .Id = TCommand::AddTeamPopup,
        .ObjectName = "AddTeamMenu",
        .Text = MAIN_TEXT("&Add..."),
        .Shortcut = Qt::Key_Insert,
        .Enabled = CanAddTeam,
        .InPopup = true },
      &TMainForm::AddTeamMenuClick },
    { { .Id = TCommand::DeleteTeamPopup,
        .ObjectName = "DeleteTeamMenu",
        .Text = MAIN_TEXT("&Delete"),
        .Shortcut = Qt::Key_Delete,
        .Enabled = AnyTeamSelected,
        .InPopup = true },
      &TMainForm::DeleteTeamMenuClick },
    { { .Id = TCommand::AddScore,
        .ObjectName = "AddScoreMenu",
        .Text = MAIN_TEXT("&Add..."),
        .Shortcut = Qt::Key_Insert,
        .Enabled = CanAddEntry,
        .InPopup = true },
      &TMainForm::AddScoreMenuClick },
    { { .Id = TCommand::EditScore,
        .ObjectName = "EditScoreMenu",
        .Text = MAIN_TEXT("&Edit..."),
        .Shortcut = Qt::Key_F2,
        .Enabled = OneScoreSelected,
        .InPopup = true },
      &TMainForm::EditScoreMenuClick },
    { { .Id = TCommand::DeleteScore,
        .ObjectName = "DeleteScoreMenu",
        .Text = MAIN_TEXT("&Delete"),
        .Shortcut = Qt::Key_Delete,
        .Enabled = AnyScoreSelected,
        .InPopup = true },
      &TMainForm::DeleteScoreMenuClick },
    { { .Id = TCommand::AddForecast,
        .ObjectName = "AddForecastMenu",
        .Text = MAIN_TEXT("&Add..."),
        .Shortcut = Qt::Key_Insert,
        .Enabled = CanAddEntry,
        .InPopup = true },
      &TMainForm::AddForecastMenuClick },
    { { .Id = TCommand::EditForecast,
        .ObjectName = "EditForecastMenu",
        .Text = MAIN_TEXT("&Edit..."),
        .Shortcut = Qt::Key_F2,
        .Enabled = OneForecastSelected,
        .InPopup = true },
      &TMainForm::EditForecastMenuClick },
    { { .Id = TCommand::DeleteForecast,
        .ObjectName = "DeleteForecastMenu",
        .Text = MAIN_TEXT("&Delete"),
        .Shortcut = Qt::Key_Delete,
        .Enabled = AnyForecastSelected,
        .InPopup = true },
      &TMainForm::DeleteForecastMenuClick },
};

#undef MAIN_TEXT

} // namespace

QAction *TMainForm::Action(TCommand command) const
{
    return Commands ? Commands->Action(command) : nullptr;
}

QAction *TMainForm::Action(const QString &objectName) const
{
    QAction *action = Commands->Action(objectName);
    Q_ASSERT_X(action, "TMainForm::Action", qPrintable(objectName));
    return action;
}

TCommandState TMainForm::CommandState() const
{
    TCommandState state;
    state.Session = LeagueSession;
    state.Open = LeagueOpen();
    // The Forecast command works on the match list until its window closes;
    // a web update replaces the league when its request is done.
    state.Idle = !Busy();
    state.Shown = ViewsArea->Shown();
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts })
        state.Selected[ViewIndex(kind)] = int(ViewsArea->SelectedRows(kind).size());
    state.SearchResult = CurrentResult;
    state.AnySelectedUnforecast = AnySelectedUnforecast();
    state.NoSelectedForecast = NoSelectedForecast();
    return state;
}

void TMainForm::CreateActions()
{
    Commands = new TCommandRegistry(this, [this] { return CommandState(); });
    for (const TMainFormCommand &command : MainFormCommands)
        Commands->Register("kelvora::TMainForm", command.Definition,
                           [this, handler = command.Handler] { (this->*handler)(); });
    Analysis = new TAnalysisCommands(*Commands, *LeagueSession, *ViewsArea, this);
    new TInsightCommands(
        *Commands, *LeagueSession, *ViewsArea,
        [this]() -> const THistoryAccess & { return History(); }, Profiles, this);
    Odds = new TOddsCommands(
        *Commands, *LeagueSession, *ViewsArea, Prefs,
        [this]() -> const THistoryAccess & { return History(); }, Profiles, this);
    Q_ASSERT_X(Commands->Complete(), "TMainForm::CreateActions", "a command has no handler");

    auto *views = new QActionGroup(this);
    for (TCommand view : { TCommand::TeamsView, TCommand::ScoresView, TCommand::ForecastsView })
        views->addAction(Action(view));
}

void TMainForm::CreateMenus()
{
    FileMenu = menuBar()->addMenu(tr("&File"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    connect(FileMenu, &QMenu::aboutToShow, this, &TMainForm::FileMenuClick);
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
    RecentSeparator = FileMenu->addSeparator();
    RecentSeparator->setObjectName(QStringLiteral("RecentSeparator"));
    RecentSeparator->setVisible(false);
    FileMenu->addSeparator();
    FileMenu->addAction(Action(TCommand::ExitApplication));

    EditMenu = menuBar()->addMenu(tr("&Edit"));
    // A disabled item's tool tip says why (Add Team at the team limit).
    EditMenu->setToolTipsVisible(true);
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    connect(EditMenu, &QMenu::aboutToShow, this, &TMainForm::EditMenuClick);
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
    connect(SearchMenu, &QMenu::aboutToShow, this, &TMainForm::SearchMenuClick);
    SearchMenu->addAction(Action(TCommand::Find));
    SearchMenu->addAction(Action(TCommand::FindNext));

    AnalysisMenu = menuBar()->addMenu(tr("&Analysis"));
    AnalysisMenu->setObjectName(QStringLiteral("AnalysisMenu"));
    connect(AnalysisMenu, &QMenu::aboutToShow, this, &TMainForm::AnalysisMenuClick);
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

    TeamsPopupMenu = new QMenu(this);
    TeamsPopupMenu->setToolTipsVisible(true);
    TeamsPopupMenu->setObjectName(QStringLiteral("TeamsPopupMenu"));
    connect(TeamsPopupMenu, &QMenu::aboutToShow, this, &TMainForm::TeamsPopupMenuPopup);
    TeamsPopupMenu->addAction(Action(TCommand::EditTeamPopup));
    TeamsPopupMenu->setDefaultAction(Action(TCommand::EditTeamPopup));
    TeamsPopupMenu->addSeparator();
    TeamsPopupMenu->addAction(Action(TCommand::AddTeamPopup));
    TeamsPopupMenu->addAction(Action(TCommand::DeleteTeamPopup));

    ScoresPopupMenu = new QMenu(this);
    ScoresPopupMenu->setObjectName(QStringLiteral("ScoresPopupMenu"));
    connect(ScoresPopupMenu, &QMenu::aboutToShow, this, &TMainForm::ScoresPopupMenuPopup);
    ScoresPopupMenu->addAction(Action(TCommand::ScoresCompare));
    ScoresPopupMenu->setDefaultAction(Action(TCommand::ScoresCompare));
    ScoresPopupMenu->addSeparator();
    ScoresPopupMenu->addAction(Action(TCommand::AddScore));
    ScoresPopupMenu->addAction(Action(TCommand::EditScore));
    ScoresPopupMenu->addAction(Action(TCommand::DeleteScore));

    ForecastsPopupMenu = new QMenu(this);
    ForecastsPopupMenu->setObjectName(QStringLiteral("ForecastsPopupMenu"));
    connect(ForecastsPopupMenu, &QMenu::aboutToShow, this, &TMainForm::ForecastsPopupMenuPopup);
    ForecastsPopupMenu->addAction(Action(TCommand::ForecastPopup));
    ForecastsPopupMenu->setDefaultAction(Action(TCommand::ForecastPopup));
    ForecastsPopupMenu->addAction(Action(TCommand::ForecastsCompare));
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
    if (!Commands || !Commands->Complete())
        return;
    const bool open = LeagueOpen();
    UpdateEditCaptions();
    Action(TCommand::DrawsHistory)->setVisible(!(open && League().NoDraws));
    // Files dropped on the window obey the same rule as Import.
    setAcceptDrops(!Busy());
    Commands->Update();

    ExportMenu->setEnabled(open);
    ViewMenu->setEnabled(open);
    SearchMenu->setEnabled(open);
    AnalysisMenu->setEnabled(open);
}

void TMainForm::ShowMenu(QMenu *menu, bool on)
{
    menu->menuAction()->setVisible(on);
}

void TMainForm::HelpContentsClick()
{
    ShowHelpTopic(THelpTopic::HelpContents);
}

void TMainForm::TechnicalSupportClick()
{
    ShowHelpTopic(THelpTopic::TechnicalSupport);
}

void TMainForm::FrequentlyAskedQuestionsClick()
{
    ShowHelpTopic(THelpTopic::FrequentlyAskedQuestions);
}

void TMainForm::LicenseAgreementClick()
{
    ShowHelpTopic(THelpTopic::LicenseAgreement);
}

} // namespace kelvora
