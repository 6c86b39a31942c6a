/*
 * Checks ComputeTeamHistory, which turns a league's match list into per-round series for one team.
 * It is compared against a per-round oracle on randomly generated leagues, and against hand-worked
 * small leagues. Each history holds a series for every kind and view (overall, home, away), plus
 * position and points series, with one value per round up to the last played round. The
 * hand-worked tests pin the share percentages, the series length, the form views, the MaxRound
 * limit, the standings tie-breaks, CopyScoreEntries and teams outside the league.
 */
#include "core/analysis/team_history.h"
#include "core/league/ratings.h"
#include "oracles/team_history.h"
#include "support/league_builder.h"

#include <gtest/gtest.h>

#include <random>

namespace kelvora {
namespace {

using testing::MakeLeague;
using testing::MakeList;
using testing::MakeNumberedLeague;
using testing::Played;
using testing::Upcoming;

// Walks every kind-by-view series of both histories, then the position and points series. Value
// counts and all values must match.
void ExpectSameHistory(const TTeamHistory &fast, const TTeamHistory &literal)
{
    for (int kind = 0; kind < HistoryKindCount; ++kind) {
        for (int view = 0; view < HistoryViewCount; ++view) {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << " view " << view);
            const THistorySeries &a = fast.Series[std::size_t(kind)][std::size_t(view)];
            const THistorySeries &b = literal.Series[std::size_t(kind)][std::size_t(view)];
            EXPECT_EQ(a.ValueCount, b.ValueCount);
            // Exact: both sides must compute the same doubles.
            EXPECT_EQ(a.Values, b.Values);
        }
    }
    EXPECT_EQ(fast.Position, literal.Position);
    EXPECT_EQ(fast.Points, literal.Points);
}

// A league of random size with played entries, entries with one unknown goal
// count, forecast entries (some of later rounds), entries of round 0 and, in
// some leagues, previous positions and no draws.
void RandomLeague(std::mt19937 &random, TLeague &league, TMatchList &list)
{
    // Draws uniformly from low to high, both inclusive.
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const int teams = pick(2, 20);
    league = MakeNumberedLeague(teams);
    // About one league in four forbids draws. Points per result vary, so the standings are not
    // tied to one points scheme.
    league.NoDraws = pick(0, 3) == 0;
    league.WinPoints = quint16(pick(1, 3));
    league.DrawPoints = quint16(pick(0, 1));
    league.LosePoints = quint16(pick(0, 1));
    // Half the leagues get previous positions in reverse order: with 5 teams, team 1 gets 5 and
    // team 5 gets 1.
    if (pick(0, 1) == 1) {
        for (int k = 1; k <= teams; ++k)
            league.Teams[k].Position = quint16(teams + 1 - k);
    }
    const int rounds = pick(1, 40);
    const int entries = pick(0, 250);
    for (int i = 0; i < entries; ++i) {
        const int home = pick(1, teams);
        // The away team is drawn from teams-1 values and shifted past the home team, so it never
        // equals home. With 4 teams and home 2, draws of 1, 2, 3 give away 1, 3, 4.
        int away = pick(1, teams - 1);
        if (away >= home)
            ++away;
        // One entry in 13 goes to round 0.
        const int round = pick(0, 12) == 0 ? 0 : pick(1, rounds);
        // Kind 0 (one in ten) is a forecast placed up to three rounds later, possibly past the
        // last round. Kind 1 is played with an unknown away goal count. The rest are played with 0
        // to 5 goals each side.
        const int kind = pick(0, 9);
        if (kind == 0)
            list.Append(Upcoming(quint16(round + pick(0, 3)), quint16(home), quint16(away)));
        else if (kind == 1)
            list.Append(Played(quint16(round), quint16(home), quint16(away), quint16(pick(0, 4)),
                               UnknownGoals));
        else
            list.Append(Played(quint16(round), quint16(home), quint16(away), quint16(pick(0, 5)),
                               quint16(pick(0, 5))));
    }
}

TEST(TeamHistory, AgreesWithThePerRoundComputationOnGeneratedLeagues)
{
    // The fixed seed makes every trial repeat exactly, so a reported trial and team can be rerun.
    std::mt19937 random(20261216);
    for (int trial = 0; trial < 80; ++trial) {
        TLeague league;
        TMatchList list;
        RandomLeague(random, league, list);
        // As the program holds it: the rating computation sorts the played entries.
        TRatingTable table;
        ComputeRatingTable(league, list, table);
        for (int team = 1; team <= league.TeamCount; ++team) {
            SCOPED_TRACE(::testing::Message() << "trial " << trial << " team " << team);
            ExpectSameHistory(ComputeTeamHistory(league, list, team),
                              oracle::ComputeTeamHistory(league, list, team));
            // Stops at the first failing team, so one fault is not reported again for every later
            // trial.
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

TEST(TeamHistory, SharesPerViewAddUpTo100FromTheFirstMatchOn)
{
    TLeague league = MakeNumberedLeague(4);
    // Team 1 sits out round 1. It then wins at home in round 2, draws away in 3, loses at home in
    // 4 and wins away in 5.
    TMatchList list = MakeList({
        Played(1, 2, 3, 1, 1),
        Played(2, 1, 2, 2, 1),
        Played(3, 3, 1, 0, 0),
        Played(4, 1, 4, 0, 3),
        Played(5, 4, 1, 1, 2),
    });
    const TTeamHistory h = ComputeTeamHistory(league, list, 1);
    for (THistoryView view : { THistoryView::Overall, THistoryView::Home, THistoryView::Away }) {
        const auto &wins = h.Of(THistoryKind::Wins, view).Values;
        const auto &draws = h.Of(THistoryKind::Draws, view).Values;
        const auto &losses = h.Of(THistoryKind::Losses, view).Values;
        // One value per round 1 to 5, including round 1, in which team 1 did not play.
        ASSERT_EQ(wins.size(), 5u);
        for (std::size_t i = 0; i < wins.size(); ++i) {
            const double sum = wins[i] + draws[i] + losses[i];
            // Before the team's first match of the view every share is 0.
            EXPECT_TRUE(sum == 0.0 || std::abs(sum - 100.0) < 1e-9) << i << ": " << sum;
        }
    }
    // No match yet in round 1; the first home match in round 2, the first away match in round 3.
    EXPECT_EQ(h.Of(THistoryKind::Wins, THistoryView::Overall).Values[0], 0.0);
    EXPECT_EQ(h.Of(THistoryKind::Wins, THistoryView::Home).Values[1], 100.0);
    EXPECT_EQ(h.Of(THistoryKind::Draws, THistoryView::Away).Values[1], 0.0);
    EXPECT_EQ(h.Of(THistoryKind::Draws, THistoryView::Away).Values[2], 100.0);
    // Goal difference is the mean per match so far: (+1 + 0 - 3 + 1) over 4 matches gives -0.25.
    EXPECT_EQ(h.Of(THistoryKind::GoalDifference, THistoryView::Overall).Values[4],
              double(2 - 1 + 0 - 0 + 0 - 3 + 2 - 1) / 4.0);
}

TEST(TeamHistory, ValueCountIsOneMoreThanTheLastPlayedRound)
{
    struct TCase
    {
        std::vector<TMatchEntry> Entries;
        int ValueCount;
    };
    // Values covers rounds 1 to ValueCount-1. An empty list therefore gives ValueCount 1 and no
    // values, and a forecast in round 7 does not lengthen the series.
    const TCase cases[] = {
        { {}, 1 },
        { { Played(1, 1, 2, 1, 0) }, 2 },
        { { Played(1, 1, 2, 1, 0), Played(2, 2, 1, 0, 0), Upcoming(7, 1, 2) }, 3 },
        // A later entry with one unknown goal count is not played.
        { { Played(3, 1, 2, 1, 0), Played(9, 2, 1, 4, UnknownGoals) }, 4 },
    };
    for (const TCase &c : cases) {
        TMatchList list;
        for (const TMatchEntry &e : c.Entries)
            list.Append(e);
        const TTeamHistory h = ComputeTeamHistory(MakeNumberedLeague(2), list, 1);
        for (int kind = 0; kind < HistoryKindCount; ++kind) {
            for (int view = 0; view < HistoryViewCount; ++view) {
                // The form's home and away views end with their own last round.
                if (kind == int(THistoryKind::Form) && view != int(THistoryView::Overall))
                    continue;
                const THistorySeries &series = h.Of(THistoryKind(kind), THistoryView(view));
                EXPECT_EQ(series.ValueCount, c.ValueCount);
                EXPECT_EQ(series.Values.size(), std::size_t(c.ValueCount - 1));
            }
        }
        EXPECT_EQ(h.Position.ValueCount, c.ValueCount);
        EXPECT_EQ(h.Points.Values.size(), std::size_t(c.ValueCount - 1));
    }
}

TEST(TeamHistory, FormViewsLeaveOutTheOtherSidesMatches)
{
    // Team 1's only away match is in round 2: the home view rates as if it
    // had not been played, so team 1 keeps its round-1 rating there.
    TLeague league = MakeNumberedLeague(3);
    // Team 1 wins 2:0 at home in round 1 and loses 0:3 away in round 2.
    TMatchList list = MakeList({ Played(1, 1, 2, 2, 0), Played(2, 3, 1, 3, 0) });
    const TTeamHistory h = ComputeTeamHistory(league, list, 1);
    const auto &overall = h.Of(THistoryKind::Form, THistoryView::Overall).Values;
    const auto &home = h.Of(THistoryKind::Form, THistoryView::Home).Values;
    const auto &away = h.Of(THistoryKind::Form, THistoryView::Away).Values;
    ASSERT_EQ(overall.size(), 2u);
    ASSERT_EQ(home.size(), 1u); // the copy without team 1's away match ends in round 1
    ASSERT_EQ(away.size(), 2u);
    EXPECT_EQ(overall[0], home[0]);
    // The away view's round-1 value shows the starting rating of 1000, so the home win lifts the
    // overall value above it.
    EXPECT_GT(overall[0], 1000.0);
    EXPECT_EQ(away[0], 1000.0); // the home win of round 1 is left out
    EXPECT_LT(away[1], 1000.0);
    EXPECT_LT(overall[1], overall[0]);
}

TEST(TeamHistory, RoundLimitOfTheModelIsDrawnAndNothingBeyond)
{
    TLeague league = MakeNumberedLeague(2);
    // Team 1 wins 1:0 at home in round 1 and 2:0 away in round MaxRound, with no matches in
    // between.
    TMatchList list = MakeList({ Played(1, 1, 2, 1, 0), Played(quint16(MaxRound), 2, 1, 0, 2) });
    const TTeamHistory h = ComputeTeamHistory(league, list, 1);
    for (int kind = 0; kind < HistoryKindCount; ++kind) {
        for (int view = 0; view < HistoryViewCount; ++view) {
            // Team 1's match of the last round is away: the form's home view ends in round 1.
            const bool formHome
                = kind == int(THistoryKind::Form) && view == int(THistoryView::Home);
            const THistorySeries &series = h.Of(THistoryKind(kind), THistoryView(view));
            EXPECT_EQ(series.ValueCount, formHome ? 2 : MaxRound + 1);
            EXPECT_EQ(series.Values.size(), std::size_t(formHome ? 1 : MaxRound));
        }
    }
    const auto &wins = h.Of(THistoryKind::Wins, THistoryView::Overall).Values;
    EXPECT_EQ(wins[0], 100.0);
    // Shares keep their value through the rounds without matches. Index MaxRound-1 is the last
    // value and stands for round MaxRound.
    EXPECT_EQ(wins[MaxRound - 2], 100.0);
    EXPECT_EQ(wins[MaxRound - 1], 100.0);
    EXPECT_EQ(h.Of(THistoryKind::Wins, THistoryView::Away).Values[MaxRound - 1], 100.0);
    // Two wins give 6 points.
    EXPECT_EQ(h.Points.Values[MaxRound - 1], 6.0);
    ExpectSameHistory(h, oracle::ComputeTeamHistory(league, list, 1));
}

TEST(TeamHistory, StandingsRankByPointsGoalDifferenceGoalsAndName)
{
    // Teams 2 and 3 tie on points after round 1; team 3 won by more and stands first.
    TLeague league = MakeLeague({ "a", "b", "c", "d" });
    // After round 1, teams 2 and 3 have 3 points each: team 3 (+2) leads team 2 (+1), then come
    // team 1 (-1) and team 4 (-2). After round 2, team 2 leads with 4 points. Team 1 (3 points,
    // +4) is ahead of team 3 (3 points, -3), and team 4 is last with 1 point.
    TMatchList list = MakeList({
        Played(1, 1, 2, 0, 1),
        Played(1, 3, 4, 2, 0),
        Played(2, 1, 3, 5, 0),
        Played(2, 4, 2, 1, 1),
    });
    struct TCase
    {
        int Team;
        std::vector<double> Position;
        std::vector<double> Points;
    };
    const TCase cases[] = {
        { 1, { 3, 2 }, { 0, 3 } },
        { 2, { 2, 1 }, { 3, 4 } },
        { 3, { 1, 3 }, { 3, 3 } },
        { 4, { 4, 4 }, { 0, 1 } },
    };
    for (const TCase &c : cases) {
        const TTeamHistory h = ComputeTeamHistory(league, list, c.Team);
        EXPECT_EQ(h.Position.Values, c.Position) << c.Team;
        EXPECT_EQ(h.Points.Values, c.Points) << c.Team;
    }

    // Level on points and goal difference: more goals scored, then the name.
    TLeague level = MakeLeague({ "Zeta", "alpha", "Mu", "Beta" });
    const TMatchList draws = MakeList({ Played(1, 1, 2, 1, 1), Played(1, 3, 4, 2, 2) });
    // All four teams have 1 point and goal difference 0. Mu and Beta scored 2 and lead, with Beta
    // before Mu by name. alpha ranks ahead of Zeta, so names are compared without regard to case.
    const std::vector<double> expected[] = { { 4 }, { 3 }, { 2 }, { 1 } };
    for (int team = 1; team <= 4; ++team)
        EXPECT_EQ(ComputeTeamHistory(level, draws, team).Position.Values, expected[team - 1])
            << team;
}

TEST(TeamHistory, CopyScoreEntriesReversesAndSkips)
{
    const TMatchList list = MakeList({
        Played(1, 1, 2, 1, 0),
        Upcoming(2, 2, 1),
        Played(2, 3, 1, 0, 0),
        Played(3, 1, 3, 4, UnknownGoals),
        Played(3, 2, 3, 1, 1),
    });
    struct TCase
    {
        bool SkipHome;
        bool SkipAway;
        std::vector<int> Rounds;
        std::vector<int> Homes;
    };
    const TCase cases[] = {
        { false, false, { 3, 3, 2, 1 }, { 2, 1, 3, 1 } },
        { true, false, { 3, 2 }, { 2, 3 } },
        { false, true, { 3, 3, 1 }, { 2, 1, 1 } },
    };
    for (const TCase &c : cases) {
        // The copy runs from the last entry to the first and drops forecasts, but keeps the entry
        // with an unknown goal count. SkipHome or SkipAway drops team 1's home or away matches,
        // while entries without team 1 stay.
        const TMatchList copy = CopyScoreEntries(list, 1, c.SkipHome, c.SkipAway);
        std::vector<int> rounds;
        std::vector<int> homes;
        for (const TMatchEntry &e : copy) {
            rounds.push_back(e.Round);
            homes.push_back(e.HomeTeam);
        }
        EXPECT_EQ(rounds, c.Rounds);
        EXPECT_EQ(homes, c.Homes);
    }
}

TEST(TeamHistory, TeamOutsideTheLeagueHasNoSeries)
{
    const TMatchList list = MakeList({ Played(1, 1, 2, 1, 0), Played(2, 1, 2, 1, 0) });
    // Team numbers run from 1 to TeamCount. 0 and numbers above TeamCount give empty series.
    for (int team : { 0, 3, 61 }) {
        const TTeamHistory h = ComputeTeamHistory(MakeNumberedLeague(2), list, team);
        EXPECT_EQ(h.Of(THistoryKind::Form, THistoryView::Overall).ValueCount, 0) << team;
        EXPECT_EQ(h.Position.ValueCount, 0) << team;
    }
}

} // namespace
} // namespace kelvora
