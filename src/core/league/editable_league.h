#pragma once

#include "core/league/league.h"

#include <QString>

namespace kelvora {

// Whether the teams and matches are ones the editing dialogs could have
// produced: 1..MaxTeams teams with names that are neither empty nor the same
// as another's; at most MaxEntries entries, each between two different teams
// of the league, in a round 1..MaxRound, on a real day, with both goal counts
// known (0..9998) or both unknown, no draw in a league without draws and no
// two entries for the same match. Returns the first fault found, in words a
// user can act on, or an empty string when there is none.
QString EditableLeagueFault(const TLeague &league, const TMatchList &list);

} // namespace kelvora
