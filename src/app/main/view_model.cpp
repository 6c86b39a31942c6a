/*
 * Holds the prepared rows of one view as a flat Qt table model. It serves their texts, alignment,
 * alternating backgrounds and the custom header and cell roles to the item views. SetRows replaces
 * everything and recomputes the columns; Sort, SetCell and SetRowCells change rows in place and
 * emit the matching signals. Rows are tracked across sorting by their fill index. TGridDelegate
 * paints the cells and grid lines, and ShowElidedCellToolTip shows the full text of a clipped
 * cell.
 */
#include "app/main/view_model.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QColor>
#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace kelvora {

TViewModel::TViewModel(TViewKind kind, QObject *parent)
    : QAbstractTableModel(parent)
    , ViewKind(kind)
    , DecimalPoint(QLocale().decimalPoint())
    , Captions(ViewColumns(kind, false))
{ }

void TViewModel::SetRows(std::vector<TViewRow> rows, bool noDraws, bool modelColumns,
                         bool oddsColumns, std::set<int> highlightedFills)
{
    // A reset tells attached views to drop every index and reread the rows, columns and headers.
    beginResetModel();
    Rows = std::move(rows);
    LeagueNoDraws = noDraws;
    // Model columns exist only in the Forecasts view and odds columns never in the Teams view,
    // whatever the caller passes.
    HasModelColumns = modelColumns && ViewKind == TViewKind::Forecasts;
    HasOddsColumns = oddsColumns && ViewKind != TViewKind::Teams;
    HighlightedFills = std::move(highlightedFills);
    Captions = ViewColumns(ViewKind, noDraws, HasModelColumns, HasOddsColumns);
    const std::vector<TViewColumn> ids = ColumnIds();
    // Every column id at or after OddsHome in the enum counts; if the sixth column is the first
    // such id, FirstOddsColumn is 5, and with none it is -1.
    const auto firstOdds = std::find_if(
        ids.begin(), ids.end(), [](TViewColumn column) { return column >= TViewColumn::OddsHome; });
    FirstOddsColumn = firstOdds != ids.end() ? int(firstOdds - ids.begin()) : -1;
    endResetModel();
}

void TViewModel::SetValueHighlight(int fillIndex, bool on)
{
    // insert reports false for a fill that is already highlighted and erase returns 0 for one that
    // was not, so an unchanged set emits nothing.
    if (on ? !HighlightedFills.insert(fillIndex).second : HighlightedFills.erase(fillIndex) == 0)
        return;
    const int row = RowOfFillIndex(fillIndex);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TViewModel::Clear()
{
    beginResetModel();
    // Only the rows go; the captions, column flags and highlighted fills stay.
    Rows.clear();
    endResetModel();
}

void TViewModel::Sort(int column, bool ascending)
{
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Records which fill each old row held, so persistent indexes can follow their rows after
    // sorting.
    std::vector<int> oldFill(Rows.size());
    for (std::size_t r = 0; r < Rows.size(); ++r)
        oldFill[r] = Rows[r].FillIndex;
    SortViewRows(ViewKind, LeagueNoDraws, Rows, column, ascending, HasModelColumns, HasOddsColumns);
    int maxFill = 0;
    for (const TViewRow &row : Rows)
        maxFill = std::max(maxFill, row.FillIndex);
    // The table is indexed by fill index, so fills must be non-negative and distinct for each one
    // to find its new row.
    std::vector<int> newRowOfFill(std::size_t(maxFill) + 1, -1);
    for (std::size_t r = 0; r < Rows.size(); ++r)
        newRowOfFill[std::size_t(Rows[r].FillIndex)] = int(r);

    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    // Example: fills [7, 2, 5] sorted to [2, 5, 7]; a persistent index on old row 0 holds fill 7
    // and moves to new row 2.
    for (const QModelIndex &index : from) {
        const int fill = oldFill[std::size_t(index.row())];
        to.append(this->index(newRowOfFill[std::size_t(fill)], index.column()));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TViewModel::SetCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    QStringList &cells = Rows[std::size_t(row)].Cells;
    // A row may hold fewer cells than there are columns; missing cells are padded with empty
    // strings up to `column`.
    while (cells.size() <= column)
        cells.append(QString());
    // No signal is sent when the text is unchanged, so repeated writes cause no repaint.
    if (cells[column] == text)
        return;
    cells[column] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, { Qt::DisplayRole });
}

int TViewModel::RowOfFillIndex(int fillIndex) const
{
    for (std::size_t r = 0; r < Rows.size(); ++r) {
        if (Rows[r].FillIndex == fillIndex)
            return int(r);
    }
    return -1;
}

void TViewModel::SetRowCells(int row, const QStringList &cells)
{
    Rows[std::size_t(row)].Cells = cells;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

QString TViewModel::RowText(int row) const
{
    return Rows[std::size_t(row)].Cells.join(QLatin1Char(' '));
}

int TViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Rows.size());
}

int TViewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Captions.size());
}

QVariant TViewModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes and children of items, so the row and column below are in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TViewRow &row = Rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: {
        // A cell beyond the row's stored cells shows as empty. In the odds columns, a stored
        // "2.35" shows as "2,35" under a comma locale, while the stored text keeps its point.
        if (index.column() >= row.Cells.size())
            return QString();
        // The odds columns' numbers sort and export with a decimal point; the
        // user reads them with the decimal sign of the language in use.
        if (FirstOddsColumn >= 0 && index.column() >= FirstOddsColumn
            && DecimalPoint != QLatin1String("."))
            return QString(row.Cells.at(index.column())).replace(QLatin1Char('.'), DecimalPoint);
        return row.Cells.at(index.column());
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::BackgroundRole:
        // Rows 1, 3, 5 (counting from 0) get the light background while alternation is on.
        if (AlternateRows && index.row() % 2 == 1)
            return QBrush(QColor(221, 255, 255));
        return {};
    case ValueHighlightRole:
        // True only in the Value column of a row whose fill is highlighted.
        return HighlightedFills.count(row.FillIndex) > 0
            && ColumnIds()[std::size_t(index.column())] == TViewColumn::Value;
    default:
        return {};
    }
}

bool TViewModel::IsModelColumn(int column) const
{
    const std::vector<TViewColumn> columns = ColumnIds();
    if (column < 0 || column >= int(columns.size()))
        return false;
    switch (columns[std::size_t(column)]) {
    case TViewColumn::ModelHomeWin:
    case TViewColumn::ModelDraw:
    case TViewColumn::ModelAwayWin:
        return true;
    default:
        return false;
    }
}

bool TViewModel::IsOddsColumn(int column) const
{
    const std::vector<TViewColumn> columns = ColumnIds();
    return column >= 0 && column < int(columns.size())
        && columns[std::size_t(column)] >= TViewColumn::OddsHome;
}

QString TViewModel::ColumnToolTip(int column) const
{
    const std::vector<TViewColumn> columns = ColumnIds();
    if (column < 0 || column >= int(columns.size()))
        return {};
    switch (columns[std::size_t(column)]) {
    case TViewColumn::HomeWin:
        return tr("Home win: the classic forecast engine, from the nearest past matches and the "
                  "teams' form (Forecast)");
    case TViewColumn::Draw:
        return tr("Draw: the classic forecast engine, from the nearest past matches and the "
                  "teams' form (Forecast)");
    case TViewColumn::AwayWin:
        return tr("Away win: the classic forecast engine, from the nearest past matches and the "
                  "teams' form (Forecast)");
    case TViewColumn::ModelHomeWin:
        return tr("Home win: the score model, from the goals the teams scored and conceded "
                  "(View > Model Forecast); always up to date, not saved in the league");
    case TViewColumn::ModelDraw:
        return tr("Draw: the score model, from the goals the teams scored and conceded "
                  "(View > Model Forecast); always up to date, not saved in the league");
    case TViewColumn::ModelAwayWin:
        return tr("Away win: the score model, from the goals the teams scored and conceded "
                  "(View > Model Forecast); always up to date, not saved in the league");
    case TViewColumn::OddsHome:
    case TViewColumn::OddsDraw:
    case TViewColumn::OddsAway:
        return tr("The entry's decimal odds: the opening prices, else the closing ones "
                  "(View > Odds)");
    case TViewColumn::FairHome:
    case TViewColumn::FairDraw:
    case TViewColumn::FairAway:
        return tr("Fair odds: 1 / the probability of the forecaster chosen in Preferences");
    case TViewColumn::Value:
        return tr("Value: probability x odds - 1 of the best outcome; highlighted at or above "
                  "the threshold set in Preferences");
    default:
        return {};
    }
}

QVariant TViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headers are served; row headers and out-of-range sections get nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= Captions.size())
        return {};
    if (role == Qt::DisplayRole)
        return Captions.at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role == Qt::ToolTipRole) {
        const QString tip = ColumnToolTip(section);
        // An empty tip becomes a null value, so the view shows no tool tip for that header.
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    if (role == ModelColumnRole)
        return IsModelColumn(section);
    if (role == OddsColumnRole)
        return IsOddsColumn(section);
    return {};
}

int CellTextWidth(const QStyleOptionViewItem &option, const QAbstractItemView *view)
{
    const QStyle *style = view ? view->style() : nullptr;
    // The text margin is the style's focus frame margin plus one pixel on each side, or 3 without
    // a view; a 100-pixel cell with margin 3 leaves 94.
    const int margin
        = style ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1 : 3;
    return option.rect.width() - 2 * margin;
}

bool ShowElidedCellToolTip(QHelpEvent *event, QAbstractItemView *view,
                           const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Returning false lets the delegate fall back to the base class for other help events.
    if (!event || !view || event->type() != QEvent::ToolTip)
        return false;
    const QString text = index.data(Qt::DisplayRole).toString();
    // Text that fits, or no text at all, hides any tool tip; true is still returned, so the
    // delegate adds no default tip.
    if (text.isEmpty()
        || QFontMetrics(option.font).horizontalAdvance(text) <= CellTextWidth(option, view)) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    return true;
}

bool TGridDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                              const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (ShowElidedCellToolTip(event, view, option, index))
        return true;
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void TGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // When Texts.Paint returns false, the drawing is left to the base delegate.
    if (!Texts.Paint(painter, cell))
        QStyledItemDelegate::paint(painter, option, index);
    if (!ShowGrid)
        return;
    painter->save();
    painter->setPen(QColor(208, 208, 208));
    const QRect r = option.rect;
    // Only the right and bottom edges are drawn; neighbouring cells together make up the full
    // grid.
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

} // namespace kelvora
