/*
 * Builds a reference data file from several season files. Each positional file that no --exclude
 * wildcard matches is loaded with the chosen seeding of places. Its reference records are appended
 * in argument order, and the whole list is written to --output once its size is checked against
 * MaxReferenceRecords. Usage errors (no output, no files) are thrown before any season is read,
 * and a list that is too large stops the command before anything is written.
 */
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/forecast/season_history.h"

#include <QRegularExpression>

#include <vector>

namespace kelvora::cli {
int RunMakeReference(const TArguments &arguments)
{
    const QString output = arguments.Value(QStringLiteral("--output"));
    if (output.isEmpty())
        throw EUsage(QStringLiteral("--output FILE.dat is required"));
    if (arguments.Positional().isEmpty())
        throw EUsage(QStringLiteral("no season files given"));
    const TSeedPositions seed = SeedPositionsOption(arguments);

    QList<QRegularExpression> excluded;
    // Each comma-separated piece is a shell-style wildcard; empty pieces, as in "a,,b", are
    // skipped, so an empty value gives no exclusions at all.
    for (const QString &pattern :
         arguments.Value(QStringLiteral("--exclude")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        excluded.append(QRegularExpression::fromWildcard(pattern));

    std::vector<TReferenceRecord> records;
    int seasons = 0;
    for (const QString &fileName : arguments.Positional()) {
        if (ExcludedSeason(fileName, excluded))
            continue;
        const TSeason season = LoadSeason(fileName, seed).Value();
        const std::vector<TReferenceRecord> seasonRecords = SeasonReferenceRecords(season);
        records.insert(records.end(), seasonRecords.begin(), seasonRecords.end());
        ++seasons;
    }
    // The check comes after every season is read, so the message can give the full count the
    // chosen seasons would produce.
    if (records.size() > std::size_t(MaxReferenceRecords)) {
        throw EKelvora(QStringLiteral("the seasons give %1 records; the program reads at most %2, "
                                      "so choose fewer seasons")
                           .arg(records.size())
                           .arg(MaxReferenceRecords));
    }

    WriteReferenceDataFile(output, records);
    PrintText(QStringLiteral("%1 records from %2 seasons written to %3\n")
                  .arg(records.size())
                  .arg(seasons)
                  .arg(output));
    return 0;
}

} // namespace kelvora::cli
