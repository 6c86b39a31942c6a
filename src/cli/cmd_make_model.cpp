#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/io/file_access.h"
#include "core/model/model_training.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace kelvora::cli {
namespace {

double DoubleOption(const TArguments &arguments, const QString &option, double fallback)
{
    if (!arguments.Has(option))
        return fallback;
    bool ok = false;
    const double value = arguments.Value(option).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw EUsage(QStringLiteral("%1 takes a number").arg(option));
    return value;
}

} // namespace

int RunMakeModel(const TArguments &arguments)
{
    const QString output = arguments.Value(QStringLiteral("--output"));
    if (output.isEmpty())
        throw EUsage(QStringLiteral("--output FILE.json is required"));
    if (arguments.Positional().isEmpty())
        throw EUsage(QStringLiteral("no season files given"));
    const TSeedPositions seed = SeedPositionsOption(arguments);

    // The settings the backtest chose (docs/score-model.md).
    TModelSettings settings;
    settings.Decay = DoubleOption(arguments, QStringLiteral("--decay"), DefaultModelSettings.Decay);
    settings.PriorScale
        = DoubleOption(arguments, QStringLiteral("--prior-scale"), DefaultModelSettings.PriorScale);
    settings.Rho = DoubleOption(arguments, QStringLiteral("--rho"), DefaultModelSettings.Rho);
    settings.DrawFactor
        = DoubleOption(arguments, QStringLiteral("--draw-factor"), DefaultModelSettings.DrawFactor);
    settings.PlaceBands = arguments.Has(QStringLiteral("--bands"))
        ? arguments.IntValue(QStringLiteral("--bands"), 1, 100)
        : DefaultModelSettings.PlaceBands;
    settings.Correlated = arguments.Has(QStringLiteral("--correlated"));
    if (settings.PriorScale <= 0.0 || settings.DrawFactor <= 0.0 || settings.Decay < 0.0)
        throw EUsage(QStringLiteral("--prior-scale and --draw-factor must be above 0, --decay "
                                    "not below 0"));

    QList<QRegularExpression> excluded;
    for (const QString &pattern :
         arguments.Value(QStringLiteral("--exclude")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        excluded.append(QRegularExpression::fromWildcard(pattern));

    std::vector<TSeason> seasons;
    for (const QString &fileName : arguments.Positional()) {
        if (!ExcludedSeason(fileName, excluded))
            seasons.push_back(LoadSeason(fileName, seed).Value());
    }
    const TModelConstants constants = LearnModelConstants(seasons, settings);
    WriteFileAtomically(output, ModelConstantsJson(constants));
    PrintText(
        QStringLiteral("model constants from %1 written to %2\n").arg(constants.TrainedOn, output));
    return 0;
}

} // namespace kelvora::cli
