#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/evaluation/backtest.h"
#include "core/forecast/reference_data.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kelvora::cli {
int RunBacktest(const TArguments &arguments)
{
    if (arguments.Positional().isEmpty())
        throw EUsage(QStringLiteral("no season files given"));
    const int fromRound = arguments.Has(QStringLiteral("--from-round"))
        ? arguments.IntValue(QStringLiteral("--from-round"), 1, MaxRound)
        : 2;
    const TSeedPositions seed = SeedPositionsOption(arguments);

    const QString reference
        = arguments.Value(QStringLiteral("--reference"), DefaultReferenceDataPath());
    THistoryAccess history;
    const TLoaded<TReferenceLoadSummary> loaded = history.LoadReferenceData(reference);
    if (!loaded)
        throw EKelvora(loaded.Error().Text());
    const TProfileTable profiles;
    const bool withModel
        = arguments.Has(QStringLiteral("--model")) || arguments.Has(QStringLiteral("--model-file"));
    const TModelConstants model = withModel ? ModelConstantsOption(arguments) : TModelConstants {};

    QJsonArray seasons;
    TForecastScore engine;
    TForecastScore baseRate;
    TForecastScore modelScore;
    int unforecast = 0;
    for (const QString &fileName : arguments.Positional()) {
        const TSeason season = LoadSeason(fileName, seed).Value();
        const TSeasonBacktest result
            = BacktestSeason(season, history, profiles, fromRound, withModel ? &model : nullptr);
        engine.Add(result.Engine);
        baseRate.Add(result.BaseRate);
        modelScore.Add(result.Model);
        unforecast += result.Unforecast;
        QJsonObject seasonJson {
            { QStringLiteral("season"), fileName },
            { QStringLiteral("engine"), ScoreJson(result.Engine) },
            { QStringLiteral("baseRate"), ScoreJson(result.BaseRate) },
            { QStringLiteral("unforecast"), result.Unforecast },
        };
        if (withModel)
            seasonJson.insert(QStringLiteral("model"), ScoreJson(result.Model));
        seasons.append(seasonJson);
    }
    QJsonObject overall { { QStringLiteral("engine"), ScoreJson(engine) },
                          { QStringLiteral("baseRate"), ScoreJson(baseRate) },
                          { QStringLiteral("unforecast"), unforecast } };
    if (withModel)
        overall.insert(QStringLiteral("model"), ScoreJson(modelScore));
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
