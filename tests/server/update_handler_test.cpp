// The update server's request handling, without sockets.

#include "core/league/league_file.h"
#include "server/update_handler.h"
#include "support/league_builder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace kelvora;
using namespace kelvora::server;
using namespace kelvora::testing;

// Root holds one league, 7, stamped 3 April 2021. Stamped keeps its bytes so served bodies can be
// compared with them.
struct THandlerTest : ::testing::Test
{
    QTemporaryDir Root;
    QByteArray Stamped;

    void SetUp() override
    {
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(QDir(Root.path()).mkdir(QStringLiteral("leagues")));
        TLeague league = MakeLeague({ "Alpha", "Bravo" });
        TMatchList matches = MakeList({ Played(1, 1, 2, 2, 0) });
        TWriteOptions options;
        options.StampDownloadDate = true;
        options.Today = QDate(2021, 4, 3);
        Stamped = SerializeLeagueFile(league, matches, {}, options);
        matches.Clear();
        Put(QStringLiteral("7.kvl"), Stamped);
    }

    // Writes a file into leagues/ and returns its full path. A failed open is recorded as a test
    // failure but does not stop the test.
    QString Put(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(Root.path()).filePath(QStringLiteral("leagues/") + name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Builds a handler over Root with a fixed version text and download address. It is built after
    // Put, so it sees every file the test wrote.
    TUpdateHandler Handler() const
    {
        return TUpdateHandler({ Root.path(), QStringLiteral("1.6.2 Build 2901"),
                                QStringLiteral("https://example.org/download") });
    }

    // Builds a GET request from the method, path and query pairs; the header list is left at its
    // default.
    static TRequest Get(const char *path,
                        std::vector<std::pair<std::string, std::string>> query = {})
    {
        return { "GET", path, std::move(query) };
    }
};

TEST_F(THandlerTest, LeagueNumbersAreOneToTenDigitsAndNothingElse)
{
    struct TCase
    {
        std::vector<std::pair<std::string, std::string>> Query;
        int Status;
    };
    // Up to ten digits are accepted, leading zeros included, while eleven characters give 400 even
    // when the value is 7. 4294967296 still parses and is only missing (404), so the number is not
    // cut to 32 bits. An empty value, a sign, a space, letters, a path, a repeated lid and a
    // missing lid all give 400.
    const TCase cases[] = {
        { { { "lid", "7" } }, 200 },
        { { { "lid", "007" } }, 200 },
        { { { "lid", "0000000007" } }, 200 },
        { { { "lid", "00000000007" } }, 400 },
        { { { "lid", "99" } }, 404 },
        { { { "lid", "4294967296" } }, 404 },
        { { { "lid", "" } }, 400 },
        { { { "lid", "7a" } }, 400 },
        { { { "lid", "-7" } }, 400 },
        { { { "lid", " 7" } }, 400 },
        { { { "lid", "../leagues/7" } }, 400 },
        { { { "lid", "/etc/passwd" } }, 400 },
        { { { "lid", "7" }, { "lid", "7" } }, 400 },
        { {}, 400 },
    };
    const TUpdateHandler handler = Handler();
    // Both scripts apply the same rules to lid.
    for (const char *script : { "/upd.php", "/updf.php" }) {
        for (const TCase &c : cases) {
            const std::string lid = c.Query.empty() ? "(none)" : c.Query.front().second;
            SCOPED_TRACE(std::string(script) + "?lid=" + lid);
            const TResponse response = handler.Handle(Get(script, c.Query));
            EXPECT_EQ(response.Status, c.Status);
            // Every answer other than 200 has "Error" in its body, and no 200 answer does.
            EXPECT_EQ(response.Body.contains("Error"), c.Status != 200)
                << response.Body.constData();
        }
    }
}

TEST_F(THandlerTest, NoPartOfTheRequestReachesTheFileName)
{
    const TUpdateHandler handler = Handler();
    const QString leagues
        = QDir(Root.path()).filePath(QStringLiteral("leagues")) + QLatin1Char('/');
    // The inputs include traversal, a file suffix, percent-encoding and a trailing newline.
    // LeaguePath returns an empty string for a refused input, and such inputs are skipped.
    for (const char *lid :
         { "7", "0123", "9999999999", "..", "7/../../x", "7.kvl", "%2e%2e", "7\n" }) {
        SCOPED_TRACE(lid);
        const QString path = handler.LeaguePath(lid);
        if (path.isEmpty())
            continue;
        // Any path returned lies directly in leagues/ and is named by the number without leading
        // zeros, or is 0.kvl.
        ASSERT_TRUE(path.startsWith(leagues)) << path.toStdString();
        const QString name = path.mid(leagues.size());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9][0-9]*\\.kvl$|^0\\.kvl$"))
                        .match(name)
                        .hasMatch())
            << name.toStdString();
    }
    // Example: "0123" maps to leagues/123.kvl.
    EXPECT_EQ(handler.LeaguePath("0123"), leagues + QStringLiteral("123.kvl"));
}

TEST_F(THandlerTest, DateIsTheStampElseTheFilesDay)
{
    TLeague unstamped = MakeLeague({ "Alpha", "Bravo" });
    TMatchList none;
    // League 8 has no download stamp, so its date must come from the file's modification time, set
    // below to noon on 30 November 2019.
    const QString path = Put(QStringLiteral("8.kvl"), SerializeLeagueFile(unstamped, none, {}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime modified(QDate(2019, 11, 30), QTime(12, 0));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    const TUpdateHandler handler = Handler();
    // The stamped league answers with its stamp, not with its file time.
    EXPECT_EQ(handler.Handle(Get("/upd.php", { { "lid", "7" } })).Body, QByteArray("03.04.2021"));
    EXPECT_EQ(handler.Handle(Get("/upd.php", { { "lid", "8" } })).Body,
              modified.date().toString(QStringLiteral("dd.MM.yyyy")).toLatin1());
}

TEST_F(THandlerTest, ServesTheFileOnlyWhenTheLeagueReaderTakesIt)
{
    // 9.kvl is an HTML page and 10.kvl a league missing its last three bytes; the reader refuses
    // both files.
    Put(QStringLiteral("9.kvl"), "<html><body>Not here</body></html>");
    Put(QStringLiteral("10.kvl"), Stamped.left(Stamped.size() - 3));
    const TUpdateHandler handler = Handler();

    const TResponse good = handler.Handle(Get("/updf.php", { { "lid", "7" } }));
    EXPECT_EQ(good.Status, 200);
    EXPECT_EQ(good.Body, Stamped);

    for (const char *lid : { "9", "10" }) {
        SCOPED_TRACE(lid);
        for (const char *script : { "/updf.php", "/upd.php" }) {
            const TResponse bad = handler.Handle(Get(script, { { "lid", lid } }));
            // A file that exists but is refused gives 500 from both scripts, so upd.php also
            // checks the file itself and not only its date.
            EXPECT_EQ(bad.Status, 500);
            EXPECT_TRUE(bad.Body.startsWith("Error")) << bad.Body.constData();
            // The reader's reason goes to the log, not to the client.
            EXPECT_FALSE(bad.LogNote.isEmpty());
            EXPECT_FALSE(bad.Body.contains(bad.LogNote.toUtf8()));
        }
    }
}

TEST_F(THandlerTest, VersionRedirectAndEverythingElse)
{
    const TUpdateHandler handler = Handler();
    const TResponse version = handler.Handle(Get("/softupd.php"));
    EXPECT_EQ(version.Status, 200);
    EXPECT_EQ(version.Body, QByteArray("1.6.2 Build 2901"));

    const TResponse download = handler.Handle(Get("/download.php"));
    EXPECT_EQ(download.Status, 302);
    // download.php answers 302 and puts the configured address in Location.
    EXPECT_EQ(download.Location, QByteArray("https://example.org/download"));

    const TUpdateHandler noPage({ Root.path(), QStringLiteral("1.6.2 Build 2901"), {} });
    // Without a download address, download.php gives 404.
    EXPECT_EQ(noPage.Handle(Get("/download.php")).Status, 404);

    // League files are not served by their path.
    EXPECT_EQ(handler.Handle(Get("/leagues/7.kvl")).Status, 404);
    EXPECT_EQ(handler.Handle(Get("/")).Status, 404);
    // A POST gives 405 even with a valid lid.
    EXPECT_EQ(handler.Handle({ "POST", "/upd.php", { { "lid", "7" } } }).Status, 405);
}

TEST_F(THandlerTest, OneLogLinePerRequestWhateverTheQuery)
{
    const TUpdateHandler handler = Handler();
    const TRequest request = Get("/upd.php", { { "lid", "7\r\nforged line" } });
    // LogLine takes the client address, the request and the response it got.
    const QString line = LogLine(QStringLiteral("127.0.0.1"), request, handler.Handle(request));
    EXPECT_FALSE(line.contains(QLatin1Char('\n')));
    EXPECT_FALSE(line.contains(QLatin1Char('\r')));
    // The CR and LF from the query are written as \x0D\x0A, so one request stays on one line, and
    // the status follows.
    EXPECT_TRUE(
        line.contains(QStringLiteral(" 127.0.0.1 GET /upd.php?lid=7\\x0D\\x0Aforged line 400 ")))
        << line.toStdString();
}

TEST(LogEscape, EveryCharacterThatCouldForgeOrHideALineIsEscaped)
{
    struct TCase
    {
        QString Text;
        QString Logged;
    };
    const TCase cases[] = {
        { QStringLiteral("/upd.php"), QStringLiteral("/upd.php") },
        { QString::fromUtf8("/\u00FCber"), QString::fromUtf8("/\u00FCber") },
        { QStringLiteral("a\tb\x7F"), QStringLiteral("a\\x09b\\x7F") },
        { QStringLiteral("\r\n"), QStringLiteral("\\x0D\\x0A") },
        { QString(QChar(0x85)) + QChar(0x9B), QStringLiteral("\\u{0085}\\u{009B}") },
        { QString(QChar(0x2028)) + QChar(0x2029), QStringLiteral("\\u{2028}\\u{2029}") },
        { QString(QChar(0x202E)) + QStringLiteral("gpj.exe"), QStringLiteral("\\u{202E}gpj.exe") },
        { QString(QChar(0x2066)) + QChar(0x2069) + QChar(0x200F) + QChar(0x061C),
          QStringLiteral("\\u{2066}\\u{2069}\\u{200F}\\u{061C}") },
        { QString(QChar(0xFEFF)), QStringLiteral("\\u{FEFF}") },
        // A backslash is doubled, so a client cannot write an escape itself.
        { QStringLiteral("\\x0A"), QStringLiteral("\\\\x0A") },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(EscapeForLog(c.Text), c.Logged);
    }

    // Bytes that are not UTF-8 are escaped as bytes, characters as characters.
    TRequest request { "GET\x85",
                       "/x\xE2\x80\xA8y\xC2\x85",
                       { { "lid", "7\xE2\x80\xAE\xC0\xAF" } } };
    TResponse response;
    response.Status = 404;
    response.LogNote = QStringLiteral("note\nline");
    const QString line = LogLine(QStringLiteral("127.0.0.1"), request, response);
    // The line ends with the client, the method, the path with its query, the status, a number (0
    // here, with an empty body) and the escaped log note.
    EXPECT_TRUE(line.endsWith(QStringLiteral(
        " 127.0.0.1 GET\\x85 /x\\u{2028}y\\u{0085}?lid=7\\u{202E}\\xC0\\xAF 404 0 note\\x0Aline")))
        << line.toStdString();
}

TEST_F(THandlerTest, OnlyGetAndHeadAreServed)
{
    const TUpdateHandler handler = Handler();
    for (const char *method : { "GET", "HEAD" }) {
        SCOPED_TRACE(method);
        EXPECT_EQ(handler.Handle({ method, "/upd.php", { { "lid", "7" } } }).Status, 200);
    }
    // Method names are case-sensitive, so lowercase get gives 405, and so does an empty method.
    for (const char *method :
         { "POST", "PUT", "DELETE", "PATCH", "OPTIONS", "TRACE", "CONNECT", "get", "FOO", "" }) {
        SCOPED_TRACE(method);
        const TResponse response = handler.Handle({ method, "/upd.php", { { "lid", "7" } } });
        EXPECT_EQ(response.Status, 405);
        EXPECT_TRUE(response.Body.startsWith("Error"));
    }
}

TEST_F(THandlerTest, HeadsBeyondTheHeaderLimitsAre431)
{
    using THeaders = std::vector<std::pair<std::string, std::string>>;
    // many(n) builds n distinct headers named X-0, X-1 and so on, each with a one-byte value.
    const auto many = [](std::size_t count) {
        THeaders headers;
        for (std::size_t i = 0; i < count; ++i)
            headers.emplace_back("X-" + std::to_string(i), "y");
        return headers;
    };
    // Names and values of exactly `bytes` bytes together.
    const auto sized = [](std::size_t bytes) {
        // "Host", "h" and the name "X" take 6 bytes, so a value of bytes - 6 makes exactly bytes
        // in all; bytes must therefore be at least 6.
        return THeaders { { "Host", "h" }, { "X", std::string(bytes - 6, 'a') } };
    };
    struct TCase
    {
        const char *Name;
        const char *Method;
        THeaders Headers;
        int Status;
    };
    // MaxHeaderCount fields and MaxHeaderBytes bytes pass, and one more of either gives 431. The
    // POST case gets 431, not 405, so the header limits are checked before the method.
    const TCase cases[] = {
        { "none", "GET", {}, 200 },
        { "64 fields", "GET", many(MaxHeaderCount), 200 },
        { "65 fields", "GET", many(MaxHeaderCount + 1), 431 },
        { "8 KiB", "GET", sized(MaxHeaderBytes), 200 },
        { "8 KiB + 1", "GET", sized(MaxHeaderBytes + 1), 431 },
        { "65 fields on a POST", "POST", many(MaxHeaderCount + 1), 431 },
    };
    const TUpdateHandler handler = Handler();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TResponse response
            = handler.Handle({ c.Method, "/upd.php", { { "lid", "7" } }, c.Headers });
        EXPECT_EQ(response.Status, c.Status);
        EXPECT_EQ(response.Body.startsWith("Error"), c.Status != 200);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
