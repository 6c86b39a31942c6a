// The score model's fit, which the program redoes after every change of the
// league (an edit, an import, an update):
//  - at the model's limits: 60 teams, 3600 played entries (goal < 100 ms);
//  - with a previous season at the limits too (goal < 150 ms);
//  - on a real season: the bundled 2014-15 Premier League sample, 380 matches
//    of which 350 played (goal < 10 ms);
//  - one forecast from a fit (the Forecasts view's three model cells).

#include "core/league/league_file.h"
#include "core/model/score_model.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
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

// 60 teams named "<prefix><k>" and 3600 played entries.
TMatchList LeagueAtTheLimits(TLeague &league, const QString &prefix, unsigned seed)
{
    league.TeamCount = MaxTeams;
    for (int k = 1; k <= MaxTeams; ++k) {
        league.Teams[k].Position = quint16(k);
        league.Teams[k].Name = prefix + QString::number(k);
    }
    std::mt19937 random(seed);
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
    return matches;
}

void BM_FitAtTheLimits(benchmark::State &state)
{
    TLeague league;
    const TMatchList matches = LeagueAtTheLimits(league, QStringLiteral("Team "), 17);
    const TModelConstants constants = ShippedConstants();
    for (auto _ : state)
        benchmark::DoNotOptimize(FitScoreModel(league, matches, constants));
}
BENCHMARK(BM_FitAtTheLimits)->Unit(benchmark::kMillisecond);

// Two seasons at the limits: 3600 played entries each; half the previous
// season's 60 teams are gone, so that the fit holds 90 teams (goal < 150 ms).
void BM_FitTwoSeasonsAtTheLimits(benchmark::State &state)
{
    TLeague league;
    const TMatchList matches = LeagueAtTheLimits(league, QStringLiteral("Team "), 17);
    TLeague previous;
    const TMatchList previousMatches = LeagueAtTheLimits(previous, QStringLiteral("Team "), 23);
    for (int k = 31; k <= MaxTeams; ++k)
        previous.Teams[k].Name = QStringLiteral("Gone %1").arg(k);
    TModelConstants constants = ShippedConstants();
    constants.PreviousWeight = std::max(constants.PreviousWeight, 0.2);
    const TLinkedSeason linked = LinkPreviousSeason(league, previous, previousMatches);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            FitScoreModel(league, matches, constants, MaxRound + 1, nullptr, &linked));
    }
}
BENCHMARK(BM_FitTwoSeasonsAtTheLimits)->Unit(benchmark::kMillisecond);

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
