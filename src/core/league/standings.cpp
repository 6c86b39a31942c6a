/*
 * Ranks the teams of a league for its table. TableOrder collects each team's points from the
 * league and its goals from the played entries into figures indexed by team number, then sorts the
 * team numbers with StandsAbove. Because StandsAbove ends on the team number, no two teams ever
 * tie, so the order comes out the same on every run.
 */
#include "core/league/standings.h"

#include <algorithm>

namespace kelvora {

bool StandsAbove(const TLeague &league, const TTableFigures &a, const TTableFigures &b)
{
    if (a.Points != b.Points)
        return a.Points > b.Points;
    const int differenceA = a.GoalsFor - a.GoalsAgainst;
    const int differenceB = b.GoalsFor - b.GoalsAgainst;
    if (differenceA != differenceB)
        return differenceA > differenceB;
    if (a.GoalsFor != b.GoalsFor)
        return a.GoalsFor > b.GoalsFor;
    const QString &nameA = league.Teams[a.Team].Name;
    const QString &nameB = league.Teams[b.Team].Name;
    if (const int byName = nameA.compare(nameB, Qt::CaseInsensitive))
        return byName < 0;
    // Names that differ only in case are then ordered by UTF-16 code unit, so "AJAX" ('A' is 0x41)
    // comes before "Ajax" ('j' is 0x6A).
    if (const int exact = nameA.compare(nameB))
        return exact < 0;
    // This last step lets two distinct teams never compare equal, which keeps the comparison a
    // strict ordering for std::sort.
    return a.Team < b.Team;
}

std::vector<int> TableOrder(const TLeague &league, const TMatchList &list)
{
    // Never counts beyond MaxTeams teams, even when TeamCount says more.
    const int count = std::min<int>(league.TeamCount, MaxTeams);
    // One slot more than the team count, so a team's number is its index; slot 0 stays unused.
    std::vector<TTableFigures> figures(std::size_t(count) + 1);
    for (int t = 1; t <= count; ++t) {
        figures[std::size_t(t)].Team = t;
        figures[std::size_t(t)].Points = league.Teams[t].Points;
    }
    for (const TMatchEntry &e : list) {
        // Unplayed entries and entries that name a team outside 1..count add no goals and never
        // index outside figures.
        if (!e.IsPlayed() || e.HomeTeam < 1 || e.HomeTeam > count || e.AwayTeam < 1
            || e.AwayTeam > count)
            continue;
        // A 2-1 home win adds 2 for and 1 against to the home side, and 1 for and 2 against to the
        // away side.
        figures[e.HomeTeam].GoalsFor += e.HomeGoals;
        figures[e.HomeTeam].GoalsAgainst += e.AwayGoals;
        figures[e.AwayTeam].GoalsFor += e.AwayGoals;
        figures[e.AwayTeam].GoalsAgainst += e.HomeGoals;
    }
    std::vector<int> order;
    for (int t = 1; t <= count; ++t)
        order.push_back(t);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return StandsAbove(league, figures[std::size_t(a)], figures[std::size_t(b)]);
    });
    return order;
}

} // namespace kelvora
