// Reading and writing a league at the model's limits: 60 teams, 3600 entries
// and a 90 x 45 flag picture.
#include "core/league/league_file.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kelvora;

namespace {

struct TLimitLeague
{
    TLeague League;
    TMatchList Matches;
    QImage Picture;
};

TLimitLeague MakeLimitLeague()
{
    TLimitLeague l;
    l.League.Name = QStringLiteral("Benchmark League");
    l.League.TeamCount = MaxTeams;
    for (int k = 1; k <= MaxTeams; ++k) {
        l.League.Teams[k].Name = QStringLiteral("Team number %1 of the league").arg(k);
        l.League.Teams[k].Position = static_cast<quint16>(k);
    }
    for (int i = 0; i < MaxEntries; ++i) {
        TMatchEntry e;
        e.Day = 1;
        e.Month = 1;
        e.Year = 2014;
        e.Round = static_cast<quint16>(i + 1);
        e.HomeTeam = static_cast<quint16>(i % MaxTeams + 1);
        e.AwayTeam = static_cast<quint16>((i + 7) % MaxTeams + 1);
        e.HomeGoals = static_cast<quint16>(i % 4);
        e.AwayGoals = static_cast<quint16>(i % 3);
        l.Matches.Append(e);
    }
    l.Picture = QImage(90, 45, QImage::Format_RGB32);
    l.Picture.fill(Qt::darkGreen);
    return l;
}

void BM_WriteLeagueFile(benchmark::State &state)
{
    const TLimitLeague l = MakeLimitLeague();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("limit.kvl"));
    for (auto _ : state)
        WriteLeagueFile(l.League, l.Matches, l.Picture, path);
}
BENCHMARK(BM_WriteLeagueFile)->Unit(benchmark::kMillisecond);

void BM_ReadLeagueFile(benchmark::State &state)
{
    const TLimitLeague l = MakeLimitLeague();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("limit.kvl"));
    WriteLeagueFile(l.League, l.Matches, l.Picture, path);
    for (auto _ : state) {
        auto [league, matches, picture, additionsProblem] = ReadLeagueFile(path).Value();
        benchmark::DoNotOptimize(matches.size());
    }
}
BENCHMARK(BM_ReadLeagueFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
