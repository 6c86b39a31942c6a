/*
 * Turns the tips on match entries into a betting record. Each tipped entry becomes one line, with
 * settled lines first, ordered by date, round and list place. Totals, the longest run of lost tips
 * and cumulative profit by round follow. BettingRecordCSV writes the record out. Lines point into
 * the list, so a record stays usable only while that list lives unchanged.
 */
#include "core/betting/betting_record.h"

#include "core/csv/csv_export.h"
#include "core/views/view_rows.h"

#include <QCoreApplication>

#include <algorithm>
#include <tuple>

namespace kelvora {

namespace {

// The result is coded as a tip's outcome is, with 0 for a home win, 1 for a draw and 2 for an away
// win, so line.Won compares the two directly.
int Outcome(const TMatchEntry &played)
{
    if (played.HomeGoals > played.AwayGoals)
        return 0;
    return played.HomeGoals == played.AwayGoals ? 1 : 2;
}

QString OutcomeSign(int outcome)
{
    return outcome == 0 ? QStringLiteral("1")
        : outcome == 1  ? QStringLiteral("X")
                        : QStringLiteral("2");
}

} // namespace

TBettingRecord ComputeBettingRecord(const TMatchList &list)
{
    TBettingRecord record;
    // The place is the entry's 1-based position in the list and serves as the last tie-breaker.
    std::vector<std::pair<int, TTipLine>> lines; // list place, line
    int place = 0;
    for (const TMatchEntry &entry : list) {
        ++place;
        if (!entry.Tip.IsSet())
            continue;
        TTipLine line;
        line.Entry = &entry;
        line.Settled = entry.IsPlayed();
        if (line.Settled) {
            line.Won = Outcome(entry) == entry.Tip.Outcome;
            // A stake of 10 at price 2.5 gives 15 when won and -10 when lost.
            line.Profit = line.Won ? entry.Tip.Stake * (entry.Tip.Price - 1.0) : -entry.Tip.Stake;
        }
        lines.emplace_back(place, line);
    }
    // The record reads forwards in time; one day and round keep the list order.
    std::stable_sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) {
        const TMatchEntry &x = *a.second.Entry;
        const TMatchEntry &y = *b.second.Entry;
        // Because false sorts before true, settled lines (where !Settled is false) come before
        // pending ones; each group then goes by year, month, day, round and list place.
        return std::make_tuple(!a.second.Settled, x.Year, x.Month, x.Day, x.Round, a.first)
            < std::make_tuple(!b.second.Settled, y.Year, y.Month, y.Day, y.Round, b.first);
    });

    int losingRun = 0;
    for (const auto &[unused, line] : lines) {
        record.Tips.push_back(line);
        if (!line.Settled) {
            ++record.Pending;
            continue;
        }
        ++record.Settled;
        record.Won += line.Won;
        record.Staked += line.Entry->Tip.Stake;
        record.Profit += line.Profit;
        // Pending lines skip this step, so they neither break nor extend a run: lost, lost, won,
        // lost gives a longest run of 2.
        losingRun = line.Won ? 0 : losingRun + 1;
        record.LongestLosingRun = std::max(record.LongestLosingRun, losingRun);
    }

    // Cumulative profit by round, rounds ascending.
    std::vector<std::pair<int, double>> byRound;
    for (const TTipLine &line : record.Tips) {
        if (line.Settled)
            byRound.emplace_back(line.Entry->Round, line.Profit);
    }
    // After this sort, one round's tips collapse into one point holding the running total after
    // all of them. Profits of 5 in round 1 and of -2 and 3 in round 2 give the points (1, 5) and
    // (2, 6).
    std::stable_sort(byRound.begin(), byRound.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    double cumulative = 0.0;
    for (const auto &[round, profit] : byRound) {
        cumulative += profit;
        if (record.ProfitByRound.empty() || record.ProfitByRound.back().Round != round)
            record.ProfitByRound.push_back({ round, cumulative });
        else
            record.ProfitByRound.back().Cumulative = cumulative;
    }
    return record;
}

QString BettingRecordCSV(const TLeague &league, const TBettingRecord &record)
{
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("kelvora::BettingRecord", text);
    };
    QString text
        = CSVExportLine({ tr("Date"), tr("Round"), tr("Home Team"), tr("Away Team"), tr("Tip"),
                          tr("Stake"), tr("Price"), tr("Result"), tr("Profit") },
                        -1)
        + QStringLiteral("\r\n");
    for (const TTipLine &line : record.Tips) {
        const TMatchEntry &e = *line.Entry;
        // A pending line shows the translated word for pending and leaves its profit field empty.
        const QString result = line.Settled
            ? QStringLiteral("%1:%2").arg(e.HomeGoals).arg(e.AwayGoals)
            : tr("pending");
        // The result column is -1 here, so the "h:a" result stays one field instead of splitting
        // into two.
        text += CSVExportLine({ FormatViewDate(e.Day, e.Month, e.Year), QString::number(e.Round),
                                league.Teams[e.HomeTeam].Name, league.Teams[e.AwayTeam].Name,
                                OutcomeSign(e.Tip.Outcome), QString::number(e.Tip.Stake, 'f', 2),
                                QString::number(e.Tip.Price, 'f', 2), result,
                                line.Settled ? QString::number(line.Profit, 'f', 2) : QString() },
                              -1)
            + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace kelvora
