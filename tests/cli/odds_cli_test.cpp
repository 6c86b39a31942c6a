/*
 * Runs the command-line program against a made-up six-team season in the public results format and
 * checks the JSON it prints and the league files it writes. The fixture gives each test a fresh
 * temporary folder, and ImportedLeague imports the season there with the default price columns.
 * The import test checks the summary, the stored prices and rounds, that `save` keeps every price,
 * and two refused imports. The accuracy test checks that the market figures from the imported
 * league match those `backtest` computes straight from the season file. The tips test writes a
 * small league of its own and checks the betting record by hand-worked numbers.
 */
#include "core/league/league_file.h"
#include "support/cli_runner.h"
#include "support/league_builder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace kelvora;
using namespace kelvora::testing;
using namespace Qt::StringLiterals;

namespace {

// A made-up season of six teams in the public results format: 30 matches, the
// last 6 still to come, Bet365 and market-average prices on every line.
const QString Season = QStringLiteral(KELVORA_FIXTURES_DIR "/public/E9_2020-21.csv");

// Parses the run's standard output as one JSON object. If the output is not an object, Qt gives an
// empty object, so the lookups return defaults and the expectations fail rather than crash.
QJsonObject Json(const TRun &run)
{
    return QJsonDocument::fromJson(run.Out).object();
}

class OddsCli : public ::testing::Test
{
protected:
    // Every path lies inside Dir, so all files a test writes are removed with the fixture.
    QString Path(const char *name) const { return Dir.filePath(QString::fromUtf8(name)); }

    // The season imported with the default price columns.
    QString ImportedLeague()
    {
        const QString league = Path("e9.kvl");
        const TRun run = RunCli({ u"import"_s, Season, u"--output"_s, league });
        // EXPECT_EQ rather than ASSERT_EQ, because gtest's fatal assertions only work in functions
        // returning void. A failed import is recorded and the path is still returned.
        EXPECT_EQ(run.ExitCode, 0) << run.Err.constData();
        return league;
    }

    // A new folder is made for each test, so tests cannot see each other's files.
    QTemporaryDir Dir;
};

} // namespace

TEST_F(OddsCli, ImportRecognisesThePublicFormatAndKeepsPrices)
{
    const QString league = Path("e9.kvl");
    const TRun run = RunCli({ u"import"_s, Season, u"--output"_s, league });
    ASSERT_EQ(run.ExitCode, 0) << run.Err.constData();
    const QJsonObject summary = Json(run);
    EXPECT_EQ(summary[u"format"_s].toString(), u"public"_s);
    EXPECT_EQ(summary[u"teams"_s].toInt(), 6);
    EXPECT_EQ(summary[u"matches"_s].toInt(), 30);
    // Both price columns of the season are found, in file order, and the market average is the one
    // chosen by default.
    EXPECT_EQ(summary[u"oddsColumns"_s].toArray(), QJsonArray({ u"B365"_s, u"Avg"_s }));
    EXPECT_EQ(summary[u"odds"_s].toString(), u"Avg"_s);
    EXPECT_EQ(summary[u"matchesWithOdds"_s].toInt(), 30);

    const TLeagueFileContents read = ReadLeagueFile(league).Value();
    EXPECT_FALSE(read.AdditionsProblem.has_value());
    int priced = 0;
    int rounds = 0;
    for (const TMatchEntry &e : read.Matches) {
        // Counts the entries whose opening prices were read. All 30 must have them, upcoming
        // matches included.
        priced += e.OpeningOdds.IsKnown() ? 1 : 0;
        rounds = std::max<int>(rounds, e.Round);
    }
    EXPECT_EQ(priced, 30);
    // Six teams make three matches a round, so 30 matches span 30 / 3 = 10 rounds.
    EXPECT_EQ(rounds, 10); // every team plays once a round

    // `save` carries every match's prices through the session (the refresh
    // may reorder the entries).
    const QString copy = Path("copy.kvl");
    ASSERT_EQ(RunCli({ u"save"_s, league, copy }).ExitCode, 0);
    // Builds one sortable key per match so the comparison does not depend on entry order. The date
    // becomes Month * 100 + Day (14 March gives 314), followed by the teams, the round and the
    // three prices.
    const auto pricesByMatch = [](const TMatchList &list) {
        std::vector<std::tuple<int, int, int, int, double, double, double>> prices;
        for (const TMatchEntry &e : list) {
            prices.emplace_back(e.Month * 100 + e.Day, e.HomeTeam, e.AwayTeam, e.Round,
                                e.OpeningOdds.Home, e.OpeningOdds.Draw, e.OpeningOdds.Away);
        }
        std::sort(prices.begin(), prices.end());
        return prices;
    };
    // The prices are compared as exact doubles, so the save must carry every price through
    // unchanged, not merely close.
    EXPECT_EQ(pricesByMatch(ReadLeagueFile(copy)->Matches), pricesByMatch(read.Matches));

    // Kelvora's own layout is asked for: the first line is no header of it.
    const TRun own = RunCli(
        { u"import"_s, Season, u"--format"_s, u"kelvora"_s, u"--output"_s, Path("own.kvl") });
    // Exit code 1 is the refusal of a file whose content does not fit the requested format.
    EXPECT_EQ(own.ExitCode, 1);
    const TRun missing
        = RunCli({ u"import"_s, Season, u"--odds"_s, u"PS"_s, u"--output"_s, Path("ps.kvl") });
    // Naming price columns the file lacks also fails with 1, and the message lists the three
    // column names and the line it checked.
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_EQ(missing.Err, "kelvora-cli: the file has no prices PSH, PSD and PSA (line 1)\n");
}

TEST_F(OddsCli, AccuracyAndBacktestScoreTheMarket)
{
    // Fails the test, but still returns, if the import does not exit with 0.
    const QString league = ImportedLeague();
    const TRun accuracy = RunCli({ u"accuracy"_s, league });
    ASSERT_EQ(accuracy.ExitCode, 0) << accuracy.Err.constData();
    const QJsonObject document = Json(accuracy);
    const QJsonObject market = document[u"market"_s].toObject();
    // Rounds 2 to 8 are played: 7 rounds of 3 matches, all priced.
    EXPECT_EQ(market[u"matches"_s].toInt(), 21);
    // The engine is scored on exactly the 21 matches the market was scored on, so the two scores
    // are comparable.
    EXPECT_EQ(market[u"engineOnSameMatches"_s].toObject()[u"matches"_s].toInt(), 21);
    EXPECT_GT(market[u"rps"_s].toDouble(), 0.0);
    EXPECT_EQ(market[u"calibration"_s].toArray().size(), 10);

    // PS is not in the file, yet with Avg after it in the list the run succeeds. `--min-edge 0`
    // places a bet wherever there is any edge, and `--bets` adds the per-season list of bets
    // compared below.
    const TRun backtest = RunCli({ u"backtest"_s, Season, u"--positions"_s, u"none"_s, u"--odds"_s,
                                   u"PS,Avg"_s, u"--min-edge"_s, u"0"_s, u"--bets"_s });
    ASSERT_EQ(backtest.ExitCode, 0) << backtest.Err.constData();
    const QJsonObject overall = Json(backtest)[u"overall"_s].toObject();
    EXPECT_EQ(overall[u"market"_s].toObject()[u"matches"_s].toInt(), 21);
    // The same market figures from the league and from the season file.
    EXPECT_DOUBLE_EQ(overall[u"market"_s].toObject()[u"rps"_s].toDouble(),
                     market[u"rps"_s].toDouble());
    const QJsonObject strategy = overall[u"strategy"_s].toObject();
    const QJsonObject season = Json(backtest)[u"seasons"_s].toArray()[0].toObject();
    const QJsonArray bets = season[u"strategy"_s].toObject()[u"list"_s].toArray();
    // The overall bet count must equal the length of the first season's list.
    EXPECT_EQ(strategy[u"bets"_s].toInt(), bets.size());
    double profit = 0.0;
    for (const QJsonValue &bet : bets)
        profit += bet.toObject()[u"profit"_s].toDouble();
    // The overall profit is the sum of the listed bets' profits, within rounding.
    EXPECT_NEAR(strategy[u"profit"_s].toDouble(), profit, 1e-9);
    EXPECT_EQ(strategy[u"yield95"_s].toArray().size(), 2);

    const TRun withoutOdds
        = RunCli({ u"backtest"_s, Season, u"--positions"_s, u"none"_s, u"--min-edge"_s, u"0"_s });
    // Without `--odds` the backtest exits with 2, which differs from the 1 given to the refused
    // imports.
    EXPECT_EQ(withoutOdds.ExitCode, 2);
}

TEST_F(OddsCli, TipsPrintTheBettingRecord)
{
    // Three teams. The first tip backs outcome 0 on a 2-0 home win, stake 10 at 2.5, and gains 10
    // × (2.5 − 1) = 15. The second backs outcome 2 on a 1-1 draw and loses its stake of 5. Profit
    // is 15 − 5 = 10, and the yield is 10 over the 15 staked on settled tips. The upcoming match's
    // tip stays pending and counts in neither figure.
    TLeague league = MakeLeague({ "A", "B", "C" });
    TMatchEntry won = Played(1, 1, 2, 2, 0);
    won.Tip = { 0, 10.0, 2.5 };
    TMatchEntry lost = Played(2, 2, 3, 1, 1);
    lost.Tip = { 2, 5.0, 3.0 };
    TMatchEntry pending = Upcoming(3, 3, 1);
    pending.Tip = { 1, 2.0, 3.4 };
    const QString path = Path("tips.kvl");
    WriteLeagueFile(league, MakeList({ pending, lost, won }), QImage(), path);

    const TRun run = RunCli({ u"tips"_s, path });
    ASSERT_EQ(run.ExitCode, 0) << run.Err.constData();
    const QJsonObject record = Json(run);
    EXPECT_EQ(record[u"settled"_s].toInt(), 2);
    EXPECT_EQ(record[u"pending"_s].toInt(), 1);
    EXPECT_DOUBLE_EQ(record[u"profit"_s].toDouble(), 15.0 - 5.0);
    EXPECT_DOUBLE_EQ(record[u"yield"_s].toDouble(), 10.0 / 15.0);
    EXPECT_EQ(record[u"longestLosingRun"_s].toInt(), 1);
    EXPECT_EQ(record[u"tips"_s].toArray().size(), 3);
}
