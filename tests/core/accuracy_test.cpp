/*
 * Checks ComputeLeagueAccuracy, which scores each played match from round 2 on against a forecast
 * made from the earlier rounds. It sums these into mean RPS, Brier score, log loss, hit rate,
 * calibration bins, per-round figures, the worst misses, a market comparison and a base rate from
 * the reference data. The fixture writes reference records to a file and loads them into History
 * before each computation. Hand-worked small leagues pin the exact numbers, and a generated-league
 * test replays every forecast literally with ForecastEntry and compares match by match.
 */
#include "core/evaluation/accuracy.h"
#include "core/league/ratings.h"
#include "oracles/forecast.h"
#include "support/league_builder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace kelvora {
namespace {

using testing::Entry;

// The ranked probability score written out: half the squared differences of
// the cumulative forecast and outcome after home and after draw.
double Rps(const TOutcomeProbabilities &p, int outcome)
{
    // With thirds, a draw gives afterHome 1/3 and afterDraw -1/3, so (1/9 + 1/9) / 2 = 1/9. A home
    // win gives -2/3 and -1/3, so (4/9 + 1/9) / 2 = 5/18, and an away win gives 1/3 and 2/3, also
    // 5/18.
    const double afterHome = p[0] - (outcome == 0 ? 1.0 : 0.0);
    const double afterDraw = p[0] + p[1] - (outcome <= 1 ? 1.0 : 0.0);
    return (afterHome * afterHome + afterDraw * afterDraw) / 2.0;
}

class AccuracyTest : public ::testing::Test
{
protected:
    // Encodes every record, concatenates them and truncates the file, so each call replaces the
    // previous reference data; an empty vector writes an empty file that must still load. A failed
    // ASSERT here returns only from this helper.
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

    QTemporaryDir Dir;
    THistoryAccess History;
    TProfileTable Profiles;
};

// Without reference data no forecast can be made, so every match is scored as
// one third each: a home or away win scores 5/18, a draw 1/9, and the home
// win counts as the likeliest outcome.
TEST_F(AccuracyTest, HandCheckedLeagueWithoutReferenceData)
{
    LoadRecords({});
    TLeague league = testing::MakeNumberedLeague(4);
    // Round 1 is never scored; round 3 has an unplayed entry, round 4 a forecast only.
    const TMatchList list = testing::MakeList({
        Entry(1, 1, 2, 1, 0),
        Entry(1, 3, 4, 0, 0),
        Entry(2, 1, 3, 2, 2),
        Entry(2, 2, 4, 0, 3),
        Entry(3, 4, 1, 1, 0),
        Entry(3, 2, 3),
        Entry(4, 1, 4),
    });
    const TLeagueAccuracy a = ComputeLeagueAccuracy(league, list, History, Profiles);
    ASSERT_FALSE(a.Cancelled);
    ASSERT_FALSE(a.TooShort());
    // Rounds 2 and 3 hold three played matches: a draw (1/9), an away win (5/18) and a home win
    // (5/18). The unplayed round 3 entry and the round 4 entry are not scored.
    EXPECT_EQ(a.Engine.Count(), 3);
    EXPECT_EQ(a.Unforecast, 3);
    EXPECT_NEAR(a.Engine.MeanRps(), (1.0 / 9 + 5.0 / 18 + 5.0 / 18) / 3, 1e-12);
    // Brier with thirds: (2/3)^2 + (1/3)^2 + (1/3)^2 = 2/3 for every outcome.
    EXPECT_NEAR(a.Engine.MeanBrier(), 2.0 / 3, 1e-12);
    EXPECT_NEAR(a.Engine.MeanLogLoss(), std::log(3.0), 1e-12);
    // Ties go to the home win, so only the round 3 home win is a hit.
    EXPECT_NEAR(a.Engine.HitRate(), 1.0 / 3, 1e-12);
    // The base rate of no reference data is one third each, too.
    EXPECT_NEAR(a.BaseRate.MeanRps(), a.Engine.MeanRps(), 1e-12);

    // Round 1 has no earlier matches to forecast from, so only rounds 2 and 3 appear.
    ASSERT_EQ(a.Rounds.size(), 2u);
    EXPECT_EQ(a.Rounds[0].Round, 2);
    EXPECT_EQ(a.Rounds[0].Engine.Count(), 2);
    EXPECT_NEAR(a.Rounds[0].Engine.MeanRps(), (1.0 / 9 + 5.0 / 18) / 2, 1e-12);
    EXPECT_EQ(a.Rounds[1].Round, 3);
    EXPECT_NEAR(a.Rounds[1].Engine.MeanRps(), 5.0 / 18, 1e-12);

    // Nine probabilities of one third, three of which came true.
    for (int b = 0; b < CalibrationBins; ++b) {
        const TCalibrationBin &bin = a.Calibration[std::size_t(b)];
        EXPECT_NEAR(bin.From, b / 10.0, 1e-12);
        EXPECT_NEAR(bin.To, (b + 1) / 10.0, 1e-12);
        EXPECT_EQ(bin.Count, b == 3 ? 9 : 0) << b;
        EXPECT_NEAR(bin.Forecast, b == 3 ? 1.0 / 3 : 0.0, 1e-12) << b;
        EXPECT_NEAR(bin.Observed, b == 3 ? 1.0 / 3 : 0.0, 1e-12) << b;
    }

    // The two wins first (their RPS differ only by rounding), then the draw.
    ASSERT_EQ(a.Misses.size(), 3u);
    EXPECT_EQ(a.Misses[0].ListIndex + a.Misses[1].ListIndex, 3 + 4);
    EXPECT_NE(a.Misses[0].ListIndex, a.Misses[1].ListIndex);
    EXPECT_EQ(a.Misses[2].ListIndex, 2);
    EXPECT_EQ(a.Misses[2].Outcome, 1);
    EXPECT_TRUE(a.Misses[0].Unforecast);
    EXPECT_EQ(a.Misses[0].HomeWinPct + a.Misses[0].DrawPct + a.Misses[0].AwayWinPct, 0);
}

// The market is scored from an entry's opening prices, else its closing
// ones, with the margin removed in proportion; matches without prices leave it
// out, and the engine is scored again on the market's matches alone.
TEST_F(AccuracyTest, MarketScoredOnTheMatchesWithPrices)
{
    LoadRecords({});
    TLeague league = testing::MakeNumberedLeague(4);
    TMatchList list = testing::MakeList({
        Entry(1, 1, 2, 1, 0),
        Entry(1, 3, 4, 0, 0),
        Entry(2, 1, 3, 2, 2),
        Entry(2, 2, 4, 0, 3),
        Entry(3, 4, 1, 1, 0),
    });
    auto it = list.begin();
    // The book sums to 1/1.8 + 2/3.6 ≈ 1.111, which normalises to 0.5, 0.25 and 0.25. The
    // favourite is home, so the market misses this draw.
    std::next(it, 2)->OpeningOdds = { 1.8, 3.6, 3.6 }; // 0.5 / 0.25 / 0.25 without margin, a draw
    std::next(it, 3)->ClosingOdds = { 4.5, 3.6, 1.8 }; // 0.2 / 0.25 / 0.5 after removing 1/0.95
    std::next(it, 4)->OpeningOdds = { 1.0, 3.0, 3.0 }; // not a price: no market forecast

    const TLeagueAccuracy a = ComputeLeagueAccuracy(league, list, History, Profiles);
    ASSERT_TRUE(a.HasMarket());
    EXPECT_EQ(a.Market.Count(), 2);
    EXPECT_EQ(a.EngineWhereMarket.Count(), 2);
    // The closing book sums to about 1.056, giving roughly 0.211, 0.263 and 0.526. Here the
    // favourite is the away win that happened, so the market hit rate is a half.
    const double booksum = 1 / 4.5 + 1 / 3.6 + 1 / 1.8;
    const TOutcomeProbabilities second { 1 / 4.5 / booksum, 1 / 3.6 / booksum, 1 / 1.8 / booksum };
    EXPECT_NEAR(a.Market.MeanRps(), (Rps({ 0.5, 0.25, 0.25 }, 1) + Rps(second, 2)) / 2, 1e-12);
    // The engine has no reference data, so on these two matches it scores the draw at 1/9 and the
    // away win at 5/18.
    EXPECT_NEAR(a.EngineWhereMarket.MeanRps(), (1.0 / 9 + 5.0 / 18) / 2, 1e-12);
    EXPECT_NEAR(a.Market.HitRate(), 0.5, 1e-12);
    ASSERT_EQ(a.Rounds.size(), 2u);
    // Both priced matches are in round 2; the only round 3 match has no usable price.
    EXPECT_EQ(a.Rounds[0].Market.Count(), 2);
    EXPECT_EQ(a.Rounds[1].Market.Count(), 0);
    // Bin 5 covers 0.5 to 0.6, which takes the 0.5 and the roughly 0.526 favourite.
    EXPECT_EQ(a.MarketCalibration[5].Count, 2); // the two favourites at 0.5
    EXPECT_FALSE(a.Matches.back().HasMarket);

    const TLeagueAccuracy none = ComputeLeagueAccuracy(
        league, testing::MakeList({ Entry(1, 1, 2, 1, 0), Entry(2, 1, 3, 2, 2) }), History,
        Profiles);
    EXPECT_FALSE(none.HasMarket());
}

// Five home wins and five draws in the reference data: its base rate is a half,
// a half and nothing, whose RPS is (1/4 + 0) / 2 for a home win and (1/4 + 1) / 2
// for an away win; the home win counts as its likeliest outcome.
TEST_F(AccuracyTest, BaseRateComesFromTheReferenceData)
{
    std::vector<TReferenceRecord> refs(10);
    for (std::size_t i = 0; i < refs.size(); ++i) {
        refs[i].HomeGoals = 1;
        refs[i].AwayGoals = i < 5 ? 0 : 1;
    }
    // Ten records, five 1:0 and five 1:1, give the shares 0.5, 0.5 and 0.
    LoadRecords(refs);
    const TLeague league = testing::MakeNumberedLeague(2);
    const TMatchList list
        = testing::MakeList({ Entry(1, 1, 2, 1, 0), Entry(2, 2, 1, 3, 0), Entry(3, 1, 2, 0, 1) });
    const TLeagueAccuracy a = ComputeLeagueAccuracy(league, list, History, Profiles);
    EXPECT_EQ(a.BaseRateShares, (TOutcomeProbabilities { 0.5, 0.5, 0.0 }));
    EXPECT_EQ(a.BaseRate.Count(), 2);
    // Rounds 2 and 3 are scored: a home win with afterHome -0.5 and afterDraw 0 (0.125), and an
    // away win with 0.5 and 1 (0.625).
    EXPECT_NEAR(a.BaseRate.MeanRps(), (0.125 + 0.625) / 2, 1e-12);
    EXPECT_EQ(a.BaseRate.HitRate(), 0.5);
    // Loaded reference data lets every match be forecast.
    EXPECT_EQ(a.Unforecast, 0);
}

TEST_F(AccuracyTest, LeaguesTooShortToScore)
{
    LoadRecords({});
    const TLeague league = testing::MakeNumberedLeague(4);
    // An empty list, a list with only round 1 played, and one whose later rounds are unplayed all
    // leave nothing to score.
    const std::vector<TMatchList> lists = {
        {},
        testing::MakeList({ Entry(1, 1, 2, 1, 0), Entry(1, 3, 4, 2, 2) }),
        testing::MakeList({ Entry(1, 1, 2, 1, 0), Entry(2, 3, 4), Entry(3, 1, 4) }),
    };
    for (const TMatchList &list : lists) {
        const TLeagueAccuracy a = ComputeLeagueAccuracy(league, list, History, Profiles);
        EXPECT_TRUE(a.TooShort()) << list.size();
        EXPECT_TRUE(a.Rounds.empty());
        EXPECT_TRUE(a.Misses.empty());
    }
}

TEST_F(AccuracyTest, ProgressCanStopTheWork)
{
    LoadRecords({});
    const TLeague league = testing::MakeNumberedLeague(2);
    TMatchList list;
    // One match per round over six rounds, so rounds 2 to 6 give five scored matches, and progress
    // moves in steps of 1/5.
    for (quint16 r = 1; r <= 6; ++r)
        list.Append(Entry(r, 1, 2, r % 3, 1));
    std::vector<double> seen;
    const TLeagueAccuracy stopped
        = ComputeLeagueAccuracy(league, list, History, Profiles, [&](double fraction) {
              seen.push_back(fraction);
              // The third call returns false. Rounds 2 and 3 were scored after the calls reporting
              // 0.0 and 0.2, so the count stops at 2.
              return seen.size() < 3;
          });
    EXPECT_TRUE(stopped.Cancelled);
    EXPECT_FALSE(stopped.TooShort());
    EXPECT_EQ(stopped.Engine.Count(), 2);
    EXPECT_EQ(seen, (std::vector<double> { 0.0, 0.2, 0.4 }));

    seen.clear();
    const TLeagueAccuracy whole
        = ComputeLeagueAccuracy(league, list, History, Profiles, [&](double fraction) {
              seen.push_back(fraction);
              return true;
          });
    EXPECT_FALSE(whole.Cancelled);
    EXPECT_EQ(whole.Engine.Count(), 5);
    EXPECT_EQ(seen.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

// On generated leagues every scored match is the literal forecast of a league
// rebuilt from the played matches of earlier rounds, and the figures are the
// plain sums of the scores.
TEST_F(AccuracyTest, SameAsTheLiteralReplayOnGeneratedLeagues)
{
    // A fixed seed keeps the 25 generated leagues the same on every run.
    std::mt19937_64 rng(77);
    int scored = 0;
    for (int n = 0; n < 25; ++n) {
        // Between 0 and 399 records; zero records make every forecast unforecast.
        std::vector<TReferenceRecord> refs(std::size_t(rng() % 400));
        for (TReferenceRecord &r : refs) {
            r.RatingDiff = double(int(rng() % 161) - 80);
            r.HomeGoals = quint8(rng() % 4);
            r.AwayGoals = quint8(rng() % 3);
        }
        LoadRecords(refs);
        TLeague league = testing::MakeNumberedLeague(int(2 + rng() % 8));
        league.NoDraws = rng() % 3 == 0;
        for (int k = 1; k <= league.TeamCount; ++k)
            league.Teams[k].Position = quint16(rng() % 3 ? k : 0);
        TMatchList list;
        const int rounds = int(rng() % 12);
        for (int round = 1; round <= rounds; ++round) {
            for (int m = 0; m < league.TeamCount / 2; ++m) {
                const quint16 h = quint16(1 + rng() % league.TeamCount);
                const quint16 a = quint16(1 + rng() % league.TeamCount);
                TMatchEntry e = Entry(quint16(round), h, a, quint16(rng() % 4),
                                      league.NoDraws ? quint16(4) : quint16(rng() % 3));
                // About one entry in nine is left unplayed.
                if (rng() % 9 == 0)
                    e = Entry(quint16(round), h, a);
                // Random prepending and appending scrambles the list's round order, so the
                // computation must order rounds itself.
                if (rng() % 2)
                    list.Prepend(e);
                else
                    list.Append(e);
            }
        }

        const TLeagueAccuracy a = ComputeLeagueAccuracy(league, list, History, Profiles);
        const TOutcomeProbabilities base = ReferenceBaseRate(History);

        // The literal replay: rounds in ascending order, list order within.
        std::vector<TScoredMatch> expected;
        // For each round from 2 on, past keeps the played matches of earlier rounds plus this
        // round's played matches as blank entries to be forecast. Unplayed entries are dropped.
        for (int round = 2; round <= rounds; ++round) {
            TLeague copy = league;
            TMatchList past;
            for (const TMatchEntry &e : list) {
                if (e.IsPlayed() && e.Round < round)
                    past.Append(e);
                else if (e.IsPlayed() && e.Round == round)
                    past.Append(Entry(e.Round, e.HomeTeam, e.AwayTeam));
            }
            TRatingTable table;
            ComputeRatingTable(copy, past, table);
            std::vector<const TMatchEntry *> actual;
            for (const TMatchEntry &e : list) {
                if (e.IsPlayed() && e.Round == round)
                    actual.push_back(&e);
            }
            // The forecast entries in past and the played entries in actual both follow list order
            // for this round, so the k-th of one pairs with the k-th of the other.
            std::size_t k = 0;
            for (TMatchEntry &e : past) {
                if (!e.IsForecast())
                    continue;
                const TForecastResult r = oracle::ForecastEntry(History, Profiles, copy, past, e);
                TScoredMatch m;
                const TMatchEntry &played = *actual[k++];
                m.Round = round;
                m.Outcome = played.HomeGoals > played.AwayGoals ? 0
                    : played.HomeGoals == played.AwayGoals      ? 1
                                                                : 2;
                m.Unforecast = r.NoReferenceData;
                // ForecastEntry writes its percentages into e, and these are read back as
                // probabilities. Without reference data the score uses thirds instead.
                m.Probabilities = r.NoReferenceData
                    ? TOutcomeProbabilities { 1.0 / 3, 1.0 / 3, 1.0 / 3 }
                    : TOutcomeProbabilities { e.HomeWinPct / 100.0, e.DrawPct / 100.0,
                                              e.AwayWinPct / 100.0 };
                m.HomeTeam = played.HomeTeam;
                m.AwayTeam = played.AwayTeam;
                expected.push_back(m);
            }
        }

        ASSERT_EQ(a.Matches.size(), expected.size()) << n;
        double rpsSum = 0;
        double baseSum = 0;
        int hits = 0;
        int unforecast = 0;
        std::array<int, CalibrationBins> counts {};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const TScoredMatch &got = a.Matches[i];
            const TScoredMatch &want = expected[i];
            ASSERT_EQ(got.Round, want.Round) << n;
            ASSERT_EQ(got.HomeTeam, want.HomeTeam) << n;
            ASSERT_EQ(got.AwayTeam, want.AwayTeam) << n;
            ASSERT_EQ(got.Outcome, want.Outcome) << n;
            ASSERT_EQ(got.Unforecast, want.Unforecast) << n;
            ASSERT_EQ(got.Probabilities, want.Probabilities) << n << " match " << i;
            ASSERT_NEAR(got.Rps, Rps(want.Probabilities, want.Outcome), 1e-12);
            rpsSum += Rps(want.Probabilities, want.Outcome);
            baseSum += Rps(base, want.Outcome);
            const auto &p = want.Probabilities;
            // Ties favour home, then draw, as in the hand-checked test.
            const int likeliest = p[0] >= p[1] && p[0] >= p[2] ? 0 : p[1] >= p[2] ? 1 : 2;
            hits += likeliest == want.Outcome;
            unforecast += want.Unforecast;
            for (double x : p)
                ++counts[std::size_t(std::min(9, int(x * 10)))];
        }
        scored += int(expected.size());
        // A league with no scored match must report TooShort, and its figures are not checked.
        if (expected.empty()) {
            EXPECT_TRUE(a.TooShort());
            continue;
        }
        EXPECT_NEAR(a.Engine.MeanRps(), rpsSum / expected.size(), 1e-12);
        EXPECT_NEAR(a.BaseRate.MeanRps(), baseSum / expected.size(), 1e-12);
        EXPECT_NEAR(a.Engine.HitRate(), double(hits) / expected.size(), 1e-12);
        EXPECT_EQ(a.Unforecast, unforecast);
        for (int b = 0; b < CalibrationBins; ++b)
            EXPECT_EQ(a.Calibration[std::size_t(b)].Count, counts[std::size_t(b)]) << b;
        int roundMatches = 0;
        for (const TRoundAccuracy &r : a.Rounds)
            roundMatches += r.Engine.Count();
        EXPECT_EQ(roundMatches, int(expected.size()));
        // Misses holds at most ten matches, worst first.
        ASSERT_EQ(a.Misses.size(), std::min<std::size_t>(10, expected.size()));
        for (std::size_t i = 1; i < a.Misses.size(); ++i)
            EXPECT_GE(a.Misses[i - 1].Rps, a.Misses[i].Rps);
        std::vector<double> all;
        for (const TScoredMatch &m : expected)
            all.push_back(Rps(m.Probabilities, m.Outcome));
        // Sorting every RPS in falling order gives the expected first and last miss.
        std::sort(all.rbegin(), all.rend());
        EXPECT_NEAR(a.Misses[0].Rps, all[0], 1e-12);
        EXPECT_NEAR(a.Misses.back().Rps, all[a.Misses.size() - 1], 1e-12);
    }
    // Across all leagues, enough matches must be scored that the comparison is not empty.
    EXPECT_GT(scored, 200);
}

} // namespace
} // namespace kelvora
