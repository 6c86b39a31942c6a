#include "app/main/status_line.h"

#include "core/settings/preferences.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QWindow>

namespace kelvora {

namespace {

QPixmap DrawStatusIcon(int kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    switch (kind) {
    case 0: // information sign
        p.setPen(QPen(QColor(20, 70, 160), 1));
        p.setBrush(QColor(60, 120, 220));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("i"));
        break;
    case 1: { // warning sign
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(QColor(250, 200, 30));
        const QPointF triangle[3] = { { 8, 1 }, { 15, 15 }, { 1, 15 } };
        p.drawPolygon(triangle, 3);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 3, 16, 13), Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    case 2: { // stop sign
        p.setPen(QPen(QColor(120, 0, 0), 1));
        p.setBrush(QColor(210, 30, 30));
        const QPointF octagon[8] = { { 5, 1 },   { 11, 1 }, { 15, 5 }, { 15, 11 },
                                     { 11, 15 }, { 5, 15 }, { 1, 11 }, { 1, 5 } };
        p.drawPolygon(octagon, 8);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        break;
    }
    case 3: // magnifying glass
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.setPen(QPen(QColor(90, 60, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14, 14));
        break;
    default: // the empty icon
        break;
    }
    return pixmap;
}

} // namespace

TStatusLine::TStatusLine(QStatusBar *bar, const TPreferences &preferences, QWidget *window)
    : QObject(window)
    , Bar(bar)
    , Prefs(preferences)
    , Window(window)
{
    auto *panel = new QFrame(bar);
    panel->setObjectName(QStringLiteral("MessagePanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(3, 0, 3, 0);
    layout->setSpacing(4);
    Icon = new QLabel(panel);
    Icon->setObjectName(QStringLiteral("StatusIcon"));
    Icon->setFixedSize(16, 16);
    TextLabel = new QLabel(panel);
    TextLabel->setObjectName(QStringLiteral("StatusText"));
    TextLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(Icon);
    layout->addWidget(TextLabel, 1);
    bar->addWidget(panel, 1);
}

void TStatusLine::CreateIcons()
{
    for (int kind = 0; kind < 5; ++kind)
        Icons[std::size_t(kind)] = DrawStatusIcon(kind);
}

QString TStatusLine::Text() const
{
    return TextLabel->text();
}

void TStatusLine::Show(const QString &message, TStatusKind kind)
{
    switch (kind) {
    case TStatusKind::Information:
        if (!Prefs.ShowInfo)
            return;
        break;
    case TStatusKind::Warning:
        if (!Prefs.ShowWarn)
            return;
        break;
    case TStatusKind::Error:
        if (!Prefs.ShowErr)
            return;
        break;
    case TStatusKind::Search:
        if (!Prefs.ShowSearch)
            return;
        break;
    case TStatusKind::None:
        break;
    }
    Icon->setPixmap(Icons[std::size_t(kind)]);
    TextLabel->setText(message);
    // At once while long work keeps the event loop away; before the window is
    // on screen that would only paint it twice.
    if (Window->windowHandle() && Window->windowHandle()->isExposed())
        Bar->repaint();
    ShownKind = kind;
}

void TStatusLine::BlinkStep()
{
    bool blinks = true;
    switch (ShownKind) {
    case TStatusKind::Information:
        blinks = Prefs.InfoBlink;
        break;
    case TStatusKind::Warning:
        blinks = Prefs.WarnBlink;
        break;
    case TStatusKind::Error:
        blinks = Prefs.ErrorBlink;
        break;
    case TStatusKind::Search:
        blinks = Prefs.SearchBlink;
        break;
    case TStatusKind::None:
        break;
    }
    if (!blinks)
        return;
    const bool wasOn = Blink;
    Blink = !Blink;
    Icon->setPixmap(wasOn ? Icons[std::size_t(TStatusKind::None)] : Icons[std::size_t(ShownKind)]);
}

} // namespace kelvora
