#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvora::server {

// What the server is told at start-up.
struct TServerConfig
{
    // The folder that holds leagues/<number>.kvl; only read, never written.
    QString Root;
    // The newest program version, "x.y.z Build nnnn".
    QString Version;
    // Where download.php sends the browser; empty: download.php answers an error.
    QString DownloadPage;
};

// One request as the transport received it.
struct TRequest
{
    std::string Method;
    // The path without the query ("/upd.php").
    std::string Path;
    // The query's items in order, decoded.
    std::vector<std::pair<std::string, std::string>> Query;
    // The header fields in order, as received.
    std::vector<std::pair<std::string, std::string>> Headers = {};
};

// What a request head may hold; a head beyond either is answered 431.
constexpr std::size_t MaxHeaderCount = 64;
// Names and values of all header fields together.
constexpr std::size_t MaxHeaderBytes = 8 * 1024;

struct TResponse
{
    int Status = 200;
    QByteArray ContentType = "text/plain; charset=utf-8";
    QByteArray Body;
    // The redirect target of download.php.
    QByteArray Location;
    // Why an error was answered, for the log only (a rejected league's reason
    // is not sent to the client).
    QString LogNote;
};

// Turns requests into responses; knows nothing of sockets. Safe to call from
// several threads at once: it keeps no state between requests.
class TUpdateHandler
{
public:
    explicit TUpdateHandler(TServerConfig config);

    TResponse Handle(const TRequest &request) const;

    // The league file for a league number; empty when `lid` is not 1 to 10
    // decimal digits. The name is made from the number alone, so nothing of
    // the request reaches the file system.
    QString LeaguePath(const std::string &lid) const;

    const TServerConfig &Config() const { return Configuration; }

private:
    TResponse LeagueDate(const TRequest &request) const;
    TResponse LeagueFile(const TRequest &request) const;
    TResponse SoftwareVersion() const;
    TResponse DownloadPage() const;

    TServerConfig Configuration;
};

// "2026-12-16T17:40:02Z 127.0.0.1 GET /upd.php?lid=3 200 10 note": one line
// per request, for the log. A status of 0 (no answer sent) is written "-".
// What the client sent is escaped (see EscapeForLog).
QString LogLine(const QString &peer, const TRequest &request, const TResponse &response);

// UTF-8 `text` with every character that could end, forge or disguise a log
// line written as an escape: C0 controls and DEL become \xNN; C1 controls,
// the line and paragraph separators, the bidirectional controls and the
// byte-order mark become \u{NNNN}; a byte that is not UTF-8 becomes \xNN
// (always 80 to FF); a backslash becomes \\, so no escape can be forged.
QString EscapeForLog(std::string_view utf8);
QString EscapeForLog(const QString &text);

// The date upd.php answers for a league file's bytes: the download date
// stamped in it, else the day of `modified`. Throws ELoadError when the bytes
// are not a league.
QDate ServedLeagueDate(const QByteArray &bytes, const QDate &modified);

} // namespace kelvora::server
