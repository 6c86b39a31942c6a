/*
 * Checks the league editing functions that the session builds its steps on. DeleteTeams is checked
 * on worked cases and then, over 400 generated leagues, against DeleteTeamsByCaption, a plain
 * one-caption-at-a-time deletion kept here as the yardstick. AddTeam and AddEntry are driven to
 * their limits, where they throw ELeagueLimit and leave the league or list as it was;
 * DeleteEntries removes entries by address, and SetupChangesRatings is asked which setup fields
 * call for recalculating ratings.
 */
#include "core/league/league_edits.h"
#include "support/league_builder.h"

#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// Copies the list in its iteration order so that entries can be checked by index.
std::vector<TMatchEntry> Entries(const TMatchList &list)
{
    return { list.begin(), list.end() };
}

// The deletion as the main window first did it, literally: each selected row's
// caption is looked up by name, the last team's row is copied over the removed
// one and the list is walked from its head.
void DeleteTeamsByCaption(TLeague &league, TMatchList &list, const QStringList &captions)
{
    for (const QString &caption : captions) {
        // The number is looked up anew for each caption because every earlier pass may have moved
        // the last team into a freed number.
        const int a = FindTeam(league, caption);
        const int n = league.TeamCount;
        // Places are closed up only when the league uses them, judged by the first team alone; a
        // league without places keeps every Position at 0.
        if (league.Teams[1].Position != 0) {
            for (int i = 1; i <= n; ++i) {
                // The removed team is skipped, so its own place stays the yardstick for the whole
                // loop; each team placed below it moves up one, e.g. places 3,2,5,1,4 with team 2
                // removed become 2,-,4,1,3.
                if (i != a && league.Teams[i].Position > league.Teams[a].Position)
                    league.Teams[i].Position = quint16(league.Teams[i].Position - 1);
            }
        }
        // Numbers stay dense from 1 to n-1: the last team takes the freed number, unless it is
        // itself the one removed.
        if (a != n)
            league.Teams[a] = league.Teams[n];
        // The old last slot is emptied so that a comparison over all MaxTeams slots sees no
        // leftover copy.
        league.Teams[n] = TTeamEntry {};
        league.TeamCount = quint16(n - 1);
        TMatchList kept;
        // Entries are taken by value, so the renumbering edits copies that go into the new list;
        // the removed team's entries are dropped first, so a match between it and team n goes too.
        for (TMatchEntry e : list) {
            if (e.HomeTeam == a || e.AwayTeam == a)
                continue;
            if (a != n && e.HomeTeam == n)
                e.HomeTeam = quint16(a);
            if (a != n && e.AwayTeam == n)
                e.AwayTeam = quint16(a);
            // Kept entries stay in their original order.
            kept.Append(e);
        }
        list = kept;
    }
}

} // namespace

// Deleting team 3 drops Played(1, 1, 3, …) and Upcoming(2, 3, 5); E takes number 3, so 5 v 2
// becomes 3 v 2 and 4 v 5 becomes 4 v 3, still in their old order.
TEST(DeleteTeams, ThirdOfFiveMovesTheLastTeamIntoItsNumber)
{
    TLeague league = MakeLeague({ "A", "B", "C", "D", "E" });
    TMatchList list = MakeList(
        { Played(1, 1, 3, 1, 0), Played(1, 5, 2, 2, 2), Upcoming(2, 3, 5), Upcoming(2, 4, 5) });
    DeleteTeams(league, list, { 3 });
    EXPECT_EQ(league.TeamCount, 4);
    EXPECT_EQ(league.Teams[3].Name, QStringLiteral("E"));
    // Slot 5 is cleared rather than left holding a second E.
    EXPECT_TRUE(league.Teams[5].Name.isEmpty());
    const std::vector<TMatchEntry> left = Entries(list);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].HomeTeam, 3); // E, formerly 5
    EXPECT_EQ(left[0].AwayTeam, 2);
    EXPECT_EQ(left[1].HomeTeam, 4);
    EXPECT_EQ(left[1].AwayTeam, 3);
}

TEST(DeleteTeams, PlacesCloseTheGapOnlyWhenUsed)
{
    struct TCase
    {
        std::vector<quint16> Places;
        int Removed;
        std::vector<quint16> Expected;
    };
    // Each case gives the places of A to E, the number removed, and the places left for numbers 1
    // to TeamCount afterwards.
    const TCase cases[] = {
        { { 3, 2, 5, 1, 4 }, 2, { 2, 3, 4, 1 } }, // 3→2, 5→4, 4→3; E moves to number 2
        { { 1, 2, 3, 4, 5 }, 5, { 1, 2, 3, 4 } }, // the last team: nothing moves
        { { 0, 0, 0, 0, 0 }, 1, { 0, 0, 0, 0 } }, // no places: all stay 0
    };
    for (const TCase &c : cases) {
        TLeague league = MakeLeague({ "A", "B", "C", "D", "E" });
        for (int k = 1; k <= 5; ++k)
            league.Teams[k].Position = c.Places[std::size_t(k - 1)];
        // An empty list: only the team table is looked at here.
        TMatchList list;
        DeleteTeams(league, list, { c.Removed });
        std::vector<quint16> places;
        for (int k = 1; k <= league.TeamCount; ++k)
            places.push_back(league.Teams[k].Position);
        EXPECT_EQ(places, c.Expected) << "removed " << c.Removed;
    }
}

// Several teams at once end exactly as the caption-by-caption deletion does.
TEST(DeleteTeams, AgreesWithTheLiteralDeletionOnGeneratedLeagues)
{
    // A fixed seed makes every generated round repeat exactly, so a failing round number can be
    // rerun.
    QRandomGenerator random(20261216);
    for (int round = 0; round < 400; ++round) {
        // The upper bound is exclusive, so leagues have 1 to 12 teams.
        const int teamCount = random.bounded(1, 13);
        TLeague league = MakeNumberedLeague(teamCount);
        // About half the rounds use places; the rest leave every place at 0.
        const bool places = random.bounded(2) == 1;
        std::vector<int> order(static_cast<std::size_t>(teamCount));
        for (int k = 0; k < teamCount; ++k)
            order[std::size_t(k)] = k + 1;
        // A Fisher–Yates shuffle of 1..teamCount, so the places form a permutation with no
        // repeats.
        for (int k = teamCount - 1; k > 0; --k)
            std::swap(order[std::size_t(k)], order[std::size_t(random.bounded(k + 1))]);
        for (int k = 1; k <= teamCount; ++k)
            league.Teams[k].Position = places ? quint16(order[std::size_t(k - 1)]) : 0;
        TMatchList list;
        // Up to 39 entries, and none for a one-team league, which has no opponent to pair.
        for (int e = random.bounded(40); e > 0 && teamCount > 1; --e) {
            const quint16 home = quint16(random.bounded(1, teamCount + 1));
            quint16 away = quint16(random.bounded(1, teamCount + 1));
            // A clash moves the away side to the next number, wrapping round: with 4 teams, home 4
            // gives away 1.
            if (away == home)
                away = quint16(home % teamCount + 1);
            // Rounds 1 to 29 and 0 to 4 goals a side.
            list.Append(Played(quint16(random.bounded(1, 30)), home, away,
                               quint16(random.bounded(5)), quint16(random.bounded(5))));
        }
        std::vector<int> chosen;
        QStringList captions;
        for (int k = 1; k <= teamCount; ++k) {
            // Each team is chosen with odds of one in three, so a round may delete no team or
            // every team.
            if (random.bounded(3) == 0) {
                chosen.push_back(k);
                captions.append(league.Teams[k].Name);
            }
        }
        // DeleteTeams takes numbers as they stood before any deletion, while the captions are
        // resolved one at a time, so agreement shows DeleteTeams accounts for the renumbering
        // itself.
        std::reverse(chosen.begin(), chosen.end()); // any row order
        std::reverse(captions.begin(), captions.end());

        // Both copies are taken from the same league and list before either deletion runs.
        TLeague expected = league;
        TMatchList expectedList = list;
        DeleteTeamsByCaption(expected, expectedList, captions);
        DeleteTeams(league, list, chosen);

        ASSERT_EQ(league.TeamCount, expected.TeamCount) << "round " << round;
        // All MaxTeams slots are compared, so the cleared slots past the new count must match too.
        for (int k = 1; k <= MaxTeams; ++k) {
            EXPECT_EQ(league.Teams[k].Name, expected.Teams[k].Name) << "round " << round;
            EXPECT_EQ(league.Teams[k].Position, expected.Teams[k].Position) << "round " << round;
        }
        EXPECT_TRUE(list == expectedList) << "round " << round;
    }
}

// A new team takes number TeamCount + 1; with places in use it also takes the next place, 5 after
// four teams, and without them it gets 0. A full league throws and keeps its count.
TEST(AddTeam, TakesTheNextPlaceAndStopsAtTheLimit)
{
    TLeague withPlaces = MakeLeague({ "A", "B", "C", "D" });
    for (int k = 1; k <= 4; ++k)
        withPlaces.Teams[k].Position = quint16(5 - k);
    EXPECT_EQ(AddTeam(withPlaces, QStringLiteral("E")), 5);
    EXPECT_EQ(withPlaces.Teams[5].Position, 5);
    EXPECT_EQ(withPlaces.Teams[5].Name, QStringLiteral("E"));

    TLeague withoutPlaces = MakeLeague({ "A", "B" });
    EXPECT_EQ(AddTeam(withoutPlaces, QStringLiteral("C")), 3);
    EXPECT_EQ(withoutPlaces.Teams[3].Position, 0);

    TLeague full = MakeNumberedLeague(MaxTeams);
    EXPECT_THROW(AddTeam(full, QStringLiteral("61")), ELeagueLimit);
    EXPECT_EQ(full.TeamCount, MaxTeams);
}

// MaxEntries - 1 entries leave room for exactly one more, so rounds 0 and MaxRound + 1 are seen to
// fail on the round alone, with room to spare.
TEST(AddEntry, RefusesWhatTheModelCannotHold)
{
    TMatchList list;
    for (int k = 0; k < MaxEntries - 1; ++k)
        list.Append(Played(1, 1, 2, 1, 0));
    EXPECT_THROW(AddEntry(list, Played(0, 1, 2, 1, 0)), ELeagueLimit);
    EXPECT_THROW(AddEntry(list, Played(MaxRound + 1, 1, 2, 1, 0)), ELeagueLimit);
    EXPECT_EQ(AddEntry(list, Upcoming(MaxRound, 2, 1)).Round, MaxRound);
    EXPECT_EQ(list.begin()->Round, MaxRound); // at the head
    // The list is now full, so even a valid entry is refused.
    EXPECT_THROW(AddEntry(list, Upcoming(1, 2, 1)), ELeagueLimit);
    EXPECT_EQ(list.size(), std::size_t(MaxEntries));
}

// Entries are matched by address, not by value: of two equal entries only the one pointed to goes,
// the same address given twice counts once, and a null address removes nothing and returns 0.
TEST(DeleteEntries, RemovesTheNamedEntriesOnly)
{
    TMatchList list = MakeList({ Played(1, 1, 2, 1, 0), Played(1, 1, 2, 1, 0), Upcoming(2, 2, 1) });
    auto second = std::next(list.begin());
    // Two entries with the same match: only the one named goes.
    EXPECT_EQ(DeleteEntries(list, { &*second, &*second }), 1);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(DeleteEntries(list, { nullptr }), 0);
}

// A setup change needs recalculation when it touches the points, the no-draw rule or the starting
// places, and not when it only renames or redescribes the league.
TEST(LeagueSetup, WhatCallsForRecalculation)
{
    const TLeague before = MakeLeague({ "A", "B" });
    struct TCase
    {
        const char *What;
        void (*Change)(TLeague &);
        bool Recalc;
    };
    const TCase cases[] = {
        { "name", [](TLeague &l) { l.Name = QStringLiteral("X"); }, false },
        { "description", [](TLeague &l) { l.Description = QStringLiteral("X"); }, false },
        { "win points", [](TLeague &l) { l.WinPoints = 2; }, true },
        { "draw points", [](TLeague &l) { l.DrawPoints = 0; }, true },
        { "lose points", [](TLeague &l) { l.LosePoints = 1; }, true },
        { "no draws", [](TLeague &l) { l.NoDraws = true; }, true },
        { "places", [](TLeague &l) { l.Teams[1].Position = 2, l.Teams[2].Position = 1; }, true },
    };
    // Each case starts from the same unchanged league, so only its own field differs.
    for (const TCase &c : cases) {
        TLeague after = before;
        c.Change(after);
        EXPECT_EQ(SetupChangesRatings(before, after), c.Recalc) << c.What;
    }
}
