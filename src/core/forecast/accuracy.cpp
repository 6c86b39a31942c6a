/*
 * Measures how the classic engine's forecasts of played matches fared in one league.
 * ForecastPlayedRounds supplies each forecast from AccuracyFromRound on, and each one becomes a
 * TScoredMatch. Each is tallied overall, per round, against the base rate and into calibration
 * bins. Afterwards the bins get their ranges and averages, and the worst-scored matches are picked
 * out.
 */
#include "core/forecast/accuracy.h"

#include <algorithm>
#include <map>

namespace kelvora {

// The RPS of a single forecast, taken from a one-match TForecastScore so that it agrees exactly
// with the tallies.
double RankedProbabilityScore(const TOutcomeProbabilities &forecast, int outcome)
{
    TForecastScore one;
    one.Add(forecast, outcome);
    return one.MeanRps();
}

int CalibrationBin(double probability)
{
    // Truncation puts p in bin floor(p × CalibrationBins). The clamp sends p = 1 to the last bin
    // and anything negative to the first.
    return std::clamp(int(probability * CalibrationBins), 0, CalibrationBins - 1);
}

TLeagueAccuracy ComputeLeagueAccuracy(const TLeague &league, const TMatchList &matches,
                                      const THistoryAccess &history, const TProfileTable &profiles,
                                      const TRoundsProgress &progress)
{
    TLeagueAccuracy result;
    result.BaseRateShares = ReferenceBaseRate(history);

    // Maps the addresses of the list's entries to their positions. The callback's `actual` refers
    // into `matches`, so its address gives ListIndex.
    std::map<const TMatchEntry *, int> indexOf;
    int index = 0;
    for (const TMatchEntry &e : matches)
        indexOf[&e] = index++;

    std::array<double, CalibrationBins> forecastSums {};
    std::array<int, CalibrationBins> hits {};
    const bool finished = ForecastPlayedRounds(
        league, matches, history, profiles, AccuracyFromRound,
        [&](int round, const TMatchEntry &actual, const TMatchEntry &forecast,
            const TForecastResult &done) {
            TScoredMatch m;
            m.Round = round;
            m.HomeTeam = actual.HomeTeam;
            m.AwayTeam = actual.AwayTeam;
            m.HomeGoals = actual.HomeGoals;
            m.AwayGoals = actual.AwayGoals;
            m.HomeWinPct = forecast.HomeWinPct;
            m.DrawPct = forecast.DrawPct;
            m.AwayWinPct = forecast.AwayWinPct;
            m.Outcome = actual.HomeGoals > actual.AwayGoals ? 0
                : actual.HomeGoals == actual.AwayGoals      ? 1
                                                            : 2;
            m.Unforecast = done.NoReferenceData;
            // An unforecast match is scored here as even thirds, not as the base rate.
            m.Probabilities = m.Unforecast
                ? TOutcomeProbabilities { 1.0 / 3, 1.0 / 3, 1.0 / 3 }
                : TOutcomeProbabilities { forecast.HomeWinPct / 100.0, forecast.DrawPct / 100.0,
                                          forecast.AwayWinPct / 100.0 };
            m.Rps = RankedProbabilityScore(m.Probabilities, m.Outcome);
            m.ListIndex = indexOf.at(&actual);

            result.Engine.Add(m.Probabilities, m.Outcome);
            result.BaseRate.Add(result.BaseRateShares, m.Outcome);
            result.Unforecast += m.Unforecast ? 1 : 0;
            // Rounds arrive in ascending order with each round's matches together, so a new
            // summary starts whenever the round changes.
            if (result.Rounds.empty() || result.Rounds.back().Round != round)
                result.Rounds.push_back({ round, {}, {} });
            result.Rounds.back().Engine.Add(m.Probabilities, m.Outcome);
            result.Rounds.back().BaseRate.Add(result.BaseRateShares, m.Outcome);
            // All three probabilities of a match enter the bins, so the bin counts sum to three
            // times the number of matches. A bin's hit counts when that outcome happened.
            for (int k = 0; k < 3; ++k) {
                const double p = m.Probabilities[std::size_t(k)];
                const std::size_t bin = std::size_t(CalibrationBin(p));
                ++result.Calibration[bin].Count;
                forecastSums[bin] += p;
                hits[bin] += k == m.Outcome ? 1 : 0;
            }
            result.Matches.push_back(m);
        },
        progress);
    // A cancelled run keeps everything scored before the stop.
    result.Cancelled = !finished;

    for (int b = 0; b < CalibrationBins; ++b) {
        TCalibrationBin &bin = result.Calibration[std::size_t(b)];
        bin.From = double(b) / CalibrationBins;
        bin.To = double(b + 1) / CalibrationBins;
        // Empty bins keep their range but leave Forecast and Observed at their defaults.
        if (bin.Count > 0) {
            bin.Forecast = forecastSums[std::size_t(b)] / bin.Count;
            bin.Observed = double(hits[std::size_t(b)]) / bin.Count;
        }
    }

    result.Misses = result.Matches;
    // Highest RPS first. The sort is stable, so ties keep match order, and the list is then cut to
    // AccuracyMisses.
    std::stable_sort(result.Misses.begin(), result.Misses.end(),
                     [](const TScoredMatch &a, const TScoredMatch &b) { return a.Rps > b.Rps; });
    if (result.Misses.size() > std::size_t(AccuracyMisses))
        result.Misses.resize(std::size_t(AccuracyMisses));
    return result;
}

} // namespace kelvora
