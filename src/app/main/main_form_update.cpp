#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/update/soft_update_form.h"
#include "core/error.h"

#include <QEventLoop>
#include <QTimer>

namespace kelvora {
namespace {

constexpr quint16 ConfirmHelpTopic = 56;
constexpr quint16 UpToDateHelpTopic = 57;
constexpr quint16 UpdateErrorHelpTopic = 58;
constexpr quint16 SoftUpdateErrorHelpTopic = 63;
constexpr quint16 NoSoftUpdateHelpTopic = 64;
constexpr int SoftUpdateDelayMs = 1000;

} // namespace

void TMainForm::SetWebUpdating(bool on)
{
    IsWebUpdating = on;
    UpdateCommands();
}

void TMainForm::UpdateNowMenuClick()
{
    if (!LeagueOpen() || Busy())
        return;
    AutoUpdateMode = false;
    RunLeagueUpdate();
}

void TMainForm::ScheduleAutoUpdate()
{
    // A league of the user's own has no counterpart on the server, and one
    // without a file has nothing to replace.
    if (IsWebUpdating || !Prefs.AutoUpdate || League().UpdateId == 0 || CurrentFileName().isEmpty())
        return;
    // Nothing may touch the league between the open and the update.
    SetWebUpdating(true);
    QTimer::singleShot(0, this, [this] {
        SetWebUpdating(false);
        if (!LeagueOpen() || IsClosing)
            return;
        AutoUpdateMode = true;
        RunLeagueUpdate();
    });
}

void TMainForm::RunLeagueUpdate()
{
    if (!LeagueOpen() || Busy() || CurrentFileName().isEmpty())
        return;
    const bool automatic = AutoUpdateMode;
    const QString failedStatus
        = tr("Web update could not complete - please check your network connection!");

    if ((League().EditedAfterDownload || Modified()) && !Prefs.ForceUpdate) {
        if (automatic) {
            ShowStatus(tr("Web update was not performed - league is modified after last download!"),
                       TStatusKind::Warning);
            return;
        }
        const QMessageBox::StandardButton answer = ShowMessageBox(
            this,
            tr("This league file has been modified after download from the web site.\n"
               "If you choose to proceed with the web update, score/forecast modifications "
               "will be lost!\n\nProceed with the update anyway?"),
            QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help,
            ConfirmHelpTopic);
        if (answer != QMessageBox::Ok)
            return;
    }

    // The requests work on copies: the window stays live while they run.
    const TLeague league = League();
    const TPreferences preferences = Prefs;
    SetWebUpdating(true);
    ShowStatus(tr("Checking for league file updates..."), TStatusKind::Information);
    const TCheckResult check = CheckLeagueUpdate(league, preferences, WebLimits);
    ShowStatus(QString(), TStatusKind::None);

    if (check.Outcome == TCheckOutcome::UpToDate) {
        SetWebUpdating(false);
        if (!automatic) {
            ShowMessageBox(this,
                           tr("This league file contains the most recent data and\n"
                              "it does not need updating."),
                           QMessageBox::Information, QMessageBox::Ok | QMessageBox::Help,
                           UpToDateHelpTopic);
        }
        return;
    }
    if (check.Outcome != TCheckOutcome::UpdateAvailable) {
        SetWebUpdating(false);
        if (automatic) {
            ShowStatus(failedStatus, TStatusKind::Error);
        } else {
            ShowMessageBox(this,
                           tr("An error occurred trying to perform web update.\n"
                              "The league file is not updated.\n\n"
                              "Please check your network connection and settings and try again!"),
                           QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                           UpdateErrorHelpTopic, check.Error);
        }
        return;
    }

    ShowStatus(tr("Updating the league file..."), TStatusKind::Information);
    const TDownloadResult download = DownloadLeagueFile(league, preferences, WebLimits);
    ShowStatus(QString(), TStatusKind::None);
    QString failure = download.Error;
    const QString path = CurrentFileName();
    QString conversionReport;
    if (failure.isEmpty()) {
        try {
            // Read, merged with the league's own settings and written over the
            // file in one rename; on failure both stay as they were.
            conversionReport = TeamNameConversionReport(
                LeagueSession->UpdateFromDownload(download.Bytes, Prefs.ConvertTeamNames));
        } catch (const EKelvora &error) {
            failure = error.Message;
        }
    }
    if (!failure.isEmpty()) {
        SetWebUpdating(false);
        if (automatic) {
            ShowStatus(failedStatus, TStatusKind::Error);
        } else {
            ShowMessageBox(this,
                           tr("An error occurred trying to perform web update.\n"
                              "The league file is not updated.\n\n"
                              "Please check your internet connection and try again!"),
                           QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                           UpdateErrorHelpTopic, failure);
        }
        return;
    }

    // Shown afresh as after an open, from the file just written.
    const TViewKind view = ShownView;
    CloseLeague();
    ShowOpenProgress = false;
    const bool opened = OpenLeagueFile(path);
    ShowOpenProgress = true;
    SetWebUpdating(false);
    if (!opened)
        return;
    SwitchToView(view);
    if (!conversionReport.isEmpty())
        ShowStatus(tr("League file update complete. %1").arg(conversionReport),
                   TStatusKind::Warning);
    else
        ShowStatus(tr("League file update complete"), TStatusKind::Information);
}

TSoftwareVersion TMainForm::ProgramVersion()
{
    const auto version = ParseSoftwareVersion(QByteArrayLiteral(KELVORA_APP_VERSION));
    return version ? *version : TSoftwareVersion {};
}

void TMainForm::StartSoftUpdateTimer()
{
    if (!Prefs.SoftUpdate || SoftUpdateTimer)
        return;
    SoftUpdateTimer = new QTimer(this);
    SoftUpdateTimer->setObjectName(QStringLiteral("SoftUpdateTimer"));
    SoftUpdateTimer->setSingleShot(true);
    SoftUpdateTimer->setInterval(SoftUpdateDelayMs);
    connect(SoftUpdateTimer, &QTimer::timeout, this, &TMainForm::SoftUpdateTimerTimer);
    SoftUpdateTimer->start();
}

void TMainForm::SoftUpdateTimerTimer()
{
    SoftUpdateTimer->stop();
    if (RunningCheck || IsClosing)
        return;
    SoftUpdateReported = false;
    RunningCheck = new TSoftwareCheck(Prefs, WebLimits, this);
    connect(RunningCheck, &TSoftwareCheck::Finished, this,
            [this, check = RunningCheck.data()](std::optional<TSoftwareVersion> newest) {
                check->deleteLater();
                ReportSoftwareUpdate(newest);
            });
    RunningCheck->Start();
}

void TMainForm::CancelSoftwareCheck()
{
    if (SoftUpdateTimer)
        SoftUpdateTimer->stop();
    // Destroying the check aborts its request without a report.
    delete RunningCheck;
}

void TMainForm::ReportSoftwareUpdate(const std::optional<TSoftwareVersion> &newest)
{
    if (IsClosing)
        return;
    if (!newest) {
        SoftUpdateReported = true;
        if (Prefs.SoftUpdateFail) {
            ShowMessageBox(this,
                           tr("An error occurred trying to check for software update.\n\n"
                              "Please check your network connection and settings!"),
                           QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                           SoftUpdateErrorHelpTopic);
        }
        return;
    }
    const TSoftwareVersion current = ProgramVersion();
    if (!(*newest > current))
        return;
    SoftUpdateReported = true;
    if (!SoftUpdateForm)
        SoftUpdateForm = new TSoftUpdateForm(this);
    SoftUpdateForm->SetVersions(
        current.ToString(), newest->ToString(),
        UpdateServerUrl(Prefs.UpdateServerURL, QStringLiteral("download.php")));
    SoftUpdateForm->exec();
}

void TMainForm::CheckSoftwareUpdatesNow(const TPreferences &preferences)
{
    const bool failReported = Prefs.SoftUpdateFail;
    Prefs.SoftUpdateFail = true;
    SoftUpdateReported = false;

    std::optional<TSoftwareVersion> newest;
    {
        QEventLoop loop;
        bool done = false;
        TSoftwareCheck check(preferences, WebLimits);
        connect(&check, &TSoftwareCheck::Finished, &loop,
                [&](std::optional<TSoftwareVersion> answer) {
                    newest = answer;
                    done = true;
                    loop.quit();
                });
        check.Start();
        if (!done)
            loop.exec();
    }
    ReportSoftwareUpdate(newest);
    Prefs.SoftUpdateFail = failReported;

    if (!SoftUpdateReported) {
        ShowMessageBox(this, tr("No software updates are available."), QMessageBox::Information,
                       QMessageBox::Ok | QMessageBox::Help, NoSoftUpdateHelpTopic);
    }
}

} // namespace kelvora
