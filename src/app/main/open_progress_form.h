#pragma once

#include <QFrame>

namespace kelvora {

// The small borderless window shown while a league file is read.
class TOpenProgressForm final : public QFrame
{
    Q_OBJECT

public:
    explicit TOpenProgressForm(QWidget *mainWindow);

    // Centres itself over the main window and paints at once.
    void ShowNow();
};

// Files from this size on may take long enough to read that the start shows
// the progress window before the main window; a league at the model's limits
// is a small fraction of it and reads in milliseconds.
inline constexpr qint64 SlowOpenFileBytes = 4 * 1024 * 1024;

// Whether opening a file of `fileBytes` shows the progress window: always once
// the main window is on screen; before that (a league opened at start-up) only
// for a file that may be slow to read, so a quick start paints no window of
// its own ahead of the main one.
bool OpenShowsProgressWindow(const QWidget *mainWindow, qint64 fileBytes);

} // namespace kelvora
