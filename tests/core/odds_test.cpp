/*
 * Checks the betting-odds helpers. These decide whether a set of prices is known, measure
 * overround, turn prices into probabilities by proportional or Shin removal, and give fair odds,
 * expected value and logarithmic pooling. ShinPrices runs Shin's model forwards from chosen
 * probabilities and insider shares, so the inverse can be checked against answers known in
 * advance. The random test uses a fixed seed.
 */
#include "core/odds/odds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace kelvora;

namespace {

double Sum(const TOutcomeProbabilities &p)
{
    return p[0] + p[1] + p[2];
}

// Shin's market run forwards: the prices a book sets for true probabilities `p`
// when a share `z` of the money comes from insiders.
TOdds ShinPrices(const TOutcomeProbabilities &p, double z)
{
    double s[3];
    double total = 0.0;
    for (int i = 0; i < 3; ++i) {
        s[i] = std::sqrt((1.0 - z) * p[i] * p[i] + z * p[i]);
        total += s[i];
    }
    // Each price is 1/(S × s_i), where s_i = sqrt((1−z)p_i² + z·p_i) and S is their sum. With z =
    // 0, each s_i equals p_i and S is 1, which gives the fair prices 1/p_i.
    return { 1.0 / (total * s[0]), 1.0 / (total * s[1]), 1.0 / (total * s[2]) };
}

} // namespace

TEST(OddsTest, KnownPricesAreFiniteAboveOneAndBounded)
{
    struct Case
    {
        TOdds Odds;
        bool Known;
    };
    // The cases show a known price must be finite and above 1.0, with 1000 accepted and 1001 not.
    // All three prices must pass.
    const Case cases[] = {
        { { 2.1, 3.4, 3.6 }, true },     { { 0, 0, 0 }, false },
        { { 1.0, 3.4, 3.6 }, false },    { { 2.1, -3.4, 3.6 }, false },
        { { 2.1, 3.4, NAN }, false },    { { 2.1, 3.4, INFINITY }, false },
        { { 1001.0, 3.4, 3.6 }, false }, { { 1000.0, 1.01, 1.01 }, true },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.Odds.IsKnown(), c.Known)
            << c.Odds.Home << " " << c.Odds.Draw << " " << c.Odds.Away;
    // A price of exactly 1.0 is not known, so no probabilities are returned.
    EXPECT_FALSE(ImpliedProbabilities({ 1.0, 2.0, 3.0 }, TMarginRemoval::Shin).has_value());
}

TEST(OddsTest, ProportionalRemovalDividesByTheBookSum)
{
    const TOdds odds { 2.0, 4.0, 4.0 }; // 0.5 + 0.25 + 0.25: no margin
    EXPECT_NEAR(Overround(odds), 0.0, 1e-12);
    const TOdds withMargin { 1.8, 3.6, 3.6 }; // each 1/0.9 of the fair price
    // 1/1.8 + 1/3.6 + 1/3.6 = 1/0.9, so the overround is about 0.111.
    EXPECT_NEAR(Overround(withMargin), 1.0 / 0.9 - 1.0, 1e-12);
    // Proportional removal divides each 1/price by that sum of 1/0.9, which recovers 0.5, 0.25 and
    // 0.25.
    const auto p = ImpliedProbabilities(withMargin, TMarginRemoval::Proportional);
    ASSERT_TRUE(p);
    EXPECT_NEAR((*p)[0], 0.5, 1e-12);
    EXPECT_NEAR((*p)[1], 0.25, 1e-12);
    EXPECT_NEAR((*p)[2], 0.25, 1e-12);
    // A book without margin gives the same under both rules.
    const auto shin = ImpliedProbabilities(odds, TMarginRemoval::Shin);
    ASSERT_TRUE(shin);
    EXPECT_NEAR((*shin)[0], 0.5, 1e-12);
}

// Prices made by Shin's model from known probabilities and insider shares come
// back to those probabilities; the proportional rule leaves the longshot too
// likely, which is the bias Shin's method removes.
TEST(OddsTest, ShinRecoversTheProbabilitiesOfItsOwnModel)
{
    std::mt19937 random(20261217);
    // Insider shares run from 0.5% to 8% of the money.
    std::uniform_real_distribution<double> share(0.005, 0.08);
    // Weights start at 0.05, so no outcome has a probability near zero.
    std::uniform_real_distribution<double> weight(0.05, 1.0);
    for (int trial = 0; trial < 500; ++trial) {
        TOutcomeProbabilities truth { weight(random), weight(random), weight(random) };
        const double total = Sum(truth);
        for (double &p : truth)
            p /= total;
        const double z = share(random);
        const TOdds odds = ShinPrices(truth, z);
        ASSERT_TRUE(odds.IsKnown());
        // Any positive insider share produces a margin above the fair book.
        ASSERT_GT(Overround(odds), 0.0);

        const auto shin = ImpliedProbabilities(odds, TMarginRemoval::Shin);
        const auto proportional = ImpliedProbabilities(odds, TMarginRemoval::Proportional);
        ASSERT_TRUE(shin && proportional);
        EXPECT_NEAR(Sum(*shin), 1.0, 1e-9);
        EXPECT_NEAR(Sum(*proportional), 1.0, 1e-12);
        int longshot = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR((*shin)[i], truth[i], 1e-7) << "trial " << trial << " outcome " << i;
            // The longshot is the outcome with the smallest true probability.
            if (truth[i] < truth[longshot])
                longshot = i;
        }
        EXPECT_GT((*proportional)[longshot], truth[longshot] - 1e-12);
    }
}

TEST(OddsTest, FairOddsAndExpectedValue)
{
    EXPECT_DOUBLE_EQ(FairOdds(0.25), 4.0);
    // A zero probability gives 0 rather than an infinite price.
    EXPECT_DOUBLE_EQ(FairOdds(0.0), 0.0);
    // Expected value is p × odds − 1: 0.5 × 2.2 − 1 = 0.1, and 0.4 × 2.0 − 1 = −0.2.
    EXPECT_NEAR(ExpectedValue(0.5, 2.2), 0.1, 1e-12);
    EXPECT_NEAR(ExpectedValue(0.4, 2.0), -0.2, 1e-12);
}

TEST(OddsTest, LogarithmicPoolRunsBetweenItsTwoForecasts)
{
    const TOutcomeProbabilities model { 0.5, 0.3, 0.2 };
    const TOutcomeProbabilities market { 0.4, 0.25, 0.35 };
    // The weight w goes to the model: 1 returns the model unchanged, and 0 returns the market.
    for (const double w : { 0.0, 1.0 }) {
        const TOutcomeProbabilities pooled = LogarithmicPool(model, market, w);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(pooled[i], (w == 1.0 ? model : market)[i], 1e-12);
    }
    // Half and half: the normalised geometric mean.
    const TOutcomeProbabilities half = LogarithmicPool(model, market, 0.5);
    const double g[3] = { std::sqrt(0.5 * 0.4), std::sqrt(0.3 * 0.25), std::sqrt(0.2 * 0.35) };
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(half[i], g[i] / (g[0] + g[1] + g[2]), 1e-12);
    // Zeros in one forecast still give a result that sums to 1, with almost all of it on the
    // outcome that forecast was certain of.
    const TOutcomeProbabilities withZero = LogarithmicPool({ 1.0, 0.0, 0.0 }, market, 0.5);
    EXPECT_NEAR(Sum(withZero), 1.0, 1e-12);
    EXPECT_GT(withZero[0], 0.99);
}
