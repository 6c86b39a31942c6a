// Feeds arbitrary requests to the update server's request handler and its log
// line. The input reads as a request head: the first line is "METHOD TARGET",
// every further line a header field "name: value"; the target's query is split
// at & and = and percent-decoded, as the HTTP library hands it over. The
// handler must answer one of its statuses with a body that starts with "Error"
// exactly when it refuses, serve a league only for one well-formed `lid` and
// from the leagues folder, and the log line must be one line without any
// character that could forge or hide one, its escapes undoing to the bytes sent.
#include "core/league/league_file.h"
#include "server/update_handler.h"
#include "support/league_builder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace kelvora;
using namespace kelvora::server;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A leagues folder with league 7 (good) and league 8 (damaged), made once.
const TUpdateHandler &Handler()
{
    // The folder is static so that it and its files outlive every run while the handler keeps
    // pointing at them.
    static QTemporaryDir root;
    // This is built once. League 7 is a complete league file stamped with a fixed day, so the
    // /upd.php answer is known exactly. League 8 holds only the file's first 9 bytes.
    static const TUpdateHandler handler = [] {
        QDir(root.path()).mkdir(QStringLiteral("leagues"));
        TLeague league = kelvora::testing::MakeLeague({ "Alpha", "Bravo" });
        TMatchList none;
        TWriteOptions stamp;
        stamp.StampDownloadDate = true;
        stamp.Today = QDate(2021, 4, 3);
        const QByteArray bytes = SerializeLeagueFile(league, none, {}, stamp);
        QFile good(QDir(root.path()).filePath(QStringLiteral("leagues/7.kvl")));
        good.open(QIODevice::WriteOnly);
        good.write(bytes);
        QFile bad(QDir(root.path()).filePath(QStringLiteral("leagues/8.kvl")));
        bad.open(QIODevice::WriteOnly);
        bad.write(bytes.left(9));
        return TUpdateHandler({ root.path(), QStringLiteral("1.6.2 Build 2901"),
                                QStringLiteral("https://example.org/download") });
    }();
    return handler;
}

// Returns the value of one hex digit in either case, or -1 for any other character; callers test
// for >= 0.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A % with two hex digits becomes that byte, a + becomes a space, and any other % stays: a%2Fb+c
// becomes a/b c, because 2 * 16 + 15 = 47 is the slash.
std::string PercentDecoded(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0
            && HexValue(text[i + 2]) >= 0) {
            decoded += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

// Only \n ends a line, so a \r before it stays at the end of the method, target or header value.
TRequest ParseHead(std::string_view head)
{
    TRequest request;
    const std::size_t lineEnd = head.find('\n');
    const std::string_view line = head.substr(0, lineEnd);
    const std::size_t space = line.find(' ');
    request.Method = std::string(line.substr(0, space));
    const std::string_view target
        = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    const std::size_t question = target.find('?');
    request.Path = PercentDecoded(target.substr(0, question));
    if (question != std::string_view::npos) {
        std::string_view query = target.substr(question + 1);
        // Every item becomes a pair, even an empty one between && or a repeated key, so the checks
        // below see duplicate lid keys. An item without = gets an empty value.
        while (!query.empty()) {
            const std::size_t amp = query.find('&');
            const std::string_view item = query.substr(0, amp);
            const std::size_t equals = item.find('=');
            request.Query.emplace_back(PercentDecoded(item.substr(0, equals)),
                                       equals == std::string_view::npos
                                           ? std::string()
                                           : PercentDecoded(item.substr(equals + 1)));
            query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        }
    }
    std::string_view rest
        = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view field = rest.substr(0, end);
        // The field is split at the first colon only. The value keeps its leading space, and a
        // line without a colon becomes a name with an empty value.
        const std::size_t colon = field.find(':');
        request.Headers.emplace_back(
            std::string(field.substr(0, colon)),
            colon == std::string_view::npos ? std::string() : std::string(field.substr(colon + 1)));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return request;
}

// The escapes undone (\\, \xNN, \u{N...}); false when one is malformed.
bool Unescape(const QString &escaped, QByteArray &bytes)
{
    const QList<uint> text = escaped.toUcs4();
    // Reads text[from, to) as 1 to 6 ASCII hex digits; ok turns false on any other length or
    // character, and the value is then not used.
    const auto hex = [&](qsizetype from, qsizetype to, bool &ok) {
        uint value = 0;
        ok = to > from && to - from <= 6;
        for (qsizetype k = from; ok && k < to; ++k) {
            const int digit = text[k] < 0x80 ? HexValue(char(text[k])) : -1;
            ok = digit >= 0;
            value = value * 16 + uint(digit);
        }
        return value;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != U'\\') {
            const char32_t c = text[i];
            bytes += QString::fromUcs4(&c, 1).toUtf8();
            continue;
        }
        bool ok = false;
        if (i + 1 < text.size() && text[i + 1] == U'\\') {
            bytes += '\\';
            i += 1;
            ok = true;
        } else if (i + 3 < text.size() && text[i + 1] == U'x') {
            bytes += char(hex(i + 2, i + 4, ok));
            i += 3;
        } else if (i + 2 < text.size() && text[i + 1] == U'u' && text[i + 2] == U'{') {
            // close is -1 when no brace follows; hex then fails its length test without reading,
            // and the escape is refused.
            const qsizetype close = text.indexOf(uint(U'}'), i + 3);
            const char32_t c = hex(i + 3, close, ok);
            if (close < 0)
                return false;
            bytes += QString::fromUcs4(&c, 1).toUtf8();
            i = close;
        } else {
            return false;
        }
        if (!ok)
            return false;
    }
    return true;
}

// These characters break or disguise a log line: C0 controls including newline, DEL and C1
// controls, line and paragraph separators, bidirectional marks, embeddings, overrides and
// isolates, and the byte order mark.
bool Forbidden(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F
        || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view head(reinterpret_cast<const char *>(data), size);
    const TRequest request = ParseHead(head);
    const TUpdateHandler &handler = Handler();
    const TResponse response = handler.Handle(request);

    static const int Statuses[] = { 200, 302, 400, 404, 405, 431, 500 };
    Check(std::find(std::begin(Statuses), std::end(Statuses), response.Status)
          != std::end(Statuses));
    // An Error body must come exactly with the refusing statuses, 400 and up.
    Check(response.Body.startsWith("Error") == (response.Status >= 400));
    // A redirect is allowed only for the download path, and, like a success, only for GET or HEAD.
    Check(response.Status != 302 || request.Path == "/download.php");
    if (response.Status == 200 || response.Status == 302)
        Check(request.Method == "GET" || request.Method == "HEAD");
    if (response.Status == 200 && (request.Path == "/upd.php" || request.Path == "/updf.php")) {
        int leagues = 0;
        std::string lid;
        // Every lid pair is counted, so lid=7&lid=7 gives 2 and must not be served.
        for (const auto &[key, value] : request.Query) {
            if (key == "lid") {
                ++leagues;
                lid = value;
            }
        }
        // Every character but the last must be '0' and the last must be '7'. 0007 passes because
        // its first non-zero character is at index 3 = size - 1, while 17 fails. 8, the damaged
        // league, never gets a 200.
        Check(leagues == 1);
        // Only league 7 is served: 1 to 10 digits naming 7, and nothing else.
        Check(!lid.empty() && lid.size() <= 10 && lid.find_first_not_of('0') == lid.size() - 1
              && lid.back() == '7');
        Check(request.Path == "/upd.php" ? response.Body == "03.04.2021"
                                         : response.Body.size() > 22);
    }
    // A 431 must come only from too many header fields or too many name and value bytes, with
    // colons and line ends not counted.
    if (response.Status == 431) {
        std::size_t bytes = 0;
        for (const auto &[name, value] : request.Headers)
            bytes += name.size() + value.size();
        Check(request.Headers.size() > MaxHeaderCount || bytes > MaxHeaderBytes);
    }

    // A fixed client address is used, and the whole line built from it, the request and the
    // response must hold no forbidden character.
    const QString line = LogLine(QStringLiteral("127.0.0.1"), request, response);
    for (const char32_t c : line.toUcs4())
        Check(!Forbidden(c));

    // The escape of the raw bytes undoes to them: nothing lost, nothing forged.
    const QString escaped = EscapeForLog(head);
    for (const char32_t c : escaped.toUcs4())
        Check(!Forbidden(c));
    QByteArray undone;
    // Every escape must be well formed and undo to exactly the input, including the newlines
    // ParseHead consumed.
    Check(Unescape(escaped, undone));
    Check(undone == QByteArray(head.data(), qsizetype(head.size())));
    return 0;
}
