/*
 * Prints a league file's rating table as JSON, with one row per round from 0 through the last
 * played round. Each row holds the table's value for teams 1 to TeamCount in order, and the object
 * also gives that last round's number.
 */
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/league/league_file.h"
#include "core/league/ratings.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kelvora::cli {

int RunRatings(const TArguments &arguments)
{
    const QString input = arguments.RequirePositional(1, 0, QStringLiteral("league file name"));
    auto [league, matches, picture, additionsProblem] = ReadLeagueFile(input).Value();

    TRatingTable table;
    ComputeRatingTable(league, matches, table);
    const quint16 lastRound = LastPlayedRound(matches);

    QJsonArray rows;
    // Rounds start at 0 and teams at 1, so 18 teams and 30 played rounds give 31 rows of 18 values
    // each.
    for (int r = 0; r <= lastRound; ++r) {
        QJsonArray row;
        for (int team = 1; team <= league.TeamCount; ++team)
            row.append(table.At(r, team));
        rows.append(row);
    }
    PrintJson(QJsonObject { { QStringLiteral("lastPlayedRound"), lastRound },
                            { QStringLiteral("table"), rows } });
    return 0;
}

} // namespace kelvora::cli
