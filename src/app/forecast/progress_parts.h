#pragma once

#include <QPixmap>

#include <array>
#include <chrono>

class QFrame;
class QLabel;
class QProgressBar;
class QString;
class QWidget;

namespace kelvora {

// The picture of the forecasting windows: a ball over a rising chart.
QPixmap DrawForecastPicture(int size);

// What the two progress windows show: a raised panel with the picture, four
// staged lines of text and a bar along the bottom edge.
struct TProgressControls
{
    QFrame *Panel = nullptr;
    std::array<QLabel *, 4> Labels {};
    QProgressBar *Bar = nullptr;
};

// Builds the controls into `window` (which gets a fixed size) and names them
// PLabel1..PLabel4 and `barName`.
TProgressControls CreateProgressControls(QWidget *window, const std::array<QString, 4> &texts,
                                         const QString &barName);

// Shows a label's text in bold or in the regular weight.
void SetBold(QLabel *label, bool bold);

// Places `window` centred over `owner`'s frame.
void CentreOver(QWidget *window, const QWidget *owner);

// Waits for `duration` while the program keeps handling its events, without
// keeping the processor busy. Returns at once for a duration of 0.
void TimedPause(std::chrono::milliseconds duration);

} // namespace kelvora
