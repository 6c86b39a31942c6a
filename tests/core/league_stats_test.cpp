/*
 * Tests ComputeLeagueStats, which reads a league's match list and fills a TLeagueStats record. The
 * record holds counts of played matches and outcomes, the last round, under/over counts,
 * goal-total slots, the average goal count and a ranking of the most frequent scores. The helpers
 * build entries with fixed teams, run the computation on a fresh league and check the unused score
 * places. Each test feeds a small list and compares the fields against values worked out by hand.
 */
#include "core/league/league_stats.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kelvora {
namespace {

// Both teams are fixed at 1 and 2, so only round and goals vary between entries. Passing
// UnknownGoals for either side keeps the entry out of every count, as the first test shows.
TMatchEntry Entry(int round, int homeGoals, int awayGoals)
{
    TMatchEntry entry;
    entry.Round = quint16(round);
    entry.HomeTeam = 1;
    entry.AwayTeam = 2;
    entry.HomeGoals = quint16(homeGoals);
    entry.AwayGoals = quint16(awayGoals);
    return entry;
}

TLeagueStats StatsOf(const std::vector<TMatchEntry> &entries)
{
    TMatchList list;
    for (const TMatchEntry &entry : entries)
        list.Append(entry);
    TLeagueStats stats;
    ComputeLeagueStats(NewLeague(), list, stats);
    return stats;
}

// A record full of leftovers, to see that every field is filled.
TLeagueStats UsedStats()
{
    TLeagueStats stats;
    stats.PlayedCount = stats.LastRound = stats.HomeWinCount = stats.DrawCount = 9;
    stats.AwayWinCount = stats.UnderCount = stats.OverCount = 9;
    stats.AverageGoals = 9.0;
    stats.GoalTotalCounts.fill(9);
    for (TTopScore &place : stats.TopScores)
        place = { QStringLiteral("9:9"), 9 };
    return stats;
}

// Places from index first up to TopScoreCount must hold empty text and a zero count, which is how
// unfilled places look after the computation.
void ExpectEmptyPlacesFrom(const TLeagueStats &stats, int first)
{
    for (int i = first; i < TopScoreCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(stats.TopScores[std::size_t(i)].ScoreText.isEmpty());
        EXPECT_EQ(stats.TopScores[std::size_t(i)].ScoreCount, 0);
    }
}

TEST(ComputeLeagueStats, WithoutPlayedEntriesEverythingIsEmpty)
{
    constexpr int U = UnknownGoals;
    const std::vector<std::vector<TMatchEntry>> lists = {
        {},
        { Entry(3, U, U) }, // forecast
        { Entry(4, 2, U), Entry(5, U, 0) }, // one goal count unknown
    };
    for (const auto &entries : lists) {
        SCOPED_TRACE(entries.size());
        TMatchList list;
        for (const TMatchEntry &entry : entries)
            list.Append(entry);
        // Starting from the record filled with 9s checks that the computation overwrites each
        // field rather than adding to what is already there.
        TLeagueStats stats = UsedStats();
        ComputeLeagueStats(NewLeague(), list, stats);
        EXPECT_EQ(stats.PlayedCount, 0);
        EXPECT_EQ(stats.LastRound, 0);
        EXPECT_EQ(stats.HomeWinCount + stats.DrawCount + stats.AwayWinCount, 0);
        EXPECT_EQ(stats.UnderCount + stats.OverCount, 0);
        // With nothing played, AverageGoals becomes -1.0 rather than 0, while every count stays
        // zero.
        EXPECT_EQ(stats.AverageGoals, -1.0);
        for (quint16 count : stats.GoalTotalCounts)
            EXPECT_EQ(count, 0);
        ExpectEmptyPlacesFrom(stats, 0);
    }
}

TEST(ComputeLeagueStats, CountsAWalkOfFiveResults)
{
    constexpr int U = UnknownGoals;
    // Of seven entries, five are played. The round-3 forecast and the round-9 entry with an
    // unknown away count are skipped, which is why LastRound is 4, not 9.
    const TLeagueStats stats
        = StatsOf({ Entry(1, 2, 1), Entry(1, 0, 0), Entry(3, U, U), Entry(2, 2, 1), Entry(9, 4, U),
                    Entry(4, 1, 0), Entry(2, 0, 0) });
    EXPECT_EQ(stats.PlayedCount, 5);
    EXPECT_EQ(stats.LastRound, 4);
    EXPECT_EQ(stats.HomeWinCount, 3);
    EXPECT_EQ(stats.DrawCount, 2);
    EXPECT_EQ(stats.AwayWinCount, 0);
    // Goals 3+0+3+0+1 = 7 over 5 matches gives 1.4. The exact compare holds because 7.0/5.0 rounds
    // to the same double as the literal.
    EXPECT_EQ(stats.AverageGoals, 1.4);
    // Under means a total of at most two goals, per the case table below: totals 0, 0 and 1 are
    // under, and the two 3-goal games are over.
    EXPECT_EQ(stats.UnderCount, 3);
    EXPECT_EQ(stats.OverCount, 2);
    // Slot n counts matches with n goals in all: two with 0, one with 1 and two with 3.
    const std::array<quint16, GoalTotalSlots> totals { 2, 1, 0, 2, 0, 0, 0, 0 };
    EXPECT_EQ(stats.GoalTotalCounts, totals);

    // 2:1 and 0:0 both occur twice; 2:1 ranks first because it comes first in the list.
    const std::pair<QString, int> top[] = { { QStringLiteral("2:1"), 2 },
                                            { QStringLiteral("0:0"), 2 },
                                            { QStringLiteral("1:0"), 1 } };
    for (std::size_t i = 0; i < std::size(top); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stats.TopScores[i].ScoreText, top[i].first);
        EXPECT_EQ(stats.TopScores[i].ScoreCount, top[i].second);
    }
    ExpectEmptyPlacesFrom(stats, 3);
}

TEST(ComputeLeagueStats, SortsOneResultIntoItsGoalsAndOutcomeSlots)
{
    struct TCase
    {
        int HomeGoals, AwayGoals;
        int Slot; // of GoalTotalCounts
        bool Under;
        int HomeWins, Draws, AwayWins;
    };
    // The last slot, 7, also takes every total above 7, as 0:12 and 9998:9998 show.
    const TCase cases[] = {
        { 0, 0, 0, true, 0, 1, 0 },   { 1, 1, 2, true, 0, 1, 0 },
        { 0, 2, 2, true, 0, 0, 1 },   { 2, 1, 3, false, 1, 0, 0 },
        { 3, 3, 6, false, 0, 1, 0 },  { 4, 3, 7, false, 1, 0, 0 },
        { 0, 12, 7, false, 0, 0, 1 }, { 9998, 9998, 7, false, 0, 1, 0 },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.HomeGoals << ":" << c.AwayGoals);
        const TLeagueStats stats = StatsOf({ Entry(1, c.HomeGoals, c.AwayGoals) });
        for (int slot = 0; slot < GoalTotalSlots; ++slot)
            EXPECT_EQ(stats.GoalTotalCounts[std::size_t(slot)], slot == c.Slot ? 1 : 0) << slot;
        EXPECT_EQ(stats.UnderCount, c.Under ? 1 : 0);
        EXPECT_EQ(stats.OverCount, c.Under ? 0 : 1);
        EXPECT_EQ(stats.HomeWinCount, c.HomeWins);
        EXPECT_EQ(stats.DrawCount, c.Draws);
        EXPECT_EQ(stats.AwayWinCount, c.AwayWins);
        EXPECT_EQ(stats.AverageGoals, double(c.HomeGoals + c.AwayGoals));
    }
}

TEST(ComputeLeagueStats, CutsScoreTextsToSevenCharacters)
{
    struct TCase
    {
        int HomeGoals, AwayGoals;
        const char *Text;
    };
    const TCase cases[] = {
        { 12, 3, "12:3" }, { 123, 456, "123:456" }, { 1234, 5678, "1234:56" }, { 9998, 0, "9998:0" }
    };
    for (const TCase &c : cases) {
        const TLeagueStats stats = StatsOf({ Entry(1, c.HomeGoals, c.AwayGoals) });
        EXPECT_EQ(stats.TopScores[0].ScoreText, QLatin1String(c.Text));
    }
}

TEST(ComputeLeagueStats, KeepsTheTenMostFrequentResultsTiesInFirstOrder)
{
    // Results 0:0 .. 0:11 first seen in this order; 0:11 and 0:10 occur three times,
    // 0:5 twice, the others once.
    std::vector<TMatchEntry> entries;
    for (int away = 0; away <= 11; ++away)
        entries.push_back(Entry(1, 0, away));
    for (int away : { 11, 10, 5, 10, 11 })
        entries.push_back(Entry(2, 0, away));
    // Twelve distinct results compete for ten places. Among the single results, 0:8 and 0:9 are
    // seen last and drop out. 0:10 precedes 0:11 in the tie at three because it is seen first.
    const TLeagueStats stats = StatsOf(entries);

    const std::pair<const char *, int> expected[] = {
        { "0:10", 3 }, { "0:11", 3 }, { "0:5", 2 }, { "0:0", 1 }, { "0:1", 1 },
        { "0:2", 1 },  { "0:3", 1 },  { "0:4", 1 }, { "0:6", 1 }, { "0:7", 1 },
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stats.TopScores[i].ScoreText, QLatin1String(expected[i].first));
        EXPECT_EQ(stats.TopScores[i].ScoreCount, expected[i].second);
    }
}

} // namespace
} // namespace kelvora
