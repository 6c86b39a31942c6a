// The accuracy of a league (every played round forecast as before it was
// played) and one trace of a forecast, with the shipped reference data.

#include "core/evaluation/accuracy.h"
#include "core/forecast/match_forecast.h"
#include "core/league/league_file.h"
#include "core/league/ratings.h"
#include "limit_league.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace kelvora {
namespace {

const THistoryAccess &History()
{
    static THistoryAccess *history = [] {
        auto *h = new THistoryAccess;
        const QString path = QStringLiteral(KELVORA_DATA_DIR "/kelvora.dat");
        if (!h->LoadReferenceData(path).Ok())
            qFatal("cannot load the shipped reference data");
        return h;
    }();
    return *history;
}

const TProfileTable Profiles;

// A season of 20 teams, 38 rounds of 10 matches, every match played.
struct TSeasonLeague
{
    TSeasonLeague()
    {
        League.TeamCount = 20;
        for (int k = 1; k <= 20; ++k)
            League.Teams[k].Position = quint16(k);
        std::mt19937 rng(11);
        for (int round = 0; round < 38; ++round) {
            for (int slot = 0; slot < 10; ++slot) {
                // Circle method: team 20 stays, the others turn one place a round.
                const auto circle = [&](int place) { return (place + round) % 19 + 1; };
                TMatchEntry e;
                e.Round = quint16(round + 1);
                e.HomeTeam = quint16(slot == 0 ? 20 : circle(slot));
                e.AwayTeam = quint16(circle(19 - slot));
                e.HomeGoals = quint16(rng() % 4);
                e.AwayGoals = quint16(rng() % 3);
                List.Append(e);
            }
        }
        TRatingTable table;
        ComputeRatingTable(League, List, table);
    }

    TLeague League;
    TMatchList List;
};

struct TLimitLeague
{
    explicit TLimitLeague(bool oneRoundEach)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("limit.kvl"));
        bench::WriteLimitLeague(path, oneRoundEach);
        TLeagueFileContents read = ReadLeagueFile(path).Value();
        League = read.League;
        List = std::move(read.Matches);
        TRatingTable table;
        ComputeRatingTable(League, List, table);
    }

    TLeague League;
    TMatchList List;
};

// The shipped score model's constants when the benchmark's argument asks for it.
const TModelConstants *Model(bool wanted)
{
    static const TModelConstants constants = [] {
        const TLoaded<TModelConstants> loaded
            = LoadModelConstants(QStringLiteral(KELVORA_DATA_DIR "/kelvora-model.json"));
        if (!loaded.Ok())
            qFatal("cannot load the shipped model constants");
        return loaded.Value();
    }();
    return wanted ? &constants : nullptr;
}

// The argument 1 scores the score model beside the engine.
void BM_AccuracyOfASeason(benchmark::State &state)
{
    const THistoryAccess &history = History();
    const TSeasonLeague season;
    for (auto _ : state) {
        const TLeagueAccuracy a = ComputeLeagueAccuracy(season.League, season.List, history,
                                                        Profiles, {}, Model(state.range(0) != 0));
        benchmark::DoNotOptimize(a.Engine.MeanRps());
    }
}
BENCHMARK(BM_AccuracyOfASeason)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 60 teams and 3600 entries in 120 rounds; with the first argument 1 every
// entry has a round of its own, the most rounds a league can have. The second
// argument 1 scores the score model too.
void BM_AccuracyAtTheLimits(benchmark::State &state)
{
    const THistoryAccess &history = History();
    const TLimitLeague league(state.range(0) != 0);
    int calls = 0;
    for (auto _ : state) {
        const TLeagueAccuracy a = ComputeLeagueAccuracy(
            league.League, league.List, history, Profiles,
            [&](double) {
                ++calls;
                return true;
            },
            Model(state.range(1) != 0));
        benchmark::DoNotOptimize(a.Engine.MeanRps());
    }
    state.counters["progressCalls"] = double(calls) / double(state.iterations());
}
BENCHMARK(BM_AccuracyAtTheLimits)
    ->Args({ 0, 0 })
    ->Args({ 1, 0 })
    ->Args({ 0, 1 })
    ->Args({ 1, 1 })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_TraceForecast(benchmark::State &state)
{
    const THistoryAccess &history = History();
    TSeasonLeague season;
    // The last round as forecast entries.
    TMatchEntry &entry = season.List.Prepend(TMatchEntry {});
    entry.Round = 38;
    entry.HomeTeam = 3;
    entry.AwayTeam = 7;
    TRatingTable table;
    ComputeRatingTable(season.League, season.List, table);
    for (auto _ : state) {
        const TForecastTrace trace
            = TraceForecast(history, Profiles, season.League, season.List, entry);
        benchmark::DoNotOptimize(trace.HomeWinPct);
    }
}
BENCHMARK(BM_TraceForecast)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kelvora

BENCHMARK_MAIN();
