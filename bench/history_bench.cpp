// A team's history series at the model's limits: 60 teams, 3600 played
// entries, each in a round of its own (3600 rounds), both teams of one match
// as the history window computes them when it opens.
//  - Ours: the one-pass series (team statistics and standings) and three
//    linear-time rating tables per team;
//  - Literal: the team statistics from scratch for every round and the whole
//    standings table rebuilt and sorted for every round (tests/oracles). At
//    3600 rounds it runs far too long; it is measured at 450 and 900 entries
//    (one per round), where its cost grows as n * R.

#include "core/analysis/team_history.h"
#include "core/league/ratings.h"
#include "oracles/team_history.h"

#include <benchmark/benchmark.h>

#include <random>

namespace kelvora {
namespace {

struct TSeason
{
    TLeague League;
    TMatchList List;
};

// `entries` played matches over rounds 1..rounds, in round order (as the
// program holds them after its refresh).
TSeason MakeSeason(int entries, int rounds)
{
    TSeason season { NewLeague(), {} };
    season.League.TeamCount = MaxTeams;
    for (int k = 1; k <= MaxTeams; ++k)
        season.League.Teams[k].Name = QString::number(k);
    std::mt19937 random(7);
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
        season.List.Append(entry);
    }
    TRatingTable table;
    ComputeRatingTable(season.League, season.List, table);
    return season;
}

void Ours(benchmark::State &state)
{
    const TSeason season = MakeSeason(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeTeamHistory(season.League, season.List, 1));
        benchmark::DoNotOptimize(ComputeTeamHistory(season.League, season.List, 2));
    }
}
BENCHMARK(Ours)->Args({ 3600, 3600 })->Args({ 3600, 120 })->Unit(benchmark::kMillisecond);

void Literal(benchmark::State &state)
{
    const TSeason season = MakeSeason(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(oracle::ComputeTeamHistory(season.League, season.List, 1));
        benchmark::DoNotOptimize(oracle::ComputeTeamHistory(season.League, season.List, 2));
    }
}
BENCHMARK(Literal)->Args({ 450, 450 })->Args({ 900, 900 })->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvora

BENCHMARK_MAIN();
