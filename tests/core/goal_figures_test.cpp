/*
 * Checks the number-formatting and bar-length helpers used for goal figures, and the league-wide
 * largest shares. Rounding goes half to even throughout, and many cases sit on exact halves to
 * show it. PercentText and FixedText round their values, QuotientText rounds the exact quotient of
 * two integers rather than a double, and the bar lengths round a proportion of a width. A random
 * test uses FixedText as the oracle for QuotientText.
 */
#include "core/analysis/goal_figures.h"
#include "core/analysis/number_text.h"
#include "core/league/league_stats.h"
#include "support/league_builder.h"

#include <gtest/gtest.h>

#include <random>

namespace kelvora {
namespace {

using testing::MakeList;
using testing::MakeNumberedLeague;
using testing::Played;

TEST(GoalFigures, PercentText)
{
    struct TCase
    {
        int Count;
        int Total;
        const char *Text;
    };
    // For example, 1 of 8 is 12.5 percent, which goes to 12, and 5 of 8 is 62.5, which goes to 62.
    // A zero total gives 0%.
    const TCase cases[] = {
        { 12, 40, "12 of 40 (30%)" },
        { 1, 3, "1 of 3 (33%)" },
        { 2, 3, "2 of 3 (67%)" },
        // Exact halves go to the even neighbour.
        { 1, 8, "1 of 8 (12%)" },
        { 3, 8, "3 of 8 (38%)" },
        { 5, 8, "5 of 8 (62%)" },
        { 1, 200, "1 of 200 (0%)" },
        { 3, 200, "3 of 200 (2%)" },
        { 4, 4, "4 of 4 (100%)" },
        { 0, 0, "0 of 0 (0%)" },
    };
    for (const TCase &c : cases)
        EXPECT_EQ(PercentText(c.Count, c.Total), QLatin1String(c.Text))
            << c.Count << "/" << c.Total;
}

TEST(GoalFigures, FixedTextRoundsHalvesToEvenWithTheLocalesPoint)
{
    struct TCase
    {
        double Value;
        int Decimals;
        QChar Point;
        const char *Text;
    };
    // 3.125 and 12.5 are exact halves, while 2.675 is stored a little below its half, so it goes
    // down to 2.67 whatever the rule for halves.
    const TCase cases[] = {
        { 3.125, 2, QLatin1Char('.'), "3.12" },   { 3.375, 2, QLatin1Char(','), "3,38" },
        { 12.5, 0, QLatin1Char('.'), "12" },      { 13.5, 0, QLatin1Char('.'), "14" },
        { -0.125, 2, QLatin1Char('.'), "-0.12" }, { 2.675, 2, QLatin1Char('.'), "2.67" },
        { 40.0, 2, QLatin1Char(','), "40,00" },   { 1e6 / 3, 2, QLatin1Char('.'), "333333.33" },
    };
    for (const TCase &c : cases)
        EXPECT_EQ(FixedText(c.Value, c.Decimals, c.Point), QLatin1String(c.Text)) << c.Value;
}

TEST(GoalFigures, QuotientTextRoundsTheExactQuotient)
{
    struct TCase
    {
        qint64 Numerator;
        qint64 Denominator;
        int Decimals;
        const char *Text;
    };
    // 0.075 and -0.175 lie a little below their halves as doubles; the exact
    // quotients are halves and go to the even neighbour.
    const TCase cases[] = {
        { 3, 40, 2, "0.08" },    { -7, 40, 2, "-0.18" },   { 1, 8, 2, "0.12" },
        { 3, 8, 2, "0.38" },     { 1, 3, 2, "0.33" },      { 2, 3, 2, "0.67" },
        { -1, 300, 2, "-0.00" }, { 0, 5, 2, "0.00" },      { 5, 1, 2, "5.00" },
        { 7, 2, 0, "4" },        { 5, 2, 0, "2" },         { 9, -4, 1, "-2.2" },
        { 100, 7, 2, "14.29" },  { 2900, 40, 2, "72.50" },
    };
    // For example, 7/2 is 3.5 and goes to 4, 5/2 is 2.5 and goes to 2, and 9/-4 is -2.25 and goes
    // to -2.2. -1/300 rounds to zero but keeps its minus sign.
    for (const TCase &c : cases) {
        EXPECT_EQ(QuotientText(c.Numerator, c.Denominator, c.Decimals), QLatin1String(c.Text))
            << c.Numerator << "/" << c.Denominator;
    }
    EXPECT_EQ(QuotientText(-3, 40, 2, QLatin1Char(',')), QStringLiteral("-0,08"));
}

// Where the double holds the quotient exactly (a power-of-two denominator),
// FixedText is the oracle.
TEST(GoalFigures, QuotientTextAgreesWithFixedTextOnExactQuotients)
{
    std::mt19937 rng(11);
    for (int i = 0; i < 2000; ++i) {
        const qint64 numerator = qint64(rng() % 20001) - 10000;
        // Denominators are powers of two from 1 to 2048 and numerators lie within ±10000, so a
        // double holds each quotient exactly. Both functions use their default point here.
        const qint64 denominator = qint64(1) << (rng() % 12);
        const int decimals = int(rng() % 4);
        EXPECT_EQ(QuotientText(numerator, denominator, decimals),
                  FixedText(double(numerator) / double(denominator), decimals))
            << numerator << "/" << denominator << " to " << decimals;
    }
}

TEST(GoalFigures, BarLengths)
{
    struct TSplit
    {
        int A, B, Width, Length;
    };
    // A split bar takes A/(A+B) of the width; for example, 2 of 3 of 314 is 209.33, which becomes
    // 209. When both parts are zero the length is 0.
    const TSplit splits[] = {
        { 1, 1, 5, 2 }, // 2.5 -> 2
        { 1, 1, 7, 4 }, // 3.5 -> 4
        { 3, 1, 10, 8 }, // 7.5 -> 8
        { 1, 3, 10, 2 }, // 2.5 -> 2
        { 0, 5, 100, 0 }, { 5, 0, 100, 100 }, { 2, 1, 314, 209 }, // 209.33
        { 0, 0, 100, 0 },
    };
    for (const TSplit &s : splits)
        EXPECT_EQ(SplitBarLength(s.A, s.B, s.Width), s.Length) << s.A << ":" << s.B;

    struct TValue
    {
        double Value, Max;
        int Width, Length;
    };
    // A value bar takes Value/Max of the width and is never shorter than one pixel; a zero maximum
    // gives that one-pixel stroke.
    const TValue values[] = {
        { 0.0, 10, 100, 1 }, // the one-pixel stroke
        { 10.0, 10, 100, 100 }, { 5.0, 10, 100, 50 }, { 1.0, 8, 20, 2 }, // 2.5 -> 2
        { 3.0, 8, 20, 8 }, // 7.5 -> 8
        { 1.0, 0, 20, 1 },
    };
    for (const TValue &v : values)
        EXPECT_EQ(ValueBarLength(v.Value, v.Max, v.Width), v.Length) << v.Value << "/" << v.Max;
}

TEST(GoalFigures, LargestSharesAndGoals)
{
    TLeagueStats stats;
    // Two goalless matches: with no goals the goal share is 0, even though every match has the
    // same total, while the single score 0-0 holds all of the matches.
    ComputeLeagueStats(MakeNumberedLeague(2),
                       MakeList({ Played(1, 1, 2, 0, 0), Played(2, 2, 1, 0, 0) }), stats);
    EXPECT_FALSE(HasGoals(stats));
    EXPECT_EQ(LargestGoalShare(stats), 0.0);
    EXPECT_EQ(LargestScoreShare(stats), 1.0);

    // The totals are 0, 8, 1 and 1, so one goal holds 2 of 4 matches, 0.5. All four scores differ,
    // so each holds 0.25.
    ComputeLeagueStats(MakeNumberedLeague(2),
                       MakeList({ Played(1, 1, 2, 0, 0), Played(2, 2, 1, 4, 4),
                                  Played(3, 1, 2, 1, 0), Played(4, 2, 1, 0, 1) }),
                       stats);
    EXPECT_TRUE(HasGoals(stats));
    EXPECT_EQ(stats.GoalTotalCounts[7], 1); // 8 goals count as "more than 6"
    EXPECT_EQ(LargestGoalShare(stats), 0.5);
    EXPECT_EQ(LargestScoreShare(stats), 0.25);

    EXPECT_EQ(LargestGoalShare(TLeagueStats {}), 0.0);
    EXPECT_EQ(LargestScoreShare(TLeagueStats {}), 0.0);
}

} // namespace
} // namespace kelvora
