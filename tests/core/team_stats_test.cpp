/*
 * Tests the form figures computed for one team from a match list up to a round: home and away
 * tallies and goals, result letters, current runs and matches since each result. UpTo and
 * FromLetters build the inputs; TeamStatsUpToRound, TeamStatsBeforeEntry and TeamStatsFromEntries
 * are checked against each other and, on random leagues, against oracle::TeamStats. Single cases
 * pin the edge rules: unplayed and half-scored entries are skipped, the round limit is inclusive,
 * order is by round and then by list position, goal sums wrap at sixteen bits, and an entry of a
 * team against itself counts only as a home match.
 */
#include "core/league/team_stats.h"
#include "oracles/forecast.h"
#include "support/league_builder.h"

#include <gtest/gtest.h>

#include <random>

namespace kelvora {
namespace {

using testing::Played;
using testing::Upcoming;

// Wraps the out-parameter call in a fresh TTeamStats so results can be compared by value.
TTeamStats UpTo(const TMatchList &list, quint16 limit, quint16 team)
{
    TTeamStats s;
    TeamStatsUpToRound(list, limit, team, s);
    return s;
}

// A list in which team 1 has the given results ('w', 'd', 'l'), one per round,
// alternating home and away against team 2.
TMatchList FromLetters(const char *letters)
{
    TMatchList list;
    quint16 round = 1;
    for (const char *p = letters; *p; ++p, ++round) {
        // Team 1 scores 2, 1 or 0 against the other side's 1, giving a win for 'w', a draw for 'd'
        // and a loss for any other letter.
        const quint16 a = *p == 'w' ? 2 : *p == 'd' ? 1 : 0;
        const quint16 b = 1;
        // Odd rounds put team 1 at home; even rounds put it away with the goal counts swapped, so
        // each round's result for team 1 still matches its letter.
        if (round % 2)
            list.Append(Played(round, 1, 2, a, b));
        else
            list.Append(Played(round, 2, 1, b, a));
    }
    return list;
}

TEST(TeamStats, NoPlayedEntryGivesZerosAndNoOccurrence)
{
    TMatchList list;
    // An upcoming entry for team 1 and a played entry without team 1: neither counts.
    list.Append(Upcoming(1, 1, 2));
    list.Append(Played(5, 2, 3, 1, 0));
    TTeamStats s;
    // Stale values show that the call resets the whole struct rather than adding to what it holds.
    s.HomeWins = 7;
    s.Results = "www";
    TeamStatsUpToRound(list, 10, 1, s);
    EXPECT_EQ(s, TTeamStats {});
    // A result that never occurred gives 3601; since the struct equals a default TTeamStats, the
    // defaults hold 3601 too.
    EXPECT_EQ(s.SinceWin, 3601);
    EXPECT_EQ(s.SinceDraw, 3601);
    EXPECT_EQ(s.SinceLoss, 3601);
    EXPECT_EQ(MatchesPlayed(s), 0);
    // With no matches the win rate is 0.
    EXPECT_EQ(WinRate(s), 0.0);
}

// One run case: team 1's result letters, the expected lengths of its current win, draw and loss
// runs, and the matches since its last win, draw and loss.
struct TRunCase
{
    const char *Letters;
    quint16 Win, Draw, Loss;
    quint16 SinceWin, SinceDraw, SinceLoss;
};

class TeamStatsRuns : public ::testing::TestWithParam<TRunCase>
{
};

TEST_P(TeamStatsRuns, CurrentRunAndMatchesSince)
{
    const TRunCase &c = GetParam();
    // Limit 3600 takes in every round FromLetters makes.
    const TTeamStats s = UpTo(FromLetters(c.Letters), 3600, 1);
    EXPECT_EQ(s.Results, QByteArray(c.Letters));
    EXPECT_EQ(s.WinSequence, c.Win);
    EXPECT_EQ(s.DrawSequence, c.Draw);
    EXPECT_EQ(s.LossSequence, c.Loss);
    EXPECT_EQ(s.SinceWin, c.SinceWin);
    EXPECT_EQ(s.SinceDraw, c.SinceDraw);
    EXPECT_EQ(s.SinceLoss, c.SinceLoss);
}

// For "wwdll" the last two results are losses, so the loss run is 2 and the other runs are 0; the
// last win lies 3 matches back, the last draw 2 and the last loss 0. A result missing from the
// letters, such as the win in "dddd", gives 3601.
INSTANTIATE_TEST_SUITE_P(Letters, TeamStatsRuns,
                         ::testing::Values(TRunCase { "wwdll", 0, 0, 2, 3, 2, 0 },
                                           TRunCase { "dddd", 0, 4, 0, 3601, 0, 3601 },
                                           TRunCase { "w", 1, 0, 0, 0, 3601, 3601 },
                                           TRunCase { "lwwwl", 0, 0, 1, 1, 3601, 0 },
                                           TRunCase { "dlwww", 3, 0, 0, 0, 4, 3 },
                                           TRunCase { "lllll", 0, 0, 5, 3601, 3601, 0 }));

TEST(TeamStats, TalliesHomeAndAwayResultsAndGoals)
{
    TMatchList list;
    list.Append(Played(1, 1, 2, 2, 0)); // home win
    list.Append(Played(2, 3, 1, 1, 3)); // away win 3-1
    list.Append(Played(3, 1, 3, 1, 1)); // home draw
    list.Append(Played(4, 2, 1, 4, 0)); // away loss
    list.Append(Played(5, 1, 2, 0, 2)); // home loss
    const TTeamStats s = UpTo(list, 5, 1);
    EXPECT_EQ(s.HomeWins, 1);
    EXPECT_EQ(s.HomeDraws, 1);
    EXPECT_EQ(s.HomeLosses, 1);
    EXPECT_EQ(s.AwayWins, 1);
    EXPECT_EQ(s.AwayDraws, 0);
    EXPECT_EQ(s.AwayLosses, 1);
    EXPECT_EQ(s.HomeGoalsFor, 3);
    // Home goals: 2 + 1 + 0 for and 0 + 1 + 2 against.
    EXPECT_EQ(s.HomeGoalsAgainst, 3);
    EXPECT_EQ(s.AwayGoalsFor, 3);
    // Away goals: 3 + 0 for and 1 + 4 against.
    EXPECT_EQ(s.AwayGoalsAgainst, 5);
    EXPECT_EQ(s.Results, "wwdll");
    EXPECT_EQ(s.HomeResults, "wdl");
    EXPECT_EQ(s.AwayResults, "wl");
    EXPECT_EQ(MatchesPlayed(s), 5);
    // Two wins in five matches; the rate is a percentage, 40.
    EXPECT_DOUBLE_EQ(WinRate(s), 40.0);
}

TEST(TeamStats, AwayWinThreeOne)
{
    TMatchList list;
    // Team 1 is the away side here, so the second goal count, 3, is its own.
    list.Append(Played(1, 2, 1, 1, 3));
    const TTeamStats s = UpTo(list, 1, 1);
    EXPECT_EQ(s.AwayWins, 1);
    EXPECT_EQ(s.AwayGoalsFor, 3);
    EXPECT_EQ(s.AwayGoalsAgainst, 1);
    EXPECT_EQ(s.Results, "w");
    EXPECT_EQ(s.AwayResults, "w");
    EXPECT_EQ(s.HomeResults, "");
}

TEST(TeamStats, EntryAgainstItselfCountsOnceAsHome)
{
    TMatchList list;
    // Team 1 is both home and away: it is counted once, as a home win, so Results holds a single
    // letter and the away figures stay empty.
    list.Append(Played(1, 1, 1, 2, 1));
    const TTeamStats s = UpTo(list, 1, 1);
    EXPECT_EQ(s.HomeWins, 1);
    EXPECT_EQ(s.AwayLosses, 0);
    EXPECT_EQ(s.Results, "w");
    EXPECT_EQ(s.HomeGoalsFor, 2);
}

TEST(TeamStats, HalfKnownScoresAreNeverCounted)
{
    TMatchList list;
    // A score with either side unknown is skipped; only the fully known round 2 entry counts.
    list.Append(Played(1, 1, 2, 2, UnknownGoals));
    list.Append(Played(1, 1, 2, UnknownGoals, 0));
    list.Append(Played(2, 1, 2, 1, 0));
    EXPECT_EQ(UpTo(list, 3600, 1).Results, "w");
}

TEST(TeamStats, OrderIsByRoundThenListOrder)
{
    TMatchList list;
    list.Append(Played(3, 1, 2, 0, 1)); // l, round 3 first in the list
    list.Append(Played(2, 1, 2, 1, 0)); // w
    list.Append(Played(2, 2, 1, 1, 1)); // d, same round, later in the list
    // Entries sort by round, and the two round 2 entries keep their list order, giving w, then d,
    // then l.
    const TTeamStats s = UpTo(list, 3, 1);
    EXPECT_EQ(s.Results, "wdl");
    EXPECT_EQ(s.LossSequence, 1);
    // Since-counts measure back from the latest match: the draw is one match back and the win two.
    EXPECT_EQ(s.SinceDraw, 1);
    EXPECT_EQ(s.SinceWin, 2);
}

TEST(TeamStats, RoundLimitIsInclusive)
{
    const TMatchList list = FromLetters("wdl");
    // Limit 0 takes no round, 2 takes rounds 1 and 2, and 65535 takes every round.
    EXPECT_EQ(UpTo(list, 0, 1).Results, "");
    EXPECT_EQ(UpTo(list, 2, 1).Results, "wd");
    EXPECT_EQ(UpTo(list, 65535, 1).Results, "wdl");
}

TEST(TeamStats, GoalSumsWrapAtSixteenBits)
{
    TMatchList list;
    for (quint16 r = 1; r <= 7; ++r)
        list.Append(Played(r, 1, 2, 9998, 0));
    // 7 × 9998 = 69986 exceeds 65535, so the sum wraps modulo 65536 to 4450.
    EXPECT_EQ(UpTo(list, 7, 1).HomeGoalsFor, quint16(7 * 9998));
}

// The round and side of the upcoming entry given to TeamStatsBeforeEntry, and the result letters
// expected for the team chosen.
struct TBeforeCase
{
    quint16 Round;
    int Side;
    const char *Results;
};

class TeamStatsBefore : public ::testing::TestWithParam<TBeforeCase>
{
};

// Team 1 plays at home in rounds 1 and 3, team 2 away; team 3 wins in round 2 at team 2.
TEST_P(TeamStatsBefore, TeamAndRoundLimitComeFromTheEntry)
{
    TMatchList list;
    list.Append(Played(1, 1, 2, 1, 0));
    list.Append(Played(2, 2, 3, 0, 2));
    list.Append(Played(3, 1, 2, 0, 0));
    const TBeforeCase &c = GetParam();
    // The entry goes in front of the list, so only its round and teams decide the result, not its
    // position.
    TMatchEntry &entry = list.Prepend(Upcoming(c.Round, 1, 2));
    TTeamStats s;
    // Side 1 selects the entry's home team; any other value selects the away team.
    TeamStatsBeforeEntry(list, entry, c.Side, s);
    EXPECT_EQ(s.Results, QByteArray(c.Results));
    const quint16 team = c.Side == 1 ? 1 : 2;
    // Equal to UpTo with a limit one below the entry's round; for round 0 the subtraction wraps in
    // quint16 to 65535, so every round counts.
    EXPECT_EQ(s, UpTo(list, quint16(c.Round - 1), team));
}

INSTANTIATE_TEST_SUITE_P(Cases, TeamStatsBefore,
                         ::testing::Values(TBeforeCase { 1, 1, "" }, // limit 0
                                           TBeforeCase { 3, 1, "w" }, // round 3 itself not counted
                                           TBeforeCase { 3, 2, "ll" }, // away team
                                           TBeforeCase { 3, 7, "ll" }, // any other side: away team
                                           TBeforeCase { 4, 1, "wd" },
                                           TBeforeCase { 0, 1, "wd" }, // round 0 wraps to 65535
                                           TBeforeCase { 0, 2, "lld" }));

// Leagues of random played entries in random list order, compared with the team
// form computed with an exchange sort.
TEST(TeamStats, MatchesExchangeSortOnGeneratedLeagues)
{
    // A fixed seed makes a failing case repeat.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 2000; ++round) {
        const int teams = 2 + int(rng() % 8);
        const int entries = int(rng() % 120);
        const int maxRound = 1 + int(rng() % 12);
        TMatchList list;
        for (int i = 0; i < entries; ++i) {
            TMatchEntry e
                = Played(quint16(rng() % (maxRound + 1)), quint16(1 + rng() % teams),
                         quint16(1 + rng() % teams), quint16(rng() % 4), quint16(rng() % 4));
            // Kind 0 makes both goal counts unknown and kind 1 only the away count, each about one
            // time in ten.
            const int kind = int(rng() % 10);
            if (kind == 0)
                e.HomeGoals = UnknownGoals;
            if (kind <= 1)
                e.AwayGoals = UnknownGoals;
            list.Append(e);
        }
        const quint16 team = quint16(1 + rng() % teams);
        // One limit in five is 65535; the rest range from 0 to one past the highest round used.
        const quint16 limit = rng() % 5 == 0 ? 65535 : quint16(rng() % (maxRound + 2));
        const TTeamStats expected = oracle::TeamStats(list, limit, team);
        ASSERT_EQ(UpTo(list, limit, team), expected)
            << "case " << round << " team " << team << " limit " << limit;

        // From a collection of the entries: all of them, or the team's played ones.
        std::vector<const TMatchEntry *> all;
        std::vector<const TMatchEntry *> own;
        // TeamStatsFromEntries must give the same figures from every entry as from only the team's
        // played ones, so it filters the entries itself.
        for (const TMatchEntry &e : list) {
            all.push_back(&e);
            if (e.IsPlayed() && (e.HomeTeam == team || e.AwayTeam == team))
                own.push_back(&e);
        }
        TTeamStats fromAll;
        TeamStatsFromEntries(all, limit, team, fromAll);
        ASSERT_EQ(fromAll, expected) << "case " << round;
        TTeamStats fromOwn;
        TeamStatsFromEntries(own, limit, team, fromOwn);
        ASSERT_EQ(fromOwn, expected) << "case " << round;
    }
}

} // namespace
} // namespace kelvora
