// Opening a league at the model's limits (60 teams, 3600 entries; 120 rounds with
// the last three still to be played, or one round per entry) in the shown main
// window, in process (offscreen): OpenLeagueFile until the three views are
// filled, and once more until the window has been painted with them.
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/view_model.h"
#include "limit_league.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kelvora;

namespace {

// 30 matches a round, 3 rounds to play.
constexpr int LimitForecastRows = 90;

void OpenLeague(benchmark::State &state, bool paint)
{
    QTemporaryDir dir;
    const QString league = dir.filePath(QStringLiteral("limit.kvl"));
    bench::WriteLimitLeague(league, state.range(0) == MaxRound);
    QSettings settings(dir.filePath(QStringLiteral("kelvora.ini")), QSettings::IniFormat);
    TMainFormOptions options;
    options.Settings = &settings;
    options.ReferenceDataPath = QStringLiteral(KELVORA_DATA_DIR "/kelvora.dat");
    TMainForm form(options);
    form.show();
    QCoreApplication::processEvents();

    for (auto _ : state) {
        if (!form.OpenLeagueFile(league)) {
            state.SkipWithError("the league did not open");
            return;
        }
        if (paint)
            form.repaint();
        if (form.Views().Model(TViewKind::Forecasts)->rowCount() != LimitForecastRows) {
            state.SkipWithError("the Forecasts view is not filled");
            return;
        }
    }
    form.close();
}

void BM_OpenLeagueToFilledViews(benchmark::State &state)
{
    OpenLeague(state, false);
}
BENCHMARK(BM_OpenLeagueToFilledViews)
    ->ArgName("rounds")
    ->Arg(120)
    ->Arg(MaxRound)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_OpenLeagueToPaintedWindow(benchmark::State &state)
{
    OpenLeague(state, true);
}
BENCHMARK(BM_OpenLeagueToPaintedWindow)
    ->ArgName("rounds")
    ->Arg(120)
    ->Arg(MaxRound)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform warns that it cannot raise the progress window.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "default.warning=false");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
