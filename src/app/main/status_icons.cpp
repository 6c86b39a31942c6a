/*
 * Draws the status line's 16 x 16 icons with QPainter on transparent pixmaps and caches one per
 * kind. Icon uses the enum's value as an index into a five-slot array, so each TStatusKind value
 * must be below five. Drawn tells whether a kind's icon has been made yet.
 */
#include "app/main/status_icons.h"

#include "app/main/status_line.h"

#include <QPainter>

namespace kelvora {

namespace {

QPixmap DrawStatusIcon(TStatusKind kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    // None is a blank transparent pixmap, which is also the blink's off image.
    if (kind == TStatusKind::None)
        return pixmap;
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setBold(true);
    // A fixed pixel size keeps the glyphs inside 16 pixels whatever the screen's font settings.
    font.setPixelSize(11);
    p.setFont(font);
    switch (kind) {
    case TStatusKind::Information:
        p.setPen(QPen(QColor(20, 70, 160), 1));
        p.setBrush(QColor(60, 120, 220));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("i"));
        break;
    case TStatusKind::Warning: {
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(QColor(250, 200, 30));
        // The apex is at the top centre and the base lies along the bottom row.
        const QPointF triangle[3] = { { 8, 1 }, { 15, 15 }, { 1, 15 } };
        p.drawPolygon(triangle, 3);
        p.setPen(Qt::black);
        // The text box starts 3 pixels down, moving the "!" into the wider lower part of the
        // triangle.
        p.drawText(QRect(0, 3, 16, 13), Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    case TStatusKind::Error: {
        p.setPen(QPen(QColor(120, 0, 0), 1));
        p.setBrush(QColor(210, 30, 30));
        // The corners are cut 4 pixels in from each edge of the 1 to 15 square.
        const QPointF octagon[8] = { { 5, 1 },   { 11, 1 }, { 15, 5 }, { 15, 11 },
                                     { 11, 15 }, { 5, 15 }, { 1, 11 }, { 1, 5 } };
        p.drawPolygon(octagon, 8);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        break;
    }
    case TStatusKind::Search:
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(QColor(200, 230, 255));
        // A lens 8 pixels wide at the top left, with a round-capped handle drawn from its lower
        // right towards the corner.
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.setPen(QPen(QColor(90, 60, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14, 14));
        break;
    case TStatusKind::None:
        break;
    }
    return pixmap;
}

} // namespace

const QPixmap &TStatusIcons::Icon(TStatusKind kind)
{
    QPixmap &icon = Icons[std::size_t(kind)];
    // A null pixmap means not yet drawn; the drawn None icon is not null, so it is cached too.
    if (icon.isNull())
        icon = DrawStatusIcon(kind);
    return icon;
}

bool TStatusIcons::Drawn(TStatusKind kind) const
{
    return !Icons[std::size_t(kind)].isNull();
}

} // namespace kelvora
