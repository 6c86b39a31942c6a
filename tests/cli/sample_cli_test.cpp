#include "core/forecast/reference_data.h"
#include "support/cli_runner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

using TPercentages = std::vector<std::array<int, 3>>;

TPercentages Percentages(const QJsonArray &objects)
{
    TPercentages result;
    for (const QJsonValue &value : objects) {
        const QJsonObject object = value.toObject();
        result.push_back({ object[QStringLiteral("homeWinPct")].toInt(),
                           object[QStringLiteral("drawPct")].toInt(),
                           object[QStringLiteral("awayWinPct")].toInt() });
    }
    return result;
}

TPercentages StoredForecasts(const QString &league)
{
    const TRun run = RunCli({ QStringLiteral("info"), league });
    QJsonArray forecasts;
    for (const QJsonValue &entry :
         QJsonDocument::fromJson(run.Out).object()[QStringLiteral("entries")].toArray()) {
        if (entry[QStringLiteral("kind")].toString() == QLatin1String("forecast"))
            forecasts.append(entry);
    }
    return Percentages(forecasts);
}

TPercentages Reforecast(const QString &league, const QString &reference)
{
    const TRun run = RunCli({ QStringLiteral("forecast"), league, QStringLiteral("--all"),
                              QStringLiteral("--reference"), reference });
    return Percentages(QJsonDocument::fromJson(run.Out).array());
}

} // namespace

// A sample league shows the forecasts the program computes right after opening it,
// although reading reverses the stored order and a round's order moves ratings and form.
TEST(SampleCli, StoredForecastsAreWhatTheProgramComputesAfterOpening)
{
    QTemporaryDir dir;
    const QString season = dir.filePath(QStringLiteral("test-1-2014.csv"));
    QFile csv(season);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // Team A plays twice in round 1, so the order of that round matters.
    csv.write("Date,Round,Home,Away,HomeGoals,AwayGoals\n"
              "01.08.2014,1,A,B,2,0\n"
              "01.08.2014,1,C,A,3,0\n"
              "02.08.2014,1,D,B,0,0\n"
              "08.08.2014,2,A,D,1,1\n"
              "08.08.2014,2,B,C,0,1\n");
    csv.close();

    const QString reference = dir.filePath(QStringLiteral("reference.dat"));
    QFile data(reference);
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    // Dense rating differences with mixed results: a small change of an entry's
    // rating difference changes its nearest records.
    for (int i = 0; i < 200; ++i) {
        TReferenceRecord record;
        record.RatingDiff = -400.0 + 4.0 * i;
        record.HomeGoals = quint8(i * 7 % 4);
        record.AwayGoals = quint8(i * 5 % 3);
        data.write(EncodeReferenceRecord(record));
    }
    data.close();

    const QString sample = dir.filePath(QStringLiteral("sample.kvl"));
    const TRun made = RunCli({ QStringLiteral("make-sample"), season, QStringLiteral("--output"),
                               sample, QStringLiteral("--forecast-rounds"), QStringLiteral("1"),
                               QStringLiteral("--reference"), reference, QStringLiteral("--flag"),
                               QStringLiteral("v:#009246,#FFFFFF,#CE2B37") });
    ASSERT_EQ(made.ExitCode, 0) << made.Err.toStdString();

    const TPercentages stored = StoredForecasts(sample);
    ASSERT_EQ(stored.size(), 2U);
    EXPECT_NE(stored[0], (std::array<int, 3> { 0, 0, 0 }));
    EXPECT_EQ(Reforecast(sample, reference), stored);

    // Saving flips the stored order, and this league forecasts differently then: the
    // check above is not met by chance.
    const QString saved = dir.filePath(QStringLiteral("saved.kvl"));
    ASSERT_EQ(RunCli({ QStringLiteral("save"), sample, saved }).ExitCode, 0);
    TPercentages flipped = Reforecast(saved, reference);
    std::reverse(flipped.begin(), flipped.end());
    EXPECT_NE(flipped, stored);
}
