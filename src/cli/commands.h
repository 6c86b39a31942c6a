#pragma once

#include <QStringList>

// One function per subcommand; each takes the words after the subcommand's
// name and returns the exit status. Errors are thrown (see cli_common.h).
namespace kelvora::cli {

int RunInfo(const QStringList &args);
int RunSave(const QStringList &args);
int RunRatings(const QStringList &args);
int RunMakeReference(const QStringList &args);
int RunMakeModel(const QStringList &args);
int RunBacktest(const QStringList &args);
int RunMakeSample(const QStringList &args);
int RunImport(const QStringList &args);
int RunExport(const QStringList &args);
int RunTeamStats(const QStringList &args);
int RunForecast(const QStringList &args);
int RunCompare(const QStringList &args);
int RunHistory(const QStringList &args);
int RunExplain(const QStringList &args);
int RunAccuracy(const QStringList &args);
int RunUpdate(const QStringList &args);

} // namespace kelvora::cli
