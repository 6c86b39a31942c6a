#pragma once

#include "core/league/league.h"
#include "core/views/view_rows.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

class QFont;
class QTreeView;

namespace kelvora {

class TForecastsDelegate;
class TGridDelegate;
class TViewModel;

// View > Odds: the odds cells of an entry's row in a view, and whether its
// value is at or above the threshold (Forecasts).
struct TOddsRowCells
{
    QStringList Cells;
    bool Highlight = false;
};
using TOddsCellSource = std::function<TOddsRowCells(TViewKind, const TMatchEntry &)>;
// View > Model Forecast: adds the score model's cells to the Forecasts rows and
// returns true, or returns false while the model's columns are hidden.
using TModelCellSource = std::function<bool(std::vector<TViewRow> &)>;

// The three views of the open league (Teams, Scores, Forecasts), one shown at a
// time: their models, sort state (kept by column identity, so that the draw
// rule or the model switch may add and remove columns), column widths and
// selection. Rows are handed out with their entries and teams, never as cell text.
class TLeagueViews final : public QWidget
{
    Q_OBJECT

public:
    explicit TLeagueViews(QWidget *parent);

    TViewModel *Model(TViewKind kind) const;
    QTreeView *View(TViewKind kind) const;
    TViewKind Shown() const { return ShownKind; }
    // Shows `kind` and hides the others; a view hidden keeps its current row
    // for its next showing.
    void Show(TViewKind kind);
    void HideAll();

    // Every view back to its default sort (another league is open).
    void ResetSortOrder(bool noDraws);
    // The index of the sort column among the columns shown now, and whether a
    // column sorts ascending.
    int SortColumn(TViewKind kind) const;
    bool SortAscending(TViewKind kind, int column) const;
    // The header click: sorts by the column, the other way than last time.
    void ClickColumn(TViewKind kind, int column);

    // Replaces the rows of a view: sorted by the view's sort state (a column
    // that went away hands over to the column after it), the columns sized
    // for the league's team names. `keepSelection` keeps the selected and the
    // current rows by their fill order (the same rows with other columns).
    void SetRows(TViewKind kind, std::vector<TViewRow> rows, const TLeague &league,
                 bool modelColumns, bool keepSelection = false);
    // Replaces the rows of a view with the session's `rows`: `SetRows` with
    // the model's cells in the Forecasts view while they are shown.
    void ShowRows(TViewKind kind, std::vector<TViewRow> rows, const TLeague &league,
                  bool keepSelection = false);
    void SetModelCells(TModelCellSource source) { ModelCells = std::move(source); }
    // Hands a view its rows later: `fill` (which calls ShowRows) runs when the
    // view is shown, when its model or rows are asked for, or at
    // FillPendingViews. The first paint waits only for the view it shows.
    void ShowRowsLater(TViewKind kind, int rowCount, std::function<void()> fill);
    void FillPendingViews();
    // The view's rows, also those it has been promised.
    int RowCount(TViewKind kind) const;
    // The percentages of one entry changed: its rows' cells again.
    void ShowEntryCells(const TMatchEntry *entry, const TLeague &league);
    // The odds columns of the Scores and Forecasts views: shown with their cells
    // from `source`, or hidden when it is empty. The rows shown now get them at once.
    void SetOddsCells(TOddsCellSource source, const TLeague *league);
    bool OddsColumnsShown() const { return bool(OddsCells); }
    void SetShowGrid(bool on);

    // Selection, by view row.
    std::vector<int> SelectedRows(TViewKind kind) const;
    std::vector<const TViewRow *> SelectedViewRows(TViewKind kind) const;
    // The entries of the selected rows, in row order.
    std::vector<const TMatchEntry *> SelectedEntries(TViewKind kind) const;
    const TViewRow *CurrentViewRow(TViewKind kind) const;
    // Selects and shows the row, focused when its view is shown.
    void FocusRow(TViewKind kind, int row);
    int RowOfTeam(int team) const;
    // The row of the entry with the same date, round and teams as `key`.
    int RowOfEntry(TViewKind kind, const TMatchEntry &key) const;

signals:
    // The selection or, by a move of the user's, the current row changed.
    void SelectionChanged();
    void ContextMenuRequested(kelvora::TViewKind kind, QPoint globalPosition);
    // `ShowRows` gave a view new rows: positions kept elsewhere name old ones.
    void RowsReplaced();

private:
    struct TSortState
    {
        TViewColumn Column = TViewColumn::Team;
        std::map<TViewColumn, bool> Ascending;
    };

    struct TPendingRows
    {
        int RowCount = 0;
        std::function<void()> Fill;
    };

    void FillPending(TViewKind kind) const;
    void AdjustColumns(TViewKind kind, const TLeague &league);
    // The widest team name of the league in `font` (three views ask for the same).
    int TeamNamesWidth(const QFont &font, const TLeague &league);
    // Puts the odds cells after the view's other columns' cells (a Scores row's
    // cells beyond its columns stay after them); returns the fills highlighted.
    std::set<int> InsertOddsCells(TViewKind kind, std::vector<TViewRow> &rows,
                                  const TLeague &league, bool modelColumns) const;

    std::array<TViewModel *, 3> Models {};
    std::array<QTreeView *, 3> Views {};
    // The Teams and Scores views' delegates; the Forecasts view draws its own cells.
    std::array<TGridDelegate *, 3> Delegates {};
    TForecastsDelegate *ForecastsDelegate = nullptr;
    std::array<TSortState, 3> Sorts {};
    std::array<int, 3> RememberedRows { -1, -1, -1 };
    std::array<std::map<TViewColumn, int>, 3> ColumnWidths;
    mutable std::array<TPendingRows, 3> Pending;
    struct
    {
        QString FontKey;
        QStringList Names;
        int Width = 0;
    } TeamNamesWidthCache;
    TOddsCellSource OddsCells;
    TModelCellSource ModelCells;
    bool AdjustingColumns = false;
    TViewKind ShownKind = TViewKind::Teams;
};

} // namespace kelvora
