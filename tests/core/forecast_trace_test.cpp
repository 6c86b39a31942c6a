/*
 * Checks TraceForecast, which lays out the figures behind one match forecast, against
 * ForecastEntry and against the oracle's forecast and nearest list. The fixture writes reference
 * records to a file in a temporary directory and loads it into History. Each test then fills
 * League and List and calls ExpectAgrees for forecast entries. ExpectAgrees compares the traced
 * result, the percentages, the nearest records, the tally, the team statistics, the chosen profile
 * and the chain of steps. The generated test also counts ties, profile rows and no-data cases, so
 * it can show that the generator reached them.
 */
#include "core/forecast/match_forecast.h"
#include "oracles/forecast.h"
#include "support/league_builder.h"
#include "support/random_league.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace kelvora {
namespace {

using testing::Entry;

class ForecastTraceTest : public ::testing::Test
{
protected:
    // Replaces the reference data: the records are encoded one after another, written over
    // kelvora.dat with Truncate so that no bytes of an earlier, longer file remain, and loaded
    // again.
    void LoadRecords(const std::vector<TReferenceRecord> &records)
    {
        QByteArray bytes;
        for (const TReferenceRecord &r : records)
            bytes += EncodeReferenceRecord(r);
        const QString path = Dir.filePath(QStringLiteral("kelvora.dat"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        ASSERT_TRUE(History.LoadReferenceData(path).Ok());
    }

    // Every figure of the trace against the forecast, the literal forecast and
    // the literal nearest list.
    void ExpectAgrees(const TMatchEntry &entry, const char *where)
    {
        // ForecastEntry takes a non-const entry, and the percentages are read back from it, so the
        // engine and the oracle each get their own copy and the two copies must end up equal.
        TMatchEntry forecast = entry;
        const TForecastResult engine = ForecastEntry(History, Profiles, League, List, forecast);
        TMatchEntry literal = entry;
        const TForecastResult expected
            = oracle::ForecastEntry(History, Profiles, League, List, literal);
        const TForecastTrace trace = TraceForecast(History, Profiles, League, List, entry);

        ASSERT_EQ(trace.Result, engine) << where;
        ASSERT_EQ(trace.Result, expected) << where;
        ASSERT_EQ(trace.HomeWinPct, forecast.HomeWinPct) << where;
        ASSERT_EQ(trace.DrawPct, forecast.DrawPct) << where;
        ASSERT_EQ(trace.AwayWinPct, forecast.AwayWinPct) << where;
        ASSERT_EQ(forecast, literal) << where;
        ASSERT_EQ(trace.RatingDiff, entry.RatingDiff);

        // The voting records are the literal nearest list, in its order.
        const std::vector<qint32> nearest = oracle::NearestList(History, entry.RatingDiff);
        ASSERT_EQ(trace.Nearest.size(), nearest.size()) << where;
        TVotes tally;
        for (std::size_t i = 0; i < nearest.size(); ++i) {
            const TNearestRecord &n = trace.Nearest[i];
            ASSERT_EQ(n.Number, nearest[i]) << where << " place " << i;
            TReferenceRecord r;
            History.ReadReferenceRecord(nearest[i], r);
            ASSERT_EQ(n.RatingDiff, r.RatingDiff);
            // Distance is the absolute gap between the record's rating difference and the entry's;
            // for example, 12 against 10 gives 2.
            ASSERT_EQ(n.Distance, std::fabs(r.RatingDiff - entry.RatingDiff));
            ASSERT_EQ(n.HomeGoals, r.HomeGoals);
            ASSERT_EQ(n.AwayGoals, r.AwayGoals);
            // Each record votes home win, draw or away win by its own score, and the votes must
            // add up to the tally the result reports.
            ++(r.HomeGoals > r.AwayGoals        ? tally.HomeVotes
                   : r.HomeGoals == r.AwayGoals ? tally.DrawVotes
                                                : tally.AwayVotes);
        }
        ASSERT_EQ(tally, trace.Result.Tally) << where;

        // Team statistics are taken up to the round before the entry's, so for a round 1 entry the
        // limit is 0.
        const quint16 limit = quint16(entry.Round - 1);
        ASSERT_EQ(trace.Home, oracle::TeamStats(List, limit, entry.HomeTeam)) << where;
        ASSERT_EQ(trace.Away, oracle::TeamStats(List, limit, entry.AwayTeam)) << where;
        ASSERT_EQ(trace.Shares, Profiles.SelectProfile(trace.Home, trace.Away)) << where;

        // The steps follow each other from the tally to the final counters, and
        // their kinds are those the path taken makes.
        std::vector<TForecastStepKind> kinds;
        // Each step must start from the counters the previous step ended with, and the first step
        // starts from the raw tally.
        TVotes votes = trace.Result.Tally;
        for (const TForecastStep &step : trace.Steps) {
            ASSERT_EQ(step.Before, votes) << where;
            votes = step.After;
            kinds.push_back(step.Kind);
        }
        ASSERT_EQ(votes, trace.FinalVotes) << where;
        std::vector<TForecastStepKind> expectedKinds;
        // A nonzero profile row means a single profile step, and row 0 means the four run steps
        // instead. Goal ratios always follow, and a draw split follows only in leagues without
        // draws.
        if (trace.Result.ProfileRow != 0)
            expectedKinds = { TForecastStepKind::Profile };
        else
            expectedKinds = { TForecastStepKind::HomeWinRuns, TForecastStepKind::AwayWinRuns,
                              TForecastStepKind::HomeLossRuns, TForecastStepKind::AwayLossRuns };
        expectedKinds.push_back(TForecastStepKind::GoalRatios);
        if (League.NoDraws)
            expectedKinds.push_back(TForecastStepKind::DrawSplit);
        ASSERT_EQ(kinds, expectedKinds) << where;
    }

    QTemporaryDir Dir;
    THistoryAccess History;
    TProfileTable Profiles;
    TLeague League;
    TMatchList List;
};

// Leagues of random results and reference files drawn from a few rating
// differences, so that many records lie at the same distance.
TEST_F(ForecastTraceTest, AgreesWithTheForecastOnGeneratedLeagues)
{
    // The fixed seed makes the 200 leagues the same on every run, so the coverage thresholds at
    // the end hold steadily.
    std::mt19937_64 rng(4321);
    std::set<int> rows;
    int cases = 0;
    int noData = 0;
    int tiedPlaces = 0;
    for (int league = 0; league < 200; ++league) {
        const std::vector<double> pool = testing::RandomRatingPool(rng, 8);
        // The record counts include zero, which produces forecasts with no reference data; the
        // noData check at the end needs at least one of them.
        const int records = std::vector<int> { 0, 1, 3, 49, 50, 51, 300, 900 }[rng() % 8];
        LoadRecords(testing::RandomReferenceRecords(rng, pool, records));
        testing::RandomStreakyLeague(rng, pool, testing::TStreakyLeagueShape {}, League, List);
        for (const TMatchEntry &e : List) {
            if (!e.IsForecast())
                continue;
            const TMatchEntry before = e;
            ASSERT_NO_FATAL_FAILURE(ExpectAgrees(e, ("league " + std::to_string(league)).c_str()));
            ASSERT_EQ(e, before);
            const TForecastTrace trace = TraceForecast(History, Profiles, League, List, e);
            for (std::size_t i = 1; i < trace.Nearest.size(); ++i)
                tiedPlaces += trace.Nearest[i].Distance == trace.Nearest[i - 1].Distance;
            rows.insert(trace.Result.ProfileRow);
            noData += trace.Result.NoReferenceData;
            ++cases;
        }
    }
    EXPECT_GT(cases, 1500);
    EXPECT_GT(noData, 0);
    EXPECT_GT(tiedPlaces, 1000);
    EXPECT_TRUE(rows.contains(0));
    // At least fifteen distinct profile rows, row 0 among them, must be reached, so both paths of
    // the step-kind check are exercised.
    EXPECT_GE(rows.size(), 15u) << rows.size();
}

// A hand-made case: three home wins and a draw at the entry's rating
// difference, one away win further off; no form, so the runs path is taken.
TEST_F(ForecastTraceTest, SmallCaseShowsItsFigures)
{
    std::vector<TReferenceRecord> refs;
    for (const auto &[diff, h, a] : std::vector<std::tuple<double, int, int>> {
             { 10, 2, 0 }, { 10, 1, 0 }, { 12, 1, 1 }, { 7, 3, 1 }, { -40, 0, 2 } }) {
        TReferenceRecord r;
        r.RatingDiff = diff;
        r.HomeGoals = quint8(h);
        r.AwayGoals = quint8(a);
        refs.push_back(r);
    }
    LoadRecords(refs);
    League = TLeague {};
    League.TeamCount = 2;
    List.Clear();
    TMatchEntry e = Entry(1, 1, 2);
    e.RatingDiff = 10;
    List.Append(e);
    const TForecastTrace trace = TraceForecast(History, Profiles, League, List, e);
    ASSERT_EQ(trace.Nearest.size(), 5u);
    // Nearest first, the later of two records at the same distance first.
    std::vector<qint32> numbers;
    for (const TNearestRecord &n : trace.Nearest)
        numbers.push_back(n.Number);
    // Records are numbered from 1 in load order. Their distances to 10 are 0, 0, 2, 3 and 50, and
    // records 1 and 2 tie at 0, so record 2 comes first.
    EXPECT_EQ(numbers, (std::vector<qint32> { 2, 1, 3, 4, 5 }));
    EXPECT_EQ(trace.Nearest[2].Distance, 2.0);
    EXPECT_EQ(trace.Nearest[4].Distance, 50.0);
    // Records 1, 2 and 4 are home wins, record 3 is a draw and record 5 an away win, giving 3, 1,
    // 1. The final counters equal the tally here, and 3 of 5 gives 60 percent.
    EXPECT_EQ(trace.Result.Tally, (TVotes { 3, 1, 1 }));
    EXPECT_EQ(trace.Result.ProfileRow, 0);
    EXPECT_EQ(trace.FinalVotes, (TVotes { 3, 1, 1 }));
    EXPECT_EQ(trace.HomeWinPct, 60);
    EXPECT_EQ(trace.DrawPct, 20);
    EXPECT_EQ(trace.AwayWinPct, 20);
    ASSERT_NO_FATAL_FAILURE(ExpectAgrees(e, "small case"));
}

} // namespace
} // namespace kelvora
