/*
 * Wires the league web update and the software update check to the window through TFrame.
 * RunLeagueUpdate checks the server, downloads, merges the data into the file and reopens it.
 * While it runs, SetWebUpdating and the status-bar panel mark the work as busy, and
 * WebUpdateCancel points at a stack TCancelFlag until EndWebUpdate. ScheduleAutoUpdate defers that
 * update until after an open. StartSoftUpdateTimer and CheckSoftwareUpdatesNow run a
 * TSoftwareCheck, and ReportSoftwareUpdate turns its answer into a message or the update form,
 * noting in SoftUpdateReported whether anything was shown.
 */
#include "app/update/update_commands.h"

#include "app/main/command_registry.h"
#include "app/main/message_box.h"
#include "app/update/soft_update_form.h"
#include "core/error.h"
#include "core/session/league_session.h"
#include "core/settings/preferences.h"

#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace kelvora {
namespace {

// The start-up software check fires one second after StartSoftUpdateTimer starts the timer.
constexpr int SoftUpdateDelayMs = 1000;

// Web update: only a league that came from the update server, with a file.
bool CanUpdateLeague(const TCommandState &s)
{
    // Three things must all hold: an editable state, a nonzero UpdateId and a file name. A league
    // with UpdateId 0 leaves Update Now disabled.
    return s.Editable() && s.Session->League().UpdateId != 0 && !s.Session->FileName().isEmpty();
}

const TCommandDefinition UpdateNow { TCommand::UpdateNow,
                                     "UpdateNow",
                                     QT_TRANSLATE_NOOP("kelvora::TUpdateCommands", "&Update Now"),
                                     {},
                                     CanUpdateLeague };

} // namespace

TUpdateCommands::TUpdateCommands(TCommandRegistry &registry, TLeagueSession &session,
                                 TPreferences &preferences, TFrame frame, QWidget *parent)
    : QObject(parent)
    , Registry(registry)
    , Session(session)
    , Prefs(preferences)
    , Frame(std::move(frame))
    , Parent(parent)
{
    // The context string is the same one UpdateNow's menu text was marked with.
    Registry.Register("kelvora::TUpdateCommands", UpdateNow, [this] { UpdateNowMenuClick(); });
}

bool TUpdateCommands::Idle() const
{
    return Registry.State().Idle;
}

bool TUpdateCommands::CancelForClose()
{
    // Only a running update that still has a cancel flag is cancelled. A true result means the
    // window must wait; EndWebUpdate then carries out the close.
    if (!IsWebUpdating || !WebUpdateCancel)
        return false;
    CancelWebUpdate();
    CloseAfterWebUpdate = true;
    return true;
}

void TUpdateCommands::SetWebUpdating(bool on)
{
    IsWebUpdating = on;
    Frame.CommandsChanged();
}

void TUpdateCommands::ShowWebUpdateProgress(const QString &step)
{
    // The panel is built once, on first use, and afterwards only shown or hidden. Its Cancel
    // button takes no focus, so clicking it leaves keyboard focus where it was.
    if (!WebUpdatePanel) {
        WebUpdatePanel = new QFrame(Frame.StatusBar);
        WebUpdatePanel->setObjectName(QStringLiteral("WebUpdatePanel"));
        WebUpdatePanel->setFrameShape(QFrame::StyledPanel);
        auto *layout = new QHBoxLayout(WebUpdatePanel);
        layout->setContentsMargins(3, 0, 3, 0);
        WebUpdateLabel = new QLabel(WebUpdatePanel);
        WebUpdateLabel->setObjectName(QStringLiteral("WebUpdateLabel"));
        WebUpdateLabel->setTextFormat(Qt::PlainText);
        auto *cancel = new QPushButton(tr("Cancel"), WebUpdatePanel);
        cancel->setObjectName(QStringLiteral("CancelUpdateButton"));
        cancel->setAutoDefault(false);
        cancel->setFocusPolicy(Qt::NoFocus);
        connect(cancel, &QPushButton::clicked, this, [this] { CancelWebUpdate(); });
        layout->addWidget(WebUpdateLabel);
        layout->addWidget(cancel);
        Frame.StatusBar->addPermanentWidget(WebUpdatePanel);
    }
    WebUpdateLabel->setText(step);
    WebUpdatePanel->show();
    // The step goes both to the panel's label and to the status line.
    Frame.ShowStatus(step, TStatusKind::Information);
}

void TUpdateCommands::CancelWebUpdate()
{
    if (WebUpdateCancel)
        WebUpdateCancel->Cancel();
}

void TUpdateCommands::EndWebUpdate()
{
    // Cleared first: the flag lives on RunLeagueUpdate's stack and goes out of scope right after
    // TEnd's destructor calls this, so the pointer must not outlive it.
    WebUpdateCancel = nullptr;
    if (WebUpdatePanel)
        WebUpdatePanel->hide();
    SetWebUpdating(false);
    if (CloseAfterWebUpdate) {
        CloseAfterWebUpdate = false;
        // The close is posted rather than called, so it runs from the event loop after the
        // update's call has returned.
        QTimer::singleShot(0, Parent, &QWidget::close);
    }
}

void TUpdateCommands::UpdateNowMenuClick()
{
    // Ignored when no league is open or the commands are not idle.
    if (!Session.IsOpen() || !Idle())
        return;
    // A menu click reports every outcome in message boxes, not in the status line.
    AutoUpdateMode = false;
    RunLeagueUpdate();
}

void TUpdateCommands::ScheduleAutoUpdate()
{
    // A league of the user's own has no counterpart on the server, and one
    // without a file has nothing to replace.
    if (IsWebUpdating || !Prefs.AutoUpdate || Session.League().UpdateId == 0
        || Session.FileName().isEmpty())
        return;
    // Nothing may touch the league between the open and the update.
    SetWebUpdating(true);
    // Deferred to a later event-loop turn so that the open finishes first. Busy is cleared just
    // before RunLeagueUpdate, which sets it again itself. The league is checked again here because
    // it may have been closed meanwhile.
    QTimer::singleShot(0, this, [this] {
        SetWebUpdating(false);
        if (!Session.IsOpen() || Frame.Closing())
            return;
        AutoUpdateMode = true;
        RunLeagueUpdate();
    });
}

void TUpdateCommands::RunLeagueUpdate()
{
    // The same guard as Update Now, since the deferred automatic call also comes here directly.
    if (!Session.IsOpen() || !Idle() || Session.FileName().isEmpty())
        return;
    // Copied once, so that every report of this run uses the mode the run started with.
    const bool automatic = AutoUpdateMode;
    // A failed request: a status message when the update ran by itself, else
    // a message box with the advice and the detail.
    const auto reportFailure = [this, automatic](const QString &advice, const QString &detail) {
        if (automatic) {
            Frame.ShowStatus(
                tr("Web update could not complete - please check your network connection!"),
                TStatusKind::Error);
            return;
        }
        ShowMessageBox(Parent, advice, QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                       THelpTopic::WebUpdateFailed, detail);
    };

    // ForceUpdate skips this question. Otherwise an automatic run only warns, and a manual one
    // goes on only on Ok. For example, an edited league with ForceUpdate off, run automatically,
    // ends with a warning in the status line and nothing downloaded.
    if ((Session.League().EditedAfterDownload || Session.Modified()) && !Prefs.ForceUpdate) {
        if (automatic) {
            Frame.ShowStatus(
                tr("Web update was not performed - league is modified after last download!"),
                TStatusKind::Warning);
            return;
        }
        const QMessageBox::StandardButton answer = ShowMessageBox(
            Parent,
            tr("This league file has been modified after download from the web site.\n"
               "If you choose to proceed with the web update, score/forecast modifications "
               "will be lost!\n\nProceed with the update anyway?"),
            QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help,
            THelpTopic::UpdateModifiedLeague);
        if (answer != QMessageBox::Ok)
            return;
    }

    // The requests work on copies: the window stays live while they run.
    const TLeague league = Session.League();
    const TPreferences preferences = Prefs;
    TCancelFlag cancel;
    // This pointer lets CancelWebUpdate reach the stack flag from the panel's Cancel button, or
    // from a close, while the request runs.
    WebUpdateCancel = &cancel;
    SetWebUpdating(true);
    // Every way out of the update ends it: panel hidden, commands back, a
    // close asked for meanwhile carried out.
    struct TEnd
    {
        // TEnd calls EndWebUpdate on every way out below: the early returns for a cancel,
        // up-to-date data, no server or a failure, and an exception unwinding through here.
        TUpdateCommands *Commands;
        ~TEnd() { Commands->EndWebUpdate(); }
    } end { this };

    // The request has ended: what follows is its report.
    const auto requestEnded = [this] {
        // Clears the progress text and hides the panel before any report, so that the report's own
        // message is the one left showing.
        Frame.ShowStatus(QString(), TStatusKind::None);
        WebUpdatePanel->hide();
    };
    const auto reportCancelled = [this] {
        Frame.ShowStatus(tr("Web update cancelled - the league file is not updated"),
                         TStatusKind::Warning);
    };
    ShowWebUpdateProgress(tr("Checking for league file updates..."));
    const TCheckResult check = CheckLeagueUpdate(league, preferences, WebLimits, &cancel);
    requestEnded();

    // A cancel wins even if the request came back with a result.
    if (cancel.IsCancelled())
        return reportCancelled();
    if (check.Outcome == TCheckOutcome::UpToDate) {
        if (!automatic) {
            ShowMessageBox(Parent,
                           tr("This league file contains the most recent data and\n"
                              "it does not need updating."),
                           QMessageBox::Information, QMessageBox::Ok | QMessageBox::Help,
                           THelpTopic::LeagueUpToDate);
        }
        return;
    }
    // This outcome is a warning that carries the preferences help topic, not a network failure.
    if (check.Outcome == TCheckOutcome::NoServer) {
        if (automatic) {
            Frame.ShowStatus(check.Error, TStatusKind::Warning);
        } else {
            ShowMessageBox(Parent, check.Error, QMessageBox::Warning,
                           QMessageBox::Ok | QMessageBox::Help, THelpTopic::WebUpdatePreferences);
        }
        return;
    }
    // Any outcome other than up to date, no server or update available is reported as a failure.
    if (check.Outcome != TCheckOutcome::UpdateAvailable)
        return reportFailure(tr("An error occurred trying to perform web update.\n"
                                "The league file is not updated.\n\n"
                                "Please check your network connection and settings and try again!"),
                             check.Error);

    ShowWebUpdateProgress(tr("Updating the league file..."));
    const TDownloadResult download = DownloadLeagueFile(league, preferences, WebLimits, &cancel);
    requestEnded();
    if (cancel.IsCancelled())
        return reportCancelled();
    // failure collects either the download's error or a merge exception, so one report covers
    // both.
    QString failure = download.Error;
    const QString path = Session.FileName();
    QString conversionReport;
    if (failure.isEmpty()) {
        try {
            // Read, merged with the league's own settings and written over the
            // file in one rename; on failure both stay as they were.
            conversionReport = TeamNameConversionReport(
                Session.UpdateFromDownload(download.Bytes, Prefs.ConvertTeamNames));
        } catch (const EKelvora &error) {
            failure = error.Message;
        }
    }
    if (!failure.isEmpty())
        return reportFailure(tr("An error occurred trying to perform web update.\n"
                                "The league file is not updated.\n\n"
                                "Please check your internet connection and try again!"),
                             failure);

    // Shown afresh as after an open, from the file just written.
    if (!Frame.Reopen(path))
        return;
    // When the reopen fails, the function ends without the completion message. A team-name
    // conversion report turns that message into a warning, for example "League file update
    // complete. " followed by the report.
    if (!conversionReport.isEmpty())
        Frame.ShowStatus(tr("League file update complete. %1").arg(conversionReport),
                         TStatusKind::Warning);
    else
        Frame.ShowStatus(tr("League file update complete"), TStatusKind::Information);
}

TSoftwareVersion TUpdateCommands::ProgramVersion()
{
    // The version comes from the build's KELVORA_APP_VERSION string; if that does not parse, a
    // default-constructed version is what the server's answer is compared with.
    const auto version = ParseSoftwareVersion(QByteArrayLiteral(KELVORA_APP_VERSION));
    return version ? *version : TSoftwareVersion {};
}

// Starts at most once: an existing timer, soft update switched off, or no server set each leave it
// off.
void TUpdateCommands::StartSoftUpdateTimer()
{
    // Without a server there is nobody to ask; the manual check says so.
    if (!Prefs.SoftUpdate || SoftUpdateTimer || !UpdateServerIsSet(Prefs.UpdateServerURL))
        return;
    SoftUpdateTimer = new QTimer(Parent);
    SoftUpdateTimer->setObjectName(QStringLiteral("SoftUpdateTimer"));
    SoftUpdateTimer->setSingleShot(true);
    SoftUpdateTimer->setInterval(SoftUpdateDelayMs);
    connect(SoftUpdateTimer, &QTimer::timeout, this, &TUpdateCommands::SoftUpdateTimerTimer);
    SoftUpdateTimer->start();
}

void TUpdateCommands::SoftUpdateTimerTimer()
{
    SoftUpdateTimer->stop();
    // A check already running or a closing window skips this round, and the single-shot timer is
    // not started again.
    if (RunningCheck || Frame.Closing())
        return;
    // Reset so that ReportSoftwareUpdate can record whether it showed anything.
    SoftUpdateReported = false;
    RunningCheck = new TSoftwareCheck(Prefs, WebLimits, this);
    connect(RunningCheck, &TSoftwareCheck::Finished, this,
            [this, check = RunningCheck.data()](std::optional<TSoftwareVersion> newest) {
                check->deleteLater();
                ReportSoftwareUpdate(newest);
            });
    RunningCheck->Start();
}

void TUpdateCommands::CancelSoftwareCheck()
{
    // Stops a timer that has not fired yet. RunningCheck is null once a finished check has been
    // deleted, and deleting null does nothing.
    if (SoftUpdateTimer)
        SoftUpdateTimer->stop();
    // Destroying the check aborts its request without a report.
    delete RunningCheck;
}

void TUpdateCommands::ReportSoftwareUpdate(const std::optional<TSoftwareVersion> &newest)
{
    // Nothing is shown into a window that is closing.
    if (Frame.Closing())
        return;
    // No answer means the check failed; the error box appears only when SoftUpdateFail is set, but
    // the failure counts as reported either way.
    if (!newest) {
        SoftUpdateReported = true;
        if (Prefs.SoftUpdateFail) {
            ShowMessageBox(Parent,
                           tr("An error occurred trying to check for software update.\n\n"
                              "Please check your network connection and settings!"),
                           QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                           THelpTopic::SoftwareUpdateCheckFailed);
        }
        return;
    }
    const TSoftwareVersion current = ProgramVersion();
    // An equal or older version shows nothing and leaves SoftUpdateReported false; for example,
    // newest 1.4 against a running 1.4.
    if (!(*newest > current))
        return;
    SoftUpdateReported = true;
    // One form is made with Parent as its Qt parent and reused for later reports.
    if (!SoftUpdateForm)
        SoftUpdateForm = new TSoftUpdateForm(Parent);
    SoftUpdateForm->SetVersions(
        current.ToString(), newest->ToString(),
        UpdateServerUrl(Prefs.UpdateServerURL, QStringLiteral("download.php")));
    // exec blocks until the user dismisses the form.
    SoftUpdateForm->exec();
}

void TUpdateCommands::CheckSoftwareUpdatesNow(const TPreferences &preferences)
{
    if (!UpdateServerIsSet(preferences.UpdateServerURL)) {
        ShowMessageBox(Parent, NoUpdateServerMessage(), QMessageBox::Warning,
                       QMessageBox::Ok | QMessageBox::Help, THelpTopic::WebUpdatePreferences);
        return;
    }
    // The manual check always reports a failure: SoftUpdateFail is forced on around the report and
    // put back afterwards.
    const bool failReported = Prefs.SoftUpdateFail;
    Prefs.SoftUpdateFail = true;
    SoftUpdateReported = false;

    std::optional<TSoftwareVersion> newest;
    {
        QEventLoop loop;
        bool done = false;
        // The check uses the preferences passed in from the dialog, not Prefs.
        TSoftwareCheck check(preferences, WebLimits);
        connect(&check, &TSoftwareCheck::Finished, &loop,
                [&](std::optional<TSoftwareVersion> answer) {
                    newest = answer;
                    done = true;
                    loop.quit();
                });
        check.Start();
        // Finished may already have been emitted inside Start; done keeps the loop from waiting
        // for a signal that will not come again.
        if (!done)
            loop.exec();
    }
    ReportSoftwareUpdate(newest);
    Prefs.SoftUpdateFail = failReported;

    // Nothing reported here means the server answered with a version that is not newer than this
    // one.
    if (!SoftUpdateReported) {
        ShowMessageBox(Parent, tr("No software updates are available."), QMessageBox::Information,
                       QMessageBox::Ok | QMessageBox::Help, THelpTopic::NoSoftwareUpdates);
    }
}

} // namespace kelvora
