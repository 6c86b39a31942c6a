#pragma once

#include <QtGlobal>

#include <array>
#include <optional>

namespace kelvora {

// Probabilities of home win, draw and away win.
using TOutcomeProbabilities = std::array<double, 3>;

// The highest decimal price taken as real; anything above is a typing or file error.
inline constexpr double MaxDecimalOdds = 1000.0;

// A bookmaker's 1X2 decimal prices for one match. All three zero means "no prices".
struct TOdds
{
    double Home = 0.0;
    double Draw = 0.0;
    double Away = 0.0;

    // Every price finite and within (1, MaxDecimalOdds].
    bool IsKnown() const;
    // The price of outcome 0 home, 1 draw, 2 away.
    double Price(int outcome) const;

    bool operator==(const TOdds &) const = default;
};

// The margin-removal rules offered beside each other.
enum class TMarginRemoval
{
    // Each implied probability 1/price divided by their sum.
    Proportional,
    // Shin's model of a market with insiders: longshots carry more of the margin.
    Shin,
};

// The book's overround: the sum of the implied probabilities 1/price, minus 1.
double Overround(const TOdds &odds);

// The margin-free probabilities of the three outcomes; nullopt for unknown odds.
std::optional<TOutcomeProbabilities> ImpliedProbabilities(const TOdds &odds, TMarginRemoval rule);

// The price a fair book would pay for an outcome of this probability: 1/p, or 0 for p <= 0.
double FairOdds(double probability);

// What a unit stake is expected to return beyond itself: p × price − 1.
double ExpectedValue(double probability, double price);

// Two forecasts pooled logarithmically: p ∝ a^weight × b^(1 − weight), so a
// weight of 1 gives `a` and 0 gives `b`. Probabilities of 0 are taken as 1e-9.
TOutcomeProbabilities LogarithmicPool(const TOutcomeProbabilities &a,
                                      const TOutcomeProbabilities &b, double weight);

} // namespace kelvora
