// kelvora-update-server: serves a read-only folder of league files to the
// program's web update and announces the newest program version.

#include "core/error.h"
#include "core/net/web_update.h"
#include "server/http_transport.h"
#include "server/static_export.h"
#include "server/update_handler.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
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

// The server's options; the usage is written from them.
struct TServerOption
{
    // The long option name without dashes; main reads each value by this same name, and
    // UnknownWord matches typed words against it.
    const char *Name;
    // Every option here is declared with a value name, so each one takes a value and none is a
    // plain switch.
    const char *ValueName;
    const char *Description;
};

// The usage lists these in this order; an entry declares the option, but main must also read it by
// name for it to have any effect.
const TServerOption ServerOptions[] = {
    { "root", "DIR", "the folder whose leagues/<number>.kvl are served (required)" },
    { "listen", "HOST:PORT", "where to listen (default 127.0.0.1:8080)" },
    { "version", "x.y.z Build nnnn", "the newest program version announced" },
    { "download-page", "URL", "where /download.php redirects" },
    { "max-connections", "N", "connections at once (default 1000; one more is answered 503)" },
    { "max-per-address", "N",
      "connections from one address (default 64; more are closed at once)" },
    { "head-deadline", "S",
      "seconds for a request head after the connection or the previous answer (default 10; "
      "then 408)" },
    { "idle-timeout", "S", "seconds without traffic that close a connection (default 10)" },
    { "export-static", "OUT",
      "write the same answers as plain files under OUT for a stock web server (see "
      "packaging/nginx/kelvora-update.conf) and exit" },
};

// The parser prints this text after the usage line in the help output.
const char Description[] = "Serves DIR/leagues/<number>.kvl to Kelvora's web update:\n"
                           "  GET /upd.php?lid=N      the league's date, DD.MM.YYYY\n"
                           "  GET /updf.php?lid=N     the league file\n"
                           "  GET /softupd.php        the newest program version\n"
                           "  GET /download.php       a redirect to the download page\n"
                           "One log line per request goes to standard error.";

void DeclareOptions(QCommandLineParser &parser)
{
    // Makes "-root DIR" mean "--root DIR" rather than the letters r, o, o, t, which is why
    // UnknownWord also looks for the single-dash form.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromLatin1(Description));
    // Declared by hand so that both -h and --help set "help", which main checks before anything
    // else.
    parser.addOption(QCommandLineOption({ QStringLiteral("h"), QStringLiteral("help") },
                                        QStringLiteral("this text")));
    for (const TServerOption &option : ServerOptions) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.Name),
                                            QString::fromLatin1(option.Description),
                                            QString::fromLatin1(option.ValueName)));
    }
}

// The word of the command line that named an option the server does not have.
QString UnknownWord(const QStringList &words, const QString &name)
{
    // The parser gives the unknown name without dashes; this returns the word as typed, so
    // "--port=80" is reported as "--port=80" rather than as "port".
    for (const QString &word : words) {
        if (word == QLatin1Char('-') + name || word == QLatin1String("--") + name
            || word.startsWith(QLatin1String("--") + name + QLatin1Char('=')))
            return word;
    }
    // No word matched the three forms: report the name with two dashes.
    return QLatin1String("--") + name;
}

int Fail(const QString &message)
{
    // Exit status 2 marks a usage or configuration error; ExportAndReport and main use 1 for other
    // outcomes.
    std::fprintf(stderr, "kelvora-update-server: %s\n", message.toLocal8Bit().constData());
    return 2;
}

// Writes the static files; 0 when every league was published, 1 when some
// were left out, 2 when writing failed.
int ExportAndReport(const TUpdateHandler &handler, const QString &dir)
{
    try {
        // ExportStatic reports failures by throwing EKelvora, which becomes status 2 below.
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
    QStringList words;
    // The list keeps the program name first because parse expects it, so the unknown-word search
    // below skips it with mid(1).
    for (int i = 0; i < argc; ++i)
        words.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    DeclareOptions(parser);
    if (!parser.parse(words)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            return Fail(QStringLiteral("unknown option %1; see --help")
                            .arg(UnknownWord(words.mid(1), parser.unknownOptionNames().first())));
        }
        // "Missing value after '--root'."
        static const QRegularExpression missing(QStringLiteral("^Missing value after '(.+)'"));
        // This depends on the parser's English error wording; when it does not match, the parser's
        // own text is reported unchanged.
        const QRegularExpressionMatch match = missing.match(parser.errorText());
        if (match.hasMatch())
            return Fail(QStringLiteral("%1 needs a value; see --help").arg(match.captured(1)));
        return Fail(parser.errorText() + QStringLiteral("; see --help"));
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // Written as "kelvora-update-server", however the program was started.
        QString usage = parser.helpText();
        // Anchored at the start, so only the program path in the first usage line is replaced.
        usage.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                      QStringLiteral("Usage: kelvora-update-server"));
        std::fputs(usage.toLocal8Bit().constData(), stdout);
        return 0;
    }
    // The server takes no positional arguments, so a stray word is reported the same way as an
    // unknown option.
    if (!parser.positionalArguments().isEmpty()) {
        return Fail(QStringLiteral("unknown option %1; see --help")
                        .arg(parser.positionalArguments().first()));
    }
    const auto value
        = [&parser](const char *name) { return parser.value(QString::fromLatin1(name)); };
    const auto isSet
        = [&parser](const char *name) { return parser.isSet(QString::fromLatin1(name)); };
    // Root, download page and export folder are read without isSet: an unset option yields an
    // empty string, which these fields treat as not given.
    config.Root = value("root");
    if (isSet("listen"))
        listen = value("listen");
    if (isSet("version"))
        config.Version = value("version");
    config.DownloadPage = value("download-page");
    // toInt gives 0 for text that is not a number; the range checks below then reject it, but only
    // in serving mode.
    if (isSet("max-connections"))
        limits.MaxConnections = value("max-connections").toInt();
    if (isSet("max-per-address"))
        limits.MaxPerAddress = value("max-per-address").toInt();
    exportDir = value("export-static");
    if (isSet("head-deadline"))
        limits.HeadDeadlineSeconds = value("head-deadline").toInt();
    if (isSet("idle-timeout"))
        limits.IdleSeconds = value("idle-timeout").toInt();
    if (config.Root.isEmpty())
        return Fail(QStringLiteral("--root DIR is required; see --help"));
    if (!QFileInfo(QDir(config.Root).filePath(QStringLiteral("leagues"))).isDir())
        return Fail(QStringLiteral("%1 has no folder \"leagues\"").arg(config.Root));
    // The built-in default is checked too, so a bad KELVORA_SERVER_VERSION also stops the server
    // here.
    if (!ParseSoftwareVersion(config.Version.toLatin1()))
        return Fail(QStringLiteral("--version must read \"x.y.z Build nnnn\""));
    if (!config.DownloadPage.isEmpty()) {
        const QUrl page(config.DownloadPage, QUrl::StrictMode);
        if (!page.isValid()
            || (page.scheme() != QLatin1String("http") && page.scheme() != QLatin1String("https")))
            return Fail(QStringLiteral("--download-page must be an http or https address"));
        // Keeps the encoded form of the address, so the redirect's Location header carries
        // percent-encoded Latin-1 bytes.
        config.DownloadPage = QString::fromLatin1(page.toEncoded());
    }
    // Export returns here, before the listen address and limits are checked, because it uses
    // neither.
    if (!exportDir.isEmpty())
        return ExportAndReport(TUpdateHandler(config), exportDir);

    // Splitting at the last colon lets "[::1]:8080" work. With no colon (-1) or a colon first
    // (":8080"), portOk stays false and the address is refused.
    const qsizetype colon = listen.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const int port = colon > 0 ? listen.mid(colon + 1).toInt(&portOk) : 0;
    // Port 0 passes; Bind then takes a free port, and the port printed below is the one it
    // returns.
    if (!portOk || port < 0 || port > 65535)
        return Fail(QStringLiteral("--listen must read HOST:PORT"));
    if (limits.MaxConnections < 1 || limits.MaxConnections > 100000)
        return Fail(QStringLiteral("--max-connections must be 1 to 100000"));
    if (limits.HeadDeadlineSeconds < 1 || limits.HeadDeadlineSeconds > 300)
        return Fail(QStringLiteral("--head-deadline must be 1 to 300 seconds"));
    if (limits.IdleSeconds < 1 || limits.IdleSeconds > 300)
        return Fail(QStringLiteral("--idle-timeout must be 1 to 300 seconds"));
    // The per-address limit cannot be more than the overall limit; with the defaults, 64 is within
    // 1 to 1000.
    if (limits.MaxPerAddress < 1 || limits.MaxPerAddress > limits.MaxConnections)
        return Fail(QStringLiteral("--max-per-address must be 1 to --max-connections"));
    std::string host = listen.left(colon).toStdString();
    // Removes IPv6 brackets for getaddrinfo: "[::1]" becomes "::1", and "[]" is left as it is.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);

    // Every connection is a descriptor: allow as many as the hard limit lets.
    rlimit files {};
    // Only the soft limit is raised, up to the hard limit; if the call fails, the server runs with
    // the current limit.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    // SIGINT and SIGTERM end the server cleanly: a thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before any thread starts, so the waiter inherits the mask and these signals are not
    // handled by their default action; sigwait takes them instead.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::mutex logLock;
    const TUpdateHandler handler(config);
    // The transport keeps a reference to handler, so handler is declared first and outlives it.
    // The lock stops two log lines from mixing if they come from different threads.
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
        // Returns once SIGINT or SIGTERM is pending; Stop then makes Run's loop exit within about
        // one 100 ms wait.
        sigwait(&stopSignals, &signal);
        transport.Stop();
    });
    // Run blocks this thread and drives the daemon's event loop until Stop or a failure.
    const bool served = transport.Run();
    // Run also ends when listening fails; wake the waiter then.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    // 0 after a requested stop, 1 when the event loop failed.
    return served ? 0 : 1;
}
