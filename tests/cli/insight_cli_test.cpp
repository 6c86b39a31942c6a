/*
 * Runs the command-line tool's explain and accuracy commands on a generated league file and
 * reference file, and checks that their JSON output equals what the core library computes
 * in-process on the same data. SetUp writes both files, loads the reference data into History, and
 * reads the league back, running the rating and points calls on League and Matches before any test
 * compares against them. Each test goes through Cli, which appends the --reference option, parses
 * stdout as JSON and compares field by field with exact equality, so any rounding or reordering in
 * the tool's printing fails. Refusals are checked through exit codes 1 and 2 and the streams
 * written.
 */
#include "core/evaluation/accuracy.h"
#include "core/forecast/match_forecast.h"
#include "core/league/league_file.h"
#include "core/league/ratings.h"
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
#include <set>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// Parses the run's stdout as one JSON object. Invalid JSON, or JSON that is not an object, gives
// an empty object, so the later field checks fail instead of crashing.
QJsonObject JsonObject(const TRun &run)
{
    return QJsonDocument::fromJson(run.Out).object();
}

// Eight teams, ten played rounds, two rounds still to be forecast; a reference
// file of 2000 records at rounded rating differences, so that distances tie.
class InsightCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        LeagueFile = Dir.filePath(QStringLiteral("league.kvl"));
        ReferenceFile = Dir.filePath(QStringLiteral("reference.dat"));
        // Seed 7 fixes both the season and the reference records, so every run sees the same data
        // and the same ties.
        std::mt19937 rng(7);
        TLeague league = MakeNumberedLeague(8);
        league.Name = QStringLiteral("Insight league");
        const TMatchList list = StreakyEightTeamSeason(rng, 10);
        WriteLeagueFile(league, list, QImage(), LeagueFile);

        QByteArray bytes;
        std::normal_distribution<double> diff(0.0, 200.0);
        for (int i = 0; i < 2000; ++i) {
            TReferenceRecord r;
            // Dividing by 10, rounding and multiplying back puts each difference on a multiple of
            // 10 (123.4 becomes 120). With 2000 records drawn around 0, many share a value, which
            // gives the equal distances the fixture comment asks for.
            r.RatingDiff = std::round(diff(rng) / 10.0) * 10.0;
            // The modulo keeps home goals in 0 to 3 and away goals in 0 to 2.
            r.HomeGoals = quint8(rng() % 4);
            r.AwayGoals = quint8(rng() % 3);
            bytes += EncodeReferenceRecord(r);
        }
        QFile file(ReferenceFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Every encoded byte must reach the file, so the load below cannot see fewer than 2000
        // records.
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        // History holds the same records the tool loads through --reference, so traces and
        // accuracy figures computed here are comparable with the printed ones.
        ASSERT_TRUE(History.LoadReferenceData(ReferenceFile).Ok());

        // The league is read back from the file, so League and Matches have the entry order the
        // file stores and not the order of the list built above.
        TLeagueFileContents read = ReadLeagueFile(LeagueFile).Value();
        League = read.League;
        Matches = std::move(read.Matches);
        // The table is only a local and is dropped at the end of SetUp; the two calls run on
        // League and Matches before the tests use them.
        TRatingTable table;
        ComputeRatingTable(League, Matches, table);
        ComputePoints(League, Matches);
    }

    TRun Cli(const QStringList &args) const
    {
        // Every command in this suite gets the fixture's reference file appended, so the tool and
        // the test read the same reference data.
        return RunCli(args + QStringList { QStringLiteral("--reference"), ReferenceFile });
    }

    QTemporaryDir Dir;
    QString LeagueFile;
    QString ReferenceFile;
    THistoryAccess History;
    // Left default-constructed and passed as is to TraceForecast and ComputeLeagueAccuracy.
    TProfileTable Profiles;
    TLeague League;
    TMatchList Matches;
};

// Every forecast entry explained by the tool: the same figures the forecast
// command prints for it, and the nearest records of the core's trace.
TEST_F(InsightCli, ExplainGivesTheForecastsFigures)
{
    // --all asks for every forecast entry; two unplayed rounds of an eight-team league hold four
    // matches each, which gives the eight checked below.
    const TRun all = Cli({ QStringLiteral("forecast"), LeagueFile, QStringLiteral("--all") });
    ASSERT_EQ(all.ExitCode, 0) << all.Err.toStdString();
    const QJsonArray forecasts = QJsonDocument::fromJson(all.Out).array();
    ASSERT_EQ(forecasts.size(), 8);

    for (const QJsonValue &value : forecasts) {
        const QJsonObject f = value.toObject();
        // index is the entry's position in the match list. explain takes it through --entry, and
        // the test uses it again to find the same entry in Matches.
        const int index = f[QStringLiteral("index")].toInt();
        const TRun run = Cli({ QStringLiteral("explain"), LeagueFile, QStringLiteral("--entry"),
                               QString::number(index) });
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        const QJsonObject o = JsonObject(run);
        EXPECT_EQ(o[QStringLiteral("index")].toInt(), index);
        // Reading with toInt turns a key missing on both sides into 0 on both, so these checks
        // compare values and not the presence of keys.
        for (const char *key :
             { "homeWinPct", "drawPct", "awayWinPct", "profileRow", "round", "home", "away" })
            EXPECT_EQ(o[QLatin1String(key)].toInt(), f[QLatin1String(key)].toInt())
                << key << " of entry " << index;
        EXPECT_EQ(o[QStringLiteral("tally")].toObject(), f[QStringLiteral("tally")].toObject());

        // std::advance walks from the start of the list, so index counts played and forecast
        // entries alike in their stored order.
        auto entry = Matches.begin();
        std::advance(entry, index);
        // The in-process trace gives the nearest records and the step count the printed
        // explanation must match.
        const TForecastTrace trace = TraceForecast(History, Profiles, League, Matches, *entry);
        EXPECT_EQ(o[QStringLiteral("ratingDiff")].toDouble(), entry->RatingDiff);
        const QJsonArray nearest = o[QStringLiteral("nearest")].toArray();
        ASSERT_EQ(nearest.size(), NearestCount);
        for (int i = 0; i < nearest.size(); ++i) {
            const QJsonObject n = nearest[i].toObject();
            const TNearestRecord &r = trace.Nearest[std::size_t(i)];
            EXPECT_EQ(n[QStringLiteral("record")].toInt(), r.Number);
            EXPECT_EQ(n[QStringLiteral("ratingDiff")].toDouble(), r.RatingDiff);
            EXPECT_EQ(n[QStringLiteral("distance")].toDouble(), r.Distance);
            EXPECT_EQ(n[QStringLiteral("homeGoals")].toInt(), r.HomeGoals);
            EXPECT_EQ(n[QStringLiteral("awayGoals")].toInt(), r.AwayGoals);
        }
        const QJsonArray steps = o[QStringLiteral("steps")].toArray();
        ASSERT_EQ(steps.size(), qsizetype(trace.Steps.size()));
        // The last step's after-state must equal finalVotes, so the printed final votes are
        // exactly the state the steps end in.
        const QJsonObject last = steps.last().toObject()[QStringLiteral("after")].toObject();
        EXPECT_EQ(last, o[QStringLiteral("finalVotes")].toObject());
    }
}

TEST_F(InsightCli, ExplainRefusesWhatItCannotExplain)
{
    struct Case
    {
        QStringList args;
        int exitCode;
    };
    // Counts the entries before the first played one; the result is the index of the first played
    // entry, or the list size if there is none.
    int firstPlayed = 0;
    for (auto e = Matches.begin(); e != Matches.end() && !e->IsPlayed(); ++e)
        ++firstPlayed;
    // A played entry must exist, so scoreEntry names one.
    ASSERT_LT(firstPlayed, int(Matches.size()));
    const QString scoreEntry = QString::number(firstPlayed);
    // A missing --entry and an index one past the end are usage errors with status 2; a played
    // entry, which has no forecast to explain, and a missing file fail with status 1.
    const Case cases[] = {
        { { QStringLiteral("explain"), LeagueFile }, 2 },
        { { QStringLiteral("explain"), LeagueFile, QStringLiteral("--entry"),
            QString::number(Matches.size()) },
          2 },
        { { QStringLiteral("explain"), LeagueFile, QStringLiteral("--entry"), scoreEntry }, 1 },
        { { QStringLiteral("explain"), Dir.filePath(QStringLiteral("missing.kvl")),
            QStringLiteral("--entry"), QStringLiteral("0") },
          1 },
    };
    // Each refusal leaves stdout empty and writes some message to stderr.
    for (const Case &c : cases) {
        const TRun run = Cli(c.args);
        EXPECT_EQ(run.ExitCode, c.exitCode) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_FALSE(run.Err.isEmpty());
    }
}

// The tool prints what the core computes for the league as opened.
TEST_F(InsightCli, AccuracyPrintsTheCoresFigures)
{
    const TRun run = Cli({ QStringLiteral("accuracy"), LeagueFile });
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonObject o = JsonObject(run);
    // The core's figures for the same league, reference data and profiles are what each printed
    // number is compared with.
    const TLeagueAccuracy a = ComputeLeagueAccuracy(League, Matches, History, Profiles);

    const QJsonObject overall = o[QStringLiteral("overall")].toObject();
    EXPECT_EQ(overall[QStringLiteral("matches")].toInt(), a.Engine.Count());
    EXPECT_EQ(overall[QStringLiteral("rps")].toDouble(), a.Engine.MeanRps());
    EXPECT_EQ(overall[QStringLiteral("brier")].toDouble(), a.Engine.MeanBrier());
    EXPECT_EQ(overall[QStringLiteral("logLoss")].toDouble(), a.Engine.MeanLogLoss());
    EXPECT_EQ(overall[QStringLiteral("hitRate")].toDouble(), a.Engine.HitRate());
    EXPECT_EQ(overall[QStringLiteral("baseRps")].toDouble(), a.BaseRate.MeanRps());
    // Every played match from round 2 on, in rounds ascending.
    int played = 0;
    std::set<int> playedRounds;
    for (const TMatchEntry &e : Matches) {
        // Matches of round 1 are left out, so this count must equal the engine's scored count.
        if (e.IsPlayed() && e.Round >= 2) {
            ++played;
            playedRounds.insert(e.Round);
        }
    }
    EXPECT_EQ(a.Engine.Count(), played);
    // More than 20 scored matches keeps the per-round, calibration and misses checks from running
    // on too small a sample.
    EXPECT_GT(played, 20);

    const QJsonArray rounds = o[QStringLiteral("rounds")].toArray();
    ASSERT_EQ(rounds.size(), qsizetype(playedRounds.size()));
    // std::set iterates in ascending order, so the i-th JSON round must be the i-th distinct
    // played round.
    auto round = playedRounds.begin();
    for (int i = 0; i < rounds.size(); ++i, ++round) {
        const QJsonObject r = rounds[i].toObject();
        EXPECT_EQ(r[QStringLiteral("round")].toInt(), *round);
        EXPECT_EQ(r[QStringLiteral("rps")].toDouble(), a.Rounds[std::size_t(i)].Engine.MeanRps());
    }
    const QJsonArray bins = o[QStringLiteral("calibration")].toArray();
    ASSERT_EQ(bins.size(), CalibrationBins);
    int counted = 0;
    for (const QJsonValue &b : bins)
        counted += b.toObject()[QStringLiteral("count")].toInt();
    // Each scored match adds three probabilities to the bins, one per outcome, so the bin counts
    // sum to three times the played count; for 30 matches that is 90.
    EXPECT_EQ(counted, 3 * played);
    const QJsonArray misses = o[QStringLiteral("misses")].toArray();
    // The misses list has exactly AccuracyMisses entries, which also requires at least that many
    // scored matches.
    ASSERT_EQ(misses.size(), AccuracyMisses);
    for (int i = 0; i < misses.size(); ++i) {
        const QJsonObject m = misses[i].toObject();
        const TScoredMatch &s = a.Misses[std::size_t(i)];
        EXPECT_EQ(m[QStringLiteral("rps")].toDouble(), s.Rps);
        auto entry = Matches.begin();
        // The JSON index locates the entry in Matches, which is then checked through its home
        // team, home goals and round.
        std::advance(entry, m[QStringLiteral("index")].toInt());
        EXPECT_EQ(entry->HomeTeam, m[QStringLiteral("home")].toInt());
        EXPECT_EQ(entry->HomeGoals, m[QStringLiteral("homeGoals")].toInt());
        EXPECT_EQ(entry->Round, m[QStringLiteral("round")].toInt());
    }
}

// A league with no played match after its first round has nothing to score:
// no measures that would read as a perfect score, and a failed command.
TEST_F(InsightCli, AccuracyOfALeagueWithNothingToScoreFails)
{
    const QString path = Dir.filePath(QStringLiteral("first-round.kvl"));
    TLeague league = MakeNumberedLeague(4);
    TMatchList list;
    // Prepend puts the last call first, so the list reads: the round 2 upcoming match, then the 3
    // against 4 draw, then the 1 against 2 result.
    list.Prepend(Played(1, 1, 2, 2, 1));
    list.Prepend(Played(1, 3, 4, 0, 0));
    list.Prepend(Upcoming(2, 1, 3));
    WriteLeagueFile(league, list, QImage(), path);

    // Every played match is in round 1, and accuracy scores only from round 2 on, so there is
    // nothing to score.
    const TRun run = Cli({ QStringLiteral("accuracy"), path });
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();
    EXPECT_TRUE(run.Err.contains("nothing to score")) << run.Err.toStdString();
}

} // namespace
