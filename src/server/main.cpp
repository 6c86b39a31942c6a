// kelvora-update-server: serves a read-only folder of league files to the
// program's web update and announces the newest program version.

#include "core/error.h"
#include "core/net/web_update.h"
#include "server/http_transport.h"
#include "server/static_export.h"
#include "server/update_handler.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QUrl>

#include <csignal>
#include <cstdio>
#include <mutex>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>

namespace {

using namespace kelvora;
using namespace kelvora::server;

const char Usage[]
    = "Usage: kelvora-update-server --root DIR [--listen HOST:PORT] [--version \"x.y.z Build "
      "nnnn\"]\n"
      "                             [--download-page URL] [--max-connections N]\n"
      "                             [--max-per-address N] [--head-deadline S]\n"
      "                             [--idle-timeout S]\n"
      "       kelvora-update-server --root DIR --export-static OUT [--version ...]\n"
      "                             [--download-page URL]\n"
      "Serves DIR/leagues/<number>.kvl to Kelvora's web update:\n"
      "  GET /upd.php?lid=N      the league's date, DD.MM.YYYY\n"
      "  GET /updf.php?lid=N     the league file\n"
      "  GET /softupd.php        the newest program version\n"
      "  GET /download.php       a redirect to the download page\n"
      "Limits: --max-connections (default 1000; one more is answered 503) and\n"
      "--max-per-address (default 64; more are closed at once); a request head\n"
      "not complete --head-deadline seconds (default 10) after the connection or\n"
      "the previous answer is answered 408; --idle-timeout (default 10) seconds\n"
      "without traffic close a connection.\n"
      "One log line per request goes to standard error.\n"
      "--export-static writes the same answers as plain files under OUT for a stock\n"
      "web server (see packaging/nginx/kelvora-update.conf) and exits.\n";

int Fail(const QString &message)
{
    std::fprintf(stderr, "kelvora-update-server: %s\n", message.toLocal8Bit().constData());
    return 2;
}

// Writes the static files; 0 when every league was published, 1 when some
// were left out, 2 when writing failed.
int ExportAndReport(const TUpdateHandler &handler, const QString &dir)
{
    try {
        const TStaticExport written = ExportStatic(handler, dir);
        for (const QString &skipped : written.Skipped)
            std::fprintf(stderr, "kelvora-update-server: left out %s\n",
                         skipped.toLocal8Bit().constData());
        std::fprintf(stderr, "kelvora-update-server: %lld leagues written to %s\n",
                     static_cast<long long>(written.Leagues.size()), dir.toLocal8Bit().constData());
        return written.Skipped.isEmpty() ? 0 : 1;
    } catch (const EKelvora &error) {
        return Fail(error.Message);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    TServerConfig config;
    config.Version = QStringLiteral(KELVORA_SERVER_VERSION);
    QString listen = QStringLiteral("127.0.0.1:8080");
    TTransportLimits limits;
    QString exportDir;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (i + 1 >= argc)
            return Fail(QStringLiteral("%1 needs a value; see --help").arg(arg));
        const QString value = QString::fromLocal8Bit(argv[++i]);
        if (arg == QLatin1String("--root"))
            config.Root = value;
        else if (arg == QLatin1String("--listen"))
            listen = value;
        else if (arg == QLatin1String("--version"))
            config.Version = value;
        else if (arg == QLatin1String("--download-page"))
            config.DownloadPage = value;
        else if (arg == QLatin1String("--max-connections"))
            limits.MaxConnections = value.toInt();
        else if (arg == QLatin1String("--max-per-address"))
            limits.MaxPerAddress = value.toInt();
        else if (arg == QLatin1String("--export-static"))
            exportDir = value;
        else if (arg == QLatin1String("--head-deadline"))
            limits.HeadDeadlineSeconds = value.toInt();
        else if (arg == QLatin1String("--idle-timeout"))
            limits.IdleSeconds = value.toInt();
        else
            return Fail(QStringLiteral("unknown option %1; see --help").arg(arg));
    }
    if (config.Root.isEmpty())
        return Fail(QStringLiteral("--root DIR is required; see --help"));
    if (!QFileInfo(QDir(config.Root).filePath(QStringLiteral("leagues"))).isDir())
        return Fail(QStringLiteral("%1 has no folder \"leagues\"").arg(config.Root));
    if (!ParseSoftwareVersion(config.Version.toLatin1()))
        return Fail(QStringLiteral("--version must read \"x.y.z Build nnnn\""));
    if (!config.DownloadPage.isEmpty()) {
        const QUrl page(config.DownloadPage, QUrl::StrictMode);
        if (!page.isValid()
            || (page.scheme() != QLatin1String("http") && page.scheme() != QLatin1String("https")))
            return Fail(QStringLiteral("--download-page must be an http or https address"));
        config.DownloadPage = QString::fromLatin1(page.toEncoded());
    }
    if (!exportDir.isEmpty())
        return ExportAndReport(TUpdateHandler(config), exportDir);

    const qsizetype colon = listen.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const int port = colon > 0 ? listen.mid(colon + 1).toInt(&portOk) : 0;
    if (!portOk || port < 0 || port > 65535)
        return Fail(QStringLiteral("--listen must read HOST:PORT"));
    if (limits.MaxConnections < 1 || limits.MaxConnections > 100000)
        return Fail(QStringLiteral("--max-connections must be 1 to 100000"));
    if (limits.HeadDeadlineSeconds < 1 || limits.HeadDeadlineSeconds > 300)
        return Fail(QStringLiteral("--head-deadline must be 1 to 300 seconds"));
    if (limits.IdleSeconds < 1 || limits.IdleSeconds > 300)
        return Fail(QStringLiteral("--idle-timeout must be 1 to 300 seconds"));
    if (limits.MaxPerAddress < 1 || limits.MaxPerAddress > limits.MaxConnections)
        return Fail(QStringLiteral("--max-per-address must be 1 to --max-connections"));
    std::string host = listen.left(colon).toStdString();
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);

    // Every connection is a descriptor: allow as many as the hard limit lets.
    rlimit files {};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    // SIGINT and SIGTERM end the server cleanly: a thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::mutex logLock;
    const TUpdateHandler handler(config);
    THttpTransport transport(
        handler,
        [&logLock](const QString &line) {
            const std::lock_guard lock(logLock);
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
            std::fflush(stderr);
        },
        limits);
    const int bound = transport.Bind(host, port);
    if (bound < 0)
        return Fail(QStringLiteral("cannot listen on %1").arg(listen));
    std::fprintf(stderr, "kelvora-update-server: serving %s on %s:%d\n",
                 config.Root.toLocal8Bit().constData(), host.c_str(), bound);
    std::fflush(stderr);

    std::thread waiter([&transport, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        transport.Stop();
    });
    const bool served = transport.Run();
    // Run also ends when listening fails; wake the waiter then.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return served ? 0 : 1;
}
