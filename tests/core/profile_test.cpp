#include "core/forecast/profile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// The profile table written out row by row: "+n" is a minimum of n, "-n" a
// maximum of n, "." no bound. Columns: home win run, away loss run, away win run,
// home loss run, home win rate, away win rate, away matches since a win, home
// matches since a win, then the home, draw and away shares.
const char *const WrittenOutTable = R"(
 1  +3 +3  .  .   .   .  .  .  78 15  7
 2  +2 +2  .  .   .   .  .  .  65 22 11
 3   .  .  .  . +65 -35  .  .  69 20 11
 4   .  .  .  . +75 -25  .  .  69 17 14
 5  +4 +4  .  .   .   .  .  .  90  0 10
 6  +4  .  .  .   .   .  .  .  65 17 18
 7  +5  .  .  .   .   .  .  .  70 16 14
 8  +6  .  .  .   .   .  .  .  71 16 13
 9  +7  .  .  .   .   .  .  .  76 13 11
10  +4  .  .  .   .   . +4  .  76 14 10
11  +5  .  .  .   .   . +5  .  81 15  4
12  +3  .  .  .   .   . +5  .  70 20 10
13  +3  .  .  .   .   . +6  .  71 18 11
14  +3  .  .  .   .   . +8  .  81 10  9
15  +2  .  .  .   .   . +8  .  68 20 12
16  +2  .  .  . +50   . +8  .  81 12  7
17  +2  .  .  . +50   . +6  .  76 17  7
18  +2  .  .  . +50   . +5  .  70 21  9
19  +2  .  .  . +50   . +4  .  71 19 10
20  +2  .  .  . +50 -20 +4  .  75 16  9
21   .  . +4  .   .   .  . +4  34 21 45
22   .  . +4 +4   .   .  .  .  25 19 56
23   .  . +3 +3   .   .  .  .  26 29 45
24   .  . +3 +3 -20   .  .  .  20 26 54
25   .  . +3 +3 -30   .  .  .  20 30 50
26   .  . +3 +3 -40 +60  .  .  25 22 53
27   .  . +2 +2 -40 +60  .  .  27 23 50
28   .  . +2 +2 -30 +70  .  .  31 17 52
29   .  . +2 +2 -20 +80  .  .  33 16 51
30   .  . +4  .   .   .  . +6  24 19 57
)";

TProfileBounds ParseBounds(const std::string &cell)
{
    if (cell == ".")
        return {};
    const qint32 n = std::stoi(cell.substr(1));
    return cell[0] == '+' ? TProfileBounds { n, NoBound } : TProfileBounds { NoBound, n };
}

std::vector<TProfileEntry> ParseTable()
{
    std::vector<TProfileEntry> rows;
    std::istringstream in(WrittenOutTable);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        int number;
        if (!(cells >> number))
            continue;
        std::string c[8];
        int home, draw, away;
        for (auto &cell : c)
            cells >> cell;
        cells >> home >> draw >> away;
        TProfileEntry p;
        p.HomeWinSequence = ParseBounds(c[0]);
        p.AwayLossSequence = ParseBounds(c[1]);
        p.AwayWinSequence = ParseBounds(c[2]);
        p.HomeLossSequence = ParseBounds(c[3]);
        p.HomeWinRate = ParseBounds(c[4]);
        p.AwayWinRate = ParseBounds(c[5]);
        p.AwaySinceWin = ParseBounds(c[6]);
        p.HomeSinceWin = ParseBounds(c[7]);
        p.HomeShare = quint8(home);
        p.DrawShare = quint8(draw);
        p.AwayShare = quint8(away);
        EXPECT_EQ(number, int(rows.size()) + 1);
        rows.push_back(p);
    }
    return rows;
}

TEST(ProfileTable, HoldsTheWrittenOutTable)
{
    const std::vector<TProfileEntry> tabular = ParseTable();
    ASSERT_EQ(tabular.size(), std::size_t(ProfileCount));
    TProfileTable table;
    for (int row = 1; row <= ProfileCount; ++row)
        EXPECT_EQ(table.Row(row), tabular[std::size_t(row - 1)]) << "row " << row;
    // Used as they stand: row 2 adds up to 98, row 5 has no draw share.
    EXPECT_EQ(table.Row(2).HomeShare + table.Row(2).DrawShare + table.Row(2).AwayShare, 98);
    EXPECT_EQ(table.Row(5).DrawShare, 0);
}

TEST(ProfileTable, InitIsRepeatable)
{
    TProfileTable table;
    const TProfileTable fresh;
    table.InitProfileTable();
    for (int row = 1; row <= ProfileCount; ++row)
        EXPECT_EQ(table.Row(row), fresh.Row(row));
}

TEST(ProfileTable, LargestShare)
{
    struct TCase
    {
        quint8 A, B, C, Largest;
    };
    for (const TCase &c :
         { TCase { 78, 15, 7, 78 }, TCase { 25, 19, 56, 56 }, TCase { 26, 29, 25, 29 },
           TCase { 0, 0, 0, 0 }, TCase { 255, 0, 255, 255 }, TCase { 3, 3, 3, 3 } })
        EXPECT_EQ(LargestShare(c.A, c.B, c.C), c.Largest)
            << int(c.A) << ' ' << int(c.B) << ' ' << int(c.C);
}

// Form statistics with the fields the profiles read; `wins` of `played` matches
// give the win rate.
TTeamStats Form(quint16 winRun, quint16 lossRun, quint16 sinceWin, quint16 wins = 0,
                quint16 played = 0)
{
    TTeamStats s;
    s.WinSequence = winRun;
    s.LossSequence = lossRun;
    s.SinceWin = sinceWin;
    s.HomeWins = wins;
    s.HomeLosses = quint16(played - wins);
    return s;
}

TEST(ProfileMatches, BoundsAreInclusiveAndWinRatesExact)
{
    TProfileEntry p; // no bound at all
    const TTeamStats none;
    EXPECT_TRUE(ProfileMatches(p, none, none));

    p.HomeWinRate = { 65, NoBound };
    p.AwayWinRate = { NoBound, 35 };
    EXPECT_TRUE(ProfileMatches(p, Form(0, 0, 0, 13, 20), Form(0, 0, 0, 7, 20))); // 65, 35
    EXPECT_FALSE(ProfileMatches(p, Form(0, 0, 0, 13, 20), Form(0, 0, 0, 71, 200))); // 35.5
    EXPECT_FALSE(ProfileMatches(p, Form(0, 0, 0, 129, 200), Form(0, 0, 0, 7, 20))); // 64.5
    // A team without a match has win rate 0.
    p.HomeWinRate = { NoBound, 20 };
    EXPECT_TRUE(ProfileMatches(p, none, none));

    TProfileEntry q;
    q.HomeWinSequence = { 2, 4 };
    EXPECT_FALSE(ProfileMatches(q, Form(1, 0, 0), none));
    EXPECT_TRUE(ProfileMatches(q, Form(2, 0, 0), none));
    EXPECT_TRUE(ProfileMatches(q, Form(4, 0, 0), none));
    EXPECT_FALSE(ProfileMatches(q, Form(5, 0, 0), none));
}

TEST(ProfileMatches, EachCriterionReadsItsOwnField)
{
    const TProfileTable table;
    // Row 22: away win run >= 4 and home loss run >= 4.
    EXPECT_TRUE(ProfileMatches(table.Row(22), Form(0, 4, 0), Form(4, 0, 0)));
    EXPECT_FALSE(ProfileMatches(table.Row(22), Form(4, 0, 0), Form(0, 4, 0)));
    // Row 10: home win run >= 4 and away matches since a win >= 4.
    EXPECT_TRUE(ProfileMatches(table.Row(10), Form(4, 0, 0), Form(0, 0, 4)));
    EXPECT_FALSE(ProfileMatches(table.Row(10), Form(3, 0, 0), Form(0, 0, 4)));
    EXPECT_FALSE(ProfileMatches(table.Row(10), Form(4, 0, 0), Form(0, 0, 3)));
    // Row 21: home matches since a win >= 4; a team that never won (3601) has a long wait.
    EXPECT_TRUE(ProfileMatches(table.Row(21), Form(0, 0, NoOccurrence), Form(4, 0, 0)));
    EXPECT_FALSE(ProfileMatches(table.Row(21), Form(0, 0, 3), Form(4, 0, 0)));
}

struct TSelectCase
{
    const char *Name;
    TTeamStats Home, Away;
    int Row;
    TProfileShares Shares;
};

class SelectProfile : public testing::TestWithParam<TSelectCase>
{
};

TEST_P(SelectProfile, PicksTheMostDecisiveMatchingRow)
{
    const TSelectCase &c = GetParam();
    const TProfileTable table;
    int row = -1;
    EXPECT_EQ(table.SelectProfile(c.Home, c.Away, &row), c.Shares);
    EXPECT_EQ(row, c.Row);
    EXPECT_EQ(table.SelectProfile(c.Home, c.Away), c.Shares);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectProfile,
    testing::Values(
        // Rows 1 to 4 match; 78 is the largest share among them.
        TSelectCase { "RunsOfThree", Form(3, 0, 0, 3, 3), Form(0, 3, 3, 1, 4), 1, { 78, 15, 7 } },
        // Rows 1, 2, 5, 6, 10 and more match; 90 is the largest of the table.
        TSelectCase { "RunsOfFour", Form(4, 0, 0, 4, 4), Form(0, 4, 4, 0, 4), 5, { 90, 0, 10 } },
        // Rows 6, 7, 10, 11, 12 (and 3, 4, 18-20 by the win rates) match.
        TSelectCase { "HomeFiveAwayWaitingFive",
                      Form(5, 0, 0, 5, 5),
                      Form(0, 0, 5, 1, 6),
                      11,
                      { 81, 15, 4 } },
        // Rows 11 and 14 both have 81: the lower wins.
        TSelectCase {
            "TieElevenFourteen", Form(5, 0, 0, 5, 10), Form(0, 0, 8, 5, 10), 11, { 81, 15, 4 } },
        // Rows 14 and 16 both have 81 (row 11 needs a home run of 5).
        TSelectCase {
            "TieFourteenSixteen", Form(3, 0, 0, 6, 10), Form(0, 0, 8, 5, 10), 14, { 81, 10, 9 } },
        // The home team never won: rows 21 and 30 match, 57 beats 45.
        TSelectCase {
            "HomeNeverWon", Form(0, 0, NoOccurrence), Form(4, 0, 0, 2, 4), 30, { 24, 19, 57 } },
        // A home team without a match has win rate 0, which fits "at most 20".
        TSelectCase {
            "AwayOnAStreakHomeUnplayed", Form(0, 3, 0), Form(3, 0, 0, 3, 3), 24, { 20, 26, 54 } },
        TSelectCase { "NoRowMatches", Form(1, 0, 0, 6, 10), Form(1, 0, 0, 5, 10), 0, { 0, 0, 0 } }),
    [](const testing::TestParamInfo<TSelectCase> &info) { return std::string(info.param.Name); });

} // namespace
} // namespace kelvora
