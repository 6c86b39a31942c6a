#include "app/analysis/analysis_commands.h"
#include "app/edit/edit_commands.h"
#include "app/forecast/forecast_commands.h"
#include "app/forecast/model_forecast_command.h"
#include "app/insight/insight_commands.h"
#include "app/main/command_registry.h"
#include "app/main/help.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/main_form_layout.h"
#include "app/main/search_form.h"
#include "app/main/view_model.h"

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

// Web update: only a league that came from the update server, with a file.
bool CanUpdateLeague(const TCommandState &s)
{
    return s.Editable() && s.Session->League().UpdateId != 0 && !s.Session->FileName().isEmpty();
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
    // Search.
    { { TCommand::Find, "FindMenu", MAIN_TEXT("&Find..."), Qt::CTRL | Qt::Key_F, Editable },
      &TMainForm::FindMenuClick },
    { { TCommand::FindNext, "FindNextMenu", MAIN_TEXT("Find &Next"), Qt::Key_F3, CanFindNext },
      &TMainForm::FindNextMenuClick },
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
    state.AnySelectedUnforecast = AnySelectedUnforecast(*ViewsArea);
    state.NoSelectedForecast = NoSelectedForecast(*ViewsArea);
    return state;
}

void TMainForm::CreateActions()
{
    Commands = new TCommandRegistry(this, [this] { return CommandState(); });
    for (const TMainFormCommand &command : MainFormCommands)
        Commands->Register("kelvora::TMainForm", command.Definition,
                           [this, handler = command.Handler] { (this->*handler)(); });
    const auto showStatus
        = [this](const QString &message, TStatusKind kind) { ShowStatus(message, kind); };

    TEditWindow editWindow;
    editWindow.ShowStatus = showStatus;
    editWindow.LeagueSetupChanged = [this] {
        FlagImageRealign();
        SetFormConstraints();
        SetLeagueCaption();
    };
    editWindow.ShowAnalysisMenu = [this](bool on) { ShowMenu(AnalysisMenu, on); };
    editWindow.CompareSelectedTeams = [this] { Analysis->CompareSelectedTeams(); };
    // Before the analysis commands: their filter must see the Teams view's
    // Enter first (two teams selected compare).
    Edit = new TEditCommands(*Commands, *LeagueSession, *ViewsArea, Prefs, std::move(editWindow),
                             this);

    TForecastWindow forecastWindow;
    forecastWindow.ShowStatus = showStatus;
    forecastWindow.SetForecasting = [this](bool on) {
        Forecasting = on;
        UpdateCommands();
    };
    forecastWindow.History = [this]() -> const THistoryAccess & { return History(); };
    new TForecastCommands(*Commands, *LeagueSession, *ViewsArea, Profiles,
                          std::move(forecastWindow), this);
    ModelForecast = new TModelForecastCommand(
        *Commands, *LeagueSession, *ViewsArea, Prefs,
        [this] {
            // Search results name rows of the view as it was.
            CurrentResult = 0;
            SearchForm->ClearResults();
            UpdateCommands();
        },
        this);
    Analysis = new TAnalysisCommands(*Commands, *LeagueSession, *ViewsArea, this);
    new TInsightCommands(
        *Commands, *LeagueSession, *ViewsArea,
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

    ViewMenu = menuBar()->addMenu(tr("&View"));
    ViewMenu->setObjectName(QStringLiteral("ViewMenu"));
    ViewMenu->addAction(Action(TCommand::TeamsView));
    ViewMenu->addAction(Action(TCommand::ScoresView));
    ViewMenu->addAction(Action(TCommand::ForecastsView));
    ViewMenu->addSeparator();
    ViewMenu->addAction(Action(TCommand::LeagueStatistics));
    ViewMenu->addAction(Action(TCommand::ModelForecast));

    SearchMenu = menuBar()->addMenu(tr("&Search"));
    SearchMenu->setObjectName(QStringLiteral("SearchMenu"));
    connect(SearchMenu, &QMenu::aboutToShow, this, &TMainForm::SearchMenuClick);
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
    connect(TeamsPopupMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateCommands);
    TeamsPopupMenu->addAction(Action(TCommand::EditTeamPopup));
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
    ForecastsPopupMenu->addAction(Action(TCommand::WhyForecast));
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
    Edit->UpdateCaptions();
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
