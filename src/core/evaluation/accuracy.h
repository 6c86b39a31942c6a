#pragma once

#include "core/evaluation/backtest.h"
#include "core/forecast/match_forecast.h"
#include "core/model/model_constants.h"
#include "core/model/previous_season.h"

#include <array>
#include <vector>

namespace kelvora {

// Rounds before this one are never scored: the first round has no form and no
// ratings to forecast from.
inline constexpr int AccuracyFromRound = 2;
inline constexpr int CalibrationBins = 10;
inline constexpr int AccuracyMisses = 10;

// One played match forecast as the engine would have forecast it before its round.
struct TScoredMatch
{
    int Round = 0;
    quint16 HomeTeam = 0;
    quint16 AwayTeam = 0;
    quint16 HomeGoals = 0;
    quint16 AwayGoals = 0;
    // The percentages the engine gave (0, 0, 0 when it could not forecast).
    quint16 HomeWinPct = 0;
    quint16 DrawPct = 0;
    quint16 AwayWinPct = 0;
    // What was scored: the percentages as probabilities, or one third each.
    TOutcomeProbabilities Probabilities {};
    // 0 home win, 1 draw, 2 away win.
    int Outcome = 0;
    double Rps = 0.0;
    bool Unforecast = false;
    // The score model's forecast of the match from the same earlier rounds (when
    // the accuracy was computed with model constants).
    TOutcomeProbabilities ModelProbabilities {};
    double ModelRps = 0.0;
    // The market's margin-free probabilities (proportional rule) from the
    // entry's opening prices, else its closing ones, when it has either.
    bool HasMarket = false;
    TOutcomeProbabilities MarketProbabilities {};
    double MarketRps = 0.0;
    // Place of the played entry in the league's list, from 0 at the head.
    int ListIndex = 0;
};

struct TRoundAccuracy
{
    int Round = 0;
    TForecastScore Engine;
    TForecastScore BaseRate;
    TForecastScore Model;
    TForecastScore Market;
};

// Forecast probabilities of one tenth of the range, each outcome of each match
// counting once.
struct TCalibrationBin
{
    double From = 0.0;
    double To = 0.0;
    int Count = 0;
    // Mean forecast probability of the bin (0 when empty).
    double Forecast = 0.0;
    // Share of the bin's outcomes that happened (0 when empty).
    double Observed = 0.0;
};

struct TLeagueAccuracy
{
    TForecastScore Engine;
    // The reference data's shares of home wins, draws and away wins, scored on
    // the same matches.
    TForecastScore BaseRate;
    TOutcomeProbabilities BaseRateShares {};
    // Matches the engine could not forecast; scored as one third each.
    int Unforecast = 0;
    std::vector<TRoundAccuracy> Rounds;
    std::array<TCalibrationBin, CalibrationBins> Calibration {};
    // The score model scored on the same matches (HasModel), with its calibration.
    bool HasModel = false;
    TForecastScore Model;
    std::array<TCalibrationBin, CalibrationBins> ModelCalibration {};
    // The market scored on the matches with prices, and the engine and the model
    // on those same matches, so that the three compare like for like.
    TForecastScore Market;
    TForecastScore EngineWhereMarket;
    TForecastScore ModelWhereMarket;
    std::array<TCalibrationBin, CalibrationBins> MarketCalibration {};
    bool HasMarket() const { return Market.Count() > 0; }
    // The AccuracyMisses matches of highest RPS, highest first (in the order of
    // Matches on ties).
    std::vector<TScoredMatch> Misses;
    // Every scored match in the order forecast (rounds ascending, list order within).
    std::vector<TScoredMatch> Matches;
    // The progress callback stopped the work; the figures are incomplete.
    bool Cancelled = false;

    // No match could be scored: the league has no played match after its first round.
    bool TooShort() const { return !Cancelled && Engine.Count() == 0; }
};

// The ranked probability score of one forecast (halved; outcomes ordered home,
// draw, away), as TForecastScore sums it.
double RankedProbabilityScore(const TOutcomeProbabilities &forecast, int outcome);

// The calibration bin of a probability: floor(p x 10), 1.0 going to the last bin.
int CalibrationBin(double probability);

// Forecasts every played match of rounds AccuracyFromRound and later from the
// league's played matches of earlier rounds (ForecastPlayedRounds) and scores
// the forecasts against the results. `progress` may stop the work; the result
// then says Cancelled. With `model` the score model, fitted on the same earlier
// rounds, is scored beside the engine; with `previous` as well, the model takes
// the previous season in.
TLeagueAccuracy ComputeLeagueAccuracy(const TLeague &league, const TMatchList &matches,
                                      const THistoryAccess &history, const TProfileTable &profiles,
                                      const TRoundsProgress &progress = {},
                                      const TModelConstants *model = nullptr,
                                      const TLinkedSeason *previous = nullptr);

} // namespace kelvora
