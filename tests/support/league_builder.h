#pragma once

#include "core/league/league.h"

#include <QString>

#include <initializer_list>

namespace kelvora::testing {

// A fresh league (NewLeague's settings) whose teams 1..teamCount are called
// by their numbers.
inline TLeague MakeNumberedLeague(int teamCount)
{
    TLeague league = NewLeague();
    league.TeamCount = quint16(teamCount);
    for (int k = 1; k <= teamCount; ++k)
        league.Teams[k].Name = QString::number(k);
    return league;
}

// A league with the given team names (numbered from 1).
inline TLeague MakeLeague(std::initializer_list<const char *> teamNames)
{
    TLeague league;
    for (const char *name : teamNames)
        league.Teams[++league.TeamCount].Name = QString::fromUtf8(name);
    return league;
}

inline TMatchEntry Played(quint16 round, quint16 home, quint16 away, quint16 homeGoals,
                          quint16 awayGoals)
{
    TMatchEntry e;
    e.Day = 1;
    e.Month = 8;
    e.Year = 2014;
    e.Round = round;
    e.HomeTeam = home;
    e.AwayTeam = away;
    e.HomeGoals = homeGoals;
    e.AwayGoals = awayGoals;
    return e;
}

inline TMatchEntry Upcoming(quint16 round, quint16 home, quint16 away)
{
    return Played(round, home, away, UnknownGoals, UnknownGoals);
}

// An entry whose goal counts may be left unknown (a match still to be played).
inline TMatchEntry Entry(quint16 round, quint16 home, quint16 away,
                         quint16 homeGoals = UnknownGoals, quint16 awayGoals = UnknownGoals)
{
    return Played(round, home, away, homeGoals, awayGoals);
}

// A list holding the entries in the given order from the head.
inline TMatchList MakeList(std::initializer_list<TMatchEntry> entries)
{
    TMatchList list;
    for (const TMatchEntry &e : entries)
        list.Append(e);
    return list;
}

} // namespace kelvora::testing
