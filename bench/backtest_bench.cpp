// Backtest of one season of 380 matches (20 teams, double round robin) against
// 180,000 reference records: the whole season scored round by round.
#include "core/evaluation/backtest.h"
#include "core/forecast/season_history.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace kelvora;

namespace {

// Writes a season CSV with 20 teams in 38 rounds of 10 matches, using random goals seeded by the
// year, so the same year always gives the same scores. Round 1 opens with Team 19 against Team 0.
// Round 20 repeats round 1's pairs with home and away swapped, so it opens with Team 0 against
// Team 19. Every match is dated 1 January of the year.
QString WriteSeason(const QTemporaryDir &dir, int year = 2014)
{
    std::mt19937 random(static_cast<unsigned>(year));
    std::uniform_int_distribution<int> goals(0, 4);
    QByteArray text("Date,Round,Home,Away,HomeGoals,AwayGoals\n");
    constexpr int teams = 20;
    // Circle method: every team meets every other once per half season.
    for (int round = 1; round <= 2 * (teams - 1); ++round) {
        const int r = (round - 1) % (teams - 1);
        for (int i = 0; i < teams / 2; ++i) {
            int a = i == 0 ? teams - 1 : (r + i) % (teams - 1);
            int b = (r + teams - 1 - i) % (teams - 1);
            if (round > teams - 1)
                std::swap(a, b);
            text += QStringLiteral("01.01.%1,%2,Team %3,Team %4,%5,%6\n")
                        .arg(year)
                        .arg(round)
                        .arg(a)
                        .arg(b)
                        .arg(goals(random))
                        .arg(goals(random))
                        .toUtf8();
        }
    }
    const QString path = dir.filePath(QStringLiteral("bench-1-%1.csv").arg(year));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// Writes 180,000 encoded reference records back to back. Rating differences follow a normal spread
// with standard deviation 400, and goals are drawn from 0 to 4. The fixed seed of 11 makes the
// file identical on every run.
QString WriteReference(const QTemporaryDir &dir)
{
    std::mt19937 random(11);
    std::normal_distribution<double> diff(0.0, 400.0);
    std::uniform_int_distribution<int> goals(0, 4);
    QByteArray bytes;
    for (int i = 0; i < 180000; ++i) {
        TReferenceRecord record;
        record.RatingDiff = diff(random);
        record.HomeGoals = static_cast<quint8>(goals(random));
        record.AwayGoals = static_cast<quint8>(goals(random));
        bytes += EncodeReferenceRecord(record);
    }
    const QString path = dir.filePath(QStringLiteral("reference.dat"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

void BM_BacktestOneSeason(benchmark::State &state)
{
    QTemporaryDir dir;
    const TSeason season = LoadSeason(WriteSeason(dir), TSeedPositions::None).Value();
    THistoryAccess history;
    history.LoadReferenceData(WriteReference(dir));
    const TProfileTable profiles;
    for (auto _ : state) {
        const TSeasonBacktest result = BacktestSeason(season, history, profiles, 2);
        benchmark::DoNotOptimize(result.Engine.MeanRps());
    }
    state.counters["matches"] = 370;
}
BENCHMARK(BM_BacktestOneSeason)->Unit(benchmark::kMillisecond);

// The same season with the score model taking its previous season in (backtest
// --with-previous): ten seasons take ten times this (goal < 60 s).
void BM_BacktestOneSeasonWithPrevious(benchmark::State &state)
{
    QTemporaryDir dir;
    // Writes the 2013 season into the same folder before the 2014 season is loaded with
    // TSeedPositions::Previous. The check below skips the benchmark if season.Previous came back
    // empty or the shipped model constants failed to load.
    WriteSeason(dir, 2013);
    const TSeason season = LoadSeason(WriteSeason(dir), TSeedPositions::Previous).Value();
    THistoryAccess history;
    history.LoadReferenceData(WriteReference(dir));
    const TProfileTable profiles;
    const TLoaded<TModelConstants> model
        = LoadModelConstants(QStringLiteral(KELVORA_DATA_DIR "/kelvora-model.json"));
    if (!model.Ok() || !season.Previous) {
        state.SkipWithError("no model constants or no previous season");
        return;
    }
    for (auto _ : state) {
        const TSeasonBacktest result
            = BacktestSeason(season, history, profiles, 2, &model.Value(), std::nullopt, true);
        benchmark::DoNotOptimize(result.Model.MeanRps());
    }
    state.counters["matches"] = 370;
}
BENCHMARK(BM_BacktestOneSeasonWithPrevious)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
