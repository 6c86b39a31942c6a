/*
 * Prints a team's form as JSON, chosen in one of two ways. With --round and --team it is the form
 * up to a round. With --before-entry it is the form of one side of an entry just before that
 * entry, the side coming from --side or from which team --team names. Options are checked against
 * each other before the league is opened, and their values against the league's size afterwards.
 */
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/league/team_stats.h"

#include <QJsonObject>

#include <limits>

namespace kelvora::cli {
namespace {

// Every counter becomes a JSON number under a camel-case key; the three result strings are read as
// Latin-1 bytes.
QJsonObject TeamStatsJson(const TTeamStats &s)
{
    return QJsonObject {
        { QStringLiteral("homeWins"), s.HomeWins },
        { QStringLiteral("homeDraws"), s.HomeDraws },
        { QStringLiteral("homeLosses"), s.HomeLosses },
        { QStringLiteral("awayWins"), s.AwayWins },
        { QStringLiteral("awayDraws"), s.AwayDraws },
        { QStringLiteral("awayLosses"), s.AwayLosses },
        { QStringLiteral("winSequence"), s.WinSequence },
        { QStringLiteral("drawSequence"), s.DrawSequence },
        { QStringLiteral("lossSequence"), s.LossSequence },
        { QStringLiteral("sinceWin"), s.SinceWin },
        { QStringLiteral("sinceDraw"), s.SinceDraw },
        { QStringLiteral("sinceLoss"), s.SinceLoss },
        { QStringLiteral("homeGoalsFor"), s.HomeGoalsFor },
        { QStringLiteral("awayGoalsFor"), s.AwayGoalsFor },
        { QStringLiteral("homeGoalsAgainst"), s.HomeGoalsAgainst },
        { QStringLiteral("awayGoalsAgainst"), s.AwayGoalsAgainst },
        { QStringLiteral("results"), QString::fromLatin1(s.Results) },
        { QStringLiteral("homeResults"), QString::fromLatin1(s.HomeResults) },
        { QStringLiteral("awayResults"), QString::fromLatin1(s.AwayResults) },
    };
}

// The side (1 home, 2 away) of the entry to take: from --side, or from --team
// when that names one of the entry's teams.
int EntrySide(const TArguments &arguments, const TMatchEntry &entry, int index,
              const TLeague &league)
{
    const QString side = QStringLiteral("--side");
    const QString team = QStringLiteral("--team");
    // With both --side and --team given, --team must name the team on that side, so --side 2
    // --team 5 fails unless the entry's away team is 5.
    if (arguments.Has(side)) {
        const int s = arguments.IntValue(side, 1, 2);
        if (arguments.Has(team)
            && arguments.IntValue(team, 1, MaxTeams) != (s == 1 ? entry.HomeTeam : entry.AwayTeam))
            throw EUsage(QStringLiteral("--team does not name the team on side %1 of entry %2")
                             .arg(s)
                             .arg(index));
        return s;
    }
    if (!arguments.Has(team))
        throw EUsage(QStringLiteral("--before-entry needs --side 1|2 or --team"));
    // The upper bound is at least 1, so a league with no teams still gives IntValue a non-empty
    // range.
    const int t = arguments.IntValue(team, 1, std::max<int>(league.TeamCount, 1));
    if (t == entry.HomeTeam)
        return 1;
    if (t == entry.AwayTeam)
        return 2;
    throw EUsage(QStringLiteral("team %1 does not play in entry %2").arg(t).arg(index));
}

} // namespace

int RunTeamStats(const TArguments &arguments)
{
    const QString input = arguments.RequirePositional(1, 0, QStringLiteral("league file name"));
    const bool byRound = arguments.Has(QStringLiteral("--round"));
    const bool byEntry = arguments.Has(QStringLiteral("--before-entry"));
    // Exactly one of the two is required; giving both or neither is a usage error.
    if (byRound == byEntry)
        throw EUsage(QStringLiteral("give either --round or --before-entry"));
    if (byRound && arguments.Has(QStringLiteral("--side")))
        throw EUsage(QStringLiteral("--side goes with --before-entry"));

    const TOpenedLeague opened = OpenLeague(input);
    TTeamStats stats;
    if (byRound) {
        if (!arguments.Has(QStringLiteral("--team")))
            throw EUsage(QStringLiteral("--round needs --team"));
        // Checked before --team is read, because its range 1..TeamCount would be empty for a
        // league with no teams.
        if (opened.League.TeamCount == 0)
            throw EKelvora(QStringLiteral("The league %1 has no teams.").arg(input));
        const int team = arguments.IntValue(QStringLiteral("--team"), 1, opened.League.TeamCount);
        // Any round a quint16 can hold is accepted, so the cast below keeps the value.
        const int round
            = arguments.IntValue(QStringLiteral("--round"), 0, std::numeric_limits<quint16>::max());
        TeamStatsUpToRound(opened.Matches, quint16(round), quint16(team), stats);
    } else {
        if (opened.Matches.empty())
            throw EKelvora(QStringLiteral("The league %1 has no match entries.").arg(input));
        // Entries count from 0 at the head, so the index lies in 0..size-1; the empty list is
        // refused above because that range would be empty.
        const int index = arguments.IntValue(QStringLiteral("--before-entry"), 0,
                                             int(opened.Matches.size()) - 1);
        // advance steps the iterator index places, which works for any forward iterator.
        auto entry = opened.Matches.begin();
        std::advance(entry, index);
        const int side = EntrySide(arguments, *entry, index, opened.League);
        TeamStatsBeforeEntry(opened.Matches, *entry, side, stats);
    }
    PrintJson(TeamStatsJson(stats));
    return 0;
}

} // namespace kelvora::cli
