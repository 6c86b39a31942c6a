#pragma once

#include "core/league/league.h"

#include <QString>

#include <vector>

namespace kelvora {

// The text without leading and trailing blanks and control characters.
QString TrimName(const QString &text);

// Whether two team names count as the same name: their Unicode texts (composed
// to NFC) are equal when letter case is ignored, in every script.
bool SameTeamName(const QString &a, const QString &b);

// The first team (1..TeamCount) other than `skipTeam` whose name is the same
// as `name` in the sense of SameTeamName, or 0 when there is none.
int FindDuplicateTeam(const TLeague &league, const QString &name, int skipTeam = 0);

// Whether two entries are the same match: the same date, round and teams in
// the same roles.
bool SameMatch(const TMatchEntry &a, const TMatchEntry &b);

// The played entries whose two goal counts are equal.
int DrawnResultCount(const TMatchList &list);

// The round a new entry starts from: the largest round of the list, at least 1.
int DefaultRound(const TMatchList &list);

// The teams in the order of the previous season's standings: teams whose
// place is within 1..TeamCount by place (a place held by several teams goes
// to the lowest team number), then every other team by number. Without
// standings (team 1 has no place) the teams by number. Every team once.
std::vector<int> StandingsOrder(const TLeague &league);

} // namespace kelvora
