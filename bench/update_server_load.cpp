// Load run of kelvora-update-server: 50 concurrent keep-alive loopback
// connections send check and download requests for several leagues; every
// answer is compared with what it must be. Prints the requests per second and
// the server's resident memory before and after. Not a test: run it by hand
// (make bench runs it too) and copy its figures into docs/benchmarks.md.
//
//   update_server_load [--connections N] [--requests-per-connection M]

#include "core/league/league_file.h"
#include "support/league_builder.h"
#include "support/update_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <httplib.h>
#include <thread>
#include <vector>

namespace {

using namespace kelvora;
using namespace kelvora::testing;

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int connections = 50;
    int perConnection = 80;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--connections"))
            connections = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--requests-per-connection"))
            perConnection = args[i + 1].toInt();
    }

    // Ten leagues of 20 teams and 380 matches, each with its own date.
    QTemporaryDir root;
    QDir(root.path()).mkdir(QStringLiteral("leagues"));
    constexpr int LeagueCount = 10;
    std::vector<std::string> files(LeagueCount + 1);
    std::vector<std::string> dates(LeagueCount + 1);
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
        FreeMatchList(matches);
        QFile file(QDir(root.path()).filePath(QStringLiteral("leagues/%1.kvl").arg(lid)));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        files[lid] = bytes.toStdString();
        dates[lid] = stamp.Today.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    }

    TUpdateServerProcess server(root.path());
    if (server.ServerPort() <= 0) {
        std::fprintf(stderr, "the server did not start:\n%s\n", qPrintable(server.Log()));
        return 1;
    }
    const long before = ResidentKiB(server.Pid());

    std::atomic<int> ok { 0 };
    std::atomic<int> wrong { 0 };
    std::atomic<int> failed { 0 };
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < connections; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", server.ServerPort());
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (int r = 0; r < perConnection; ++r) {
                const int lid = (c + r) % LeagueCount + 1;
                const bool download = r % 2 == 1;
                const std::string path = std::string(download ? "/updf.php?lid=" : "/upd.php?lid=")
                    + std::to_string(lid);
                const auto result = client.Get(path.c_str());
                if (!result) {
                    ++failed;
                    continue;
                }
                const std::string &expected = download ? files[lid] : dates[lid];
                if (result->status == 200 && result->body == expected)
                    ++ok;
                else
                    ++wrong;
            }
        });
    }
    for (std::thread &client : clients)
        client.join();
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long after = ResidentKiB(server.Pid());
    const int total = connections * perConnection;

    std::printf("requests: %d over %d connections (half checks, half downloads of %zu bytes)\n",
                total, connections, files[1].size());
    std::printf("correct: %d, wrong: %d, failed: %d\n", ok.load(), wrong.load(), failed.load());
    std::printf("time: %.3f s, %.0f requests/s\n", seconds, total / seconds);
    std::printf("server memory (VmRSS): %ld KiB before, %ld KiB after\n", before, after);
    return ok == total ? 0 : 1;
}
