/*
 * Paints item-view cells from a cache of text layouts, and leaves to the style (by returning
 * false) any cell it can't draw the style's way. A text is laid out once for each combination of
 * text, font, width, alignment and direction, then reused at every paint. The cache is emptied
 * whole when it reaches MaxTexts. A cell is painted by letting the style draw it with its text
 * cleared, then drawing the cached layout into the style's text rectangle.
 */
#include "app/main/cell_texts.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QWidget>

namespace kelvora {

// Size is the layout's bounding size; Fits holds only when the text makes one line no wider than
// the cell's text area.
struct TCellTexts::TLaidOut
{
    QTextLayout Layout;
    QSize Size;
    bool Fits = false;
};

TCellTexts::TCellTexts() = default;
TCellTexts::~TCellTexts() = default;

bool TCellTexts::Paint(QPainter *painter, const QStyleOptionViewItem &option)
{
    constexpr auto styleOnly = QStyleOptionViewItem::WrapText
        | QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    // Wrapped text, check boxes, icons, cells being edited and options without
    // showDecorationSelected all go to the style.
    if (option.features & styleOnly || !option.showDecorationSelected
        || option.state & QStyle::State_Editing)
        return false;
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    QStyleOptionViewItem noText = option;
    noText.text.clear();
    // With no text there is nothing to lay out, so the style draws the whole cell and it counts as
    // painted.
    if (option.text.isEmpty()) {
        style->drawControl(QStyle::CE_ItemViewItem, &option, painter, widget);
        return true;
    }

    // The same rectangles as the style's: the cell's text area less the margins.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // For example, with a margin of 3 a text rectangle 100 pixels wide leaves 94 for the text.
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &noText, widget)
                               .adjusted(margin, 0, -margin, 0);
    const Qt::Alignment alignment
        = QStyle::visualAlignment(option.direction, option.displayAlignment);

    // Width is part of the key, so resizing a column makes new layouts rather than reusing ones
    // made for the old width.
    const TKey key { option.text, option.font, textRect.width(), int(alignment),
                     int(option.direction) };
    auto found = Texts.constFind(key);
    if (found == Texts.constEnd()) {
        // Clearing everything at once keeps the cache bounded; the cells on screen are laid out
        // again at their next paint.
        if (Texts.size() >= MaxTexts)
            Texts.clear();
        auto laidOut = std::make_shared<TLaidOut>();
        laidOut->Layout.setText(option.text);
        laidOut->Layout.setFont(option.font);
        QTextOption textOption;
        // ManualWrap keeps the text on one line whatever the width, so a text too long for the
        // cell is caught by Fits below.
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(option.direction);
        textOption.setAlignment(alignment);
        laidOut->Layout.setTextOption(textOption);
        laidOut->Layout.beginLayout();
        QTextLine line = laidOut->Layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(textRect.width());
            line.setPosition(QPointF(0, 0));
            // A second valid line means the text held a line break. A 120-pixel text in a 94-pixel
            // area does not fit either.
            laidOut->Fits = line.naturalTextWidth() <= textRect.width()
                && !laidOut->Layout.createLine().isValid();
        }
        laidOut->Layout.endLayout();
        laidOut->Size = laidOut->Layout.boundingRect().size().toSize();
        found = Texts.insert(key, std::move(laidOut));
    }
    const TLaidOut &laidOut = **found;
    // Returning false before anything is drawn lets the style elide the text itself.
    if (!laidOut.Fits)
        return false;

    // The background, the selection and the focus as the style draws them.
    style->drawControl(QStyle::CE_ItemViewItem, &noText, painter, widget);

    // Disabled beats inactive: an enabled cell in an inactive window uses the Inactive colours.
    QPalette::ColorGroup group
        = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    // alignedRect only places the text vertically. The horizontal alignment is already in the
    // layout's text option, since its line is as wide as textRect.
    const QRect layoutRect = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                                 laidOut.Size, textRect);
    painter->save();
    painter->setClipRect(option.rect);
    painter->setPen(option.palette.color(
        group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    laidOut.Layout.draw(painter, QPointF(textRect.x(), layoutRect.top()));
    painter->restore();
    return true;
}

} // namespace kelvora
