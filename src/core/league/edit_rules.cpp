/*
 * Rules the league editing shares: trimming and comparing team names, finding duplicates,
 * recognising the same match, picking the starting round, and ordering teams by last season's
 * standings. StandingsOrder reads each team's Position and ignores places outside 1..count or
 * already taken.
 */
#include "core/league/edit_rules.h"

#include <algorithm>

namespace kelvora {

QString TrimName(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Every code unit at or below U+0020 counts as blank, so C0 controls and spaces go but a
    // no-break space (U+00A0) stays.
    while (first < last && text.at(first).unicode() <= u' ')
        ++first;
    while (last > first && text.at(last - 1).unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}

bool SameTeamName(const QString &a, const QString &b)
{
    // Composed forms, so that "é" typed as e + accent is the same letter.
    return a.normalized(QString::NormalizationForm_C)
               .compare(b.normalized(QString::NormalizationForm_C), Qt::CaseInsensitive)
        == 0;
}

int DrawnResultCount(const TMatchList &list)
{
    int count = 0;
    for (const TMatchEntry &e : list) {
        if (e.IsPlayed() && e.HomeGoals == e.AwayGoals)
            ++count;
    }
    return count;
}

int FindDuplicateTeam(const TLeague &league, const QString &name, int skipTeam)
{
    // Also bounded by MaxTeams, so that a TeamCount larger than the array never reads past Teams.
    for (int t = 1; t <= league.TeamCount && t <= MaxTeams; ++t) {
        if (t != skipTeam && SameTeamName(name, league.Teams[t].Name))
            return t;
    }
    return 0;
}

bool SameMatch(const TMatchEntry &a, const TMatchEntry &b)
{
    return a.Day == b.Day && a.Month == b.Month && a.Year == b.Year && a.Round == b.Round
        && a.HomeTeam == b.HomeTeam && a.AwayTeam == b.AwayTeam;
}

int DefaultRound(const TMatchList &list)
{
    int round = 1;
    for (const TMatchEntry &e : list)
        round = std::max(round, int(e.Round));
    return round;
}

std::vector<int> StandingsOrder(const TLeague &league)
{
    const int count = std::min(int(league.TeamCount), MaxTeams);
    std::vector<int> order;
    order.reserve(std::size_t(count));
    if (count == 0)
        return order;
    // Team 1 without a place stands for a league without standings; the other teams' places are
    // then not looked at.
    if (league.Teams[1].Position == 0) {
        for (int t = 1; t <= count; ++t)
            order.push_back(t);
        return order;
    }
    // holder[p] is the lowest-numbered team that claims place p, 0 when none does. With teams 1
    // and 3 both at place 2, holder[2] = 1 and team 3 goes to the tail.
    std::vector<int> holder(std::size_t(count) + 1, 0);
    for (int t = 1; t <= count; ++t) {
        const int place = league.Teams[t].Position;
        if (place >= 1 && place <= count && holder[std::size_t(place)] == 0)
            holder[std::size_t(place)] = t;
    }
    std::vector<bool> listed(std::size_t(count) + 1, false);
    for (int place = 1; place <= count; ++place) {
        if (const int t = holder[std::size_t(place)]) {
            order.push_back(t);
            listed[std::size_t(t)] = true;
        }
    }
    for (int t = 1; t <= count; ++t) {
        if (!listed[std::size_t(t)])
            order.push_back(t);
    }
    return order;
}

} // namespace kelvora
