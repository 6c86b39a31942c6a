#include "core/odds/odds.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

bool IsPrice(double price)
{
    return std::isfinite(price) && price > 1.0 && price <= MaxDecimalOdds;
}

TOutcomeProbabilities InverseOdds(const TOdds &odds)
{
    return { 1.0 / odds.Home, 1.0 / odds.Draw, 1.0 / odds.Away };
}

// Shin's probabilities for a given insider share z; their sum falls as z rises.
TOutcomeProbabilities ShinForShare(const TOutcomeProbabilities &implied, double booksum, double z)
{
    TOutcomeProbabilities p {};
    for (int i = 0; i < 3; ++i)
        p[i] = (std::sqrt(z * z + 4.0 * (1.0 - z) * implied[i] * implied[i] / booksum) - z)
            / (2.0 * (1.0 - z));
    return p;
}

double Sum(const TOutcomeProbabilities &p)
{
    return p[0] + p[1] + p[2];
}

} // namespace

bool TOdds::IsKnown() const
{
    return IsPrice(Home) && IsPrice(Draw) && IsPrice(Away);
}

double TOdds::Price(int outcome) const
{
    return outcome == 0 ? Home : outcome == 1 ? Draw : Away;
}

double Overround(const TOdds &odds)
{
    return Sum(InverseOdds(odds)) - 1.0;
}

std::optional<TOutcomeProbabilities> ImpliedProbabilities(const TOdds &odds, TMarginRemoval rule)
{
    if (!odds.IsKnown())
        return std::nullopt;
    const TOutcomeProbabilities implied = InverseOdds(odds);
    const double booksum = Sum(implied);
    TOutcomeProbabilities proportional {};
    for (int i = 0; i < 3; ++i)
        proportional[i] = implied[i] / booksum;
    // A book without margin (or an arbitrage one) leaves no insider share to find.
    if (rule == TMarginRemoval::Proportional || booksum <= 1.0)
        return proportional;

    // The share z in [0, 1) at which the probabilities add up to 1, by bisection:
    // at z = 0 they add up to sqrt(booksum) > 1, and the sum falls as z grows.
    double low = 0.0;
    double high = 1.0 - 1e-12;
    for (int step = 0; step < 100 && high - low > 1e-14; ++step) {
        const double mid = (low + high) / 2.0;
        if (Sum(ShinForShare(implied, booksum, mid)) > 1.0)
            low = mid;
        else
            high = mid;
    }
    TOutcomeProbabilities shin = ShinForShare(implied, booksum, (low + high) / 2.0);
    const double total = Sum(shin);
    for (double &p : shin)
        p /= total;
    return shin;
}

double FairOdds(double probability)
{
    return probability > 0.0 ? 1.0 / probability : 0.0;
}

double ExpectedValue(double probability, double price)
{
    return probability * price - 1.0;
}

TOutcomeProbabilities LogarithmicPool(const TOutcomeProbabilities &a,
                                      const TOutcomeProbabilities &b, double weight)
{
    constexpr double Floor = 1e-9;
    TOutcomeProbabilities pooled {};
    for (int i = 0; i < 3; ++i) {
        pooled[i] = std::exp(weight * std::log(std::max(a[i], Floor))
                             + (1.0 - weight) * std::log(std::max(b[i], Floor)));
    }
    const double total = Sum(pooled);
    for (double &p : pooled)
        p /= total;
    return pooled;
}

} // namespace kelvora
