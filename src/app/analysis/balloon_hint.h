#pragma once

#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

namespace kelvora {

// A rounded balloon with a shadow that shows a widget's hint after the pointer
// has rested on it for a while. Widgets take part through Watch(); their hint
// is their "balloonHint" property, so Qt's own tool tips stay out of the way.
class TBalloonHint final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Delay = 1000;
    static constexpr int BalloonWidth = 200;
    static constexpr int CornerRadius = 18;

    explicit TBalloonHint(QWidget *owner);

    void Watch(QWidget *widget, const QString &hint);
    // The widget whose hint is shown or pending, if any.
    QWidget *Target() const { return Pending; }
    QString Text() const { return HintText; }
    void Cancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void ShowBalloon();

    QTimer Timer;
    QPointer<QWidget> Pending;
    QPointer<QWidget> Owner;
    QString HintText;
};

// The window shape of a balloon of `size`: the rounded body and its shadow,
// so that nothing of the window shows outside them without a compositor.
QRegion BalloonShape(const QSize &size);

} // namespace kelvora
