/*
 * Implements the export command: it opens a league, builds the rows of the chosen view, sorts them
 * by that view's default column and writes them as CSV, either to a file or to standard output.
 */
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/csv/csv_export.h"
#include "core/views/view_rows.h"

#include <cstdio>

namespace kelvora::cli {
namespace {

// Maps --view to a view kind; an absent or empty value gets its own message listing the three
// names, and any other text is reported as unknown.
TViewKind ViewNamed(const QString &name)
{
    if (name == QLatin1String("teams"))
        return TViewKind::Teams;
    if (name == QLatin1String("scores"))
        return TViewKind::Scores;
    if (name == QLatin1String("forecasts"))
        return TViewKind::Forecasts;
    if (name.isEmpty())
        throw EUsage(QStringLiteral("--view names the view to export: teams, scores or forecasts"));
    throw EUsage(QStringLiteral("unknown view '%1'; use teams, scores or forecasts").arg(name));
}

} // namespace

int RunExport(const TArguments &arguments)
{
    const QString input = arguments.RequirePositional(1, 0, QStringLiteral("league file name"));
    const TViewKind kind = ViewNamed(arguments.Value(QStringLiteral("--view")));
    // An --output given with an empty value is a usage error; without --output the CSV goes to the
    // default "-".
    if (arguments.Has(QStringLiteral("--output"))
        && arguments.Value(QStringLiteral("--output")).isEmpty())
        throw EUsage(QStringLiteral("the output file name is empty"));

    // The view as it shows right after the league is opened, in its default order.
    const TOpenedLeague opened = OpenLeague(input);
    // The no-draws flag changes both the sort and the column set, so the same value feeds both.
    const bool noDraws = opened.League.NoDraws;
    std::vector<TViewRow> rows = BuildViewRows(kind, opened.League, opened.Matches);
    const TViewSort sort = DefaultViewSort(kind, noDraws);
    SortViewRows(kind, noDraws, rows, sort.Column, sort.Ascending);
    const std::vector<TViewColumn> columns = ViewColumnIds(kind, noDraws);

    const QString output = arguments.Value(QStringLiteral("--output"), QStringLiteral("-"));
    // A named file is written by ExportCSVFile; standard output gets the CSV text built in memory
    // through WriteOutput.
    if (!IsStandardOutput(output)) {
        ExportCSVFile(output, columns, rows);
        return 0;
    }
    WriteOutput(output, CSVExportText(columns, rows));
    return 0;
}

} // namespace kelvora::cli
