#pragma once

#include "app/forecast/progress_parts.h"

#include <QWidget>

#include <chrono>

namespace kelvora {

// The small captionless window of the Forecast command: a staged animation of
// four lines and a bar while the command forecasts the selected entries one by
// one. Escape asks the command to stop after the entry in progress; the user
// cannot close the window. While it is shown the main window is disabled.
class TFCastProgressForm final : public QWidget
{
    Q_OBJECT

public:
    // The time one animation step waits; about what the step took on the
    // processors the animation was designed for.
    static constexpr std::chrono::milliseconds DefaultPause { 1 };

    explicit TFCastProgressForm(QWidget *mainWindow);

    // The opening animation: initialising, then preparing the data.
    void BeginProgress();
    // The animation of entry i of n (1-based).
    void ShowEntryProgress(int i, int n);
    // The closing animation; closes the window.
    void EndProgress();
    // One animation step's wait.
    void ProgressPause();

    // Escape was pressed; the Forecast command reads and clears it after each entry.
    bool CancelRequested = false;

    // Tests run the animation without waiting (every progress window, also
    // one not built yet).
    static void SetPauseDuration(std::chrono::milliseconds pause) { Pause = pause; }
    static std::chrono::milliseconds PauseDuration() { return Pause; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void FormKeyPress(int key);
    void Animate(int steps);

    QWidget *MainWindow = nullptr;
    TProgressControls Controls;
    bool CloseAllowed = false;
    static inline std::chrono::milliseconds Pause = DefaultPause;
};

} // namespace kelvora
