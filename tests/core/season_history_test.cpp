/*
 * Checks the forecast scores against hand-worked values and the season loader against small CSV
 * files written into a temporary directory. LoadSeason parses one match per line after a header,
 * and SeasonReferenceRecords replays those matches into one record per match.
 * TSeedPositions::Previous makes the loader also read the prior year's file to set starting
 * positions. Errors from either file carry its path and line.
 */
#include "core/error.h"
#include "core/evaluation/backtest.h"
#include "core/forecast/season_history.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace kelvora;

namespace {

// The QFile closes when it leaves scope, so the text is on disk before the caller loads the file.
void WriteFile(const QString &path, const char *text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(ForecastScore, ScoresMatchTheirDefinitions)
{
    struct Case
    {
        TOutcomeProbabilities forecast;
        int outcome;
        double rps;
        double brier;
        double logLoss;
        double hit;
    };
    const double third = 1.0 / 3;
    // For {0.5, 0.3, 0.2} with outcome 1, the cumulative forecast 0.5, 0.8 is compared with 0, 1,
    // so RPS is (0.25 + 0.04) / 2. The certain wrong forecast expects -log(0.005): log loss uses a
    // floor on the outcome's probability, which keeps the result finite. The uniform forecast
    // counts as a hit for outcome 0.
    const Case cases[] = {
        { { 1, 0, 0 }, 0, 0.0, 0.0, 0.0, 1.0 },
        { { 1, 0, 0 }, 2, 1.0, 2.0, -std::log(0.005), 0.0 },
        { { third, third, third }, 0, 5.0 / 18, 2.0 / 3, std::log(3.0), 1.0 },
        { { 0.5, 0.3, 0.2 }, 1, (0.25 + 0.04) / 2, 0.25 + 0.49 + 0.04, -std::log(0.3), 0.0 },
    };
    for (const Case &c : cases) {
        TForecastScore score;
        score.Add(c.forecast, c.outcome);
        EXPECT_NEAR(score.MeanRps(), c.rps, 1e-12);
        EXPECT_NEAR(score.MeanBrier(), c.brier, 1e-12);
        EXPECT_NEAR(score.MeanLogLoss(), c.logLoss, 1e-12);
        EXPECT_EQ(score.HitRate(), c.hit);
    }
    // Scores accumulate across Add calls: two hits in four rows give a hit rate of 0.5.
    TForecastScore total;
    for (const Case &c : cases)
        total.Add(c.forecast, c.outcome);
    EXPECT_EQ(total.Count(), 4);
    EXPECT_NEAR(total.HitRate(), 0.5, 1e-12);
}

TEST(SeasonHistory, RecordsCarryTheRatingDifferenceBeforeEachMatch)
{
    QTemporaryDir dir;
    // The file name gives the division and the year: test-1-2014 yields test-1 and 2014.
    const QString path = dir.filePath(QStringLiteral("test-1-2014.csv"));
    // Round 1: A beats B 2:1 (A 1250, B 750); round 2: B v A, then A v B 0:0.
    WriteFile(path,
              "Date,Round,Home,Away,HomeGoals,AwayGoals\n"
              "01.08.2014,1,A,B,2,1\n"
              "08.08.2014,2,B,A,0,3\n"
              "15.08.2014,3,A,B,0,0\n");
    const TSeason season = LoadSeason(path, TSeedPositions::None).Value();
    EXPECT_EQ(season.Division, QStringLiteral("test-1"));
    EXPECT_EQ(season.Year, 2014);
    const std::vector<TReferenceRecord> records = SeasonReferenceRecords(season);
    ASSERT_EQ(records.size(), 3U);
    // RatingDiff is the home rating minus the away rating before the match. It is 0 while both
    // ratings are equal, then B's 750 minus A's 1250 after round 1.
    EXPECT_EQ(records[0].RatingDiff, 0.0);
    EXPECT_EQ(records[0].HomeGoals, 2);
    EXPECT_EQ(records[1].RatingDiff, 750.0 - 1250.0);
    EXPECT_EQ(records[1].AwayGoals, 3);
    EXPECT_GT(records[2].RatingDiff, 500.0);
}

TEST(SeasonHistory, PositionsComeFromThePreviousSeasonWithNewTeamsLast)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath(QStringLiteral("test-1-2013.csv")),
              "Date,Round,Home,Away,HomeGoals,AwayGoals\n"
              "01.08.2013,1,A,B,0,1\n"
              "01.08.2013,1,C,D,1,1\n"
              "08.08.2013,2,B,C,5,0\n"
              "08.08.2013,2,D,A,2,0\n");
    const QString path = dir.filePath(QStringLiteral("test-1-2014.csv"));
    WriteFile(path,
              "Date,Round,Home,Away,HomeGoals,AwayGoals\n"
              "01.08.2014,1,E,A,1,0\n"
              "01.08.2014,1,D,B,1,0\n");
    // C is absent in 2014, so the remaining teams are ranked again: B 1, D 2, A 3. E, unseen in
    // 2013, takes the last place. Teams is numbered from 1 in order of first appearance.
    const TSeason season = LoadSeason(path, TSeedPositions::Previous).Value();
    // 2013: B 6 points, D 4, C 1 (goal difference -5), A 0. E is new.
    ASSERT_EQ(season.League.TeamCount, 4);
    EXPECT_EQ(season.League.Teams[1].Name, QStringLiteral("E"));
    EXPECT_EQ(season.League.Teams[1].Position, 4);
    EXPECT_EQ(season.League.Teams[2].Position, 3); // A
    EXPECT_EQ(season.League.Teams[3].Position, 2); // D
    EXPECT_EQ(season.League.Teams[4].Position, 1); // B

    const TSeason unseeded = LoadSeason(path, TSeedPositions::None).Value();
    EXPECT_EQ(unseeded.League.Teams[1].Position, 0);
}

TEST(SeasonHistory, BadSeasonFileNamesTheLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad-1-2014.csv"));
    WriteFile(path, "Date,Round,Home,Away,HomeGoals,AwayGoals\n01.08.2014,x,A,B,1,0\n");
    const TLoaded<TSeason> season = LoadSeason(path, TSeedPositions::None);
    ASSERT_FALSE(season.Ok()) << "accepted";
    EXPECT_TRUE(season.Error().Text().startsWith(path + QStringLiteral(": line 2: ")))
        << season.Error().Text().toStdString();

    // A damaged previous season fails the seeding instead of being skipped.
    const QString current = dir.filePath(QStringLiteral("bad-1-2015.csv"));
    WriteFile(current, "Date,Round,Home,Away,HomeGoals,AwayGoals\n01.08.2015,1,A,B,1,0\n");
    const TLoaded<TSeason> seeded = LoadSeason(current, TSeedPositions::Previous);
    ASSERT_FALSE(seeded.Ok());
    EXPECT_TRUE(seeded.Error().Text().startsWith(path + QStringLiteral(": line 2: ")))
        << seeded.Error().Text().toStdString();
    EXPECT_TRUE(LoadSeason(current, TSeedPositions::None).Ok());
}
