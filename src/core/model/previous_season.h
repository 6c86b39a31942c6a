#pragma once

#include "core/csv/team_aliases.h"
#include "core/league/league.h"

#include <array>
#include <vector>

namespace kelvora {

// A played match of the previous season, its teams numbered as the score model
// numbers them: 1..n the current league's teams, n + 1 onwards the previous
// season's teams that the current league does not have.
struct TLinkedMatch
{
    int Home = 0;
    int Away = 0;
    int HomeGoals = 0;
    int AwayGoals = 0;
    // Rounds between this match's and the previous season's last round.
    int RoundsBeforeEnd = 0;
    TShots Shots;
};

// The previous season as the score model uses it beside the current one.
struct TLinkedSeason
{
    std::vector<TLinkedMatch> Matches;
    int CurrentTeams = 0;
    // Teams of the previous season the current league does not have.
    int DepartedTeams = 0;
    // Teams the two seasons share.
    int CommonTeams = 0;
    // By current team number: the previous season did not have the team.
    std::array<bool, MaxTeams + 1> Newcomer {};
    // By current team number: the place in the previous season's final table,
    // the teams of both seasons in their order there, then the newcomers.
    std::array<quint16, MaxTeams + 1> Place {};
};

// Matches the previous season's teams to the current league's by name (team
// names compare as everywhere, after the aliases turn each name into the one it
// stands for) and renumbers its played matches.
TLinkedSeason LinkPreviousSeason(const TLeague &current, const TLeague &previous,
                                 const TMatchList &previousMatches,
                                 const TTeamAliases &aliases = {});

} // namespace kelvora
