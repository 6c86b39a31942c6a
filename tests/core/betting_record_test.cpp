/*
 * Checks ComputeBettingRecord, which settles each tipped entry against its result, orders the tips
 * in time, and sums stakes, profit, hit rate, yield, the longest losing run and a cumulative
 * profit per round. It also checks BettingRecordCSV, which writes those tips as comma-separated
 * lines with quoted team names.
 */
#include "core/betting/betting_record.h"
#include "support/league_builder.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace kelvora;
using namespace kelvora::testing;
using namespace Qt::StringLiterals;

namespace {

// Gives the entry a day in a fixed month and year and a tip of outcome, stake and price; outcome 0
// is home, 1 draw, 2 away.
TMatchEntry Tipped(TMatchEntry entry, int day, int outcome, double stake, double price)
{
    entry.Day = quint16(day);
    entry.Month = 8;
    entry.Year = 2026;
    entry.Tip = { outcome, stake, price };
    return entry;
}

} // namespace

// Tips read forwards in time whatever the list's order; a pending tip counts in
// nothing but Pending.
TEST(BettingRecordTest, SettlesTipsAndSumsThem)
{
    TLeague league = MakeLeague({ "Kings, \"Bridge\"", "B", "C", "D" });
    const TMatchList list = MakeList({
        Tipped(Upcoming(4, 1, 2), 29, 0, 5.0, 2.0),
        Tipped(Played(3, 3, 4, 2, 2), 22, 1, 10.0, 3.4), // won: +24
        Tipped(Played(2, 1, 3, 0, 1), 15, 0, 10.0, 1.9), // lost
        Tipped(Played(2, 2, 4, 1, 0), 15, 2, 4.0, 3.0), // lost
        Played(1, 1, 4, 3, 0), // no tip
        Tipped(Played(1, 2, 3, 1, 0), 8, 0, 10.0, 2.5), // won: +15
    });
    // Won tips earn stake times (price - 1): 10 × 1.5 = 15 and 10 × 2.4 = 24. Lost tips cost their
    // stake. Only the four settled stakes make up the 34 staked, and the two round 2 losses are
    // the longest run.
    const TBettingRecord record = ComputeBettingRecord(list);
    ASSERT_EQ(record.Tips.size(), 5u);
    EXPECT_EQ(record.Settled, 4);
    EXPECT_EQ(record.Won, 2);
    EXPECT_EQ(record.Pending, 1);
    EXPECT_DOUBLE_EQ(record.Staked, 34.0);
    EXPECT_DOUBLE_EQ(record.Profit, 15.0 - 10.0 - 4.0 + 24.0);
    EXPECT_DOUBLE_EQ(record.HitRate(), 0.5);
    EXPECT_DOUBLE_EQ(record.Yield(), 25.0 / 34.0);
    EXPECT_EQ(record.LongestLosingRun, 2);
    EXPECT_EQ(record.Tips.front().Entry->Day, 8);
    EXPECT_FALSE(record.Tips.back().Settled);

    // Cumulative profit: round 1 gives 15, round 2 gives 15 - 14 = 1, round 3 gives 25. The
    // pending round 4 adds no point.
    ASSERT_EQ(record.ProfitByRound.size(), 3u);
    EXPECT_EQ(record.ProfitByRound[0].Round, 1);
    EXPECT_DOUBLE_EQ(record.ProfitByRound[0].Cumulative, 15.0);
    EXPECT_DOUBLE_EQ(record.ProfitByRound[1].Cumulative, 1.0);
    EXPECT_DOUBLE_EQ(record.ProfitByRound[2].Cumulative, 25.0);

    const QStringList lines = BettingRecordCSV(league, record).split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 7); // header, five tips, the empty rest after the last break
    EXPECT_EQ(lines[0], u"Date,Round,Home Team,Away Team,Tip,Stake,Price,Result,Profit"_s);
    // Tip outcome 0 is written as 1, money with two decimals, and the result as home:away goals.
    EXPECT_EQ(lines[1], u"08.08.2026,1,B,C,1,10.00,2.50,1:0,15.00"_s);
    // The name with a comma and quotes is wrapped in quotes, with each inner quote doubled.
    EXPECT_EQ(lines[2], u"15.08.2026,2,\"Kings, \"\"Bridge\"\"\",C,1,10.00,1.90,0:1,-10.00"_s);
    // A pending tip shows "pending" and leaves the profit field empty.
    EXPECT_EQ(lines[5], u"29.08.2026,4,\"Kings, \"\"Bridge\"\"\",B,1,5.00,2.00,pending,"_s);
}

TEST(BettingRecordTest, NoTipsNoFigures)
{
    // With no tips, the hit rate and yield come out as 0 instead of dividing by zero.
    const TBettingRecord record = ComputeBettingRecord(MakeList({ Played(1, 1, 2, 1, 0) }));
    EXPECT_TRUE(record.Tips.empty());
    EXPECT_EQ(record.HitRate(), 0.0);
    EXPECT_EQ(record.Yield(), 0.0);
    EXPECT_TRUE(record.ProfitByRound.empty());
}
