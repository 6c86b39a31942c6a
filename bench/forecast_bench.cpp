// The forecast with the reference data at its limit of 200,000 records: the
// indexed search against the literal scan of every record.

#include "core/forecast/match_forecast.h"
#include "oracles/forecast.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <random>

namespace kelvora {
namespace {

// Rating differences spread like a season's (some exactly 0, from first rounds
// without positions), random scores; written once to a temporary file.
struct TReferenceFile
{
    TReferenceFile()
    {
        std::mt19937_64 rng(42);
        std::normal_distribution<double> diff(0.0, 350.0);
        QByteArray bytes;
        bytes.reserve(qsizetype(MaxReferenceRecords) * ReferenceRecordSize);
        for (int i = 0; i < MaxReferenceRecords; ++i) {
            TReferenceRecord r;
            r.RatingDiff = rng() % 20 == 0 ? 0.0 : diff(rng);
            r.HomeGoals = quint8(rng() % 5);
            r.AwayGoals = quint8(rng() % 4);
            bytes += EncodeReferenceRecord(r);
        }
        Path = Dir.filePath(QStringLiteral("kelvora.dat"));
        QFile file(Path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the benchmark's reference file");
    }

    QTemporaryDir Dir;
    QString Path;
};

const TReferenceFile &ReferenceFile()
{
    static const TReferenceFile file;
    return file;
}

const THistoryAccess &History()
{
    static THistoryAccess *history = [] {
        auto *h = new THistoryAccess;
        if (!h->LoadReferenceData(ReferenceFile().Path).Ok())
            qFatal("cannot load the benchmark's reference file");
        return h;
    }();
    return *history;
}

const TProfileTable Profiles;

// A league of 20 teams with ten rounds played and one forecast entry.
struct TSmallLeague
{
    TSmallLeague()
    {
        League.TeamCount = 20;
        std::mt19937 rng(3);
        for (quint16 round = 1; round <= 10; ++round) {
            for (quint16 m = 0; m < 10; ++m) {
                TMatchEntry e;
                e.Round = round;
                e.HomeTeam = quint16(1 + (m * 2 + round) % 20);
                e.AwayTeam = quint16(1 + (m * 2 + 1 + round * 3) % 20);
                e.HomeGoals = quint16(rng() % 4);
                e.AwayGoals = quint16(rng() % 3);
                List.Append(e);
            }
        }
        TMatchEntry f;
        f.Round = 11;
        f.HomeTeam = 1;
        f.AwayTeam = 2;
        Entry = &List.Prepend(f);
    }
    TLeague League;
    TMatchList List;
    TMatchEntry *Entry;
};

// A full list of 3600 entries of 60 teams, 30 a round: the first `played` are
// played, the rest forecast entries that have a forecast.
struct TFullLeague
{
    explicit TFullLeague(int played)
    {
        League.TeamCount = 60;
        std::mt19937_64 rng(5);
        std::normal_distribution<double> diff(0.0, 350.0);
        for (int i = 0; i < MaxEntries; ++i) {
            TMatchEntry e;
            e.Round = quint16(1 + i / 30);
            e.HomeTeam = quint16(1 + i % 60);
            e.AwayTeam = quint16(1 + (i + 1 + i / 60) % 60);
            e.RatingDiff = diff(rng);
            if (i < played) {
                e.HomeGoals = quint16(rng() % 4);
                e.AwayGoals = quint16(rng() % 3);
            } else {
                e.HomeWinPct = 1;
            }
            // The rating computation leaves played entries in round order; the
            // file order they come from is the reverse.
            List.Prepend(e);
        }
        Forecasts = MaxEntries - played;
    }
    TLeague League;
    TMatchList List;
    int Forecasts = 0;
};

// Processor time of this process: the machine is shared, so wall time would
// count other people's work.
double CpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Time of one literal forecast, measured once and shared by the ratio counters.
double LiteralEntrySeconds(double ratingDiff)
{
    TSmallLeague l;
    l.Entry->RatingDiff = ratingDiff;
    const int runs = 5;
    const double start = CpuSeconds();
    for (int i = 0; i < runs; ++i)
        benchmark::DoNotOptimize(
            oracle::ForecastEntry(History(), Profiles, l.League, l.List, *l.Entry));
    return (CpuSeconds() - start) / runs;
}

// state.range(0): the entry's rating difference; 0 lies in a run of 10,000 equal records.
void BM_ForecastEntryLiteral(benchmark::State &state)
{
    TSmallLeague l;
    l.Entry->RatingDiff = double(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            oracle::ForecastEntry(History(), Profiles, l.League, l.List, *l.Entry));
    state.counters["records"] = History().ReferenceRecordCount();
}
BENCHMARK(BM_ForecastEntryLiteral)->Arg(37)->Arg(0)->Arg(1200)->Unit(benchmark::kMillisecond);

void BM_ForecastEntryIndexed(benchmark::State &state)
{
    TSmallLeague l;
    l.Entry->RatingDiff = double(state.range(0));
    const double literal = LiteralEntrySeconds(l.Entry->RatingDiff);
    const double start = CpuSeconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(ForecastEntry(History(), Profiles, l.League, l.List, *l.Entry));
    const double indexed = (CpuSeconds() - start) / double(state.iterations());
    state.counters["times_faster_than_literal"] = literal / indexed;
}
BENCHMARK(BM_ForecastEntryIndexed)->Arg(37)->Arg(0)->Arg(1200)->Unit(benchmark::kMicrosecond);

// The literal forecast of the first 1 % of the forecast entries, scaled to all of them.
double LiteralAllSeconds(TFullLeague &l)
{
    const int sample = l.Forecasts / 100;
    const double start = CpuSeconds();
    int n = 0;
    for (TMatchEntry &e : l.List) {
        if (!e.IsForecast())
            continue;
        if (n++ == sample)
            break;
        benchmark::DoNotOptimize(oracle::ForecastEntry(History(), Profiles, l.League, l.List, e));
    }
    return (CpuSeconds() - start) * double(l.Forecasts) / double(sample);
}

// The literal recalculation of the full list takes minutes: it runs over 1 % of
// the entries and the counter scales it to all of them.
void BM_ForecastAllLiteralScaled(benchmark::State &state)
{
    TFullLeague l(int(state.range(0)));
    double seconds = 0.0;
    for (auto _ : state)
        seconds = LiteralAllSeconds(l);
    state.counters["forecasts"] = l.Forecasts;
    state.counters["scaled_cpu_s"] = seconds;
}
BENCHMARK(BM_ForecastAllLiteralScaled)
    ->Arg(0)
    ->Arg(1800)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// state.range(0): played entries among the 3600 (0: 3600 forecast entries).
void BM_ForecastAll(benchmark::State &state)
{
    TFullLeague l(int(state.range(0)));
    const double literal = LiteralAllSeconds(l);
    TForecastAllResult result;
    const double start = CpuSeconds();
    for (auto _ : state)
        result = ForecastAll(History(), Profiles, l.League, l.List, [](double) {});
    const double indexed = (CpuSeconds() - start) / double(state.iterations());
    if (result.Recomputed != l.Forecasts)
        state.SkipWithError("not every entry was recomputed");
    state.counters["forecasts"] = result.Recomputed;
    state.counters["times_faster_than_literal"] = literal / indexed;
}
BENCHMARK(BM_ForecastAll)->Arg(0)->Arg(1800)->Unit(benchmark::kMillisecond);

void BM_LoadReferenceData(benchmark::State &state)
{
    const QString path = ReferenceFile().Path;
    THistoryAccess history;
    for (auto _ : state) {
        const TLoaded<TReferenceLoadSummary> result = history.LoadReferenceData(path);
        if (!result.Ok())
            state.SkipWithError("load failed");
    }
    state.counters["records"] = history.ReferenceRecordCount();
}
BENCHMARK(BM_LoadReferenceData)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvora

BENCHMARK_MAIN();
