#pragma once

#include "core/forecast/reference_data.h"
#include "core/league/league.h"

#include <QString>
#include <QStringList>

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
};

// Reads a season file; with TSeedPositions::Previous looks for the previous
// season's file of the division in the same folder and seeds positions from its
// final standings. Fails naming the file and line on a bad file.
TLoaded<TSeason> LoadSeason(const QString &fileName, TSeedPositions seed);

// Team names ordered by final standings: points, then goal difference, then
// goals scored (all descending), then name.
QStringList FinalStandings(const TLeague &league, const TMatchList &matches);

// One reference record per played match of the season: the rating difference the
// program gives the match as a forecast entry just before it is played, and the
// score (goals above 255 stored as 255). Rounds ascending, the file order
// within a round.
std::vector<TReferenceRecord> SeasonReferenceRecords(const TSeason &season);

} // namespace kelvora
