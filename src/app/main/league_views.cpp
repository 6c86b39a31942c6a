/*
 * Builds the three list views of the open league and drives them. Each view is a QTreeView with
 * its own TViewModel, placed side by side in one layout, and Show hides every view but one. Rows
 * arrive through SetRows or ShowRows. These insert odds cells when a source is set, find the sort
 * column by its identity, sort the rows, give them to the model and size the columns, and can
 * restore the selection by fill index. ShowRowsLater only promises rows; Model, Show, FocusRow and
 * the row lookups run that pending fill first. Header clicks, user resizes and selection moves
 * feed back into each view's sort state, its remembered widths and the signals.
 */
#include "app/main/league_views.h"

#include "app/forecast/forecasts_delegate.h"
#include "app/main/main_form_layout.h"
#include "app/main/view_model.h"
#include "core/league/edit_rules.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <set>

namespace kelvora {

using detail::ViewIndex;

namespace {

// The widest a team column grows for its names, in average characters: room
// for the longest club names in use, not for any text a file may hold.
constexpr int MaxTeamColumnChars = 40;

// Pixel widths at the design font. AdjustColumns uses them only as a floor: team columns and long
// captions widen them, and a width the user dragged replaces them. A column not listed here gets
// 55.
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
    case TViewColumn::Value:
        return 80;
    default:
        return 55;
    }
}

// Order of the loops that treat every view alike; ViewIndex maps each kind to its slot in the
// three-element arrays.
constexpr TViewKind AllKinds[] = { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts };

} // namespace

// Builds a model and a tree view for each kind and stores them at ViewIndex(kind). The Forecasts
// slot of Delegates stays null because its delegate is kept in ForecastsDelegate instead.
TLeagueViews::TLeagueViews(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LeagueViews"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const struct
    {
        TViewKind Kind;
        const char *Name;
    } viewDefs[] = { { TViewKind::Teams, "TeamsListView" },
                     { TViewKind::Scores, "ScoresListView" },
                     { TViewKind::Forecasts, "ForecastsListView" } };
    for (const auto &def : viewDefs) {
        const std::size_t v = ViewIndex(def.Kind);
        auto *model = new TViewModel(def.Kind, this);
        // The model is named after its view with "Model" appended.
        model->setObjectName(QLatin1String(def.Name) + QStringLiteral("Model"));
        // The Forecasts view paints its rows itself.
        model->SetAlternateRows(def.Kind != TViewKind::Forecasts);
        auto *view = new QTreeView(this);
        view->setObjectName(QLatin1String(def.Name));
        view->setRootIsDecorated(false);
        view->setItemsExpandable(false);
        view->setUniformRowHeights(true);
        view->setAllColumnsShowFocus(true);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setModel(model);
        // Stays null for the Forecasts view, so SetShowGrid has to skip that slot of Delegates.
        TGridDelegate *delegate = nullptr;
        if (def.Kind == TViewKind::Forecasts) {
            ForecastsDelegate = new TForecastsDelegate(view);
            view->setItemDelegate(ForecastsDelegate);
            // The delegate draws the focus rectangle round the focused row.
            view->setAllColumnsShowFocus(false);
        } else {
            delegate = new TGridDelegate(view);
            view->setItemDelegate(delegate);
        }
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        const TViewKind kind = def.Kind;
        connect(view, &QWidget::customContextMenuRequested, this, [this, view, kind](QPoint at) {
            // The signal gives a position in viewport coordinates, so it is mapped to global
            // coordinates for the menu popup.
            emit ContextMenuRequested(kind, view->viewport()->mapToGlobal(at));
        });
        view->header()->setSectionsClickable(true);
        // Without stretching, the last column keeps the width AdjustColumns computed instead of
        // filling the rest of the view.
        view->header()->setStretchLastSection(false);
        view->header()->setDefaultAlignment(Qt::AlignCenter);
        // A column keeps the width the user gives it, also when the draw
        // columns come and go.
        connect(view->header(), &QHeaderView::sectionResized, this,
                [this, kind](int column, int, int width) {
                    // Resizes made by AdjustColumns inside SetRows are not the user's choice; if
                    // they were stored, every computed width would become fixed.
                    if (AdjustingColumns)
                        return;
                    // The section index is turned into a column identity, so the stored width
                    // follows its column when the draw columns come and go and indices shift.
                    const std::vector<TViewColumn> columns = Models[ViewIndex(kind)]->ColumnIds();
                    if (column >= 0 && column < int(columns.size()))
                        ColumnWidths[ViewIndex(kind)][columns[std::size_t(column)]] = width;
                });
        connect(view->header(), &QHeaderView::sectionClicked, this,
                [this, kind](int column) { ClickColumn(kind, column); });
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &TLeagueViews::SelectionChanged);
        // A view that gets the focus without a current row takes its first row
        // as current; that is no move of the user's and must not wipe the
        // status line (the start-up warnings).
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex &, const QModelIndex &previous) {
                    // An invalid previous index means the first current row was set automatically,
                    // not moved by the user.
                    if (previous.isValid())
                        emit SelectionChanged();
                });
        Models[v] = model;
        Views[v] = view;
        Delegates[v] = delegate;
        layout->addWidget(view, 1);
    }
}

// Runs a pending fill first, so a caller gets the promised rows even for a view that has never
// been shown.
TViewModel *TLeagueViews::Model(TViewKind kind) const
{
    FillPending(kind);
    return Models[ViewIndex(kind)];
}

void TLeagueViews::ShowRowsLater(TViewKind kind, int rowCount, std::function<void()> fill)
{
    // A second promise replaces an earlier one that has not run; RowCount reports the promised
    // count until then.
    Pending[ViewIndex(kind)] = { rowCount, std::move(fill) };
    if (Views[ViewIndex(kind)]->isVisible())
        FillPending(kind);
}

void TLeagueViews::FillPendingViews()
{
    for (TViewKind kind : AllKinds)
        FillPending(kind);
}

void TLeagueViews::FillPending(TViewKind kind) const
{
    TPendingRows &pending = Pending[ViewIndex(kind)];
    // Nothing pending, or the fill has already run.
    if (!pending.Fill)
        return;
    // The fill is moved to a local before it runs. The fill reaches SetRows, which resets this
    // slot, and that would otherwise destroy the function while it executes. Emptying the slot
    // first also stops a fill from running itself again through Model or FillPending.
    const std::function<void()> fill = std::move(pending.Fill);
    pending = {};
    fill();
}

int TLeagueViews::RowCount(TViewKind kind) const
{
    const TPendingRows &pending = Pending[ViewIndex(kind)];
    // Reports the promised count without running the fill, so counts stay cheap for views not yet
    // filled.
    return pending.Fill ? pending.RowCount : Models[ViewIndex(kind)]->rowCount();
}

QTreeView *TLeagueViews::View(TViewKind kind) const
{
    return Views[ViewIndex(kind)];
}

void TLeagueViews::Show(TViewKind kind)
{
    // Records the current row of each other view (-1 for none) so that its next Show can restore
    // it.
    for (TViewKind other : AllKinds) {
        if (other == kind)
            continue;
        const QModelIndex current = Views[ViewIndex(other)]->currentIndex();
        RememberedRows[ViewIndex(other)] = current.isValid() ? current.row() : -1;
    }
    FillPending(kind);
    QTreeView *view = Views[ViewIndex(kind)];
    TViewModel *model = Models[ViewIndex(kind)];
    const int remembered = RememberedRows[ViewIndex(kind)];
    // The rows may have been replaced while the view was hidden. For example, a view left at row
    // 12 that now has 10 rows gets no current row restored.
    if (remembered != -1 && remembered < model->rowCount()) {
        const QModelIndex index = model->index(remembered, 0);
        view->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    ShownKind = kind;
    // Only one view is visible; the shown one also takes the keyboard focus.
    for (QTreeView *other : Views) {
        if (other != view)
            other->hide();
    }
    view->show();
    view->setFocus();
}

void TLeagueViews::HideAll()
{
    for (QTreeView *view : Views)
        view->hide();
}

// DefaultViewSort gives a column index into the plain column list (no model or odds columns),
// which is turned into a column identity here. The flags for columns other than the default one
// stay as they were.
void TLeagueViews::ResetSortOrder(bool noDraws)
{
    for (TViewKind kind : AllKinds) {
        const TViewSort sort = DefaultViewSort(kind, noDraws);
        const TViewColumn column = ViewColumnIds(kind, noDraws)[std::size_t(sort.Column)];
        TSortState &state = Sorts[ViewIndex(kind)];
        state.Column = column;
        state.Ascending[column] = sort.Ascending;
    }
}

int TLeagueViews::SortColumn(TViewKind kind) const
{
    const std::vector<TViewColumn> columns = Models[ViewIndex(kind)]->ColumnIds();
    const auto at = std::find(columns.begin(), columns.end(), Sorts[ViewIndex(kind)].Column);
    // Falls back to the first column when the sort column is not among the columns shown now.
    return at == columns.end() ? 0 : int(at - columns.begin());
}

bool TLeagueViews::SortAscending(TViewKind kind, int column) const
{
    const std::vector<TViewColumn> columns = Models[ViewIndex(kind)]->ColumnIds();
    if (column < 0 || column >= int(columns.size()))
        return false;
    const std::map<TViewColumn, bool> &ascending = Sorts[ViewIndex(kind)].Ascending;
    const auto it = ascending.find(columns[std::size_t(column)]);
    // A column never sorted counts as descending.
    return it != ascending.end() && it->second;
}

// Toggles the column's direction. On a first click, operator[] inserts false and the negation
// makes it true, so a new column starts ascending. The model is then sorted by that column's
// current index.
void TLeagueViews::ClickColumn(TViewKind kind, int column)
{
    const std::vector<TViewColumn> columns = Models[ViewIndex(kind)]->ColumnIds();
    if (column < 0 || column >= int(columns.size()))
        return;
    TSortState &state = Sorts[ViewIndex(kind)];
    state.Column = columns[std::size_t(column)];
    state.Ascending[state.Column] = !state.Ascending[state.Column];
    Models[ViewIndex(kind)]->Sort(SortColumn(kind), SortAscending(kind, SortColumn(kind)));
}

// Each column's width is the width the user gave it, if any. Otherwise it is the largest of the
// design width, the team-name width plus a margin (team columns only) and the caption width plus
// the header margin.
void TLeagueViews::AdjustColumns(TViewKind kind, const TLeague &league)
{
    QTreeView *view = Views[ViewIndex(kind)];
    const std::vector<TViewColumn> columns = Models[ViewIndex(kind)]->ColumnIds();
    const std::map<TViewColumn, int> &widths = ColumnWidths[ViewIndex(kind)];
    // The design widths assume a narrower font than most desktops use: a team
    // column is also wide enough for the longest name in the data font.
    int teamWidth = TeamNamesWidth(view->font(), league);
    const QFontMetrics metrics(view->font());
    // A very long name is cut short (with a tool tip) rather than pushing the
    // other columns out of sight.
    teamWidth = std::min(teamWidth, MaxTeamColumnChars * metrics.averageCharWidth());
    // Room on both sides for the focus frame and 4 more pixels. A frame margin of 1 gives 10
    // pixels in all.
    const int margin
        = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 4);
    const QFontMetrics captionMetrics(view->header()->font());
    const int captionMargin
        = 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view->header());
    // Header section indices follow the order of ColumnIds, so headerData(c) is the caption of
    // columns[c].
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const auto width = widths.find(columns[c]);
        int shown = DesignWidth(columns[c]);
        if (columns[c] == TViewColumn::Team || columns[c] == TViewColumn::HomeTeam
            || columns[c] == TViewColumn::AwayTeam)
            shown = std::max(shown, teamWidth + margin);
        // Nor is any caption cut (translated captions are longer).
        shown = std::max(shown,
                         captionMetrics.horizontalAdvance(
                             Models[ViewIndex(kind)]->headerData(int(c), Qt::Horizontal).toString())
                             + captionMargin);
        view->header()->resizeSection(int(c), width != widths.end() ? width->second : shown);
    }
}

// Teams are numbered from 1 to TeamCount. The width is cached by font key and the exact list of
// names, so the three views asking one after another measure only once. An empty league gives 0.
int TLeagueViews::TeamNamesWidth(const QFont &font, const TLeague &league)
{
    QStringList names;
    for (int k = 1; k <= league.TeamCount; ++k)
        names.append(league.Teams[k].Name);
    auto &cache = TeamNamesWidthCache;
    if (cache.FontKey == font.key() && cache.Names == names)
        return cache.Width;
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString &name : names)
        width = std::max(width, metrics.horizontalAdvance(name));
    cache = { font.key(), std::move(names), width };
    return width;
}

void TLeagueViews::SetRows(TViewKind kind, std::vector<TViewRow> rows, const TLeague &league,
                           bool modelColumns, bool keepSelection)
{
    // Rows given now replace those promised.
    Pending[ViewIndex(kind)] = {};
    QTreeView *view = Views[ViewIndex(kind)];
    TViewModel *model = Models[ViewIndex(kind)];
    // The selection is saved by FillIndex, not by row number, because sorting and new columns move
    // rows to other positions.
    std::set<int> selected;
    int currentFill = -1;
    if (keepSelection) {
        for (int r = 0; r < model->rowCount(); ++r) {
            if (view->selectionModel()->isSelected(model->index(r, 0)))
                selected.insert(model->Row(r).FillIndex);
        }
        const QModelIndex current = view->currentIndex();
        currentFill = current.isValid() ? model->Row(current.row()).FillIndex : -1;
    }

    const bool noDraws = league.NoDraws;
    // Odds columns exist only in the Scores and Forecasts views, and only while an odds source is
    // set.
    const bool oddsColumns = kind != TViewKind::Teams && OddsCells;
    std::set<int> highlighted;
    if (oddsColumns)
        highlighted = InsertOddsCells(kind, rows, league, modelColumns);
    TSortState &state = Sorts[ViewIndex(kind)];
    const std::vector<TViewColumn> columns
        = ViewColumnIds(kind, noDraws, modelColumns, oddsColumns);
    // A sort column the draw rule (or the model switch) took away hands over
    // to the column after it.
    if (std::find(columns.begin(), columns.end(), state.Column) == columns.end()) {
        // Searches forward from the lost column in the full column list and takes the first column
        // still shown; if none follows, it takes the first column shown.
        const std::vector<TViewColumn> all = ViewColumnIds(kind, false, true, true);
        auto next = std::find(all.begin(), all.end(), state.Column);
        while (next != all.end()
               && std::find(columns.begin(), columns.end(), *next) == columns.end())
            ++next;
        state.Column = next != all.end() ? *next : columns.front();
    }
    // Always a valid index now, because state.Column is among the columns.
    const int column
        = int(std::find(columns.begin(), columns.end(), state.Column) - columns.begin());
    // operator[] gives false (descending) for a column never sorted before.
    SortViewRows(kind, noDraws, rows, column, state.Ascending[state.Column], modelColumns,
                 oddsColumns);
    // Resizes from here on come from the code, so the sectionResized handler does not store them.
    AdjustingColumns = true;
    model->SetRows(std::move(rows), noDraws, modelColumns, oddsColumns, std::move(highlighted));
    AdjustColumns(kind, league);
    AdjustingColumns = false;

    if (!keepSelection)
        return;
    QItemSelection selection;
    // Each saved row is found again by its fill index and selected across all of its columns.
    for (int r = 0; r < model->rowCount(); ++r) {
        if (selected.count(model->Row(r).FillIndex))
            selection.select(model->index(r, 0), model->index(r, model->columnCount() - 1));
    }
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // RowOfFillIndex gives a negative value when the former current row is gone or when there was
    // none (-1); then no row becomes current.
    const int currentRow = model->RowOfFillIndex(currentFill);
    if (currentRow >= 0)
        view->selectionModel()->setCurrentIndex(model->index(currentRow, 0),
                                                QItemSelectionModel::NoUpdate);
}

// Rebuilds the cells of every Scores and Forecasts row whose entry pointer equals `entry`. The
// plain cells come from EntryRowCells, the model cells are copied from the old row, and the odds
// cells are computed again.
void TLeagueViews::ShowEntryCells(const TMatchEntry *entry, const TLeague &league)
{
    for (TViewKind kind : { TViewKind::Scores, TViewKind::Forecasts }) {
        TViewModel *model = Models[ViewIndex(kind)];
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->Row(r).Entry != entry)
                continue;
            QStringList cells = EntryRowCells(league, *entry);
            // The model's cells stay: its fit does not depend on the percentages.
            const qsizetype base = qsizetype(ViewColumnIds(kind, league.NoDraws).size());
            if (model->ModelColumns()) {
                const qsizetype modelCells
                    = qsizetype(ViewColumnIds(kind, league.NoDraws, true).size()) - base;
                // With 8 plain columns and 3 model columns, old cells 8 to 10 are copied.
                cells += model->Row(r).Cells.mid(base, modelCells);
            }
            if (model->OddsColumns() && OddsCells) {
                // The fair prices and the value follow the new percentages.
                const TOddsRowCells odds = OddsCells(kind, *entry);
                const qsizetype at
                    = qsizetype(ViewColumnIds(kind, league.NoDraws, model->ModelColumns()).size());
                for (qsizetype k = 0; k < odds.Cells.size(); ++k)
                    cells.insert(std::min(at + k, cells.size()), odds.Cells[k]);
                model->SetValueHighlight(model->Row(r).FillIndex, odds.Highlight);
            }
            model->SetRowCells(r, cells);
        }
    }
}

void TLeagueViews::ShowRows(TViewKind kind, std::vector<TViewRow> rows, const TLeague &league,
                            bool keepSelection)
{
    // Model columns appear only in the Forecasts view and only when the source returns true; the
    // source adds its cells to `rows` as it goes.
    const bool modelColumns = kind == TViewKind::Forecasts && ModelCells && ModelCells(rows);
    SetRows(kind, std::move(rows), league, modelColumns, keepSelection);
    // Emitted after SetRows, so that receivers see the new rows.
    emit RowsReplaced();
}

std::set<int> TLeagueViews::InsertOddsCells(TViewKind kind, std::vector<TViewRow> &rows,
                                            const TLeague &league, bool modelColumns) const
{
    // Odds cells go right after the plain and model columns. Rows shorter than that are first
    // padded with empty cells so the odds land under their own columns.
    const qsizetype at = qsizetype(ViewColumnIds(kind, league.NoDraws, modelColumns).size());
    std::set<int> highlighted;
    for (TViewRow &row : rows) {
        // Rows without an entry get no odds cells.
        if (!row.Entry)
            continue;
        while (row.Cells.size() < at)
            row.Cells.append(QString());
        const TOddsRowCells odds = OddsCells(kind, *row.Entry);
        for (qsizetype k = 0; k < odds.Cells.size(); ++k)
            row.Cells.insert(at + k, odds.Cells[k]);
        // Highlights are kept by fill index, which survives sorting.
        if (odds.Highlight)
            highlighted.insert(row.FillIndex);
    }
    return highlighted;
}

void TLeagueViews::SetOddsCells(TOddsCellSource source, const TLeague *league)
{
    // An empty source hides the odds columns; with no league, only the source is stored.
    OddsCells = std::move(source);
    if (!league)
        return;
    for (TViewKind kind : { TViewKind::Scores, TViewKind::Forecasts }) {
        // Rows still to come get their odds cells then.
        if (Pending[ViewIndex(kind)].Fill)
            continue;
        const TViewModel *model = Models[ViewIndex(kind)];
        // The rows shown now, without their old odds cells.
        const qsizetype at
            = qsizetype(ViewColumnIds(kind, league->NoDraws, model->ModelColumns()).size());
        // Takes the old odds cells from the model's column count. For example, 12 columns with
        // odds beginning at column 9 gives 3 cells to strip before SetRows inserts the new ones.
        const qsizetype oddsCount
            = model->OddsColumns() ? qsizetype(model->ColumnIds().size()) - at : 0;
        std::vector<TViewRow> rows;
        rows.reserve(std::size_t(model->rowCount()));
        for (int r = 0; r < model->rowCount(); ++r) {
            TViewRow row = model->Row(r);
            // Only rows long enough to carry the odds cells lose them.
            if (oddsCount > 0 && row.Cells.size() >= at + oddsCount)
                row.Cells.remove(at, oddsCount);
            rows.push_back(std::move(row));
        }
        // Calls SetRows directly, so RowsReplaced is not emitted, and the selection is kept.
        SetRows(kind, std::move(rows), *league, model->ModelColumns(), true);
    }
}

void TLeagueViews::SetShowGrid(bool on)
{
    // Skips the null Forecasts slot; that view's delegate is set right after.
    for (TGridDelegate *delegate : Delegates) {
        if (delegate)
            delegate->SetShowGrid(on);
    }
    ForecastsDelegate->SetShowGrid(on);
}

std::vector<int> TLeagueViews::SelectedRows(TViewKind kind) const
{
    // From the selection's ranges, not by asking row by row: the commands ask
    // after every change, and a league at the limits has thousands of rows.
    const QItemSelectionModel *selection = Views[ViewIndex(kind)]->selectionModel();
    std::vector<int> rows;
    for (const QItemSelectionRange &range : selection->selection()) {
        // Keeps only top-level ranges that start at column 0. Whole-row selection makes every
        // range start there, so each row is counted from one range.
        if (range.parent().isValid() || range.left() > 0)
            continue;
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.push_back(r);
    }
    // Ranges may overlap or come in any order, so the rows are sorted and duplicates are dropped.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::vector<const TViewRow *> TLeagueViews::SelectedViewRows(TViewKind kind) const
{
    std::vector<const TViewRow *> rows;
    for (int r : SelectedRows(kind))
        rows.push_back(&Models[ViewIndex(kind)]->Row(r));
    return rows;
}

std::vector<const TMatchEntry *> TLeagueViews::SelectedEntries(TViewKind kind) const
{
    std::vector<const TMatchEntry *> entries;
    // Rows without an entry, such as team rows, are skipped.
    for (const TViewRow *row : SelectedViewRows(kind)) {
        if (row->Entry)
            entries.push_back(row->Entry);
    }
    return entries;
}

const TViewRow *TLeagueViews::CurrentViewRow(TViewKind kind) const
{
    const QModelIndex current = Views[ViewIndex(kind)]->currentIndex();
    const TViewModel *model = Models[ViewIndex(kind)];
    // A current index can outlive a shrunken model, so its row is checked against the row count.
    if (!current.isValid() || current.row() >= model->rowCount())
        return nullptr;
    return &model->Row(current.row());
}

void TLeagueViews::FocusRow(TViewKind kind, int row)
{
    // Filled first, so that `row` refers to the promised rows.
    FillPending(kind);
    QTreeView *view = Views[ViewIndex(kind)];
    TViewModel *model = Models[ViewIndex(kind)];
    if (row < 0 || row >= model->rowCount())
        return;
    const QModelIndex index = model->index(row, 0);
    // Makes this row the only selected row and the current one.
    view->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
    // A hidden view does not take the focus away from the shown one.
    if (kind == ShownKind)
        view->setFocus();
}

// Linear search of the Teams view; -1 when no row has the team.
int TLeagueViews::RowOfTeam(int team) const
{
    FillPending(TViewKind::Teams);
    const TViewModel *model = Models[ViewIndex(TViewKind::Teams)];
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->Row(r).Team == team)
            return r;
    }
    return -1;
}

int TLeagueViews::RowOfEntry(TViewKind kind, const TMatchEntry &key) const
{
    FillPending(kind);
    const TViewModel *model = Models[ViewIndex(kind)];
    for (int r = 0; r < model->rowCount(); ++r) {
        // Rows without an entry are skipped; SameMatch decides which entry matches the key.
        if (model->Row(r).Entry && SameMatch(*model->Row(r).Entry, key))
            return r;
    }
    return -1;
}

} // namespace kelvora
