// The program's update client against the real update server on a loopback
// port, and against scripted answers the real server never gives.

#include "core/error.h"
#include "core/league/league_file.h"
#include "core/net/web_update.h"
#include "core/session/league_session.h"
#include "support/file_bytes.h"
#include "support/league_builder.h"
#include "support/update_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace kelvora;
using namespace kelvora::testing;

// Short limits, so that a stalled server fails the test run quickly.
THttpLimits Quick()
{
    // Both limits are 400 ms. The 800 ms wait further down depends on this value.
    THttpLimits limits;
    limits.ConnectTimeoutMs = 400;
    limits.TransferTimeoutMs = 400;
    return limits;
}

// The server's league 7 (data of 3 April 2021) and the user's copy of it.
struct TWebUpdateTest : ::testing::Test
{
    QTemporaryDir Root;
    QTemporaryDir UserDir;
    QByteArray ServerBytes;
    // Both leagues have update id 7. The server's league has four teams and 3 win points; the
    // user's has two teams and its own name, points and flags, so the test can tell which fields
    // an update keeps.
    TLeague Server = MakeLeague({ "North", "South", "East", "West" });
    TLeague User = MakeLeague({ "Alpha", "Bravo" });
    // The user's picture is 6 by 3 and red, and the server's is 2 by 2 and blue, so the picture
    // kept after an update can be told apart.
    QImage UserPicture { 6, 3, QImage::Format_RGB32 };
    TPreferences Prefs;

    void SetUp() override
    {
        ASSERT_TRUE(Root.isValid() && UserDir.isValid());
        ASSERT_TRUE(QDir(Root.path()).mkdir(QStringLiteral("leagues")));
        Server.Name = QStringLiteral("Server name");
        Server.Description = QStringLiteral("Server description");
        Server.UpdateId = 7;
        Server.WinPoints = 3;
        TMatchList serverMatches
            = MakeList({ Played(1, 1, 2, 1, 0), Played(1, 3, 4, 2, 2), Upcoming(2, 2, 3) });
        QImage serverPicture(2, 2, QImage::Format_RGB32);
        serverPicture.fill(Qt::blue);
        TWriteOptions stamp;
        stamp.StampDownloadDate = true;
        stamp.Today = QDate(2021, 4, 3);
        // The server's league has two played matches and one upcoming, three in all, and the
        // updated league must hold all three.
        ServerBytes = SerializeLeagueFile(Server, serverMatches, serverPicture, stamp);
        serverMatches.Clear();
        WriteAll(LeaguePath(7), ServerBytes);

        User.Name = QStringLiteral("My league");
        User.Description = QStringLiteral("Mine");
        User.UpdateId = 7;
        User.WinPoints = 2;
        User.DrawPoints = 0;
        User.LosePoints = 1;
        User.NoDraws = true;
        User.EditedAfterDownload = true;
        UserPicture.fill(Qt::red);
    }

    // The file the real server reads for league lid.
    QString LeaguePath(int lid) const
    {
        return QDir(Root.path()).filePath(QStringLiteral("leagues/%1.kvl").arg(lid));
    }

    // The user's league file, downloaded on `day`.
    QString WriteUserLeague(const QDate &day)
    {
        // Writes User with the given download date into "my league.kvl", with one played match. An
        // invalid day is stored as 0/0/0.
        TLeague league = User;
        league.DownloadDay = quint16(day.isValid() ? day.day() : 0);
        league.DownloadMonth = quint16(day.isValid() ? day.month() : 0);
        league.DownloadYear = quint16(day.isValid() ? day.year() : 0);
        TMatchList matches = MakeList({ Played(1, 2, 1, 5, 5) });
        const QByteArray bytes = SerializeLeagueFile(league, matches, UserPicture);
        matches.Clear();
        const QString path = QDir(UserDir.path()).filePath(QStringLiteral("my league.kvl"));
        WriteAll(path, bytes);
        return path;
    }

    // Holds the same download date as WriteUserLeague but only in memory, for checks that need no
    // file.
    TLeague WithDownloadDay(const QDate &day) const
    {
        TLeague league = User;
        league.DownloadDay = quint16(day.isValid() ? day.day() : 0);
        league.DownloadMonth = quint16(day.isValid() ? day.month() : 0);
        league.DownloadYear = quint16(day.isValid() ? day.year() : 0);
        return league;
    }
};

TEST(ServerDate, TenCharactersFormingADayAndNoError)
{
    struct TCase
    {
        const char *Answer;
        QDate Expected;
    };
    // Whitespace around the date is trimmed, and separators other than dots are accepted, as in
    // 14/12-2006. The day must exist, so 29 February 2023, 31 April and 00.00.0000 are refused.
    // Each part needs exactly its digits, with no sign or letter, and any extra text refuses the
    // answer, including an HTML page around a date.
    const TCase cases[] = {
        { "14.12.2006", QDate(2006, 12, 14) },
        { " \t14.12.2006\r\n", QDate(2006, 12, 14) },
        { "14/12-2006", QDate(2006, 12, 14) },
        { "29.02.2024", QDate(2024, 2, 29) },
        { "29.02.2023", {} },
        { "31.04.2021", {} },
        { "00.00.0000", {} },
        { "14.12.20066", {} },
        { "4.12.2006", {} },
        { "1a.12.2006", {} },
        { "14.1b.2006", {} },
        { "+4.12.2006", {} },
        { "Error.2006", {} },
        { "14.12.2006 Error: none", {} },
        { "", {} },
        { "<html><body>14.12.2006</body></html>", {} },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Answer);
        const auto date = ParseServerDate(QByteArray(c.Answer));
        EXPECT_EQ(date.has_value(), c.Expected.isValid());
        if (date) {
            EXPECT_EQ(*date, c.Expected);
        }
    }
}

TEST_F(TWebUpdateTest, ServerDateAgainstTheDownloadDay)
{
    // Runs the real server over Root. An empty BaseUrl means it did not start, and its log
    // explains why.
    TUpdateServerProcess server(Root.path());
    ASSERT_FALSE(server.BaseUrl().isEmpty()) << server.Log().toStdString();
    Prefs.UpdateServerURL = server.BaseUrl();
    struct TCase
    {
        QDate Downloaded;
        TCheckOutcome Expected;
    };
    // An update is offered only when the server's date is later than the download day. The same
    // day or a later download counts as up to date, and 0/0/0 counts as an earlier day.
    const TCase cases[] = {
        { QDate(2021, 4, 2), TCheckOutcome::UpdateAvailable },
        { QDate(2021, 4, 3), TCheckOutcome::UpToDate },
        { QDate(2021, 4, 4), TCheckOutcome::UpToDate },
        // 0/0/0: downloaded on 1 January 2000.
        { QDate(), TCheckOutcome::UpdateAvailable },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Downloaded.toString().toStdString());
        const TCheckResult result = CheckLeagueUpdate(WithDownloadDay(c.Downloaded), Prefs);
        EXPECT_EQ(result.Outcome, c.Expected) << result.Error.toStdString();
        EXPECT_EQ(result.ServerDate, QDate(2021, 4, 3));
    }
    // The server logs the path, the status 200 and 10, the length of the ten-character date
    // answer.
    EXPECT_TRUE(server.Log().contains(QStringLiteral("GET /upd.php?lid=7 200 10")))
        << server.Log().toStdString();

    // A league the server does not have.
    TLeague unknown = User;
    unknown.UpdateId = 8;
    // A league the server lacks gives 404, which is reported as a failed connection, not as a bad
    // answer.
    EXPECT_EQ(CheckLeagueUpdate(unknown, Prefs).Outcome, TCheckOutcome::ConnectionFailed);
}

TEST_F(TWebUpdateTest, AnswersThatAreNotADate)
{
    const TLeague league = WithDownloadDay(QDate(2020, 1, 1));
    struct TCase
    {
        QByteArray Answer;
        TCheckOutcome Expected;
    };
    // A 200 body that is not a date as ParseServerDate reads it gives BadAnswer. Any other status
    // gives ConnectionFailed, even when the body is a valid date.
    const TCase cases[] = {
        { TScriptedServer::Http(200, "03.04.2021"), TCheckOutcome::UpdateAvailable },
        { TScriptedServer::Http(200, "  03.04.2021 \r\n"), TCheckOutcome::UpdateAvailable },
        { TScriptedServer::Http(200, "Error"), TCheckOutcome::BadAnswer },
        { TScriptedServer::Http(200, "03.Error21"), TCheckOutcome::BadAnswer },
        { TScriptedServer::Http(200, "03.04.20210"), TCheckOutcome::BadAnswer },
        { TScriptedServer::Http(200, "ab.04.2021"), TCheckOutcome::BadAnswer },
        { TScriptedServer::Http(404, "03.04.2021"), TCheckOutcome::ConnectionFailed },
        { TScriptedServer::Http(500, "03.04.2021"), TCheckOutcome::ConnectionFailed },
        // A stalled server: the time-out, not a frozen program.
        { QByteArray(), TCheckOutcome::ConnectionFailed },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Answer.toStdString());
        TScriptedServer server([&](const QByteArray &) { return c.Answer; });
        Prefs.UpdateServerURL = server.BaseUrl();
        const TCheckResult result = CheckLeagueUpdate(league, Prefs, Quick());
        EXPECT_EQ(result.Outcome, c.Expected) << result.Error.toStdString();
        // Each check opens exactly one connection and makes no retry.
        EXPECT_EQ(server.ConnectionCount(), 1);
    }
}

TEST_F(TWebUpdateTest, ABadProxyPortSendsNothing)
{
    TScriptedServer server(
        [](const QByteArray &) { return TScriptedServer::Http(200, "03.04.2021"); });
    Prefs.UpdateServerURL = server.BaseUrl();
    Prefs.UseProxy = true;
    Prefs.ProxyServer = QStringLiteral("127.0.0.1");
    // Ports that are empty, not digits, zero, negative, above 65535 or beyond 32 bits are refused
    // for both the check and the download.
    for (const char *port : { "", "abc", "80a", "0", "-1", "65536", "70000", "4294967377" }) {
        SCOPED_TRACE(port);
        Prefs.ProxyPort = QString::fromLatin1(port);
        const TLeague league = WithDownloadDay(QDate(2020, 1, 1));
        EXPECT_EQ(CheckLeagueUpdate(league, Prefs).Outcome, TCheckOutcome::ConnectionFailed);
        EXPECT_FALSE(DownloadLeagueFile(league, Prefs));
    }
    // The proxy port doubles as the server's: any traffic would have reached it.
    Prefs.ProxyPort = QString::number(server.Port() + 65536);
    EXPECT_EQ(CheckLeagueUpdate(User, Prefs).Outcome, TCheckOutcome::ConnectionFailed);
    // The count covers the whole test, so none of the refused ports above sent anything either.
    EXPECT_EQ(server.ConnectionCount(), 0);
}

TEST_F(TWebUpdateTest, ThroughTheProxyWithAndWithoutItsPassword)
{
    const QByteArray credentials
        = "Proxy-Authorization: Basic " + QByteArray("ann:s3cret").toBase64();
    // The scripted proxy answers 407 with a Basic challenge when no credentials come, 403 to wrong
    // ones, and the date to the Base64 of ann:s3cret.
    TScriptedServer proxy([&](const QByteArray &head) {
        if (head.contains("Proxy-Authorization"))
            return head.contains(credentials) ? TScriptedServer::Http(200, "03.04.2021")
                                              : TScriptedServer::Http(403, "no");
        return TScriptedServer::Http(407, "auth", "Proxy-Authenticate: Basic realm=\"proxy\"\r\n");
    });
    // The .invalid name cannot resolve, so any answer must come through the proxy.
    Prefs.UpdateServerURL = QStringLiteral("http://update.invalid/kelvora/");
    Prefs.UseProxy = true;
    Prefs.ProxyServer = QStringLiteral("127.0.0.1");
    Prefs.ProxyPort = QString::number(proxy.Port());
    const TLeague league = WithDownloadDay(QDate(2020, 1, 1));

    // Only the user name: the proxy is used, without authentication.
    Prefs.UserName = QStringLiteral("ann");
    // With a user name but no password, no credentials are sent, so the 407 challenge ends as
    // ConnectionFailed.
    EXPECT_EQ(CheckLeagueUpdate(league, Prefs, Quick()).Outcome, TCheckOutcome::ConnectionFailed);
    ASSERT_FALSE(proxy.RequestHeads().isEmpty());
    // Through a proxy, the request line carries the absolute address of the script.
    EXPECT_TRUE(proxy.RequestHeads().front().startsWith(
        "GET http://update.invalid/kelvora/upd.php?lid=7 HTTP/1.1"))
        << proxy.RequestHeads().front().constData();
    for (const QByteArray &head : proxy.RequestHeads())
        EXPECT_FALSE(head.contains("Proxy-Authorization")) << head.constData();

    Prefs.Password = QStringLiteral("s3cret");
    const TCheckResult result = CheckLeagueUpdate(league, Prefs, Quick());
    EXPECT_EQ(result.Outcome, TCheckOutcome::UpdateAvailable) << result.Error.toStdString();
    // Once the password is set, the latest request carries the credentials and the check succeeds.
    EXPECT_TRUE(proxy.RequestHeads().back().contains(credentials));
}

TEST_F(TWebUpdateTest, UpdateKeepsTheUsersSettingsAndTakesTheServersData)
{
    TUpdateServerProcess server(Root.path());
    ASSERT_FALSE(server.BaseUrl().isEmpty()) << server.Log().toStdString();
    Prefs.UpdateServerURL = server.BaseUrl();
    // The user's copy is dated 1 March 2021, earlier than the server's 3 April, so an update is
    // offered.
    const QString path = WriteUserLeague(QDate(2021, 3, 1));
    const QString cwd = QDir::currentPath();

    TLeagueSession session;
    session.OpenFile(path);
    ASSERT_EQ(CheckLeagueUpdate(session.League(), Prefs).Outcome, TCheckOutcome::UpdateAvailable);
    const TDownloadResult download = DownloadLeagueFile(session.League(), Prefs);
    ASSERT_TRUE(download) << download.Error.toStdString();
    EXPECT_EQ(download.Bytes, ServerBytes);
    // The date passed last becomes the league's new download date, as the loop below checks.
    session.UpdateFromDownload(download.Bytes, false, QDate(2026, 5, 17));

    // Reading the file back shows what reached the disk, and the loop checks that file and the
    // open session alike.
    auto [read, matches, picture, additionsProblem] = ReadLeagueFile(path).Value();
    // The user's name, description, points, draw rule, id and edited flag are kept, while the
    // teams, the matches and the download date come from the update.
    for (const TLeague *league : { static_cast<const TLeague *>(&read), &session.League() }) {
        EXPECT_EQ(league->Name, User.Name);
        EXPECT_EQ(league->Description, User.Description);
        EXPECT_EQ(league->WinPoints, 2);
        EXPECT_EQ(league->DrawPoints, 0);
        EXPECT_EQ(league->LosePoints, 1);
        EXPECT_TRUE(league->NoDraws);
        EXPECT_EQ(league->UpdateId, 7);
        // Still edited: the next manual update asks again.
        EXPECT_TRUE(league->EditedAfterDownload);
        EXPECT_EQ(league->TeamCount, 4);
        // Teams[4] holds the fourth team, West, so the teams are numbered from 1.
        EXPECT_EQ(league->Teams[4].Name, QStringLiteral("West"));
        EXPECT_EQ(QDate(league->DownloadYear, league->DownloadMonth, league->DownloadDay),
                  QDate(2026, 5, 17));
    }
    EXPECT_EQ(matches.size(), 3u);
    EXPECT_EQ(session.Matches().size(), 3u);
    // The user's picture is kept, not the server's.
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), UserPicture);
    EXPECT_EQ(session.Picture().convertToFormat(QImage::Format_RGB32), UserPicture);
    // The updated league is written to the file, so the session is not left modified.
    EXPECT_FALSE(session.Modified());
    matches.Clear();

    EXPECT_EQ(QDir::currentPath(), cwd);
    // No temporary file is left beside the league.
    EXPECT_EQ(QDir(UserDir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList { QStringLiteral("my league.kvl") });
}

TEST_F(TWebUpdateTest, ABodyThatIsNotALeagueTouchesNothing)
{
    const QByteArray html = "<html><body>Build 1.9.9 Error 503</body></html>";
    // big is 10 bytes larger than MaxLeagueFileSize.
    const QByteArray big(int(MaxLeagueFileSize) + 10, 'x');
    struct TCase
    {
        const char *Name;
        QByteArray Answer;
    };
    // "cut body" declares the full Content-Length but sends only half. "cut league" is complete
    // HTTP around a league four bytes short. "HTTP error" carries valid league bytes under a 404.
    const TCase cases[] = {
        { "HTML page", TScriptedServer::Http(200, html) },
        { "cut body",
          "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(ServerBytes.size())
              + "\r\nConnection: close\r\n\r\n" + ServerBytes.left(ServerBytes.size() / 2) },
        { "cut league", TScriptedServer::Http(200, ServerBytes.left(ServerBytes.size() - 4)) },
        { "too long", TScriptedServer::Http(200, big) },
        { "empty", TScriptedServer::Http(200, {}) },
        { "HTTP error", TScriptedServer::Http(404, ServerBytes) },
        { "stalled", {} },
    };
    const QString path = WriteUserLeague(QDate(2021, 3, 1));
    const QByteArray before = ReadAll(path);
    TLeagueSession session;
    session.OpenFile(path);
    const TLeague openBefore = session.League();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TScriptedServer server([&](const QByteArray &) { return c.Answer; });
        Prefs.UpdateServerURL = server.BaseUrl();
        const TDownloadResult download = DownloadLeagueFile(session.League(), Prefs, Quick());
        EXPECT_FALSE(download);
        EXPECT_TRUE(download.Bytes.isEmpty());
        // The same bytes handed to the session directly are refused as well.
        if (c.Answer.startsWith("HTTP/1.1 200") && c.Answer.size() > 40) {
            EXPECT_THROW(
                session.UpdateFromDownload(c.Answer.mid(c.Answer.indexOf("\r\n\r\n") + 4), false),
                ELoadError);
        }
        // After every case, the file, the open league and its single match are unchanged.
        EXPECT_EQ(ReadAll(path), before);
        EXPECT_EQ(session.League().Name, openBefore.Name);
        EXPECT_EQ(session.League().TeamCount, openBefore.TeamCount);
        EXPECT_EQ(session.Matches().size(), 1u);
    }
    // No extra file is left in the user's folder.
    EXPECT_EQ(QDir(UserDir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The write happens in a child that is not the root user (who may write anywhere).
TEST_F(TWebUpdateTest, AReadOnlyFolderKeepsTheFileAndTheOpenLeague)
{
    const QString path = WriteUserLeague(QDate(2021, 3, 1));
    const QByteArray before = ReadAll(path);
    // The folder becomes read-only while the file stays writable, so the expected failure comes
    // from writing in the folder, not from the file.
    ASSERT_EQ(::chmod(QFile::encodeName(UserDir.path()).constData(), 0555), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);

    // Running in a child keeps any change of identity out of the test process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A root child drops its extra groups and switches to group and user 65534. If that fails,
        // it exits 3 and the test is skipped.
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        TLeagueSession session;
        session.OpenFile(path);
        try {
            // The child exits 0 when the update is refused with a permission error and the open
            // league and its one match are kept, 2 when it is refused in any other way, and 1 when
            // nothing is thrown.
            session.UpdateFromDownload(ServerBytes, false);
        } catch (const EKelvora &error) {
            const bool kept = session.League().Name == User.Name && session.Matches().size() == 1
                && error.Message.contains(QStringLiteral("ermission denied"));
            ::_exit(kept ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(QFile::encodeName(UserDir.path()).constData(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "cannot leave the root user here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadAll(path), before);
}

TEST(SoftwareVersion, OnlyTheAnnouncedFormAndComparedAsNumbers)
{
    struct TCase
    {
        const char *Text;
        bool Valid;
    };
    // Three dot-separated numbers, a single space, "Build" with a capital B, a single space and a
    // four-digit build are accepted; five digits are refused. Whitespace around the text is
    // trimmed, and any other text around the version refuses it.
    const TCase forms[] = {
        { "1.6.2 Build 2901", true },
        { "  1.6.2 Build 2901\r\n", true },
        { "10.20.30 Build 0001", true },
        { "1.7 Build 1", false },
        { "1.6.2 build 2901", false },
        { "1.6.2 Build 29011", false },
        { "1.6.2  Build 2901", false },
        { "<html>1.6.2 Build 2901</html>", false },
        { "<p>New Build coming soon. Version 1.6.2</p>", false },
        { "", false },
    };
    for (const TCase &c : forms) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ParseSoftwareVersion(c.Text).has_value(), c.Valid);
    }
    // Versions compare part by part as numbers, so 1.10 is newer than 1.9, and ToString drops
    // leading zeros.
    const auto v = [](const char *text) { return *ParseSoftwareVersion(text); };
    EXPECT_GT(v("1.10.0 Build 0001"), v("1.9.0 Build 0001"));
    EXPECT_GT(v("1.6.1 Build 2830"), v("1.6.1 Build 2829"));
    EXPECT_GT(v("2.0.0 Build 0001"), v("1.99.99 Build 9999"));
    EXPECT_EQ(v("1.6.1 Build 2829"), v("1.6.1 Build 2829"));
    EXPECT_EQ(v("01.6.1 Build 2829").ToString(), QStringLiteral("1.6.1 Build 2829"));
}

TEST_F(TWebUpdateTest, SoftwareCheckReportsTheServersVersionOrNothing)
{
    TUpdateServerProcess server(
        Root.path(), { QStringLiteral("--version"), QStringLiteral("1.10.0 Build 0042") });
    ASSERT_FALSE(server.BaseUrl().isEmpty()) << server.Log().toStdString();
    // run starts a check and waits for Finished in an event loop, and exactly one report must
    // come.
    const auto run = [](const TPreferences &prefs) {
        TSoftwareCheck check(prefs, Quick());
        std::optional<TSoftwareVersion> got;
        int reports = 0;
        QEventLoop loop;
        QObject::connect(&check, &TSoftwareCheck::Finished, &loop,
                         [&](std::optional<TSoftwareVersion> v) {
                             got = v;
                             ++reports;
                             loop.quit();
                         });
        check.Start();
        // The loop runs only if nothing has come yet, because a report sent during Start would
        // otherwise leave exec waiting with no quit.
        if (reports == 0)
            loop.exec();
        EXPECT_EQ(reports, 1);
        return got;
    };
    Prefs.UpdateServerURL = server.BaseUrl();
    const auto newest = run(Prefs);
    ASSERT_TRUE(newest.has_value());
    EXPECT_EQ(newest->ToString(), QStringLiteral("1.10.0 Build 0042"));

    TScriptedServer html([](const QByteArray &) {
        return TScriptedServer::Http(200, "<html>Build 2.0.0 Build 9999</html>");
    });
    Prefs.UpdateServerURL = html.BaseUrl();
    // An HTML body holding text that looks like a version gives no version.
    EXPECT_FALSE(run(Prefs).has_value());

    Prefs.UpdateServerURL = server.BaseUrl();
    Prefs.UseProxy = true;
    Prefs.ProxyPort = QStringLiteral("x");
    // A bad proxy port also gives no version, and still exactly one report.
    EXPECT_FALSE(run(Prefs).has_value());
}

TEST_F(TWebUpdateTest, ACheckDestroyedWhileRunningReportsNothing)
{
    TScriptedServer stalled([](const QByteArray &) { return QByteArray(); });
    Prefs.UpdateServerURL = stalled.BaseUrl();
    int reports = 0;
    {
        // The check lives in an inner scope and is destroyed after 100 ms, while the stalled
        // server still holds its connection.
        TSoftwareCheck check(Prefs, Quick());
        QObject::connect(&check, &TSoftwareCheck::Finished, &check,
                         [&](std::optional<TSoftwareVersion>) { ++reports; });
        check.Start();
        QEventLoop wait;
        QTimer::singleShot(100, &wait, &QEventLoop::quit);
        wait.exec();
    }
    // Longer than the time-out: a report would have come by now.
    QEventLoop wait;
    QTimer::singleShot(800, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_EQ(stalled.ConnectionCount(), 1);
    // The connection was made, yet the destroyed check never reported.
    EXPECT_EQ(reports, 0);
}

TEST(UpdateServerUrl, OnlyHttpAndHttpsBases)
{
    // A base without a trailing slash gets one before the script name, and the id is added as lid.
    EXPECT_EQ(UpdateServerUrl(QStringLiteral("https://h.example/k"), QStringLiteral("upd.php"), 12)
                  .toString(),
              QStringLiteral("https://h.example/k/upd.php?lid=12"));
    // Without a league id no query is added, and a trailing slash in the base is not doubled.
    EXPECT_EQ(UpdateServerUrl(QStringLiteral("http://h.example:81/"), QStringLiteral("softupd.php"))
                  .toString(),
              QStringLiteral("http://h.example:81/softupd.php"));
    // An empty base, a file or ftp base, one without a scheme and one without a host all give an
    // invalid URL.
    for (const char *bad : { "", "file:///etc/", "ftp://h.example/", "h.example/k", "https://" })
        EXPECT_FALSE(
            UpdateServerUrl(QString::fromLatin1(bad), QStringLiteral("upd.php"), 1).isValid())
            << bad;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
