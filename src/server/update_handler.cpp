/*
 * Answers the update protocol without any socket code. Handle first checks the header budget, then
 * the method, then dispatches on the exact path to the league date, the league file, the
 * configured version or the download redirect. Both league answers pass through the same steps:
 * exactly one lid item, 1 to 10 digits, mapped to leagues/<number>.kvl and read with a size limit.
 * Each answers 500 when the file cannot be read or parsed, and the detailed reason goes only into
 * LogNote. The rest of the file turns a request and its response into one escaped log line.
 */
#include "server/update_handler.h"

#include "core/error.h"
#include "core/io/file_access.h"
#include "core/league/league_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace kelvora::server {
namespace {

// The body carries only the fixed text. A note, when one is given, takes its place in LogNote, so
// the detailed reason is logged but never sent.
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
    // Repeated items are refused: lid=1&lid=2 counts two and yields an empty string, which
    // LeaguePath turns into a 400.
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
    // At most ten digits keep the number below 10^10, far inside quint64, so the accumulation
    // below cannot overflow.
    if (lid.empty() || lid.size() > 10)
        return {};
    quint64 number = 0;
    for (char c : lid) {
        if (c < '0' || c > '9')
            return {};
        // "007" accumulates 0, 0, 7 and names leagues/7.kvl, the same file as "7".
        number = number * 10 + quint64(c - '0');
    }
    // Leading zeros name the same league.
    return QDir(Configuration.Root).filePath(QStringLiteral("leagues/%1.kvl").arg(number));
}

TResponse TUpdateHandler::Handle(const TRequest &request) const
{
    std::size_t headerBytes = 0;
    for (const auto &[name, value] : request.Headers)
        headerBytes += name.size() + value.size();
    // The header check runs before the method and path checks, so an oversized head gets 431 even
    // on an unknown path.
    if (request.Headers.size() > MaxHeaderCount || headerBytes > MaxHeaderBytes)
        return ErrorResponse(431, "request header fields too large");
    // HEAD is answered exactly like GET here, body included.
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
    TLoaded<TLeagueFileContents> contents = ParseLeagueFile(bytes);
    // A parse failure is thrown carrying the parser's error.
    if (!contents)
        throw ELeagueFile(contents.Error());
    contents->Matches.Clear();
    const QDate stamped(contents->League.DownloadYear, contents->League.DownloadMonth,
                        contents->League.DownloadDay);
    // A stamp whose year, month and day do not form a valid date, such as all zeros, falls back to
    // the file's modification day.
    return stamped.isValid() ? stamped : modified;
}

TResponse TUpdateHandler::LeagueDate(const TRequest &request) const
{
    const QString path = LeaguePath(LeagueNumber(request));
    if (path.isEmpty())
        return ErrorResponse(400, "malformed league number");
    const QFileInfo info(path);
    // A missing file gets 404 rather than a read error, so an unknown league is told apart from
    // one that cannot be read.
    if (!info.exists())
        return ErrorResponse(404, "unknown league");
    try {
        const QByteArray bytes
            = ReadWholeFile(path, MaxLeagueFileSize, QStringLiteral("a league file"));
        const QDate date = ServedLeagueDate(bytes, info.lastModified().date());
        TResponse response;
        // Two-digit day and month and a four-digit year, separated by dots, give a ten-character
        // Latin-1 body.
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
        const TLoaded<TLeagueFileContents> contents = ParseLeagueFile(bytes);
        if (!contents)
            return ErrorResponse(500, "league not available", contents.Error().Text());
        TResponse response;
        response.ContentType = "application/x-kelvora-league";
        // The bytes sent are the very bytes that were read and parsed, moved rather than rebuilt
        // from the parsed contents.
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
    // A 302 with the configured page in Location. The body is a short placeholder for clients that
    // show it.
    response.Status = 302;
    response.Location = Configuration.DownloadPage.toUtf8();
    response.Body = "Moved";
    return response;
}

namespace {

bool NeedsEscape(char32_t c)
{
    // Checked on decoded code points, so 0x80 to 0x9F match only when a C1 control arrives as a
    // two-byte sequence, never a stray byte.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F
        || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

} // namespace

QString EscapeForLog(std::string_view utf8)
{
    QString escaped;
    escaped.reserve(qsizetype(utf8.size()));
    const auto hex = [](uint value, int digits) {
        return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
    };
    for (std::size_t i = 0; i < utf8.size();) {
        // One character: its code point and length, or an invalid byte.
        const auto byte = uchar(utf8[i]);
        // The lead byte gives the length. C0 and C1 could only start overlong two-byte forms, and
        // F5 and above would pass U+10FFFF, so they get 0, as does a stray continuation byte 80 to
        // BF.
        const int length = byte < 0x80    ? 1
            : byte >= 0xC2 && byte < 0xE0 ? 2
            : byte >= 0xE0 && byte < 0xF0 ? 3
            : byte >= 0xF0 && byte < 0xF5 ? 4
                                          : 0;
        char32_t c = length == 1 ? byte
            : length == 2        ? byte & 0x1F
            : length == 3        ? byte & 0x0F
                                 : byte & 0x07;
        // A sequence cut short by the end of the input is invalid as a whole, so only its lead
        // byte is escaped here.
        bool valid = length > 0 && i + std::size_t(length) <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = uchar(utf8[i + std::size_t(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode are invalid too.
        static constexpr char32_t Smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        valid = valid && c >= Smallest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        // Only the lead byte is escaped and scanning restarts at the next byte. So E2 28 gives
        // \xE2 followed by "(", and valid text after a broken sequence still comes through.
        if (!valid) {
            escaped += QStringLiteral("\\x") + hex(byte, 2);
            ++i;
            continue;
        }
        i += std::size_t(length);
        // Doubling the backslash means a literal \x41 in the input is written as \\x41 and cannot
        // pass for an escape.
        if (c == U'\\')
            escaped += QStringLiteral("\\\\");
        else if (NeedsEscape(c) && c < 0x80)
            escaped += QStringLiteral("\\x") + hex(uint(c), 2);
        else if (NeedsEscape(c))
            escaped += QStringLiteral("\\u{") + hex(uint(c), 4) + QLatin1Char('}');
        else
            escaped += QString::fromUcs4(&c, 1);
    }
    return escaped;
}

QString EscapeForLog(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return EscapeForLog(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

QString LogLine(const QString &peer, const TRequest &request, const TResponse &response)
{
    std::string target = request.Path;
    // The query is rebuilt from the decoded items, so the log shows decoded values, not the bytes
    // as they arrived on the wire.
    for (std::size_t i = 0; i < request.Query.size(); ++i)
        target += (i == 0 ? "?" : "&") + request.Query[i].first + "=" + request.Query[i].second;
    // Cut before escaping, so that no escape is cut in half.
    const std::string_view method = std::string_view(request.Method).substr(0, 16);
    QString line
        = QStringLiteral("%1 %2 %3 %4 %5 %6")
              .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate), peer,
                   method.empty() ? QStringLiteral("-") : EscapeForLog(method),
                   target.empty() ? QStringLiteral("-")
                                  : EscapeForLog(std::string_view(target).substr(0, 512)),
                   response.Status > 0 ? QString::number(response.Status) : QStringLiteral("-"))
              .arg(response.Body.size());
    if (!response.LogNote.isEmpty())
        line += QLatin1Char(' ') + EscapeForLog(response.LogNote);
    return line;
}

} // namespace kelvora::server
