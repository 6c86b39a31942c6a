// kelvora-cli update against the real update server.

#include "core/league/league_file.h"
#include "support/cli_runner.h"
#include "support/drip_server.h"
#include "support/file_bytes.h"
#include "support/league_builder.h"
#include "support/update_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace kelvora;
using namespace kelvora::testing;

QByteArray LeagueBytes(const TLeague &league, std::initializer_list<TMatchEntry> entries,
                       const QDate &stamp = {})
{
    TMatchList matches = MakeList(entries);
    TWriteOptions options;
    options.StampDownloadDate = stamp.isValid();
    options.Today = stamp;
    QByteArray bytes = SerializeLeagueFile(league, matches, {}, options);
    matches.Clear();
    return bytes;
}

struct TUpdateCliTest : ::testing::Test
{
    QTemporaryDir Root;
    QTemporaryDir UserDir;
    QString UserPath;
    TLeague User = MakeLeague({ "Alpha", "Bravo" });

    void SetUp() override
    {
        // Each fixture needs two writable temporary directories, one for the server's data and one
        // for the user's file; a failed ASSERT here skips the test body.
        ASSERT_TRUE(Root.isValid() && UserDir.isValid());
        ASSERT_TRUE(QDir(Root.path()).mkdir(QStringLiteral("leagues")));
        // The server league has three teams, one played and one upcoming match, and a stamped
        // download date. An update from it turns the user's two teams and one match into three and
        // two, which the first test checks. Its file is named after its update number 5, the
        // number the user league carries, and a league numbered 6 finds nothing on this server.
        TLeague server = MakeLeague({ "North", "South", "East" });
        server.UpdateId = 5;
        WriteAll(
            QDir(Root.path()).filePath(QStringLiteral("leagues/5.kvl")),
            LeagueBytes(server, { Played(1, 1, 2, 1, 0), Upcoming(2, 2, 3) }, QDate(2022, 9, 10)));
        // These defaults let an update go ahead. The refusal test overrides EditedAfterDownload
        // and UpdateId case by case.
        User.Name = QStringLiteral("Mine");
        User.UpdateId = 5;
        User.EditedAfterDownload = false;
        UserPath = QDir(UserDir.path()).filePath(QStringLiteral("mine.kvl"));
    }

    // Rewrites the user file from the current User fields with one played match, stamped with the
    // given download date. The tests set this date equal to, or older than, the server league's
    // stamp to choose between upToDate and updated.
    void WriteUser(const QDate &downloaded)
    {
        WriteAll(UserPath, LeagueBytes(User, { Played(1, 2, 1, 0, 0) }, downloaded));
    }

    // Parses stdout as one JSON object. Output that is not JSON gives an empty object, so value()
    // returns empty strings and the expectation fails instead of crashing.
    static QJsonObject Json(const TRun &run) { return QJsonDocument::fromJson(run.Out).object(); }
};

TEST_F(TUpdateCliTest, UpdatesOrSaysUpToDate)
{
    TUpdateServerProcess server(Root.path());
    // An empty base URL means the server process did not come up; its log goes into the failure
    // message.
    ASSERT_FALSE(server.BaseUrl().isEmpty()) << server.Log().toStdString();
    const QStringList args { QStringLiteral("update"), UserPath, QStringLiteral("--base-url"),
                             server.BaseUrl() };

    // The user file carries the same download date as the server league, so the command must
    // report upToDate, echo the server's date in day.month.year form and write nothing.
    WriteUser(QDate(2022, 9, 10));
    const QByteArray upToDate = ReadAll(UserPath);
    TRun run = RunCli(args);
    EXPECT_EQ(run.ExitCode, 0) << run.Err.constData();
    EXPECT_EQ(Json(run).value(QStringLiteral("outcome")).toString(), QStringLiteral("upToDate"));
    EXPECT_EQ(Json(run).value(QStringLiteral("serverDate")).toString(),
              QStringLiteral("10.09.2022"));
    EXPECT_EQ(ReadAll(UserPath), upToDate);

    // One day older than the server's stamp, so the league is replaced. The name stays the user's,
    // the teams and matches come from the server, and the download date becomes the day the
    // command ran.
    WriteUser(QDate(2022, 9, 9));
    run = RunCli(args);
    EXPECT_EQ(run.ExitCode, 0) << run.Err.constData();
    EXPECT_EQ(Json(run).value(QStringLiteral("outcome")).toString(), QStringLiteral("updated"));
    // Value() assumes the read succeeded.
    auto [read, matches, picture, additionsProblem] = ReadLeagueFile(UserPath).Value();
    EXPECT_EQ(read.Name, QStringLiteral("Mine"));
    EXPECT_EQ(read.TeamCount, 3);
    EXPECT_EQ(matches.size(), 2u);
    EXPECT_EQ(QDate(read.DownloadYear, read.DownloadMonth, read.DownloadDay), QDate::currentDate());
    matches.Clear();
}

TEST_F(TUpdateCliTest, RefusesWhatItMustNotTouch)
{
    TUpdateServerProcess server(Root.path());
    ASSERT_FALSE(server.BaseUrl().isEmpty()) << server.Log().toStdString();
    struct TCase
    {
        const char *Name;
        bool Edited;
        quint16 UpdateId;
        bool Force;
        QString BaseUrl;
        int ExitCode;
        const char *Message;
    };
    // An edited file needs --force. Update number 0 marks a league of the user's own. Number 6 is
    // not on the server. A local port with no listener makes the check fail. A URL that is not
    // http is a usage error with exit code 2, whereas refusals and network failures give 1.
    const TCase cases[] = {
        { "edited", true, 5, false, server.BaseUrl(), 1, "--force" },
        { "edited, forced", true, 5, true, server.BaseUrl(), 0, "" },
        { "own league", false, 0, false, server.BaseUrl(), 1, "update number is 0" },
        { "unknown league", false, 6, false, server.BaseUrl(), 1, "Not Found" },
        { "no server", false, 5, false, QStringLiteral("http://127.0.0.1:1/"), 1, "check failed" },
        { "not http", false, 5, false, QStringLiteral("file:///etc/"), 2, "--base-url" },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        User.EditedAfterDownload = c.Edited;
        User.UpdateId = c.UpdateId;
        // An old download date guarantees that any update the command allows changes the file, so
        // the byte comparisons below tell writing from not writing.
        WriteUser(QDate(2022, 1, 1));
        const QByteArray before = ReadAll(UserPath);
        QStringList args { QStringLiteral("update"), UserPath, QStringLiteral("--base-url"),
                           c.BaseUrl };
        if (c.Force)
            args << QStringLiteral("--force");
        const TRun run = RunCli(args);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Err.constData();
        // The forced case has an empty message, which any stderr contains.
        EXPECT_TRUE(run.Err.contains(c.Message)) << run.Err.constData();
        // A refused run must print no JSON and leave the file byte for byte as it was.
        if (c.ExitCode != 0) {
            EXPECT_TRUE(run.Out.isEmpty());
            EXPECT_EQ(ReadAll(UserPath), before);
        } else {
            EXPECT_NE(ReadAll(UserPath), before);
        }
    }
}

// Updating through a link replaces the league it leads to and keeps the link.
TEST_F(TUpdateCliTest, ALinkToTheLeagueStaysALink)
{
    TUpdateServerProcess server(Root.path());
    ASSERT_FALSE(server.BaseUrl().isEmpty()) << server.Log().toStdString();
    WriteUser(QDate(2022, 9, 9));
    const QString link = QDir(UserDir.path()).filePath(QStringLiteral("link.kvl"));
    // QFile::link makes a symbolic link to the user's league.
    ASSERT_TRUE(QFile::link(UserPath, link));
    const TRun run = RunCli(
        { QStringLiteral("update"), link, QStringLiteral("--base-url"), server.BaseUrl() });
    EXPECT_EQ(run.ExitCode, 0) << run.Err.constData();
    EXPECT_EQ(Json(run).value(QStringLiteral("outcome")).toString(), QStringLiteral("updated"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // The file is read through its real path to show that the target, not the link, got the
    // server's three teams.
    auto [read, matches, picture, additionsProblem] = ReadLeagueFile(UserPath).Value();
    EXPECT_EQ(read.TeamCount, 3);
    matches.Clear();
    // Exactly the league and the link remain. Hidden entries are counted too, so a leftover
    // temporary or backup file would raise the count.
    EXPECT_EQ(QDir(UserDir.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .size(),
              2);
}

// A server that sends its answer a byte at a time never holds the command
// longer than --timeout: each byte comes well within the pause allowed
// between pieces of data, so only the deadline of the whole request ends it.
TEST_F(TUpdateCliTest, ADrippingServerEndsAtTheDeadline)
{
    using namespace std::chrono_literals;
    // The dripping answer carries the same date as the user file, so a read that completes ends as
    // upToDate.
    TDripServer server("10.09.2022", 400ms);
    ASSERT_FALSE(server.BaseUrl().isEmpty());
    WriteUser(QDate(2022, 9, 10));
    const QByteArray before = ReadAll(UserPath);

    const TRun cut = RunCli({ QStringLiteral("update"), UserPath, QStringLiteral("--base-url"),
                              server.BaseUrl(), QStringLiteral("--timeout"), QStringLiteral("1") });
    EXPECT_EQ(cut.ExitCode, 1) << cut.Err.constData();
    EXPECT_TRUE(cut.Err.contains("deadline of 1 seconds")) << cut.Err.constData();
    // A request cut off at the deadline leaves the user file unchanged.
    EXPECT_EQ(ReadAll(UserPath), before);

    // The same answer within a longer deadline is read whole.
    const TRun whole
        = RunCli({ QStringLiteral("update"), UserPath, QStringLiteral("--base-url"),
                   server.BaseUrl(), QStringLiteral("--timeout"), QStringLiteral("30") });
    EXPECT_EQ(whole.ExitCode, 0) << whole.Err.constData();
    EXPECT_EQ(Json(whole).value(QStringLiteral("outcome")).toString(), QStringLiteral("upToDate"));
}

// Every case here ends with exit code 2. With no --base-url, and with the given non-local one, the
// command reports that no update server is set. A zero or non-numeric --timeout is rejected before
// any connection, because the URL in those cases points at a port with no listener, which would
// otherwise fail with exit code 1.
TEST_F(TUpdateCliTest, BadTimeoutsAndNoServerAreUsageErrors)
{
    WriteUser(QDate(2022, 9, 10));
    const struct
    {
        QStringList Args;
        const char *Message;
    } cases[] = {
        { {}, "no update server is set" },
        { { QStringLiteral("--base-url"), QStringLiteral("https://update.orvanti.example/k/") },
          "no update server is set" },
        { { QStringLiteral("--base-url"), QStringLiteral("http://127.0.0.1:1/"),
            QStringLiteral("--timeout"), QStringLiteral("0") },
          "--timeout" },
        { { QStringLiteral("--base-url"), QStringLiteral("http://127.0.0.1:1/"),
            QStringLiteral("--timeout"), QStringLiteral("soon") },
          "--timeout" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Args.join(QLatin1Char(' ')).toStdString());
        // The case's arguments follow the command name and the league path.
        const TRun run = RunCli(QStringList { QStringLiteral("update"), UserPath } + c.Args);
        EXPECT_EQ(run.ExitCode, 2) << run.Err.constData();
        EXPECT_TRUE(run.Err.contains(c.Message)) << run.Err.constData();
    }
}

} // namespace
