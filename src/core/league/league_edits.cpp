/*
 * Edits a league and its match list in place: it adds, renames and deletes teams, adds and deletes
 * entries, and checks whether a deletion or a setup change moves the ratings. Teams are held by
 * number from 1 to TeamCount in `league.Teams`, and entries name them by number. DeleteTeams
 * therefore renumbers entries as it moves the last team into the freed number. The limit checks
 * throw ELeagueLimit before anything is changed.
 */
#include "core/league/league_edits.h"

#include "core/league/ratings.h"

#include <QCoreApplication>

#include <algorithm>
#include <unordered_set>

namespace kelvora {

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("kelvora::LeagueEdits", text);
}

} // namespace

int AddTeam(TLeague &league, const QString &name)
{
    if (league.TeamCount >= MaxTeams) {
        throw ELeagueLimit(Tr("A league holds at most 60 teams.\nDelete a team before "
                              "adding another one."));
    }
    // The new team takes the highest place plus one. For example, places 1..5 give it place 6.
    // When every place is 0, the league uses no places and the new team gets 0 too.
    quint16 lastPlace = 0;
    for (int k = 1; k <= league.TeamCount; ++k)
        lastPlace = std::max(lastPlace, league.Teams[k].Position);
    const int team = ++league.TeamCount;
    league.Teams[team] = TTeamEntry {};
    league.Teams[team].Name = name;
    league.Teams[team].Position = lastPlace > 0 ? quint16(lastPlace + 1) : 0;
    return team;
}

void RenameTeam(TLeague &league, int team, const QString &name)
{
    Q_ASSERT(team >= 1 && team <= league.TeamCount);
    league.Teams[team].Name = name;
}

void DeleteTeams(TLeague &league, TMatchList &list, const std::vector<int> &teams)
{
    // The numbers still to delete, kept current as the last team moves.
    std::vector<int> pending = teams;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const int a = pending[i];
        const int n = league.TeamCount;
        if (a < 1 || a > n)
            continue;
        // Team 1's place decides whether the league uses places. For example, removing the team at
        // place 3 of 5 moves places 4 and 5 to 3 and 4.
        if (league.Teams[1].Position != 0) {
            const quint16 removedPlace = league.Teams[a].Position;
            for (int t = 1; t <= n; ++t) {
                if (t != a && league.Teams[t].Position > removedPlace)
                    --league.Teams[t].Position;
            }
        }
        if (a != n)
            league.Teams[a] = league.Teams[n];
        league.Teams[n] = TTeamEntry {};
        league.TeamCount = quint16(n - 1);

        // Entries naming the removed number go first. Then the entries of the moved team, which
        // was number n, take number a.
        list.RemoveIf([a](const TMatchEntry &e) { return e.HomeTeam == a || e.AwayTeam == a; });
        if (a != n) {
            for (TMatchEntry &e : list) {
                if (e.HomeTeam == n)
                    e.HomeTeam = quint16(a);
                if (e.AwayTeam == n)
                    e.AwayTeam = quint16(a);
            }
        }
        // Later numbers are fixed to follow the move. For example, deleting {2, 5} from 5 teams
        // moves team 5 into number 2, so the pending 5 becomes 2. A number given twice becomes 0,
        // which the range check skips.
        for (std::size_t j = i + 1; j < pending.size(); ++j) {
            if (pending[j] == a)
                pending[j] = 0; // named twice: gone already
            else if (pending[j] == n)
                pending[j] = a;
        }
    }
}

QString NoDrawRuleRefusal(int drawnResults)
{
    // Zero or a negative count gives an empty string.
    if (drawnResults <= 0)
        return {};
    const QString held = drawnResults == 1
        ? Tr("This league holds 1 drawn result")
        : Tr("This league holds %1 drawn results").arg(drawnResults);
    return held
        + Tr(", so it cannot become a league in which no draw is possible.\n"
             "Change or delete the drawn results first.");
}

bool DeletionMovesRatings(const TLeague &league, const TMatchList &list,
                          const std::vector<int> &teams)
{
    const auto removed
        = [&teams](int team) { return std::find(teams.begin(), teams.end(), team) != teams.end(); };
    for (const TMatchEntry &e : list) {
        if (e.IsScore() && (removed(e.HomeTeam) || removed(e.AwayTeam)))
            return true;
    }
    // No result goes, but closing the gap in the places may move the ratings the
    // remaining entries start from.
    TLeague before = league;
    TMatchList beforeList = list;
    TLeague after = league;
    TMatchList afterList = list;
    DeleteTeams(after, afterList, teams);
    TRatingTable table;
    ComputeRatingTable(before, beforeList, table);
    ComputeRatingTable(after, afterList, table);
    auto kept = afterList.begin();
    for (const TMatchEntry &e : beforeList) {
        if (removed(e.HomeTeam) || removed(e.AwayTeam))
            continue;
        // Fewer entries left than expected also counts as a change.
        if (kept == afterList.end() || kept->RatingDiff != e.RatingDiff)
            return true;
        ++kept;
    }
    return false;
}

void CheckEntryLimits(const TMatchList &list, const TMatchEntry &entry, bool adding)
{
    if (entry.Round < 1 || entry.Round > MaxRound)
        throw ELeagueLimit(Tr("The round must be a number from 1 to 3600."));
    if (adding && list.size() >= std::size_t(MaxEntries)) {
        throw ELeagueLimit(Tr("A league holds at most 3600 score and forecast entries.\n"
                              "Delete an entry before adding another one."));
    }
}

TMatchEntry &AddEntry(TMatchList &list, const TMatchEntry &entry)
{
    CheckEntryLimits(list, entry, true);
    return list.Prepend(entry);
}

bool MatchDiffers(const TMatchEntry &a, const TMatchEntry &b)
{
    return a.Day != b.Day || a.Month != b.Month || a.Year != b.Year || a.Round != b.Round
        || a.HomeTeam != b.HomeTeam || a.AwayTeam != b.AwayTeam || a.HomeGoals != b.HomeGoals
        || a.AwayGoals != b.AwayGoals;
}

int DeleteEntries(TMatchList &list, const std::vector<const TMatchEntry *> &entries)
{
    // A set of addresses, so a duplicate counts once and an address not in the list removes
    // nothing. The returned count is what RemoveIf removed.
    const std::unordered_set<const TMatchEntry *> doomed(entries.begin(), entries.end());
    return int(list.RemoveIf([&doomed](const TMatchEntry &e) { return doomed.count(&e) != 0; }));
}

bool SameStandings(const TLeague &a, const TLeague &b)
{
    // Only `a`'s team count, capped at MaxTeams, is walked. A different team count in `b` is not
    // compared here.
    for (int k = 1; k <= a.TeamCount && k <= MaxTeams; ++k) {
        if (a.Teams[k].Position != b.Teams[k].Position)
            return false;
    }
    return true;
}

bool SetupChangesRatings(const TLeague &before, const TLeague &after)
{
    return !SameStandings(before, after) || before.WinPoints != after.WinPoints
        || before.DrawPoints != after.DrawPoints || before.LosePoints != after.LosePoints
        || before.NoDraws != after.NoDraws;
}

} // namespace kelvora
