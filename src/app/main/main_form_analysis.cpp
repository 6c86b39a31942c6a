/*
 * Handles the window's analysis commands: comparing two teams or a match's two teams, the goals
 * and scores statistics windows, the history chart submenu, and Return and double-click shortcuts
 * in the Teams and Scores views. Each handler reads the current or selected rows from the views
 * area and returns without a message when no league is open or the selection does not fit. Each
 * dialog is built on first use with the window as parent and reused afterwards; the comparison and
 * history windows get the session, not the window. AnalysisViewEvent only sees events once
 * InstallAnalysisEvents has put the window's filter on the views and their viewports.
 */
#include "app/analysis/compare_form.h"
#include "app/analysis/goals_form.h"
#include "app/analysis/history_form.h"
#include "app/analysis/scores_form.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/main_form_layout.h"
#include "app/main/view_model.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeView>

namespace kelvora {

using detail::ViewIndex;

// ---------------------------------------------------------------- comparison

void TMainForm::CompareEntry(const TMatchEntry *entry)
{
    // A null entry, such as when there is no current row, does nothing.
    if (!entry || !LeagueOpen())
        return;
    // Built once and kept, so later comparisons reuse the same window.
    if (!CompareForm)
        CompareForm = new TCompareForm(*LeagueSession, this);
    CompareForm->CompareEntry(*entry);
}

void TMainForm::CompareTwoTeams(int teamA, int teamB)
{
    if (!LeagueOpen())
        return;
    if (!CompareForm)
        CompareForm = new TCompareForm(*LeagueSession, this);
    CompareForm->CompareTwoTeams(teamA, teamB);
}

void TMainForm::CompareSelectedTeams()
{
    if (!LeagueOpen())
        return;
    // Only a selection of exactly two rows compares; one or three selected rows do nothing.
    const std::vector<const TViewRow *> rows = ViewsArea->SelectedViewRows(TViewKind::Teams);
    // The rows name their teams by number: two names may differ only in case.
    if (rows.size() == 2)
        CompareTwoTeams(rows[0]->Team, rows[1]->Team);
}

void TMainForm::ScoresCompareMenuClick()
{
    // Nothing happens without a current row; a row whose Entry is null is turned away by
    // CompareEntry.
    if (const TViewRow *row = ViewsArea->CurrentViewRow(TViewKind::Scores))
        CompareEntry(row->Entry);
}

void TMainForm::ForecastsCompareMenuClick()
{
    if (const TViewRow *row = ViewsArea->CurrentViewRow(TViewKind::Forecasts))
        CompareEntry(row->Entry);
}

void TMainForm::CompareTeamsMenuClick()
{
    // Teams compares the two selected rows, while the other two views compare the current row's
    // match.
    switch (ViewsArea->Shown()) {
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

void TMainForm::GoalsMenuClick()
{
    // Zero played matches, as counted in the session's stats, opens no window. The stats shown are
    // computed afresh from the league and its matches on every call.
    if (!LeagueOpen() || LeagueSession->Stats().PlayedCount == 0)
        return;
    if (!GoalsForm)
        GoalsForm = new TGoalsForm(this);
    TLeagueStats stats;
    ComputeLeagueStats(League(), Matches(), stats);
    GoalsForm->ShowStats(stats);
}

void TMainForm::ScoresMEnuClick()
{
    if (!LeagueOpen() || LeagueSession->Stats().PlayedCount == 0)
        return;
    if (!ScoresForm)
        ScoresForm = new TScoresForm(this);
    TLeagueStats stats;
    ComputeLeagueStats(League(), Matches(), stats);
    ScoresForm->ShowStats(stats);
}

// ---------------------------------------------------------------- history

void TMainForm::CreateHistoryMenu()
{
    // The six chart actions are the registry's own, so their shortcuts and enabled states are
    // shared with the rest of the program.
    HistorySubmenu = new QMenu(this);
    HistorySubmenu->setObjectName(QStringLiteral("HistorySubmenu"));
    for (TCommand chart :
         { TCommand::FormHistory, TCommand::WinsHistory, TCommand::DrawsHistory,
           TCommand::LossesHistory, TCommand::GoalDifferenceHistory, TCommand::StandingsHistory })
        HistorySubmenu->addAction(Action(chart));
    // The charts' enabled state is refreshed each time the submenu opens, so it matches the
    // selection at that moment.
    connect(HistorySubmenu, &QMenu::aboutToShow, this, &TMainForm::HistoryMenuClick);
    Action(TCommand::History)->setMenu(HistorySubmenu);
}

void TMainForm::HistoryMenuClick()
{
    UpdateCommands();
}

void TMainForm::OpenHistory(int chart)
{
    if (!LeagueOpen())
        return;
    // A value of 0 means no team. If first is still 0 after the selection is read, no window
    // opens.
    int first = 0;
    int second = 0;
    if (ViewsArea->Shown() == TViewKind::Teams) {
        const std::vector<const TViewRow *> rows = ViewsArea->SelectedViewRows(TViewKind::Teams);
        // With three Teams rows selected, only the first two are used; with one selected, second
        // stays 0 and is passed on as it is.
        if (rows.size() >= 1)
            first = rows[0]->Team;
        if (rows.size() >= 2)
            second = rows[1]->Team;
    } else {
        const std::vector<const TViewRow *> rows = ViewsArea->SelectedViewRows(ViewsArea->Shown());
        // In Forecasts or Scores, only a single selected row with an entry gives its home and away
        // teams; two selected rows give nothing.
        if (rows.size() == 1 && rows[0]->Entry) {
            first = rows[0]->Entry->HomeTeam;
            second = rows[0]->Entry->AwayTeam;
        }
    }
    if (first == 0)
        return;
    if (!HistoryForm)
        HistoryForm = new THistoryForm(*LeagueSession, this);
    HistoryForm->ShowHistory(first, second, THistoryChart(chart));
}

void TMainForm::FormHistoryClick()
{
    OpenHistory(int(THistoryChart::Form));
}

void TMainForm::WinsHistoryClick()
{
    OpenHistory(int(THistoryChart::Wins));
}

void TMainForm::DrawsHistoryClick()
{
    OpenHistory(int(THistoryChart::Draws));
}

void TMainForm::LossesHistoryClick()
{
    OpenHistory(int(THistoryChart::Losses));
}

void TMainForm::GoalDifferenceHistoryClick()
{
    OpenHistory(int(THistoryChart::GoalDifference));
}

void TMainForm::StandingsHistoryClick()
{
    OpenHistory(int(THistoryChart::Standings));
}

// ---------------------------------------------------------------- keys and clicks

void TMainForm::InstallAnalysisEvents()
{
    // The filter goes on both the tree and its viewport, because key presses reach the view while
    // mouse double-clicks reach the viewport.
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores }) {
        ViewsArea->View(kind)->installEventFilter(this);
        ViewsArea->View(kind)->viewport()->installEventFilter(this);
    }
}

bool TMainForm::AnalysisViewEvent(QObject *watched, QEvent *event)
{
    // While busy or with no league open, every event passes on untouched.
    if (!LeagueOpen() || Busy())
        return false;
    QTreeView *teams = ViewsArea->View(TViewKind::Teams);
    QTreeView *scores = ViewsArea->View(TViewKind::Scores);
    if (!teams || !scores)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning false lets the view handle every other key itself.
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Return or Enter is consumed only when it starts a comparison; otherwise it falls through
        // to the view.
        if (watched == teams && int(ViewsArea->SelectedRows(TViewKind::Teams).size()) == 2) {
            CompareSelectedTeams();
            return true;
        }
        if (watched == scores && int(ViewsArea->SelectedRows(TViewKind::Scores).size()) == 1) {
            ScoresCompareMenuClick();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == scores->viewport()
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // A double-click with no current row is left to the view's default handling.
        if (!ViewsArea->CurrentViewRow(TViewKind::Scores))
            return false;
        ScoresCompareMenuClick();
        return true;
    }
    return false;
}

} // namespace kelvora
