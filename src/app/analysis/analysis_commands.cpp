/*
 * Registers the Analysis commands with the command registry, each with an enable test over the
 * registry's TCommandState and, for all but History, a handler, and opens the comparison, goals,
 * scores and history windows they lead to. Each window is created on first use with Parent as its
 * parent and kept for later calls. History carries a submenu of six chart commands that share one
 * enable test and differ only in the THistoryChart passed to OpenHistory. An event filter on the
 * Teams and Scores views turns Enter and a left double click into a comparison when the selection
 * fits. Every window-opening handler returns early when no league session is open.
 */
#include "app/analysis/analysis_commands.h"

#include "app/analysis/compare_form.h"
#include "app/analysis/goals_form.h"
#include "app/analysis/scores_form.h"
#include "app/charts/chart_windows.h"
#include "app/main/command_registry.h"
#include "app/main/league_views.h"
#include "core/league/league_stats.h"
#include "core/session/league_session.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeView>

namespace kelvora {

namespace {

// Same string as the context in every QT_TRANSLATE_NOOP below; the captions are registered under
// this context, so the two must change together.
constexpr const char *Context = "kelvora::TAnalysisCommands";

// One score or forecast entry selected in the view shown.
bool OneEntry(const TCommandState &s)
{
    return s.SelectedInShown(TViewKind::Scores) == 1
        || s.SelectedInShown(TViewKind::Forecasts) == 1;
}

bool CanCompare(const TCommandState &s)
{
    // Enabled only when idle, for one score or forecast entry or exactly two teams; one or three
    // selected teams leave Compare Teams disabled.
    return s.Idle && (OneEntry(s) || s.SelectedInShown(TViewKind::Teams) == 2);
}

// A league whose score entries all lack a goal count has nothing to count.
bool HasPlayed(const TCommandState &s)
{
    // s.Session is read only after s.Open is true, since && stops at the first false operand.
    return s.Idle && s.Open && s.Session->Stats().PlayedCount > 0;
}

bool CanShowHistory(const TCommandState &s)
{
    const int teams = s.SelectedInShown(TViewKind::Teams);
    // Unlike Compare, history also accepts a single team; OpenHistory then charts that team alone,
    // with the second team left as 0.
    return s.Idle && (OneEntry(s) || teams == 1 || teams == 2);
}

const TCommandDefinition CompareTeams { TCommand::CompareTeams,
                                        "CompareTeamsMenu",
                                        QT_TRANSLATE_NOOP("kelvora::TAnalysisCommands",
                                                          "&Compare Teams"),
                                        {},
                                        CanCompare };
// The popup menu's Compare tests SelectedIn rather than SelectedInShown and does not ask for Idle.
const TCommandDefinition ScoresCompare {
    TCommand::ScoresCompare,
    "ScoresCompareMenu",
    QT_TRANSLATE_NOOP("kelvora::TAnalysisCommands", "&Compare"),
    {},
    [](const TCommandState &s) { return s.SelectedIn(TViewKind::Scores) == 1; }
};
const TCommandDefinition ForecastsCompare {
    TCommand::ForecastsCompare,
    "ForecastsCompareMenu",
    QT_TRANSLATE_NOOP("kelvora::TAnalysisCommands", "&Compare"),
    {},
    [](const TCommandState &s) { return s.SelectedIn(TViewKind::Forecasts) == 1; }
};
const TCommandDefinition Goals { TCommand::Goals,
                                 "GoalsMenu",
                                 QT_TRANSLATE_NOOP("kelvora::TAnalysisCommands", "&Goals"),
                                 {},
                                 HasPlayed };
const TCommandDefinition ScoreStatistics { TCommand::ScoreStatistics,
                                           "ScoreStatisticsMenu",
                                           QT_TRANSLATE_NOOP("kelvora::TAnalysisCommands",
                                                             "&Scores"),
                                           {},
                                           HasPlayed };
// Opens its submenu of charts.
const TCommandDefinition History { TCommand::History,
                                   "HistoryMenu",
                                   QT_TRANSLATE_NOOP("kelvora::TAnalysisCommands", "&History"),
                                   {},
                                   CanShowHistory };

// Pairs a chart command with the chart it opens, so the registration loop and the submenu loop
// walk one table.
struct THistoryCommand
{
    TCommandDefinition Definition;
    THistoryChart Chart;
};

// The order here is the order of the History submenu's entries.
const THistoryCommand HistoryCharts[] = {
    { { TCommand::FormHistory,
        "FormHistory",
        QT_TRANSLATE_NOOP("kelvora::TAnalysisCommands", "&Team Form"),
        {},
        CanShowHistory },
      THistoryChart::Form },
    { { TCommand::WinsHistory,
        "WinsHistory",
        QT_TRANSLATE_NOOP("kelvora::TAnalysisCommands", "&Wins"),
        {},
        CanShowHistory },
      THistoryChart::Wins },
    { { TCommand::DrawsHistory,
        "DrawsHistory",
        QT_TRANSLATE_NOOP("kelvora::TAnalysisCommands", "&Draws"),
        {},
        CanShowHistory },
      THistoryChart::Draws },
    { { TCommand::LossesHistory,
        "LossesHistory",
        QT_TRANSLATE_NOOP("kelvora::TAnalysisCommands", "&Losses"),
        {},
        CanShowHistory },
      THistoryChart::Losses },
    { { TCommand::GoalDifferenceHistory,
        "GoalDifferenceHistory",
        QT_TRANSLATE_NOOP("kelvora::TAnalysisCommands", "&Goal Difference"),
        {},
        CanShowHistory },
      THistoryChart::GoalDifference },
    { { TCommand::StandingsHistory,
        "StandingsHistory",
        QT_TRANSLATE_NOOP("kelvora::TAnalysisCommands", "&Standings"),
        {},
        CanShowHistory },
      THistoryChart::Standings },
};

} // namespace

TAnalysisCommands::TAnalysisCommands(TCommandRegistry &registry, TLeagueSession &session,
                                     TLeagueViews &views, QWidget *parent)
    : QObject(parent)
    , Registry(registry)
    , Session(session)
    , Views(views)
    , Parent(parent)
{
    // Registration must come first: CreateHistoryMenu looks the chart and History actions up by id
    // in the registry.
    RegisterCommands();
    CreateHistoryMenu();
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores }) {
        // The filter goes on each view and on its viewport: key presses arrive at the view, mouse
        // double clicks at the viewport, and eventFilter tells them apart by the watched object.
        Views.View(kind)->installEventFilter(this);
        Views.View(kind)->viewport()->installEventFilter(this);
    }
}

void TAnalysisCommands::RegisterCommands()
{
    Registry.Register(Context, CompareTeams, [this] { CompareTeamsMenuClick(); });
    Registry.Register(Context, Goals, [this] { GoalsMenuClick(); });
    Registry.Register(Context, ScoreStatistics, [this] { ScoreStatisticsMenuClick(); });
    // No handler: this action only opens the submenu that CreateHistoryMenu attaches to it.
    Registry.Register(Context, History);
    Registry.Register(Context, ForecastsCompare, [this] { ForecastsCompareMenuClick(); });
    Registry.Register(Context, ScoresCompare, [this] { ScoresCompareMenuClick(); });
    // The chart is captured by value, so each action keeps its own THistoryChart after the loop
    // variable is gone.
    for (const THistoryCommand &chart : HistoryCharts)
        Registry.Register(Context, chart.Definition, [this, c = chart.Chart] { OpenHistory(c); });
}

void TAnalysisCommands::CreateHistoryMenu()
{
    HistorySubmenu = new QMenu(Parent);
    HistorySubmenu->setObjectName(QStringLiteral("HistorySubmenu"));
    for (const THistoryCommand &chart : HistoryCharts)
        HistorySubmenu->addAction(Registry.Action(chart.Definition.Id));
    // Asks the registry to update just before the submenu appears, so the chart entries match the
    // selection at that moment.
    connect(HistorySubmenu, &QMenu::aboutToShow, this, [this] { Registry.Update(); });
    Registry.Action(TCommand::History)->setMenu(HistorySubmenu);
}

bool TAnalysisCommands::Idle() const
{
    return Registry.State().Idle;
}

// ---------------------------------------------------------------- comparison

void TAnalysisCommands::CompareEntry(const TMatchEntry *entry)
{
    // A row without an entry gives a null pointer, which does nothing.
    if (!entry || !Session.IsOpen())
        return;
    // First use creates the form with Parent as its parent; later calls reuse it.
    if (!CompareForm)
        CompareForm = new TCompareForm(Session, Parent);
    // Returns only when the comparison dialog, which runs exec, is closed.
    CompareForm->CompareEntry(*entry);
}

void TAnalysisCommands::CompareTwoTeams(int teamA, int teamB)
{
    if (!Session.IsOpen())
        return;
    if (!CompareForm)
        CompareForm = new TCompareForm(Session, Parent);
    CompareForm->CompareTwoTeams(teamA, teamB);
}

void TAnalysisCommands::CompareSelectedTeams()
{
    if (!Session.IsOpen())
        return;
    const std::vector<const TViewRow *> rows = Views.SelectedViewRows(TViewKind::Teams);
    // The rows name their teams by number: two names may differ only in case.
    if (rows.size() == 2)
        CompareTwoTeams(rows[0]->Team, rows[1]->Team);
}

void TAnalysisCommands::ScoresCompareMenuClick()
{
    if (const TViewRow *row = Views.CurrentViewRow(TViewKind::Scores))
        CompareEntry(row->Entry);
}

void TAnalysisCommands::ForecastsCompareMenuClick()
{
    if (const TViewRow *row = Views.CurrentViewRow(TViewKind::Forecasts))
        CompareEntry(row->Entry);
}

void TAnalysisCommands::CompareTeamsMenuClick()
{
    // Routes the one Compare Teams command to the handler for whichever view is shown.
    switch (Views.Shown()) {
    case TViewKind::Forecasts:
        ForecastsCompareMenuClick();
        break;
    case TViewKind::Scores:
        ScoresCompareMenuClick();
        break;
    case TViewKind::Teams:
        CompareSelectedTeams();
        break;
    }
}

// ---------------------------------------------------------------- goals and scores

void TAnalysisCommands::GoalsMenuClick()
{
    // Repeats HasPlayed's test so a call with nothing played opens no window.
    if (!Session.IsOpen() || Session.Stats().PlayedCount == 0)
        return;
    if (!GoalsForm)
        GoalsForm = new TGoalsForm(Parent);
    TLeagueStats stats;
    // The figures shown are computed afresh from the league and its matches on each click, into a
    // local TLeagueStats, not taken from Session.Stats().
    ComputeLeagueStats(Session.League(), Session.Matches(), stats);
    GoalsForm->ShowStats(stats);
}

void TAnalysisCommands::ScoreStatisticsMenuClick()
{
    if (!Session.IsOpen() || Session.Stats().PlayedCount == 0)
        return;
    if (!ScoresForm)
        ScoresForm = new TScoresForm(Parent);
    TLeagueStats stats;
    ComputeLeagueStats(Session.League(), Session.Matches(), stats);
    ScoresForm->ShowStats(stats);
}

// ---------------------------------------------------------------- history

void TAnalysisCommands::OpenHistory(THistoryChart chart)
{
    if (!Session.IsOpen())
        return;
    // Team number 0 stands for no team: first stays 0 when nothing usable is selected and then no
    // window opens; second stays 0 for a one-team chart.
    int first = 0;
    int second = 0;
    if (Views.Shown() == TViewKind::Teams) {
        const std::vector<const TViewRow *> rows = Views.SelectedViewRows(TViewKind::Teams);
        // With three or more teams selected only the first two rows are charted.
        if (rows.size() >= 1)
            first = rows[0]->Team;
        if (rows.size() >= 2)
            second = rows[1]->Team;
    } else {
        const std::vector<const TViewRow *> rows = Views.SelectedViewRows(Views.Shown());
        // A single entry charts its home team first and away team second: a selected match of
        // teams 3 and 7 gives first 3, second 7.
        if (rows.size() == 1 && rows[0]->Entry) {
            first = rows[0]->Entry->HomeTeam;
            second = rows[0]->Entry->AwayTeam;
        }
    }
    if (first == 0)
        return;
    // If the chart windows cannot be loaded nothing opens, and HistoryForm stays null so a later
    // call tries again.
    const TChartWindows *windows = LoadChartWindows(Parent);
    if (!windows)
        return;
    // Created once and reused, so later charts go to the same window.
    if (!HistoryForm)
        HistoryForm = windows->MakeHistory(Session, Parent);
    windows->ShowHistory(HistoryForm, first, second, chart);
}

// ---------------------------------------------------------------- keys and clicks

bool TAnalysisCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses and double clicks matter; nothing else is looked at
    // (the views' last events come while the window is being destroyed).
    const bool key = event->type() == QEvent::KeyPress;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (!key && !doubleClick)
        return false;
    if (key) {
        const int pressed = static_cast<QKeyEvent *>(event)->key();
        // Only Return and Enter go on; any other key passes through to the view.
        if (pressed != Qt::Key_Return && pressed != Qt::Key_Enter)
            return false;
    }
    // While no session is open or the application is not idle, the events reach the views
    // unchanged.
    if (!Session.IsOpen() || !Idle())
        return false;
    QTreeView *teams = Views.View(TViewKind::Teams);
    QTreeView *scores = Views.View(TViewKind::Scores);
    if (key) {
        // Returning true consumes the Enter so the view does not act on it as well.
        if (watched == teams && int(Views.SelectedRows(TViewKind::Teams).size()) == 2) {
            CompareSelectedTeams();
            return true;
        }
        if (watched == scores && int(Views.SelectedRows(TViewKind::Scores).size()) == 1) {
            ScoresCompareMenuClick();
            return true;
        }
        // Enter on Teams with other than two rows, or on Scores with other than one, falls through
        // to the view.
        return false;
    }
    // Only a left double click on the Scores list compares; double clicks on the Teams view pass
    // on.
    if (watched == scores->viewport()
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Without a current row the double click is left to the view.
        if (!Views.CurrentViewRow(TViewKind::Scores))
            return false;
        ScoresCompareMenuClick();
        return true;
    }
    return false;
}

} // namespace kelvora
