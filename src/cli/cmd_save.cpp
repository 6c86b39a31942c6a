/*
 * Opens a league file through a session and saves it unchanged to a second path with
 * SaveLeagueOutput; both positional names are required, input first.
 */
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/session/league_session.h"

namespace kelvora::cli {

int RunSave(const TArguments &arguments)
{
    const QString input = arguments.RequirePositional(2, 0, QStringLiteral("input file name"));
    const QString output = arguments.RequirePositional(2, 1, QStringLiteral("output file name"));
    TLeagueSession session;
    session.OpenFile(input);
    SaveLeagueOutput(session, output);
    return 0;
}

} // namespace kelvora::cli
