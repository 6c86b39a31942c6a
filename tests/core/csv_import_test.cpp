/*
 * Checks CSV import. ImportCSVData and ImportCSVFile read lines of date, round, home team, away
 * team and the two goal counts into a TCSVImport of team names and entries, or return an error
 * naming the faulty line. Teams are numbered from 1 in order of first appearance, and entries are
 * listed in reverse file order. Text is read as UTF-8 unless any sequence in it is invalid, in
 * which case the whole file is read as Windows-1252. PreviewCSVData reads the first lines the same
 * way for display, and ApplyCSVImport puts a successful result into a league and its match list.
 */
#include "core/csv/csv_import.h"
#include "core/league/league_file.h"
#include "support/league_builder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

QString Fixture(const char *name)
{
    // Builds a path in the csv folder under the KELVORA_FIXTURES_DIR string macro.
    return QStringLiteral(KELVORA_FIXTURES_DIR "/csv/") + QString::fromUtf8(name);
}

std::vector<TMatchEntry> Entries(const TMatchList &list)
{
    // Copies the list into a vector so whole lists can be compared with EXPECT_EQ.
    return std::vector<TMatchEntry>(list.begin(), list.end());
}

// An entry as the import builds it: percentages, RatingDiff and TailValue 0.
TMatchEntry Imported(quint16 day, quint16 month, quint16 year, quint16 round, quint16 home,
                     quint16 away, quint16 homeGoals, quint16 awayGoals)
{
    TMatchEntry e;
    e.Day = day;
    e.Month = month;
    e.Year = year;
    e.Round = round;
    e.HomeTeam = home;
    e.AwayTeam = away;
    e.HomeGoals = homeGoals;
    e.AwayGoals = awayGoals;
    return e;
}

TLoaded<TCSVImport> Import(const QByteArray &bytes, QChar separator = CSVComma, bool header = false)
{
    return ImportCSVData(bytes, separator, header);
}

QByteArray ManyLines(int count, const char *line)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray(line) + '\n';
    return bytes;
}

std::pair<int, int> TeamsOf(const TMatchEntry &e)
{
    return { e.HomeTeam, e.AwayTeam };
}

} // namespace

TEST(GetCSVField, TakesTheTextBetweenSeparators)
{
    struct Case
    {
        const char *line;
        int n;
        const char *expected;
    };
    // Fields are numbered from 1, and 0 gives the first field just as 1 does. A number past the
    // last field gives an empty string. A quoted field loses its quotes and "" inside becomes one
    // quote. A quote inside an unquoted field is plain text. A quote that never closes leaves the
    // field as written, opening quote included.
    const Case cases[] = {
        { "a,b,c", 1, "a" },
        { "a,b,c", 2, "b" },
        { "a,b,c", 3, "c" },
        { "a,b,c", 4, "" },
        { "a,,c", 2, "" },
        { ",b", 1, "" },
        { "", 1, "" },
        { "", 3, "" },
        { "a,b,", 3, "" },
        { "a,b,c", 0, "a" },
        { "\"x,y\",z", 1, "x,y" },
        { "\"x,y\",z", 2, "z" },
        { "\"a \"\"b\"\"\",c", 1, "a \"b\"" },
        { "a\"b,c", 1, "a\"b" },
        { "a,\"\",c", 2, "" },
        { "\"open,c", 1, "\"open" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetCSVField(QString::fromUtf8(c.line), CSVComma, c.n),
                  QString::fromUtf8(c.expected))
            << c.line << " field " << c.n;
    }
    // With the space separator, two blanks enclose an empty third field, so "d" is field 4.
    EXPECT_EQ(GetCSVField(QStringLiteral("a b  d"), CSVSpace, 3), QString());
    EXPECT_EQ(GetCSVField(QStringLiteral("a b  d"), CSVSpace, 4), QStringLiteral("d"));
    // Only the chosen separator splits: with tab, the semicolon and comma are text; with
    // semicolon, the comma and tab are.
    EXPECT_EQ(GetCSVField(QStringLiteral("a;b,c\td"), CSVTab, 2), QStringLiteral("d"));
    EXPECT_EQ(GetCSVField(QStringLiteral("a;b,c\td"), CSVSemicolon, 2), QStringLiteral("b,c\td"));
}

TEST(ImportCSV, ListsEntriesInReverseFileOrderAndNumbersTeamsByFirstAppearance)
{
    const TLoaded<TCSVImport> result = Import("05.03.2005,1,Alpha,Beta,2,1\n"
                                              "06.03.2005,1,Gamma,Alpha,0,0\n"
                                              "12.03.2005,2,Beta,Delta,,\n");
    ASSERT_TRUE(result.Ok()) << result.Error().Message.toStdString();
    EXPECT_EQ(result->TeamNames,
              QStringList({ QStringLiteral("Alpha"), QStringLiteral("Beta"),
                            QStringLiteral("Gamma"), QStringLiteral("Delta") }));
    // The third line's entry comes first, and its empty goal fields give UnknownGoals.
    const std::vector<TMatchEntry> expected = {
        Imported(12, 3, 2005, 2, 2, 4, UnknownGoals, UnknownGoals),
        Imported(6, 3, 2005, 1, 3, 1, 0, 0),
        Imported(5, 3, 2005, 1, 1, 2, 2, 1),
    };
    EXPECT_EQ(Entries(result->Matches), expected);
}

// Lines that import into exactly one entry between two teams.
TEST(ImportCSV, AcceptedLines)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QChar separator;
        TMatchEntry entry;
        QStringList teams;
    };
    // Names lose blanks and tabs at both ends but keep the ones inside. An empty or all-blank name
    // is a team like any other, so with both names empty the entry is team 1 against team 1.
    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    // The date is read by position: the day from characters 1-2, the month from 4-5 and the year
    // from the last four, and the characters between them are not checked. "2005" gives day "20",
    // month "5" (character 4 alone) and year "2005". " 5.+3.2005" gives " 5" and "+3", which read
    // as 5 and 3 because numbers may have leading blanks and a sign.
    const Case cases[] = {
        { "single trailing LF adds no line",
          "05.03.2005,1,A,B,2,1\n",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { a, b } },
        { "no trailing line break",
          "05.03.2005,1,A,B,2,1",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { a, b } },
        { "CRLF line end",
          "05.03.2005,1,A,B,2,1\r\n",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { a, b } },
        { "date pieces are not checked as a calendar date",
          "31/02/2005,1,A,B,2,1",
          CSVComma,
          Imported(31, 2, 2005, 1, 1, 2, 2, 1),
          { a, b } },
        { "forecast line with empty trailing fields",
          "05.03.2005,1,A,B,,,",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, UnknownGoals, UnknownGoals),
          { a, b } },
        { "forecast line without goal fields",
          "05.03.2005,1,A,B",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, UnknownGoals, UnknownGoals),
          { a, b } },
        { "one goal count missing",
          "05.03.2005,1,A,B,2",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, 2, UnknownGoals),
          { a, b } },
        { "only the away goals given",
          "05.03.2005,1,A,B,,3",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, UnknownGoals, 3),
          { a, b } },
        { "fields beyond the sixth are ignored",
          "05.03.2005,1,A,B,2,1,x,,y",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { a, b } },
        { "leading blanks and signs in numbers",
          "05.03.2005, 7,A,B,+2,  1",
          CSVComma,
          Imported(5, 3, 2005, 7, 1, 2, 2, 1),
          { a, b } },
        { "the lowest values in range",
          "01.01.0000,1,A,B,0,0",
          CSVComma,
          Imported(1, 1, 0, 1, 1, 2, 0, 0),
          { a, b } },
        { "the highest values in range",
          "31.12.9999,3600,A,B,9998,9998",
          CSVComma,
          Imported(31, 12, 9999, 3600, 1, 2, 9998, 9998),
          { a, b } },
        { "date piece with a blank and a sign",
          " 5.+3.2005,1,A,B,2,1",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { a, b } },
        { "team names lose the blanks around them",
          "05.03.2005,1,  A ,\tB\t,2,1",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { a, b } },
        { "blanks inside a name stay",
          "05.03.2005;1; Real  Madrid ;B;2;1",
          CSVSemicolon,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { QStringLiteral("Real  Madrid"), b } },
        { "a name of blanks is the empty name",
          "05.03.2005,1,   ,,2,1",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 1, 2, 1),
          { QString() } },
        { "semicolon",
          "05.03.2005;1;A,x;B;2;1",
          CSVSemicolon,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { QStringLiteral("A,x"), b } },
        { "tab",
          "05.03.2005\t1\tA B\tB\t2\t1",
          CSVTab,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { QStringLiteral("A B"), b } },
        { "space",
          "05.03.2005 1 A B 2 1",
          CSVSpace,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { a, b } },
        { "quoted name loses its quotes",
          "05.03.2005,1,\"A\",B,2,1",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { a, b } },
        { "quoted name holding the separator and quotes",
          "05.03.2005,1,\"Kings, \"\"Bridge\"\"\",B,2,1",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { QStringLiteral("Kings, \"Bridge\""), b } },
        { "quote inside an unquoted name is text",
          "05.03.2005,1,O\"Neil,B,2,1",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { QStringLiteral("O\"Neil"), b } },
        { "quoted goals",
          "05.03.2005,1,A,B,\"2\",1",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { a, b } },
        { "space separator: a quoted name may hold a blank",
          "05.03.2005 1 \"Real Madrid\" B 2 1",
          CSVSpace,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { QStringLiteral("Real Madrid"), b } },
        { "same team on both sides",
          "05.03.2005,1,A,A,2,1",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 1, 2, 1),
          { a } },
        { "empty team name is a team",
          "05.03.2005,1,,B,2,1",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { QString(), b } },
        { "lone CR inside a name is an ordinary character",
          "05.03.2005,1,A\rC,B,2,1\r\n",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { QStringLiteral("A\rC"), b } },
        { "date separators outside ASCII count as one character",
          "05\xC2\xB7"
          "03\xF0\x9F\x98\x80"
          "2005,1,A,B,2,1",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { a, b } },
        { "a four-character date field",
          "2005,1,A,B,2,1",
          CSVComma,
          Imported(20, 5, 2005, 1, 1, 2, 2, 1),
          { a, b } },
    };
    // Goal fields that are empty or missing at the end of a line become UnknownGoals, one side at
    // a time. Fields after the sixth are not read.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TLoaded<TCSVImport> result = Import(c.bytes, c.separator);
        ASSERT_TRUE(result.Ok()) << result.Error().Message.toStdString();
        EXPECT_EQ(Entries(result->Matches), std::vector<TMatchEntry> { c.entry });
        EXPECT_EQ(result->TeamNames, c.teams);
    }
}

// Names compare exactly once the blanks around them are gone: letter case
// and blanks inside a name still count.
TEST(ImportCSV, NamesCompareExactlyAfterTrimming)
{
    const TLoaded<TCSVImport> result = Import("05.03.2005,1,Alpha, Alpha,1,0\n"
                                              "05.03.2005,1,alpha,Alpha ,1,0\n"
                                              "05.03.2005,1,Al pha,alpha\t,1,0\n");
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result->TeamNames,
              QStringList(
                  { QStringLiteral("Alpha"), QStringLiteral("alpha"), QStringLiteral("Al pha") }));
    const std::vector<TMatchEntry> entries = Entries(result->Matches);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(TeamsOf(entries[2]), std::make_pair(1, 1));
    EXPECT_EQ(TeamsOf(entries[1]), std::make_pair(2, 1));
    EXPECT_EQ(TeamsOf(entries[0]), std::make_pair(3, 2));
}

// Files refused as a whole, with the line that is at fault.
TEST(ImportCSV, RefusedFiles)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QChar separator;
        bool header;
        int line;
        const char *messagePart;
    };
    // Each line is checked in a fixed order: round, then goals, then date. So "xx,x,A,B,2,1" fails
    // on the round even though its date is bad too. A trailing blank, a decimal point, a non-ASCII
    // digit or a value past 32 bits fails to read. Values that do read are then held to 1..3600
    // for the round, 0..9998 for goals and 1..31 and 1..12 for day and month, with no wrap: 65536
    // is refused rather than read as 0.
    const Case cases[] = {
        { "blank line between lines", "05.03.2005,1,A,B,2,1\n\n05.03.2005,1,A,B,2,1\n", CSVComma,
          false, 2, "round (field 2) is empty" },
        { "extra blank line at the end", "05.03.2005,1,A,B,2,1\n\n", CSVComma, false, 2, "round" },
        { "blank CRLF line at the end", "05.03.2005,1,A,B,2,1\r\n\r\n", CSVComma, false, 2,
          "round" },
        { "a lone line break", "\n", CSVComma, false, 1, "round" },
        { "one-digit day", "1.2.2005,1,A,B,2,1", CSVComma, false, 1, "day \"1.\"" },
        { "two-digit year", "01.02.05,1,A,B,2,1", CSVComma, false, 1, "year \"2.05\"" },
        { "month missing", "01,1,A,B,2,1", CSVComma, false, 1, "month \"\"" },
        { "trailing blank in a number", "05.03.2005,1 ,A,B,2,1", CSVComma, false, 1,
          "round (field 2) \"1 \"" },
        { "decimal point", "05.03.2005,1,A,B,2.0,1", CSVComma, false, 1, "home goals" },
        { "quoted goals with a blank", "05.03.2005,1,A,B,\"2 \",1", CSVComma, false, 1,
          "home goals (field 5) \"2 \"" },
        { "quote never closed", "05.03.2005,1,A,B,2,1\n05.03.2005,1,\"A,B,2,1\n", CSVComma, false,
          2, "field 3 opens a quote that is never closed" },
        { "line after a quoted line break counts it", "05.03.2005,1,\"A\nA\",B,2,1\nbad\n",
          CSVComma, false, 3, "round" },
        { "sign without digits", "05.03.2005,1,A,B,2,-", CSVComma, false, 1, "away goals" },
        { "beyond 32 bits", "05.03.2005,1,A,B,2,4294967296", CSVComma, false, 1, "away goals" },
        { "non-ASCII digit", "05.03.2005,\xD9\xA1,A,B,2,1", CSVComma, false, 1, "round" },
        { "space separator: double blank makes an empty field", "05.03.2005  1 A B 2 1", CSVSpace,
          false, 1, "round" },
        { "space separator: a name cannot hold a blank", "05.03.2005 1 Real Madrid B 2 1", CSVSpace,
          false, 1, "home goals (field 5) \"B\"" },
        { "round checked before the date", "xx,x,A,B,2,1", CSVComma, false, 1, "round" },
        { "goals checked before the date", "xx,1,A,B,z,1", CSVComma, false, 1, "home goals" },
        { "header line counts", "Date,Round,Home,Away,H,A\nbad\n", CSVComma, true, 2, "round" },
        { "error on a later line", "05.03.2005,1,A,B,2,1\n05.03.2005,1,A,B,2,1\n5.03.2005,1,A,B",
          CSVComma, false, 3, "date" },
        { "round above 3600", "05.03.2005,1,A,B,2,1\n05.03.2005,3601,A,B,2,1", CSVComma, false, 2,
          "the round (field 2) 3601 is outside 1..3600" },
        { "round 0", "05.03.2005,0,A,B,2,1", CSVComma, false, 1,
          "the round (field 2) 0 is outside 1..3600" },
        { "negative round", "05.03.2005,-1,A,B,2,1", CSVComma, false, 1,
          "the round (field 2) -1 is outside 1..3600" },
        { "round 65536", "05.03.2005,65536,A,B,2,1", CSVComma, false, 1, "65536 is outside" },
        { "negative home goals", "05.03.2005,1,A,B,-1,0", CSVComma, false, 1,
          "the home goals (field 5) -1 is outside 0..9998" },
        { "away goals beyond 16 bits", "05.03.2005,1,A,B,0,70000", CSVComma, false, 1,
          "the away goals (field 6) 70000 is outside 0..9998" },
        { "goals 9999 written out", "05.03.2005,1,A,B,9999,9999", CSVComma, false, 1,
          "the home goals (field 5) 9999 is outside 0..9998" },
        { "one goal count 9999", "05.03.2005,1,A,B,1,9999", CSVComma, false, 1,
          "away goals (field 6) 9999" },
        { "day 0", "00.03.2005,1,A,B,2,1", CSVComma, false, 1, "the day 0" },
        { "day 32", "32.03.2005,1,A,B,2,1", CSVComma, false, 1, "the day 32" },
        { "month 0", "05.00.2005,1,A,B,2,1", CSVComma, false, 1, "the month 0" },
        { "month 13", "05.13.2005,1,A,B,2,1", CSVComma, false, 1, "the month 13 (characters 4-5" },
        { "negative month", "05.-3.2005,1,A,B,2,1", CSVComma, false, 1, "the month -3" },
        { "negative year", "05.03.-001,1,A,B,2,1", CSVComma, false, 1, "the year -1" },
        { "placeholder-like text in a date", "05%13%1x2005,1,A,B,2,1", CSVComma, false, 1,
          "the month 13 (characters 4-5 of the date \"05%13%1x2005\" in field 1) is outside "
          "1..12" },
        { "range checked on a later line", "05.03.2005,1,A,B,2,1\n05.03.2005,2,A,B,2,-3\n",
          CSVComma, false, 2, "away goals" },
        { "more than 3600 entries", ManyLines(3601, "05.03.2005,1,A,B,2,1"), CSVComma, false, 3601,
          "more than 3600 matches" },
        { "more than 3600 entries after a header", "H\n" + ManyLines(3601, "05.03.2005,1,A,B,,"),
          CSVComma, true, 3602, "more than 3600 matches" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TLoaded<TCSVImport> result = Import(c.bytes, c.separator, c.header);
        EXPECT_FALSE(result.Ok());
        // CSVErrorLine and the error's Where must agree on the same line number.
        EXPECT_EQ(CSVErrorLine(result.Error()), c.line);
        EXPECT_EQ(result.Error().Where, TWhere::Line(c.line));
        EXPECT_TRUE(result.Error().Message.contains(QString::fromUtf8(c.messagePart)))
            << result.Error().Message.toStdString();
    }
}

// Text from the file stands in a message only as a short excerpt with its
// control characters replaced: an escape sequence cannot retitle or clear the
// terminal that shows the message, and a huge field gives a short line.
TEST(ImportCSV, MessagesQuoteFileTextShortAndPrintable)
{
    const QByteArray escapes = "\x1b]0;owned\x07\x1b[2J\x1b[3J";
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *messagePart;
    };
    const std::vector<Case> cases = {
        { "escapes in the round", "05.03.2005," + escapes + ",A,B,2,1", "round (field 2)" },
        { "escapes in the date", escapes + ",1,A,B,2,1", "the date" },
        { "escapes in the goals", "05.03.2005,1,A,B," + escapes + ",1", "home goals" },
        { "a huge goals field", "05.03.2005,1,A,B," + QByteArray(2 * 1024 * 1024, '7') + "x,1",
          "home goals" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TLoaded<TCSVImport> result = Import(c.bytes);
        ASSERT_FALSE(result.Ok());
        const QString message = result.Error().Text();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.messagePart))) << message.toStdString();
        // The 200-character limit must hold even for the 2 MiB goals field, so file text is cut
        // short in messages.
        EXPECT_LT(message.size(), 200) << message.toStdString();
        // No C0 control below U+0020, no DEL and nothing in the C1 range up to U+009F may reach
        // the message.
        for (const QChar ch : message)
            EXPECT_FALSE(ch.unicode() < 0x20 || (ch.unicode() >= 0x7f && ch.unicode() <= 0x9f))
                << "control U+" << std::hex << int(ch.unicode());
    }
}

TEST(ImportCSV, EmptyAndHeaderOnlyFilesImportNothingSuccessfully)
{
    for (const auto &[bytes, header] : { std::pair<QByteArray, bool> { "", false },
                                         { "", true },
                                         { "Date,Round,Home Team", true },
                                         { "Date,Round,Home Team\r\n", true },
                                         { "\xEF\xBB\xBF", false } }) {
        SCOPED_TRACE(bytes.toStdString());
        const TLoaded<TCSVImport> result = Import(bytes, CSVComma, header);
        ASSERT_TRUE(result.Ok());
        EXPECT_TRUE(result->TeamNames.isEmpty());
        EXPECT_TRUE(result->Matches.empty());
    }
}

TEST(ImportCSV, TheHeaderLineIsNotLookedAt)
{
    // ",,," would fail as data, but with the header flag set the first line is skipped without
    // being read.
    const TLoaded<TCSVImport> result = Import(",,,\n05.03.2005,1,A,B,2,1\n", CSVComma, true);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result->Matches.size(), 1u);
    EXPECT_EQ(result->TeamNames.size(), 2);
}

TEST(ImportCSV, ExactlyThe3600thEntryIsAccepted)
{
    // 3600 entries is the most a file may hold; one more line is refused, as the refused cases
    // show.
    const TLoaded<TCSVImport> result = Import(ManyLines(3600, "05.03.2005,1,A,B,2,1"));
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result->Matches.size(), 3600u);
}

TEST(ImportCSV, SixtyTeamsFitTheSixtyFirstIsReportedWithItsLine)
{
    QByteArray sixty;
    // Line i brings teams T(2i) and T(2i+1), so 30 lines give T0 to T59, 60 teams, in that order.
    for (int i = 0; i < 30; ++i)
        sixty += QByteArray("05.03.2005,1,T") + QByteArray::number(2 * i) + ",T"
            + QByteArray::number(2 * i + 1) + ",1,0\n";
    const TLoaded<TCSVImport> full = Import(sixty);
    ASSERT_TRUE(full.Ok());
    EXPECT_EQ(full->TeamNames.size(), 60);
    EXPECT_EQ(full->TeamNames.last(), QStringLiteral("T59"));

    // A line between teams already known adds no team and passes.
    const TLoaded<TCSVImport> reused = Import(sixty + "05.03.2005,2,T59,T0,1,1\n");
    EXPECT_TRUE(reused.Ok());
    EXPECT_FALSE(IsCSVTeamLimitError(Import(sixty + "05.03.2005,x,T59,T0,1,1\n").Error()));

    for (const QByteArray &extra :
         { QByteArray("05.03.2005,2,T0,New,1,1\n"), QByteArray("05.03.2005,2,New,T0,1,1\n") }) {
        const TLoaded<TCSVImport> over = Import(sixty + "05.03.2005,2,T1,T2,1,1\n" + extra);
        EXPECT_FALSE(over.Ok());
        EXPECT_EQ(CSVErrorLine(over.Error()), 32);
        EXPECT_TRUE(over.Error().Message.contains(QStringLiteral("at most 60 teams")))
            << over.Error().Message.toStdString();
        EXPECT_TRUE(IsCSVTeamLimitError(over.Error()));
    }
}

TEST(ImportCSV, TextIsUtf8OrElseWindows1252)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *homeUtf8;
    };
    const Case cases[] = {
        { "UTF-8", "05.03.2005,1,Z\xC3\xBCrich,B,1,0", "Z\xC3\xBCrich" },
        { "UTF-8 with BOM",
          "\xEF\xBB\xBF"
          "05.03.2005,1,Z\xC3\xBCrich,B,1,0",
          "Z\xC3\xBCrich" },
        { "Windows-1252", "05.03.2005,1,Z\xFCrich \x80,B,1,0", "Z\xC3\xBCrich \xE2\x82\xAC" },
        // One invalid sequence anywhere sends the whole file through Windows-1252.
        { "mixed", "05.03.2005,1,Z\xC3\xBCrich,B,1,0\n05.03.2005,1,C,\xFC,1,0",
          "Z\xC3\x83\xC2\xBCrich" },
        { "BOM then Windows-1252",
          "\xEF\xBB\xBF"
          "05.03.2005,1,Z\xFCrich,B,1,0",
          "Z\xC3\xBCrich" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TLoaded<TCSVImport> result = Import(c.bytes);
        ASSERT_TRUE(result.Ok()) << result.Error().Message.toStdString();
        EXPECT_EQ(result->TeamNames.first(), QString::fromUtf8(c.homeUtf8));
    }
}

// One byte-order mark at the start is skipped; a second one is part of the
// text like any other character, and so of the date it stands in.
TEST(ImportCSV, OnlyTheFirstByteOrderMarkIsSkipped)
{
    const QByteArray bom("\xEF\xBB\xBF", 3);
    const TLoaded<TCSVImport> twoMarks = Import(bom + bom);
    EXPECT_FALSE(twoMarks.Ok());
    EXPECT_EQ(CSVErrorLine(twoMarks.Error()), 1);
    const TLoaded<TCSVImport> inDate = Import(bom + bom + "05.03.2005,1,A,B,2,1\n");
    EXPECT_FALSE(inDate.Ok());
    // The second mark is the first character of the date, so the day in characters 1-2 is not a
    // number.
    EXPECT_TRUE(inDate.Error().Message.contains(QStringLiteral("the day")))
        << inDate.Error().Message.toStdString();
    // Inside a name the mark stays, so that name is a team apart from "A".
    const TLoaded<TCSVImport> inName = Import(bom + "05.03.2005,1," + bom + "A,A,2,1\n");
    ASSERT_TRUE(inName.Ok());
    EXPECT_EQ(inName->TeamNames, QStringList({ QStringLiteral("\uFEFFA"), QStringLiteral("A") }));
    // The preview counts the line holding the second mark as a data line.
    const TCSVPreview preview = PreviewCSVData(bom + bom, CSVComma, false, 5);
    EXPECT_EQ(preview.DataLineCount, 1);
}

TEST(ImportCSV, AFileEndingInACutSequenceIsWindows1252)
{
    // Only the last byte is not UTF-8: it must not be held back and lost.
    const TLoaded<TCSVImport> result = Import("05.03.2005,1,B,Caf\xE9");
    ASSERT_TRUE(result.Ok()) << result.Error().Message.toStdString();
    EXPECT_EQ(result->TeamNames.last(), QString::fromUtf8("Caf\xC3\xA9"));
    // A single such byte must not disappear: importing it may not succeed with no entries.
    const TLoaded<TCSVImport> lone = Import("\xD2");
    EXPECT_FALSE(lone.Ok() && lone->Matches.empty());
}

TEST(ImportCSVFile, ReadsFixtureFilesInBothEncodings)
{
    // The two fixture files hold the same matches with a header and semicolons, one in UTF-8 with
    // a byte-order mark, the other in Windows-1252.
    const TLoaded<TCSVImport> utf8 = ImportCSVFile(Fixture("utf8_bom.csv"), CSVSemicolon, true);
    const TLoaded<TCSVImport> ansi = ImportCSVFile(Fixture("windows1252.csv"), CSVSemicolon, true);
    ASSERT_TRUE(utf8.Ok()) << utf8.Error().Message.toStdString();
    ASSERT_TRUE(ansi.Ok()) << ansi.Error().Message.toStdString();
    EXPECT_EQ(utf8->TeamNames,
              QStringList({ QStringLiteral("Malm\u00f6 FF"), QStringLiteral("AIK"),
                            QStringLiteral("Djurg\u00e5rden") }));
    EXPECT_EQ(ansi->TeamNames, utf8->TeamNames);
    EXPECT_EQ(Entries(ansi->Matches), Entries(utf8->Matches));
    EXPECT_EQ(utf8->Matches.size(), 3u);
}

// A name with blanks around it and the same name without them were two teams
// that a save and an open turned into two teams of one name.
TEST(ImportCSV, TrimmedNamesSurviveASaveAndAnOpen)
{
    const TLoaded<TCSVImport> result = Import("05.03.2005,1,A,B,2,1\n"
                                              "12.03.2005,2, A,B ,1,1\n");
    ASSERT_TRUE(result.Ok());
    TLeague league;
    TMatchList list;
    ApplyCSVImport(result, league, list);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("imported.kvl"));
    WriteLeagueFile(league, list, QImage(), fileName);

    auto [read, readList, picture, additionsProblem] = ReadLeagueFile(fileName).Value();
    // After the write and the read there are still two teams, and the entries of both lines are
    // team 1 against team 2.
    ASSERT_EQ(read.TeamCount, 2);
    EXPECT_EQ(read.Teams[1].Name, QStringLiteral("A"));
    EXPECT_EQ(read.Teams[2].Name, QStringLiteral("B"));
    for (const TMatchEntry &e : readList)
        EXPECT_EQ(TeamsOf(e), std::make_pair(1, 2));
}

// What the wizard shows before the import: the same reading, line by line.
TEST(PreviewCSV, ShowsTheFirstLinesAsTheImportReadsThem)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QChar separator;
        bool header;
        int maxLines;
        TCSVEncoding encoding;
        int dataLines;
        // LineNo, home team, away team or the start of the error, per line shown.
        std::vector<std::tuple<int, const char *, const char *>> lines;
    };
    // DataLineCount counts every data line of the file, header excluded, even beyond maxLines or a
    // malformed line. Lines stops at maxLines or right after the first error. LineNo counts the
    // header line. Names in the lines are trimmed just as in the import.
    const Case cases[] = {
        { "comma without header",
          "05.03.2005,1,Alpha,Beta,2,1\n06.03.2005,1,Gamma,Alpha,,\n",
          CSVComma,
          false,
          10,
          TCSVEncoding::Utf8,
          2,
          { { 1, "Alpha", "Beta" }, { 2, "Gamma", "Alpha" } } },
        { "header skipped and counted",
          "Date;Round\n05.03.2005;1; Alpha ;Beta;2;1\n",
          CSVSemicolon,
          true,
          10,
          TCSVEncoding::Utf8,
          1,
          { { 2, "Alpha", "Beta" } } },
        { "the header line read as data is malformed",
          "Date;Round\n05.03.2005;1;Alpha;Beta;2;1\n",
          CSVSemicolon,
          false,
          10,
          TCSVEncoding::Utf8,
          2,
          { { 1, nullptr, "the round (field 2)" } } },
        { "wrong separator",
          "05.03.2005;1;Alpha;Beta;2;1\n",
          CSVComma,
          false,
          10,
          TCSVEncoding::Utf8,
          1,
          { { 1, nullptr, "the round (field 2) is empty" } } },
        { "stops after the lines asked for",
          "05.03.2005\t1\tA\tB\t2\t1\n05.03.2005\t1\tC\tD\t2\t1\nbad\n",
          CSVTab,
          false,
          2,
          TCSVEncoding::Utf8,
          3,
          { { 1, "A", "B" }, { 2, "C", "D" } } },
        { "ends at the first malformed line",
          "05.03.2005 1 A B 2 1\n05.03.2005 0 A B 2 1\n05.03.2005 1 C D 2 1\n",
          CSVSpace,
          false,
          10,
          TCSVEncoding::Utf8,
          3,
          { { 1, "A", "B" }, { 2, nullptr, "the round (field 2) 0 is outside" } } },
        { "Windows-1252",
          "05.03.2005,1,Z\xFCrich,B,1,0\n",
          CSVComma,
          false,
          10,
          TCSVEncoding::Windows1252,
          1,
          { { 1, "Z\xC3\xBCrich", "B" } } },
        { "empty file", "", CSVComma, true, 10, TCSVEncoding::Utf8, 0, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TCSVPreview preview = PreviewCSVData(c.bytes, c.separator, c.header, c.maxLines);
        EXPECT_EQ(preview.Encoding, c.encoding);
        EXPECT_EQ(preview.DataLineCount, c.dataLines);
        ASSERT_EQ(preview.Lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const auto &[lineNo, home, awayOrError] = c.lines[i];
            const TCSVPreviewLine &line = preview.Lines[i];
            EXPECT_EQ(line.LineNo, lineNo);
            if (home) {
                EXPECT_TRUE(line.Error.isEmpty()) << line.Error.toStdString();
                EXPECT_EQ(line.HomeTeam, QString::fromUtf8(home));
                EXPECT_EQ(line.AwayTeam, QString::fromUtf8(awayOrError));
            } else {
                EXPECT_TRUE(line.Error.startsWith(QString::fromUtf8(awayOrError)))
                    << line.Error.toStdString();
            }
        }
    }
}

// The preview's entries and the import's entries agree line by line, and a
// preview ends where the import fails.
TEST(PreviewCSV, AgreesWithTheImport)
{
    const QByteArray good = "01.08.2014,1,A,B,2,1\n02.08.2014,1,C,A,,\n09.08.2014,2,B,C,0,0\n";
    const TLoaded<TCSVImport> imported = Import(good);
    ASSERT_TRUE(imported.Ok());
    const TCSVPreview preview = PreviewCSVData(good, CSVComma, false, 100);
    std::vector<TMatchEntry> previewed;
    for (const TCSVPreviewLine &line : preview.Lines)
        previewed.insert(previewed.begin(), line.Entry);
    EXPECT_EQ(previewed, Entries(imported->Matches));

    const QByteArray bad = good + "10.08.2014,2,C,B,1,x\n";
    const TLoaded<TCSVImport> failed = Import(bad);
    const TCSVPreview stopped = PreviewCSVData(bad, CSVComma, false, 100);
    ASSERT_FALSE(failed.Ok());
    ASSERT_FALSE(stopped.Lines.empty());
    // The failing line is the preview's last one, with the same number and message as the import's
    // error.
    EXPECT_EQ(stopped.Lines.back().LineNo, CSVErrorLine(failed.Error()));
    EXPECT_EQ(stopped.Lines.back().Error, failed.Error().Message);
}

TEST(ImportCSVFile, AFileTooLargeForALeagueIsRefusedUnread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        qint64 size;
        bool refused;
    };
    // A file of zero bytes: read, it fails on line 1; refused, it names no line.
    for (const Case &c : { Case { MaxCSVFileSize, false }, Case { MaxCSVFileSize + 1, true } }) {
        const QString name = dir.filePath(QStringLiteral("big-%1.csv").arg(c.size));
        {
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(file.resize(c.size));
        }
        const TLoaded<TCSVImport> result = ImportCSVFile(name, CSVComma, false);
        EXPECT_FALSE(result.Ok());
        if (c.refused) {
            EXPECT_EQ(CSVErrorLine(result.Error()), 0);
            EXPECT_TRUE(result.Error().Message.contains(QStringLiteral("16777216")))
                << result.Error().Message.toStdString();
        } else {
            EXPECT_EQ(CSVErrorLine(result.Error()), 1);
        }
    }
}

TEST(ImportCSVFile, AFileThatCannotBeReadReportsLineZero)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString &name : { dir.filePath(QStringLiteral("missing.csv")), dir.path() }) {
        const TLoaded<TCSVImport> result = ImportCSVFile(name, CSVComma, false);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(CSVErrorLine(result.Error()), 0);
        EXPECT_TRUE(result.Error().Message.contains(name)) << result.Error().Message.toStdString();
    }
}

TEST(ApplyCSVImport, ReplacesTeamsAndEntriesAndKeepsTheOtherSettings)
{
    TLeague league = MakeLeague({ "Old1", "Old2", "Old3" });
    league.Name = QStringLiteral("Kept");
    league.WinPoints = 2;
    league.NoDraws = true;
    league.UpdateId = 12;
    league.Teams[1].Position = 3;
    league.Teams[2].Position = 1;
    TMatchList list = MakeList({ Played(1, 1, 2, 1, 0), Upcoming(2, 2, 3) });

    // A failed import leaves the league and the list as they were: 3 teams, the old names and two
    // entries.
    const TLoaded<TCSVImport> failed = Import("05.03.2005,1,A,B,2,1\nbad\n");
    const TLeague before = league;
    ApplyCSVImport(failed, league, list);
    EXPECT_EQ(league.TeamCount, 3);
    EXPECT_EQ(league.Teams[1].Name, QStringLiteral("Old1"));
    EXPECT_EQ(list.size(), 2u);

    const TLoaded<TCSVImport> result = Import("05.03.2005,4,A,B,2,1\n06.03.2005,5,B,A,,\n");
    ASSERT_TRUE(result.Ok());
    // A successful import replaces teams and entries and sets positions back to 0. It keeps the
    // name, WinPoints, NoDraws and UpdateId.
    ApplyCSVImport(result, league, list);
    EXPECT_EQ(league.TeamCount, 2);
    EXPECT_EQ(league.Teams[1].Name, QStringLiteral("A"));
    EXPECT_EQ(league.Teams[2].Name, QStringLiteral("B"));
    EXPECT_EQ(league.Teams[1].Position, 0);
    EXPECT_EQ(league.Teams[2].Position, 0);
    EXPECT_EQ(league.Name, before.Name);
    EXPECT_EQ(league.WinPoints, before.WinPoints);
    EXPECT_EQ(league.NoDraws, before.NoDraws);
    EXPECT_EQ(league.UpdateId, before.UpdateId);
    EXPECT_EQ(list, result->Matches);
}

TEST(ImportCSV, OddsFieldsNamedByTheHeaderAreRead)
{
    struct Case
    {
        const char *name;
        const char *file;
        TOdds opening;
        TOdds closing;
    };
    // Prices go in threes. A price of 1, one missing price, or a header with only some of the
    // three columns leaves the whole triple unknown. Columns with other names are skipped.
    const Case cases[] = {
        { "both kinds",
          "Date,Round,H,A,HG,AG,Odds 1,Odds X,Odds 2,Closing 1,Closing X,Closing 2\n"
          "01.08.2020,1,A,B,1,0,2.5,3.1,2.9,2.4,3.2,3.05\n",
          { 2.5, 3.1, 2.9 },
          { 2.4, 3.2, 3.05 } },
        { "a price of 1 is none",
          "Date,Round,H,A,HG,AG,Odds 1,Odds X,Odds 2\n"
          "01.08.2020,1,A,B,1,0,1,3.1,2.9\n",
          {},
          {} },
        { "a missing price is none",
          "Date,Round,H,A,HG,AG,Odds 1,Odds X,Odds 2\n"
          "01.08.2020,1,A,B,1,0,2.5,,2.9\n",
          {},
          {} },
        { "other columns are ignored",
          "Date,Round,H,A,HG,AG,Note,Odds 1\n"
          "01.08.2020,1,A,B,1,0,2.5,3.1\n",
          {},
          {} },
    };
    for (const Case &c : cases) {
        const TLoaded<TCSVImport> imported = ImportCSVData(c.file, CSVComma, true);
        ASSERT_TRUE(imported.Ok()) << c.name;
        EXPECT_EQ(imported->Matches.begin()->OpeningOdds, c.opening) << c.name;
        EXPECT_EQ(imported->Matches.begin()->ClosingOdds, c.closing) << c.name;
    }
    // Without a header line the same fields are ignored.
    const TLoaded<TCSVImport> headless
        = ImportCSVData("01.08.2020,1,A,B,1,0,2.5,3.1,2.9\n", CSVComma, false);
    ASSERT_TRUE(headless.Ok());
    EXPECT_FALSE(headless->Matches.begin()->OpeningOdds.IsKnown());
}
