// File > Update Now, the update after an open and the software update check,
// against the real update server and scripted answers.
#include "app/main/file_dialog.h"
#include "app/main/help.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/update/soft_update_form.h"
#include "app_fixtures.h"
#include "core/league/league_file.h"
#include "support/drip_server.h"
#include "support/main_window_fixture.h"
#include "support/update_server.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <memory>

using namespace kelvora;
using namespace kelvora::testing;

class TWebUpdateTest final : public QObject, private TMainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void updateNowReplacesTheLeagueAndKeepsItsSettings();
    void updateNowReportsEveryOtherOutcome_data();
    void updateNowReportsEveryOtherOutcome();
    void editedLeagueAsksFirst();
    void updateAfterOpen_data();
    void updateAfterOpen();
    void windowStaysLiveButTheLeagueIsLockedWhileARequestRuns();
    void theUpdateStaysInTheStatusBarUntilCancelEndsIt();
    void closingTheWindowCancelsTheUpdateAndCloses();
    void aDrippingServerEndsAtTheDeadline();
    void noServerSetSaysWhereToSetIt();
    void aLeagueTheDialogsCouldNotMakeIsRefused();
    void newerVersionOffersTheDownloadPage();
    void manualSoftwareCheckAlwaysReports_data();
    void manualSoftwareCheckAlwaysReports();
    void startUpCheckStillRunningAtExitReportsNothing();

private:
    // Writes the update settings and builds, shows and activates the window; softUpdate true turns
    // on the start-up software check.
    void StartForm(bool softUpdate = false);
    // Writes mine.kvl in the fixture folder with the given update id, edited flag and download
    // stamp, and returns its path.
    QString WriteUserLeague(quint16 updateId, bool edited, const QDate &downloaded);
    // Opens the league through File > Open as a user does.
    void OpenLeague(const QString &path);
    // File > Update Now, by the keyboard.
    void UpdateNowByKeyboard();
    // Help topics of every message box shown since the last clear, in the order shown.
    QList<int> ShownTopics() const;

    // Served by Server; must outlive it, so cleanup resets it last.
    std::unique_ptr<QTemporaryDir> Root;
    // Started over Root in init, so every test has the real server running even when it talks to a
    // scripted one.
    std::unique_ptr<TUpdateServerProcess> Server;
    // Bytes of the server league as init wrote them to leagues/7.kvl.
    QByteArray ServerBytes;
    // URLs the software update window asked to open, filled by the opener installed in
    // initTestCase and cleared in init.
    QList<QUrl> OpenedUrls;
};

void TWebUpdateTest::initTestCase()
{
    StartTestProgram();
    // Installed once for the whole run; it records each URL and reports success, so the Download
    // button can be checked by the URL it asks for.
    TSoftUpdateForm::SetUrlOpener([this](const QUrl &url) {
        OpenedUrls.append(url);
        return true;
    });
}

void TWebUpdateTest::init()
{
    QVERIFY(StartFolder());
    Root = std::make_unique<QTemporaryDir>();
    QVERIFY(Root->isValid());
    QVERIFY(QDir(Root->path()).mkdir(QStringLiteral("leagues")));
    // The server's copy differs from the user's league in team 4's name and in the matches, so
    // those show whether an update replaced the league.
    TSmallLeague server;
    server.League.Name = QStringLiteral("Server");
    server.League.TeamCount = 4;
    // TSmallLeague's own team 4 is Delta, as the tests compare, so Echo after an update proves the
    // server's teams arrived.
    server.League.Teams[4].Name = QStringLiteral("Echo");
    server.Matches.Clear();
    server.Matches = MakeList({ Played(1, 1, 2, 3, 3), Upcoming(2, 4, 1), Upcoming(2, 2, 3) });
    TWriteOptions stamp;
    stamp.StampDownloadDate = true;
    // Stamped 2021-04-03: user leagues stamped 2021-04-02 are older and get updated, while the
    // same day or 2021-04-04 gets help topic 57 with no change.
    stamp.Today = QDate(2021, 4, 3);
    ServerBytes = SerializeLeagueFile(server.League, server.Matches, QImage(), stamp);
    // The file name 7 matches the update id most tests give WriteUserLeague; id 9 in
    // updateAfterOpen has no file here.
    QFile file(QDir(Root->path()).filePath(QStringLiteral("leagues/7.kvl")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ServerBytes);
    file.close();
    Server = std::make_unique<TUpdateServerProcess>(Root->path());
    // An empty base URL means the server process did not start; its log is printed to say why.
    QVERIFY2(!Server->BaseUrl().isEmpty(), qPrintable(Server->Log()));
    OpenedUrls.clear();
}

void TWebUpdateTest::cleanup()
{
    // The window goes before the server it may still be talking to, then the fixture, and the root
    // folder last because the server serves files from it.
    Form.reset();
    Server.reset();
    Finish();
    Root.reset();
}

void TWebUpdateTest::StartForm(bool softUpdate)
{
    // The start-up check reads these three as one group.
    Settings->setValue(QStringLiteral("SoftUpdate"), softUpdate ? 1 : 0);
    Settings->setValue(QStringLiteral("SoftUpdateFail"), 1);
    Settings->setValue(QStringLiteral("UseProxy"), 0);
    // Points at the real server; scripted tests override this setting before the window is built
    // or the preferences after.
    Settings->setValue(QStringLiteral("UpdateServerURL"), Server->BaseUrl());
    Form = std::make_unique<TMainForm>(FormOptions());
    // Three-second limits keep the stalled-server cases short;
    // startUpCheckStillRunningAtExitReportsNothing waits 3500 ms on the strength of them.
    THttpLimits quick;
    quick.ConnectTimeoutMs = 3000;
    quick.TransferTimeoutMs = 3000;
    Form->Updates().SetWebLimits(quick);
    Form->show();
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    // Turned off after construction so opening a league does not start an update by itself;
    // updateAfterOpen and noServerSetSaysWhereToSetIt turn it back on.
    Form->Preferences().AutoUpdate = false;
}

QString TWebUpdateTest::WriteUserLeague(quint16 updateId, bool edited, const QDate &downloaded)
{
    TSmallLeague user;
    // Update id 0 marks the user's own league, which is never requested; other ids name a file on
    // the server.
    user.League.UpdateId = updateId;
    user.League.EditedAfterDownload = edited;
    // Name, win points and no-draws differ from the server league, so the replace test can show
    // they are kept.
    user.League.Name = QStringLiteral("Mine");
    user.League.WinPoints = 2;
    user.League.NoDraws = true;
    TWriteOptions stamp;
    stamp.StampDownloadDate = true;
    stamp.Today = downloaded;
    // Always the same name, so each call overwrites the previous mine.kvl.
    const QString path = Dir->filePath(QStringLiteral("mine.kvl"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(SerializeLeagueFile(user.League, user.Matches, user.Picture, stamp));
    return path;
}

void TWebUpdateTest::OpenLeague(const QString &path)
{
    // The scripted file dialog returns path, so Ctrl+O opens it without a real dialog.
    TFileDialogs::SetNextFileName(path);
    Form->activateWindow();
    // Key clicks go to the active window; waiting for it keeps the shortcut from being lost after
    // a message box or another window.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), Form.get(), 2000);
    QTest::keyClick(Form.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(Form->Session().FileName(), path);
}

void TWebUpdateTest::UpdateNowByKeyboard()
{
    auto *menu = Form->findChild<QMenu *>(QStringLiteral("FileMenu"));
    QVERIFY(menu);
    Form->activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), Form.get(), 2000);
    // Opens the File menu through the menu bar so the U below selects Update Now by its
    // accelerator, as a user would.
    Form->menuBar()->setActiveAction(menu->menuAction());
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
    // A previous update that had not finished would leave the command disabled and the key press
    // would do nothing.
    QVERIFY(Form->Action(TCommand::UpdateNow)->isEnabled());
    // The update runs inside the key press, as the menu item's handler.
    QTest::keyClick(menu, Qt::Key_U);
}

QList<int> TWebUpdateTest::ShownTopics() const
{
    QList<int> topics;
    // Each TShownMessage carries the help topic of the box that was shown.
    for (const TShownMessage &message : TMessageBoxes::Shown())
        topics.append(message.HelpTopic);
    return topics;
}

void TWebUpdateTest::updateNowReplacesTheLeagueAndKeepsItsSettings()
{
    StartForm();
    const QString path = WriteUserLeague(7, false, QDate(2021, 4, 2));
    OpenLeague(path);
    // Ctrl+Alt+S shows the scores view, so the test can check an update leaves the current view as
    // it was.
    QTest::keyClick(Form.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(Form->Views().Shown(), TViewKind::Scores);
    // Recorded to prove the update leaves the working directory where it was.
    const QString cwd = QDir::currentPath();

    UpdateNowByKeyboard();
    QCOMPARE(ShownTopics(), QList<int>());
    QCOMPARE(Form->StatusLine().Text(), QStringLiteral("League file update complete"));
    // Name, win points and no-draws stay the user's, while team count, team names and matches
    // below come from the server league.
    QCOMPARE(Form->Session().League().Name, QStringLiteral("Mine"));
    QCOMPARE(Form->Session().League().WinPoints, 2);
    QVERIFY(Form->Session().League().NoDraws);
    QCOMPARE(Form->Session().League().TeamCount, 4);
    QCOMPARE(Form->Session().League().Teams[4].Name, QStringLiteral("Echo"));
    QCOMPARE(Form->Session().Matches().size(), 3u);
    QCOMPARE(Form->Views().Shown(), TViewKind::Scores);
    // The updated league is written to disk, so the session is not left marked as modified.
    QVERIFY(!Form->Session().Modified());
    QCOMPARE(Form->Caption(), QStringLiteral("Mine - Kelvora"));
    QCOMPARE(QDir::currentPath(), cwd);

    // Reads the file back from disk to check what was saved, not only what the session holds.
    auto [read, matches, picture, additionsProblem] = ReadLeagueFile(path).Value();
    QCOMPARE(read.Name, QStringLiteral("Mine"));
    QCOMPARE(read.TeamCount, 4);
    // The saved league is restamped with today's date, not the server's 2021-04-03.
    QCOMPARE(QDate(read.DownloadYear, read.DownloadMonth, read.DownloadDay), QDate::currentDate());
    matches.Clear();
    // Only mine.kvl matches, hidden files included, so the update leaves no temporary or backup
    // copy beside it.
    QCOMPARE(QDir(Dir->path()).entryList({ QStringLiteral("*.kvl*") }, QDir::Files | QDir::Hidden),
             QStringList { QStringLiteral("mine.kvl") });
}

void TWebUpdateTest::updateNowReportsEveryOtherOutcome_data()
{
    QTest::addColumn<QDate>("downloaded");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("topic");
    QTest::addColumn<bool>("updated");
    // The real server: same day and an earlier download.
    QTest::newRow("same day") << QDate(2021, 4, 3) << QByteArray() << 57 << false;
    // A download stamped after the server's copy is not replaced either.
    QTest::newRow("later day") << QDate(2021, 4, 4) << QByteArray() << 57 << false;
    // Scripted answers.
    QTest::newRow("Error") << QDate(2021, 4, 2) << TScriptedServer::Http(200, "Error 13.05.2030")
                           << 58 << false;
    QTest::newRow("HTTP 404") << QDate(2021, 4, 2) << TScriptedServer::Http(404, "13.05.2030") << 58
                              << false;
    // The "-" marker makes the scripted server send nothing, so the request runs into the
    // time-out.
    QTest::newRow("stalled") << QDate(2021, 4, 2) << QByteArray("-") << 58 << false;
}

void TWebUpdateTest::updateNowReportsEveryOtherOutcome()
{
    QFETCH(QDate, downloaded);
    QFETCH(QByteArray, answer);
    QFETCH(int, topic);
    std::unique_ptr<TScriptedServer> scripted;
    // An empty answer means the real server from init is used.
    if (!answer.isEmpty()) {
        scripted = std::make_unique<TScriptedServer>(
            [answer](const QByteArray &) { return answer == "-" ? QByteArray() : answer; });
        // Set both before the window is built and in its preferences afterwards, so whichever the
        // update reads points at the scripted server.
        Settings->setValue(QStringLiteral("UpdateServerURL"), scripted->BaseUrl());
    }
    StartForm();
    if (scripted)
        Form->Preferences().UpdateServerURL = scripted->BaseUrl();
    const QString path = WriteUserLeague(7, false, downloaded);
    OpenLeague(path);
    // The file's bytes before the update, to prove a failed update leaves it untouched.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    UpdateNowByKeyboard();
    QCOMPARE(ShownTopics(), QList<int> { topic });
    QCOMPARE(Form->Session().League().TeamCount, 4);
    // Delta is the user league's own team 4, so the session still holds the old league.
    QCOMPARE(Form->Session().League().Teams[4].Name, QStringLiteral("Delta"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QVERIFY(!Form->Updates().WebUpdating());
    // The league commands are unlocked again once the failed update ends.
    QVERIFY(Form->Action(TCommand::OpenLeague)->isEnabled());
}

void TWebUpdateTest::editedLeagueAsksFirst()
{
    StartForm();
    OpenLeague(WriteUserLeague(7, true, QDate(2021, 4, 2)));

    // Cancelling the question (topic 56) stops before any request, so the server log has no
    // upd.php.
    TMessageBoxes::SetNextAnswer(QMessageBox::Cancel);
    UpdateNowByKeyboard();
    QCOMPARE(ShownTopics(), QList<int> { 56 });
    QVERIFY(!Server->Log().contains(QStringLiteral("upd.php")));
    QCOMPARE(Form->Session().League().Teams[4].Name, QStringLiteral("Delta"));

    TMessageBoxes::ClearShown();
    // Ok lets the same question go ahead with the update.
    TMessageBoxes::SetNextAnswer(QMessageBox::Ok);
    UpdateNowByKeyboard();
    QCOMPARE(ShownTopics(), QList<int> { 56 });
    QCOMPARE(Form->Session().League().Teams[4].Name, QStringLiteral("Echo"));
    // Still edited after the download: the next manual update asks again.
    QVERIFY(Form->Session().League().EditedAfterDownload);
}

void TWebUpdateTest::updateAfterOpen_data()
{
    QTest::addColumn<int>("updateId");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("requested");
    // A league stamped 2021-04-02 with id 7 is older than the server's copy, so it is updated and
    // reported only in the status line.
    QTest::newRow("from the server")
        << 7 << false << QStringLiteral("League file update complete") << true;
    // An edited league is not requested at all; after an open there is no question, just this
    // status text.
    QTest::newRow("edited") << 7 << true
                            << QStringLiteral("Web update was not performed - league is modified "
                                              "after last download!")
                            << false;
    // The user's own league: no request at all.
    QTest::newRow("own league") << 0 << false << QString() << false;
    // Id 9 has no file on the server: the request is made but fails, and the failure goes to the
    // status line.
    QTest::newRow("unknown on the server")
        << 9 << false
        << QStringLiteral("Web update could not complete - please check your network connection!")
        << true;
}

void TWebUpdateTest::updateAfterOpen()
{
    QFETCH(int, updateId);
    QFETCH(bool, edited);
    QFETCH(QString, status);
    QFETCH(bool, requested);
    StartForm();
    // With AutoUpdate on, the open itself starts the update.
    Form->Preferences().AutoUpdate = true;
    OpenLeague(WriteUserLeague(quint16(updateId), edited, QDate(2021, 4, 2)));
    // The update follows the open; no message box in this mode.
    QTRY_VERIFY_WITH_TIMEOUT(!Form->Updates().WebUpdating(), 5000);
    // A short wait after the flag drops lets the final status text be set.
    QTest::qWait(50);
    QCOMPARE(Form->StatusLine().Text(), status);
    QCOMPARE(ShownTopics(), QList<int>());
    // requested says whether the server log shows a league request with lid.
    QCOMPARE(Server->Log().contains(QStringLiteral("upd.php?lid=")), requested);
}

void TWebUpdateTest::windowStaysLiveButTheLeagueIsLockedWhileARequestRuns()
{
    // The server never answers, so the request lasts until the three-second limit.
    TScriptedServer stalled([](const QByteArray &) { return QByteArray(); });
    StartForm();
    Form->Preferences().UpdateServerURL = stalled.BaseUrl();
    OpenLeague(WriteUserLeague(7, false, QDate(2021, 4, 2)));

    struct TSeen
    {
        bool Busy = false;
        bool Open = true;
        bool Close = true;
        bool Save = true;
        bool Update = true;
        bool Recent = true;
        bool StillShown = false;
        QString Status;
    } seen;
    // Fires at 300 ms from inside the update's wait, while the request is still pending.
    QTimer::singleShot(300, Form.get(), [&] {
        seen.Busy = Form->Updates().WebUpdating();
        seen.Open = Form->Action(TCommand::OpenLeague)->isEnabled();
        seen.Close = Form->Action(TCommand::CloseLeague)->isEnabled();
        seen.Save = Form->Action(TCommand::SaveAsLeague)->isEnabled();
        seen.Update = Form->Action(TCommand::UpdateNow)->isEnabled();
        seen.Status = Form->StatusLine().Text();
        // The recently used leagues, as the File menu lists them when it opens.
        emit Form->findChild<QMenu *>(QStringLiteral("FileMenu"))->aboutToShow();
        const auto *menu = Form->findChild<QMenu *>(QStringLiteral("FileMenu"));
        // Left true, failing the check below, if no RecentFile1 entry is listed.
        seen.Recent = true;
        for (const QAction *action : menu->actions()) {
            if (action->objectName() == QLatin1String("RecentFile1"))
                seen.Recent = action->isEnabled();
        }
        // Ctrl+O does nothing meanwhile.
        QTest::keyClick(Form.get(), Qt::Key_O, Qt::ControlModifier);
        // The window must still be up after the blocked Ctrl+O.
        seen.StillShown = Form->isVisible();
    });
    UpdateNowByKeyboard();
    QVERIFY(seen.Busy);
    QVERIFY(!seen.Open && !seen.Close && !seen.Save && !seen.Update && !seen.Recent);
    QVERIFY(seen.StillShown);
    QCOMPARE(seen.Status, QStringLiteral("Checking for league file updates..."));
    // After the time-out the update reports topic 58 as a failure.
    QCOMPARE(ShownTopics(), QList<int> { 58 });
    QVERIFY(Form->isVisible());
    QVERIFY(Form->Action(TCommand::OpenLeague)->isEnabled());
    // Exactly one connection reached the stalled server during the whole run.
    QCOMPARE(stalled.ConnectionCount(), 1);
}

void TWebUpdateTest::theUpdateStaysInTheStatusBarUntilCancelEndsIt()
{
    TScriptedServer stalled([](const QByteArray &) { return QByteArray(); });
    StartForm();
    Form->Preferences().UpdateServerURL = stalled.BaseUrl();
    const QString path = WriteUserLeague(7, false, QDate(2021, 4, 2));
    OpenLeague(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    auto *panel = Form->findChild<QWidget *>(QStringLiteral("WebUpdatePanel"));
    // The panel may not exist yet; if it does, it is hidden before an update starts.
    QVERIFY(!panel || !panel->isVisible());
    QString shownAfterViewSwitch;
    QString statusAfterViewSwitch;
    // Starts as Teams so the check below proves the click switched to Scores.
    TViewKind viewAfterSwitch = TViewKind::Teams;
    bool cancelShown = false;
    QTimer::singleShot(300, Form.get(), [&] {
        // Another view clears the status line, not the update's panel.
        QTest::mouseClick(Form->findChild<QToolButton *>(QStringLiteral("ScoresButton")),
                          Qt::LeftButton);
        statusAfterViewSwitch = Form->StatusLine().Text();
        viewAfterSwitch = Form->Views().Shown();
        auto *label = Form->findChild<QLabel *>(QStringLiteral("WebUpdateLabel"));
        // The label's text counts only while it is visible.
        shownAfterViewSwitch = label && label->isVisible() ? label->text() : QString();
        auto *cancel = Form->findChild<QPushButton *>(QStringLiteral("CancelUpdateButton"));
        cancelShown = cancel && cancel->isVisible();
        // Clicking Cancel ends the update from inside the timer, before the time-out.
        if (cancel)
            QTest::mouseClick(cancel, Qt::LeftButton);
    });
    UpdateNowByKeyboard();
    QCOMPARE(viewAfterSwitch, TViewKind::Scores);
    QVERIFY2(statusAfterViewSwitch.isEmpty(), qPrintable(statusAfterViewSwitch));
    QCOMPARE(shownAfterViewSwitch, QStringLiteral("Checking for league file updates..."));
    QVERIFY(cancelShown);
    // Cancelled, not timed out: no box, and the cancel's own status.
    QCOMPARE(ShownTopics(), QList<int>());
    QCOMPARE(Form->StatusLine().Text(),
             QStringLiteral("Web update cancelled - the league file is not updated"));
    QVERIFY(!Form->findChild<QWidget *>(QStringLiteral("WebUpdatePanel"))->isVisible());
    QVERIFY(!Form->Updates().WebUpdating());
    QVERIFY(Form->Action(TCommand::UpdateNow)->isEnabled());
    QCOMPARE(Form->Session().League().Teams[4].Name, QStringLiteral("Delta"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TWebUpdateTest::closingTheWindowCancelsTheUpdateAndCloses()
{
    TScriptedServer stalled([](const QByteArray &) { return QByteArray(); });
    // With no exit confirmation, closing goes ahead without a question.
    Settings->setValue(QStringLiteral("ExitConfirm"), 0);
    StartForm();
    Form->Preferences().UpdateServerURL = stalled.BaseUrl();
    const QString path = WriteUserLeague(7, false, QDate(2021, 4, 2));
    OpenLeague(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    bool closedAtOnce = true;
    QTimer::singleShot(300, Form.get(), [&] {
        // What the window manager does on Alt+F4 or the title bar's close button.
        closedAtOnce = Form->close();
    });
    UpdateNowByKeyboard();
    // close returns false while the update runs; the window closes later, once the cancelled
    // update has ended.
    QVERIFY(!closedAtOnce);
    QTRY_VERIFY_WITH_TIMEOUT(!Form->isVisible(), 2000);
    QCOMPARE(ShownTopics(), QList<int>());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TWebUpdateTest::aDrippingServerEndsAtTheDeadline()
{
    using namespace std::chrono_literals;
    // The server sends its answer in pieces 200 ms apart, each gap well under the three-second
    // transfer limit.
    TDripServer dripping("13.05.2030", 200ms);
    StartForm();
    Form->Preferences().UpdateServerURL = dripping.BaseUrl();
    THttpLimits limits;
    limits.ConnectTimeoutMs = 3000;
    limits.TransferTimeoutMs = 3000;
    limits.DeadlineMs = 1000;
    // Replaces StartForm's limits with a one-second deadline on the whole transfer.
    Form->Updates().SetWebLimits(limits);
    OpenLeague(WriteUserLeague(7, false, QDate(2021, 4, 2)));

    UpdateNowByKeyboard();
    // The deadline, not the longer gaps between pieces, ended it.
    QCOMPARE(ShownTopics(), QList<int> { 58 });
    // The failure's detail names the deadline that ended the transfer.
    QVERIFY2(
        TMessageBoxes::Shown().front().Detail.contains(QStringLiteral("deadline of 1 seconds")),
        qPrintable(TMessageBoxes::Shown().front().Detail));
    QCOMPARE(Form->Session().League().Teams[4].Name, QStringLiteral("Delta"));
    QVERIFY(!Form->Updates().WebUpdating());
}

void TWebUpdateTest::noServerSetSaysWhereToSetIt()
{
    StartForm();
    // The placeholder of earlier versions' settings is no server either.
    for (const QString &address :
         { QString(), QStringLiteral("https://update.orvanti.example/kelvora/") }) {
        TMessageBoxes::ClearShown();
        Form->Preferences().UpdateServerURL = address;
        Form->Preferences().AutoUpdate = false;
        // With AutoUpdate off, only Update Now starts the update, which answers with topic 59 and
        // the message below.
        OpenLeague(WriteUserLeague(7, false, QDate(2021, 4, 2)));
        UpdateNowByKeyboard();
        QCOMPARE(ShownTopics(), QList<int> { 59 });
        QCOMPARE(TMessageBoxes::Shown().front().Text, NoUpdateServerMessage());

        // After an open the same words go to the status line.
        TMessageBoxes::ClearShown();
        Form->Preferences().AutoUpdate = true;
        OpenLeague(WriteUserLeague(7, false, QDate(2021, 4, 2)));
        // With AutoUpdate on, the open starts the update, which reports in the status line.
        QTRY_VERIFY_WITH_TIMEOUT(!Form->Updates().WebUpdating(), 5000);
        QCOMPARE(Form->StatusLine().Text(), NoUpdateServerMessage());
        QCOMPARE(ShownTopics(), QList<int>());
    }
    // Neither address let any request reach the real server.
    QVERIFY(!Server->Log().contains(QStringLiteral("upd.php")));
}

void TWebUpdateTest::aLeagueTheDialogsCouldNotMakeIsRefused()
{
    // The server's league with a team playing itself.
    TSmallLeague server;
    server.Matches.Clear();
    // The second match has team 3 on both sides.
    server.Matches = MakeList({ Played(1, 1, 2, 3, 3), Played(1, 3, 3, 1, 0) });
    TWriteOptions stamp;
    stamp.StampDownloadDate = true;
    stamp.Today = QDate(2021, 4, 3);
    // Truncate replaces the league init wrote for id 7.
    QFile served(QDir(Root->path()).filePath(QStringLiteral("leagues/7.kvl")));
    QVERIFY(served.open(QIODevice::WriteOnly | QIODevice::Truncate));
    served.write(SerializeLeagueFile(server.League, server.Matches, QImage(), stamp));
    served.close();
    StartForm();
    const QString path = WriteUserLeague(7, false, QDate(2021, 4, 2));
    OpenLeague(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    UpdateNowByKeyboard();
    // The server's league is refused with topic 58 and the cause in the detail.
    QCOMPARE(ShownTopics(), QList<int> { 58 });
    QVERIFY2(TMessageBoxes::Shown().front().Detail.contains(QStringLiteral("plays itself")),
             qPrintable(TMessageBoxes::Shown().front().Detail));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // The session keeps the user's own matches.
    QCOMPARE(Form->Session().Matches().size(), TSmallLeague().Matches.size());
}

void TWebUpdateTest::newerVersionOffersTheDownloadPage()
{
    TSoftwareVersion newer = TUpdateCommands::ProgramVersion();
    // Ten minor versions above the program, so the announced version is newer.
    newer.Minor += 10;
    const QByteArray announced = newer.ToString().toLatin1();
    TScriptedServer server(
        [&](const QByteArray &) { return TScriptedServer::Http(200, announced); });
    Settings->setValue(QStringLiteral("UpdateServerURL"), server.BaseUrl());
    QString current;
    QString updated;
    // Polls every 20 ms because the software update window appears on its own after start-up; once
    // visible it reads the labels, clicks Download and stops itself.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        // The first ticks may come before the window exists or shows its update window.
        TSoftUpdateForm *window = Form ? Form->Updates().SoftUpdateWindow() : nullptr;
        if (!window || !window->isVisible())
            return;
        poll.stop();
        current = window->findChild<QLabel *>(QStringLiteral("CurLabel"))->text();
        updated = window->findChild<QLabel *>(QStringLiteral("UpdLabel"))->text();
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("DownloadButton")),
                          Qt::LeftButton);
    });
    poll.start(20);
    // The start-up check: one second after the first showing.
    StartForm(true);
    // Also set in the preferences after construction, as the other scripted tests do.
    Form->Preferences().UpdateServerURL = server.BaseUrl();
    QTRY_COMPARE_WITH_TIMEOUT(OpenedUrls.size(), 1, 5000);
    QCOMPARE(updated, QString::fromLatin1(announced));
    QCOMPARE(current, TUpdateCommands::ProgramVersion().ToString());
    // The Download button opens download.php under the server's base URL.
    QCOMPARE(OpenedUrls.front(), QUrl(server.BaseUrl() + QStringLiteral("download.php")));
    // Offering a newer version shows no message box.
    QCOMPARE(ShownTopics(), QList<int>());
}

void TWebUpdateTest::manualSoftwareCheckAlwaysReports_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("useProxyWithBadPort");
    QTest::addColumn<QList<int>>("topics");
    const QByteArray same = TUpdateCommands::ProgramVersion().ToString().toLatin1();
    // Strictly older than the program, whatever its version: one build back,
    // or the first version of all.
    const TSoftwareVersion current = TUpdateCommands::ProgramVersion();
    TSoftwareVersion older = current;
    // One build back when there is one, else a default-built version; the check below makes sure
    // it is really older.
    if (older.Build > 0)
        --older.Build;
    else
        older = TSoftwareVersion {};
    QVERIFY(older < current);
    QTest::newRow("same version") << same << false << QList<int> { 64 };
    QTest::newRow("older version") << older.ToString().toLatin1() << false << QList<int> { 64 };
    // The version wrapped in HTML is not taken as an answer and gives topic 63.
    QTest::newRow("HTML page") << QByteArray("<html>" + same + "</html>") << false
                               << QList<int> { 63 };
    // "http" is not a port number, so with the proxy on the check fails with topic 63 before
    // connecting.
    QTest::newRow("bad proxy port") << same << true << QList<int> { 63 };
}

void TWebUpdateTest::manualSoftwareCheckAlwaysReports()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, useProxyWithBadPort);
    QFETCH(QList<int>, topics);
    TScriptedServer server([&](const QByteArray &) { return TScriptedServer::Http(200, answer); });
    StartForm();
    // The preferences as the dialog was opened with; the window's own say
    // failures are silent, which the manual check overrides for its run.
    TPreferences snapshot = Form->Preferences();
    snapshot.UpdateServerURL = server.BaseUrl();
    snapshot.UseProxy = useProxyWithBadPort;
    snapshot.ProxyPort = QStringLiteral("http");
    // The window's own preference says failures are silent; the manual check must still report and
    // must not change it.
    Form->Preferences().SoftUpdateFail = false;
    Form->Updates().CheckSoftwareUpdatesNow(snapshot);
    QCOMPARE(ShownTopics(), topics);
    QVERIFY(!Form->Preferences().SoftUpdateFail);
    // A bad proxy port means no connection is made; otherwise the server is asked exactly once.
    QCOMPARE(server.ConnectionCount(), useProxyWithBadPort ? 0 : 1);
}

void TWebUpdateTest::startUpCheckStillRunningAtExitReportsNothing()
{
    TScriptedServer stalled([](const QByteArray &) { return QByteArray(); });
    Settings->setValue(QStringLiteral("ExitConfirm"), 0);
    StartForm(true);
    Form->Preferences().UpdateServerURL = stalled.BaseUrl();
    // Waits until the start-up check has connected and is stalled.
    QTRY_COMPARE_WITH_TIMEOUT(stalled.ConnectionCount(), 1, 5000);
    // Unlike a league update, the running software check does not hold up closing.
    QVERIFY(Form->close());
    // Longer than the time-out: a failure report would have come by now.
    QTest::qWait(3500);
    QCOMPARE(ShownTopics(), QList<int>());
}

// Runs the test slots with a QApplication created by QTest.
QTEST_MAIN(TWebUpdateTest)
#include "web_update_test.moc"
