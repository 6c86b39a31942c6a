/*
 * Tests the standings points, the last played round, the per-round rating table and the rating
 * computation of the league model. Hand-worked cases pin down exact figures. Random leagues then
 * compare ComputeRatingTable and ComputeRatings bit for bit with the literal computations in the
 * oracle namespace, including a second run on the list they have already reordered. Entry equality
 * leaves RatingDiff out, so the helpers compare that field and all ratings by their bit patterns.
 */
#include "core/league/ratings.h"
#include "oracles/ratings.h"
#include "support/league_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

namespace kelvora {
namespace {

using testing::MakeList;
using testing::Played;

TLeague MakeLeague(int teamCount)
{
    return testing::MakeNumberedLeague(teamCount);
}

TMatchEntry Forecast(int round, int home, int away)
{
    return testing::Upcoming(quint16(round), quint16(home), quint16(away));
}

// Entry equality leaves RatingDiff out; the rating code must move and set it exactly.
void ExpectSameEntries(const TMatchList &expected, const TMatchList &actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    auto e = expected.begin();
    auto a = actual.begin();
    for (int i = 0; e != expected.end(); ++e, ++a, ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(*e, *a);
        // Comparing bits rather than values also tells 0.0 from -0.0 and makes two identical NaNs
        // equal.
        EXPECT_EQ(std::bit_cast<quint64>(e->RatingDiff), std::bit_cast<quint64>(a->RatingDiff))
            << e->RatingDiff << " vs " << a->RatingDiff;
    }
}

void ExpectSameRatings(const TLeague &expected, const TLeague &actual)
{
    // All MaxTeams slots are compared, not just TeamCount, so ratings past the league's teams must
    // agree too.
    for (int k = 1; k <= MaxTeams; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(std::bit_cast<quint64>(expected.Teams[k].Rating),
                  std::bit_cast<quint64>(actual.Teams[k].Rating))
            << expected.Teams[k].Rating << " vs " << actual.Teams[k].Rating;
    }
}

void ExpectSameRows(const TRatingTable &expected, const TRatingTable &actual, int lastRow)
{
    for (int r = 0; r <= lastRow; ++r) {
        // Rows are compared as raw bytes, and the check stops at the first differing row to give
        // one failure per call.
        if (std::memcmp(expected.Row(r).data(), actual.Row(r).data(), sizeof(double) * MaxTeams)
            != 0) {
            ADD_FAILURE() << "row " << r << " differs";
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Standings figures

TEST(ComputePoints, CountsResultsOfPlayedEntriesOnly)
{
    TLeague league = MakeLeague(3);
    league.WinPoints = 3;
    league.DrawPoints = 1;
    league.LosePoints = 0;
    league.Teams[2].Wins = 7; // stale figures are replaced
    // Worked at 3/1/0 points: team 1 wins 2-1 at home and 0-2 away for 6 points, and teams 2 and 3
    // each lose once and draw with each other for 1. The forecast and both entries with an unknown
    // goal count add nothing, and team 2's stale 7 wins give way.
    TMatchList list = MakeList({
        Played(1, 1, 2, 2, 1), // home win
        Played(1, 3, 1, 0, 2), // away win
        Played(2, 2, 3, 1, 1), // draw
        Forecast(3, 1, 3),
        Played(3, 2, 1, 4, UnknownGoals), // one goal count unknown
        Played(3, 3, 2, UnknownGoals, 0),
    });

    ComputePoints(league, list);

    struct TExpected
    {
        int Wins, Draws, Losses, Points;
    };
    const TExpected expected[] = { { 2, 0, 0, 6 }, { 0, 1, 1, 1 }, { 0, 1, 1, 1 } };
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(league.Teams[k].Wins, expected[k - 1].Wins);
        EXPECT_EQ(league.Teams[k].Draws, expected[k - 1].Draws);
        EXPECT_EQ(league.Teams[k].Losses, expected[k - 1].Losses);
        EXPECT_EQ(league.Teams[k].Points, expected[k - 1].Points);
    }
}

TEST(ComputePoints, UsesTheLeaguesPointsBeyondSixteenBits)
{
    struct TCase
    {
        quint16 Win, Draw, Lose;
        int HomeWins, Draws, HomeLosses;
        quint32 Points;
    };
    // Team 1 plays every entry at home. The first case gives 2·3 + 1 + 0 = 7, and the last gives
    // 662·99 = 65538, past the 65535 a 16-bit count holds.
    const TCase cases[] = {
        { 3, 1, 0, 2, 1, 1, 7 },
        { 2, 1, 0, 2, 1, 1, 5 },
        { 0, 0, 5, 2, 1, 1, 5 }, // losing pays
        { 99, 0, 0, 662, 0, 0, 65538 }, // more than 16 bits hold
    };
    for (const TCase &c : cases) {
        // Packs the three point values into one trace number.
        SCOPED_TRACE(c.Win * 10000 + c.Draw * 100 + c.Lose);
        TLeague league = MakeLeague(2);
        league.WinPoints = c.Win;
        league.DrawPoints = c.Draw;
        league.LosePoints = c.Lose;
        league.NoDraws = true; // counted the same way
        TMatchList list;
        for (int i = 0; i < c.HomeWins; ++i)
            list.Append(Played(1, 1, 2, 1, 0));
        for (int i = 0; i < c.Draws; ++i)
            list.Append(Played(1, 1, 2, 0, 0));
        for (int i = 0; i < c.HomeLosses; ++i)
            list.Append(Played(1, 1, 2, 0, 3));
        ComputePoints(league, list);
        EXPECT_EQ(league.Teams[1].Points, c.Points);
    }
}

TEST(ComputePoints, IgnoresEntriesNamingNoTeamOfTheLeague)
{
    TLeague league = MakeLeague(2);
    league.Teams[3].Wins = 9; // beyond TeamCount: left alone
    // Only the 0-0 between teams 1 and 2 counts: team 3 lies beyond TeamCount and team 0 names no
    // team.
    TMatchList list
        = MakeList({ Played(1, 1, 3, 2, 0), Played(1, 0, 2, 2, 0), Played(1, 1, 2, 0, 0) });
    ComputePoints(league, list);
    EXPECT_EQ(league.Teams[1].Wins, 0);
    EXPECT_EQ(league.Teams[1].Draws, 1);
    EXPECT_EQ(league.Teams[2].Draws, 1);
    EXPECT_EQ(league.Teams[3].Wins, 9);
}

TEST(LastPlayedRound, IsTheHighestRoundOfAPlayedEntry)
{
    // Forecasts and entries with one unknown goal count are not played, and the highest played
    // round wins regardless of list order.
    EXPECT_EQ(LastPlayedRound(TMatchList {}), 0);
    EXPECT_EQ(LastPlayedRound(MakeList({ Forecast(5, 1, 2), Played(9, 1, 2, 1, UnknownGoals) })),
              0);
    EXPECT_EQ(LastPlayedRound(MakeList({ Played(3, 1, 2, 0, 0), Played(7, 2, 1, 1, 0),
                                         Played(4, 1, 2, 0, 2), Forecast(8, 1, 2) })),
              7);
}

// ---------------------------------------------------------------------------
// The table: rows come into being when written

TEST(RatingTable, RowsNeverWrittenReadZero)
{
    // At takes a 1-based team while Row is indexed from 0, so team t sits at Row(r)[t - 1].
    TRatingTable table;
    const TRatingTable &view = table;
    table.At(3, 2) = 1.5;
    table.Row(MaxRound)[MaxTeams - 1] = -2.0;
    const struct
    {
        int Round, Team;
        double Value;
    } cells[] = {
        { 3, 2, 1.5 },
        { 3, 1, 0.0 },
        { 0, 2, 0.0 },
        { 2, 2, 0.0 },
        { 4, 2, 0.0 },
        { MaxRound, 60, -2.0 },
        { MaxRound - 1, 60, 0.0 },
    };
    for (const auto &c : cells) {
        SCOPED_TRACE(::testing::Message() << c.Round << "/" << c.Team);
        EXPECT_EQ(view.At(c.Round, c.Team), c.Value);
        EXPECT_EQ(view.Row(c.Round)[std::size_t(c.Team - 1)], c.Value);
    }
    TRatingTable fresh;
    const TRatingTable &freshView = fresh;
    for (const int r : { 0, 1, MaxRound })
        EXPECT_EQ(std::count(freshView.Row(r).begin(), freshView.Row(r).end(), 0.0), MaxTeams);
}

TEST(RatingTable, CellsKeepTheirPlaceWhileLaterRowsAreWritten)
{
    TRatingTable table;
    // The reference is taken before any later row exists and must stay valid as each of them is
    // first written.
    double &first = table.At(0, 1);
    const double *firstRow = table.Row(0).data();
    for (int r = 1; r <= MaxRound; ++r)
        table.At(r, 1) = r;
    first = 7.0; // still the table's own cell: a moved row would be freed memory
    EXPECT_EQ(table.Row(0).data(), firstRow);
    EXPECT_EQ(std::as_const(table).At(0, 1), 7.0);
    EXPECT_EQ(std::as_const(table).At(MaxRound, 1), double(MaxRound));

    // The copy is deep: writes to it, in old rows or new ones, leave the original untouched.
    TRatingTable copy = table;
    double &copied = copy.At(1, 1);
    copy.At(MaxRound, 2) = 3.0;
    copied = 9.0;
    EXPECT_EQ(std::as_const(copy).At(1, 1), 9.0);
    EXPECT_EQ(std::as_const(table).At(1, 1), 1.0);
    EXPECT_EQ(std::as_const(table).At(MaxRound, 2), 0.0);
}

// ---------------------------------------------------------------------------
// Ratings: the cases worked out by hand

class RatingsTest : public ::testing::Test
{
protected:
    // Shared: a table is 1.7 MB.
    static inline std::unique_ptr<TRatingTable> Table = std::make_unique<TRatingTable>();
};

TEST_F(RatingsTest, OneMatchBetweenTwoTeams)
{
    struct TCase
    {
        int HomeGoals, AwayGoals;
        double Home, Away;
    };
    const TCase cases[] = {
        { 2, 1, 1250.0, 750.0 }, // SA = 50, weight 5
        { 1, 2, 600.0, 1400.0 }, // (650, 1350), t = 60, then -50 / +50
        { 1, 1, 1000.0, 1000.0 },
    };
    // Each case starts from ratings of 1000. The forecast is first in the list and reads row 1,
    // the ratings after round 1, while the played round-1 entry reads row 0.
    for (const TCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.HomeGoals << ":" << c.AwayGoals);
        TLeague league = MakeLeague(2);
        TMatchList list
            = MakeList({ Forecast(2, 1, 2), Played(1, 1, 2, c.HomeGoals, c.AwayGoals) });
        ComputeRatingTable(league, list, *Table);
        EXPECT_EQ(Table->At(0, 1), 1000.0);
        EXPECT_EQ(Table->At(0, 2), 1000.0);
        EXPECT_EQ(Table->At(1, 1), c.Home);
        EXPECT_EQ(Table->At(1, 2), c.Away);
        EXPECT_EQ(league.Teams[1].Rating, c.Home);
        EXPECT_EQ(league.Teams[2].Rating, c.Away);
        EXPECT_EQ(list.begin()->RatingDiff, c.Home - c.Away);
        EXPECT_EQ(std::next(list.begin())->RatingDiff, 0.0); // from row 0
    }
}

TEST_F(RatingsTest, AMatchWeighsLessWithEachLaterRound)
{
    TLeague league = MakeLeague(3);
    // The draw only makes round 7 the last played round.
    TMatchList list = MakeList({ Played(1, 1, 2, 2, 1), Played(7, 1, 3, 0, 0) });
    ComputeRatingTable(league, list, *Table);
    // SA = 50 at weights 5, 4, 3, 2, 1, 1, 1 for rows 1..7.
    const double homeByRow[] = { 1000, 1250, 1200, 1150, 1100, 1050, 1050, 1050 };
    // Row 7 leaves team 1 at 1050 because the draw with team 3 in round 7 moves neither team.
    for (int r = 0; r <= 7; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Table->At(r, 1), homeByRow[r]);
        EXPECT_EQ(Table->At(r, 2), 2000.0 - homeByRow[r]);
        EXPECT_EQ(Table->At(r, 3), 1000.0);
    }
}

TEST_F(RatingsTest, StartRatingsFromPreviousPositions)
{
    struct TCase
    {
        int TeamCount;
        int Team; // holds the last position; team 1 the first
        double TeamStart, ChampionStart;
    };
    // The champion starts at 1000 + 100·floor(n/2), and each later place starts 100 lower. So 20
    // teams give 2000 down to 100, 60 give 4000 down to -1900, and 3 give 1100 down to 900.
    const TCase cases[] = { { 20, 20, 100.0, 2000.0 },
                            { 60, 60, -1900.0, 4000.0 },
                            { 2, 2, 1000.0, 1100.0 },
                            { 3, 3, 900.0, 1100.0 } };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.TeamCount);
        TLeague league = MakeLeague(c.TeamCount);
        for (int k = 1; k <= c.TeamCount; ++k)
            league.Teams[k].Position = quint16(k);
        // The forecast of round 1 reads row 0, so its difference is last place minus the champion.
        TMatchList list = MakeList({ Forecast(1, c.Team, 1) });
        ComputeRatingTable(league, list, *Table);
        EXPECT_EQ(league.Teams[c.Team].Rating, c.TeamStart);
        EXPECT_EQ(league.Teams[1].Rating, c.ChampionStart);
        EXPECT_EQ(league.Teams[2].Rating, c.ChampionStart - 100.0);
        EXPECT_EQ(list.begin()->RatingDiff, c.TeamStart - c.ChampionStart);
    }
}

TEST_F(RatingsTest, OnlyTeamOnesPositionSelectsPositionStart)
{
    TLeague league = MakeLeague(4);
    league.Teams[2].Position = 1;
    league.Teams[3].Position = 2;
    league.Teams[4].Position = 3;
    TMatchList empty;
    // Positions held only by teams 2 to 4 are ignored, and every team starts at the 1000 seed.
    ComputeRatings(league, empty, 0);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(league.Teams[k].Rating, 1000.0) << k;

    // With team 1 placed, a team without a position starts one place above the champion.
    league.Teams[1].Position = 4;
    league.Teams[4].Position = 0;
    // Worked with four teams: team 2, the champion, starts at 1000 + 200 = 1200, team 1 in fourth
    // place at 1200 - 300 = 900, and unplaced team 4 at 1300.
    ComputeRatings(league, empty, 0);
    EXPECT_EQ(league.Teams[1].Rating, 900.0);
    EXPECT_EQ(league.Teams[2].Rating, 1200.0);
    EXPECT_EQ(league.Teams[4].Rating, 1300.0);
}

TEST_F(RatingsTest, NoPlayedEntriesGiveTheSeed)
{
    TLeague league = MakeLeague(3);
    // The stale rating must be replaced by the seed when nothing has been played.
    league.Teams[3].Rating = 77.0;
    TMatchList list = MakeList({ Forecast(1, 1, 2), Played(4, 2, 3, UnknownGoals, 1) });
    ComputeRatingTable(league, list, *Table);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(league.Teams[k].Rating, 1000.0);
        EXPECT_EQ(Table->At(0, k), 1000.0);
    }
    for (const TMatchEntry &entry : list)
        EXPECT_EQ(entry.RatingDiff, 0.0);

    league.Teams[1].Position = 2;
    league.Teams[2].Position = 1;
    league.Teams[3].Position = 3;
    // Worked: team 2 starts at 1100, team 1 at 1000 and team 3 at 900. Both entries read row 0,
    // giving 1000 - 1100 = -100 and 1100 - 900 = 200.
    ComputeRatingTable(league, list, *Table);
    EXPECT_EQ(list.begin()->RatingDiff, -100.0);
    EXPECT_EQ(std::next(list.begin())->RatingDiff, 200.0);
}

TEST_F(RatingsTest, ReordersPlayedContentsByRoundInPlace)
{
    TLeague league = MakeLeague(6);
    TMatchEntry b = Played(3, 1, 2, 1, 0);
    TMatchEntry c = Played(1, 3, 4, 2, 2);
    TMatchEntry a = Played(3, 5, 6, 0, 1);
    TMatchEntry forecast = Forecast(2, 2, 3);
    TMatchEntry partial = Played(0, 4, 5, 3, UnknownGoals);
    // Contents travel whole, RatingDiff and TailValue included.
    b.TailValue = 2;
    b.RatingDiff = 0.25;
    c.TailValue = 3;
    c.RatingDiff = -8.5;
    a.TailValue = 1;
    a.RatingDiff = 1e9;
    // Only played entries move. Their slots, the first, third and fifth, take b, c and a stably
    // sorted by round as c, b, a. The forecast and the entry with an unknown goal count keep their
    // slots.
    TMatchList list = MakeList({ b, forecast, c, partial, a });
    std::vector<const TMatchEntry *> addresses;
    for (const TMatchEntry &entry : list)
        addresses.push_back(&entry);

    ComputeRatings(league, list, 3);

    // The expected list holds the RatingDiff values set above, so this single-round call must move
    // those values with their contents without rewriting them.
    const TMatchList expected = MakeList({ c, forecast, b, partial, a });
    ExpectSameEntries(expected, list);
    std::size_t i = 0;
    // Each node keeps its address; the reordering moves contents between the existing nodes.
    for (const TMatchEntry &entry : list)
        EXPECT_EQ(&entry, addresses[i++]);
}

TEST_F(RatingsTest, RoundsWithoutARowUseTheNearestEnd)
{
    TLeague league = MakeLeague(2);
    // Worked: row 0 holds the round-0 win at weight 5, 1000 ± 250. With no row before round 0, the
    // played round-0 entry and the round-0 forecast read row 0. The forecasts of rounds 9 and 3
    // read row 2, the last played row.
    TMatchList list = MakeList({ Played(0, 1, 2, 1, 0), Played(2, 2, 1, 3, 0), Forecast(0, 1, 2),
                                 Forecast(9, 1, 2), Forecast(3, 1, 2) });
    ComputeRatingTable(league, list, *Table);
    const double row0 = Table->At(0, 1) - Table->At(0, 2);
    const double row2 = Table->At(2, 1) - Table->At(2, 2);
    EXPECT_EQ(row0, 500.0); // round 0 played at weight 5
    const std::vector<double> diffs = [&] {
        std::vector<double> d;
        for (const TMatchEntry &entry : list)
            d.push_back(entry.RatingDiff);
        return d;
    }();
    // Played contents now: round 0, round 2 (the forecasts keep their places).
    EXPECT_EQ(diffs[0], row0);
    EXPECT_EQ(diffs[2], row0);
    EXPECT_EQ(diffs[3], row2);
    EXPECT_EQ(diffs[4], row2);
    EXPECT_EQ(league.Teams[1].Rating - league.Teams[2].Rating, row2);
}

TEST_F(RatingsTest, EntriesBeyondTheModelsLimitsDoNotBreakTheTable)
{
    TLeague league = MakeLeague(3);
    TMatchList list = MakeList({ Played(1, 1, 2, 1, 0), Played(1, 1, 7, 4, 0), // unknown team
                                 Played(2, 0, 1, 0, 4), Forecast(2, 3, 61),
                                 Played(MaxRound + 100, 2, 3, 0, 1) });
    // Teams 7, 0 and 61 lie outside the three-team league, so those entries get a difference of
    // 0.0 and leave the table alone. The round past MaxRound has no row yet still counts in the
    // final ratings.
    ComputeRatingTable(league, list, *Table);
    std::vector<double> diffs;
    for (const TMatchEntry &entry : list)
        diffs.push_back(entry.RatingDiff);
    EXPECT_EQ(diffs[1], 0.0);
    EXPECT_EQ(diffs[2], 0.0);
    EXPECT_EQ(diffs[3], 0.0);
    EXPECT_EQ(Table->At(1, 1), 1250.0); // the unknown team's match moved nothing
    EXPECT_EQ(Table->At(MaxRound, 3), 1000.0);

    // The final ratings still are those of the last played round.
    TLeague single = league;
    ComputeRatings(single, list, MaxRound + 100);
    ExpectSameRatings(single, league);
    EXPECT_NE(league.Teams[3].Rating, 1000.0);

    // Only the teams the table has room for count; team 7 now exists.
    TLeague tooMany = MakeLeague(MaxTeams);
    tooMany.TeamCount = MaxTeams + 5;
    ComputeRatingTable(tooMany, list, *Table);
    // Team 1's two round-1 wins, over teams 2 and 7, take it to 1500, and team 7 falls to 750.
    EXPECT_EQ(Table->At(1, 1), 1500.0);
    EXPECT_EQ(Table->At(1, 7), 750.0);
}

// ---------------------------------------------------------------------------
// Ratings: the fast table against the literal computation

struct TGenerated
{
    TLeague League;
    TMatchList List;
};

TGenerated Generate(std::mt19937 &random, int maxEntries)
{
    // pick draws uniformly from low to high inclusive from the one seeded generator, so every case
    // can be reproduced.
    const auto pick
        = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // One league in five has 0 to 3 teams, which covers the empty and tiny cases.
    TGenerated g { MakeLeague(pick(0, 4) == 0 ? pick(0, 3) : pick(0, MaxTeams)), {} };
    const int teamCount = g.League.TeamCount;

    const int positions = pick(0, 2); // none, all, all but team 1
    if (positions != 0) {
        std::vector<int> order(static_cast<std::size_t>(teamCount));
        std::iota(order.begin(), order.end(), 1);
        std::shuffle(order.begin(), order.end(), random);
        for (int k = 1; k <= teamCount; ++k)
            g.League.Teams[k].Position = quint16(order[std::size_t(k - 1)]);
        // Leaving team 1 unplaced selects the plain 1000 seed for every team, even though the
        // other teams hold positions.
        if (positions == 2 && teamCount > 0)
            g.League.Teams[1].Position = 0;
    }
    if (teamCount == 0)
        return g;

    // Rounds with gaps, round 0 among them now and then.
    const int lastRound = pick(0, 3) == 0 ? pick(0, 6) : pick(1, 60);
    std::vector<int> rounds;
    const int density = pick(1, 4);
    // Each round from 0 or 1 up to lastRound is kept with chance density/4. If none is kept,
    // lastRound alone is used.
    for (int r = pick(0, 1); r <= lastRound; ++r) {
        if (pick(1, 4) <= density)
            rounds.push_back(r);
    }
    if (rounds.empty())
        rounds.push_back(lastRound);

    const int count = pick(0, maxEntries);
    const int goalRange = pick(1, 5);
    std::vector<TMatchEntry> entries;
    for (int i = 0; i < count; ++i) {
        TMatchEntry entry;
        entry.Day = quint16(pick(1, 31));
        entry.Month = quint16(pick(1, 12));
        entry.Year = quint16(pick(1990, 2030));
        entry.HomeTeam = quint16(pick(1, teamCount));
        entry.AwayTeam = quint16(pick(1, teamCount));
        // With one team, or one time in 51, a team may meet itself.
        if (teamCount > 1 && pick(0, 50) != 0) {
            while (entry.AwayTeam == entry.HomeTeam)
                entry.AwayTeam = quint16(pick(1, teamCount));
        }
        entry.HomeGoals = quint16(pick(0, goalRange));
        entry.AwayGoals = quint16(pick(0, goalRange));
        entry.Round = quint16(rounds[std::size_t(pick(0, int(rounds.size()) - 1))]);
        entry.HomeWinPct = quint16(pick(0, 100));
        // TailValue and RatingDiff start random, so both computations must carry or overwrite them
        // alike.
        entry.TailValue = quint16(pick(0, 65535));
        entry.RatingDiff = double(pick(-100000, 100000)) / 7.0;
        // Kinds 0 and 1, one entry in ten, make a forecast whose round may pass lastRound by up to
        // 3. Kinds 2 and 3 leave one goal count unknown, and the rest stay played.
        const int kind = pick(0, 19);
        if (kind < 2) {
            entry.HomeGoals = entry.AwayGoals = UnknownGoals;
            entry.Round = quint16(pick(0, lastRound + 3));
        } else if (kind == 2) {
            entry.HomeGoals = UnknownGoals;
        } else if (kind == 3) {
            entry.AwayGoals = UnknownGoals;
        }
        entries.push_back(entry);
    }
    // One list in five is already in round order, the case where no content needs to move.
    if (pick(0, 4) == 0) {
        std::stable_sort(
            entries.begin(), entries.end(),
            [](const TMatchEntry &a, const TMatchEntry &b) { return a.Round < b.Round; });
    }
    for (const TMatchEntry &entry : entries)
        g.List.Append(entry);
    return g;
}

class RatingTableAgainstLiteral : public ::testing::Test
{
protected:
    static inline std::unique_ptr<TRatingTable> Expected = std::make_unique<TRatingTable>();
    static inline std::unique_ptr<TRatingTable> Actual = std::make_unique<TRatingTable>();

    // Both computations start from copies of the same generated league. Rows are compared up to
    // the last played round, which both must report alike.
    void Check(std::mt19937 &random, int maxEntries, bool alsoSortOnce)
    {
        const TGenerated g = Generate(random, maxEntries);
        TGenerated literal = g;
        TGenerated fast = g;
        oracle::ComputeRatingTable(literal.League, literal.List, *Expected);
        ComputeRatingTable(fast.League, fast.List, *Actual);
        const int lastRound = oracle::LastPlayedRound(literal.List);
        ASSERT_EQ(LastPlayedRound(g.List), lastRound);
        ExpectSameRows(*Expected, *Actual, lastRound);
        ExpectSameRatings(literal.League, fast.League);
        ExpectSameEntries(literal.List, fast.List);

        // Again on the list as it is now, already in order.
        ComputeRatingTable(fast.League, fast.List, *Actual);
        ExpectSameRows(*Expected, *Actual, lastRound);
        ExpectSameEntries(literal.List, fast.List);

        if (alsoSortOnce) {
            TGenerated once = g;
            oracle::SortOnceComputeRatingTable(once.League, once.List, *Actual);
            ExpectSameRows(*Expected, *Actual, lastRound);
            ExpectSameEntries(literal.List, once.List);
        }
    }
};

TEST_F(RatingTableAgainstLiteral, SmallLeagues)
{
    std::mt19937 random(20240611);
    // The fixed seed makes a failing case repeat. The loop stops after the first failure, and
    // every tenth case also checks the sort-once replay.
    for (int i = 0; i < 4000 && !HasFailure(); ++i) {
        SCOPED_TRACE(::testing::Message() << "case " << i);
        Check(random, 60, i % 10 == 0);
    }
}

TEST_F(RatingTableAgainstLiteral, LargerLeagues)
{
    std::mt19937 random(77);
    for (int i = 0; i < 40 && !HasFailure(); ++i) {
        SCOPED_TRACE(::testing::Message() << "case " << i);
        Check(random, 600, false);
    }
}

// At the model's limits the literal computation takes minutes; the sort-once replay,
// checked against it above, stands in.
TEST_F(RatingTableAgainstLiteral, FullSizeLeagues)
{
    struct TCase
    {
        int Rounds;
        bool Positions;
    };
    const TCase cases[] = { { MaxRound, true }, { 38, false }, { MaxRound, false } };
    std::mt19937 random(3600);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Rounds);
        // Team k gets position MaxTeams + 1 - k, making team MaxTeams the champion, or no position
        // at all.
        TGenerated g { MakeLeague(MaxTeams), {} };
        for (int k = 1; k <= MaxTeams; ++k)
            g.League.Teams[k].Position = c.Positions ? quint16(MaxTeams + 1 - k) : 0;
        std::uniform_int_distribution<int> team(1, MaxTeams);
        std::uniform_int_distribution<int> goals(0, 4);
        for (int i = 0; i < MaxEntries; ++i) {
            const int home = team(random);
            int away = team(random);
            while (away == home)
                away = team(random);
            // Newest first, as a league file leaves them.
            g.List.Prepend(
                Played(1 + i * c.Rounds / MaxEntries, home, away, goals(random), goals(random)));
        }
        TGenerated once = g;
        oracle::SortOnceComputeRatingTable(once.League, once.List, *Expected);
        ComputeRatingTable(g.League, g.List, *Actual);
        ExpectSameRows(*Expected, *Actual, c.Rounds);
        ExpectSameRatings(once.League, g.League);
        ExpectSameEntries(once.List, g.List);
    }
}

TEST(RatingsAgainstLiteral, SingleRounds)
{
    std::mt19937 random(5);
    for (int i = 0; i < 2000 && !HasFailure(); ++i) {
        SCOPED_TRACE(::testing::Message() << "case " << i);
        const TGenerated g = Generate(random, 60);
        // r may exceed every round the list holds, which covers single-round calls past the last
        // played round.
        const int r = std::uniform_int_distribution<int>(0, 65)(random);
        TGenerated literal = g;
        TGenerated fast = g;
        oracle::ComputeRatings(literal.League, literal.List, quint16(r));
        ComputeRatings(fast.League, fast.List, quint16(r));
        ExpectSameRatings(literal.League, fast.League);
        ExpectSameEntries(literal.List, fast.List);
    }
}

} // namespace
} // namespace kelvora
