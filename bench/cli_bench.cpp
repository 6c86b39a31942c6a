// `kelvora-cli` as a whole process (spawn, load, run, exit), wall time per run:
//  - Help: the bare start-up, no league;
//  - Info: `info` on a league at the model's limits (60 teams, 3600 entries) in
//    120 rounds, or with every entry in a round of its own (3600 rounds).
#include "limit_league.h"
#include "process_run.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kelvora;

namespace {

void BM_CliHelp(benchmark::State &state)
{
    bench::RunTimed(state, { KELVORA_CLI, "--help" });
}
BENCHMARK(BM_CliHelp)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CliInfo(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("limit.kvl"));
    bench::WriteLimitLeague(path, state.range(0) == MaxRound);
    bench::RunTimed(state, { KELVORA_CLI, "info", path.toStdString() });
}
BENCHMARK(BM_CliInfo)
    ->ArgName("rounds")
    ->Arg(120)
    ->Arg(MaxRound)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
