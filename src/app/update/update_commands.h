#pragma once

#include "app/main/status_line.h"
#include "core/net/web_update.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QStatusBar;
class QTimer;
class QWidget;

namespace kelvora {

class TCommandRegistry;
class TLeagueSession;
class TSoftUpdateForm;
struct TPreferences;

// File > Update Now (newer league data from the update server), the update
// after an open, and the software update check (at start-up and the
// Preferences dialog's "Check now!").
class TUpdateCommands final : public QObject
{
    Q_OBJECT

public:
    // What the window does for these commands.
    struct TFrame
    {
        // Where the running update shows its step and its Cancel button.
        QStatusBar *StatusBar = nullptr;
        std::function<void(const QString &, TStatusKind)> ShowStatus;
        // The commands' enabled state depends on whether an update runs.
        std::function<void()> CommandsChanged;
        // Opens the file the update has just written, as after an open, in
        // the view shown before; false when it could not be opened.
        std::function<bool(const QString &path)> Reopen;
        // The window is closing: nothing new starts and nothing reports.
        std::function<bool()> Closing;
    };

    TUpdateCommands(TCommandRegistry &registry, TLeagueSession &session, TPreferences &preferences,
                    TFrame frame, QWidget *parent);

    // A request to the update server is running.
    bool WebUpdating() const { return IsWebUpdating; }
    // Ends the running league update at once (the status bar's Cancel, or the
    // window being closed); nothing is changed.
    void CancelWebUpdate();
    // The window is being closed: a running league update is cancelled and
    // the window closes once it has ended. False when none was running.
    bool CancelForClose();
    // After an open: the league's update when the preferences ask for it.
    void ScheduleAutoUpdate();
    // The manual check of the Preferences dialog's "Check now!" button, with
    // the preferences as they were when the dialog opened: waits for the
    // answer (the windows keep painting) and always reports, a failure too.
    void CheckSoftwareUpdatesNow(const TPreferences &preferences);
    // The check shortly after start-up, when the preferences ask for it.
    void StartSoftUpdateTimer();
    // At close: a check still running reports into no closed window.
    void CancelSoftwareCheck();
    // The running program's version, as the server's answer is compared with.
    static TSoftwareVersion ProgramVersion();
    // Limits of every request to the update server.
    void SetWebLimits(const THttpLimits &limits) { WebLimits = limits; }
    TSoftUpdateForm *SoftUpdateWindow() const { return SoftUpdateForm; }

private:
    void UpdateNowMenuClick();
    // Checks the server for newer league data and, if there is some, replaces
    // the league with it; reports in message boxes, or in the status line
    // after an open (AutoUpdateMode). The window keeps painting meanwhile, but
    // the league cannot be opened, closed or edited until it is done.
    void RunLeagueUpdate();
    bool Idle() const;
    void SetWebUpdating(bool on);
    // The running update in the status bar (its step and Cancel), shown
    // until the update ends whatever the status line says meanwhile.
    void ShowWebUpdateProgress(const QString &step);
    void EndWebUpdate();
    void SoftUpdateTimerTimer();
    void ReportSoftwareUpdate(const std::optional<TSoftwareVersion> &newest);

    TCommandRegistry &Registry;
    TLeagueSession &Session;
    TPreferences &Prefs;
    TFrame Frame;
    QWidget *Parent;
    bool AutoUpdateMode = false;
    bool IsWebUpdating = false;
    // Cancels the running league update; null when none runs.
    TCancelFlag *WebUpdateCancel = nullptr;
    QFrame *WebUpdatePanel = nullptr;
    QLabel *WebUpdateLabel = nullptr;
    // The window was closed during an update: it closes once the update ends.
    bool CloseAfterWebUpdate = false;
    bool SoftUpdateReported = false;
    THttpLimits WebLimits;
    QTimer *SoftUpdateTimer = nullptr;
    QPointer<TSoftwareCheck> RunningCheck;
    TSoftUpdateForm *SoftUpdateForm = nullptr;
};

} // namespace kelvora
