#include "core/session/league_refresh.h"

#include "core/league/ratings.h"

#include <memory>

namespace kelvora {

void RefreshRatings(TLeague &league, TMatchList &list)
{
    // About 1.7 MB: on the heap, not on the caller's stack.
    auto table = std::make_unique<TRatingTable>();
    ComputeRatingTable(league, list, *table);
}

void RefreshLeague(TLeague &league, TMatchList &list)
{
    RefreshRatings(league, list);
    ComputePoints(league, list);
}

} // namespace kelvora
