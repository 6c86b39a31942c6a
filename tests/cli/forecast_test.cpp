/*
 * Checks the forecast and team-stats subcommands of the command-line tool against the core
 * functions that compute the same values. SetUp writes an eight-team league from a seeded random
 * season, writes a reference data file, and loads that file into History. Open rebuilds the state
 * of a freshly opened league so that ForecastEntry, TeamStatsUpToRound and TeamStatsBeforeEntry
 * can supply the expected values. Each test runs the tool on the shared files, parses its JSON and
 * compares it field by field with the core results, or checks exit codes and messages for refused
 * input.
 */
#include "core/forecast/match_forecast.h"
#include "core/league/league_file.h"
#include "core/league/ratings.h"
#include "core/league/team_stats.h"
#include "support/cli_runner.h"
#include "support/league_builder.h"
#include "support/random_league.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// Unparsable output gives an empty array, which then fails the size checks.
QJsonArray JsonArray(const TRun &run)
{
    return QJsonDocument::fromJson(run.Out).array();
}

// A league as the program holds it right after opening the file.
struct TOpened
{
    TLeague League;
    TMatchList Matches;
};

// Value() is taken without checking for failure, so the file must be readable.
TOpened Open(const QString &fileName)
{
    TOpened opened;
    TLeagueFileContents read = ReadLeagueFile(fileName).Value();
    opened.League = read.League;
    opened.Matches = std::move(read.Matches);
    // The rating table is local and not returned; Open keeps only League and Matches after both
    // computations.
    TRatingTable table;
    ComputeRatingTable(opened.League, opened.Matches, table);
    ComputePoints(opened.League, opened.Matches);
    return opened;
}

class ForecastCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        LeagueFile = Dir.filePath(QStringLiteral("league.kvl"));
        ReferenceFile = Dir.filePath(QStringLiteral("reference.dat"));

        // Eight teams, twelve rounds played with streaky results, then two rounds
        // to forecast; one of those entries has a forecast already.
        std::mt19937 rng(99);
        TLeague league;
        league.Name = QStringLiteral("Forecast test league");
        league.TeamCount = 8;
        for (int k = 1; k <= league.TeamCount; ++k)
            league.Teams[k].Name = QStringLiteral("Team %1").arg(k);
        TMatchList list = StreakyEightTeamSeason(rng, 12);
        // Prepending puts this entry at the head of the list, index 0. Its preset 40, 30, 30
        // percentages are what mark it as already forecast.
        TMatchEntry &forecast = list.Prepend(Upcoming(15, 2, 3));
        forecast.HomeWinPct = 40;
        forecast.DrawPct = 30;
        forecast.AwayWinPct = 30;
        WriteLeagueFile(league, list, QImage(), LeagueFile);

        QByteArray bytes;
        std::normal_distribution<double> diff(0.0, 300.0);
        for (int i = 0; i < 3000; ++i) {
            TReferenceRecord r;
            // Every tenth record gets a rating difference of exactly 0. The rest are normal draws
            // with standard deviation 300, rounded to whole numbers. Home goals run 0..3 and away
            // goals 0..2.
            r.RatingDiff = i % 10 == 0 ? 0.0 : std::round(diff(rng));
            r.HomeGoals = quint8(rng() % 4);
            r.AwayGoals = quint8(rng() % 3);
            bytes += EncodeReferenceRecord(r);
        }
        QFile file(ReferenceFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The whole buffer must be written, or the reference file would hold fewer than 3000
        // records.
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        // History must hold the reference data before any test passes it to ForecastEntry.
        ASSERT_TRUE(History.LoadReferenceData(ReferenceFile).Ok());
    }

    // The CLI's answer for one entry against the core's forecast of it.
    static void ExpectSame(const QJsonObject &o, int index, const TMatchEntry &e,
                           const TForecastResult &r)
    {
        // index is the entry's position in the whole opened list, with played entries counted too.
        EXPECT_EQ(o[QStringLiteral("index")].toInt(), index);
        EXPECT_EQ(o[QStringLiteral("round")].toInt(), e.Round);
        EXPECT_EQ(o[QStringLiteral("home")].toInt(), e.HomeTeam);
        EXPECT_EQ(o[QStringLiteral("away")].toInt(), e.AwayTeam);
        EXPECT_EQ(o[QStringLiteral("homeWinPct")].toInt(), e.HomeWinPct) << index;
        EXPECT_EQ(o[QStringLiteral("drawPct")].toInt(), e.DrawPct) << index;
        EXPECT_EQ(o[QStringLiteral("awayWinPct")].toInt(), e.AwayWinPct) << index;
        const QJsonObject tally = o[QStringLiteral("tally")].toObject();
        EXPECT_EQ(tally[QStringLiteral("home")].toInt(), r.Tally.HomeVotes);
        EXPECT_EQ(tally[QStringLiteral("draw")].toInt(), r.Tally.DrawVotes);
        EXPECT_EQ(tally[QStringLiteral("away")].toInt(), r.Tally.AwayVotes);
        EXPECT_EQ(o[QStringLiteral("profileRow")].toInt(), r.ProfileRow);
        EXPECT_EQ(o[QStringLiteral("noReferenceData")].toBool(), r.NoReferenceData);
    }

    QTemporaryDir Dir;
    QString LeagueFile;
    QString ReferenceFile;
    THistoryAccess History;
    TProfileTable Profiles;
};

TEST_F(ForecastCli, SamePercentagesAsTheCore)
{
    // The empty mode runs the default, which forecasts only entries without percentages; --all
    // also redoes the one entry that already has them.
    for (const char *mode : { "", "--all" }) {
        QStringList args { QStringLiteral("forecast"), LeagueFile, QStringLiteral("--reference"),
                           ReferenceFile };
        // mode is either empty or "--all", so its first character tells which run this is.
        const bool all = *mode != '\0';
        if (all)
            args << QString::fromLatin1(mode);
        const TRun run = RunCli(args);
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        const QJsonArray printed = JsonArray(run);

        TOpened core = Open(LeagueFile);
        int index = 0;
        int compared = 0;
        // e is taken by reference and handed to ForecastEntry, and the percentages then read from
        // e must add up to 100.
        for (TMatchEntry &e : core.Matches) {
            if (e.IsForecast() && (all || !e.HasPercentages())) {
                const TForecastResult r
                    = ForecastEntry(History, Profiles, core.League, core.Matches, e);
                ASSERT_LT(compared, printed.size());
                // printed holds only forecast entries, in list order, so printed[compared] pairs
                // with this entry while index keeps counting every entry.
                ExpectSame(printed[compared].toObject(), index, e, r);
                EXPECT_EQ(e.HomeWinPct + e.DrawPct + e.AwayWinPct, 100);
                ++compared;
            }
            ++index;
        }
        // The season gives eight forecast entries without percentages, plus the prepared one under
        // --all.
        EXPECT_EQ(compared, all ? 9 : 8) << mode;
        EXPECT_EQ(printed.size(), compared);
    }
}

TEST_F(ForecastCli, RecalculateTouchesOnlyForecastEntriesWithAForecast)
{
    const TRun run = RunCli({ QStringLiteral("forecast"), LeagueFile, QStringLiteral("--reference"),
                              ReferenceFile, QStringLiteral("--recalculate") });
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonArray printed = JsonArray(run);
    // --recalculate redoes only the one entry that already had percentages.
    ASSERT_EQ(printed.size(), 1);

    TOpened core = Open(LeagueFile);
    int index = 0;
    for (TMatchEntry &e : core.Matches) {
        // Only the prepended entry passes this test, so printed[0] is compared with it alone.
        if (e.IsForecast() && e.HasPercentages()) {
            const TForecastResult r
                = ForecastEntry(History, Profiles, core.League, core.Matches, e);
            ExpectSame(printed[0].toObject(), index, e, r);
        }
        ++index;
    }
}

TEST_F(ForecastCli, OutputKeepsTheForecasts)
{
    const QString output = Dir.filePath(QStringLiteral("forecast.kvl"));
    const TRun run = RunCli({ QStringLiteral("forecast"), LeagueFile, QStringLiteral("--reference"),
                              ReferenceFile, QStringLiteral("--output"), output });
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonArray printed = JsonArray(run);

    // The reader puts the entries in reverse order, so the forecast entries (one
    // per round and pair of teams here) are found by their round and teams.
    const TOpened saved = Open(output);
    // Saving forecasts marks the league as edited.
    EXPECT_TRUE(saved.League.EditedAfterDownload);
    ASSERT_EQ(printed.size(), 8);
    for (const QJsonValue &v : printed) {
        const QJsonObject o = v.toObject();
        int found = 0;
        for (const TMatchEntry &e : saved.Matches) {
            if (!e.IsForecast() || e.Round != o[QStringLiteral("round")].toInt()
                || e.HomeTeam != o[QStringLiteral("home")].toInt()
                || e.AwayTeam != o[QStringLiteral("away")].toInt())
                continue;
            ++found;
            EXPECT_EQ(e.HomeWinPct, o[QStringLiteral("homeWinPct")].toInt());
            EXPECT_EQ(e.DrawPct, o[QStringLiteral("drawPct")].toInt());
            EXPECT_EQ(e.AwayWinPct, o[QStringLiteral("awayWinPct")].toInt());
        }
        // Each printed forecast must match exactly one saved forecast entry, so round and teams
        // are enough to identify it.
        EXPECT_EQ(found, 1);
    }
    // Nothing is left to forecast in the saved league.
    const TRun again = RunCli(
        { QStringLiteral("forecast"), output, QStringLiteral("--reference"), ReferenceFile });
    ASSERT_EQ(again.ExitCode, 0) << again.Err.toStdString();
    // Every forecast entry now has percentages, so the default run prints an empty array.
    EXPECT_TRUE(JsonArray(again).isEmpty());
}

TEST_F(ForecastCli, EmptyReferenceDataGivesNoForecastAndSaysWhy)
{
    const QString empty = Dir.filePath(QStringLiteral("empty.dat"));
    // Opening WriteOnly and closing at once leaves a zero-byte reference file.
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const TRun run = RunCli({ QStringLiteral("forecast"), LeagueFile, QStringLiteral("--reference"),
                              empty, QStringLiteral("--recalculate") });
    // Missing reference data is not an error. The status stays 0, the percentages are all 0, and
    // the reason goes to standard error.
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonArray printed = JsonArray(run);
    ASSERT_EQ(printed.size(), 1);
    const QJsonObject o = printed[0].toObject();
    EXPECT_TRUE(o[QStringLiteral("noReferenceData")].toBool());
    EXPECT_EQ(o[QStringLiteral("homeWinPct")].toInt(), 0);
    EXPECT_EQ(o[QStringLiteral("drawPct")].toInt(), 0);
    EXPECT_EQ(o[QStringLiteral("awayWinPct")].toInt(), 0);
    EXPECT_TRUE(run.Err.contains("no reference data")) << run.Err.toStdString();
}

TEST_F(ForecastCli, Failures)
{
    struct TCase
    {
        QStringList Args;
        int ExitCode;
        const char *Message;
    };
    const QString missing = Dir.filePath(QStringLiteral("missing.dat"));
    // Each case pairs an exit status with text the error message must contain. A missing reference
    // or league file gives 1 and names the file; --all with --recalculate, or no league file name,
    // gives 2. Standard output stays empty in all cases.
    for (const TCase &c : {
             TCase { { LeagueFile, QStringLiteral("--reference"), missing }, 1, "missing.dat" },
             TCase { { LeagueFile, QStringLiteral("--all"), QStringLiteral("--recalculate") },
                     2,
                     "--recalculate" },
             TCase { { QStringLiteral("--all") }, 2, "file name" },
             TCase { { Dir.filePath(QStringLiteral("none.kvl")), QStringLiteral("--reference"),
                       ReferenceFile },
                     1,
                     "none.kvl" },
         }) {
        const TRun run = RunCli(QStringList { QStringLiteral("forecast") } + c.Args);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.Err.contains(c.Message)) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
    }
}

QJsonObject TeamStatsRun(const QStringList &args)
{
    // On failure the JSON object is empty, and ExpectStats then reports each field that differs.
    const TRun run = RunCli(QStringList { QStringLiteral("team-stats") } + args);
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    return QJsonDocument::fromJson(run.Out).object();
}

void ExpectStats(const QJsonObject &o, const TTeamStats &s)
{
    // Exactly nineteen keys, so an added or missing field fails even when all the checked ones
    // match.
    EXPECT_EQ(o.size(), 19);
    EXPECT_EQ(o[QStringLiteral("homeWins")].toInt(), s.HomeWins);
    EXPECT_EQ(o[QStringLiteral("homeDraws")].toInt(), s.HomeDraws);
    EXPECT_EQ(o[QStringLiteral("homeLosses")].toInt(), s.HomeLosses);
    EXPECT_EQ(o[QStringLiteral("awayWins")].toInt(), s.AwayWins);
    EXPECT_EQ(o[QStringLiteral("awayDraws")].toInt(), s.AwayDraws);
    EXPECT_EQ(o[QStringLiteral("awayLosses")].toInt(), s.AwayLosses);
    EXPECT_EQ(o[QStringLiteral("winSequence")].toInt(), s.WinSequence);
    EXPECT_EQ(o[QStringLiteral("drawSequence")].toInt(), s.DrawSequence);
    EXPECT_EQ(o[QStringLiteral("lossSequence")].toInt(), s.LossSequence);
    EXPECT_EQ(o[QStringLiteral("sinceWin")].toInt(), s.SinceWin);
    EXPECT_EQ(o[QStringLiteral("sinceDraw")].toInt(), s.SinceDraw);
    EXPECT_EQ(o[QStringLiteral("sinceLoss")].toInt(), s.SinceLoss);
    EXPECT_EQ(o[QStringLiteral("homeGoalsFor")].toInt(), s.HomeGoalsFor);
    EXPECT_EQ(o[QStringLiteral("awayGoalsFor")].toInt(), s.AwayGoalsFor);
    EXPECT_EQ(o[QStringLiteral("homeGoalsAgainst")].toInt(), s.HomeGoalsAgainst);
    EXPECT_EQ(o[QStringLiteral("awayGoalsAgainst")].toInt(), s.AwayGoalsAgainst);
    // The result strings are compared as Latin-1 bytes against the byte arrays in TTeamStats.
    EXPECT_EQ(o[QStringLiteral("results")].toString().toLatin1(), s.Results);
    EXPECT_EQ(o[QStringLiteral("homeResults")].toString().toLatin1(), s.HomeResults);
    EXPECT_EQ(o[QStringLiteral("awayResults")].toString().toLatin1(), s.AwayResults);
}

TEST_F(ForecastCli, TeamStatsAsTheCoreComputesThem)
{
    const TOpened core = Open(LeagueFile);
    // Round 0 comes before any play, and 65535 is the largest quint16, so it takes in every round;
    // 5 and 12 fall in between.
    for (int round : { 0, 5, 12, 65535 }) {
        TTeamStats s;
        // The lower bounds below keep the check from passing on two empty stats: at least 8
        // results by round 12 and 3 by round 5.
        TeamStatsUpToRound(core.Matches, quint16(round), 3, s);
        // Team 3 plays in most rounds.
        EXPECT_GE(s.Results.size(), round >= 12 ? 8 : round == 5 ? 3 : 0);
        ExpectStats(TeamStatsRun({ LeagueFile, QStringLiteral("--team"), QStringLiteral("3"),
                                   QStringLiteral("--round"), QString::number(round) }),
                    s);
    }
    int index = 0;
    for (const TMatchEntry &e : core.Matches) {
        // Every seventh entry, starting with the prepended one at index 0, keeps the number of
        // tool runs down.
        if (index % 7 == 0) {
            // Side 1 is the home team and side 2 the away team, as the --team run below with
            // HomeTeam or AwayTeam shows.
            for (int side : { 1, 2 }) {
                TTeamStats s;
                TeamStatsBeforeEntry(core.Matches, e, side, s);
                ExpectStats(TeamStatsRun({ LeagueFile, QStringLiteral("--before-entry"),
                                           QString::number(index), QStringLiteral("--side"),
                                           QString::number(side) }),
                            s);
                // The same team named by --team.
                ExpectStats(TeamStatsRun({ LeagueFile, QStringLiteral("--before-entry"),
                                           QString::number(index), QStringLiteral("--team"),
                                           QString::number(side == 1 ? e.HomeTeam : e.AwayTeam) }),
                            s);
            }
        }
        ++index;
    }
}

TEST_F(ForecastCli, TeamStatsRefusesWhatItCannotAnswer)
{
    for (const QStringList &args : {
             // Refused: --team without --round, team 9 in an eight-team league, --round without
             // --team, --before-entry with neither side nor team, entry 999, side 3, and
             // --before-entry together with --team and --round.
             QStringList { LeagueFile, QStringLiteral("--team"), QStringLiteral("3") },
             QStringList { LeagueFile, QStringLiteral("--team"), QStringLiteral("9"),
                           QStringLiteral("--round"), QStringLiteral("3") },
             QStringList { LeagueFile, QStringLiteral("--round"), QStringLiteral("3") },
             QStringList { LeagueFile, QStringLiteral("--before-entry"), QStringLiteral("0") },
             QStringList { LeagueFile, QStringLiteral("--before-entry"), QStringLiteral("999"),
                           QStringLiteral("--side"), QStringLiteral("1") },
             QStringList { LeagueFile, QStringLiteral("--before-entry"), QStringLiteral("0"),
                           QStringLiteral("--side"), QStringLiteral("3") },
             QStringList { LeagueFile, QStringLiteral("--team"), QStringLiteral("3"),
                           QStringLiteral("--round"), QStringLiteral("3"),
                           QStringLiteral("--before-entry"), QStringLiteral("0") },
         }) {
        const TRun run = RunCli(QStringList { QStringLiteral("team-stats") } + args);
        // All are usage errors with status 2, silent on standard output and explained on standard
        // error.
        EXPECT_EQ(run.ExitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_FALSE(run.Err.isEmpty());
    }
}

} // namespace
