#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/update/soft_update_form.h"
#include "core/error.h"

#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace kelvora {
namespace {

constexpr int SoftUpdateDelayMs = 1000;

} // namespace

void TMainForm::SetWebUpdating(bool on)
{
    IsWebUpdating = on;
    UpdateCommands();
}

void TMainForm::ShowWebUpdateProgress(const QString &step)
{
    if (!WebUpdatePanel) {
        WebUpdatePanel = new QFrame(statusBar());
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
        connect(cancel, &QPushButton::clicked, this, &TMainForm::CancelWebUpdate);
        layout->addWidget(WebUpdateLabel);
        layout->addWidget(cancel);
        statusBar()->addPermanentWidget(WebUpdatePanel);
    }
    WebUpdateLabel->setText(step);
    WebUpdatePanel->show();
    ShowStatus(step, TStatusKind::Information);
}

void TMainForm::CancelWebUpdate()
{
    if (WebUpdateCancel)
        WebUpdateCancel->Cancel();
}

void TMainForm::EndWebUpdate()
{
    WebUpdateCancel = nullptr;
    if (WebUpdatePanel)
        WebUpdatePanel->hide();
    SetWebUpdating(false);
    if (CloseAfterWebUpdate) {
        CloseAfterWebUpdate = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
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
            THelpTopic::UpdateModifiedLeague);
        if (answer != QMessageBox::Ok)
            return;
    }

    // The requests work on copies: the window stays live while they run.
    const TLeague league = League();
    const TPreferences preferences = Prefs;
    TCancelFlag cancel;
    WebUpdateCancel = &cancel;
    SetWebUpdating(true);
    // Every way out of the update ends it: panel hidden, commands back, a
    // close asked for meanwhile carried out.
    struct TEnd
    {
        TMainForm *Form;
        ~TEnd() { Form->EndWebUpdate(); }
    } end { this };

    // The request has ended: what follows is its report.
    const auto requestEnded = [this] {
        ShowStatus(QString(), TStatusKind::None);
        WebUpdatePanel->hide();
    };
    const auto reportCancelled = [this] {
        ShowStatus(tr("Web update cancelled - the league file is not updated"),
                   TStatusKind::Warning);
    };
    ShowWebUpdateProgress(tr("Checking for league file updates..."));
    const TCheckResult check = CheckLeagueUpdate(league, preferences, WebLimits, &cancel);
    requestEnded();

    if (cancel.IsCancelled())
        return reportCancelled();
    if (check.Outcome == TCheckOutcome::UpToDate) {
        if (!automatic) {
            ShowMessageBox(this,
                           tr("This league file contains the most recent data and\n"
                              "it does not need updating."),
                           QMessageBox::Information, QMessageBox::Ok | QMessageBox::Help,
                           THelpTopic::LeagueUpToDate);
        }
        return;
    }
    if (check.Outcome == TCheckOutcome::NoServer) {
        if (automatic) {
            ShowStatus(check.Error, TStatusKind::Warning);
        } else {
            ShowMessageBox(this, check.Error, QMessageBox::Warning,
                           QMessageBox::Ok | QMessageBox::Help, THelpTopic::WebUpdatePreferences);
        }
        return;
    }
    if (check.Outcome != TCheckOutcome::UpdateAvailable) {
        if (automatic) {
            ShowStatus(failedStatus, TStatusKind::Error);
        } else {
            ShowMessageBox(this,
                           tr("An error occurred trying to perform web update.\n"
                              "The league file is not updated.\n\n"
                              "Please check your network connection and settings and try again!"),
                           QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                           THelpTopic::WebUpdateFailed, check.Error);
        }
        return;
    }

    ShowWebUpdateProgress(tr("Updating the league file..."));
    const TDownloadResult download = DownloadLeagueFile(league, preferences, WebLimits, &cancel);
    requestEnded();
    if (cancel.IsCancelled())
        return reportCancelled();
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
        if (automatic) {
            ShowStatus(failedStatus, TStatusKind::Error);
        } else {
            ShowMessageBox(this,
                           tr("An error occurred trying to perform web update.\n"
                              "The league file is not updated.\n\n"
                              "Please check your internet connection and try again!"),
                           QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                           THelpTopic::WebUpdateFailed, failure);
        }
        return;
    }

    // Shown afresh as after an open, from the file just written.
    const TViewKind view = ViewsArea->Shown();
    CloseLeague();
    ShowOpenProgress = false;
    const bool opened = OpenLeagueFile(path);
    ShowOpenProgress = true;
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
    // Without a server there is nobody to ask; the manual check says so.
    if (!Prefs.SoftUpdate || SoftUpdateTimer || !UpdateServerIsSet(Prefs.UpdateServerURL))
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
                           THelpTopic::SoftwareUpdateCheckFailed);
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
    if (!UpdateServerIsSet(preferences.UpdateServerURL)) {
        ShowMessageBox(this, NoUpdateServerMessage(), QMessageBox::Warning,
                       QMessageBox::Ok | QMessageBox::Help, THelpTopic::WebUpdatePreferences);
        return;
    }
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
                       QMessageBox::Ok | QMessageBox::Help, THelpTopic::NoSoftwareUpdates);
    }
}

} // namespace kelvora
