#include "app/main/help.h"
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

namespace {

// The widest a team column grows for its names, in average characters: room
// for the longest club names in use, not for any text a file may hold.
constexpr int MaxTeamColumnChars = 40;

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
    case TViewColumn::ModelHomeWin:
    case TViewColumn::ModelDraw:
    case TViewColumn::ModelAwayWin:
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

int TMainForm::SortColumn(TViewKind kind) const
{
    const std::vector<TViewColumn> columns = ShownColumnIds(kind);
    const auto at = std::find(columns.begin(), columns.end(), Sorts[ViewIndex(kind)].Column);
    return at == columns.end() ? 0 : int(at - columns.begin());
}

bool TMainForm::SortAscending(TViewKind kind, int column) const
{
    const std::vector<TViewColumn> columns = ShownColumnIds(kind);
    if (column < 0 || column >= int(columns.size()))
        return false;
    const std::map<TViewColumn, bool> &ascending = Sorts[ViewIndex(kind)].Ascending;
    const auto it = ascending.find(columns[std::size_t(column)]);
    return it != ascending.end() && it->second;
}

void TMainForm::AdjustColumns(TViewKind kind)
{
    QTreeView *view = Views[ViewIndex(kind)];
    const std::vector<TViewColumn> columns = ShownColumnIds(kind);
    const std::map<TViewColumn, int> &widths = ColumnWidths[ViewIndex(kind)];
    // The design widths assume a narrower font than most desktops use: a team
    // column is also wide enough for the longest name in the data font.
    int teamWidth = 0;
    const QFontMetrics metrics(view->font());
    for (int k = 1; k <= League().TeamCount; ++k)
        teamWidth = std::max(teamWidth, metrics.horizontalAdvance(League().Teams[k].Name));
    // A very long name is cut short (with a tool tip) rather than pushing the
    // other columns out of sight.
    teamWidth = std::min(teamWidth, MaxTeamColumnChars * metrics.averageCharWidth());
    const int margin
        = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 4);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const auto width = widths.find(columns[c]);
        int shown = DesignWidth(columns[c]);
        if (columns[c] == TViewColumn::Team || columns[c] == TViewColumn::HomeTeam
            || columns[c] == TViewColumn::AwayTeam)
            shown = std::max(shown, teamWidth + margin);
        view->header()->resizeSection(int(c), width != widths.end() ? width->second : shown);
    }
}

void TMainForm::ShowSessionRows()
{
    const bool noDraws = League().NoDraws;
    if (ResetSortOrder) {
        for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts }) {
            const TViewSort sort = DefaultViewSort(kind, noDraws);
            const TViewColumn column = ViewColumnIds(kind, noDraws)[std::size_t(sort.Column)];
            TSortState &state = Sorts[ViewIndex(kind)];
            state.Column = column;
            state.Ascending[column] = sort.Ascending;
        }
        ResetSortOrder = false;
    }

    int totalRows = 0;
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts }) {
        std::vector<TViewRow> rows = LeagueSession->Rows(kind);
        const bool modelColumns = kind == TViewKind::Forecasts && ModelColumnsShown();
        if (modelColumns)
            AddModelCells(rows);
        TSortState &state = Sorts[ViewIndex(kind)];
        const std::vector<TViewColumn> columns = ShownColumnIds(kind);
        // A sort column the draw rule (or the model switch) took away hands
        // over to the column after it.
        if (std::find(columns.begin(), columns.end(), state.Column) == columns.end()) {
            const std::vector<TViewColumn> all = ViewColumnIds(kind, false, true);
            auto next = std::find(all.begin(), all.end(), state.Column);
            while (next != all.end()
                   && std::find(columns.begin(), columns.end(), *next) == columns.end())
                ++next;
            state.Column = next != all.end() ? *next : columns.front();
        }
        const int column = SortColumn(kind);
        SortViewRows(kind, noDraws, rows, column, state.Ascending[state.Column], modelColumns);
        totalRows += int(rows.size());
        AdjustingColumns = true;
        Models[ViewIndex(kind)]->SetRows(std::move(rows), noDraws, modelColumns);
        AdjustColumns(kind);
        AdjustingColumns = false;
    }
    ShowMenu(SearchMenu, totalRows > 0);
    if (LeagueOpen())
        DisplayLeagueStats();
    // The search results referred to the rows just replaced.
    CurrentResult = 0;
    SearchForm->ClearResults();
    UpdateCommands();
}

void TMainForm::ShowEntryCells(const TMatchEntry *entry)
{
    for (TViewKind kind : { TViewKind::Scores, TViewKind::Forecasts }) {
        TViewModel *model = Models[ViewIndex(kind)];
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->Row(r).Entry != entry)
                continue;
            QStringList cells = EntryRowCells(League(), *entry);
            // The model's cells stay: its fit does not depend on the percentages.
            if (model->ModelColumns())
                cells += model->Row(r).Cells.mid(
                    qsizetype(ViewColumnIds(kind, League().NoDraws).size()));
            model->SetRowCells(r, cells);
        }
    }
    UpdateCommands();
}

void TMainForm::SortView(TViewKind kind)
{
    Models[ViewIndex(kind)]->Sort(SortColumn(kind), SortAscending(kind, SortColumn(kind)));
}

void TMainForm::ListViewColumnClick(TViewKind kind, int column)
{
    const std::vector<TViewColumn> columns = ShownColumnIds(kind);
    if (column < 0 || column >= int(columns.size()))
        return;
    TSortState &state = Sorts[ViewIndex(kind)];
    state.Column = columns[std::size_t(column)];
    state.Ascending[state.Column] = !state.Ascending[state.Column];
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
        TCommand Command;
    } actions[] = { { TViewKind::Teams, TCommand::TeamsView },
                    { TViewKind::Scores, TCommand::ScoresView },
                    { TViewKind::Forecasts, TCommand::ForecastsView } };
    for (const auto &item : actions)
        Action(item.Command)->setChecked(item.Kind == kind);
    SetViewButtonStates();

    const bool scoreRows = Models[ViewIndex(TViewKind::Scores)]->rowCount() > 0;
    const bool forecastRows = Models[ViewIndex(TViewKind::Forecasts)]->rowCount() > 0;
    ShowMenu(AnalysisMenu, kind == TViewKind::Forecasts ? (scoreRows || forecastRows) : scoreRows);

    ShowStatus(QString(), TStatusKind::None);
    if (kind == TViewKind::Teams)
        CloseAllHelp();
    UpdateCommands();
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
    if (LeagueOpen())
        Views[ViewIndex(ShownView)]->selectAll();
}

void TMainForm::ListViewSelectionChanged()
{
    if (IsClosing)
        return;
    ShowStatus(QString(), TStatusKind::None);
    UpdateCommands();
}

} // namespace kelvora
