// Load and attack runs of kelvora-update-server on loopback. Not a test: run
// it by hand (make bench runs it too) and copy its figures into
// docs/benchmarks.md. Every run is bounded in time and stops by itself.
//
//   update_server_load [--server PATH] [--run NAME]... [--seconds S]
//
// Runs (all by default):
//   normal     50 keep-alive connections: upd.php only, then checks and
//              downloads in turn; every answer compared with what it must be
//   slowloris  1,000 connections from 127.0.0.2 and 200 from 127.0.0.3-52
//              sending one header byte every 4 s (and coming back when
//              closed), while 8 clients make fresh requests
//   ranges     16 clients asking for a 1 MB league with 2,500 ranges each,
//              while 4 connections make checks
//   headers    one connection sending 4 M header lines (49 MB)
// Each prints the server's peak resident memory (VmRSS, sampled every 50 ms).

#include "core/league/league_file.h"
#include "support/league_builder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <httplib.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace kelvora;
using namespace kelvora::testing;
using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point start)
{
    return std::chrono::duration<double>(TClock::now() - start).count();
}

// The server under test on a free loopback port, its log in a file.
class TServer
{
public:
    TServer(const QString &program, const QString &root)
    {
        LogPath = LogDir.filePath(QStringLiteral("server.log"));
        Process.setProgram(program);
        Process.setArguments({ QStringLiteral("--root"), root, QStringLiteral("--listen"),
                               QStringLiteral("127.0.0.1:0") });
        Process.setStandardOutputFile(LogPath);
        Process.setStandardErrorFile(LogPath, QIODevice::Append);
        Process.start();
        if (!Process.waitForStarted(5000))
            return;
        static const QRegularExpression serving(QStringLiteral(" on 127\\.0\\.0\\.1:(\\d+)"));
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000 && Process.state() == QProcess::Running) {
            QFile log(LogPath);
            if (log.open(QIODevice::ReadOnly)) {
                const auto match = serving.match(QString::fromLocal8Bit(log.readAll()));
                if (match.hasMatch()) {
                    Port = match.captured(1).toInt();
                    return;
                }
            }
            QThread::msleep(10);
        }
    }
    ~TServer()
    {
        Process.terminate();
        if (!Process.waitForFinished(5000))
            Process.kill();
        Process.waitForFinished(5000);
    }
    int ServerPort() const { return Port; }
    qint64 Pid() const { return Process.processId(); }
    bool IsRunning() const { return Process.state() == QProcess::Running; }
    // How the process ended, once it has: "exit N" or "signal N".
    QString Ending()
    {
        if (Process.state() == QProcess::Running)
            return QStringLiteral("running");
        return Process.exitStatus() == QProcess::CrashExit
            ? QStringLiteral("crashed (exit code %1)").arg(Process.exitCode())
            : QStringLiteral("exit %1").arg(Process.exitCode());
    }
    qint64 LogLineCount() const
    {
        QFile log(LogPath);
        return log.open(QIODevice::ReadOnly) ? log.readAll().count('\n') : 0;
    }

private:
    QTemporaryDir LogDir;
    QString LogPath;
    QProcess Process;
    int Port = 0;
};

// The server's resident memory in KiB, from /proc.
long ResidentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

// Samples the server's memory every 50 ms while it lives.
class TMemoryWatch
{
public:
    explicit TMemoryWatch(qint64 pid)
        : Thread([this, pid] {
            while (!Done) {
                Peak = std::max(Peak.load(), ResidentKiB(pid));
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        })
    { }
    ~TMemoryWatch()
    {
        Done = true;
        Thread.join();
    }
    double PeakMB() const { return double(Peak) / 1024.0; }

private:
    std::atomic<bool> Done { false };
    std::atomic<long> Peak { 0 };
    std::thread Thread;
};

// A blocking loopback connection from `source`; -1 when refused.
int Connect(int port, const char *source = "127.0.0.1", bool blocking = true)
{
    const int fd
        = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
    sockaddr_in from {};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source, &from.sin_addr);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(quint16(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&from), sizeof from) != 0
        || (::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0
            && errno != EINPROGRESS)) {
        ::close(fd);
        return -1;
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

// One request on a fresh connection; the answer's body, or nothing when no
// whole answer came within `timeoutMs`.
std::string FreshRequest(int port, const std::string &path, int timeoutMs)
{
    const int fd = Connect(port);
    if (fd < 0)
        return {};
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: b\r\nConnection: close\r\n\r\n";
    std::string answer;
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
        const auto start = TClock::now();
        for (;;) {
            const int left = timeoutMs - int(SecondsSince(start) * 1000);
            pollfd ready { fd, POLLIN, 0 };
            if (left <= 0 || ::poll(&ready, 1, left) <= 0) {
                answer.clear();
                break;
            }
            char buffer[16384];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            answer.append(buffer, std::size_t(n));
        }
    }
    ::close(fd);
    const std::size_t end = answer.find("\r\n\r\n");
    if (answer.compare(0, 12, "HTTP/1.1 200") != 0 || end == std::string::npos)
        return {};
    return answer.substr(end + 4);
}

struct TLeagues
{
    QTemporaryDir Root;
    std::vector<std::string> Files;
    std::vector<std::string> Dates;
    // League 99: about 1 MB (long team names).
    std::string Large;
};

void WriteLeague(const QString &root, int lid, const QByteArray &bytes)
{
    QFile file(QDir(root).filePath(QStringLiteral("leagues/%1.kvl").arg(lid)));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Ten leagues of 20 teams and 380 matches, each with its own date, and one of about 1 MB.
void MakeLeagues(TLeagues &leagues)
{
    QDir(leagues.Root.path()).mkdir(QStringLiteral("leagues"));
    constexpr int LeagueCount = 10;
    leagues.Files.resize(LeagueCount + 1);
    leagues.Dates.resize(LeagueCount + 1);
    for (int lid = 1; lid <= LeagueCount; ++lid) {
        TLeague league = MakeNumberedLeague(20);
        league.UpdateId = quint16(lid);
        TMatchList matches;
        for (int k = 0; k < 380; ++k)
            matches.Append(Played(quint16(k / 10 + 1), quint16(k % 20 + 1),
                                  quint16((k + 7) % 20 + 1), quint16(k % 4), quint16(k % 3)));
        TWriteOptions stamp;
        stamp.StampDownloadDate = true;
        stamp.Today = QDate(2026, 1, lid);
        const QByteArray bytes = SerializeLeagueFile(league, matches, {}, stamp);
        if (lid == 1) {
            // Long team names make a large league the reader still takes.
            TLeague wide = league;
            for (int k = 1; k <= wide.TeamCount; ++k)
                wide.Teams[std::size_t(k)].Name
                    = QString::number(k) + QString(25000, QLatin1Char('x'));
            const QByteArray large = SerializeLeagueFile(wide, matches, {}, stamp);
            WriteLeague(leagues.Root.path(), 99, large);
            leagues.Large = large.toStdString();
        }
        matches.Clear();
        WriteLeague(leagues.Root.path(), lid, bytes);
        leagues.Files[std::size_t(lid)] = bytes.toStdString();
        leagues.Dates[std::size_t(lid)]
            = stamp.Today.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    }
}

// 50 keep-alive connections; `downloads`: every second request is updf.php.
void NormalRun(TServer &server, const TLeagues &leagues, int perConnection, bool downloads)
{
    TMemoryWatch memory(server.Pid());
    constexpr int Connections = 50;
    std::atomic<int> ok { 0 }, wrong { 0 }, failed { 0 };
    const auto start = TClock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < Connections; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", server.ServerPort());
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (int r = 0; r < perConnection; ++r) {
                const int lid = (c + r) % 10 + 1;
                const bool download = downloads && r % 2 == 1;
                const std::string path = std::string(download ? "/updf.php?lid=" : "/upd.php?lid=")
                    + std::to_string(lid);
                const auto result = client.Get(path.c_str());
                if (!result) {
                    ++failed;
                    continue;
                }
                const std::string &expected
                    = download ? leagues.Files[std::size_t(lid)] : leagues.Dates[std::size_t(lid)];
                if (result->status == 200 && result->body == expected)
                    ++ok;
                else
                    ++wrong;
            }
        });
    }
    for (std::thread &client : clients)
        client.join();
    const double seconds = SecondsSince(start);
    const int total = Connections * perConnection;
    std::printf("normal, %s: %d requests over %d connections: correct %d, wrong %d, failed %d; "
                "%.2f s, %.0f requests/s; server memory peak %.1f MB\n",
                downloads ? "checks and downloads in turn" : "upd.php only", total, Connections,
                ok.load(), wrong.load(), failed.load(), seconds, total / seconds, memory.PeakMB());
}

// Normal clients making fresh requests until `stop`; latencies in seconds,
// a request without an answer within 5 s counts as 5 s and failed.
struct TNormalTraffic
{
    std::vector<double> Latencies;
    int Failed = 0;
};

void RunNormalClients(int port, int clients, const std::atomic<bool> &stop, TNormalTraffic &out,
                      const std::string &expected)
{
    std::mutex lock;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            while (!stop) {
                const auto start = TClock::now();
                const std::string body
                    = FreshRequest(port, "/upd.php?lid=" + std::to_string(c % 10 + 1), 5000);
                const double seconds = SecondsSince(start);
                const std::lock_guard guard(lock);
                out.Latencies.push_back(body.empty() ? 5.0 : seconds);
                if (body.empty() || (c % 10 == 0 && body != expected))
                    ++out.Failed;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
}

void PrintLatencies(const char *what, TNormalTraffic &traffic)
{
    std::vector<double> &l = traffic.Latencies;
    std::sort(l.begin(), l.end());
    if (l.empty()) {
        std::printf("  %s: no requests\n", what);
        return;
    }
    const auto within = std::count_if(l.begin(), l.end(), [](double s) { return s <= 1.0; });
    std::printf("  %s: %zu requests, %.1f %% answered within 1 s, failed %d; "
                "p50 %.1f ms, p99 %.1f ms, max %.1f ms\n",
                what, l.size(), 100.0 * double(within) / double(l.size()), traffic.Failed,
                l[l.size() / 2] * 1000, l[std::min(l.size() - 1, l.size() * 99 / 100)] * 1000,
                l.back() * 1000);
}

// Slow clients: each connection sends its request line, then one header byte
// every 4 s; one the server closes is opened again after 1 s.
void SlowlorisRun(TServer &server, const TLeagues &leagues, int seconds)
{
    struct TSlow
    {
        std::string Source;
        int Fd = -1;
        TClock::time_point Next {};
        int Sent = 0;
    };
    std::vector<TSlow> slow;
    for (int i = 0; i < 1000; ++i)
        slow.push_back({ "127.0.0.2" });
    for (int a = 0; a < 50; ++a)
        for (int i = 0; i < 4; ++i)
            slow.push_back({ "127.0.0." + std::to_string(3 + a) });

    TMemoryWatch memory(server.Pid());
    std::atomic<bool> stop { false };
    long opened = 0, closedByServer = 0;
    std::thread attack([&] {
        const std::string line = "GET /upd.php?lid=1 HTTP/1.1\r\n";
        const std::string dribble
            = "X-Slow: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n";
        while (!stop) {
            const auto now = TClock::now();
            for (TSlow &s : slow) {
                if (s.Fd >= 0) {
                    // A connection the server ended reads as closed.
                    char buffer[512];
                    const ssize_t n = ::recv(s.Fd, buffer, sizeof buffer, MSG_DONTWAIT);
                    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                        ::close(s.Fd);
                        s.Fd = -1;
                        ++closedByServer;
                        s.Next = now + std::chrono::seconds(1);
                        continue;
                    }
                }
                if (now < s.Next)
                    continue;
                if (s.Fd < 0) {
                    s.Fd = Connect(server.ServerPort(), s.Source.c_str(), false);
                    ++opened;
                    s.Sent = 0;
                    s.Next = now + std::chrono::milliseconds(100);
                    continue;
                }
                const char byte = s.Sent < int(line.size())
                    ? line[std::size_t(s.Sent)]
                    : dribble[std::size_t(s.Sent - int(line.size())) % dribble.size()];
                // The request line goes at once, the header fields a byte at a time.
                if (s.Sent == 0) {
                    ::send(s.Fd, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                    s.Sent = int(line.size());
                } else {
                    ::send(s.Fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                    ++s.Sent;
                }
                s.Next = now + std::chrono::seconds(4);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (TSlow &s : slow)
            if (s.Fd >= 0)
                ::close(s.Fd);
    });
    // Let the slow connections settle in before the measured traffic starts.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    std::atomic<bool> normalStop { false };
    TNormalTraffic traffic;
    std::thread normal(
        [&] { RunNormalClients(server.ServerPort(), 8, normalStop, traffic, leagues.Dates[1]); });
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    normalStop = true;
    normal.join();
    stop = true;
    attack.join();
    std::printf("slowloris, %d s: 1,200 slow connections (1,000 from 127.0.0.2, 4 from each of "
                "127.0.0.3-52): %ld opened, %ld closed by the server; server memory peak %.1f MB, "
                "%s\n",
                seconds, opened, closedByServer, memory.PeakMB(), qPrintable(server.Ending()));
    PrintLatencies("8 clients, a fresh connection per upd.php", traffic);
}

// Clients asking for the 1 MB league with 2,500 ranges, reading every answer.
void RangesRun(TServer &server, const TLeagues &leagues, int seconds)
{
    std::string request = "GET /updf.php?lid=99 HTTP/1.1\r\nHost: b\r\nRange: bytes=0-";
    for (int i = 1; i < 2500; ++i)
        request += ",0-";
    request += "\r\n\r\n";
    TMemoryWatch memory(server.Pid());
    std::atomic<bool> stop { false };
    std::atomic<long long> sent { 0 }, received { 0 }, answers { 0 }, whole { 0 };
    std::vector<std::thread> attackers;
    for (int c = 0; c < 16; ++c) {
        attackers.emplace_back([&] {
            while (!stop) {
                const int fd = Connect(server.ServerPort());
                if (fd < 0)
                    return;
                timeval wait { 5, 0 };
                setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
                while (!stop) {
                    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL)
                        != ssize_t(request.size()))
                        break;
                    sent += qint64(request.size());
                    // Read one answer: head, then Content-Length bytes.
                    std::string answer;
                    std::size_t need = std::string::npos;
                    char buffer[65536];
                    while (answer.size() < need) {
                        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                        if (n <= 0)
                            break;
                        received += n;
                        answer.append(buffer, std::size_t(n));
                        const std::size_t end = answer.find("\r\n\r\n");
                        const std::size_t field = answer.find("Content-Length: ");
                        if (need == std::string::npos && end != std::string::npos && field < end)
                            need = end + 4 + std::stoul(answer.substr(field + 16));
                        if (answer.size() > 8u << 20)
                            break;
                    }
                    if (answer.size() < need)
                        break;
                    ++answers;
                    if (answer.compare(0, 12, "HTTP/1.1 200") == 0
                        && answer.substr(answer.find("\r\n\r\n") + 4) == leagues.Large)
                        ++whole;
                }
                ::close(fd);
            }
        });
    }
    std::atomic<bool> normalStop { false };
    TNormalTraffic traffic;
    std::thread normal(
        [&] { RunNormalClients(server.ServerPort(), 4, normalStop, traffic, leagues.Dates[1]); });
    const auto start = TClock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    normalStop = true;
    normal.join();
    stop = true;
    for (std::thread &t : attackers)
        t.join();
    const double elapsed = SecondsSince(start);
    std::printf("ranges, %d s: 16 clients, 2,500 ranges a request, league of %zu bytes: "
                "%lld answers (%lld the whole file once), %.1f MB sent to the server, %.1f MB "
                "received; server memory peak %.1f MB, %s\n",
                seconds, leagues.Large.size(), answers.load(), whole.load(), double(sent) / 1e6,
                double(received) / 1e6, memory.PeakMB(), qPrintable(server.Ending()));
    std::printf("  normal traffic meanwhile: %.0f requests/s\n",
                double(traffic.Latencies.size()) / elapsed);
    PrintLatencies("4 clients, a fresh connection per upd.php", traffic);
}

// One connection sending 4 M header lines (49 MB) as fast as the server takes them.
void HeaderFloodRun(TServer &server)
{
    TMemoryWatch memory(server.Pid());
    const int fd = Connect(server.ServerPort());
    const std::string line = "GET /upd.php?lid=1 HTTP/1.1\r\n";
    ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
    std::string block;
    for (int i = 0; i < 4096; ++i)
        block += "X-Flood: abc\r\n";
    timeval wait { 15, 0 };
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    long long accepted = 0;
    const auto start = TClock::now();
    for (int i = 0; i < 1024 && SecondsSince(start) < 60; ++i) {
        const ssize_t n = ::send(fd, block.data(), block.size(), MSG_NOSIGNAL);
        if (n <= 0)
            break;
        accepted += n;
    }
    ::send(fd, "\r\n", 2, MSG_NOSIGNAL);
    std::string answer;
    timeval readWait { 15, 0 };
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &readWait, sizeof readWait);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0 && answer.size() < 4096)
        answer.append(buffer, std::size_t(n));
    ::close(fd);
    std::printf("headers: 4 M header lines (%.1f MB) on one connection: %.1f MB taken before the "
                "server stopped reading, answer \"%s\"; server memory peak %.1f MB, %s\n",
                double(block.size()) * 1024 / 1e6, double(accepted) / 1e6,
                answer.substr(0, answer.find("\r\n")).c_str(), memory.PeakMB(),
                qPrintable(server.Ending()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString program = QStringLiteral(KELVORA_UPDATE_SERVER);
    QStringList runs;
    int seconds = 20;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--server"))
            program = args[i + 1];
        else if (args[i] == QLatin1String("--run"))
            runs << args[i + 1];
        else if (args[i] == QLatin1String("--seconds"))
            seconds = args[i + 1].toInt();
    }
    if (runs.isEmpty())
        runs = QStringList { QStringLiteral("normal"), QStringLiteral("slowloris"),
                             QStringLiteral("ranges"), QStringLiteral("headers") };

    TLeagues leagues;
    MakeLeagues(leagues);
    std::printf("server: %s; leagues of %zu bytes (one of %zu bytes)\n", qPrintable(program),
                leagues.Files[1].size(), leagues.Large.size());
    bool allUp = true;
    for (const QString &run : runs) {
        // Each run against a fresh server, so that one's damage does not hide another's.
        TServer server(program, leagues.Root.path());
        if (server.ServerPort() <= 0) {
            std::fprintf(stderr, "the server did not start\n");
            return 1;
        }
        std::printf("server memory at start: %.1f MB\n", double(ResidentKiB(server.Pid())) / 1024);
        std::fflush(stdout);
        if (run == QLatin1String("normal")) {
            NormalRun(server, leagues, 400, false);
            NormalRun(server, leagues, 80, true);
        } else if (run == QLatin1String("slowloris")) {
            SlowlorisRun(server, leagues, seconds);
        } else if (run == QLatin1String("ranges")) {
            RangesRun(server, leagues, seconds);
        } else if (run == QLatin1String("headers")) {
            HeaderFloodRun(server);
        }
        std::printf("  log lines: %lld\n", server.LogLineCount());
        std::fflush(stdout);
        allUp = allUp && server.IsRunning();
    }
    return allUp ? 0 : 1;
}
