#pragma once

#include "core/csv/team_aliases.h"
#include "core/error.h"
#include "core/league/league.h"
#include "core/model/previous_season.h"

#include <QString>

namespace kelvora {

// The league file of a league's previous season, as read.
struct TPreviousSeasonFile
{
    QString FileName;
    TLeague League;
    TMatchList Matches;
};

// Where the file a league names as its previous season lies: a relative name
// counts from the folder of the league's own file.
QString PreviousSeasonPath(const QString &named, const QString &leagueFileName);

// Reads the previous season's league file. Fails with a message a user can act
// on, naming the file.
TLoaded<TPreviousSeasonFile> ReadPreviousSeason(const QString &fileName);

// The previous season linked to the league's teams; fails when the two have no
// team in common (by name, after the aliases).
TLoaded<TLinkedSeason> LinkPreviousSeasonFile(const TPreviousSeasonFile &previous,
                                              const TLeague &league,
                                              const TTeamAliases &aliases = {});

} // namespace kelvora
