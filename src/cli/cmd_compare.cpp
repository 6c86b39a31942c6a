/*
 * Compares either the two teams of one match entry or two chosen teams of a league, and prints the
 * comparison rows as JSON. RunCompare opens the league and builds a TComparison with CompareEntry
 * or CompareTwoTeams. FillTeamColumn then fills one text column per side, and the columns are
 * paired row by row under the captions that CompareRows selects. Exactly one of --entry and
 * --teams must be given.
 */
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/analysis/comparison.h"

#include <QJsonArray>
#include <QJsonObject>

#include <iterator>

namespace kelvora::cli {

namespace {

// One side of the comparison, as the team's number and its name.
QJsonObject Side(int team, const QString &name)
{
    return QJsonObject { { QStringLiteral("team"), team }, { QStringLiteral("name"), name } };
}

// "A,B": two team numbers of the league.
std::pair<int, int> TeamPair(const QString &text, int teamCount)
{
    // The text must have exactly two comma-separated parts, each a trimmed integer in
    // 1..teamCount. With 10 teams, "3, 7" gives (3, 7), while "3" or "0,2" throws EUsage; the same
    // team twice is accepted.
    const QStringList parts = text.split(QLatin1Char(','));
    bool ok[2] = { false, false };
    if (parts.size() == 2) {
        const int a = parts[0].trimmed().toInt(&ok[0]);
        const int b = parts[1].trimmed().toInt(&ok[1]);
        if (ok[0] && ok[1] && a >= 1 && a <= teamCount && b >= 1 && b <= teamCount)
            return { a, b };
    }
    throw EUsage(
        QStringLiteral("--teams wants two team numbers from 1 to %1, as A,B").arg(teamCount));
}

} // namespace

int RunCompare(const TArguments &arguments)
{
    const QString input = arguments.RequirePositional(1, 0, QStringLiteral("league file name"));
    const bool byEntry = arguments.Has(QStringLiteral("--entry"));
    // The two flags having equal presence means both were given or neither was; either way it is
    // an EUsage.
    if (byEntry == arguments.Has(QStringLiteral("--teams")))
        throw EUsage(QStringLiteral("give either --entry or --teams"));

    const TOpenedLeague opened = OpenLeague(input);
    TComparison comparison;
    if (byEntry) {
        // The emptiness check must come first: with no entries the range below would be [0, -1].
        if (opened.Matches.empty())
            throw EKelvora(QStringLiteral("The league %1 has no match entries.").arg(input));
        // --entry is a 0-based position in the match list, from 0 to size - 1.
        const int index
            = arguments.IntValue(QStringLiteral("--entry"), 0, int(opened.Matches.size()) - 1);
        auto entry = opened.Matches.begin();
        // The entry is reached by stepping from the front with std::advance, which works with any
        // iterator kind.
        std::advance(entry, index);
        comparison = CompareEntry(opened.League, opened.Matches, *entry);
    } else {
        if (opened.League.TeamCount == 0)
            throw EKelvora(QStringLiteral("The league %1 has no teams.").arg(input));
        const auto [a, b] = TeamPair(arguments.Value(QStringLiteral("--teams")),
                                     std::min<int>(opened.League.TeamCount, MaxTeams));
        comparison = CompareTwoTeams(opened.League, opened.Matches, a, b);
    }

    // The C locale's decimal point: the texts the window shows under LC_ALL=C.
    const QChar point = QLatin1Char('.');
    const TCompareColumn left = FillTeamColumn(comparison.HomeStats, point);
    const TCompareColumn right = FillTeamColumn(comparison.AwayStats, point);
    QJsonArray rows;
    // CompareRows picks the row numbers, leaving some out when NoDraws is set; each number indexes
    // both columns and names its caption.
    for (int row : CompareRows(comparison.NoDraws)) {
        rows.append(QJsonObject {
            { QStringLiteral("caption"), CompareCaption(row) },
            { QStringLiteral("left"), left[std::size_t(row)].Text },
            { QStringLiteral("right"), right[std::size_t(row)].Text },
        });
    }
    PrintJson(QJsonObject {
        { QStringLiteral("left"), Side(comparison.HomeTeam, comparison.HomeName) },
        { QStringLiteral("right"), Side(comparison.AwayTeam, comparison.AwayName) },
        { QStringLiteral("rows"), rows },
    });
    return 0;
}

} // namespace kelvora::cli
