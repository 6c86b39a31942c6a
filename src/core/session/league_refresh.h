#pragma once

#include "core/league/league.h"

namespace kelvora {

// The refresh every change of league data ends with, in the program and in
// the command-line tool alike: the team ratings and every entry's RatingDiff
// first (this reorders the contents of the played entries by round), then the
// standings figures.
void RefreshLeague(TLeague &league, TMatchList &list);

// The first half of RefreshLeague: ratings and rating differences only. The
// program runs its forecast recalculation between the two halves, on the new
// rating differences.
void RefreshRatings(TLeague &league, TMatchList &list);

} // namespace kelvora
