/*
 * Runs the info, ratings, save and export commands on small league files and checks their JSON
 * output, the files they write and their exit statuses. The fixture writes a two-team league with
 * two played rounds and one upcoming match, stored newest first and marked as edited, and the
 * first tests check the league as the tool shows it after opening and refreshing. Later tests
 * build their own inputs: a damaged file, a table of bad command lines with their expected status
 * and message, per-command usage text, and a league saved or exported under a file-size limit set
 * by a function handed to RunCli.
 */
#include "core/league/league_file.h"
#include "support/cli_runner.h"
#include "support/league_builder.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

class LeagueCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TLeague league = MakeLeague({ "Alpha", "Beta" });
        league.Name = QStringLiteral("Test League");
        // The flag is set so the save test can show that saving clears it.
        league.EditedAfterDownload = true;
        // Stored newest first, as a loaded file leaves them: the refresh reorders the played ones.
        TMatchList list
            = MakeList({ Upcoming(3, 1, 2), Played(2, 2, 1, 1, 1), Played(1, 1, 2, 2, 1) });
        LeagueFile = Dir.filePath(QStringLiteral("league.kvl"));
        WriteLeagueFile(league, list, QImage(), LeagueFile);
    }

    QTemporaryDir Dir;
    QString LeagueFile;
};

// Parses stdout as one JSON object; invalid or non-object output gives an empty object.
QJsonObject Json(const TRun &run)
{
    return QJsonDocument::fromJson(run.Out).object();
}

} // namespace

TEST_F(LeagueCli, InfoShowsTheLeagueAsTheProgramDoesAfterOpening)
{
    const TRun run = RunCli({ QStringLiteral("info"), LeagueFile });
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonObject info = Json(run);
    EXPECT_EQ(info[QStringLiteral("name")].toString(), QStringLiteral("Test League"));
    EXPECT_TRUE(info[QStringLiteral("picture")].isNull());

    const QJsonArray teams = info[QStringLiteral("teams")].toArray();
    ASSERT_EQ(teams.size(), 2);
    // 3 points for the round 1 win plus 1 for the round 2 draw give 4; the other team has only the
    // draw's 1.
    EXPECT_EQ(teams[0][QStringLiteral("points")].toInt(), 4);
    EXPECT_EQ(teams[1][QStringLiteral("points")].toInt(), 1);
    // Ratings stay at round 2: the round 1 home win counts four times there (1200 to 800).
    EXPECT_EQ(teams[0][QStringLiteral("rating")].toDouble(), 1200.0);

    // The file held the entries reversed; after the refresh the played ones ascend by round.
    const QJsonArray entries = info[QStringLiteral("entries")].toArray();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0][QStringLiteral("round")].toInt(), 1);
    EXPECT_EQ(entries[0][QStringLiteral("kind")].toString(), QStringLiteral("played"));
    EXPECT_EQ(entries[2][QStringLiteral("kind")].toString(), QStringLiteral("forecast"));
    // The forecast's difference is the home rating minus the away rating: 1200 minus 800 gives
    // 400.
    EXPECT_EQ(entries[2][QStringLiteral("ratingDiff")].toDouble(), 400.0);

    const QJsonObject stats = info[QStringLiteral("stats")].toObject();
    EXPECT_EQ(stats[QStringLiteral("playedCount")].toInt(), 2);
    // Three goals in round 1 and two in round 2 over two played matches give 2.5.
    EXPECT_EQ(stats[QStringLiteral("averageGoals")].toDouble(), 2.5);
    // The goal-total histogram and the top-scores list keep fixed lengths of 8 and 10 even with
    // only two played matches.
    EXPECT_EQ(stats[QStringLiteral("goalTotalCounts")].toArray().size(), 8);
    EXPECT_EQ(stats[QStringLiteral("topScores")].toArray().size(), 10);
}

TEST_F(LeagueCli, RatingsPrintsEveryRowUpToTheLastPlayedRound)
{
    const TRun run = RunCli({ QStringLiteral("ratings"), LeagueFile });
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonObject ratings = Json(run);
    // Only round 2 counts as last played; the upcoming round 3 does not.
    EXPECT_EQ(ratings[QStringLiteral("lastPlayedRound")].toInt(), 2);
    const QJsonArray table = ratings[QStringLiteral("table")].toArray();
    // Three rows for two played rounds: row 0 holds the starting ratings before any result.
    ASSERT_EQ(table.size(), 3);
    EXPECT_EQ(table[0].toArray(), (QJsonArray { 1000.0, 1000.0 }));
    // After round 1 the home winner has gained 250 and the loser lost 250 from the starting 1000.
    EXPECT_EQ(table[1].toArray(), (QJsonArray { 1250.0, 750.0 }));
}

TEST_F(LeagueCli, SaveWritesTheOpenedLeagueAsSaveDoes)
{
    const QString output = Dir.filePath(QStringLiteral("saved.kvl"));
    const TRun run = RunCli({ QStringLiteral("save"), LeagueFile, output });
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();

    // The picture and the additions problem are bound but not checked.
    auto [league, list, picture, additionsProblem] = ReadLeagueFile(output).Value();
    EXPECT_EQ(league.Name, QStringLiteral("Test League"));
    // Saving clears the edited flag that SetUp set.
    EXPECT_FALSE(league.EditedAfterDownload);
    ASSERT_EQ(list.size(), 3U);
    // Saved from the refreshed list (1, 2, forecast) and read back reversed.
    auto it = list.begin();
    EXPECT_TRUE(it->IsForecast());
    EXPECT_EQ((++it)->Round, 2);
    EXPECT_EQ((++it)->Round, 1);
}

TEST_F(LeagueCli, ErrorsAndUsageHaveTheirExitStatus)
{
    QFile damaged(Dir.filePath(QStringLiteral("damaged.kvl")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Six bytes that the reader must reject as a damaged league file.
    damaged.write("\x02\x00\x00\x00\x3d\x00", 6);
    damaged.close();

    struct Case
    {
        QStringList args;
        int exitCode;
        const char *message;
    };
    // Files that cannot be read exit with 1; command-line mistakes exit with 2. Every message is
    // checked for the tool's name as prefix and for the given text.
    const Case cases[] = {
        { { QStringLiteral("info"), Dir.filePath(QStringLiteral("missing.kvl")) },
          1,
          "Cannot open" },
        { { QStringLiteral("info"), damaged.fileName() }, 1, "damaged" },
        { { QStringLiteral("info") }, 2, "expected 1 file name" },
        { { QStringLiteral("info"), LeagueFile, QStringLiteral("--bogus") },
          2,
          "unknown option --bogus" },
        { { QStringLiteral("info"), LeagueFile, QStringLiteral("-x") }, 2, "unknown option -x" },
        { { QStringLiteral("export"), LeagueFile, QStringLiteral("--view") },
          2,
          "option --view needs a value" },
        { { QStringLiteral("frobnicate") }, 2, "unknown command" },
        { {}, 2, "no command" },
    };
    for (const Case &c : cases) {
        const TRun run = RunCli(c.args);
        EXPECT_EQ(run.ExitCode, c.exitCode) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.Err.startsWith("kelvora-cli: ")) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(c.message)) << run.Err.toStdString();
    }
    const TRun help = RunCli({ QStringLiteral("--help") });
    EXPECT_EQ(help.ExitCode, 0);
    // --help alone exits 0 and prints the command summary on stdout.
    EXPECT_TRUE(help.Out.contains("info FILE.kvl"));
}

// A command's usage is written from the options it declares, and only those
// options are accepted.
TEST_F(LeagueCli, CommandUsageListsTheDeclaredOptions)
{
    struct Case
    {
        const char *command;
        std::vector<const char *> lines;
    };
    const Case cases[] = {
        { "info", { "Usage: kelvora-cli [options] info FILE.kvl", "the league as JSON" } },
        { "import",
          { "Usage: kelvora-cli [options] import FILE.csv", "--output <OUT.kvl>",
            "--separator <comma|semicolon|space|tab>", "--header", "--no-draws" } },
        { "forecast",
          { "--reference <FILE.dat>", "--all", "--recalculate", "--model-file <FILE.json>" } },
    };
    for (const Case &c : cases) {
        // Each command's own --help exits 0 and must print every line built from the options that
        // command declares.
        const TRun usage = RunCli({ QString::fromLatin1(c.command), QStringLiteral("--help") });
        EXPECT_EQ(usage.ExitCode, 0) << c.command;
        for (const char *line : c.lines)
            EXPECT_TRUE(usage.Out.contains(line)) << c.command << ": " << usage.Out.toStdString();
    }
    // An option another command declares is unknown here.
    const TRun wrong = RunCli({ QStringLiteral("info"), LeagueFile, QStringLiteral("--header") });
    // --header belongs to import, so info rejects it as a usage error with status 2.
    EXPECT_EQ(wrong.ExitCode, 2);
    EXPECT_TRUE(wrong.Err.contains("unknown option --header")) << wrong.Err.toStdString();
}

// A save or an export cut short by a file-size limit (as by a full disk) fails
// with the system's reason and leaves the previous file as it was. The league is
// smaller than Qt's 16 KiB write buffer, where a buffered save used to report
// success over a cut file.
TEST_F(LeagueCli, AWriteCutShortFailsAndKeepsThePreviousFile)
{
    TLeague league = MakeLeague({ "Alpha", "Beta" });
    TMatchList list;
    // 500 played matches, ten to a round over rounds 1 to 50, make a file larger than the
    // 4096-byte limit yet under 16 KiB.
    for (int i = 0; i < 500; ++i)
        list.Append(Played(quint16(1 + i / 10), 1, 2, 1, 0));
    const QString input = Dir.filePath(QStringLiteral("input.kvl"));
    WriteLeagueFile(league, list, QImage(), input);
    ASSERT_LT(QFileInfo(input).size(), 16 * 1024);

    const QString target = Dir.filePath(QStringLiteral("previous"));
    // 1700 bytes of known content, under the limit, so they can be written before each run and
    // compared afterwards.
    const QByteArray previous = QByteArray("previous content ").repeated(100);
    const rlim_t limit = 4096;
    // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with EFBIG instead of the default
    // signal ending the process, so the tool can print the system's reason.
    const auto limited = [limit] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit bytes { limit, limit };
        ::setrlimit(RLIMIT_FSIZE, &bytes);
    };
    const QStringList commands[] = {
        { QStringLiteral("save"), input, target },
        { QStringLiteral("export"), input, QStringLiteral("--view"), QStringLiteral("scores"),
          QStringLiteral("--output"), target },
    };
    for (const QStringList &command : commands) {
        SCOPED_TRACE(command.first().toStdString());
        QFile file(target);
        // The target is rewritten before each command, so the second command's check does not
        // depend on the first command's unlimited write.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(previous);
        file.close();

        const TRun cut = RunCli(command, limited);
        EXPECT_EQ(cut.ExitCode, 1) << cut.Err.toStdString();
        EXPECT_TRUE(cut.Err.contains("File too large")) << cut.Err.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The failed run must have left the target's previous bytes unchanged.
        EXPECT_EQ(file.readAll(), previous);
        file.close();

        // Without the limit the same command writes more than the limit allows.
        const TRun whole = RunCli(command);
        EXPECT_EQ(whole.ExitCode, 0) << whole.Err.toStdString();
        // The unlimited run writes past 4096 bytes, which shows the limited run really was cut
        // short by the limit.
        EXPECT_GT(QFileInfo(target).size(), qint64(limit));
    }
}
