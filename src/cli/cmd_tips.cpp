/*
 * Prints the league's betting record as JSON. ComputeBettingRecord works the record out from the
 * opened league's matches, and this file only lays it out: one object per tip line, the cumulative
 * profit per round, and the totals with hit rate and yield.
 */
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/betting/betting_record.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kelvora::cli {

int RunTips(const TArguments &arguments)
{
    const QString input = arguments.RequirePositional(1, 0, QStringLiteral("league file name"));
    const TOpenedLeague opened = OpenLeague(input);
    const TBettingRecord record = ComputeBettingRecord(opened.Matches);

    QJsonArray tips;
    for (const TTipLine &line : record.Tips) {
        // Each tip line points at its match entry, and the tip's round, date, teams and tip fields
        // are read from that entry.
        const TMatchEntry &e = *line.Entry;
        // The date is year, month and day joined by hyphens and zero-padded to four, two and two
        // digits.
        QJsonObject tip {
            { QStringLiteral("round"), e.Round },
            { QStringLiteral("date"),
              QStringLiteral("%1-%2-%3")
                  .arg(e.Year, 4, 10, QLatin1Char('0'))
                  .arg(e.Month, 2, 10, QLatin1Char('0'))
                  .arg(e.Day, 2, 10, QLatin1Char('0')) },
            { QStringLiteral("home"), opened.League.Teams[e.HomeTeam].Name },
            { QStringLiteral("away"), opened.League.Teams[e.AwayTeam].Name },
            { QStringLiteral("outcome"), e.Tip.Outcome },
            { QStringLiteral("stake"), e.Tip.Stake },
            { QStringLiteral("price"), e.Tip.Price },
            { QStringLiteral("settled"), line.Settled },
        };
        // Won and profit are added only for settled tips, so a pending tip has neither key.
        if (line.Settled) {
            tip.insert(QStringLiteral("won"), line.Won);
            tip.insert(QStringLiteral("profit"), line.Profit);
        }
        tips.append(tip);
    }
    QJsonArray byRound;
    // Each round's value is the cumulative profit up to that round, not that round's own profit.
    for (const TRoundProfit &r : record.ProfitByRound)
        byRound.append(QJsonObject { { QStringLiteral("round"), r.Round },
                                     { QStringLiteral("profit"), r.Cumulative } });
    PrintJson(QJsonObject {
        { QStringLiteral("settled"), record.Settled },
        { QStringLiteral("pending"), record.Pending },
        { QStringLiteral("won"), record.Won },
        { QStringLiteral("hitRate"), record.HitRate() },
        { QStringLiteral("staked"), record.Staked },
        { QStringLiteral("profit"), record.Profit },
        { QStringLiteral("yield"), record.Yield() },
        { QStringLiteral("longestLosingRun"), record.LongestLosingRun },
        { QStringLiteral("profitByRound"), byRound },
        { QStringLiteral("tips"), tips },
    });
    return 0;
}

} // namespace kelvora::cli
