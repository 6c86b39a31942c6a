// Odds work on made-up seasons in the public results format: the import of one
// 380-match season with six odds prefixes, and the value-strategy backtest of
// ten such seasons with the score model refitted before every round, as
// `kelvora-cli backtest FILES --odds Avg --forecaster model --min-edge 0.05` runs it.
#include "core/csv/public_results.h"
#include "core/evaluation/backtest.h"
#include "core/evaluation/value_strategy.h"
#include "core/forecast/season_history.h"
#include "core/model/model_constants.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace kelvora;

namespace {

constexpr int Teams = 20;

// Two prices from probabilities with a bookmaker's margin and some noise.
QString Prices(std::mt19937 &random, const std::array<double, 3> &p, double margin)
{
    std::normal_distribution<double> noise(0.0, 0.03);
    QStringList prices;
    for (double probability : p) {
        const double price = 1.0 / (probability * (1.0 + margin)) * (1.0 + noise(random));
        prices << QString::number(std::max(1.01, price), 'f', 2);
    }
    return prices.join(QLatin1Char(','));
}

// A double round robin of 20 teams with strengths of their own, dated a week a
// round, with B365, BW, PS, Max, Avg and closing AvgC prices.
QByteArray PublicSeason(int year, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> strength(0.0, 0.35);
    std::array<double, Teams> attack {};
    for (double &a : attack)
        a = strength(random);
    QByteArray text("Div,Date,Time,HomeTeam,AwayTeam,FTHG,FTAG,FTR,B365H,B365D,B365A,BWH,BWD,"
                    "BWA,PSH,PSD,PSA,MaxH,MaxD,MaxA,AvgH,AvgD,AvgA,AvgCH,AvgCD,AvgCA\n");
    QDate day(year, 8, 9);
    for (int round = 1; round <= 2 * (Teams - 1); ++round, day = day.addDays(7)) {
        const int r = (round - 1) % (Teams - 1);
        for (int i = 0; i < Teams / 2; ++i) {
            int a = i == 0 ? Teams - 1 : (r + i) % (Teams - 1);
            int b = (r + Teams - 1 - i) % (Teams - 1);
            if (round > Teams - 1)
                std::swap(a, b);
            const double home = std::exp(0.25 + attack[std::size_t(a)] - attack[std::size_t(b)]);
            const double away = std::exp(attack[std::size_t(b)] - attack[std::size_t(a)]);
            std::poisson_distribution<int> homeGoals(1.35 * home / (home + away) * 2.0);
            std::poisson_distribution<int> awayGoals(1.1 * away / (home + away) * 2.0);
            const int hg = homeGoals(random);
            const int ag = awayGoals(random);
            const double pHome = home / (home + away + 0.55);
            const double pAway = away / (home + away + 0.55);
            const std::array<double, 3> p { pHome, 1.0 - pHome - pAway, pAway };
            text += QStringLiteral("E9,%1,15:00,Team %2,Team %3,%4,%5,%6,%7,%8,%9,%10,%11,%12\n")
                        .arg(day.toString(QStringLiteral("dd/MM/yyyy")))
                        .arg(a)
                        .arg(b)
                        .arg(hg)
                        .arg(ag)
                        .arg(hg > ag       ? QStringLiteral("H")
                                 : hg < ag ? QStringLiteral("A")
                                           : QStringLiteral("D"))
                        .arg(Prices(random, p, 0.05), Prices(random, p, 0.06),
                             Prices(random, p, 0.025), Prices(random, p, 0.0),
                             Prices(random, p, 0.05), Prices(random, p, 0.045))
                        .toUtf8();
        }
    }
    return text;
}

const THistoryAccess &History()
{
    static THistoryAccess *history = [] {
        auto *h = new THistoryAccess;
        if (!h->LoadReferenceData(QStringLiteral(KELVORA_DATA_DIR "/kelvora.dat")).Ok())
            qFatal("cannot load the shipped reference data");
        return h;
    }();
    return *history;
}

void BM_ImportPublicSeasonWithOdds(benchmark::State &state)
{
    const QByteArray season = PublicSeason(2020, 3);
    for (auto _ : state) {
        const TLoaded<TPublicImport> imported = ImportPublicResults(season, {});
        if (!imported || imported->Matches.size() != 380 || imported->EntriesWithOdds != 380)
            state.SkipWithError("the season did not import whole");
        benchmark::DoNotOptimize(imported->Matches.size());
    }
    state.counters["matches"] = 380;
}
BENCHMARK(BM_ImportPublicSeasonWithOdds)->Unit(benchmark::kMillisecond);

void BM_ValueStrategyTenSeasonsModelRefitted(benchmark::State &state)
{
    QTemporaryDir dir;
    QStringList files;
    for (int s = 0; s < 10; ++s) {
        const int year = 2010 + s;
        const QString path = dir.filePath(QStringLiteral("E9_%1-%2.csv")
                                              .arg(year)
                                              .arg((year + 1) % 100, 2, 10, QLatin1Char('0')));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(PublicSeason(year, 100 + unsigned(s))) < 0)
            qFatal("cannot write a season");
        files << path;
    }
    const THistoryAccess &history = History();
    const TProfileTable profiles;
    const TLoaded<TModelConstants> model
        = LoadModelConstants(QStringLiteral(KELVORA_DATA_DIR "/kelvora-model.json"));
    if (!model)
        qFatal("cannot load the shipped model constants");
    TValueStrategy strategy;
    strategy.Forecaster = TForecaster::Model;
    strategy.MinEdge = 0.05;
    int bets = 0;
    for (auto _ : state) {
        bets = 0;
        for (const QString &file : files) {
            const TSeason season
                = LoadSeason(file, TSeedPositions::None, { QStringLiteral("Avg") }).Value();
            const TSeasonBacktest scored
                = BacktestSeason(season, history, profiles, AccuracyFromRound, &model.Value());
            benchmark::DoNotOptimize(scored.Market.MeanRps());
            const TLeagueAccuracy accuracy = ComputeLeagueAccuracy(
                season.League, season.Matches, history, profiles, {}, &model.Value());
            bets += RunValueStrategy(accuracy, season.Matches, strategy).Count();
        }
    }
    state.counters["seasons"] = 10;
    state.counters["bets"] = bets;
}
BENCHMARK(BM_ValueStrategyTenSeasonsModelRefitted)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
