/*
 * Moves the open session's rows into the Teams, Scores and Forecasts views and keeps the view
 * actions, view buttons, menus and status line in step with the view shown. ShowSessionRows fills
 * each view, and while AwaitingFirstPaint holds it hands the fill to ViewsArea to run later.
 * SwitchToView checks the matching action and button and shows the Analysis menu only when there
 * are rows to analyse. Most handlers end in UpdateCommands so that the enabled commands follow the
 * new state.
 */
#include "app/main/help.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/main_form_layout.h"
#include "app/main/search_form.h"
#include "app/main/view_model.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace kelvora {

using detail::ViewIndex;

void TMainForm::ShowSessionRows()
{
    const bool noDraws = League().NoDraws;
    // ResetSortOrder is one-shot: it is cleared here, so only the first fill after it was set
    // resets the sorting, which depends on noDraws.
    if (ResetSortOrder) {
        ViewsArea->ResetSortOrder(noDraws);
        ResetSortOrder = false;
    }
    // Sums the session's counts, not the filled views', so Search shows when any view has rows,
    // even one whose fill is still pending.
    int totalRows = 0;
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts }) {
        totalRows += LeagueSession->RowCount(kind);
        // IsOpen is checked when the fill runs, not when the lambda is made, so a fill that
        // ViewsArea runs later does nothing once the session has closed.
        const auto fill = [this, kind] {
            if (LeagueSession->IsOpen())
                ViewsArea->ShowRows(kind, LeagueSession->Rows(kind), League());
        };
        // Before the first paint only the view shown is filled.
        if (AwaitingFirstPaint)
            ViewsArea->ShowRowsLater(kind, LeagueSession->RowCount(kind), fill);
        else
            fill();
    }
    ShowMenu(SearchMenu, totalRows > 0);
    if (LeagueOpen())
        DisplayLeagueStats();
    UpdateCommands();
}

void TMainForm::ShowEntryCells(const TMatchEntry *entry)
{
    ViewsArea->ShowEntryCells(entry, League());
    UpdateCommands();
}

void TMainForm::SwitchToView(TViewKind kind)
{
    ViewsArea->Show(kind);

    const struct
    {
        TViewKind Kind;
        TCommand Command;
    } actions[] = { { TViewKind::Teams, TCommand::TeamsView },
                    { TViewKind::Scores, TCommand::ScoresView },
                    { TViewKind::Forecasts, TCommand::ForecastsView } };
    for (const auto &item : actions)
        Action(item.Command)->setChecked(item.Kind == kind);
    SetViewButtonStates();

    // On Forecasts either view's rows show Analysis; elsewhere only score rows do. For example,
    // the Teams view with 0 score rows and 5 forecast rows hides it.
    const bool scoreRows = ViewsArea->RowCount(TViewKind::Scores) > 0;
    const bool forecastRows = ViewsArea->RowCount(TViewKind::Forecasts) > 0;
    ShowMenu(AnalysisMenu, kind == TViewKind::Forecasts ? (scoreRows || forecastRows) : scoreRows);

    ShowStatus(QString(), TStatusKind::None);
    if (kind == TViewKind::Teams)
        CloseAllHelp();
    UpdateCommands();
}

void TMainForm::SetViewButtonStates()
{
    // Index v is cast to a TViewKind, so ViewButtons must be in the enum's order.
    for (std::size_t v = 0; v < ViewButtons.size(); ++v)
        ViewButtons[v]->setChecked(TViewKind(v) == ViewsArea->Shown());
}

void TMainForm::ListViewSelectionChanged()
{
    // While closing, selection changes from teardown leave the status line and commands alone.
    if (IsClosing)
        return;
    ShowStatus(QString(), TStatusKind::None);
    UpdateCommands();
}

} // namespace kelvora
