// The leagues exported as plain files (kelvora-update-server --export-static)
// behind nginx with the configuration the project ships: nginx runs as an
// ordinary process on a free loopback port, and kelvora-cli updates a league
// from it. Every protocol answer is compared with the project's own server.

#include "core/league/league_file.h"
#include "support/cli_runner.h"
#include "support/file_bytes.h"
#include "support/league_builder.h"
#include "support/update_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace kelvora;
using namespace kelvora::testing;

QString FindNginx()
{
    // PATH is searched first, then sbin folders that are often missing from an ordinary user's
    // PATH. An empty result makes SetUp skip the tests.
    const QString inPath = QStandardPaths::findExecutable(QStringLiteral("nginx"));
    return inPath.isEmpty()
        ? QStandardPaths::findExecutable(QStringLiteral("nginx"),
                                         { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                           QStringLiteral("/usr/local/sbin") })
        : inPath;
}

int FreePort()
{
    // Port 0 lets the system choose a free port. The probe stops listening when it goes out of
    // scope, so nginx can bind the port afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Status stays 0 when the connection fails or the answer is too short to hold a status.
struct TAnswer
{
    int Status = 0;
    QByteArray Body;
    QByteArray Head;
};

// One raw HTTP/1.1 request; the status and body of its answer.
TAnswer Ask(int port, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    TAnswer answer;
    if (!socket.waitForConnected(3000))
        return answer;
    socket.write(request);
    QByteArray received;
    // This reads until 3 s pass with no new data; with Connection: close the peer's close ends the
    // wait earlier. The status is taken from bytes 9 to 11, just after "HTTP/1.1 ".
    while (socket.waitForReadyRead(3000))
        received += socket.readAll();
    received += socket.readAll();
    const qsizetype end = received.indexOf("\r\n\r\n");
    answer.Head = received.left(end);
    answer.Status = received.mid(9, 3).toInt();
    answer.Body = end < 0 ? QByteArray() : received.mid(end + 4);
    return answer;
}

// nginx with the shipped configuration serving `root` on `port`, its
// prefix, pid file, logs and temporary paths in a folder of its own.
class TNginx
{
public:
    TNginx(const QString &program, const QString &root, int port)
    {
        // The shipped site file is copied with its listen and root lines rewritten; if either line
        // is not found, replace leaves the file unchanged. The generated main file puts the pid
        // file, the logs and every temporary path under Prefix and then includes the site file.
        const QDir dir(Prefix.path());
        QByteArray site = ReadAll(QStringLiteral(KELVORA_NGINX_CONF));
        // The two lines a publisher adapts.
        site.replace("listen 8080;", "listen 127.0.0.1:" + QByteArray::number(port) + ";");
        site.replace("root /srv/kelvora/static;", "root " + root.toUtf8() + ";");
        WriteAll(dir.filePath(QStringLiteral("kelvora-update.conf")), site);
        const QByteArray p = Prefix.path().toUtf8();
        WriteAll(dir.filePath(QStringLiteral("nginx.conf")),
                 "worker_processes 1;\npid " + p + "/nginx.pid;\nerror_log " + p
                     + "/error.log info;\nevents { worker_connections 64; }\nhttp {\n"
                       "    access_log "
                     + p + "/access.log;\n    client_body_temp_path " + p
                     + "/body;\n    proxy_temp_path " + p + "/proxy;\n    fastcgi_temp_path " + p
                     + "/fastcgi;\n    uwsgi_temp_path " + p + "/uwsgi;\n    scgi_temp_path " + p
                     + "/scgi;\n    include " + p + "/kelvora-update.conf;\n}\n");
        // In the foreground and in one process, so that it never changes user.
        Process.start(program,
                      { QStringLiteral("-p"), Prefix.path(), QStringLiteral("-e"),
                        dir.filePath(QStringLiteral("error.log")), QStringLiteral("-c"),
                        dir.filePath(QStringLiteral("nginx.conf")), QStringLiteral("-g"),
                        QStringLiteral("daemon off; master_process off;") });
        // Readiness is probed by connecting every 50 ms, for up to 10 s or until nginx exits. If
        // no probe succeeds, Ready stays false and the test prints the error log.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000 && Process.state() != QProcess::NotRunning) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, quint16(port));
            if (probe.waitForConnected(200)) {
                Ready = true;
                return;
            }
            QThread::msleep(50);
        }
    }
    ~TNginx()
    {
        // This first asks nginx to stop, then kills it if it has not ended within 5 s, and waits
        // again so the process is gone before Prefix is removed.
        Process.terminate();
        if (!Process.waitForFinished(5000))
            Process.kill();
        Process.waitForFinished(5000);
    }
    bool IsReady() const { return Ready; }
    QString ErrorLog() const
    {
        // A note is appended when nginx is no longer running, which explains an empty or cut-off
        // log.
        return QString::fromUtf8(ReadAll(QDir(Prefix.path()).filePath(QStringLiteral("error.log"))))
            + QString::fromUtf8(Process.state() == QProcess::NotRunning ? "(nginx has ended)" : "");
    }

private:
    // Prefix is declared before Process, so the folder outlives the process object.
    QTemporaryDir Prefix;
    QProcess Process;
    bool Ready = false;
};

struct TNginxStaticTest : ::testing::Test
{
    QTemporaryDir Root;
    QTemporaryDir UserDir;
    QString Nginx;
    QString Static;

    void SetUp() override
    {
        Nginx = FindNginx();
        if (Nginx.isEmpty())
            GTEST_SKIP() << "nginx is not installed (scripts/install-deps.sh installs nginx-light)";
        ASSERT_TRUE(Root.isValid() && UserDir.isValid());
        ASSERT_TRUE(QDir(Root.path()).mkdir(QStringLiteral("leagues")));
        // League 5 has three teams, one played and one upcoming match, and the server date
        // 10.09.2022 that the update test expects as serverDate.
        TLeague server = MakeLeague({ "North", "South", "East" });
        server.UpdateId = 5;
        TMatchList matches = MakeList({ Played(1, 1, 2, 1, 0), Upcoming(2, 2, 3) });
        TWriteOptions stamp;
        stamp.StampDownloadDate = true;
        stamp.Today = QDate(2022, 9, 10);
        const QByteArray bytes = SerializeLeagueFile(server, matches, {}, stamp);
        matches.Clear();
        WriteAll(QDir(Root.path()).filePath(QStringLiteral("leagues/5.kvl")), bytes);
        // A damaged league is left out of the export, as the server refuses it.
        WriteAll(QDir(Root.path()).filePath(QStringLiteral("leagues/6.kvl")), bytes.left(30));

        Static = QDir(Root.path()).filePath(QStringLiteral("static"));
        QProcess exporter;
        exporter.start(QStringLiteral(KELVORA_UPDATE_SERVER),
                       { QStringLiteral("--root"), Root.path(), QStringLiteral("--version"),
                         QStringLiteral("1.6.2 Build 2901"), QStringLiteral("--download-page"),
                         QStringLiteral("https://example.org/download"),
                         QStringLiteral("--export-static"), Static });
        ASSERT_TRUE(exporter.waitForFinished(30000));
        // 1: one league (6) was left out.
        EXPECT_EQ(exporter.exitCode(), 1) << exporter.readAllStandardError().constData();
        const QByteArray said = exporter.readAllStandardError();
        EXPECT_TRUE(said.contains("left out leagues/6.kvl")) << said.constData();
        EXPECT_TRUE(said.contains("1 leagues written")) << said.constData();
        // nginx may serve as another user: the files must be readable by all.
        for (const QString &path : { Root.path(), Static })
            QFile::setPermissions(path,
                                  QFile::permissions(path) | QFile::ReadOther | QFile::ExeOther
                                      | QFile::ReadGroup | QFile::ExeGroup);
    }
};

TEST_F(TNginxStaticTest, KelvoraCliUpdatesFromNginx)
{
    const int port = FreePort();
    TNginx nginx(Nginx, Static, port);
    ASSERT_TRUE(nginx.IsReady()) << nginx.ErrorLog().toStdString();
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(port);

    // The user's copy has the same update id 5 but only two teams and a download date one day
    // before the server's, so the first run must replace its data while keeping the name "Mine".
    TLeague user = MakeLeague({ "Alpha", "Bravo" });
    user.Name = QStringLiteral("Mine");
    user.UpdateId = 5;
    user.EditedAfterDownload = false;
    TMatchList mine = MakeList({ Played(1, 2, 1, 0, 0) });
    TWriteOptions downloaded;
    downloaded.StampDownloadDate = true;
    downloaded.Today = QDate(2022, 9, 9);
    const QString userPath = QDir(UserDir.path()).filePath(QStringLiteral("mine.kvl"));
    WriteAll(userPath, SerializeLeagueFile(user, mine, {}, downloaded));
    mine.Clear();

    const QStringList args { QStringLiteral("update"), userPath, QStringLiteral("--base-url"),
                             base };
    TRun run = RunCli(args);
    ASSERT_EQ(run.ExitCode, 0) << run.Err.constData() << nginx.ErrorLog().toStdString();
    QJsonObject said = QJsonDocument::fromJson(run.Out).object();
    EXPECT_EQ(said.value(QStringLiteral("outcome")).toString(), QStringLiteral("updated"));
    EXPECT_EQ(said.value(QStringLiteral("serverDate")).toString(), QStringLiteral("10.09.2022"));
    auto [read, matches, picture, additionsProblem] = ReadLeagueFile(userPath).Value();
    EXPECT_EQ(read.Name, QStringLiteral("Mine"));
    EXPECT_EQ(read.TeamCount, 3);
    EXPECT_EQ(matches.size(), 2u);
    matches.Clear();

    // Once the league is updated, the same command must report that it is up to date.
    run = RunCli(args);
    ASSERT_EQ(run.ExitCode, 0) << run.Err.constData();
    said = QJsonDocument::fromJson(run.Out).object();
    EXPECT_EQ(said.value(QStringLiteral("outcome")).toString(), QStringLiteral("upToDate"));
}

TEST_F(TNginxStaticTest, NginxAnswersAsTheServerDoes)
{
    const int port = FreePort();
    TNginx nginx(Nginx, Static, port);
    ASSERT_TRUE(nginx.IsReady()) << nginx.ErrorLog().toStdString();
    TUpdateServerProcess server(
        Root.path(), { QStringLiteral("--version"), QStringLiteral("1.6.2 Build 2901") });
    ASSERT_GT(server.ServerPort(), 0) << server.Log().toStdString();

    std::string ranges = "bytes=0-";
    for (int i = 1; i < 2500; ++i)
        ranges += ",0-";
    struct TCase
    {
        QByteArray Request;
        int Status;
    };
    const QByteArray end = " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    // The lid must be a plain decimal: 10 digits with leading zeros pass, but 11 digits, a sign, a
    // repeated lid or a path are 400. 4294967296, which is 2^32, is 404, not 400. The raw league
    // files and the static layout paths are not reachable by their own names.
    const TCase cases[] = {
        { "GET /upd.php?lid=5" + end, 200 },
        { "GET /upd.php?lid=0000000005" + end, 200 },
        { "GET /updf.php?lid=5" + end, 200 },
        { "GET /updf.php?lid=005" + end, 200 },
        { "HEAD /upd.php?lid=5" + end, 200 },
        { "GET /softupd.php" + end, 200 },
        { "GET /upd.php?lid=00000000005" + end, 400 },
        { "GET /upd.php?lid=5&lid=5" + end, 400 },
        { "GET /upd.php?lid=-5" + end, 400 },
        { "GET /updf.php?lid=../leagues/5" + end, 400 },
        { "GET /updf.php" + end, 400 },
        { "GET /upd.php?lid=7" + end, 404 },
        { "GET /updf.php?lid=4294967296" + end, 404 },
        { "GET /leagues/5.kvl" + end, 404 },
        { "GET /upd/5.txt" + end, 404 },
        { "GET /" + end, 404 },
        { "POST /upd.php?lid=5" + end, 405 },
        { "DELETE /updf.php?lid=5" + end, 405 },
        { "GET /updf.php?lid=5 HTTP/1.1\r\nHost: x\r\nRange: " + QByteArray::fromStdString(ranges)
              + "\r\nConnection: close\r\n\r\n",
          200 },
    };
    // Each request goes to both servers. Both must give the expected status, nginx's body must
    // equal the server's, and a 200 to anything but HEAD must have a body.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Request.left(c.Request.indexOf('\r')).toStdString());
        const TAnswer ours = Ask(server.ServerPort(), c.Request);
        const TAnswer theirs = Ask(port, c.Request);
        EXPECT_EQ(ours.Status, c.Status);
        EXPECT_EQ(theirs.Status, c.Status) << theirs.Head.constData();
        EXPECT_EQ(theirs.Body, ours.Body);
        if (c.Status == 200 && !c.Request.startsWith("HEAD")) {
            EXPECT_FALSE(theirs.Body.isEmpty());
        }
    }

    // The download page: a redirect from the server, a page that redirects from nginx.
    const TAnswer page = Ask(port, "GET /download.php" + end);
    EXPECT_EQ(page.Status, 200);
    EXPECT_TRUE(page.Body.contains("url=https://example.org/download")) << page.Body.constData();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
