/*
 * Turns league statistics into the labels and pixel lengths of the goal and score charts, and into
 * the longest share that scales their bars. Rounding goes through RoundHalfEven and FixedText, so
 * an exact half lands on the even neighbour.
 */
#include "core/analysis/goal_figures.h"

#include "core/analysis/number_text.h"

#include <QCoreApplication>

#include <algorithm>

namespace kelvora {

QString PercentText(int count, int total)
{
    // A zero total would divide by zero, so it gives 0 percent; 3 of 8 gives 37.5, printed as 38.
    const double percent = total > 0 ? double(count) * 100.0 / double(total) : 0.0;
    return QCoreApplication::translate("kelvora::GoalFigures", "%1 of %2 (%3%)")
        .arg(count)
        .arg(total)
        .arg(FixedText(percent, 0));
}

int SplitBarLength(int a, int b, int width)
{
    if (a + b == 0)
        return 0;
    // With a 3, b 1 and width 100 this gives 75; with a 1, b 1 and width 5 it gives 2.5, rounded
    // to 2.
    return RoundHalfEven(double(a) / double(a + b) * double(width));
}

int ValueBarLength(double value, double max, int width)
{
    if (value <= 0.0 || max <= 0.0)
        return 1;
    return RoundHalfEven(value / max * double(width));
}

bool HasGoals(const TLeagueStats &stats)
{
    // Slot 0 is left out, so only goal totals of 1 or more count.
    return std::any_of(stats.GoalTotalCounts.begin() + 1, stats.GoalTotalCounts.end(),
                       [](quint16 count) { return count != 0; });
}

double LargestGoalShare(const TLeagueStats &stats)
{
    if (stats.PlayedCount == 0)
        return 0.0;
    double largest = 0.0;
    for (std::size_t i = 1; i < stats.GoalTotalCounts.size(); ++i)
        largest = std::max(largest, double(stats.GoalTotalCounts[i]) / double(stats.PlayedCount));
    return largest;
}

double LargestScoreShare(const TLeagueStats &stats)
{
    if (stats.PlayedCount == 0)
        return 0.0;
    double largest = 0.0;
    for (const TTopScore &score : stats.TopScores)
        largest = std::max(largest, double(score.ScoreCount) / double(stats.PlayedCount));
    return largest;
}

} // namespace kelvora
