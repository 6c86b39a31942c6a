#pragma once

#include "core/error.h"
#include "core/league/league.h"

#include <vector>

namespace kelvora {

// A change the data model cannot hold: a 61st team, a 3601st entry, a round
// above 3600.
class ELeagueLimit : public EKelvora
{
public:
    using EKelvora::EKelvora;
};

// Adds a team named `name` after the last one and returns its number. A league
// that uses previous-season places puts the new team last; one that does not
// keeps every place 0. Throws ELeagueLimit when the league has MaxTeams teams.
int AddTeam(TLeague &league, const QString &name);

// Gives team `team` (1..TeamCount) the name `name`. Entries are untouched: they
// refer to the team by number.
void RenameTeam(TLeague &league, int team, const QString &name);

// Removes the teams numbered `teams` (as numbered before the call, in the order
// given) with every entry that names one of them. Each removal closes the gap in
// the previous-season places and gives the removed number to the team that was
// last, so numbers stay 1..TeamCount; the order of the remaining entries is kept.
void DeleteTeams(TLeague &league, TMatchList &list, const std::vector<int> &teams);

// Whether deleting `teams` (as DeleteTeams takes them) changes what the remaining
// entries' forecasts rest on: a removed team has a result, or the places that
// close up move the ratings of the entries that stay.
bool DeletionMovesRatings(const TLeague &league, const TMatchList &list,
                          const std::vector<int> &teams);

// Checks an entry against the model's limits before it is added or changed:
// throws ELeagueLimit for a round outside 1..MaxRound, or, when `adding`, for a
// list that holds MaxEntries entries already.
void CheckEntryLimits(const TMatchList &list, const TMatchEntry &entry, bool adding);

// Puts a copy of `entry` at the head of the list and returns it. Throws
// ELeagueLimit as CheckEntryLimits does.
TMatchEntry &AddEntry(TMatchList &list, const TMatchEntry &entry);

// Whether two entries differ in what makes the match: date, round, teams or
// goals (the percentages do not count).
bool MatchDiffers(const TMatchEntry &a, const TMatchEntry &b);

// Removes the entries at these addresses (each at most once); returns how many
// were in the list.
int DeleteEntries(TMatchList &list, const std::vector<const TMatchEntry *> &entries);

// Whether every team 1..TeamCount of `a` has the same previous-season place in `b`.
bool SameStandings(const TLeague &a, const TLeague &b);

// Why a league that holds `drawnResults` drawn results cannot take the rule that
// no draw is possible; empty when it holds none.
QString NoDrawRuleRefusal(int drawnResults);

// Whether a league setup turning `before` into `after` changes what the ratings
// and points are computed from: places, points or the draw rule.
bool SetupChangesRatings(const TLeague &before, const TLeague &after);

} // namespace kelvora
