#pragma once

#include "core/evaluation/accuracy.h"

#include <vector>

namespace kelvora {

// Whose probabilities look for value.
enum class TForecaster
{
    Classic,
    Model,
    // The model pooled with the market's margin-free prices (LogarithmicPool).
    Blend,
};

enum class TStakeRule
{
    // One unit a bet.
    Flat,
    // A fraction of the Kelly stake edge / (price − 1), in units of a bank of 1
    // that does not grow or shrink, so that yields compare with flat stakes.
    Kelly,
};

struct TValueStrategy
{
    TForecaster Forecaster = TForecaster::Classic;
    // A bet is taken on the outcome of largest edge p × price − 1 when it is at
    // least this.
    double MinEdge = 0.05;
    TStakeRule Stake = TStakeRule::Flat;
    double KellyFraction = 0.25;
    // The model's weight in the blend.
    double BlendWeight = 0.5;
};

struct TValueBet
{
    // Place of the match in the league's list, from 0 at the head.
    int ListIndex = 0;
    int Round = 0;
    quint16 HomeTeam = 0;
    quint16 AwayTeam = 0;
    // 0 home win, 1 draw, 2 away win.
    int Outcome = 0;
    double Probability = 0.0;
    double Price = 0.0;
    double Edge = 0.0;
    double Stake = 0.0;
    bool Won = false;
    double Profit = 0.0;
};

struct TStrategyResult
{
    // Rounds ascending; within a round by date, then home and away team.
    std::vector<TValueBet> Bets;
    int Won = 0;
    double Staked = 0.0;
    double Profit = 0.0;
    // The largest fall of the running profit from an earlier peak (0 or more).
    double MaxDrawdown = 0.0;
    // A bootstrap 95 % interval of the yield (bets drawn with replacement).
    double YieldLow = 0.0;
    double YieldHigh = 0.0;

    int Count() const { return int(Bets.size()); }
    double HitRate() const { return Bets.empty() ? 0.0 : double(Won) / Bets.size(); }
    double Yield() const { return Staked > 0.0 ? Profit / Staked : 0.0; }
};

// Bets the strategy would have placed on the scored matches of `accuracy` (each
// forecast from earlier rounds only) at the entries' opening prices; matches
// without prices, and for the classic forecaster those it could not forecast,
// are passed over. The model and the blend need an accuracy computed with model
// constants.
TStrategyResult RunValueStrategy(const TLeagueAccuracy &accuracy, const TMatchList &matches,
                                 const TValueStrategy &strategy);

// The list with each entry's closing prices in place of its opening ones, for
// a strategy run at the closing line; an entry without closing prices has none.
TMatchList WithClosingPrices(const TMatchList &matches);

// Several seasons' bets as one record (bets in the order given), with the
// figures and interval recomputed.
TStrategyResult CombineStrategyResults(const std::vector<TStrategyResult> &seasons);

} // namespace kelvora
