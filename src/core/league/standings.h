#pragma once

#include "core/league/league.h"

#include <QtGlobal>

#include <vector>

namespace kelvora {

// What places a team in the table.
struct TTableFigures
{
    int Team = 0;
    qint64 Points = 0;
    int GoalsFor = 0;
    int GoalsAgainst = 0;
};

// Whether `a` stands above `b` in the table: more points, then the better goal
// difference, then more goals scored, then the name (ignoring case, then
// exactly), then the lower team number.
bool StandsAbove(const TLeague &league, const TTableFigures &a, const TTableFigures &b);

// Teams 1..TeamCount in table order from their Points (run ComputePoints first)
// and the goals of the played entries.
std::vector<int> TableOrder(const TLeague &league, const TMatchList &list);

} // namespace kelvora
