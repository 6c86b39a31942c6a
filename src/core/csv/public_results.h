#pragma once

#include "core/csv/team_aliases.h"
#include "core/error.h"
#include "core/league/league.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kelvora {

// Where the columns of the widely used public results format lie in a file
// ("Div,Date,HomeTeam,AwayTeam,FTHG,FTAG,...,B365H,B365D,B365A,..."): column
// indexes counted from 0, -1 for a column the file lacks.
struct TPublicColumns
{
    int Date = -1;
    int Time = -1;
    int HomeTeam = -1;
    int AwayTeam = -1;
    int HomeGoals = -1;
    int AwayGoals = -1;
    // Shots and shots on target (HS, AS, HST, AST), where the file has them.
    int HomeShots = -1;
    int AwayShots = -1;
    int HomeShotsOnTarget = -1;
    int AwayShotsOnTarget = -1;
    // Every prefix P with columns PH, PD and PA (1X2 decimal prices), in the
    // order of the file: "B365", "PS", "BbAv", "Avg", "PSC", "AvgC", ...
    QStringList OddsPrefixes;
};

// The columns named by a header line, or nothing when it lacks one of Date,
// HomeTeam, AwayTeam, FTHG and FTAG (newer files' Home, Away, HG and AG count
// too) or a division column (Div, or newer files' Country or League), or when it
// has a Round column, which only Kelvora's own layout has.
std::optional<TPublicColumns> ReadPublicColumns(const QStringList &header);

// Whether the first line of `bytes` is such a header.
bool IsPublicResultsFile(const QByteArray &bytes);

// The prefix of the opening prices taken when none is asked for: the market
// average if the file has one, else Pinnacle, else Bet365, else the first found;
// empty without any.
QString DefaultOddsPrefix(const QStringList &found);
// The same for closing prices (AvgC, PSC, B365C); empty when the file has none.
QString DefaultClosingOddsPrefix(const QStringList &found);

struct TPublicImportOptions
{
    // The columns the entries' opening and closing prices come from; empty
    // takes the defaults above. A prefix the file lacks is an error.
    QString OddsPrefix;
    QString ClosingOddsPrefix;
    // Other spellings of team names, applied to every name read.
    TTeamAliases Aliases;
};

// A read public-format file. A failed read's TLoadError names the line (the
// header is line 1), or no line when the file could not be read.
struct TPublicImport
{
    // The team names, team k at index k - 1, in order of first appearance in
    // date order.
    QStringList TeamNames;
    // One entry per match, latest first. An entry's round is 1 +
    // the larger of its two teams' counts of matches before it in date order
    // (a file's order breaks ties of date and time); matches without goals are
    // forecast entries. Prices that are missing or not a number above 1 leave
    // the entry without prices from that column.
    TMatchList Matches;
    // What the file holds and what was taken.
    QStringList OddsPrefixes;
    QString OddsPrefix;
    QString ClosingOddsPrefix;
    int EntriesWithOdds = 0;
    int EntriesWithClosingOdds = 0;
    // Played entries that took shots and shots on target from the file (all
    // four counts whole numbers, none on target above its shots).
    int EntriesWithShots = 0;
};

// Reads a public-format file's text (UTF-8 or Windows-1252, comma separated,
// header first). Lines of empty fields are skipped. The first malformed line
// fails the whole import (goals written "2.0", as some seasons' files have them,
// are whole numbers): a date that is not dd/mm/yy or dd/mm/yyyy, an empty
// team name, a team against itself, one goal count without the other, a goal
// count outside 0..9998, the 61st team or the 3601st match.
TLoaded<TPublicImport> ImportPublicResults(const QByteArray &bytes,
                                           const TPublicImportOptions &options);

// The same for a file; one that cannot be read fails with no line.
TLoaded<TPublicImport> ImportPublicResultsFile(const QString &fileName,
                                               const TPublicImportOptions &options);

// Where each field of a match lies in a file of some other layout, as the user
// maps it in the import wizard: column indexes counted from 0, -1 for none.
// Date, teams and goals are required; Time and the prices are optional (the
// prices of a kind either all three or none).
struct TColumnMapping
{
    QChar Separator = QLatin1Char(',');
    // The first line names the columns and holds no match.
    bool HeaderRow = true;
    int Date = -1;
    int Time = -1;
    int HomeTeam = -1;
    int AwayTeam = -1;
    int HomeGoals = -1;
    int AwayGoals = -1;
    // Home win, draw, away win.
    std::array<int, 3> OpeningOdds { -1, -1, -1 };
    std::array<int, 3> ClosingOdds { -1, -1, -1 };
    // Shots and shots on target, home and away; kept only where all four read.
    int HomeShots = -1;
    int AwayShots = -1;
    int HomeShotsOnTarget = -1;
    int AwayShotsOnTarget = -1;
};

// Reads a file of another layout with the public format's rules (dates
// dd/mm/yy or dd/mm/yyyy, rounds derived, aliases applied). A mapping without
// one of the required columns, or with one or two of a kind's prices, fails
// with no line.
TLoaded<TPublicImport> ImportMappedResults(const QByteArray &bytes, const TColumnMapping &mapping,
                                           const TTeamAliases &aliases);

// Puts an import into a league as ApplyCSVImport does: the entries and team
// names replace the league's, every Position becomes 0, other settings stay.
void ApplyPublicImport(const TPublicImport &imported, TLeague &league, TMatchList &list);

} // namespace kelvora
