#pragma once

#include "core/forecast/reference_data.h"
#include "core/league/league.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kelvora {

// How a season's ratings start: from the previous season's final standings of the
// same division (promoted teams below the others), or every team from 1000.
enum class TSeedPositions
{
    Previous,
    None
};

// One league season of match history: a CSV file in the import format with a
// header line, named <country>-<tier>-<year>.csv.
struct TSeason
{
    QString FileName;
    // "<country>-<tier>", e.g. "england-1".
    QString Division;
    int Year = 0;
    // The season as a league: teams numbered by first appearance, every match
    // played, positions set as asked.
    TLeague League;
    // The matches in the order the import gives (reverse file order).
    TMatchList Matches;
    // The previous season of the division, when TSeedPositions::Previous found
    // its file (no places of its own, no previous season of its own).
    std::shared_ptr<const TSeason> Previous;
};

// Reads a season file, in the history layout (Date,Round,Home,Away,HomeGoals,
// AwayGoals) or the public results format; from the latter the entries take the
// opening prices of the first of `oddsPrefixes` the file has (none when it has
// none of them). With TSeedPositions::Previous looks for the previous season's
// file of the division in the same folder ("england-1-2009" before
// "england-1-2010", "E0_2009-10" before "E0_2010-11") and seeds positions from
// its final standings. Fails naming the file and line on a bad file.
TLoaded<TSeason> LoadSeason(const QString &fileName, TSeedPositions seed,
                            const QStringList &oddsPrefixes = {});

// Team names ordered by final standings: points, then goal difference, then
// goals scored (all descending), then name.
QStringList FinalStandings(const TLeague &league, const TMatchList &matches);

// One reference record per played match of the season: the rating difference the
// program gives the match as a forecast entry just before it is played, and the
// score (goals above 255 stored as 255). Rounds ascending, the file order
// within a round.
std::vector<TReferenceRecord> SeasonReferenceRecords(const TSeason &season);

} // namespace kelvora
