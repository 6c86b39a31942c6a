/*
 * Runs the command-line tool's import and export subcommands on CSV fixtures and temporary files,
 * and checks their exact output, exit codes and error messages. ImportSeason turns the season
 * fixture into a league file that Export then prints view by view, so most tests chain one import
 * with one or more exports. Malformed input and out-of-range numbers must exit with status 1,
 * report the line and field, and leave no output file. Bad command lines exit with status 2. Lines
 * builds the expected CSV text, and SortedLines serves comparisons where row order is not checked.
 */
#include "core/league/league_file.h"
#include "support/cli_runner.h"

#include <QColor>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// KELVORA_FIXTURES_DIR is joined to "/csv/" by literal concatenation at compile time, so it must
// expand to a quoted string.
QString Fixture(const char *name)
{
    return QStringLiteral(KELVORA_FIXTURES_DIR "/csv/") + QString::fromUtf8(name);
}

// Every line, the last one included, gets a CRLF ending, which is the line ending the exported CSV
// is expected to use.
QByteArray Lines(std::initializer_list<const char *> lines)
{
    QByteArray bytes;
    for (const char *line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty text.
QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Splitting on '\n' leaves the '\r' on each line and an empty last piece. Both sides are split the
// same way, so sorting makes the comparison ignore only the row order.
QList<QByteArray> SortedLines(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    std::sort(lines.begin(), lines.end());
    return lines;
}

class CsvCli : public ::testing::Test
{
protected:
    // Asserting here stops each test early if no temporary directory could be made.
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

    QString Path(const char *name) const { return Dir.filePath(QString::fromUtf8(name)); }

    // Imports the season fixture with extra options into a league file and returns its name.
    QString ImportSeason(const QStringList &extra = {})
    {
        // Every call writes season.kvl, so each case in a loop replaces the league written by the
        // case before it.
        const QString league = Path("season.kvl");
        const TRun run
            = RunCli(QStringList { QStringLiteral("import"), Fixture("season.csv"),
                                   QStringLiteral("--header"), QStringLiteral("--output"), league }
                     + extra);
        // A successful import is silent on standard output.
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
        return league;
    }

    TRun Export(const QString &league, const char *view)
    {
        return RunCli({ QStringLiteral("export"), league, QStringLiteral("--view"),
                        QString::fromUtf8(view) });
    }

    QTemporaryDir Dir;
};

} // namespace

TEST_F(CsvCli, ExportsEachViewInItsOrderAfterOpening)
{
    struct Case
    {
        const char *name;
        QStringList importOptions;
        const char *view;
        QByteArray expected;
    };
    // In the first case Gamma and Alpha both have 4 points, and Gamma comes first on goal
    // difference: +2 from 0-0 and 3-1, against +1 from 2-1 and 1-1. In the no-draws case the Draws
    // column is dropped but draws still score. Delta's two draws at 1 point give 2, and a 2-point
    // win plus a draw give Gamma and Alpha 3 each.
    const Case cases[] = {
        { "teams by points, level teams by goal difference",
          {},
          "teams",
          Lines({ "Team,Wins,Draws,Loses,Matches,Points", "Gamma,1,1,0,2,4", "Alpha,1,1,0,2,4",
                  "Delta,0,2,0,2,2", "Beta,0,0,2,2,0" }) },
        { "teams with other points and no draws",
          { QStringLiteral("--name"), QStringLiteral("L"), QStringLiteral("--points"),
            QStringLiteral("2,1,0"), QStringLiteral("--no-draws") },
          "teams",
          Lines({ "Team,Wins,Loses,Matches,Points", "Gamma,1,0,2,3", "Alpha,1,0,2,3",
                  "Delta,0,0,2,2", "Beta,0,2,2,0" }) },
        { "scores by round descending",
          {},
          "scores",
          Lines({ "Date,Round,Home Team,Away Team,Home Score,Away Score",
                  "09.08.2014,2,Beta,Gamma,1,3", "09.08.2014,2,Delta,Alpha,1,1",
                  "02.08.2014,1,Alpha,Beta,2,1", "02.08.2014,1,Gamma,Delta,0,0" }) },
        { "forecasts not yet forecast",
          {},
          "forecasts",
          Lines({ "Date,Round,Home Team,Away Team,Home Win,Draw,Away Win",
                  "16.08.2014,3,Alpha,Gamma,,,", "16.08.2014,3,Beta,Delta,,," }) },
        { "forecasts without draws",
          { QStringLiteral("--name"), QStringLiteral("L"), QStringLiteral("--no-draws") },
          "forecasts",
          Lines({ "Date,Round,Home Team,Away Team,Home Win,Away Win", "16.08.2014,3,Alpha,Gamma,,",
                  "16.08.2014,3,Beta,Delta,," }) },
    };
    // ImportSeason re-creates season.kvl with each case's options before the export reads it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString league = ImportSeason(c.importOptions);
        const TRun run = Export(league, c.view);
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Out, c.expected);
        EXPECT_TRUE(run.Err.isEmpty());
    }
}

TEST_F(CsvCli, ExportToAFileWritesWhatStandardOutputShows)
{
    const QString league = ImportSeason();
    const QString csv = Path("scores.csv");
    const TRun toFile = RunCli({ QStringLiteral("export"), league, QStringLiteral("--view"),
                                 QStringLiteral("scores"), QStringLiteral("--output"), csv });
    EXPECT_EQ(toFile.ExitCode, 0) << toFile.Err.toStdString();
    EXPECT_TRUE(toFile.Out.isEmpty());
    // The file written with --output must hold the same bytes as the standard output of a plain
    // export.
    EXPECT_EQ(ReadAll(csv), Export(league, "scores").Out);

    // A path inside a folder that does not exist cannot be written; this gives status 1, and the
    // message names the path.
    const TRun unwritable = RunCli({ QStringLiteral("export"), league, QStringLiteral("--view"),
                                     QStringLiteral("scores"), QStringLiteral("--output"),
                                     Path("missing/folder/scores.csv") });
    EXPECT_EQ(unwritable.ExitCode, 1);
    EXPECT_TRUE(unwritable.Err.contains("missing/folder/scores.csv"))
        << unwritable.Err.toStdString();
}

TEST_F(CsvCli, ImportStoresTheLeagueSetup)
{
    struct Case
    {
        const char *name;
        QStringList options;
        QString leagueName;
        quint16 win, draw, lose;
        bool noDraws;
        bool whitePicture;
    };
    // Without options the setup stays closed: no name, points 3, 1, 0 and no picture. Any --name,
    // alone or with other setup options, gives the league a white 90 by 45 picture. The name also
    // loses its surrounding blanks and tab.
    const Case cases[] = {
        { "setup closed", {}, QString(), 3, 1, 0, false, false },
        { "setup confirmed",
          { QStringLiteral("--name"), QStringLiteral("  Premier\t"), QStringLiteral("--points"),
            QStringLiteral("2,1,0"), QStringLiteral("--no-draws") },
          QStringLiteral("Premier"),
          2,
          1,
          0,
          true,
          true },
        { "name alone",
          { QStringLiteral("--name"), QStringLiteral("X") },
          QStringLiteral("X"),
          3,
          1,
          0,
          false,
          true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = ImportSeason(c.options);
        // Value() is unpacked by structured binding, and its fourth member is not checked here.
        auto [league, matches, picture, additionsProblem] = ReadLeagueFile(file).Value();
        EXPECT_EQ(league.Name, c.leagueName);
        EXPECT_TRUE(league.Description.isEmpty());
        EXPECT_EQ(league.WinPoints, c.win);
        EXPECT_EQ(league.DrawPoints, c.draw);
        EXPECT_EQ(league.LosePoints, c.lose);
        EXPECT_EQ(league.NoDraws, c.noDraws);
        // An imported league starts with update id 0 and counts as edited.
        EXPECT_EQ(league.UpdateId, 0);
        EXPECT_TRUE(league.EditedAfterDownload);
        ASSERT_EQ(league.TeamCount, 4);
        // Teams are indexed from 1, so Teams[4] is the last of the four.
        EXPECT_EQ(league.Teams[1].Name, QStringLiteral("Alpha"));
        EXPECT_EQ(league.Teams[4].Name, QStringLiteral("Delta"));
        // Six entries: the four played scores and the two round 3 matches still to forecast.
        EXPECT_EQ(matches.size(), 6u);
        if (c.whitePicture) {
            // Only two opposite corners are sampled to check that the picture is white.
            ASSERT_EQ(picture.size(), QSize(90, 45));
            EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::white));
            EXPECT_EQ(picture.pixelColor(89, 44), QColor(Qt::white));
        } else {
            EXPECT_TRUE(picture.isNull());
        }
    }
}

TEST_F(CsvCli, AMalformedLineIsReportedAndNothingIsWritten)
{
    const QString output = Path("out.kvl");
    struct Case
    {
        const char *name;
        QStringList options;
        const char *error;
    };
    const Case cases[] = {
        { "header counted",
          { QStringLiteral("--header") },
          "kelvora-cli: line 4: the round (field 2) \"x\" is not a whole number\n" },
        { "header taken as data",
          {},
          "kelvora-cli: line 1: the round (field 2) \"Round\" is not a whole number\n" },
        { "wrong separator",
          { QStringLiteral("--separator"), QStringLiteral("semicolon") },
          "kelvora-cli: line 1: the round (field 2) is empty\n" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = RunCli(QStringList { QStringLiteral("import"), Fixture("malformed.csv"),
                                              QStringLiteral("--output"), output }
                                + c.options);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Err, QByteArray(c.error));
        // A failed import must not leave a partial output file.
        EXPECT_FALSE(QFile::exists(output));
    }

    // An existing league file survives a failed import unchanged.
    const QString existing = ImportSeason();
    const QByteArray before = ReadAll(existing);
    const TRun run = RunCli({ QStringLiteral("import"), Fixture("malformed.csv"),
                              QStringLiteral("--header"), QStringLiteral("--output"), existing });
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(ReadAll(existing), before);

    const TRun missing = RunCli(
        { QStringLiteral("import"), Path("nothing.csv"), QStringLiteral("--output"), output });
    EXPECT_EQ(missing.ExitCode, 1);
    // A missing input file gets a "Cannot open" message that names it, and still exits with status
    // 1.
    EXPECT_TRUE(missing.Err.startsWith("kelvora-cli: Cannot open")) << missing.Err.toStdString();
    EXPECT_TRUE(missing.Err.contains("nothing.csv"));
    EXPECT_FALSE(QFile::exists(output));
}

// Numbers outside their range are malformed lines in the command-line tool as in
// the program, and team names lose the blanks around them.
TEST_F(CsvCli, ImportChecksRangesAndTrimsNames)
{
    const QString output = Path("out.kvl");
    struct Case
    {
        const char *name;
        QByteArray line;
        const char *error;
    };
    const Case cases[] = {
        { "round 0", "01.08.2014,0,A,B,1,0",
          "kelvora-cli: line 2: the round (field 2) 0 is outside 1..3600\n" },
        { "negative goals", "01.08.2014,1,A,B,-1,0",
          "kelvora-cli: line 2: the home goals (field 5) -1 is outside 0..9998\n" },
        { "goals beyond 16 bits", "01.08.2014,1,A,B,1,70000",
          "kelvora-cli: line 2: the away goals (field 6) 70000 is outside 0..9998\n" },
        { "day 32", "32.08.2014,1,A,B,1,0",
          "kelvora-cli: line 2: the day 32 (characters 1-2 of the date \"32.08.2014\" in field 1) "
          "is outside 1..31\n" },
        { "month 13", "01.13.2014,1,A,B,1,0",
          "kelvora-cli: line 2: the month 13 (characters 4-5 of the date \"01.13.2014\" in field "
          "1) is outside 1..12\n" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString csv = Path("range.csv");
        QFile file(csv);
        // Truncate empties range.csv before each case writes its two lines.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Date,Round,Home,Away,HG,AG\n" + c.line + "\n");
        file.close();
        const TRun run = RunCli({ QStringLiteral("import"), csv, QStringLiteral("--header"),
                                  QStringLiteral("--output"), output });
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Err, QByteArray(c.error));
        EXPECT_FALSE(QFile::exists(output));
    }

    const QString csv = Path("blanks.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // No header here. The blanks around " Alpha" and "Beta " are trimmed, so only two teams
    // result. Alpha wins 1-0 and draws 2-2 for 4 points; Beta loses and draws for 1.
    file.write("01.08.2014,1, Alpha,Beta ,1,0\n08.08.2014,2,Beta,Alpha,2,2\n");
    file.close();
    const TRun run = RunCli({ QStringLiteral("import"), csv, QStringLiteral("--output"), output });
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // Rows are compared sorted, so the check does not depend on the order of the two teams.
    EXPECT_EQ(SortedLines(Export(output, "teams").Out),
              SortedLines(Lines({ "Team,Wins,Draws,Loses,Matches,Points", "Alpha,1,1,0,2,4",
                                  "Beta,0,1,1,2,1" })));
}

TEST_F(CsvCli, BadCommandLinesExitWithStatusTwo)
{
    const QString csv = Fixture("season.csv");
    const QString out = Path("x.kvl");
    // Usage errors: no --output, the unknown separator "pipe", --points without --name, a points
    // value of 100, a name blank after trimming, a name of 101 characters, export without --view,
    // and the unknown view "charts". The export cases name a league file that does not exist and
    // still get status 2, not 1.
    const QStringList cases[] = {
        { QStringLiteral("import"), csv },
        { QStringLiteral("import"), csv, QStringLiteral("--output"), out,
          QStringLiteral("--separator"), QStringLiteral("pipe") },
        { QStringLiteral("import"), csv, QStringLiteral("--output"), out,
          QStringLiteral("--points"), QStringLiteral("3,1,0") },
        { QStringLiteral("import"), csv, QStringLiteral("--output"), out, QStringLiteral("--name"),
          QStringLiteral("L"), QStringLiteral("--points"), QStringLiteral("3,1,100") },
        { QStringLiteral("import"), csv, QStringLiteral("--output"), out, QStringLiteral("--name"),
          QStringLiteral("   ") },
        { QStringLiteral("import"), csv, QStringLiteral("--output"), out, QStringLiteral("--name"),
          QString(101, QLatin1Char('n')) },
        { QStringLiteral("export"), out },
        { QStringLiteral("export"), out, QStringLiteral("--view"), QStringLiteral("charts") },
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const TRun run = RunCli(args);
        EXPECT_EQ(run.ExitCode, 2) << run.Err.toStdString();
        // No case may create the output league file.
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST_F(CsvCli, ExportedScoresImportBackToTheSameScores)
{
    const QString league = ImportSeason();
    const QString csv = Path("scores.csv");
    // The exported CSV starts with its header row, which is why it is re-imported with --header.
    ASSERT_EQ(RunCli({ QStringLiteral("export"), league, QStringLiteral("--view"),
                       QStringLiteral("scores"), QStringLiteral("--output"), csv })
                  .ExitCode,
              0);
    const QString again = Path("again.kvl");
    const TRun reimport = RunCli({ QStringLiteral("import"), csv, QStringLiteral("--header"),
                                   QStringLiteral("--output"), again });
    ASSERT_EQ(reimport.ExitCode, 0) << reimport.Err.toStdString();
    // Compared as sorted lines, so only the set of score rows has to survive the round trip.
    EXPECT_EQ(SortedLines(Export(again, "scores").Out), SortedLines(ReadAll(csv)));
    // Only played scores pass through the CSV, so the re-imported league has nothing to forecast
    // and the view prints its header alone.
    EXPECT_EQ(Export(again, "forecasts").Out,
              Lines({ "Date,Round,Home Team,Away Team,Home Win,Draw,Away Win" }));
}

TEST_F(CsvCli, BothTextEncodingsGiveTheSameLeague)
{
    QByteArray exports[2];
    // The two fixtures, one UTF-8 with a byte-order mark and one Windows-1252, both
    // semicolon-separated, are expected to give the same league.
    const char *fixtures[2] = { "utf8_bom.csv", "windows1252.csv" };
    for (int i = 0; i < 2; ++i) {
        const QString league = Path(i == 0 ? "utf8.kvl" : "ansi.kvl");
        const TRun run = RunCli({ QStringLiteral("import"), Fixture(fixtures[i]),
                                  QStringLiteral("--separator"), QStringLiteral("semicolon"),
                                  QStringLiteral("--header"), QStringLiteral("--output"), league });
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        exports[i] = Export(league, "teams").Out;
    }
    EXPECT_EQ(exports[0], exports[1]);
    // The expected line is written in UTF-8 bytes, so the export writes UTF-8 whichever encoding
    // the input used.
    EXPECT_TRUE(exports[0].contains("Malm\xC3\xB6 FF,1,1,0,2,4\r\n")) << exports[0].toStdString();
}
