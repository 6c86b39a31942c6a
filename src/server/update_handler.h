#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <string>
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
};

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
// per request, for the log.
QString LogLine(const QString &peer, const TRequest &request, const TResponse &response);

// The date upd.php answers for a league file's bytes: the download date
// stamped in it, else the day of `modified`. Throws ELoadError when the bytes
// are not a league.
QDate ServedLeagueDate(const QByteArray &bytes, const QDate &modified);

} // namespace kelvora::server
