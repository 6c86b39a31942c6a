#include "core/csv/csv_import.h"
#include "support/league_builder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

QString Fixture(const char *name)
{
    return QStringLiteral(KELVORA_FIXTURES_DIR "/csv/") + QString::fromUtf8(name);
}

std::vector<TMatchEntry> Entries(const TMatchList &list)
{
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

TCSVImportResult Import(const QByteArray &bytes, QChar separator = CSVComma, bool header = false)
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

} // namespace

TEST(GetCSVField, TakesTheTextBetweenSeparators)
{
    struct Case
    {
        const char *line;
        int n;
        const char *expected;
    };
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
        { "\"x,y\",z", 2, "y\"" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetCSVField(QString::fromUtf8(c.line), CSVComma, c.n),
                  QString::fromUtf8(c.expected))
            << c.line << " field " << c.n;
    }
    EXPECT_EQ(GetCSVField(QStringLiteral("a b  d"), CSVSpace, 3), QString());
    EXPECT_EQ(GetCSVField(QStringLiteral("a b  d"), CSVSpace, 4), QStringLiteral("d"));
    EXPECT_EQ(GetCSVField(QStringLiteral("a;b,c\td"), CSVTab, 2), QStringLiteral("d"));
    EXPECT_EQ(GetCSVField(QStringLiteral("a;b,c\td"), CSVSemicolon, 2), QStringLiteral("b,c\td"));
}

TEST(ImportCSV, ListsEntriesInReverseFileOrderAndNumbersTeamsByFirstAppearance)
{
    const TCSVImportResult result = Import("05.03.2005,1,Alpha,Beta,2,1\n"
                                           "06.03.2005,1,Gamma,Alpha,0,0\n"
                                           "12.03.2005,2,Beta,Delta,,\n");
    ASSERT_TRUE(result.Success) << result.Error.Message.toStdString();
    EXPECT_EQ(result.TeamNames,
              QStringList({ QStringLiteral("Alpha"), QStringLiteral("Beta"),
                            QStringLiteral("Gamma"), QStringLiteral("Delta") }));
    const std::vector<TMatchEntry> expected = {
        Imported(12, 3, 2005, 2, 2, 4, UnknownGoals, UnknownGoals),
        Imported(6, 3, 2005, 1, 3, 1, 0, 0),
        Imported(5, 3, 2005, 1, 1, 2, 2, 1),
    };
    EXPECT_EQ(Entries(result.Matches), expected);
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
    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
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
        { "negative goals wrap into 16 bits",
          "05.03.2005,1,A,B,-1,70000",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, 65535, 4464),
          { a, b } },
        { "round 0 and goals above 9999 are stored unchecked",
          "00.00.0000,0,A,B,12345,9999",
          CSVComma,
          Imported(0, 0, 0, 0, 1, 2, 12345, 9999),
          { a, b } },
        { "date piece with a blank and a sign",
          " 5.-3.2005,1,A,B,2,1",
          CSVComma,
          Imported(5, 65533, 2005, 1, 1, 2, 2, 1),
          { a, b } },
        { "round 3600 is the highest",
          "05.03.2005,3600,A,B,2,1",
          CSVComma,
          Imported(5, 3, 2005, 3600, 1, 2, 2, 1),
          { a, b } },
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
        { "quoted name keeps its quotes",
          "05.03.2005,1,\"A\",B,2,1",
          CSVComma,
          Imported(5, 3, 2005, 1, 1, 2, 2, 1),
          { QStringLiteral("\"A\""), b } },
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
        { "lone CR inside a line is an ordinary character",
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
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TCSVImportResult result = Import(c.bytes, c.separator);
        ASSERT_TRUE(result.Success) << result.Error.Message.toStdString();
        EXPECT_EQ(Entries(result.Matches), std::vector<TMatchEntry> { c.entry });
        EXPECT_EQ(result.TeamNames, c.teams);
    }
}

TEST(ImportCSV, NamesCompareExactly)
{
    const TCSVImportResult result = Import("05.03.2005,1,Alpha, Alpha,1,0\n"
                                           "05.03.2005,1,alpha,Alpha ,1,0\n"
                                           "05.03.2005,1,Alpha,alpha,1,0\n");
    ASSERT_TRUE(result.Success);
    EXPECT_EQ(result.TeamNames,
              QStringList({ QStringLiteral("Alpha"), QStringLiteral(" Alpha"),
                            QStringLiteral("alpha"), QStringLiteral("Alpha ") }));
    EXPECT_EQ(result.Matches.begin()->HomeTeam, 1);
    EXPECT_EQ(result.Matches.begin()->AwayTeam, 3);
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
        { "quoted goals", "05.03.2005,1,A,B,\"2\",1", CSVComma, false, 1, "\"\"2\"\"" },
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
          "round 3601 is above 3600" },
        { "round that wraps above 3600", "05.03.2005,-1,A,B,2,1", CSVComma, false, 1,
          "round 65535 is above 3600" },
        { "more than 3600 entries", ManyLines(3601, "05.03.2005,1,A,B,2,1"), CSVComma, false, 3601,
          "more than 3600 matches" },
        { "more than 3600 entries after a header", "H\n" + ManyLines(3601, "05.03.2005,1,A,B,,"),
          CSVComma, true, 3602, "more than 3600 matches" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TCSVImportResult result = Import(c.bytes, c.separator, c.header);
        EXPECT_FALSE(result.Success);
        EXPECT_EQ(result.LineNo(), c.line);
        EXPECT_EQ(result.Error.Where, TWhere::Line(c.line));
        EXPECT_TRUE(result.Error.Message.contains(QString::fromUtf8(c.messagePart)))
            << result.Error.Message.toStdString();
        EXPECT_TRUE(result.TeamNames.isEmpty());
        EXPECT_TRUE(result.Matches.empty());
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
        const TCSVImportResult result = Import(c.bytes);
        ASSERT_FALSE(result.Success);
        const QString message = result.Error.Text();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.messagePart))) << message.toStdString();
        EXPECT_LT(message.size(), 200) << message.toStdString();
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
        const TCSVImportResult result = Import(bytes, CSVComma, header);
        EXPECT_TRUE(result.Success);
        EXPECT_TRUE(result.TeamNames.isEmpty());
        EXPECT_TRUE(result.Matches.empty());
    }
}

TEST(ImportCSV, TheHeaderLineIsNotLookedAt)
{
    const TCSVImportResult result = Import(",,,\n05.03.2005,1,A,B,2,1\n", CSVComma, true);
    ASSERT_TRUE(result.Success);
    EXPECT_EQ(result.Matches.size(), 1u);
    EXPECT_EQ(result.TeamNames.size(), 2);
}

TEST(ImportCSV, ExactlyThe3600thEntryIsAccepted)
{
    const TCSVImportResult result = Import(ManyLines(3600, "05.03.2005,1,A,B,2,1"));
    ASSERT_TRUE(result.Success);
    EXPECT_EQ(result.Matches.size(), 3600u);
}

TEST(ImportCSV, SixtyTeamsFitTheSixtyFirstIsReportedWithItsLine)
{
    QByteArray sixty;
    for (int i = 0; i < 30; ++i)
        sixty += QByteArray("05.03.2005,1,T") + QByteArray::number(2 * i) + ",T"
            + QByteArray::number(2 * i + 1) + ",1,0\n";
    const TCSVImportResult full = Import(sixty);
    ASSERT_TRUE(full.Success);
    EXPECT_EQ(full.TeamNames.size(), 60);
    EXPECT_EQ(full.TeamNames.last(), QStringLiteral("T59"));

    const TCSVImportResult reused = Import(sixty + "05.03.2005,2,T59,T0,1,1\n");
    EXPECT_TRUE(reused.Success);

    for (const QByteArray &extra :
         { QByteArray("05.03.2005,2,T0,New,1,1\n"), QByteArray("05.03.2005,2,New,T0,1,1\n") }) {
        const TCSVImportResult over = Import(sixty + "05.03.2005,2,T1,T2,1,1\n" + extra);
        EXPECT_FALSE(over.Success);
        EXPECT_EQ(over.LineNo(), 32);
        EXPECT_EQ(over.Error.Message, QStringLiteral("Error! Too many teams!"));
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
        const TCSVImportResult result = Import(c.bytes);
        ASSERT_TRUE(result.Success) << result.Error.Message.toStdString();
        EXPECT_EQ(result.TeamNames.first(), QString::fromUtf8(c.homeUtf8));
    }
}

TEST(ImportCSV, AFileEndingInACutSequenceIsWindows1252)
{
    // Only the last byte is not UTF-8: it must not be held back and lost.
    const TCSVImportResult result = Import("05.03.2005,1,B,Caf\xE9");
    ASSERT_TRUE(result.Success) << result.Error.Message.toStdString();
    EXPECT_EQ(result.TeamNames.last(), QString::fromUtf8("Caf\xC3\xA9"));
    const TCSVImportResult lone = Import("\xD2");
    EXPECT_FALSE(lone.Success && lone.Matches.empty());
}

TEST(ImportCSVFile, ReadsFixtureFilesInBothEncodings)
{
    const TCSVImportResult utf8 = ImportCSVFile(Fixture("utf8_bom.csv"), CSVSemicolon, true);
    const TCSVImportResult ansi = ImportCSVFile(Fixture("windows1252.csv"), CSVSemicolon, true);
    ASSERT_TRUE(utf8.Success) << utf8.Error.Message.toStdString();
    ASSERT_TRUE(ansi.Success) << ansi.Error.Message.toStdString();
    EXPECT_EQ(utf8.TeamNames,
              QStringList({ QStringLiteral("Malm\u00f6 FF"), QStringLiteral("AIK"),
                            QStringLiteral("Djurg\u00e5rden") }));
    EXPECT_EQ(ansi.TeamNames, utf8.TeamNames);
    EXPECT_EQ(Entries(ansi.Matches), Entries(utf8.Matches));
    EXPECT_EQ(utf8.Matches.size(), 3u);
}

TEST(ImportCSVFile, AFileThatCannotBeReadReportsLineZero)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString &name : { dir.filePath(QStringLiteral("missing.csv")), dir.path() }) {
        const TCSVImportResult result = ImportCSVFile(name, CSVComma, false);
        EXPECT_FALSE(result.Success);
        EXPECT_EQ(result.LineNo(), 0);
        EXPECT_TRUE(result.Error.Message.contains(name)) << result.Error.Message.toStdString();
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

    const TCSVImportResult failed = Import("05.03.2005,1,A,B,2,1\nbad\n");
    const TLeague before = league;
    ApplyCSVImport(failed, league, list);
    EXPECT_EQ(league.TeamCount, 3);
    EXPECT_EQ(league.Teams[1].Name, QStringLiteral("Old1"));
    EXPECT_EQ(list.size(), 2u);

    const TCSVImportResult result = Import("05.03.2005,4,A,B,2,1\n06.03.2005,5,B,A,,\n");
    ASSERT_TRUE(result.Success);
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
    EXPECT_EQ(list, result.Matches);
}
