#pragma once

#include "cli/cli_common.h"

// One function per subcommand; each takes its command line as ParseArguments
// read it and returns the exit status. Errors are thrown (see cli_common.h).
namespace kelvora::cli {

int RunInfo(const TArguments &arguments);
int RunSave(const TArguments &arguments);
int RunRatings(const TArguments &arguments);
int RunMakeReference(const TArguments &arguments);
int RunMakeModel(const TArguments &arguments);
int RunBacktest(const TArguments &arguments);
int RunMakeSample(const TArguments &arguments);
int RunImport(const TArguments &arguments);
int RunExport(const TArguments &arguments);
int RunTeamStats(const TArguments &arguments);
int RunForecast(const TArguments &arguments);
int RunCompare(const TArguments &arguments);
int RunHistory(const TArguments &arguments);
int RunExplain(const TArguments &arguments);
int RunAccuracy(const TArguments &arguments);
int RunTips(const TArguments &arguments);
int RunUpdate(const TArguments &arguments);

} // namespace kelvora::cli
