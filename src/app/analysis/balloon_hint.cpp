#include "app/analysis/balloon_hint.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariant>

namespace kelvora {

namespace {

constexpr int Padding = 12;
constexpr int ShadowOffset = 4;
constexpr const char *HintProperty = "balloonHint";

} // namespace

TBalloonHint::TBalloonHint(QWidget *owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput)
{
    setObjectName(QStringLiteral("BalloonHint"));
    // Opaque: the mask gives the rounded shape. A translucent window without a
    // compositor shows only the outline of what it paints.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setPalette(owner->palette());
    // Another window coming to the front (help) takes the balloon away.
    owner->window()->installEventFilter(this);
    Owner = owner->window();
    Timer.setSingleShot(true);
    Timer.setInterval(Delay);
    connect(&Timer, &QTimer::timeout, this, &TBalloonHint::ShowBalloon);
}

QRegion BalloonShape(const QSize &size)
{
    // Each rounded rectangle filled on its own: one polygon of both outlines
    // would fill as a thin ring, showing the outline and nothing inside.
    QPainterPath body;
    body.addRoundedRect(QRectF(0, 0, size.width() - ShadowOffset, size.height() - ShadowOffset),
                        TBalloonHint::CornerRadius, TBalloonHint::CornerRadius);
    const QRegion shape(body.toFillPolygon().toPolygon(), Qt::WindingFill);
    return shape.united(shape.translated(ShadowOffset, ShadowOffset));
}

void TBalloonHint::Watch(QWidget *widget, const QString &hint)
{
    widget->setProperty(HintProperty, hint);
    widget->installEventFilter(this);
}

void TBalloonHint::Cancel()
{
    Timer.stop();
    Pending = nullptr;
    hide();
}

bool TBalloonHint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Owner) {
        if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide)
            Cancel();
        return QWidget::eventFilter(watched, event);
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        Cancel();
        Pending = widget;
        HintText = widget->property(HintProperty).toString();
        Timer.start();
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        if (widget == Pending)
            Cancel();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TBalloonHint::ShowBalloon()
{
    if (!Pending || !Pending->isVisible())
        return;
    const QRect textRect = fontMetrics().boundingRect(QRect(0, 0, BalloonWidth - 2 * Padding, 1000),
                                                      Qt::TextWordWrap, HintText);
    resize(BalloonWidth + ShadowOffset, textRect.height() + 2 * Padding + ShadowOffset);
    move(Pending->mapToGlobal(QPoint(Pending->width() / 2, Pending->height() + 4)));
    setMask(BalloonShape(size()));
    show();
    update();
}

void TBalloonHint::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Whatever the mask lets through is the balloon's own colour.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body(0.5, 0.5, width() - ShadowOffset - 1, height() - ShadowOffset - 1);
    QPainterPath shape;
    shape.addRoundedRect(body, CornerRadius, CornerRadius);
    painter.fillPath(shape.translated(ShadowOffset, ShadowOffset), palette().color(QPalette::Dark));
    painter.fillPath(shape, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawPath(shape);
    painter.drawText(body.adjusted(Padding, Padding, -Padding, -Padding),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, HintText);
}

} // namespace kelvora
