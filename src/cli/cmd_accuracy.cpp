/*
 * Scores the forecasts for one league file's played matches and prints the result as a single JSON
 * document. RunAccuracy opens the league, and also its previous season when the score model is
 * asked for. It then loads the reference data into a THistoryAccess and passes league, matches,
 * history and profiles to ComputeLeagueAccuracy; the model joins only when WantsModel says so. The
 * result is laid out as an overall block, per-round scores, calibration bins and misses, plus
 * model and market blocks when they exist. The reference data must load before any scoring: a
 * failed load throws EKelvora, while a load warning only goes to standard error.
 */
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/evaluation/accuracy.h"
#include "core/forecast/reference_data.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>

namespace kelvora::cli {
namespace {

// Writes one object per calibration bin, in array order, with the bin's range, its match count and
// its forecast and observed values; every bin is written whatever its count.
QJsonArray CalibrationJson(const std::array<TCalibrationBin, CalibrationBins> &bins)
{
    QJsonArray calibration;
    for (const TCalibrationBin &b : bins)
        calibration.append(QJsonObject { { QStringLiteral("from"), b.From },
                                         { QStringLiteral("to"), b.To },
                                         { QStringLiteral("count"), b.Count },
                                         { QStringLiteral("forecast"), b.Forecast },
                                         { QStringLiteral("observed"), b.Observed } });
    return calibration;
}

} // namespace

int RunAccuracy(const TArguments &arguments)
{
    // Exactly one positional word, the league file; any other count is an EUsage.
    const QString input = arguments.RequirePositional(1, 0, QStringLiteral("league file name"));
    // Passing the arguments lets OpenLeague find the previous season when the model is asked for;
    // otherwise opened.Previous stays empty and the model gets a null pointer below.
    const TOpenedLeague opened = OpenLeague(input, &arguments);

    // --reference replaces the installed reference data file.
    const QString reference
        = arguments.Value(QStringLiteral("--reference"), DefaultReferenceDataPath());
    THistoryAccess history;
    const TLoaded<TReferenceLoadSummary> loaded = history.LoadReferenceData(reference);
    // A failed load stops the command; a warning alone is printed and scoring goes on.
    if (!loaded)
        throw EKelvora(loaded.Error().Text());
    if (!loaded->Warning.isEmpty())
        std::fprintf(stderr, "kelvora-cli: %s\n", loaded->Warning.toLocal8Bit().constData());
    const TProfileTable profiles;

    const bool withModel = WantsModel(arguments);
    // Without the model the constants stay default-constructed and are never used, because a null
    // pointer is passed in their place.
    const TModelConstants model = withModel ? ModelConstantsOption(arguments) : TModelConstants {};

    const TLeagueAccuracy accuracy = ComputeLeagueAccuracy(
        opened.League, opened.Matches, history, profiles, {}, withModel ? &model : nullptr,
        opened.Previous ? &*opened.Previous : nullptr);
    // Measures of no match would read as a perfect score.
    if (accuracy.TooShort())
        throw EKelvora(QStringLiteral("The league %1 has no played match after its first round; "
                                      "there is nothing to score.")
                           .arg(input));

    QJsonArray rounds;
    for (const TRoundAccuracy &r : accuracy.Rounds) {
        QJsonObject round { { QStringLiteral("round"), r.Round },
                            { QStringLiteral("matches"), r.Engine.Count() },
                            { QStringLiteral("rps"), r.Engine.MeanRps() },
                            { QStringLiteral("baseRps"), r.BaseRate.MeanRps() } };
        if (withModel)
            round.insert(QStringLiteral("modelRps"), r.Model.MeanRps());
        // Market fields appear only in rounds that had priced matches, so a round without prices
        // carries no marketRps key.
        if (r.Market.Count() > 0) {
            round.insert(QStringLiteral("marketMatches"), r.Market.Count());
            round.insert(QStringLiteral("marketRps"), r.Market.MeanRps());
        }
        rounds.append(round);
    }
    QJsonArray misses;
    // Each miss carries its place in the match list, its teams and goals, the three percentages
    // forecast for it, whether it was forecast at all, and its RPS.
    for (const TScoredMatch &m : accuracy.Misses)
        misses.append(QJsonObject {
            { QStringLiteral("index"), m.ListIndex },
            { QStringLiteral("round"), m.Round },
            { QStringLiteral("home"), m.HomeTeam },
            { QStringLiteral("away"), m.AwayTeam },
            { QStringLiteral("homeGoals"), m.HomeGoals },
            { QStringLiteral("awayGoals"), m.AwayGoals },
            { QStringLiteral("homeWinPct"), m.HomeWinPct },
            { QStringLiteral("drawPct"), m.DrawPct },
            { QStringLiteral("awayWinPct"), m.AwayWinPct },
            { QStringLiteral("unforecast"), m.Unforecast },
            { QStringLiteral("rps"), m.Rps },
        });

    // The engine's four measures sit beside the base rate's, both computed over the same scored
    // matches, together with the count of matches left unforecast.
    QJsonObject document {
        { QStringLiteral("overall"),
          QJsonObject {
              { QStringLiteral("matches"), accuracy.Engine.Count() },
              { QStringLiteral("rps"), accuracy.Engine.MeanRps() },
              { QStringLiteral("brier"), accuracy.Engine.MeanBrier() },
              { QStringLiteral("logLoss"), accuracy.Engine.MeanLogLoss() },
              { QStringLiteral("hitRate"), accuracy.Engine.HitRate() },
              { QStringLiteral("baseRps"), accuracy.BaseRate.MeanRps() },
              { QStringLiteral("baseBrier"), accuracy.BaseRate.MeanBrier() },
              { QStringLiteral("baseLogLoss"), accuracy.BaseRate.MeanLogLoss() },
              { QStringLiteral("baseHitRate"), accuracy.BaseRate.HitRate() },
              { QStringLiteral("unforecast"), accuracy.Unforecast },
          } },
        { QStringLiteral("rounds"), rounds },
        { QStringLiteral("calibration"), CalibrationJson(accuracy.Calibration) },
        { QStringLiteral("misses"), misses },
    };
    // The model block repeats the four measures and the match count, with its own calibration
    // bins.
    if (withModel) {
        QJsonObject modelJson = ScoreJson(accuracy.Model);
        modelJson.insert(QStringLiteral("calibration"), CalibrationJson(accuracy.ModelCalibration));
        document.insert(QStringLiteral("model"), modelJson);
    }
    // The market only where the league has prices, beside the others scored on
    // the same matches.
    if (accuracy.HasMarket()) {
        QJsonObject marketJson = ScoreJson(accuracy.Market);
        marketJson.insert(QStringLiteral("calibration"),
                          CalibrationJson(accuracy.MarketCalibration));
        marketJson.insert(QStringLiteral("engineOnSameMatches"),
                          ScoreJson(accuracy.EngineWhereMarket));
        if (withModel) {
            marketJson.insert(QStringLiteral("modelOnSameMatches"),
                              ScoreJson(accuracy.ModelWhereMarket));
        }
        document.insert(QStringLiteral("market"), marketJson);
    }
    // The document goes to standard output; the command then returns 0, its success status.
    PrintJson(document);
    return 0;
}

} // namespace kelvora::cli
