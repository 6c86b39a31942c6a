/*
 * Checks the team comparison. FillTeamColumn turns one team's TTeamStats into a column of text
 * rows. CompareEntry and CompareTwoTeams gather the stats of two teams from a match list, and
 * ComparisonText writes both columns as tab-separated lines ending in CRLF. Most cases build their
 * stats with StatsOf from a string of w, d and l letters, so each expected row can be worked out
 * by hand. Rows are addressed by number: 1 matches played, 2-4 wins, draws and losses, 5-7 the
 * same at home, 8-10 away, 11-13 average goal difference, 14-16 current runs, 17-19 matches since
 * each result, and 20-22 result letters.
 */
#include "core/analysis/comparison.h"
#include "core/league/ratings.h"
#include "support/league_builder.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

using testing::MakeLeague;
using testing::MakeList;
using testing::Played;
using testing::Upcoming;

// Builds team 1's stats from one match per letter. For "wll" the list is round 1, team 1 at home,
// 2:0; round 2, team 2 at home, 1:0; and round 3, team 1 at home, 0:1. So team 1 wins at home,
// loses away and loses at home.
TTeamStats StatsOf(const char *letters)
{
    // Team 1 against team 2, one match per round, alternating home and away;
    // a win 2:0, a draw 1:1, a loss 0:1.
    TMatchList list;
    quint16 round = 1;
    // round moves with the letters, starting at 1, so the n-th letter is the match of round n.
    for (const char *p = letters; *p; ++p, ++round) {
        const quint16 own = *p == 'w' ? 2 : *p == 'd' ? 1 : 0;
        // The other side scores 0 only on a win, so each letter adds +2, 0 or -1 to team 1's goal
        // difference.
        const quint16 other = *p == 'w' ? 0 : 1;
        // Odd rounds put team 1 at home and even rounds away, so the home rows and the away rows
        // each see every other letter.
        if (round % 2)
            list.Append(Played(round, 1, 2, own, other));
        else
            list.Append(Played(round, 2, 1, other, own));
    }
    TTeamStats s;
    // After the loop, round is one past the last round played, 11 for ten letters. The cases below
    // find all ten matches counted with it.
    TeamStatsUpToRound(list, round, 1, s);
    return s;
}

TEST(Comparison, NoMatchesYet)
{
    // Default-built stats stand for a team with no match. The decimal separator has no effect
    // here, since no row shows a fraction.
    const TCompareColumn column = FillTeamColumn(TTeamStats {}, QLatin1Char('.'));
    EXPECT_EQ(column[1].Text, QStringLiteral("0"));
    // Rows 2 to 13 are counts with percentages and averages, which have nothing to divide by
    // before a first match.
    for (int row = 2; row <= 13; ++row)
        EXPECT_EQ(column[std::size_t(row)].Text, QStringLiteral("No matches")) << row;
    for (int row = 20; row <= 22; ++row) {
        EXPECT_EQ(column[std::size_t(row)].Text, QStringLiteral("No matches")) << row;
        // The letter rows are not Fixed while they show the "No matches" text. The runs test below
        // finds them Fixed once there are letters.
        EXPECT_FALSE(column[std::size_t(row)].Fixed) << row;
    }
    const char *none[] = { "No wins", "No draws", "No losses" };
    // The run rows 14-16 and the since rows 17-19 use the same text for a result the team never
    // had.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(column[std::size_t(14 + i)].Text, QLatin1String(none[i]));
        EXPECT_EQ(column[std::size_t(17 + i)].Text, QLatin1String(none[i]));
    }
}

TEST(Comparison, CountsPercentagesAndAverages)
{
    // One row checked for one letter string. Point is the decimal separator handed to
    // FillTeamColumn, and Row is the row number.
    struct TCase
    {
        const char *Letters;
        QChar Point;
        int Row;
        const char *Text;
    };
    // For "wlwdlwdlwd" the wins are letters 1, 3, 6 and 9, the draws 4, 7 and 10, and the losses
    // 2, 5 and 8, giving 4 of 10 = 40.00 %. Row 10 counts the away losses of rounds 2 and 8: 2 of
    // 5 = 40.00 %. For "wll" the overall goal difference is +2 -1 -1 = 0 over 3 matches.
    const TCase cases[] = {
        // 10 matches, 4 wins.
        { "wlwdlwdlwd", QLatin1Char('.'), 2, "4 (40.00 %)" },
        { "wlwdlwdlwd", QLatin1Char(','), 2, "4 (40,00 %)" },
        { "wlwdlwdlwd", QLatin1Char('.'), 3, "3 (30.00 %)" },
        { "wlwdlwdlwd", QLatin1Char('.'), 4, "3 (30.00 %)" },
        // Home matches are rounds 1, 3, 5, 7, 9: w w l d w.
        { "wlwdlwdlwd", QLatin1Char('.'), 5, "3 (60.00 %)" },
        { "wlwdlwdlwd", QLatin1Char('.'), 7, "1 (20.00 %)" },
        // Away: l d w l d.
        { "wlwdlwdlwd", QLatin1Char('.'), 10, "2 (40.00 %)" },
        // 1 of 3 and 2 of 3.
        { "wll", QLatin1Char('.'), 2, "1 (33.33 %)" },
        { "wll", QLatin1Char('.'), 4, "2 (66.67 %)" },
        // Goal difference: +2 -1 -1 over 3, home +2 -1 over 2, away -1 over 1.
        { "wll", QLatin1Char('.'), 11, "0.00" },
        { "wll", QLatin1Char(','), 12, "0,50" },
        { "wll", QLatin1Char('.'), 13, "-1.00" },
        // 1 of 8 is 12.5 %: shown with two decimals, nothing to round.
        { "wllllll", QLatin1Char('.'), 2, "1 (14.29 %)" },
        { "wlllllll", QLatin1Char('.'), 2, "1 (12.50 %)" },
    };
    for (const TCase &c : cases) {
        // Each case gets a fresh column, so only its own letters decide the row.
        const TCompareColumn column = FillTeamColumn(StatsOf(c.Letters), c.Point);
        EXPECT_EQ(column[std::size_t(c.Row)].Text, QLatin1String(c.Text))
            << c.Letters << " row " << c.Row;
    }
}

TEST(Comparison, RunsAndLastTenLetters)
{
    struct TCase
    {
        const char *Letters;
        // The texts of the three run rows followed by the three since rows, in row order.
        const char *Rows14To19[6];
        const char *League;
        const char *Home;
        const char *Away;
    };
    // For "wdll" the current runs are 0 wins, 0 draws and 2 losses, and 3, 2 and 0 matches have
    // passed since the last win, draw and loss. A result the team never had shows "No draws" or
    // "No losses" instead of a number, as in "www".
    const TCase cases[] = {
        { "www", { "3", "No draws", "No losses", "0", "No draws", "No losses" }, "WWW", "WW", "W" },
        { "wdll", { "0", "0", "2", "3", "2", "0" }, "WDLL", "WL", "DL" },
        // 14 letters: the last 10 in capitals.
        { "lllldwdwdwdwww", { "3", "0", "0", "0", "3", "10" }, "DWDWDWDWWW", "LLDDDDW", "LLWWWWW" },
    };
    // In the third case the last loss is letter 4, so 10 matches have passed since. League history
    // keeps letters 5 to 14. Home history is the seven letters of odd rounds and away history the
    // seven of even rounds, both under ten, so neither is cut.
    for (const TCase &c : cases) {
        const TCompareColumn column = FillTeamColumn(StatsOf(c.Letters), QLatin1Char('.'));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(column[std::size_t(14 + i)].Text, QLatin1String(c.Rows14To19[i]))
                << c.Letters << " row " << 14 + i;
        EXPECT_EQ(column[20].Text, QLatin1String(c.League)) << c.Letters;
        EXPECT_EQ(column[21].Text, QLatin1String(c.Home)) << c.Letters;
        EXPECT_EQ(column[22].Text, QLatin1String(c.Away)) << c.Letters;
        for (int row = 20; row <= 22; ++row)
            EXPECT_TRUE(column[std::size_t(row)].Fixed);
    }
}

TEST(Comparison, ExactHalvesRoundToEven)
{
    // 3.125 and 0.125 are exact in binary: printf's rule gives the even digit.
    TTeamStats s;
    // Eight home wins with 25 home goals for and the rest left at their defaults. Row 11, the
    // overall average goal difference, is then 25 / 8 = 3.125.
    s.HomeWins = 8;
    s.HomeGoalsFor = 25;
    s.Results = "wwwwwwww";
    s.HomeResults = s.Results;
    s.SinceWin = 0;
    s.WinSequence = 8;
    const TCompareColumn column = FillTeamColumn(s, QLatin1Char('.'));
    EXPECT_EQ(column[11].Text, QStringLiteral("3.12"));
    s.HomeGoalsFor = 1;
    EXPECT_EQ(FillTeamColumn(s, QLatin1Char('.'))[11].Text, QStringLiteral("0.12"));
    s.HomeGoalsFor = 3;
    // 3 / 8 = 0.375 is exact too and rounds up to 0.38, because 8 is the even digit.
    EXPECT_EQ(FillTeamColumn(s, QLatin1Char('.'))[11].Text, QStringLiteral("0.38"));
}

TEST(Comparison, RowsOfALeagueWithoutDraws)
{
    // CompareRows gives the row numbers to show. Without draws the five draw rows 3, 6, 9, 15 and
    // 18 drop out: 22 - 5 = 17.
    const std::vector<int> all = CompareRows(false);
    const std::vector<int> drawless = CompareRows(true);
    EXPECT_EQ(all.size(), 22u);
    EXPECT_EQ(drawless.size(), 17u);
    for (int row : { 3, 6, 9, 15, 18 }) {
        EXPECT_TRUE(IsDrawRow(row));
        EXPECT_EQ(std::count(drawless.begin(), drawless.end(), row), 0) << row;
    }
    // The hints of rows about results change with the flag. Row 2, the wins, has the same hint
    // either way.
    EXPECT_TRUE(CompareHint(20, false).startsWith(QStringLiteral("Results (Won/Drawn/Lost)")));
    EXPECT_TRUE(CompareHint(22, true).startsWith(QStringLiteral("Results (Won/Lost) of the last "
                                                                "10 away matches")));
    EXPECT_EQ(CompareHint(2, true), CompareHint(2, false));
}

TEST(Comparison, EntryCountsOnlyEarlierRounds)
{
    // Two names that differ only in letter case make two separate teams.
    TLeague league = MakeLeague({ "alpha", "ALPHA", "c" });
    TMatchList list = MakeList({
        Played(1, 1, 3, 2, 0),
        Played(2, 2, 1, 1, 1),
        Played(3, 3, 2, 0, 4),
        Played(5, 1, 2, 3, 0),
        Upcoming(6, 2, 1),
    });
    // The fourth entry is the round-5 match with team 1 at home to team 2.
    auto entry = list.begin();
    std::advance(entry, 3);
    // CompareEntry takes both teams from the entry and counts only matches of earlier rounds. Team
    // 1 played rounds 1 and 2, and team 2 played rounds 2 and 3.
    const TComparison c = CompareEntry(league, list, *entry);
    EXPECT_EQ(c.HomeTeam, 1);
    EXPECT_EQ(c.AwayTeam, 2);
    EXPECT_EQ(c.HomeName, QStringLiteral("alpha"));
    EXPECT_EQ(c.AwayName, QStringLiteral("ALPHA"));
    EXPECT_EQ(MatchesPlayed(c.HomeStats), 2); // the round-5 result is not counted
    EXPECT_EQ(MatchesPlayed(c.AwayStats), 2);

    // With team 2 at home, CompareTwoTeams counts the round-5 result but not round 6, which has no
    // score, giving 3 matches each. Team 1's letters in round order are the 2:0 win, the 1:1 draw
    // and the 3:0 win.
    const TComparison both = CompareTwoTeams(league, list, 2, 1);
    EXPECT_EQ(both.HomeName, QStringLiteral("ALPHA"));
    EXPECT_EQ(MatchesPlayed(both.HomeStats), 3);
    EXPECT_EQ(MatchesPlayed(both.AwayStats), 3);
    EXPECT_EQ(both.AwayStats.Results, QByteArray("wdw"));
}

TEST(Comparison, ClipboardTextByteForByte)
{
    TLeague league = MakeLeague({ "alpha", "Bravo" });
    TMatchList list = MakeList({ Played(1, 1, 2, 2, 0), Played(2, 2, 1, 1, 1) });
    // Each line holds a label, the home team's text and the away team's text, joined by tabs and
    // ended by CRLF, the last line included. For example, Bravo's average away goal difference is
    // -2.00, from its one away match, the 2:0 loss of round 1.
    const QString expected = QStringLiteral("Teams\talpha\tBravo\r\n"
                                            "Matches played\t2\t2\r\n"
                                            "Wins\t1 (50.00 %)\t0 (0.00 %)\r\n"
                                            "Draws\t1 (50.00 %)\t1 (50.00 %)\r\n"
                                            "Losses\t0 (0.00 %)\t1 (50.00 %)\r\n"
                                            "Home wins\t1 (100.00 %)\t0 (0.00 %)\r\n"
                                            "Home draws\t0 (0.00 %)\t1 (100.00 %)\r\n"
                                            "Home losses\t0 (0.00 %)\t0 (0.00 %)\r\n"
                                            "Away wins\t0 (0.00 %)\t0 (0.00 %)\r\n"
                                            "Away draws\t1 (100.00 %)\t0 (0.00 %)\r\n"
                                            "Away losses\t0 (0.00 %)\t1 (100.00 %)\r\n"
                                            "Average GD\t1.00\t-1.00\r\n"
                                            "Average home GD\t2.00\t0.00\r\n"
                                            "Average away GD\t0.00\t-2.00\r\n"
                                            "Winning sequence\t0\tNo wins\r\n"
                                            "Drawing sequence\t1\t1\r\n"
                                            "Losing sequence\tNo losses\t0\r\n"
                                            "Since a win\t1\tNo wins\r\n"
                                            "Since a draw\t0\t0\r\n"
                                            "Since a loss\tNo losses\t1\r\n"
                                            "League history\tWD\tLD\r\n"
                                            "Home history\tW\tD\r\n"
                                            "Away history\tD\tL\r\n");
    EXPECT_EQ(ComparisonText(CompareTwoTeams(league, list, 1, 2), QLatin1Char('.')), expected);

    // With NoDraws set the draw rows drop out, and the comma passed below replaces the decimal
    // point.
    league.NoDraws = true;
    const QString drawless = ComparisonText(CompareTwoTeams(league, list, 1, 2), QLatin1Char(','));
    const QStringList lines = drawless.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 19); // header, 17 rows, nothing after the last line end
    EXPECT_TRUE(lines.last().isEmpty());
    // Index 9 is the tenth line: the header, then matches played, wins, losses, home wins, home
    // losses, away wins, away losses and average goal difference, then average home goal
    // difference.
    EXPECT_EQ(lines[9], QStringLiteral("Average home GD\t2,00\t0,00"));
    EXPECT_FALSE(drawless.contains(QStringLiteral("Draws\t")));
    // No bare CR stands before "Matches", so the header line ends in CRLF and not in CR alone.
    EXPECT_FALSE(drawless.contains(QLatin1Char('\r') + QStringLiteral("Matches")));
    // The CR and LF counts match, as they must when every line ends in CRLF and no cell holds
    // either character.
    EXPECT_EQ(drawless.count(QLatin1Char('\r')), drawless.count(QLatin1Char('\n')));
}

} // namespace
} // namespace kelvora
