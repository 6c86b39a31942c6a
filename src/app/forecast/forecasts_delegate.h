#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace kelvora {

// Where a percentage cell's bar goes, in pixels of the view. Right edges are
// exclusive: the frame covers Left..FrameRight-1, the bar Left..BarRight-1.
struct TPercentBar
{
    int Left = 0;
    int Top = 0;
    int Bottom = 0;
    int FrameRight = 0;
    int BarRight = 0;
};

// The bar of a percentage cell: the frame is the column width less the 30
// pixels the text keeps, 2 pixels in from the cell's left, top and bottom;
// the bar is as long as the percentage's share of the frame's inside.
TPercentBar PercentBarGeometry(const QRect &cell, int columnWidth, int percent);

// Draws the Forecasts view's cells: its own row colours, the date and the
// names centred, the percentages right-aligned behind a bar, the focus
// rectangle around the whole focused row, and the grid when switched on.
class TForecastsDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The light background of every second row.
    static inline const QColor OddRowColour { 221, 255, 255 };
    static inline const QColor BarColour { 0, 255, 0 };
    static inline const QColor SelectedBarColour { 0, 128, 0 };
    static inline const QColor SelectedFrameColour { 128, 128, 128 };
    // The score model's columns: bars of their own tint, and a rule before
    // the first of them, so that they never pass for the classic ones.
    static inline const QColor ModelBarColour { 110, 170, 255 };
    static inline const QColor SelectedModelBarColour { 0, 70, 170 };
    static inline const QColor ModelRuleColour { 90, 90, 90 };
    static constexpr int ModelRuleWidth = 2;
    // A Value cell at or above the value threshold (View > Odds).
    static inline const QColor ValueHighlightColour { 255, 214, 102 };

    using QStyledItemDelegate::QStyledItemDelegate;
    void SetShowGrid(bool on) { ShowGrid = on; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    void DrawPercentBar(QPainter *painter, const QRect &cell, const QString &text,
                        const QColor &background, bool selected, bool model) const;
    void DrawFocusRect(QPainter *painter, const QStyleOptionViewItem &option,
                       const QModelIndex &index, const QColor &colour) const;

    bool ShowGrid = true;
};

} // namespace kelvora
