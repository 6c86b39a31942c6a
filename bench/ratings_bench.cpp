// The rating table of a full league (60 teams, 3600 played entries) three ways:
//  - Ours: one stable sort, then each row from a running state plus four rounds;
//  - SortOnce: one exchange sort, then every row replayed from the seed;
//  - Literal: exchange sort and replay from the seed for every row.
// Each run starts from the list as a league file leaves it (newest entry first), so
// the sort has work to do; OursSorted shows a later refresh of the same list, and
// OursNewTable the same with a new table each time, as the view refresh has it.
//
// The literal computation at 3600 rounds costs about (R + 1) * n^2 / 2 comparisons
// (23 billion) and takes far too long to run here. It is measured on leagues with one
// entry per round, n = R = 450 and 900, where the same term dominates, and the
// counter est_3600_s scales the 900 figure by (3601 * 3600^2) / (901 * 900^2) = 63.9
// to estimate the full-size time. The 450 run shows the cubic growth that the scaling
// assumes (the 900 run should take about 8 times as long).

#include "core/league/ratings.h"
#include "oracles/ratings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

namespace kelvora {
namespace {

struct TSeason
{
    TLeague League;
    TMatchList List;
};

// `entries` played matches spread evenly over rounds 1..rounds, newest first.
TSeason MakeSeason(int entries, int rounds)
{
    TSeason season { NewLeague(), {} };
    season.League.TeamCount = MaxTeams;
    for (int k = 1; k <= MaxTeams; ++k)
        season.League.Teams[k].Position = quint16(k);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> team(1, MaxTeams);
    std::uniform_int_distribution<int> goals(0, 4);
    for (int i = 0; i < entries; ++i) {
        TMatchEntry entry;
        entry.Round = quint16(1 + i * rounds / entries);
        entry.HomeTeam = quint16(team(random));
        do {
            entry.AwayTeam = quint16(team(random));
        } while (entry.AwayTeam == entry.HomeTeam);
        entry.HomeGoals = quint16(goals(random));
        entry.AwayGoals = quint16(goals(random));
        season.List.Prepend(entry);
    }
    return season;
}

using TComputeTable = void (*)(TLeague &, TMatchList &, TRatingTable &);

// Runs `compute` on a fresh copy of the unsorted season each iteration.
void RunOnFreshLists(benchmark::State &state, TComputeTable compute, int entries, int rounds)
{
    const TSeason season = MakeSeason(entries, rounds);
    auto table = std::make_unique<TRatingTable>();
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        TSeason copy = season;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        compute(copy.League, copy.List, *table);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(table->At(rounds, 1));
    }
    state.counters["seconds"] = seconds / double(state.iterations());
}

void BM_Ours(benchmark::State &state)
{
    RunOnFreshLists(state, &ComputeRatingTable, MaxEntries, int(state.range(0)));
}

void BM_OursSorted(benchmark::State &state)
{
    TSeason season = MakeSeason(MaxEntries, int(state.range(0)));
    auto table = std::make_unique<TRatingTable>();
    ComputeRatingTable(season.League, season.List, *table);
    for (auto _ : state) {
        ComputeRatingTable(season.League, season.List, *table);
        benchmark::DoNotOptimize(table->At(1, 1));
    }
}

// As a view refresh does it: a new table each time, the list already in order.
void BM_OursNewTable(benchmark::State &state)
{
    TSeason season = MakeSeason(MaxEntries, int(state.range(0)));
    TRatingTable first;
    ComputeRatingTable(season.League, season.List, first);
    for (auto _ : state) {
        auto table = std::make_unique<TRatingTable>();
        ComputeRatingTable(season.League, season.List, *table);
        benchmark::DoNotOptimize(table->At(1, 1));
    }
}

void BM_SortOnce(benchmark::State &state)
{
    RunOnFreshLists(state, &oracle::SortOnceComputeRatingTable, MaxEntries, int(state.range(0)));
}

void BM_Literal(benchmark::State &state)
{
    RunOnFreshLists(state, &oracle::ComputeRatingTable, MaxEntries, int(state.range(0)));
}

// One entry per round, n = R = range(0); see the top of the file for the scaling.
void BM_LiteralScaled(benchmark::State &state)
{
    const int size = int(state.range(0));
    RunOnFreshLists(state, &oracle::ComputeRatingTable, size, size);
    const double full = 3601.0 * 3600.0 * 3600.0;
    const double measured = double(size + 1) * double(size) * double(size);
    state.counters["est_3600_s"] = state.counters["seconds"] * full / measured;
}

BENCHMARK(BM_Ours)->Arg(MaxRound)->Arg(38)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OursSorted)->Arg(MaxRound)->Arg(38)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OursNewTable)->Arg(MaxRound)->Arg(120)->Arg(38)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortOnce)->Arg(MaxRound)->Arg(38)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Literal)->Arg(38)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LiteralScaled)->Arg(450)->Arg(900)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace kelvora

BENCHMARK_MAIN();
