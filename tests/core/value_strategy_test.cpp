#include "core/evaluation/value_strategy.h"
#include "support/league_builder.h"

#include <gtest/gtest.h>

#include <array>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

TScoredMatch Scored(int listIndex, int outcome, TOutcomeProbabilities classic,
                    TOutcomeProbabilities model, bool unforecast = false)
{
    TScoredMatch m;
    m.ListIndex = listIndex;
    m.Round = 2 + listIndex;
    m.Outcome = outcome;
    m.Probabilities = classic;
    m.ModelProbabilities = model;
    m.Unforecast = unforecast;
    return m;
}

} // namespace

TEST(ValueStrategyTest, BetsTheLargestEdgeAboveTheThreshold)
{
    TMatchList matches
        = MakeList({ Played(2, 1, 2, 2, 0), Played(3, 1, 3, 0, 0), Played(4, 2, 3, 0, 1),
                     Played(5, 3, 1, 1, 1), Played(6, 2, 1, 3, 3) });
    auto it = matches.begin();
    it->OpeningOdds = { 2.5, 3.4, 3.0 }; // classic: home 0.5 → edge 0.25
    std::next(it, 1)->OpeningOdds = { 2.0, 3.0, 4.0 }; // classic: draw 0.3 → −0.1: no bet
    std::next(it, 2)->OpeningOdds = { 1.5, 4.0, 8.0 }; // classic: away 0.15 → 0.2, lost? away won
    std::next(it, 3)->OpeningOdds = {}; // no prices: passed over
    std::next(it, 4)->OpeningOdds = { 2.0, 3.0, 4.0 }; // unforecast by the engine

    TLeagueAccuracy accuracy;
    accuracy.HasModel = true;
    accuracy.Matches = {
        Scored(0, 0, { 0.5, 0.3, 0.2 }, { 0.42, 0.3, 0.28 }),
        Scored(1, 1, { 0.45, 0.3, 0.25 }, { 0.3, 0.4, 0.3 }),
        Scored(2, 2, { 0.6, 0.25, 0.15 }, { 0.7, 0.2, 0.1 }),
        Scored(3, 1, { 0.2, 0.3, 0.5 }, { 0.2, 0.3, 0.5 }),
        Scored(4, 1, { 1 / 3.0, 1 / 3.0, 1 / 3.0 }, { 0.2, 0.45, 0.35 }, true),
    };

    TValueStrategy classic;
    classic.MinEdge = 0.1;
    const TStrategyResult c = RunValueStrategy(accuracy, matches, classic);
    ASSERT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Bets[0].Outcome, 0);
    EXPECT_NEAR(c.Bets[0].Edge, 0.25, 1e-12);
    EXPECT_TRUE(c.Bets[0].Won);
    EXPECT_NEAR(c.Bets[0].Profit, 1.5, 1e-12);
    EXPECT_EQ(c.Bets[1].Outcome, 2);
    EXPECT_NEAR(c.Bets[1].Profit, 7.0, 1e-12);
    EXPECT_NEAR(c.Yield(), 8.5 / 2, 1e-12);
    EXPECT_EQ(c.MaxDrawdown, 0.0);

    // The model finds value on match 2's draw (0.4 × 3) and on match 5, where the
    // away win (0.35 × 4) beats the draw (0.45 × 3); match 1's home at 0.42 × 2.5
    // = 1.05 stays below 10 %.
    TValueStrategy model = classic;
    model.Forecaster = TForecaster::Model;
    model.Stake = TStakeRule::Kelly;
    model.KellyFraction = 0.5;
    const TStrategyResult m = RunValueStrategy(accuracy, matches, model);
    ASSERT_EQ(m.Count(), 2);
    EXPECT_EQ(m.Bets[0].ListIndex, 1);
    EXPECT_NEAR(m.Bets[0].Stake, 0.5 * 0.2 / 2.0, 1e-12);
    EXPECT_TRUE(m.Bets[0].Won);
    EXPECT_EQ(m.Bets[1].ListIndex, 4);
    EXPECT_EQ(m.Bets[1].Outcome, 2);
    EXPECT_NEAR(m.Bets[1].Stake, 0.5 * 0.4 / 3.0, 1e-12);
    EXPECT_FALSE(m.Bets[1].Won);
    EXPECT_NEAR(m.Profit, 0.05 * 2.0 - 0.2 / 3.0, 1e-12);
    EXPECT_NEAR(m.MaxDrawdown, 0.2 / 3.0, 1e-12);
}

// Drawdown, yield and its interval on generated bets, against a literal
// recount; the interval holds the yield and repeats exactly.
TEST(ValueStrategyTest, SeasonsCombineWithDrawdownAndInterval)
{
    std::vector<TStrategyResult> seasons(3);
    double staked = 0.0;
    double profit = 0.0;
    double peak = 0.0;
    double drawdown = 0.0;
    int bets = 0;
    for (std::size_t s = 0; s < seasons.size(); ++s) {
        for (int i = 0; i < 40; ++i) {
            TValueBet bet;
            bet.Stake = 1.0 + (i % 3);
            bet.Price = 1.8 + (i % 5) * 0.4;
            bet.Won = (i * 7 + int(s)) % 3 == 0;
            bet.Profit = bet.Won ? bet.Stake * (bet.Price - 1.0) : -bet.Stake;
            seasons[s].Bets.push_back(bet);
            staked += bet.Stake;
            profit += bet.Profit;
            peak = std::max(peak, profit);
            drawdown = std::max(drawdown, peak - profit);
            ++bets;
        }
    }
    const TStrategyResult all = CombineStrategyResults(seasons);
    EXPECT_EQ(all.Count(), bets);
    EXPECT_NEAR(all.Yield(), profit / staked, 1e-12);
    EXPECT_NEAR(all.MaxDrawdown, drawdown, 1e-12);
    EXPECT_GT(all.MaxDrawdown, 0.0);
    EXPECT_LT(all.YieldLow, all.Yield());
    EXPECT_GT(all.YieldHigh, all.Yield());
    const TStrategyResult again = CombineStrategyResults(seasons);
    EXPECT_EQ(again.YieldLow, all.YieldLow);
    EXPECT_EQ(again.YieldHigh, all.YieldHigh);
    EXPECT_EQ(CombineStrategyResults({}).Count(), 0);
}

// A round's bets count in date order whatever the list's order: a results
// file and the league made from it hold the same matches in other orders.
TEST(ValueStrategyTest, ListOrderWithinARoundChangesNothing)
{
    struct TGame
    {
        quint16 Day;
        quint16 Home;
        quint16 Away;
        int Outcome;
    };
    // Two losses, then two wins: a drawdown of 2 in date order, 1 in the
    // list's order of win, loss, win, loss.
    const TGame games[] = { { 3, 1, 2, 1 }, { 4, 3, 4, 2 }, { 5, 5, 6, 0 }, { 6, 7, 8, 0 } };
    const auto run = [&games](const std::array<int, 4> &order) {
        TMatchList matches;
        TLeagueAccuracy accuracy;
        for (int i = 0; i < 4; ++i) {
            const TGame &g = games[order[std::size_t(i)]];
            TMatchEntry e = Played(2, g.Home, g.Away, g.Outcome == 0, g.Outcome == 2);
            e.Day = g.Day;
            e.OpeningOdds = { 2.5, 3.4, 3.0 };
            matches.Append(e);
            TScoredMatch m = Scored(i, g.Outcome, { 0.5, 0.3, 0.2 }, { 0.5, 0.3, 0.2 });
            m.Round = 2;
            m.HomeTeam = g.Home;
            m.AwayTeam = g.Away;
            accuracy.Matches.push_back(m);
        }
        return RunValueStrategy(accuracy, matches, TValueStrategy {});
    };
    const TStrategyResult dateOrder = run({ 0, 1, 2, 3 });
    const TStrategyResult listOrder = run({ 2, 0, 3, 1 });
    ASSERT_EQ(dateOrder.Count(), 4);
    EXPECT_NEAR(dateOrder.MaxDrawdown, 2.0, 1e-12);
    EXPECT_EQ(listOrder.MaxDrawdown, dateOrder.MaxDrawdown);
    EXPECT_EQ(listOrder.YieldLow, dateOrder.YieldLow);
    EXPECT_EQ(listOrder.YieldHigh, dateOrder.YieldHigh);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(listOrder.Bets[std::size_t(i)].HomeTeam, dateOrder.Bets[std::size_t(i)].HomeTeam);
}
