#pragma once

#include "app/main/cell_texts.h"
#include "core/views/view_rows.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <set>
#include <vector>

namespace kelvora {

// The rows of one of the three views, in displayed order. The rows are built
// and compared by the core; the model only holds and shows them.
class TViewModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Header data: true for the score model's columns, which are drawn apart
    // from the classic ones.
    static constexpr int ModelColumnRole = Qt::UserRole + 1;
    // Header data: true for the odds columns (View > Odds), drawn as plain numbers.
    static constexpr int OddsColumnRole = Qt::UserRole + 2;
    // Cell data: true for a Value cell at or above the value threshold.
    static constexpr int ValueHighlightRole = Qt::UserRole + 3;

    TViewModel(TViewKind kind, QObject *parent = nullptr);

    TViewKind Kind() const { return ViewKind; }
    bool NoDraws() const { return LeagueNoDraws; }
    // The score model's columns are shown (Forecasts view).
    bool ModelColumns() const { return HasModelColumns; }
    // The columns shown now, in order.
    std::vector<TViewColumn> ColumnIds() const
    {
        return ViewColumnIds(ViewKind, LeagueNoDraws, HasModelColumns, HasOddsColumns);
    }
    // The odds columns are shown (Scores and Forecasts views).
    bool OddsColumns() const { return HasOddsColumns; }

    // Replaces every row; the columns follow the league's draw rule and, with
    // `modelColumns`, end in the score model's (the rows then hold their cells).
    // `oddsColumns` adds the odds columns last; `highlightedFills` names (by
    // fill index) the rows whose Value cell is highlighted.
    void SetRows(std::vector<TViewRow> rows, bool noDraws, bool modelColumns = false,
                 bool oddsColumns = false, std::set<int> highlightedFills = {});
    // Whether the row filled as `fillIndex` has its Value cell highlighted.
    void SetValueHighlight(int fillIndex, bool on);
    // Empties the view (columns stay).
    void Clear();
    // Sorts by a column (an index into the current columns); persistent indexes
    // (selection, current row) move with their rows.
    void Sort(int column, bool ascending);

    const TViewRow &Row(int row) const { return Rows[std::size_t(row)]; }
    // Rewrites one cell of a row in place (the forecasting commands change only
    // the percentage cells of their rows).
    void SetCell(int row, int column, const QString &text);
    // Rewrites every cell of a row in place.
    void SetRowCells(int row, const QStringList &cells);
    // The displayed row that holds the row filled as `fillIndex`, or -1.
    int RowOfFillIndex(int fillIndex) const;
    // The row's cells joined with single spaces, as the search reads them.
    QString RowText(int row) const;
    // Whether column `column` (an index into the current columns) is one of
    // the score model's.
    bool IsModelColumn(int column) const;
    // Whether column `column` is one of View > Odds's.
    bool IsOddsColumn(int column) const;
    // What the header of a percentage column tells when pointed at: whose
    // forecast the column shows. Empty for other columns.
    QString ColumnToolTip(int column) const;
    // Odd rows get the light background.
    void SetAlternateRows(bool on) { AlternateRows = on; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    TViewKind ViewKind;
    bool LeagueNoDraws = false;
    bool HasModelColumns = false;
    bool HasOddsColumns = false;
    std::set<int> HighlightedFills;
    // The first of the odds columns (they come last); -1: none shown.
    int FirstOddsColumn = -1;
    QString DecimalPoint;
    bool AlternateRows = true;
    QStringList Captions;
    std::vector<TViewRow> Rows;
};

// The width a cell's text has inside the cell.
int CellTextWidth(const QStyleOptionViewItem &option, const QAbstractItemView *view);

// A cell whose text is cut short (a long team name) shows the whole text as
// its tool tip; a cell shown whole has none. For the delegates' helpEvent.
bool ShowElidedCellToolTip(QHelpEvent *event, QAbstractItemView *view,
                           const QStyleOptionViewItem &option, const QModelIndex &index);

// Draws the cells and, when switched on, the grid lines around them.
class TGridDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void SetShowGrid(bool on) { ShowGrid = on; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    bool ShowGrid = true;
    // Laid out once, drawn at every paint (paint is const).
    mutable TCellTexts Texts;
};

} // namespace kelvora
