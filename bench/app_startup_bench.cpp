// The desktop program as a whole process, from spawn to its first painted main
// window (KELVORA_EXIT_AFTER_FIRST_PAINT makes it say so and end). The platform
// is QT_QPA_PLATFORM's, offscreen when unset; QT_QPA_PLATFORM=xcb with a display
// (Xvfb) includes the window system:
//  - BM_AppFirstPaint, league:0  no league to open, the plain start;
//    league:1  a league at the model's limits (60 teams, 3600 entries) named on
//    the command line, so the first paint shows its filled views.
//  - BM_StartupAgainstMinimalQt: kelvora with the league at the limits and a
//    minimal Qt Widgets program (minimal_qt_program) started in turn, side by
//    side under the same load and the same window system. first:1 gives every
//    kelvora run fresh settings and empty desktop folders, as right after an
//    install (the league file type is written for the first time); first:0
//    reuses them, as every later start. Counters: kelvora_ms and minimal_ms
//    (mean wall times), ratio (of the means) and ratio_min (of the fastest runs).
// The programs end right after that paint, so cpu_ms is the processor time it
// took to get there. Settings live in private folders.
#include "limit_league.h"
#include "process_run.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace kelvora;

namespace {

std::string Platform()
{
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        ? std::string("offscreen")
        : qgetenv("QT_QPA_PLATFORM").toStdString();
}

// The per-user folders of one start: settings, desktop files, runtime.
struct TUserFolders
{
    QTemporaryDir Dir;

    TUserFolders()
    {
        const QString runtime = Dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    std::vector<std::string> Environment() const
    {
        return {
            "QT_QPA_PLATFORM=" + Platform(),
            "KELVORA_EXIT_AFTER_FIRST_PAINT=1",
            "XDG_CONFIG_HOME=" + Dir.filePath(QStringLiteral("config")).toStdString(),
            "XDG_DATA_HOME=" + Dir.filePath(QStringLiteral("data")).toStdString(),
            "XDG_RUNTIME_DIR=" + Dir.filePath(QStringLiteral("runtime")).toStdString(),
        };
    }
};

void BM_AppFirstPaint(benchmark::State &state)
{
    const TUserFolders folders;
    const QString league = folders.Dir.filePath(QStringLiteral("limit.kvl"));
    bench::WriteLimitLeague(league);

    std::vector<std::string> args { KELVORA_APP };
    if (state.range(0) == 1)
        args.push_back(league.toStdString());
    bench::RunTimed(state, args, true, folders.Environment());
}
BENCHMARK(BM_AppFirstPaint)
    ->ArgName("league")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

void BM_StartupAgainstMinimalQt(benchmark::State &state)
{
    const bool firstStart = state.range(0) == 1;
    QTemporaryDir leagueDir;
    const QString league = leagueDir.filePath(QStringLiteral("limit.kvl"));
    bench::WriteLimitLeague(league);
    const std::vector<std::string> kelvora { KELVORA_APP, league.toStdString() };
    const std::vector<std::string> minimal { KELVORA_MINIMAL_QT };

    auto later = std::make_unique<TUserFolders>();
    // A later start finds the desktop files of an earlier one.
    if (!firstStart)
        bench::RunProcess(kelvora, true, later->Environment());

    double kelvoraTotal = 0.0;
    double minimalTotal = 0.0;
    double kelvoraFastest = 0.0;
    double minimalFastest = 0.0;
    double cpuTotal = 0.0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        try {
            const std::unique_ptr<TUserFolders> fresh
                = firstStart ? std::make_unique<TUserFolders>() : nullptr;
            const TUserFolders &folders = firstStart ? *fresh : *later;
            const bench::TProcessTiming yardstick
                = bench::RunProcess(minimal, true, folders.Environment());
            const bench::TProcessTiming timing
                = bench::RunProcess(kelvora, true, folders.Environment());
            state.SetIterationTime(timing.Seconds);
            kelvoraTotal += timing.Seconds;
            minimalTotal += yardstick.Seconds;
            cpuTotal += timing.CpuSeconds;
            kelvoraFastest = runs == 0 ? timing.Seconds : std::min(kelvoraFastest, timing.Seconds);
            minimalFastest
                = runs == 0 ? yardstick.Seconds : std::min(minimalFastest, yardstick.Seconds);
            ++runs;
        } catch (const std::exception &error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    if (runs == 0)
        return;
    state.counters["kelvora_ms"] = benchmark::Counter(kelvoraTotal * 1e3 / double(runs));
    state.counters["minimal_ms"] = benchmark::Counter(minimalTotal * 1e3 / double(runs));
    state.counters["cpu_ms"] = benchmark::Counter(cpuTotal * 1e3 / double(runs));
    state.counters["ratio"] = benchmark::Counter(kelvoraTotal / minimalTotal);
    state.counters["ratio_min"] = benchmark::Counter(kelvoraFastest / minimalFastest);
}
BENCHMARK(BM_StartupAgainstMinimalQt)
    ->ArgName("first")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0);

} // namespace

BENCHMARK_MAIN();
