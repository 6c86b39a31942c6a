/*
 * Relates a previous season to the current league so the score model can use both at once.
 * Previous teams are matched to current ones by alias-resolved name; unmatched teams get numbers
 * past the current count. Teams the previous season lacked are flagged as newcomers. The previous
 * season's played matches are renumbered, each with its distance from that season's last round.
 * Every current team gets a place from the previous final table, with newcomers placed after all
 * shared teams.
 */
#include "core/model/previous_season.h"

#include "core/forecast/season_history.h"
#include "core/league/edit_rules.h"

#include <algorithm>

namespace kelvora {

TLinkedSeason LinkPreviousSeason(const TLeague &current, const TLeague &previous,
                                 const TMatchList &previousMatches, const TTeamAliases &aliases)
{
    TLinkedSeason linked;
    const int n = std::clamp<int>(current.TeamCount, 0, MaxTeams);
    const int m = std::clamp<int>(previous.TeamCount, 0, MaxTeams);
    linked.CurrentTeams = n;

    // The model's number of each previous team.
    std::array<int, MaxTeams + 1> number {};
    // For each previous team, the first current team with the same resolved name takes its number.
    // An unmatched team gets n + 1, n + 2 and so on, in previous-table order.
    for (int p = 1; p <= m; ++p) {
        const QString name = aliases.Resolve(previous.Teams[p].Name);
        for (int k = 1; k <= n; ++k) {
            if (SameTeamName(aliases.Resolve(current.Teams[k].Name), name)) {
                number[p] = k;
                break;
            }
        }
        if (number[p] == 0)
            number[p] = n + ++linked.DepartedTeams;
    }
    for (int k = 1; k <= n; ++k)
        linked.Newcomer[k] = true;
    for (int p = 1; p <= m; ++p) {
        // Clearing the flag only while it is still set means a current team matched by two
        // previous teams is counted once in CommonTeams.
        if (number[p] <= n && linked.Newcomer[number[p]]) {
            linked.Newcomer[number[p]] = false;
            ++linked.CommonTeams;
        }
    }

    // Only played matches set the last round, so unplayed fixtures later in the list do not
    // stretch RoundsBeforeEnd.
    int lastRound = 0;
    for (const TMatchEntry &e : previousMatches) {
        if (e.IsPlayed())
            lastRound = std::max<int>(lastRound, e.Round);
    }
    for (const TMatchEntry &e : previousMatches) {
        if (!e.IsPlayed() || e.HomeTeam < 1 || e.HomeTeam > m || e.AwayTeam < 1 || e.AwayTeam > m
            || e.HomeTeam == e.AwayTeam)
            continue;
        // Matches in the last played round get RoundsBeforeEnd 0, and earlier ones count up from
        // there.
        linked.Matches.push_back({ number[e.HomeTeam], number[e.AwayTeam], e.HomeGoals, e.AwayGoals,
                                   lastRound - e.Round, e.Shots });
    }

    quint16 place = 0;
    const QStringList standings = FinalStandings(previous, previousMatches);
    for (const QString &name : standings) {
        for (int p = 1; p <= m; ++p) {
            // Standings names are compared exactly, without aliases, and only shared teams are
            // placed here. With 17 of 20 teams shared, they take places 1..17 in table order.
            if (previous.Teams[p].Name == name && number[p] <= n && linked.Place[number[p]] == 0)
                linked.Place[number[p]] = ++place;
        }
    }
    for (int k = 1; k <= n; ++k) {
        // Newcomers, and shared teams missing from the standings, take the following places in
        // current numbering order, so every current team ends with a nonzero place.
        if (linked.Place[k] == 0)
            linked.Place[k] = ++place;
    }
    return linked;
}

} // namespace kelvora
