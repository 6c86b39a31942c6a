/*
 * Paints each cell of the Forecasts view itself. The background comes from the selection, odd rows
 * or the value highlight. Text is drawn right-aligned for odds columns, elided and centred for
 * name columns, or as a percentage over a framed bar. Grid lines, a rule at the start of a model
 * or odds block, and a dotted focus rectangle spanning the current row are drawn on top.
 * PercentBarGeometry turns a cell, column width and percent into the frame and fill edges that
 * DrawPercentBar uses.
 */
#include "app/forecast/forecasts_delegate.h"

#include "app/main/view_model.h"

#include <QHeaderView>
#include <QPainter>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// The columns of the percentages: "Home Win" and the one or two after it.
constexpr int FirstPercentColumn = 4;
// What the percentage text keeps free right of the bar.
constexpr int TextSpace = 30;
// Gap kept right of right-aligned text.
constexpr int TextMargin = 3;

// A rectangle with a one-pixel black border and `inside` within it, right and
// bottom edges exclusive; nothing for an empty rectangle.
void FramedRect(QPainter *painter, int left, int top, int right, int bottom, const QColor &inside)
{
    // Edges are exclusive, so a width or height of zero draws nothing.
    if (right <= left || bottom <= top)
        return;
    painter->fillRect(QRect(left, top, right - left, bottom - top), Qt::black);
    // A rectangle two pixels wide or high has no inside and stays all black.
    if (right - left > 2 && bottom - top > 2)
        painter->fillRect(QRect(left + 1, top + 1, right - left - 2, bottom - top - 2), inside);
}

} // namespace

TPercentBar PercentBarGeometry(const QRect &cell, int columnWidth, int percent)
{
    // A column narrower than the text's space has no room for a frame.
    const int w = std::max(0, columnWidth - TextSpace);
    TPercentBar bar;
    bar.Left = cell.left() + 2;
    bar.Top = cell.top() + 2;
    bar.Bottom = cell.top() + cell.height() - 2;
    bar.FrameRight = bar.Left + w;
    // The fill spans the frame's inner width. Example: a 130-pixel column gives w = 100 and 98
    // inner pixels; 45% gives round(44.1) = 44, so BarRight = Left + 45 and FrameRight = Left +
    // 100. Percents outside 0 to 100 are clamped, and a negative length from w < 2 becomes 0.
    const int length = int(std::nearbyint(double(std::clamp(percent, 0, 100)) * (w - 2) / 100.0));
    bar.BarRight = bar.Left + 1 + std::max(0, length);
    return bar;
}

bool TForecastsDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Elided-text tool tips apply only to the name columns; other cells use the default help
    // handling.
    if (index.column() < FirstPercentColumn && ShowElidedCellToolTip(event, view, option, index))
        return true;
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void TForecastsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    // The rows keep their colours also while the window is disabled or inactive.
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    QColor background;
    QColor foreground;
    if (selected) {
        background = option.palette.color(QPalette::Active, QPalette::Highlight);
        foreground = option.palette.color(QPalette::Active, QPalette::HighlightedText);
    } else {
        // Odd rows get OddRowColour and even rows the active Base colour.
        background = index.row() % 2 == 1 ? OddRowColour
                                          : option.palette.color(QPalette::Active, QPalette::Base);
        foreground = option.palette.color(QPalette::Active, QPalette::Text);
    }

    const QAbstractItemModel *rows = index.model();
    const auto isModel = [rows](int column) {
        // The column >= 0 test covers isModel(index.column() - 1) being asked about column 0.
        return column >= 0
            && rows->headerData(column, Qt::Horizontal, TViewModel::ModelColumnRole).toBool();
    };
    const bool model = isModel(index.column());
    const bool odds
        = rows->headerData(index.column(), Qt::Horizontal, TViewModel::OddsColumnRole).toBool();
    // A selected cell keeps the selection colour even when its value is highlighted.
    if (!selected && index.data(TViewModel::ValueHighlightRole).toBool())
        background = ValueHighlightColour;

    painter->save();
    const QRect cell = option.rect;
    painter->fillRect(cell, background);
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->setFont(option.font);
    painter->setPen(foreground);
    if (!text.isEmpty()) {
        if (odds) {
            painter->drawText(cell.adjusted(0, 0, -TextMargin, 0),
                              Qt::AlignRight | Qt::AlignVCenter, text);
        } else if (index.column() < FirstPercentColumn) {
            // A name wider than its column ends in "..."; its tool tip shows it whole.
            const int width = CellTextWidth(option, qobject_cast<QAbstractItemView *>(parent()));
            painter->drawText(cell, Qt::AlignCenter,
                              QFontMetrics(option.font).elidedText(text, Qt::ElideRight, width));
        } else {
            // The bar is drawn first so that the percentage text lies over it.
            DrawPercentBar(painter, cell, text, background, selected, model);
            painter->setPen(foreground);
            painter->drawText(cell.adjusted(0, 0, -TextMargin, 0),
                              Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }
    if (ShowGrid) {
        painter->setPen(QColor(208, 208, 208));
        painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    }
    // An odds column whose left neighbour is not an odds column starts an odds block.
    const bool firstOdds = odds
        && !rows->headerData(index.column() - 1, Qt::Horizontal, TViewModel::OddsColumnRole)
                .toBool();
    // The rule marks the left edge of a block. Example: if columns 5 and 6 are model columns and 4
    // is not, only column 5 gets the rule.
    if ((model && !isModel(index.column() - 1)) || firstOdds)
        painter->fillRect(QRect(cell.left(), cell.top(), ModelRuleWidth, cell.height()),
                          ModelRuleColour);
    DrawFocusRect(painter, option, index, foreground);
    painter->restore();
}

void TForecastsDelegate::DrawPercentBar(QPainter *painter, const QRect &cell, const QString &text,
                                        const QColor &background, bool selected, bool model) const
{
    // The last character of the text is dropped before parsing, so "45%" gives 45. Text that does
    // not parse gives 0, which leaves an empty bar inside its frame.
    const TPercentBar bar = PercentBarGeometry(cell, cell.width(), text.chopped(1).toInt());
    // A column no wider than TextSpace gets no frame or bar.
    if (bar.FrameRight <= bar.Left)
        return;
    FramedRect(painter, bar.Left, bar.Top, bar.FrameRight, bar.Bottom,
               selected ? SelectedFrameColour : background);
    // The fill has four colours, chosen by whether the column is a model column and whether the
    // row is selected.
    const QColor fill = model ? (selected ? SelectedModelBarColour : ModelBarColour)
                              : (selected ? SelectedBarColour : BarColour);
    FramedRect(painter, bar.Left, bar.Top, bar.BarRight, bar.Bottom, fill);
}

void TForecastsDelegate::DrawFocusRect(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index, const QColor &colour) const
{
    const auto *view = qobject_cast<const QTreeView *>(option.widget);
    // Only the focused view's current row gets the rectangle.
    if (!view || !view->hasFocus())
        return;
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || current.row() != index.row())
        return;
    // The rectangle goes round the whole row; each cell draws its own part.
    const QHeaderView *header = view->header();
    // The row starts at the viewport position of the first visual column and spans the header's
    // full length. Clipping to this cell lets each cell draw only its own piece of the one
    // rectangle.
    const int rowLeft = header->sectionViewportPosition(header->logicalIndex(0));
    const QRect row(rowLeft + 1, option.rect.top(), header->length() - 2, option.rect.height() - 2);
    painter->setClipRect(option.rect, Qt::IntersectClip);
    QPen pen(colour, 1);
    pen.setDashPattern({ 1, 1 });
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawRect(row);
}

} // namespace kelvora
