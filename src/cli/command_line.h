#pragma once

#include "cli/cli_common.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kelvora::cli {

// One option a subcommand accepts: `--Name`, with a value named ValueName in
// the usage, or a flag when ValueName is empty.
struct TOptionDefinition
{
    QString Name;
    QString ValueName;
    QString Description;
};

// What a subcommand is called, what it takes and what it does: the command
// table's row, from which its command line is parsed and its usage written.
struct TCommandDefinition
{
    QString Name;
    // The words after the options, as the usage shows them ("FILE.kvl").
    QString Arguments;
    QString Description;
    std::vector<TOptionDefinition> Options;
};

// Parses the words after the subcommand's name with QCommandLineParser.
// Throws EUsage ("unknown option --x", "option --x needs a value") for a
// command line that does not fit the declared options.
TArguments ParseArguments(const TCommandDefinition &command, const QStringList &words);

// The subcommand's usage as QCommandLineParser writes it from the declared
// options, for `kelvora-cli COMMAND --help`.
QString CommandUsage(const TCommandDefinition &command);

} // namespace kelvora::cli
