// The score model's fit, which the program redoes after every change of the
// league (an edit, an import, an update):
//  - at the model's limits: 60 teams, 3600 played entries (goal < 100 ms);
//  - on a real season: the bundled 2014-15 Premier League sample, 380 matches
//    of which 350 played (goal < 10 ms);
//  - one forecast from a fit (the Forecasts view's three model cells).

#include "core/league/league_file.h"
#include "core/model/score_model.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <random>

namespace kelvora {
namespace {

TModelConstants ShippedConstants()
{
    const TLoaded<TModelConstants> loaded
        = LoadModelConstants(QStringLiteral(KELVORA_DATA_DIR "/kelvora-model.json"));
    if (!loaded.Ok())
        throw std::runtime_error(loaded.Error().Text().toStdString());
    return loaded.Value();
}

void BM_FitAtTheLimits(benchmark::State &state)
{
    TLeague league;
    league.TeamCount = MaxTeams;
    for (int k = 1; k <= MaxTeams; ++k)
        league.Teams[k].Position = quint16(k);
    std::mt19937 random(17);
    std::uniform_int_distribution<int> team(1, MaxTeams);
    std::poisson_distribution<int> goals(1.4);
    TMatchList matches;
    for (int i = 0; i < MaxEntries; ++i) {
        TMatchEntry e;
        e.Round = quint16(1 + i / 30);
        e.HomeTeam = quint16(team(random));
        e.AwayTeam = quint16(e.HomeTeam % MaxTeams + 1);
        e.HomeGoals = quint16(goals(random));
        e.AwayGoals = quint16(goals(random));
        matches.Append(e);
    }
    const TModelConstants constants = ShippedConstants();
    for (auto _ : state)
        benchmark::DoNotOptimize(FitScoreModel(league, matches, constants));
}
BENCHMARK(BM_FitAtTheLimits)->Unit(benchmark::kMillisecond);

struct TSample
{
    TLeague League;
    TMatchList Matches;
};

TSample Sample()
{
    TSample sample;
    TLeagueFileContents read
        = ReadLeagueFile(
              QStringLiteral(KELVORA_DATA_DIR "/samples/england-premier-league-2014.kvl"))
              .Value();
    sample.League = read.League;
    sample.Matches = std::move(read.Matches);
    return sample;
}

void BM_FitOneSeason(benchmark::State &state)
{
    const TSample sample = Sample();
    const TModelConstants constants = ShippedConstants();
    for (auto _ : state)
        benchmark::DoNotOptimize(FitScoreModel(sample.League, sample.Matches, constants));
}
BENCHMARK(BM_FitOneSeason)->Unit(benchmark::kMillisecond);

void BM_ForecastFromFit(benchmark::State &state)
{
    const TSample sample = Sample();
    const TModelFit fit = FitScoreModel(sample.League, sample.Matches, ShippedConstants());
    for (auto _ : state)
        benchmark::DoNotOptimize(ForecastWithModel(fit, 1, 2));
}
BENCHMARK(BM_ForecastFromFit)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kelvora

BENCHMARK_MAIN();
