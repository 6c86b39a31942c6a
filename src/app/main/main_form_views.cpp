#include "app/main/help.h"
#include "app/main/main_form.h"
#include "app/main/main_form_layout.h"
#include "app/main/search_form.h"
#include "app/main/view_model.h"
#include "core/league/ratings.h"

#include <QAction>
#include <QHeaderView>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace kelvora {

using detail::ViewIndex;

namespace {

int DesignWidth(TViewColumn column)
{
    switch (column) {
    case TViewColumn::Team:
        return 122;
    case TViewColumn::Date:
        return 75;
    case TViewColumn::HomeTeam:
    case TViewColumn::AwayTeam:
        return 125;
    case TViewColumn::HomeWin:
    case TViewColumn::Draw:
    case TViewColumn::AwayWin:
        return 80;
    default:
        return 55;
    }
}

} // namespace

TViewModel *TMainForm::ViewModel(TViewKind kind) const
{
    return Models[ViewIndex(kind)];
}

QTreeView *TMainForm::ListView(TViewKind kind) const
{
    return Views[ViewIndex(kind)];
}

void TMainForm::AdjustColumns(TViewKind kind)
{
    QTreeView *view = Views[ViewIndex(kind)];
    const std::vector<TViewColumn> columns = ViewColumnIds(kind, LeagueRecord.NoDraws);
    const std::map<TViewColumn, int> &widths = ColumnWidths[ViewIndex(kind)];
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const auto width = widths.find(columns[c]);
        view->header()->resizeSection(
            int(c), width != widths.end() ? width->second : DesignWidth(columns[c]));
    }
}

void TMainForm::DisplayData()
{
    {
        auto table = std::make_unique<TRatingTable>();
        ComputeRatingTable(LeagueRecord, MatchList, *table);
    }
    if (RecalcPending)
        ApplyRecalcPolicy();
    RecalcPending = false;

    const bool noDraws = LeagueRecord.NoDraws;
    TSortState &teams = Sorts[ViewIndex(TViewKind::Teams)];
    TSortState &forecasts = Sorts[ViewIndex(TViewKind::Forecasts)];
    const bool teamsHadDraws = !Models[ViewIndex(TViewKind::Teams)]->NoDraws();
    const bool forecastsHadDraws = !Models[ViewIndex(TViewKind::Forecasts)]->NoDraws();
    if (noDraws) {
        if (forecastsHadDraws && forecasts.Column == 6)
            forecasts.Column = 5;
        if (teamsHadDraws && teams.Column >= 3 && teams.Column <= 5)
            --teams.Column;
    } else {
        if (!teamsHadDraws && teams.Column >= 2)
            ++teams.Column;
        if (!forecastsHadDraws && forecasts.Column >= 5)
            ++forecasts.Column;
    }

    ComputePoints(LeagueRecord, MatchList);
    if (ResetSortOrder) {
        for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts }) {
            const TViewSort sort = DefaultViewSort(kind, noDraws);
            TSortState &state = Sorts[ViewIndex(kind)];
            state.Column = sort.Column;
            state.Ascending[std::size_t(sort.Column)] = sort.Ascending;
        }
        ResetSortOrder = false;
    }

    int totalRows = 0;
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts }) {
        std::vector<TViewRow> rows = BuildViewRows(kind, LeagueRecord, MatchList);
        TSortState &state = Sorts[ViewIndex(kind)];
        const int columnCount = int(ViewColumnIds(kind, noDraws).size());
        state.Column = std::clamp(state.Column, 0, columnCount - 1);
        SortViewRows(kind, noDraws, rows, state.Column, state.Ascending[std::size_t(state.Column)]);
        totalRows += int(rows.size());
        AdjustingColumns = true;
        Models[ViewIndex(kind)]->SetRows(std::move(rows), noDraws);
        AdjustColumns(kind);
        AdjustingColumns = false;
    }
    ShowMenu(SearchMenu, totalRows > 0);
    // The search results referred to the rows just replaced.
    CurrentResult = 0;
    SearchForm->ClearResults();
}

void TMainForm::SortView(TViewKind kind)
{
    const TSortState &state = Sorts[ViewIndex(kind)];
    Models[ViewIndex(kind)]->Sort(state.Column, state.Ascending[std::size_t(state.Column)]);
}

void TMainForm::ListViewColumnClick(TViewKind kind, int column)
{
    if (column < 0 || column >= 7)
        return;
    TSortState &state = Sorts[ViewIndex(kind)];
    state.Column = column;
    state.Ascending[std::size_t(column)] = !state.Ascending[std::size_t(column)];
    SortView(kind);
}

void TMainForm::SwitchToView(TViewKind kind)
{
    for (TViewKind other : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts }) {
        if (other == kind)
            continue;
        const QModelIndex current = Views[ViewIndex(other)]->currentIndex();
        RememberedRows[ViewIndex(other)] = current.isValid() ? current.row() : -1;
    }
    QTreeView *view = Views[ViewIndex(kind)];
    TViewModel *model = Models[ViewIndex(kind)];
    const int remembered = RememberedRows[ViewIndex(kind)];
    if (remembered != -1 && remembered < model->rowCount()) {
        const QModelIndex index = model->index(remembered, 0);
        view->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    ShownView = kind;
    for (QTreeView *other : Views) {
        if (other != view)
            other->hide();
    }
    view->show();
    view->setFocus();

    const struct
    {
        TViewKind Kind;
        const char *Name;
    } actions[] = { { TViewKind::Teams, "TeamsView" },
                    { TViewKind::Scores, "ScoresView" },
                    { TViewKind::Forecasts, "ForecastsView" } };
    for (const auto &item : actions)
        Action(QLatin1String(item.Name))->setChecked(item.Kind == kind);
    SetViewButtonStates();

    const bool scoreRows = Models[ViewIndex(TViewKind::Scores)]->rowCount() > 0;
    const bool forecastRows = Models[ViewIndex(TViewKind::Forecasts)]->rowCount() > 0;
    ShowMenu(AnalysisMenu, kind == TViewKind::Forecasts ? (scoreRows || forecastRows) : scoreRows);

    ShowStatus(QString(), TStatusKind::None);
    if (kind == TViewKind::Teams)
        CloseAllHelp();
}

void TMainForm::SetViewButtonStates()
{
    for (std::size_t v = 0; v < ViewButtons.size(); ++v)
        ViewButtons[v]->setChecked(TViewKind(v) == ShownView);
}

void TMainForm::TeamsViewClick()
{
    SwitchToView(TViewKind::Teams);
}

void TMainForm::ScoresViewClick()
{
    SwitchToView(TViewKind::Scores);
}

void TMainForm::ForecastsViewClick()
{
    SwitchToView(TViewKind::Forecasts);
}

void TMainForm::SelectAllClick()
{
    if (LeagueOpen)
        Views[ViewIndex(ShownView)]->selectAll();
}

void TMainForm::ListViewSelectionChanged()
{
    if (!IsClosing)
        ShowStatus(QString(), TStatusKind::None);
}

} // namespace kelvora
