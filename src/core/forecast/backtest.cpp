/*
 * Backtests the classic engine on one season. For each round from fromRound, it builds a league
 * from all earlier-round entries plus that round's entries with their goals hidden, and computes
 * the ratings. It then forecasts the round and scores each forecast against the real result, next
 * to the reference base rate. Matches the engine cannot forecast are scored with the base rate and
 * counted in Unforecast. TForecastScore and ReferenceBaseRate supply the scoring.
 */
#include "core/forecast/backtest.h"

#include "core/forecast/match_forecast.h"
#include "core/league/ratings.h"

#include <cmath>
#include <set>

namespace kelvora {
namespace {

// Gives 0 for a home win, 1 for a draw and 2 for an away win, from the goals.
int Outcome(const TMatchEntry &e)
{
    if (e.HomeGoals > e.AwayGoals)
        return 0;
    return e.HomeGoals == e.AwayGoals ? 1 : 2;
}

} // namespace

// Accumulates RPS, Brier, log loss and hits for one match. For example, {0.5, 0.3, 0.2} with a
// home win adds RPS 0.145, Brier 0.38 and log loss ≈ 0.693.
void TForecastScore::Add(const TOutcomeProbabilities &forecast, int outcome)
{
    TOutcomeProbabilities actual {};
    actual[static_cast<std::size_t>(outcome)] = 1.0;

    double cumulativeForecast = 0.0;
    double cumulativeActual = 0.0;
    double rps = 0.0;
    // The third cumulative share is 1 on both sides, so two terms suffice. Halving keeps RPS
    // within 0..1.
    for (std::size_t k = 0; k < 2; ++k) {
        cumulativeForecast += forecast[k];
        cumulativeActual += actual[k];
        rps += (cumulativeForecast - cumulativeActual) * (cumulativeForecast - cumulativeActual);
    }
    RpsSum += rps / 2.0;

    for (std::size_t k = 0; k < 3; ++k)
        BrierSum += (forecast[k] - actual[k]) * (forecast[k] - actual[k]);

    // The 0.005 floor keeps a zero forecast finite, adding about 5.3.
    LogLossSum -= std::log(std::max(forecast[static_cast<std::size_t>(outcome)], 0.005));

    std::size_t likeliest = 0;
    for (std::size_t k = 1; k < 3; ++k) {
        // The comparison is strict, so ties keep the earlier outcome.
        if (forecast[k] > forecast[likeliest])
            likeliest = k;
    }
    if (static_cast<int>(likeliest) == outcome)
        ++Hits;
    ++Matches;
}

// Merging two tallies gives the same result as adding their matches one by one.
void TForecastScore::Add(const TForecastScore &other)
{
    Matches += other.Matches;
    RpsSum += other.RpsSum;
    BrierSum += other.BrierSum;
    LogLossSum += other.LogLossSum;
    Hits += other.Hits;
}

TOutcomeProbabilities ReferenceBaseRate(const THistoryAccess &history)
{
    std::array<double, 3> counts {};
    const int n = history.ReferenceRecordCount();
    for (int i = 1; i <= n; ++i) {
        const TReferenceRecord &r = history.Record(i);
        counts[r.HomeGoals > r.AwayGoals ? 0 : r.HomeGoals == r.AwayGoals ? 1 : 2] += 1.0;
    }
    // With no records the shares are even thirds, and nothing is divided by zero.
    if (n == 0)
        return { 1.0 / 3, 1.0 / 3, 1.0 / 3 };
    return { counts[0] / n, counts[1] / n, counts[2] / n };
}

TSeasonBacktest BacktestSeason(const TSeason &season, const THistoryAccess &history,
                               const TProfileTable &profiles, int fromRound)
{
    TSeasonBacktest result;
    result.FileName = season.FileName;
    const TOutcomeProbabilities baseRate = ReferenceBaseRate(history);

    // Every entry's round counts here, played or not, and the set returns the rounds in ascending
    // order.
    std::set<int> rounds;
    for (const TMatchEntry &e : season.Matches)
        rounds.insert(e.Round);

    TRatingTable table;
    for (const int round : rounds) {
        if (round < fromRound)
            continue;
        // A fresh league is taken each round, so no round's rating work carries into the next.
        TLeague league = season.League;
        TMatchList list;
        std::vector<int> outcomes;
        // Same list order as the imported season: reverse file order.
        for (const TMatchEntry &e : season.Matches) {
            if (e.Round < round) {
                list.Append(e);
            } else if (e.Round == round) {
                // Only the goals are cleared here; otherwise this round's entry enters as stored.
                TMatchEntry upcoming = e;
                upcoming.HomeGoals = UnknownGoals;
                upcoming.AwayGoals = UnknownGoals;
                list.Append(upcoming);
            }
        }
        ComputeRatingTable(league, list, table);

        // The played entries' contents were reordered; the forecast entries keep
        // their places, so their results are found in the same walk.
        auto actual = season.Matches.begin();
        for (TMatchEntry &entry : list) {
            if (!entry.IsForecast())
                continue;
            // Advances to the next entry of this round in season order, the same order in which
            // the forecast entries were appended. Each forecast therefore meets its own result.
            while (actual->Round != round)
                ++actual;
            const int outcome = Outcome(*actual);
            ++actual;

            const TForecastResult forecast = ForecastEntry(history, profiles, league, list, entry);
            result.BaseRate.Add(baseRate, outcome);
            // The base rate stands in and the match is counted as unforecast. Skipping ahead keeps
            // the match's percentages out of the engine tally.
            if (forecast.NoReferenceData) {
                ++result.Unforecast;
                result.Engine.Add(baseRate, outcome);
                continue;
            }
            // Percentages become shares: 45, 30 and 25 give {0.45, 0.30, 0.25}.
            result.Engine.Add(
                { entry.HomeWinPct / 100.0, entry.DrawPct / 100.0, entry.AwayWinPct / 100.0 },
                outcome);
        }
    }
    return result;
}

} // namespace kelvora
