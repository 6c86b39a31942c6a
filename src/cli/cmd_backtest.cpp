/*
 * Backtests one or more season files and prints a single JSON document with per-season and summed
 * scores. RunBacktest first checks the options: the starting round, the seed positions, the odds
 * prefixes, the forecaster, the blend weight and the value strategy. It then either hands off to
 * RunModelOnlyBacktest, which scores the score model alone, or loads the reference data and runs
 * BacktestSeason on each file. Each season's scores are added into running TForecastScore totals.
 * With a strategy, bets are simulated from a second accuracy pass over the same season, and those
 * results are combined at the end. All of RunBacktest's usage checks run before any season file is
 * loaded.
 */
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/evaluation/backtest.h"
#include "core/evaluation/value_strategy.h"
#include "core/forecast/reference_data.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace kelvora::cli {
namespace {

// Maps --forecaster to a TForecaster, with classic when the option is absent; any other word is an
// EUsage.
TForecaster ForecasterOption(const TArguments &arguments)
{
    const QString name = arguments.Value(QStringLiteral("--forecaster"), QStringLiteral("classic"));
    if (name == QLatin1String("classic"))
        return TForecaster::Classic;
    if (name == QLatin1String("model"))
        return TForecaster::Model;
    if (name == QLatin1String("blend"))
        return TForecaster::Blend;
    throw EUsage(QStringLiteral("unknown forecaster '%1'; use classic, model or blend").arg(name));
}

// The value strategy the options ask for, or none without --min-edge.
std::optional<TValueStrategy> StrategyOption(const TArguments &arguments, TForecaster forecaster,
                                             double blendWeight)
{
    // Without --min-edge there is no strategy, and --stake and --kelly-fraction are then never
    // read.
    if (!arguments.Has(QStringLiteral("--min-edge")))
        return std::nullopt;
    TValueStrategy strategy;
    strategy.Forecaster = forecaster;
    strategy.BlendWeight = blendWeight;
    strategy.MinEdge = arguments.DoubleValue(QStringLiteral("--min-edge"), 0.0);
    // The stake rule defaults to flat; only flat and kelly are accepted.
    const QString stake = arguments.Value(QStringLiteral("--stake"), QStringLiteral("flat"));
    if (stake == QLatin1String("kelly"))
        strategy.Stake = TStakeRule::Kelly;
    else if (stake != QLatin1String("flat"))
        throw EUsage(QStringLiteral("unknown stake '%1'; use flat or kelly").arg(stake));
    // When --kelly-fraction is absent, KellyFraction keeps TValueStrategy's own value. The range
    // (0, 1] is checked even for a flat stake: 1 passes, while 0 or 1.5 throws.
    strategy.KellyFraction
        = arguments.DoubleValue(QStringLiteral("--kelly-fraction"), strategy.KellyFraction);
    if (strategy.KellyFraction <= 0.0 || strategy.KellyFraction > 1.0)
        throw EUsage(QStringLiteral("--kelly-fraction takes a number above 0 and at most 1"));
    // A strategy needs --odds, the price prefixes LoadSeason is given; this check comes after the
    // other strategy option errors.
    if (!arguments.Has(QStringLiteral("--odds")))
        throw EUsage(QStringLiteral("--min-edge needs --odds to know the prices"));
    return strategy;
}

// Summarises one strategy result; yield95 is the pair [YieldLow, YieldHigh]. The bet list is added
// only with withBets and a league to name the teams, so the combined result, passed a null league,
// never lists bets.
QJsonObject StrategyJson(const TStrategyResult &result, const TLeague *league, bool withBets)
{
    QJsonObject json {
        { QStringLiteral("bets"), result.Count() },
        { QStringLiteral("hitRate"), result.HitRate() },
        { QStringLiteral("staked"), result.Staked },
        { QStringLiteral("profit"), result.Profit },
        { QStringLiteral("yield"), result.Yield() },
        { QStringLiteral("maxDrawdown"), result.MaxDrawdown },
        { QStringLiteral("yield95"), QJsonArray { result.YieldLow, result.YieldHigh } },
    };
    if (withBets && league) {
        QJsonArray bets;
        for (const TValueBet &bet : result.Bets) {
            bets.append(QJsonObject {
                { QStringLiteral("round"), bet.Round },
                { QStringLiteral("home"), league->Teams[bet.HomeTeam].Name },
                { QStringLiteral("away"), league->Teams[bet.AwayTeam].Name },
                { QStringLiteral("outcome"), bet.Outcome },
                { QStringLiteral("probability"), bet.Probability },
                { QStringLiteral("price"), bet.Price },
                { QStringLiteral("edge"), bet.Edge },
                { QStringLiteral("stake"), bet.Stake },
                { QStringLiteral("won"), bet.Won },
                { QStringLiteral("profit"), bet.Profit },
            });
        }
        json.insert(QStringLiteral("list"), bets);
    }
    return json;
}

// The score model alone, for measuring its settings: the classic engine and the
// reference data take no part.
int RunModelOnlyBacktest(const TArguments &arguments, TSeedPositions seed,
                         const QStringList &oddsPrefixes, int fromRound, bool withPrevious)
{
    // Only the model constants are loaded here; no reference data is read on this path.
    const TModelConstants model = ModelConstantsOption(arguments);
    QJsonArray seasons;
    TForecastScore overall;
    TForecastScore early;
    TForecastScore market;
    TForecastScore modelWhereMarket;
    for (const QString &fileName : arguments.Positional()) {
        const TSeason season = LoadSeason(fileName, seed, oddsPrefixes).Value();
        // With withPrevious the model also takes in the previous season that LoadSeason found
        // through the seed positions.
        const TSeasonBacktest result = BacktestSeasonModel(season, model, fromRound, withPrevious);
        overall.Add(result.Model);
        early.Add(result.ModelEarly);
        market.Add(result.Market);
        modelWhereMarket.Add(result.ModelWhereMarket);
        // previousSeason records, for each file, whether a previous season was found.
        seasons.append(
            QJsonObject { { QStringLiteral("season"), fileName },
                          { QStringLiteral("model"), ScoreJson(result.Model) },
                          { QStringLiteral("previousSeason"), season.Previous != nullptr } });
    }
    // The early totals come from each result's ModelEarly and are printed under modelRoundsTo10.
    QJsonObject overallJson { { QStringLiteral("model"), ScoreJson(overall) },
                              { QStringLiteral("modelRoundsTo10"), ScoreJson(early) } };
    // The market block appears only when at least one season had priced matches, beside the model
    // scored on those same matches.
    if (market.Count() > 0) {
        QJsonObject marketJson = ScoreJson(market);
        marketJson.insert(QStringLiteral("modelOnSameMatches"), ScoreJson(modelWhereMarket));
        overallJson.insert(QStringLiteral("market"), marketJson);
    }
    PrintJson(QJsonObject { { QStringLiteral("fromRound"), fromRound },
                            { QStringLiteral("seasons"), seasons },
                            { QStringLiteral("overall"), overallJson } });
    return 0;
}

} // namespace

int RunBacktest(const TArguments &arguments)
{
    // At least one season file is required.
    if (arguments.Positional().isEmpty())
        throw EUsage(QStringLiteral("no season files given"));
    // --from-round must lie in 1..MaxRound; without the option, scoring starts at round 2.
    const int fromRound = arguments.Has(QStringLiteral("--from-round"))
        ? arguments.IntValue(QStringLiteral("--from-round"), 1, MaxRound)
        : 2;
    const TSeedPositions seed = SeedPositionsOption(arguments);
    const bool withPrevious = arguments.Has(QStringLiteral("--with-previous"));
    // --with-previous relies on the previous seasons that --positions previous finds, so any other
    // seed is rejected.
    if (withPrevious && seed != TSeedPositions::Previous)
        throw EUsage(QStringLiteral("--with-previous finds the previous seasons as --positions "
                                    "previous does; leave out --positions none"));
    // --odds is a comma list with empty parts dropped, so "a,,b" gives a and b; without the option
    // the list is empty.
    const QStringList oddsPrefixes
        = arguments.Value(QStringLiteral("--odds")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const TForecaster forecaster = ForecasterOption(arguments);
    // No weight beat the market alone on the development seasons
    // (docs/odds-and-value.md), so the blend has no default: it is a measurement.
    if (forecaster == TForecaster::Blend && !arguments.Has(QStringLiteral("--blend-weight")))
        throw EUsage(QStringLiteral("the blend needs --blend-weight W, the model's weight 0..1"));
    // The weight is read and range-checked for every forecaster and is 0 when absent; only the
    // blend passes it on.
    const double blendWeight = arguments.DoubleValue(QStringLiteral("--blend-weight"), 0.0);
    if (blendWeight < 0.0 || blendWeight > 1.0)
        throw EUsage(QStringLiteral("--blend-weight takes a number from 0 to 1"));
    // The strategy bets with the same forecaster and blend weight that the scores use.
    const std::optional<TValueStrategy> strategy
        = StrategyOption(arguments, forecaster, blendWeight);
    // --model-only allows only the model forecaster and no strategy; it skips the reference data
    // entirely.
    if (arguments.Has(QStringLiteral("--model-only"))) {
        if (forecaster != TForecaster::Model || strategy)
            throw EUsage(QStringLiteral("--model-only goes with --forecaster model and without "
                                        "--min-edge"));
        return RunModelOnlyBacktest(arguments, seed, oddsPrefixes, fromRound, withPrevious);
    }

    const QString reference
        = arguments.Value(QStringLiteral("--reference"), DefaultReferenceDataPath());
    THistoryAccess history;
    const TLoaded<TReferenceLoadSummary> loaded = history.LoadReferenceData(reference);
    // Unlike the accuracy command, a load warning is not printed here.
    if (!loaded)
        throw EKelvora(loaded.Error().Text());
    const TProfileTable profiles;
    // The model and the blend need the score model's constants.
    const bool withModel = arguments.Has(QStringLiteral("--model"))
        || arguments.Has(QStringLiteral("--model-file")) || withPrevious
        || forecaster != TForecaster::Classic;
    const TModelConstants model = withModel ? ModelConstantsOption(arguments) : TModelConstants {};
    const bool withBlend = forecaster == TForecaster::Blend;

    QJsonArray seasons;
    TForecastScore engine;
    TForecastScore baseRate;
    TForecastScore modelScore;
    TForecastScore modelEarly;
    TForecastScore market;
    TForecastScore engineWhereMarket;
    TForecastScore modelWhereMarket;
    TForecastScore blend;
    std::vector<TStrategyResult> strategyResults;
    int unforecast = 0;
    for (const QString &fileName : arguments.Positional()) {
        const TSeason season = LoadSeason(fileName, seed, oddsPrefixes).Value();
        // The model pointer is null without the model, and the blend weight is passed only for the
        // blend.
        const TSeasonBacktest result = BacktestSeason(
            season, history, profiles, fromRound, withModel ? &model : nullptr,
            withBlend ? std::optional<double>(blendWeight) : std::nullopt, withPrevious);
        // Every total is added each season; only those the options ask for are printed.
        engine.Add(result.Engine);
        baseRate.Add(result.BaseRate);
        modelScore.Add(result.Model);
        modelEarly.Add(result.ModelEarly);
        market.Add(result.Market);
        engineWhereMarket.Add(result.EngineWhereMarket);
        modelWhereMarket.Add(result.ModelWhereMarket);
        blend.Add(result.Blend);
        unforecast += result.Unforecast;
        QJsonObject seasonJson {
            { QStringLiteral("season"), fileName },
            { QStringLiteral("engine"), ScoreJson(result.Engine) },
            { QStringLiteral("baseRate"), ScoreJson(result.BaseRate) },
            { QStringLiteral("unforecast"), result.Unforecast },
        };
        // previousSeason is reported only with --with-previous, since the model uses no previous
        // season otherwise.
        if (withModel) {
            seasonJson.insert(QStringLiteral("model"), ScoreJson(result.Model));
            if (withPrevious)
                seasonJson.insert(QStringLiteral("previousSeason"), season.Previous != nullptr);
        }
        if (result.Market.Count() > 0)
            seasonJson.insert(QStringLiteral("market"), ScoreJson(result.Market));
        if (withBlend)
            seasonJson.insert(QStringLiteral("blend"), ScoreJson(result.Blend));
        if (strategy) {
            // The previous season is linked to this league only when --with-previous is given and
            // LoadSeason found one; otherwise the accuracy pass runs without it.
            const std::optional<TLinkedSeason> previous = withPrevious && season.Previous
                ? std::optional<TLinkedSeason>(LinkPreviousSeason(
                    season.League, season.Previous->League, season.Previous->Matches))
                : std::nullopt;
            const TLeagueAccuracy accuracy = ComputeLeagueAccuracy(
                season.League, season.Matches, history, profiles, {}, withModel ? &model : nullptr,
                previous ? &*previous : nullptr);
            // Each season's result is kept so that CombineStrategyResults can sum them into the
            // overall block.
            strategyResults.push_back(RunValueStrategy(accuracy, season.Matches, *strategy));
            // --bets adds each season's bet list, named through that season's league.
            seasonJson.insert(QStringLiteral("strategy"),
                              StrategyJson(strategyResults.back(), &season.League,
                                           arguments.Has(QStringLiteral("--bets"))));
        }
        seasons.append(seasonJson);
    }
    QJsonObject overall { { QStringLiteral("engine"), ScoreJson(engine) },
                          { QStringLiteral("baseRate"), ScoreJson(baseRate) },
                          { QStringLiteral("unforecast"), unforecast } };
    if (withModel) {
        overall.insert(QStringLiteral("model"), ScoreJson(modelScore));
        overall.insert(QStringLiteral("modelRoundsTo10"), ScoreJson(modelEarly));
    }
    // The market where seasons had prices, and the others on those same matches.
    if (market.Count() > 0) {
        QJsonObject marketJson = ScoreJson(market);
        marketJson.insert(QStringLiteral("engineOnSameMatches"), ScoreJson(engineWhereMarket));
        if (withModel)
            marketJson.insert(QStringLiteral("modelOnSameMatches"), ScoreJson(modelWhereMarket));
        overall.insert(QStringLiteral("market"), marketJson);
    }
    // The blend total carries the weight it was measured with.
    if (withBlend) {
        QJsonObject blendJson = ScoreJson(blend);
        blendJson.insert(QStringLiteral("weight"), blendWeight);
        overall.insert(QStringLiteral("blend"), blendJson);
    }
    if (strategy) {
        // Combined over all seasons, without a bet list, with the strategy's edge and stake rule
        // added.
        QJsonObject strategyJson
            = StrategyJson(CombineStrategyResults(strategyResults), nullptr, false);
        strategyJson.insert(QStringLiteral("minEdge"), strategy->MinEdge);
        strategyJson.insert(QStringLiteral("stake"),
                            strategy->Stake == TStakeRule::Flat ? QStringLiteral("flat")
                                                                : QStringLiteral("kelly"));
        // Figures of the past, not a promise about the future.
        strategyJson.insert(QStringLiteral("note"),
                            QStringLiteral("a past yield is no promise of a future one"));
        overall.insert(QStringLiteral("strategy"), strategyJson);
    }
    // The header names the reference file and its record count, so that runs on different
    // reference data can be told apart.
    PrintJson(QJsonObject {
        { QStringLiteral("reference"), reference },
        { QStringLiteral("referenceRecords"), history.ReferenceRecordCount() },
        { QStringLiteral("fromRound"), fromRound },
        { QStringLiteral("seasons"), seasons },
        { QStringLiteral("overall"), overall },
    });
    return 0;
}

} // namespace kelvora::cli
