/*
 * Replays a league round by round through ForecastPlayedRounds and scores each forecast of a
 * played match against its result with the ranked probability score. The engine is scored beside
 * the reference base rate, an optional score model and the market prices. Each TScoredMatch feeds
 * the league-wide totals, the per-round totals and three calibration counters. After the replay
 * the counters become bins and the worst forecasts are picked out. The model is refitted only when
 * the round number changes, so matches must arrive grouped by round.
 */
#include "core/evaluation/accuracy.h"

#include "core/model/score_model.h"

#include <algorithm>
#include <map>
#include <optional>

namespace kelvora {
namespace {

// Counts each outcome of each forecast in the bin of its probability.
class TCalibrationCount
{
public:
    // A forecast adds three samples, one per outcome, so Count counts probabilities rather than
    // matches: (0.5, 0.3, 0.2) with a draw puts a miss in bin 5, a hit in bin 3 and a miss in bin
    // 2.
    void Add(const TOutcomeProbabilities &probabilities, int outcome)
    {
        for (int k = 0; k < 3; ++k) {
            const double p = probabilities[std::size_t(k)];
            const std::size_t bin = std::size_t(CalibrationBin(p));
            ++Counts[bin];
            ForecastSums[bin] += p;
            Hits[bin] += k == outcome ? 1 : 0;
        }
    }

    std::array<TCalibrationBin, CalibrationBins> Bins() const
    {
        std::array<TCalibrationBin, CalibrationBins> bins {};
        for (std::size_t b = 0; b < bins.size(); ++b) {
            TCalibrationBin &bin = bins[b];
            bin.From = double(b) / CalibrationBins;
            bin.To = double(b + 1) / CalibrationBins;
            bin.Count = Counts[b];
            // Empty bins keep Forecast and Observed at 0, so a division by zero is never made.
            if (bin.Count > 0) {
                bin.Forecast = ForecastSums[b] / bin.Count;
                bin.Observed = double(Hits[b]) / bin.Count;
            }
        }
        return bins;
    }

private:
    std::array<int, CalibrationBins> Counts {};
    std::array<double, CalibrationBins> ForecastSums {};
    std::array<int, CalibrationBins> Hits {};
};

} // namespace

double RankedProbabilityScore(const TOutcomeProbabilities &forecast, int outcome)
{
    // A one-match TForecastScore is used so that single scores and summed totals come from the
    // same formula.
    TForecastScore one;
    one.Add(forecast, outcome);
    return one.MeanRps();
}

int CalibrationBin(double probability)
{
    // For example, 0.35 gives bin 3. A probability of exactly 1.0 gives 10, which is clamped to
    // bin 9. Anything below 0 goes to bin 0.
    return std::clamp(int(probability * CalibrationBins), 0, CalibrationBins - 1);
}

TLeagueAccuracy ComputeLeagueAccuracy(const TLeague &league, const TMatchList &matches,
                                      const THistoryAccess &history, const TProfileTable &profiles,
                                      const TRoundsProgress &progress, const TModelConstants *model,
                                      const TLinkedSeason *previous)
{
    TLeagueAccuracy result;
    result.BaseRateShares = ReferenceBaseRate(history);

    // The callback gets references into `matches`, so an entry's address finds its list position;
    // at() throws if `actual` is not an element of `matches` itself.
    std::map<const TMatchEntry *, int> indexOf;
    int index = 0;
    for (const TMatchEntry &e : matches)
        indexOf[&e] = index++;

    TCalibrationCount engineCalibration;
    TCalibrationCount modelCalibration;
    TCalibrationCount marketCalibration;
    result.HasModel = model != nullptr;
    // The model fitted on the rounds before the one being scored.
    std::optional<TModelFit> fit;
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
            m.Outcome = MatchOutcome(actual);
            m.Unforecast = done.NoReferenceData;
            // A match the engine could not forecast is still scored, at one third each, so it
            // stays in the Engine and BaseRate totals.
            m.Probabilities = m.Unforecast
                ? TOutcomeProbabilities { 1.0 / 3, 1.0 / 3, 1.0 / 3 }
                : TOutcomeProbabilities { forecast.HomeWinPct / 100.0, forecast.DrawPct / 100.0,
                                          forecast.AwayWinPct / 100.0 };
            m.Rps = RankedProbabilityScore(m.Probabilities, m.Outcome);
            m.ListIndex = indexOf.at(&actual);

            result.Engine.Add(m.Probabilities, m.Outcome);
            result.BaseRate.Add(result.BaseRateShares, m.Outcome);
            result.Unforecast += m.Unforecast ? 1 : 0;
            // The first match of a new round opens its TRoundAccuracy and refits the model on the
            // earlier rounds, handing FitScoreModel the previous round's fit.
            if (result.Rounds.empty() || result.Rounds.back().Round != round) {
                result.Rounds.push_back({ round, {}, {}, {}, {} });
                if (model)
                    fit = FitScoreModel(league, matches, *model, round, fit ? &*fit : nullptr,
                                        previous);
            }
            TRoundAccuracy &roundScore = result.Rounds.back();
            roundScore.Engine.Add(m.Probabilities, m.Outcome);
            roundScore.BaseRate.Add(result.BaseRateShares, m.Outcome);
            engineCalibration.Add(m.Probabilities, m.Outcome);
            // Without `model`, fit stays empty and the match's model fields stay at 0.
            if (fit) {
                m.ModelProbabilities
                    = ForecastWithModel(*fit, actual.HomeTeam, actual.AwayTeam).Probabilities;
                m.ModelRps = RankedProbabilityScore(m.ModelProbabilities, m.Outcome);
                result.Model.Add(m.ModelProbabilities, m.Outcome);
                roundScore.Model.Add(m.ModelProbabilities, m.Outcome);
                modelCalibration.Add(m.ModelProbabilities, m.Outcome);
            }
            // Opening prices are taken when known, else closing ones. When ImpliedProbabilities
            // gives nothing, the match is left out of Market and of EngineWhereMarket and
            // ModelWhereMarket, so all three cover the same matches.
            const TOdds &odds
                = actual.OpeningOdds.IsKnown() ? actual.OpeningOdds : actual.ClosingOdds;
            if (const auto market = ImpliedProbabilities(odds, TMarginRemoval::Proportional)) {
                m.HasMarket = true;
                m.MarketProbabilities = *market;
                m.MarketRps = RankedProbabilityScore(*market, m.Outcome);
                result.Market.Add(*market, m.Outcome);
                result.EngineWhereMarket.Add(m.Probabilities, m.Outcome);
                if (fit)
                    result.ModelWhereMarket.Add(m.ModelProbabilities, m.Outcome);
                roundScore.Market.Add(*market, m.Outcome);
                marketCalibration.Add(*market, m.Outcome);
            }
            result.Matches.push_back(m);
        },
        progress);
    // A stopped replay keeps the rounds scored so far.
    result.Cancelled = !finished;

    result.Calibration = engineCalibration.Bins();
    result.ModelCalibration = modelCalibration.Bins();
    result.MarketCalibration = marketCalibration.Bins();

    // The stable sort on descending RPS keeps forecast order on ties, and the result is then cut
    // to the AccuracyMisses worst.
    result.Misses = result.Matches;
    std::stable_sort(result.Misses.begin(), result.Misses.end(),
                     [](const TScoredMatch &a, const TScoredMatch &b) { return a.Rps > b.Rps; });
    if (result.Misses.size() > std::size_t(AccuracyMisses))
        result.Misses.resize(std::size_t(AccuracyMisses));
    return result;
}

} // namespace kelvora
