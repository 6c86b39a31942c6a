/*
 * Draws the picture for the progress windows and builds their fixed layout: a raised panel as
 * large as the window, the picture at the upper left, four label rows at fixed places and a 0 to
 * 100 bar along the bottom edge. CreateProgressControls settles the window's width first, from the
 * widest label measured in bold, and places every child from that width. SetBold switches a
 * label's weight, CentreOver moves a window over its owner, and TimedPause waits inside a nested
 * event loop.
 */
#include "app/forecast/progress_parts.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QRadialGradient>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvora {

QPixmap DrawForecastPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All drawing below is in a 48 by 48 grid; a size of 24 scales it by 0.5.
    p.scale(size / 48.0, size / 48.0);

    // A framed chart of three bars, the last one tallest.
    QLinearGradient sky(0, 4, 0, 44);
    sky.setColorAt(0, QColor(235, 245, 255));
    sky.setColorAt(1, QColor(200, 222, 245));
    p.setPen(QPen(QColor(60, 90, 140), 1));
    p.setBrush(sky);
    // The half-unit offsets put the 1-unit outlines on whole pixels at the designed size of 48.
    p.drawRoundedRect(QRectF(2.5, 6.5, 43, 37), 3, 3);
    const struct
    {
        double X;
        double Height;
        QColor Colour;
    } bars[] = {
        { 8, 10, QColor(120, 200, 90) },
        { 17, 17, QColor(80, 170, 60) },
        { 26, 26, QColor(40, 140, 40) },
    };
    p.setPen(QPen(QColor(20, 70, 20), 1));
    for (const auto &bar : bars) {
        p.setBrush(bar.Colour);
        // Each bar stands on the line y = 39.5 and grows upwards, so the tallest, at 26, spans
        // 13.5 to 39.5.
        p.drawRect(QRectF(bar.X + 0.5, 39.5 - bar.Height, 7, bar.Height));
    }

    // The ball, upper right: white with dark patches.
    const QPointF centre(35, 15);
    const double radius = 9.5;
    // The light centre sits up and to the left of the ball, and the 1.6 factor carries the fade
    // past the rim.
    QRadialGradient shade(centre - QPointF(3, 3), radius * 1.6);
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(1, QColor(190, 190, 190));
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(shade);
    p.drawEllipse(centre, radius, radius);
    QPainterPath pentagon;
    for (int k = 0; k < 5; ++k) {
        // The angle starts at -π/2, so with y growing downwards the first corner points straight
        // up; the corners are 72 degrees apart.
        const double angle = -std::numbers::pi / 2 + k * 2 * std::numbers::pi / 5;
        const QPointF corner = centre + QPointF(std::cos(angle), std::sin(angle)) * 3.6;
        if (k == 0)
            pentagon.moveTo(corner);
        else
            pentagon.lineTo(corner);
    }
    pentagon.closeSubpath();
    p.setBrush(QColor(30, 30, 30));
    p.drawPath(pentagon);
    p.setPen(QPen(QColor(30, 30, 30), 0.8));
    // Spokes from each pentagon corner out to the rim, at the same five angles.
    for (int k = 0; k < 5; ++k) {
        const double angle = -std::numbers::pi / 2 + k * 2 * std::numbers::pi / 5;
        const QPointF inner = centre + QPointF(std::cos(angle), std::sin(angle)) * 3.6;
        const QPointF outer = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        p.drawLine(inner, outer);
    }
    return pixmap;
}

namespace {

constexpr int WindowWidth = 330;
constexpr int WindowHeight = 96;
constexpr int PictureSize = 48;
constexpr int LabelLeft = 76;
constexpr int LabelTop = 9;
constexpr int LabelStep = 15;
constexpr int BarHeight = 14;

} // namespace

TProgressControls CreateProgressControls(QWidget *window, const std::array<QString, 4> &texts,
                                         const QString &barName)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(10);
    // As designed, or wider where a translated line needs it (measured bold:
    // the current step is shown bold).
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int width = WindowWidth;
    for (const QString &text : texts)
        width = std::max(width, LabelLeft + metrics.horizontalAdvance(text) + 8);
    window->setFixedSize(width, WindowHeight);
    TProgressControls controls;
    controls.Panel = new QFrame(window);
    controls.Panel->setObjectName(QStringLiteral("ProgressPanel"));
    controls.Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    controls.Panel->setLineWidth(2);
    controls.Panel->setGeometry(0, 0, width, WindowHeight);

    auto *picture = new QLabel(controls.Panel);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setPixmap(DrawForecastPicture(PictureSize));
    picture->setGeometry(14, 12, PictureSize, PictureSize);

    for (std::size_t i = 0; i < controls.Labels.size(); ++i) {
        auto *label = new QLabel(texts[i], controls.Panel);
        label->setObjectName(QStringLiteral("PLabel%1").arg(i + 1));
        label->setFont(font);
        // Fixed places: a hidden line leaves its place empty.
        label->setGeometry(LabelLeft, LabelTop + int(i) * LabelStep, width - LabelLeft - 8,
                           LabelStep);
        controls.Labels[i] = label;
    }

    controls.Bar = new QProgressBar(controls.Panel);
    controls.Bar->setObjectName(barName);
    controls.Bar->setTextVisible(false);
    controls.Bar->setRange(0, 100);
    controls.Bar->setValue(0);
    // 4 pixels clear of the left, right and bottom edges: at height 96 the bar covers y 78 to 91.
    controls.Bar->setGeometry(4, WindowHeight - BarHeight - 4, width - 8, BarHeight);
    return controls;
}

void SetBold(QLabel *label, bool bold)
{
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

void CentreOver(QWidget *window, const QWidget *owner)
{
    // Without an owner the window stays where it is.
    if (!owner)
        return;
    const QRect main = owner->frameGeometry();
    // Integer halves: an owner 800 wide at x 100 and a window 330 wide give x = 100 + 400 - 165 =
    // 335.
    window->move(main.left() + main.width() / 2 - window->width() / 2,
                 main.top() + main.height() / 2 - window->height() / 2);
}

void TimedPause(std::chrono::milliseconds duration)
{
    // A zero or negative duration returns without starting a loop.
    if (duration <= std::chrono::milliseconds::zero())
        return;
    QEventLoop loop;
    // The timer's context is the loop, so its quit ends exactly this exec; other events, user
    // input included, are handled while it waits.
    QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace kelvora
