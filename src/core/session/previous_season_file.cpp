/*
 * Finds, reads and links a league's previous season, to be called in that order.
 * PreviousSeasonPath resolves the name the league gives. ReadPreviousSeason loads that file
 * through the league-file reader. LinkPreviousSeasonFile matches its teams to the current league.
 * Each failure becomes a TLoadError whose translated message names the file in native separators.
 */
#include "core/session/previous_season_file.h"

#include "core/league/league_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kelvora {

QString PreviousSeasonPath(const QString &named, const QString &leagueFileName)
{
    // An empty or absolute name, or no league file to count from, is returned as it stands;
    // otherwise "old.lg" beside "/data/cup.lg" becomes "/data/old.lg".
    if (named.isEmpty() || QFileInfo(named).isAbsolute() || leagueFileName.isEmpty())
        return named;
    return QFileInfo(leagueFileName).dir().filePath(named);
}

TLoaded<TPreviousSeasonFile> ReadPreviousSeason(const QString &fileName)
{
    const TLoaded<TLeagueFileContents> read = ReadLeagueFile(fileName);
    if (!read) {
        return TLoadError { QCoreApplication::translate("TPreviousSeason",
                                                        "The previous season %1 cannot be read: %2")
                                .arg(QDir::toNativeSeparators(fileName), read.Error().Text()),
                            {} };
    }
    return TPreviousSeasonFile { fileName, read->League, read->Matches };
}

TLoaded<TLinkedSeason> LinkPreviousSeasonFile(const TPreviousSeasonFile &previous,
                                              const TLeague &league, const TTeamAliases &aliases)
{
    TLinkedSeason linked = LinkPreviousSeason(league, previous.League, previous.Matches, aliases);
    // The link is refused here, even though LinkPreviousSeason itself returned a result.
    if (linked.CommonTeams == 0) {
        return TLoadError { QCoreApplication::translate(
                                "TPreviousSeason",
                                "The previous season %1 has no team in common with this "
                                "league.")
                                .arg(QDir::toNativeSeparators(previous.FileName)),
                            {} };
    }
    return linked;
}

} // namespace kelvora
