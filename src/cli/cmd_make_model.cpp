/*
 * Implements the make-model command: it loads the season files given as arguments, drops those
 * whose names match an --exclude pattern and learns model constants from the rest. The settings
 * come from the options or from DefaultModelSettings. The constants are then written as JSON to
 * the --output file.
 */
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/io/file_access.h"
#include "core/model/model_training.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace kelvora::cli {

int RunMakeModel(const TArguments &arguments)
{
    const QString output = arguments.Value(QStringLiteral("--output"));
    // Both an output file and at least one season file are required before any setting is read.
    if (output.isEmpty())
        throw EUsage(QStringLiteral("--output FILE.json is required"));
    if (arguments.Positional().isEmpty())
        throw EUsage(QStringLiteral("no season files given"));
    const TSeedPositions seed = SeedPositionsOption(arguments);

    // The settings the backtest chose (docs/score-model.md).
    TModelSettings settings;
    settings.Decay = arguments.DoubleValue(QStringLiteral("--decay"), DefaultModelSettings.Decay);
    settings.PriorScale
        = arguments.DoubleValue(QStringLiteral("--prior-scale"), DefaultModelSettings.PriorScale);
    settings.Rho = arguments.DoubleValue(QStringLiteral("--rho"), DefaultModelSettings.Rho);
    settings.DrawFactor
        = arguments.DoubleValue(QStringLiteral("--draw-factor"), DefaultModelSettings.DrawFactor);
    // --bands is read only when given, and is then limited to 1..100.
    settings.PlaceBands = arguments.Has(QStringLiteral("--bands"))
        ? arguments.IntValue(QStringLiteral("--bands"), 1, 100)
        : DefaultModelSettings.PlaceBands;
    // --correlated is a plain flag: it is on only when present and takes no default from
    // DefaultModelSettings.
    settings.Correlated = arguments.Has(QStringLiteral("--correlated"));
    settings.PreviousWeight = arguments.DoubleValue(QStringLiteral("--previous-weight"),
                                                    DefaultModelSettings.PreviousWeight);
    settings.ShotsWeight
        = arguments.DoubleValue(QStringLiteral("--shots-weight"), DefaultModelSettings.ShotsWeight);
    // Both weights must lie in 0..10; the check below also needs the prior scale and draw factor
    // above 0 and the decay not below 0.
    if (settings.PreviousWeight < 0.0 || settings.PreviousWeight > 10.0
        || settings.ShotsWeight < 0.0 || settings.ShotsWeight > 10.0)
        throw EUsage(QStringLiteral("--previous-weight and --shots-weight take a number from 0 "
                                    "to 10"));
    if (settings.PriorScale <= 0.0 || settings.DrawFactor <= 0.0 || settings.Decay < 0.0)
        throw EUsage(QStringLiteral("--prior-scale and --draw-factor must be above 0, --decay "
                                    "not below 0"));

    QList<QRegularExpression> excluded;
    // --exclude is a comma-separated list of wildcard patterns; empty parts are skipped, so an
    // absent option excludes nothing.
    for (const QString &pattern :
         arguments.Value(QStringLiteral("--exclude")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        excluded.append(QRegularExpression::fromWildcard(pattern));

    std::vector<TSeason> seasons;
    for (const QString &fileName : arguments.Positional()) {
        // Each kept season is loaded with the same seed positions, in the order the files were
        // given.
        if (!ExcludedSeason(fileName, excluded))
            seasons.push_back(LoadSeason(fileName, seed).Value());
    }
    const TModelConstants constants = LearnModelConstants(seasons, settings);
    // The output is written only after learning over all loaded seasons has returned.
    WriteFileAtomically(output, ModelConstantsJson(constants));
    PrintText(
        QStringLiteral("model constants from %1 written to %2\n").arg(constants.TrainedOn, output));
    return 0;
}

} // namespace kelvora::cli
