/*
 * Replays a value-betting rule over matches already scored in a TLeagueAccuracy. For each match
 * with opening prices, it takes the chosen forecaster's probabilities, optionally pooled with the
 * market. It then bets the outcome with the largest expected value when that edge clears the
 * threshold. Bets are ordered by round, date and teams, and Summarise then totals stake, profit
 * and drawdown and draws a bootstrap interval of the yield. CombineStrategyResults joins the bets
 * of several seasons and summarises them again.
 */
#include "core/evaluation/value_strategy.h"

#include <algorithm>
#include <random>
#include <tuple>

namespace kelvora {

namespace {

constexpr int BootstrapResamples = 2000;
// A fixed seed: the same bets always give the same interval.
constexpr unsigned BootstrapSeed = 20261217;

// Recomputes every figure from Bets in their stored order, so the callers sort the bets first.
void Summarise(TStrategyResult &result)
{
    result.Won = 0;
    result.Staked = 0.0;
    result.Profit = 0.0;
    result.MaxDrawdown = 0.0;
    double peak = 0.0;
    for (const TValueBet &bet : result.Bets) {
        result.Won += bet.Won;
        result.Staked += bet.Stake;
        result.Profit += bet.Profit;
        // peak starts at 0, so a fall below the start counts. Running profits −1, 1, 0 give a
        // drawdown of 1 twice, so MaxDrawdown is 1.
        peak = std::max(peak, result.Profit);
        result.MaxDrawdown = std::max(result.MaxDrawdown, peak - result.Profit);
    }
    // With no bets both bounds stay at the plain yield, which is 0.
    result.YieldLow = result.YieldHigh = result.Yield();
    const std::size_t n = result.Bets.size();
    if (n == 0)
        return;
    // Each of the 2000 resamples draws n bets with replacement and takes its pooled yield, profit
    // over stake.
    std::mt19937 random(BootstrapSeed);
    std::uniform_int_distribution<std::size_t> pick(0, n - 1);
    std::vector<double> yields;
    yields.reserve(BootstrapResamples);
    for (int r = 0; r < BootstrapResamples; ++r) {
        double staked = 0.0;
        double profit = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const TValueBet &bet = result.Bets[pick(random)];
            staked += bet.Stake;
            profit += bet.Profit;
        }
        yields.push_back(staked > 0.0 ? profit / staked : 0.0);
    }
    std::sort(yields.begin(), yields.end());
    // These are indices 49 and 1949 of the 2000 sorted yields, the 2.5 % and 97.5 % points.
    result.YieldLow = yields[std::size_t(0.025 * (BootstrapResamples - 1))];
    result.YieldHigh = yields[std::size_t(0.975 * (BootstrapResamples - 1))];
}

} // namespace

TStrategyResult RunValueStrategy(const TLeagueAccuracy &accuracy, const TMatchList &matches,
                                 const TValueStrategy &strategy)
{
    // byIndex[i] is the i-th entry of the list, matching the ListIndex numbering of the accuracy.
    // at() throws if an index lies outside the list.
    std::vector<const TMatchEntry *> byIndex;
    for (const TMatchEntry &entry : matches)
        byIndex.push_back(&entry);

    TStrategyResult result;
    for (const TScoredMatch &m : accuracy.Matches) {
        const TOdds &odds = byIndex.at(std::size_t(m.ListIndex))->OpeningOdds;
        if (!odds.IsKnown())
            continue;
        const bool classic = strategy.Forecaster == TForecaster::Classic;
        // The classic forecaster skips matches it could not forecast. The model and the blend skip
        // every match when the accuracy has no model.
        if (classic ? m.Unforecast : !accuracy.HasModel)
            continue;
        TOutcomeProbabilities p = classic ? m.Probabilities : m.ModelProbabilities;
        if (strategy.Forecaster == TForecaster::Blend) {
            const auto market = ImpliedProbabilities(odds, TMarginRemoval::Proportional);
            p = LogarithmicPool(p, *market, strategy.BlendWeight);
        }
        int best = 0;
        // The comparison is strict, so an equal edge keeps the earlier outcome.
        for (int k = 1; k < 3; ++k) {
            if (ExpectedValue(p[std::size_t(k)], odds.Price(k))
                > ExpectedValue(p[std::size_t(best)], odds.Price(best))) {
                best = k;
            }
        }
        TValueBet bet;
        bet.ListIndex = m.ListIndex;
        bet.Round = m.Round;
        bet.HomeTeam = m.HomeTeam;
        bet.AwayTeam = m.AwayTeam;
        bet.Outcome = best;
        bet.Probability = p[std::size_t(best)];
        bet.Price = odds.Price(best);
        bet.Edge = ExpectedValue(bet.Probability, bet.Price);
        // The edge must reach MinEdge and also be positive, so a MinEdge of zero or below still
        // never bets at no edge.
        if (bet.Edge < strategy.MinEdge || bet.Edge <= 0.0)
            continue;
        // Kelly example: p 0.5 at price 2.2 gives an edge of 0.1. With fraction 0.25 the stake is
        // 0.25 × 0.1 / 1.2 ≈ 0.021, and a win returns 0.021 × 1.2 = 0.025.
        bet.Stake = strategy.Stake == TStakeRule::Flat
            ? 1.0
            : strategy.KellyFraction * bet.Edge / (bet.Price - 1.0);
        bet.Won = m.Outcome == best;
        bet.Profit = bet.Won ? bet.Stake * (bet.Price - 1.0) : -bet.Stake;
        result.Bets.push_back(bet);
    }
    // Drawdown and the interval follow the order of the bets: within a round
    // it is the kick-off date, then the teams, never the list's order, which
    // differs between a results file and the league made from it.
    const auto key = [&byIndex](const TValueBet &bet) {
        const TMatchEntry &e = *byIndex.at(std::size_t(bet.ListIndex));
        return std::make_tuple(bet.Round, e.Year, e.Month, e.Day, bet.HomeTeam, bet.AwayTeam);
    };
    // The sort is stable, so bets with equal keys keep the order of accuracy.Matches.
    std::stable_sort(result.Bets.begin(), result.Bets.end(),
                     [&key](const TValueBet &a, const TValueBet &b) { return key(a) < key(b); });
    Summarise(result);
    return result;
}

TMatchList WithClosingPrices(const TMatchList &matches)
{
    TMatchList closing = matches;
    // Only the prices change; every other field and every entry's position stay as they were, so
    // ListIndex still finds the same match.
    for (TMatchEntry &entry : closing)
        entry.OpeningOdds = entry.ClosingOdds;
    return closing;
}

TStrategyResult CombineStrategyResults(const std::vector<TStrategyResult> &seasons)
{
    TStrategyResult all;
    // Bets are joined in season order and not sorted again, so the drawdown runs across seasons in
    // that order.
    for (const TStrategyResult &season : seasons)
        all.Bets.insert(all.Bets.end(), season.Bets.begin(), season.Bets.end());
    Summarise(all);
    return all;
}

} // namespace kelvora
