#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/league/league_file.h"

namespace kelvora::cli {

int RunSave(const TArguments &arguments)
{
    const QString input = arguments.RequirePositional(2, 0, QStringLiteral("input file name"));
    const QString output = arguments.RequirePositional(2, 1, QStringLiteral("output file name"));
    TOpenedLeague opened = OpenLeague(input);
    // Save records whether the user edited the league since opening it; here nobody did.
    opened.League.EditedAfterDownload = false;
    WriteLeagueOutput(opened.League, opened.Matches, opened.Picture, output);
    return 0;
}

} // namespace kelvora::cli
