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

namespace kelvora {

using detail::ViewIndex;

namespace {

struct TCommandDef
{
    TCommand Id;
    const char *ObjectName;
    const char *Text;
    QKeyCombination Shortcut;
    void (TMainForm::*Handler)();
    // False for commands whose window the program does not have yet: they
    // stand in the menus, never enabled.
    bool Available = true;
    bool Checkable = false;
    // An item of a view's popup menu: its key is shown there and works while
    // the menu is open; the main menu's item with the same key acts otherwise.
    bool InPopup = false;
};

constexpr QKeyCombination NoKey {};

// Every command of the program, in the order of the enum.
constexpr TCommandDef CommandTable[] = {
    { TCommand::NewLeague, "NewLeague", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&New..."),
      Qt::CTRL | Qt::Key_N, &TMainForm::NewLeagueClick },
    { TCommand::OpenLeague, "OpenLeague", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Open..."),
      Qt::CTRL | Qt::Key_O, &TMainForm::OpenLeagueClick },
    { TCommand::SaveLeague, "SaveLeagueM", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Save"),
      Qt::CTRL | Qt::Key_S, &TMainForm::SaveLeagueMClick },
    { TCommand::SaveAsLeague, "SaveAsLeague",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "Save &As..."), NoKey,
      &TMainForm::SaveAsLeagueClick },
    { TCommand::CloseLeague, "CloseLeagueMenu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Close"),
      Qt::CTRL | Qt::Key_F4, &TMainForm::CloseLeagueMenuClick },
    { TCommand::UpdateNow, "UpdateNow", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Update Now"),
      NoKey, &TMainForm::UpdateNowMenuClick },
    { TCommand::ExportTeams, "ExportTeams", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Teams..."),
      NoKey, &TMainForm::ExportTeamsClick },
    { TCommand::ExportScores, "ExportScores", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Scores..."),
      NoKey, &TMainForm::ExportScoresClick },
    { TCommand::ExportForecasts, "ExportForecasts",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Forecasts..."), NoKey,
      &TMainForm::ExportForecastsClick },
    { TCommand::ImportLeague, "ImportLeague", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Import..."),
      NoKey, &TMainForm::ImportMenuClick },
    { TCommand::ExitApplication, "ExitApplication",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "E&xit"), NoKey, &TMainForm::ExitApplicationClick },
    { TCommand::LeagueSetup, "LeagueSetupMenu",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&League Setup..."), NoKey,
      &TMainForm::LeagueDataEditMenuClick },
    { TCommand::AddTeam, "AddMenu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Add Team..."),
      Qt::Key_Insert, &TMainForm::AddMenuClick },
    { TCommand::EditTeam, "EditMenuM", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Edit Team..."),
      Qt::Key_F2, &TMainForm::EditMenuMClick },
    { TCommand::DeleteTeam, "DeleteMenu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Delete Team"),
      Qt::Key_Delete, &TMainForm::DeleteMenuClick },
    { TCommand::SelectAll, "SelectAll", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Select All"),
      Qt::CTRL | Qt::Key_A, &TMainForm::SelectAllClick },
    { TCommand::Preferences, "PreferencesMenu",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Preferences..."), NoKey,
      &TMainForm::PreferencesMenuClick },
    { TCommand::TeamsView, "TeamsView", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Teams"),
      Qt::CTRL | Qt::ALT | Qt::Key_T, &TMainForm::TeamsViewClick, true, true },
    { TCommand::ScoresView, "ScoresView", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Scores"),
      Qt::CTRL | Qt::ALT | Qt::Key_S, &TMainForm::ScoresViewClick, true, true },
    { TCommand::ForecastsView, "ForecastsView",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Forecasts"), Qt::CTRL | Qt::ALT | Qt::Key_F,
      &TMainForm::ForecastsViewClick, true, true },
    // Qt inverts the check mark of a checkable action before the handler runs.
    { TCommand::LeagueStatistics, "LeagueStatisticsCheck",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&League Statistics"), NoKey,
      &TMainForm::LeagueStatisticsCheckClick, true, true },
    { TCommand::Find, "FindMenu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Find..."),
      Qt::CTRL | Qt::Key_F, &TMainForm::FindMenuClick },
    { TCommand::FindNext, "FindNextMenu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "Find &Next"),
      Qt::Key_F3, &TMainForm::FindNextMenuClick },
    { TCommand::CompareTeams, "CompareTeamsMenu",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Compare Teams"), NoKey,
      &TMainForm::CompareTeamsMenuClick },
    { TCommand::ForecastMain, "ForecastMainMenu",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Forecast"), NoKey,
      &TMainForm::ForecastMainMenuClick },
    { TCommand::Unforecast, "UnforecastMenu",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Unforecast"), NoKey,
      &TMainForm::UnforecastMenuClick },
    { TCommand::Goals, "GoalsMenu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Goals"), NoKey,
      &TMainForm::GoalsMenuClick },
    { TCommand::ScoreStatistics, "ScoresMEnu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Scores"),
      NoKey, &TMainForm::ScoresMEnuClick },
    // Opens its submenu of charts.
    { TCommand::History, "HistoryMenu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&History"), NoKey,
      nullptr },
    { TCommand::ForecastPopup, "ForecastMenu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Forecast"),
      NoKey, &TMainForm::ForecastMenuClick },
    { TCommand::ForecastsCompare, "ForecastsCompareMenu",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Compare"), NoKey,
      &TMainForm::ForecastsCompareMenuClick },
    { TCommand::AddForecast, "AddForecastMenu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Add..."),
      Qt::Key_Insert, &TMainForm::AddForecastMenuClick, true, false, true },
    { TCommand::EditForecast, "EditForecastMenu",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Edit..."), Qt::Key_F2,
      &TMainForm::EditForecastMenuClick, true, false, true },
    { TCommand::DeleteForecast, "DeleteForecastMenu",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Delete"), Qt::Key_Delete,
      &TMainForm::DeleteForecastMenuClick, true, false, true },
    { TCommand::HelpContents, "HelpContents",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Help Contents"), Qt::Key_F1,
      &TMainForm::HelpContentsClick },
    { TCommand::TechnicalSupport, "echnicalSupport",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Technical Support"), NoKey,
      &TMainForm::TechnicalSupportClick },
    { TCommand::FrequentlyAskedQuestions, "FrequentlyAskedQuestions",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Frequently Asked Questions"), NoKey,
      &TMainForm::FrequentlyAskedQuestionsClick },
    { TCommand::LicenseAgreement, "LicenseAgreement",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "End-User &License Agreement"), NoKey,
      &TMainForm::LicenseAgreementClick },
    { TCommand::KelvoraWeb, "KelvoraWeb",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "Kelvora on the &Web"), NoKey,
      &TMainForm::KelvoraWebClick },
    { TCommand::AboutKelvora, "AboutKelvora",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&About Kelvora..."), NoKey,
      &TMainForm::AboutKelvoraClick },
    { TCommand::TipOfTheDay, "TipOfTheDay",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "Tip of the &Day..."), NoKey,
      &TMainForm::TipOfTheDayClick },
    // Editing.
    { TCommand::Undo, "UndoMenu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Undo"),
      Qt::CTRL | Qt::Key_Z, &TMainForm::UndoMenuClick },
    { TCommand::Redo, "RedoMenu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Redo"),
      Qt::CTRL | Qt::SHIFT | Qt::Key_Z, &TMainForm::RedoMenuClick },
    { TCommand::EditTeamPopup, "EditTeamMenu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Edit..."),
      Qt::Key_F2, &TMainForm::EditTeamMenuClick, true, false, true },
    { TCommand::AddTeamPopup, "AddTeamMenu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Add..."),
      Qt::Key_Insert, &TMainForm::AddTeamMenuClick, true, false, true },
    { TCommand::DeleteTeamPopup, "DeleteTeamMenu",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Delete"), Qt::Key_Delete,
      &TMainForm::DeleteTeamMenuClick, true, false, true },
    { TCommand::ScoresCompare, "ScoresCompareMenu",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Compare"), NoKey,
      &TMainForm::ScoresCompareMenuClick },
    { TCommand::AddScore, "AddScoreMenu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Add..."),
      Qt::Key_Insert, &TMainForm::AddScoreMenuClick, true, false, true },
    { TCommand::EditScore, "EditScoreMenu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Edit..."),
      Qt::Key_F2, &TMainForm::EditScoreMenuClick, true, false, true },
    { TCommand::DeleteScore, "DeleteScoreMenu", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Delete"),
      Qt::Key_Delete, &TMainForm::DeleteScoreMenuClick, true, false, true },
    { TCommand::FormHistory, "FormHistory", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Team Form"),
      NoKey, &TMainForm::FormHistoryClick },
    { TCommand::WinsHistory, "WinsHistory", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Wins"), NoKey,
      &TMainForm::WinsHistoryClick },
    { TCommand::DrawsHistory, "DrawsHistory", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Draws"),
      NoKey, &TMainForm::DrawsHistoryClick },
    { TCommand::LossesHistory, "LossesHistory", QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Losses"),
      NoKey, &TMainForm::LossesHistoryClick },
    { TCommand::GoalDifferenceHistory, "GoalDifferenceHistory",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Goal Difference"), NoKey,
      &TMainForm::GoalDifferenceHistoryClick },
    { TCommand::StandingsHistory, "StandingsHistory",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Standings"), NoKey,
      &TMainForm::StandingsHistoryClick },
    // Forecast insight.
    { TCommand::WhyForecast, "WhyForecastMenu",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Why This Forecast?"), NoKey,
      &TMainForm::WhyForecastMenuClick },
    { TCommand::ForecastAccuracy, "ForecastAccuracyMenu",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "Forecast &Accuracy..."), NoKey,
      &TMainForm::ForecastAccuracyMenuClick },
    // The score model.
    { TCommand::ModelForecast, "ModelForecastCheck",
      QT_TRANSLATE_NOOP("kelvora::TMainForm", "&Model Forecast"), Qt::CTRL | Qt::ALT | Qt::Key_M,
      &TMainForm::ModelForecastClick, true, true },
};

static_assert(std::size(CommandTable) == CommandCount, "one table row per command");

constexpr bool TableInEnumOrder()
{
    for (std::size_t i = 0; i < std::size(CommandTable); ++i) {
        if (std::size_t(CommandTable[i].Id) != i)
            return false;
    }
    return true;
}
static_assert(TableInEnumOrder(), "the table follows the enum's order");

} // namespace

QAction *TMainForm::Action(const QString &objectName) const
{
    for (QAction *action : Actions) {
        if (action->objectName() == objectName)
            return action;
    }
    Q_ASSERT_X(false, "TMainForm::Action", qPrintable(objectName));
    return nullptr;
}

void TMainForm::CreateActions()
{
    auto *views = new QActionGroup(this);
    for (const TCommandDef &def : CommandTable) {
        auto *action = new QAction(tr(def.Text), this);
        action->setObjectName(QLatin1String(def.ObjectName));
        if (def.Shortcut != NoKey)
            action->setShortcut(QKeySequence(def.Shortcut));
        if (def.InPopup)
            action->setShortcutContext(Qt::WidgetShortcut);
        action->setCheckable(def.Checkable);
        if (def.Handler)
            connect(action, &QAction::triggered, this, def.Handler);
        Actions[std::size_t(def.Id)] = action;
    }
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
    CreateHistoryMenu();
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
    ForecastsPopupMenu->addSeparator();
    ForecastsPopupMenu->addAction(Action(TCommand::AddForecast));
    ForecastsPopupMenu->addAction(Action(TCommand::EditForecast));
    ForecastsPopupMenu->addAction(Action(TCommand::DeleteForecast));
}

void TMainForm::UpdateCommands()
{
    if (!Actions[0])
        return;
    const bool open = LeagueOpen();
    // The Forecast command works on the match list until its window closes;
    // a web update replaces the league when its request is done.
    const bool idle = !Busy();
    const TLeagueSession &session = *LeagueSession;

    // A view's selection counts only while that view is the visible one.
    auto selected = [this, open](TViewKind kind) {
        return open && kind == ViewsArea->Shown() ? int(ViewsArea->SelectedRows(kind).size()) : 0;
    };
    const int forecasts = selected(TViewKind::Forecasts);
    const int popupSelection = open ? int(ViewsArea->SelectedRows(TViewKind::Forecasts).size()) : 0;

    std::array<bool, CommandCount> enabled {};
    auto set = [&enabled](TCommand command, bool on) { enabled[std::size_t(command)] = on; };
    set(TCommand::OpenLeague, idle);
    set(TCommand::SaveLeague, open && idle && session.Modified());
    set(TCommand::SaveAsLeague, open && idle);
    set(TCommand::CloseLeague,
        idle && (!session.FileName().isEmpty() || session.UnnamedLeague()) && open);
    set(TCommand::ExitApplication, true);
    set(TCommand::SelectAll, open);
    for (TCommand view : { TCommand::TeamsView, TCommand::ScoresView, TCommand::ForecastsView })
        set(view, open);
    set(TCommand::LeagueStatistics, true);
    set(TCommand::Find, open && idle);
    set(TCommand::FindNext, open && idle && CurrentResult != 0);
    set(TCommand::ForecastMain, idle && forecasts >= 1 && AnySelectedUnforecast());
    set(TCommand::Unforecast, idle && forecasts >= 1 && !NoSelectedForecast());
    set(TCommand::ForecastPopup, idle && popupSelection >= 1 && AnySelectedUnforecast());
    // Analysis windows.
    {
        const int teams = selected(TViewKind::Teams);
        const int scores = selected(TViewKind::Scores);
        const bool oneEntry = scores == 1 || forecasts == 1;
        set(TCommand::CompareTeams, idle && (oneEntry || teams == 2));
        set(TCommand::ForecastsCompare, idle && popupSelection == 1);
        // A league whose score entries all lack a goal count has nothing to count.
        const bool played = open && session.Stats().PlayedCount > 0;
        set(TCommand::Goals, idle && played);
        set(TCommand::ScoreStatistics, idle && played);
        const bool history = idle && (oneEntry || teams == 1 || teams == 2);
        for (TCommand chart : { TCommand::History, TCommand::FormHistory, TCommand::WinsHistory,
                                TCommand::DrawsHistory, TCommand::LossesHistory,
                                TCommand::GoalDifferenceHistory, TCommand::StandingsHistory })
            set(chart, history);
        Action(TCommand::DrawsHistory)->setVisible(!(open && session.League().NoDraws));
    }
    UpdateEditCommands(enabled, idle);
    // Forecast insight: one forecast entry to explain; a league to score.
    set(TCommand::WhyForecast, idle && forecasts == 1);
    set(TCommand::ForecastAccuracy, open && idle);
    // Web update: only a league that came from the update server, with a file.
    set(TCommand::UpdateNow,
        open && idle && session.League().UpdateId != 0 && !session.FileName().isEmpty());
    // CSV import and export; files dropped on the window obey the same rule as Import.
    for (TCommand exportView :
         { TCommand::ExportTeams, TCommand::ExportScores, TCommand::ExportForecasts })
        set(exportView, open && idle);
    set(TCommand::ImportLeague, idle);
    setAcceptDrops(idle);
    // The score model: only with its constants; not while the Forecast command
    // works through the view's rows.
    set(TCommand::ModelForecast, idle && session.ModelConstants() != nullptr);

    for (TCommand help : { TCommand::HelpContents, TCommand::TechnicalSupport,
                           TCommand::FrequentlyAskedQuestions, TCommand::LicenseAgreement })
        set(help, true);
    // System integration, Preferences and About.
    set(TCommand::Preferences, true);
    set(TCommand::KelvoraWeb, true);
    set(TCommand::AboutKelvora, true);
    set(TCommand::TipOfTheDay, true);

    for (const TCommandDef &def : CommandTable)
        Action(def.Id)->setEnabled(def.Available && enabled[std::size_t(def.Id)]);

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
