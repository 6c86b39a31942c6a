// The desktop program as a whole process, from spawn to its first painted main
// window (KELVORA_EXIT_AFTER_FIRST_PAINT makes it say so and end). The platform
// is QT_QPA_PLATFORM's, offscreen when unset; QT_QPA_PLATFORM=xcb with a display
// (Xvfb) includes the window system:
//  - league:0  no league to open, the plain start;
//  - league:1  a league at the model's limits (60 teams, 3600 entries) named on
//              the command line, so the first paint shows its filled views.
// The program ends right after that paint, so cpu_ms is the processor time it
// took to get there. Settings live in a private folder that no run changes.
#include "limit_league.h"
#include "process_run.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kelvora;

namespace {

void BM_AppFirstPaint(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString league = dir.filePath(QStringLiteral("limit.kvl"));
    bench::WriteLimitLeague(league);

    std::vector<std::string> args { KELVORA_APP };
    if (state.range(0) == 1)
        args.push_back(league.toStdString());
    const QByteArray platform = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        ? QByteArray("offscreen")
        : qgetenv("QT_QPA_PLATFORM");
    const std::vector<std::string> environment {
        "QT_QPA_PLATFORM=" + platform.toStdString(),
        "KELVORA_EXIT_AFTER_FIRST_PAINT=1",
        "XDG_CONFIG_HOME=" + dir.filePath(QStringLiteral("config")).toStdString(),
        "XDG_RUNTIME_DIR=" + runtime.toStdString(),
    };
    bench::RunTimed(state, args, true, environment);
}
BENCHMARK(BM_AppFirstPaint)
    ->ArgName("league")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
