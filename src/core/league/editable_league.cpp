/*
 * Checks whether a league and its match list could have come from the editing dialogs. The teams
 * are checked first, then the number of entries, then each entry in list order through EntryFault
 * and a set of match keys. The first fault is returned as a translated message naming the team or
 * the entry's 1-based position; no fault gives an empty string.
 */
#include "core/league/editable_league.h"

#include "core/league/edit_rules.h"

#include <QCoreApplication>
#include <QDate>

#include <set>
#include <tuple>

namespace kelvora {
namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("kelvora::EditableLeague", text);
}

// UnknownGoals marks a count as not known, so the largest real goal count is one less, 9998.
constexpr int MaxGoals = UnknownGoals - 1;

QString TeamsFault(const TLeague &league)
{
    if (league.TeamCount < 1)
        return Tr("it has no teams");
    if (league.TeamCount > MaxTeams)
        return Tr("it has %1 teams, more than %2").arg(league.TeamCount).arg(MaxTeams);
    for (int t = 1; t <= league.TeamCount; ++t) {
        const QString name = TrimName(league.Teams[t].Name);
        if (name.isEmpty())
            return Tr("team %1 has no name").arg(t);
        // A pair is reported once, at the later team. If teams 2 and 5 share a name, at t = 2 the
        // search returns 5, which is not less than 2 and is skipped. At t = 5 it returns 2, giving
        // "teams 2 and 5".
        if (const int other = FindDuplicateTeam(league, name, t); other != 0 && other < t)
            return Tr("teams %1 and %2 have the same name").arg(other).arg(t);
    }
    return {};
}

QString EntryFault(const TLeague &league, const TMatchEntry &e)
{
    const int teams = league.TeamCount;
    if (e.HomeTeam < 1 || e.HomeTeam > teams)
        return Tr("its home team %1 is not a team of the league").arg(e.HomeTeam);
    if (e.AwayTeam < 1 || e.AwayTeam > teams)
        return Tr("its away team %1 is not a team of the league").arg(e.AwayTeam);
    if (e.HomeTeam == e.AwayTeam)
        return Tr("team %1 plays itself").arg(e.HomeTeam);
    if (e.Round < 1 || e.Round > MaxRound)
        return Tr("its round %1 is not within 1..%2").arg(e.Round).arg(MaxRound);
    if (!QDate(e.Year, e.Month, e.Day).isValid())
        return Tr("its date %1.%2.%3 is not a real day").arg(e.Day).arg(e.Month).arg(e.Year);
    // Only forecasts skip the score checks. An entry with one count known and the other unknown is
    // not a forecast; its 9999 exceeds MaxGoals and is refused.
    if (!e.IsForecast()) {
        if (e.HomeGoals > MaxGoals || e.AwayGoals > MaxGoals)
            return Tr("its score %1:%2 is not a score").arg(e.HomeGoals).arg(e.AwayGoals);
        if (league.NoDraws && e.HomeGoals == e.AwayGoals)
            return Tr("it is a draw in a league without draws");
    }
    return {};
}

} // namespace

QString EditableLeagueFault(const TLeague &league, const TMatchList &list)
{
    if (QString fault = TeamsFault(league); !fault.isEmpty())
        return fault;
    if (list.size() > std::size_t(MaxEntries))
        return Tr("it has %1 match entries, more than %2").arg(list.size()).arg(MaxEntries);
    // The fields SameMatch compares.
    using TMatchKey = std::tuple<int, int, int, int, int, int>;
    std::set<TMatchKey> seen;
    int index = 0;
    for (const TMatchEntry &e : list) {
        ++index;
        if (const QString fault = EntryFault(league, e); !fault.isEmpty())
            return Tr("match entry %1: %2").arg(index).arg(fault);
        // The key holds the fields SameMatch compares. `second` is false when an earlier entry
        // already gave this key, so the later of two equal entries is the one named.
        if (!seen.emplace(e.Year, e.Month, e.Day, e.Round, e.HomeTeam, e.AwayTeam).second)
            return Tr("match entry %1: the same match is entered twice").arg(index);
    }
    return {};
}

} // namespace kelvora
