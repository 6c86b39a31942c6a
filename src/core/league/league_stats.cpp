/*
 * Gathers outcome counts, goal totals and the most frequent scores from the played entries of a
 * match list into a TLeagueStats, which is reset first. Distinct scores collect in a local list
 * during the single pass, then are sorted by count to fill the top places.
 */
#include "core/league/league_stats.h"

#include <algorithm>
#include <vector>

namespace kelvora {

namespace {

// One distinct home:away score and how many played entries ended with it.
struct TDistinctResult
{
    quint16 HomeGoals;
    quint16 AwayGoals;
    quint16 Count;
};

} // namespace

void ComputeLeagueStats(const TLeague &, const TMatchList &list, TLeagueStats &stats)
{
    // Reset so nothing from an earlier call carries over; top places not filled below keep an
    // empty text and count 0.
    stats = TLeagueStats {};
    // Wide enough for any number of entries with goal counts up to 9998.
    qint64 goalSum = 0;
    std::vector<TDistinctResult> results;

    for (const TMatchEntry &entry : list) {
        if (!entry.IsPlayed())
            continue;
        const int total = entry.HomeGoals + entry.AwayGoals;
        goalSum += total;
        stats.LastRound = std::max(stats.LastRound, entry.Round);
        ++stats.PlayedCount;

        if (entry.HomeGoals > entry.AwayGoals)
            ++stats.HomeWinCount;
        else if (entry.HomeGoals == entry.AwayGoals)
            ++stats.DrawCount;
        else
            ++stats.AwayWinCount;

        // Totals of 7 or more share the last slot, e.g. 4:4 (8 goals) counts in slot 7.
        ++stats.GoalTotalCounts[std::size_t(std::min(total, GoalTotalSlots - 1))];
        if (total <= 2)
            ++stats.UnderCount;
        else
            ++stats.OverCount;

        // A new score is appended, so the list keeps the order of first occurrence.
        const auto found = std::find_if(results.begin(), results.end(), [&](const auto &result) {
            return result.HomeGoals == entry.HomeGoals && result.AwayGoals == entry.AwayGoals;
        });
        if (found != results.end())
            ++found->Count;
        else
            results.push_back({ entry.HomeGoals, entry.AwayGoals, 1 });
    }

    if (stats.PlayedCount > 0)
        stats.AverageGoals = double(goalSum) / double(stats.PlayedCount);

    // Stable: equal counts keep the order of first occurrence.
    std::stable_sort(results.begin(), results.end(),
                     [](const auto &a, const auto &b) { return a.Count > b.Count; });
    const std::size_t filled = std::min<std::size_t>(results.size(), TopScoreCount);
    for (std::size_t i = 0; i < filled; ++i) {
        const TDistinctResult &result = results[i];
        TTopScore &place = stats.TopScores[i];
        // Texts longer than MaxScoreTextLength characters are cut; "10:3" fits whole.
        place.ScoreText = (QString::number(result.HomeGoals) + QLatin1Char(':')
                           + QString::number(result.AwayGoals))
                              .left(MaxScoreTextLength);
        place.ScoreCount = result.Count;
    }
}

} // namespace kelvora
