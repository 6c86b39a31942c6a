/*
 * Scores forecasts of matches that were already played against their real results, round by round,
 * as if each round were still to come. ForecastPlayedRounds builds a league for every round that
 * holds only earlier results, computes its ratings and forecasts that round's matches. It hands
 * each forecast, with its played entry, to a callback. BacktestSeason adds those to TForecastScore
 * tallies for the engine, for the reference base rate and, where opening prices exist, for the
 * market. The score model runs on the same season through ModelForecastPlayedRounds and is tallied
 * the same way, optionally pooled with the market.
 */
#include "core/evaluation/backtest.h"

#include "core/forecast/match_forecast.h"
#include "core/league/ratings.h"
#include "core/model/model_backtest.h"

#include <cmath>
#include <set>

namespace kelvora {
namespace {

// Where a season's forecasts lean most on what came before it.
constexpr int EarlyRounds = 10;

// Gives the previous season linked to this one only when it is asked for and the season has one.
// Otherwise it gives nullopt, which the callers turn into a null pointer for the model.
std::optional<TLinkedSeason> LinkedPrevious(const TSeason &season, bool withPrevious)
{
    if (!withPrevious || !season.Previous)
        return std::nullopt;
    return LinkPreviousSeason(season.League, season.Previous->League, season.Previous->Matches);
}

} // namespace

// More home goals give 0, equal goals give 1, anything else gives 2. For example, 2–2 is 1 and 0–1
// is 2.
int MatchOutcome(const TMatchEntry &e)
{
    if (e.HomeGoals > e.AwayGoals)
        return 0;
    return e.HomeGoals == e.AwayGoals ? 1 : 2;
}

// Adds one match to every running sum. The header's means divide these sums by Matches.
void TForecastScore::Add(const TOutcomeProbabilities &forecast, int outcome)
{
    TOutcomeProbabilities actual {};
    // The result as a one-hot vector. outcome must be 0, 1 or 2.
    actual[static_cast<std::size_t>(outcome)] = 1.0;

    double cumulativeForecast = 0.0;
    double cumulativeActual = 0.0;
    double rps = 0.0;
    // RPS compares cumulative shares over the first two outcomes only, because the third
    // cumulative share is 1 on both sides. Halving keeps the score within 0..1. For {0.5, 0.3,
    // 0.2} and a home win: (0.5−1)² + (0.8−1)² = 0.29, so 0.145 is added.
    for (std::size_t k = 0; k < 2; ++k) {
        cumulativeForecast += forecast[k];
        cumulativeActual += actual[k];
        rps += (cumulativeForecast - cumulativeActual) * (cumulativeForecast - cumulativeActual);
    }
    RpsSum += rps / 2.0;

    // Brier sums the squared errors over all three outcomes. The same example gives 0.25 + 0.09 +
    // 0.04 = 0.38.
    for (std::size_t k = 0; k < 3; ++k)
        BrierSum += (forecast[k] - actual[k]) * (forecast[k] - actual[k]);

    // The 0.005 floor keeps a zero probability from giving an infinite loss; such a match adds −ln
    // 0.005 ≈ 5.3.
    LogLossSum -= std::log(std::max(forecast[static_cast<std::size_t>(outcome)], 0.005));

    std::size_t likeliest = 0;
    // The comparison is strict, so a tie keeps the earlier outcome: {0.4, 0.4, 0.2} counts as a
    // home pick.
    for (std::size_t k = 1; k < 3; ++k) {
        if (forecast[k] > forecast[likeliest])
            likeliest = k;
    }
    if (static_cast<int>(likeliest) == outcome)
        ++Hits;
    ++Matches;
}

// Merges another tally, for example when summing seasons. The result equals adding all of its
// matches one by one.
void TForecastScore::Add(const TForecastScore &other)
{
    Matches += other.Matches;
    RpsSum += other.RpsSum;
    BrierSum += other.BrierSum;
    LogLossSum += other.LogLossSum;
    Hits += other.Hits;
}

// Shares of home wins, draws and away wins over the reference records, which are numbered from 1
// to ReferenceRecordCount. For example, 5, 3 and 2 out of 10 records give {0.5, 0.3, 0.2}.
TOutcomeProbabilities ReferenceBaseRate(const THistoryAccess &history)
{
    std::array<double, 3> counts {};
    const int n = history.ReferenceRecordCount();
    for (int i = 1; i <= n; ++i) {
        const TReferenceRecord &r = history.Record(i);
        counts[r.HomeGoals > r.AwayGoals ? 0 : r.HomeGoals == r.AwayGoals ? 1 : 2] += 1.0;
    }
    // With no records the shares are even thirds, which also keeps the divisions below from
    // dividing by zero.
    if (n == 0)
        return { 1.0 / 3, 1.0 / 3, 1.0 / 3 };
    return { counts[0] / n, counts[1] / n, counts[2] / n };
}

bool ForecastPlayedRounds(const TLeague &league, const TMatchList &matches,
                          const THistoryAccess &history, const TProfileTable &profiles,
                          int fromRound, const TPlayedForecastDone &done,
                          const TRoundsProgress &progress)
{
    // The set keeps each qualifying round once and in ascending order, so rounds are worked oldest
    // first.
    std::set<int> rounds;
    for (const TMatchEntry &e : matches) {
        if (e.IsPlayed() && e.Round >= fromRound)
            rounds.insert(e.Round);
    }

    TRatingTable table;
    int roundsDone = 0;
    for (const int round : rounds) {
        // The share counts the rounds finished before this one. With four rounds the calls get 0,
        // 0.25, 0.5 and 0.75, and then 1.0 after the loop.
        if (progress && !progress(double(roundsDone) / double(rounds.size())))
            return false;
        ++roundsDone;
        // A fresh copy is taken each round, so the league one round works on never carries into
        // the next.
        TLeague copy = league;
        TMatchList list;
        for (const TMatchEntry &e : matches) {
            if (!e.IsPlayed())
                continue;
            if (e.Round < round) {
                list.Append(e);
            } else if (e.Round == round) {
                // This round's entries lose their goals and stored percentages, so nothing about
                // their result reaches the ratings or the forecast.
                TMatchEntry upcoming = e;
                upcoming.HomeGoals = UnknownGoals;
                upcoming.AwayGoals = UnknownGoals;
                upcoming.HomeWinPct = 0;
                upcoming.DrawPct = 0;
                upcoming.AwayWinPct = 0;
                list.Append(upcoming);
            }
        }
        // The same table object is handed to every round's computation.
        ComputeRatingTable(copy, list, table);

        // The played entries' contents were reordered; the forecast entries keep
        // their places, so their results are found in the same walk.
        auto actual = matches.begin();
        for (TMatchEntry &entry : list) {
            if (!entry.IsForecast())
                continue;
            // Pairs each forecast entry with the next played entry of this round in `matches`.
            // This works because the forecast entries were appended in that same order.
            while (!actual->IsPlayed() || actual->Round != round)
                ++actual;
            // ForecastEntry writes its percentages into `entry`, which the callback then reads.
            const TForecastResult forecast = ForecastEntry(history, profiles, copy, list, entry);
            done(round, *actual, entry, forecast);
            ++actual;
        }
    }
    // The final report's return value is ignored, because the work is already complete.
    if (progress)
        progress(1.0);
    return true;
}

// Runs the engine and, when `model` is given, the score model over the same season. Each tally
// gets only the matches its own forecaster produced.
TSeasonBacktest BacktestSeason(const TSeason &season, const THistoryAccess &history,
                               const TProfileTable &profiles, int fromRound,
                               const TModelConstants *model, std::optional<double> blendWeight,
                               bool withPrevious)
{
    TSeasonBacktest result;
    result.FileName = season.FileName;
    const TOutcomeProbabilities baseRate = ReferenceBaseRate(history);
    // Margin-free opening prices. This is empty when the entry has no prices, which keeps the
    // match out of every market tally.
    const auto market = [](const TMatchEntry &actual) {
        return ImpliedProbabilities(actual.OpeningOdds, TMarginRemoval::Proportional);
    };
    // With no progress callback the walk never stops early, so its return value is not needed.
    ForecastPlayedRounds(season.League, season.Matches, history, profiles, fromRound,
                         [&](int, const TMatchEntry &actual, const TMatchEntry &entry,
                             const TForecastResult &forecast) {
                             const int outcome = MatchOutcome(actual);
                             result.BaseRate.Add(baseRate, outcome);
                             // When the engine had no reference data the base rate stands in.
                             // Engine therefore still counts every match, while Unforecast records
                             // how many were filled this way.
                             const TOutcomeProbabilities engine = forecast.NoReferenceData
                                 ? baseRate
                                 : TOutcomeProbabilities { entry.HomeWinPct / 100.0,
                                                           entry.DrawPct / 100.0,
                                                           entry.AwayWinPct / 100.0 };
                             result.Unforecast += forecast.NoReferenceData ? 1 : 0;
                             result.Engine.Add(engine, outcome);
                             // EngineWhereMarket is scored on exactly the matches in Market, so
                             // both means cover the same matches.
                             if (const auto m = market(actual)) {
                                 result.Market.Add(*m, outcome);
                                 result.EngineWhereMarket.Add(engine, outcome);
                             }
                         });
    if (model) {
        result.HasModel = true;
        // Kept alive until ModelForecastPlayedRounds returns, since only its address is passed.
        const std::optional<TLinkedSeason> previous = LinkedPrevious(season, withPrevious);
        ModelForecastPlayedRounds(
            season.League, season.Matches, *model, fromRound,
            [&](int round, const TMatchEntry &actual, const TModelForecast &f) {
                result.Model.Add(f.Probabilities, MatchOutcome(actual));
                // Rounds up to EarlyRounds (10) are also counted in ModelEarly.
                if (round <= EarlyRounds)
                    result.ModelEarly.Add(f.Probabilities, MatchOutcome(actual));
                const auto m = market(actual);
                if (!m)
                    return;
                result.ModelWhereMarket.Add(f.Probabilities, MatchOutcome(actual));
                // The pool gives the model the weight *blendWeight against the market. It is
                // scored only on matches that have prices.
                if (blendWeight) {
                    result.Blend.Add(LogarithmicPool(f.Probabilities, *m, *blendWeight),
                                     MatchOutcome(actual));
                }
            },
            previous ? &*previous : nullptr);
    }
    return result;
}

// Works like the model half of BacktestSeason, but the market is scored from the model's own
// callback, so Market here covers the model's matches only.
TSeasonBacktest BacktestSeasonModel(const TSeason &season, const TModelConstants &model,
                                    int fromRound, bool withPrevious)
{
    TSeasonBacktest result;
    result.FileName = season.FileName;
    result.HasModel = true;
    const std::optional<TLinkedSeason> previous = LinkedPrevious(season, withPrevious);
    ModelForecastPlayedRounds(
        season.League, season.Matches, model, fromRound,
        [&](int round, const TMatchEntry &actual, const TModelForecast &f) {
            const int outcome = MatchOutcome(actual);
            result.Model.Add(f.Probabilities, outcome);
            if (round <= EarlyRounds)
                result.ModelEarly.Add(f.Probabilities, outcome);
            if (const auto m
                = ImpliedProbabilities(actual.OpeningOdds, TMarginRemoval::Proportional)) {
                result.Market.Add(*m, outcome);
                result.ModelWhereMarket.Add(f.Probabilities, outcome);
            }
        },
        previous ? &*previous : nullptr);
    return result;
}

} // namespace kelvora
