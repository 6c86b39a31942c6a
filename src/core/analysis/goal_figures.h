#pragma once

#include "core/league/league_stats.h"

#include <QString>

namespace kelvora {

// "n of N (p%)", p the whole percentage, an exact half rounded to the even
// neighbour. A total of 0 gives 0%.
QString PercentText(int count, int total);

// The length of the lime part of a split bar of `width` pixels that shows a
// against b: round(a / (a + b) x width); 0 when a + b is 0.
int SplitBarLength(int a, int b, int width);

// The length of a value bar: round(value / max x width) when value is above 0,
// otherwise 1 (a one-pixel stroke). A max of 0 gives the stroke too.
int ValueBarLength(double value, double max, int width);

// Some played match had goals (a goal total of 1 or more).
bool HasGoals(const TLeagueStats &stats);

// The largest share count / PlayedCount among the goal totals 1..7 or more
// (the Goals window's longest bar); 0 when nothing was played.
double LargestGoalShare(const TLeagueStats &stats);

// The largest share among the most frequent results (the Scores window's
// longest bar); 0 when nothing was played.
double LargestScoreShare(const TLeagueStats &stats);

} // namespace kelvora
