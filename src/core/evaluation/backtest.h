#pragma once

#include "core/forecast/match_forecast.h"
#include "core/forecast/profile.h"
#include "core/forecast/reference_data.h"
#include "core/forecast/season_history.h"
#include "core/model/model_constants.h"
#include "core/odds/odds.h"

#include <array>
#include <functional>
#include <optional>

namespace kelvora {

// Running scores of a series of forecasts against real results.
class TForecastScore
{
public:
    // outcome: 0 home win, 1 draw, 2 away win.
    void Add(const TOutcomeProbabilities &forecast, int outcome);
    void Add(const TForecastScore &other);

    int Count() const { return Matches; }
    // Ranked probability score for the three ordered outcomes (lower is better).
    double MeanRps() const { return Matches ? RpsSum / Matches : 0.0; }
    // Brier score summed over the three outcomes (lower is better).
    double MeanBrier() const { return Matches ? BrierSum / Matches : 0.0; }
    // Negative log of the probability given to what happened; a 0 counts as 0.005.
    double MeanLogLoss() const { return Matches ? LogLossSum / Matches : 0.0; }
    // Share of matches whose most likely outcome (home before draw before away on
    // ties) happened.
    double HitRate() const { return Matches ? static_cast<double>(Hits) / Matches : 0.0; }

private:
    int Matches = 0;
    double RpsSum = 0.0;
    double BrierSum = 0.0;
    double LogLossSum = 0.0;
    int Hits = 0;
};

struct TSeasonBacktest
{
    QString FileName;
    TForecastScore Engine;
    TForecastScore BaseRate;
    // Matches the engine could not forecast (no vote left); scored with the base rate.
    int Unforecast = 0;
    // The score model on the same matches, when asked for.
    bool HasModel = false;
    TForecastScore Model;
    // The model on the matches of rounds 1 to 10 only.
    TForecastScore ModelEarly;
    // The market's margin-free opening prices (proportional rule) on the matches
    // that have them, and the engine and the model on those same matches.
    TForecastScore Market;
    TForecastScore EngineWhereMarket;
    TForecastScore ModelWhereMarket;
    // The model and the market pooled (LogarithmicPool, the model's weight as
    // asked) on the matches with prices, when asked with the model.
    TForecastScore Blend;
};

// The home, draw and away shares of the reference data's results.
TOutcomeProbabilities ReferenceBaseRate(const THistoryAccess &history);

// Told of each match forecast by ForecastPlayedRounds: its round, the played
// entry as the league holds it, the forecast entry made for it (percentages and
// RatingDiff set) and what the forecast did.
using TPlayedForecastDone
    = std::function<void(int round, const TMatchEntry &actual, const TMatchEntry &forecast,
                         const TForecastResult &result)>;
// Called before each round with the share of the rounds done; returning false
// stops the work there.
using TRoundsProgress = std::function<bool(double fraction)>;

// For each round r >= fromRound that has played entries: a league of the played
// entries of earlier rounds, in list order, with round r's played entries as
// forecast entries, the ratings computed with the league's settings and each
// forecast exactly as the program forecasts it. Unplayed entries take no part.
// Returns false when `progress` stopped the work.
bool ForecastPlayedRounds(const TLeague &league, const TMatchList &matches,
                          const THistoryAccess &history, const TProfileTable &profiles,
                          int fromRound, const TPlayedForecastDone &done,
                          const TRoundsProgress &progress = {});

// For each round r >= fromRound of the season: the league of the matches of
// earlier rounds, with round r's matches as forecast entries, forecast exactly as
// the program does and scored against the real results; the base rate scored
// beside it. With `model` the score model, fitted on the same earlier rounds, is
// scored too, and with `blendWeight` as well its pool with the market. With
// `withPrevious` the model takes the season's previous season in (when the
// season has one).
TSeasonBacktest BacktestSeason(const TSeason &season, const THistoryAccess &history,
                               const TProfileTable &profiles, int fromRound,
                               const TModelConstants *model = nullptr,
                               std::optional<double> blendWeight = std::nullopt,
                               bool withPrevious = false);

// The model alone as BacktestSeason scores it (Model, ModelEarly, and the
// market and the model where the season has prices); the classic engine takes
// no part.
TSeasonBacktest BacktestSeasonModel(const TSeason &season, const TModelConstants &model,
                                    int fromRound, bool withPrevious);

// 0 home win, 1 draw, 2 away win.
int MatchOutcome(const TMatchEntry &played);

} // namespace kelvora
