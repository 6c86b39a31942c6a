#include "server/update_handler.h"

#include "core/error.h"
#include "core/io/file_access.h"
#include "core/league/league_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace kelvora::server {
namespace {

TResponse ErrorResponse(int status, const char *text, const QString &note = {})
{
    TResponse response;
    response.Status = status;
    response.Body = QByteArray("Error: ") + text;
    response.LogNote = note.isEmpty() ? QString::fromLatin1(text) : note;
    return response;
}

// The value of the one `lid` item; empty when there is none or more than one.
std::string LeagueNumber(const TRequest &request)
{
    std::string found;
    int count = 0;
    for (const auto &[key, value] : request.Query) {
        if (key == "lid") {
            found = value;
            ++count;
        }
    }
    return count == 1 ? found : std::string();
}

struct TReadLeague
{
    QByteArray Bytes;
    QDate Modified;
};

} // namespace

TUpdateHandler::TUpdateHandler(TServerConfig config)
    : Configuration(std::move(config))
{ }

QString TUpdateHandler::LeaguePath(const std::string &lid) const
{
    if (lid.empty() || lid.size() > 10)
        return {};
    quint64 number = 0;
    for (char c : lid) {
        if (c < '0' || c > '9')
            return {};
        number = number * 10 + quint64(c - '0');
    }
    // Leading zeros name the same league.
    return QDir(Configuration.Root).filePath(QStringLiteral("leagues/%1.kvl").arg(number));
}

TResponse TUpdateHandler::Handle(const TRequest &request) const
{
    if (request.Method != "GET" && request.Method != "HEAD")
        return ErrorResponse(405, "method not allowed");
    if (request.Path == "/upd.php")
        return LeagueDate(request);
    if (request.Path == "/updf.php")
        return LeagueFile(request);
    if (request.Path == "/softupd.php")
        return SoftwareVersion();
    if (request.Path == "/download.php")
        return DownloadPage();
    return ErrorResponse(404, "not found");
}

QDate ServedLeagueDate(const QByteArray &bytes, const QDate &modified)
{
    TLeagueFileContents contents = ParseLeagueFile(bytes);
    FreeMatchList(contents.Matches);
    const QDate stamped(contents.League.DownloadYear, contents.League.DownloadMonth,
                        contents.League.DownloadDay);
    return stamped.isValid() ? stamped : modified;
}

TResponse TUpdateHandler::LeagueDate(const TRequest &request) const
{
    const QString path = LeaguePath(LeagueNumber(request));
    if (path.isEmpty())
        return ErrorResponse(400, "malformed league number");
    const QFileInfo info(path);
    if (!info.exists())
        return ErrorResponse(404, "unknown league");
    try {
        const QByteArray bytes
            = ReadWholeFile(path, MaxLeagueFileSize, QStringLiteral("a league file"));
        const QDate date = ServedLeagueDate(bytes, info.lastModified().date());
        TResponse response;
        response.Body = date.toString(QStringLiteral("dd.MM.yyyy")).toLatin1();
        return response;
    } catch (const EKelvora &error) {
        return ErrorResponse(500, "league not available", error.Message);
    }
}

TResponse TUpdateHandler::LeagueFile(const TRequest &request) const
{
    const QString path = LeaguePath(LeagueNumber(request));
    if (path.isEmpty())
        return ErrorResponse(400, "malformed league number");
    if (!QFileInfo::exists(path))
        return ErrorResponse(404, "unknown league");
    try {
        QByteArray bytes = ReadWholeFile(path, MaxLeagueFileSize, QStringLiteral("a league file"));
        // A file the program would refuse is never sent out.
        TLeagueFileContents contents = ParseLeagueFile(bytes);
        FreeMatchList(contents.Matches);
        TResponse response;
        response.ContentType = "application/x-kelvora-league";
        response.Body = std::move(bytes);
        return response;
    } catch (const EKelvora &error) {
        return ErrorResponse(500, "league not available", error.Message);
    }
}

TResponse TUpdateHandler::SoftwareVersion() const
{
    TResponse response;
    response.Body = Configuration.Version.toLatin1();
    return response;
}

TResponse TUpdateHandler::DownloadPage() const
{
    if (Configuration.DownloadPage.isEmpty())
        return ErrorResponse(404, "no download page");
    TResponse response;
    response.Status = 302;
    response.Location = Configuration.DownloadPage.toUtf8();
    response.Body = "Moved";
    return response;
}

QString LogLine(const QString &peer, const TRequest &request, const TResponse &response)
{
    QString target = QString::fromStdString(request.Path);
    for (std::size_t i = 0; i < request.Query.size(); ++i) {
        target += QLatin1Char(i == 0 ? '?' : '&') + QString::fromStdString(request.Query[i].first)
            + QLatin1Char('=') + QString::fromStdString(request.Query[i].second);
    }
    // Nothing the client sent may start a new log line.
    for (QChar &c : target) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    }
    QString line = QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate), peer,
                            QString::fromStdString(request.Method).left(16), target.left(512))
                       .arg(response.Status)
                       .arg(response.Body.size());
    if (!response.LogNote.isEmpty())
        line += QLatin1Char(' ')
            + QString(response.LogNote).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

} // namespace kelvora::server
