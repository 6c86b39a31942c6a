/*
 * Carries prices and tips from a replaced match list into the one replacing it. Each read entry
 * that lacks both prices or a tip looks for the first previous entry with the same date and team
 * names. That entry supplies whatever it has, and the search for this read entry ends there.
 */
#include "core/league/kept_additions.h"

#include "core/league/edit_rules.h"

#include <QString>

namespace kelvora {

namespace {

bool SameDateAndTeams(const TLeague &a, const TMatchEntry &x, const TLeague &b,
                      const TMatchEntry &y)
{
    return x.Day == y.Day && x.Month == y.Month && x.Year == y.Year
        && SameTeamName(a.Teams[x.HomeTeam].Name, b.Teams[y.HomeTeam].Name)
        && SameTeamName(a.Teams[x.AwayTeam].Name, b.Teams[y.AwayTeam].Name);
}

bool ValidTeams(const TLeague &league, const TMatchEntry &entry)
{
    return entry.HomeTeam >= 1 && entry.HomeTeam <= league.TeamCount && entry.AwayTeam >= 1
        && entry.AwayTeam <= league.TeamCount;
}

} // namespace

int KeepPricesAndTips(const TLeague &previousLeague, const TMatchList &previous,
                      const TLeague &readLeague, TMatchList &read)
{
    int kept = 0;
    for (TMatchEntry &entry : read) {
        if (!ValidTeams(readLeague, entry))
            continue;
        // Prices count as missing only when neither the opening nor the closing ones are known.
        // When taken, both sets are copied together.
        const bool needsOdds = !entry.OpeningOdds.IsKnown() && !entry.ClosingOdds.IsKnown();
        const bool needsTip = !entry.Tip.IsSet();
        if (!needsOdds && !needsTip)
            continue;
        for (const TMatchEntry &old : previous) {
            // Team numbers are checked first because SameDateAndTeams uses them as indexes into
            // Teams.
            if (!ValidTeams(previousLeague, old)
                || !SameDateAndTeams(previousLeague, old, readLeague, entry)) {
                continue;
            }
            bool took = false;
            if (needsOdds && (old.OpeningOdds.IsKnown() || old.ClosingOdds.IsKnown())) {
                entry.OpeningOdds = old.OpeningOdds;
                entry.ClosingOdds = old.ClosingOdds;
                took = true;
            }
            if (needsTip && old.Tip.IsSet()) {
                entry.Tip = old.Tip;
                took = true;
            }
            kept += took ? 1 : 0;
            // The search stops at the first entry with the same date and teams even when that
            // entry had nothing to give, so a later one is never tried.
            break;
        }
    }
    return kept;
}

} // namespace kelvora
