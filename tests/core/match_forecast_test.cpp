/*
 * Checks the match forecast step by step and then as a whole. Each vote step gets worked numbers:
 * profile shares, win and loss runs, goal ratios, the split of draw votes and the rounding to
 * percentages. The Forecast fixture writes reference records to a temporary file and loads them
 * through THistoryAccess. It then prepends a round-10 entry for team 1 at home to team 2. Every
 * forecast it runs is compared, result and stored percentages alike, with the oracle
 * implementation. A seeded random test repeats that comparison over many generated leagues, both
 * for ForecastAll and for single entries.
 */
#include "core/forecast/match_forecast.h"
#include "oracles/forecast.h"
#include "support/league_builder.h"
#include "support/random_league.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace kelvora {
namespace {

using testing::Entry;

// Played entries, one per round from round 1, in which `team` plays at home
// against `opponent` with the given results ('w', 'd', 'l').
void AddForm(TMatchList &list, quint16 team, quint16 opponent, const char *letters)
{
    // Each letter takes the next round, so n letters fill rounds 1 to n. A win is stored as 2-1, a
    // draw as 1-1 and a loss as 0-1.
    quint16 round = 1;
    for (const char *p = letters; *p; ++p, ++round)
        list.Append(Entry(round, team, opponent, *p == 'w' ? 2 : *p == 'd' ? 1 : 0, 1));
}

TVotes Votes(int home, int draw, int away)
{
    // The counts are narrowed to quint16, the type the TVotes fields are compared in.
    return { quint16(home), quint16(draw), quint16(away) };
}

struct TPercentages
{
    int Home, Draw, Away;
    friend bool operator==(const TPercentages &, const TPercentages &) = default;
    // Printing lets gtest show home/draw/away figures in failure messages.
    friend std::ostream &operator<<(std::ostream &os, const TPercentages &p)
    {
        return os << p.Home << '/' << p.Draw << '/' << p.Away;
    }
};

TPercentages Of(const TMatchEntry &e)
{
    return { e.HomeWinPct, e.DrawPct, e.AwayWinPct };
}

TTeamStats Runs(quint16 win, quint16 loss)
{
    TTeamStats s;
    s.WinSequence = win;
    s.LossSequence = loss;
    return s;
}

class Forecast : public ::testing::Test
{
protected:
    // Six teams cover teams 1 to 4, used for form, and teams 5 and 6, used by the score entry in
    // the ForecastAll test.
    void SetUp() override { League.TeamCount = 6; }

    // A reference file of home wins, then draws, then away wins, all at rating difference 0.
    void LoadTally(int home, int draw, int away)
    {
        std::vector<TReferenceRecord> records;
        for (int i = 0; i < home + draw + away; ++i) {
            TReferenceRecord r;
            // For LoadTally(24, 14, 12), records 0 to 23 are 2-1 home wins, 24 to 37 are 1-1 draws
            // and 38 to 49 are 1-3 away wins.
            r.HomeGoals = i < home ? 2 : 1;
            r.AwayGoals = i < home + draw ? 1 : 3;
            records.push_back(r);
        }
        LoadRecords(records);
    }

    void LoadRecords(const std::vector<TReferenceRecord> &records)
    {
        QByteArray bytes;
        for (const TReferenceRecord &r : records)
            bytes += EncodeReferenceRecord(r);
        // Truncate makes each call replace the file's previous contents; the generated-league test
        // relies on this when it reloads 300 times.
        const QString path = Dir.filePath(QStringLiteral("kelvora.dat"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // An ASSERT inside this void helper only leaves the helper; the calling test keeps running
        // after a failure.
        ASSERT_TRUE(History.LoadReferenceData(path).Ok());
    }

    // Forecasts a new entry of round 10, team 1 at home against team 2.
    TForecastResult ForecastMatch(TPercentages &percentages)
    {
        // The new entry goes to the head of the list, ahead of any form entries already appended.
        TMatchEntry &entry = List.Prepend(Entry(10, 1, 2));
        const TForecastResult result = ForecastEntry(History, Profiles, League, List, entry);
        percentages = Of(entry);
        // The oracle works on a copy, so its writes cannot hide a difference in what ForecastEntry
        // stored on the real entry.
        TMatchEntry copy = entry;
        EXPECT_EQ(oracle::ForecastEntry(History, Profiles, League, List, copy), result);
        EXPECT_EQ(Of(copy), percentages);
        return result;
    }

    QTemporaryDir Dir;
    THistoryAccess History;
    TProfileTable Profiles;
    TLeague League;
    TMatchList List;
};

TEST(PercentOfVotes, IsAShareOfAllThreeCounters)
{
    // The value is 78/100 × 50 = 39; 1% of 50 votes is 0.5, and any share of zero votes is 0.
    EXPECT_EQ(PercentOfVotes(78, Votes(24, 14, 12)), 39.0);
    EXPECT_EQ(PercentOfVotes(1, Votes(24, 14, 12)), 0.5);
    EXPECT_EQ(PercentOfVotes(0, Votes(24, 14, 12)), 0.0);
    EXPECT_EQ(PercentOfVotes(50, Votes(0, 0, 0)), 0.0);
    // x / 100 first: 7 / 100 x 150 lies just above 10.5, while 7 x 150 / 100 is 10.5.
    EXPECT_EQ(PercentOfVotes(7, Votes(50, 50, 50)), 7.0 / 100.0 * 150.0);
    EXPECT_GT(PercentOfVotes(7, Votes(50, 50, 50)), 10.5);
}

TEST(ForecastSteps, ProfileSharesAddInOrder)
{
    struct TCase
    {
        TVotes Before;
        TProfileShares Shares;
        TVotes After;
    };
    // Each share is taken of the running total after the previous step and then rounded half to
    // even: 9.5 becomes 10 and 32.5 becomes 32 in the cases below.
    for (const TCase &c : {
             // 39, then 15% of 89 = 13.35, then 7% of 102 = 7.14.
             TCase { Votes(24, 14, 12), { 78, 15, 7 }, Votes(63, 27, 19) },
             // A draw share of 0 leaves the draw votes as tallied; 10% of 95 is 9.5 -> 10.
             TCase { Votes(24, 14, 12), { 90, 0, 10 }, Votes(69, 14, 22) },
             // 65% of 50 is 32.5 -> 32.
             TCase { Votes(24, 14, 12), { 65, 22, 11 }, Votes(56, 32, 23) },
             TCase { Votes(0, 0, 0), { 78, 15, 7 }, Votes(0, 0, 0) },
         }) {
        TVotes v = c.Before;
        AddProfileVotes(v, c.Shares);
        EXPECT_EQ(v, c.After) << int(c.Shares.HomeShare);
    }
}

TEST(ForecastSteps, RunsMoveVotes)
{
    struct TCase
    {
        const char *What;
        TVotes Before;
        TTeamStats Home, Away;
        TVotes After;
    };
    for (const TCase &c : {
             // w = 0.5: +round(1.5) = 2; w = 0.52: round(-1.56) = -2; w = 0.5: -round(1.0);
             // w = 0.49: -round(0.98).
             TCase { "worked example", Votes(24, 14, 12), Runs(3, 0), Runs(0, 2),
                     Votes(25, 14, 9) },
             TCase { "half rounds to even 0", Votes(25, 15, 10), Runs(1, 0), Runs(0, 0),
                     Votes(25, 15, 10) },
             TCase { "one and a half to 2", Votes(25, 15, 10), Runs(3, 0), Runs(0, 0),
                     Votes(27, 15, 8) },
             TCase { "two and a half to 2", Votes(25, 15, 10), Runs(5, 0), Runs(0, 0),
                     Votes(27, 15, 7) },
             TCase { "three and a half to 4", Votes(25, 15, 10), Runs(7, 0), Runs(0, 0),
                     Votes(29, 15, 6) },
             TCase { "away run", Votes(25, 15, 10), Runs(0, 0), Runs(3, 0), Votes(23, 15, 11) },
             TCase { "no runs", Votes(24, 15, 11), Runs(0, 0), Runs(0, 0), Votes(24, 15, 11) },
             // The home counter would fall to -8 and stays at 0 instead of wrapping.
             TCase { "floor at zero", Votes(2, 8, 40), Runs(0, 10), Runs(0, 10), Votes(0, 8, 30) },
             TCase { "both floors", Votes(1, 0, 1), Runs(0, 200), Runs(0, 200), Votes(0, 0, 0) },
         }) {
        // Across the home win runs of 1, 3, 5 and 7, the home counter moves by 0, 2, 2 and 4.
        // Half-way amounts go to the even neighbour.
        TVotes v = c.Before;
        AddRunVotes(v, c.Home, c.Away);
        EXPECT_EQ(v, c.After) << c.What;
    }
}

TEST(ForecastSteps, GoalRatiosWeighNothing)
{
    TTeamStats home;
    home.HomeGoalsFor = 30;
    home.HomeGoalsAgainst = 2;
    TTeamStats away;
    away.AwayGoalsFor = 0;
    away.AwayGoalsAgainst = 12;
    TVotes v = Votes(24, 14, 12);
    // Even a 30:2 home record against an away side with 0 goals for and 12 against leaves all
    // three counters as they were.
    AddGoalRatioVotes(v, home, away);
    EXPECT_EQ(v, Votes(24, 14, 12));
}

TEST(ForecastSteps, NoDrawsSplitsTheDrawVotes)
{
    struct TCase
    {
        TVotes Before, After;
    };
    // Each side gains half the draw votes, rounded down. An odd count therefore loses one vote: 15
    // draws give 7 to each side and leave 49 votes, and a single draw vanishes.
    for (const TCase &c : { TCase { Votes(24, 15, 11), Votes(31, 0, 18) },
                            TCase { Votes(24, 14, 12), Votes(31, 0, 19) },
                            TCase { Votes(0, 1, 0), Votes(0, 0, 0) } }) {
        TVotes v = c.Before;
        SplitDrawVotes(v);
        EXPECT_EQ(v, c.After);
    }
}

TEST(ForecastSteps, PercentagesAddUpToAHundred)
{
    struct TCase
    {
        TVotes Votes;
        TPercentages Expected;
    };
    // In every case the away figure is 100 minus the other two, so 1, 1, 1 votes give 33, 33, 34
    // rather than three 33s. For example, 63, 27, 19 of 109 is 57.8, 24.8 and the remaining 17.
    for (const TCase &c : {
             TCase { Votes(63, 27, 19), { 58, 25, 17 } },
             TCase { Votes(25, 14, 9), { 52, 29, 19 } },
             TCase { Votes(1, 1, 1), { 33, 33, 34 } },
             TCase { Votes(31, 0, 18), { 63, 0, 37 } },
             // 12.5 and 37.5 go to the even neighbours 12 and 38.
             TCase { Votes(1, 3, 4), { 12, 38, 50 } },
             TCase { Votes(0, 0, 7), { 0, 0, 100 } },
         }) {
        TMatchEntry e;
        EXPECT_TRUE(StorePercentages(c.Votes, e));
        EXPECT_EQ(Of(e), c.Expected);
    }
}

TEST(ForecastSteps, NoVoteStoresNoForecast)
{
    TMatchEntry e;
    e.HomeWinPct = 50;
    e.DrawPct = 30;
    e.AwayWinPct = 20;
    // With no votes the function returns false and zeroes all three percentages, so a stale
    // forecast does not survive.
    EXPECT_FALSE(StorePercentages(Votes(0, 0, 0), e));
    EXPECT_EQ(Of(e), (TPercentages { 0, 0, 0 }));
}

TEST_F(Forecast, WorkedExampleWithProfile)
{
    LoadTally(24, 14, 12);
    AddForm(List, 1, 3, "dwww"); // home run of 3 wins
    AddForm(List, 2, 4, "wlll"); // away run of 3 losses, a win 3 matches ago
    TPercentages p;
    const TForecastResult r = ForecastMatch(p);
    EXPECT_EQ(r.Tally, Votes(24, 14, 12));
    EXPECT_EQ(r.ProfileRow, 1);
    EXPECT_FALSE(r.NoReferenceData);
    // These are the percentages of 63, 27, 19 votes, which are what shares of 78, 15, 7 make of
    // this tally in the profile-share cases.
    EXPECT_EQ(p, (TPercentages { 58, 25, 17 }));
}

// A home run of 3 wins with an away run of 2 losses matches profile row 2, so
// the runs never adjust such a pair.
TEST_F(Forecast, HomeRunOfThreeAgainstAwayLossRunOfTwoTakesRowTwo)
{
    LoadTally(24, 14, 12);
    AddForm(List, 1, 3, "dwww");
    AddForm(List, 2, 4, "wwll");
    TPercentages p;
    EXPECT_EQ(ForecastMatch(p).ProfileRow, 2);
    // 56, 32, 23 votes.
    EXPECT_EQ(p, (TPercentages { 50, 29, 21 }));
}

TEST_F(Forecast, RunsAdjustWhenNoProfileMatches)
{
    LoadTally(24, 14, 12);
    AddForm(List, 1, 3, "www"); // win run 3, win rate 100
    AddForm(List, 2, 4, "wwl"); // loss run 1, win rate 67, a win 1 match ago
    TPercentages p;
    const TForecastResult r = ForecastMatch(p);
    EXPECT_EQ(r.ProfileRow, 0);
    // +2 home, -2 away, then loss adjustments of 0.5 round to 0: 26, 14, 10.
    EXPECT_EQ(p, (TPercentages { 52, 28, 20 }));
}

TEST_F(Forecast, ProfileWithoutDrawShareKeepsTheDrawVotes)
{
    LoadTally(24, 14, 12);
    AddForm(List, 1, 3, "wwww");
    AddForm(List, 2, 4, "llll");
    TPercentages p;
    // The 69, 14, 22 votes equal the profile-share case with a draw share of 0, applied to the
    // same tally.
    EXPECT_EQ(ForecastMatch(p).ProfileRow, 5);
    // 69, 14, 22 votes.
    EXPECT_EQ(p, (TPercentages { 66, 13, 21 }));
}

// With 38 votes the away share of row 7 is taken of 75 votes: 14 / 100 x 75 lies
// just above 10.5 and adds 11, where 14 x 75 / 100 would add 10 (50, 24, 26 then).
TEST_F(Forecast, SharesAreTakenAsWritten)
{
    LoadTally(16, 10, 12);
    AddForm(List, 1, 3, "wwwww");
    AddForm(List, 2, 4, "w");
    TPercentages p;
    EXPECT_EQ(ForecastMatch(p).ProfileRow, 7);
    EXPECT_EQ(p, (TPercentages { 50, 23, 27 }));
}

TEST_F(Forecast, CounterThatWouldFallBelowZeroStaysAtZero)
{
    LoadTally(2, 8, 40);
    AddForm(List, 1, 3, "llllllllll");
    AddForm(List, 2, 4, "llllllllll");
    TPercentages p;
    const TForecastResult r = ForecastMatch(p);
    // Two runs of ten losses match no profile row, so the run step applies and the home counter
    // stops at zero. 8 and 30 of 38 votes are 21.05% and 78.95%.
    EXPECT_EQ(r.ProfileRow, 0);
    // 0, 8, 30 votes.
    EXPECT_EQ(p, (TPercentages { 0, 21, 79 }));
}

TEST_F(Forecast, LeagueWithoutDraws)
{
    LoadTally(24, 15, 11);
    // The 15 draw votes are split 7 and 7, giving 31, 0, 18 votes, which are 63.3% and 36.7%.
    League.NoDraws = true;
    TPercentages p;
    EXPECT_EQ(ForecastMatch(p).ProfileRow, 0);
    EXPECT_EQ(p, (TPercentages { 63, 0, 37 }));
}

TEST_F(Forecast, OnlyTheNearestFiftyVote)
{
    // 60 home wins far away, then 50 away wins near the entry: only the latter count.
    std::vector<TReferenceRecord> records;
    // Records 0 to 59 are home wins at rating difference 500, and records 60 to 109 are away wins
    // at -20.
    for (int i = 0; i < 110; ++i) {
        TReferenceRecord r;
        r.RatingDiff = i < 60 ? 500.0 : -20.0;
        r.HomeGoals = i < 60 ? 1 : 0;
        r.AwayGoals = i < 60 ? 0 : 1;
        records.push_back(r);
    }
    LoadRecords(records);
    TMatchEntry &entry = List.Prepend(Entry(1, 1, 2));
    entry.RatingDiff = 0.0;
    // At 0 the -20 records lie 20 away and the +500 records 500 away, so all 50 votes are away
    // wins.
    EXPECT_EQ(ForecastEntry(History, Profiles, League, List, entry).Tally, Votes(0, 0, 50));
    entry.RatingDiff = 300.0;
    // At 300 the +500 records lie 200 away and the -20 records 320 away, so 50 of the home wins
    // make up the tally.
    EXPECT_EQ(ForecastEntry(History, Profiles, League, List, entry).Tally, Votes(50, 0, 0));
}

TEST_F(Forecast, AllAtOneRatingDifferenceKeepsTheLastFifty)
{
    std::vector<TReferenceRecord> records(100);
    for (int i = 0; i < 100; ++i) {
        records[std::size_t(i)].HomeGoals = i < 50 ? 3 : 0;
        // Records 0 to 49 are 3-0 home wins, 50 to 69 are 0-0 draws, and 70 to 99 are 0-2 away
        // wins, all at the default rating difference.
        records[std::size_t(i)].AwayGoals = i < 50 ? 0 : i < 70 ? 0 : 2;
    }
    LoadRecords(records);
    TPercentages p;
    // With every record equally near, the tally of 0, 20, 30 comes from records 50 to 99 alone, so
    // ties keep the later records.
    EXPECT_EQ(ForecastMatch(p).Tally, Votes(0, 20, 30));
}

TEST_F(Forecast, FewReferenceRecordsCastFewVotes)
{
    LoadTally(4, 3, 3);
    TPercentages p;
    const TForecastResult r = ForecastMatch(p);
    // Ten records give a ten-vote tally, with nothing added to reach fifty, and percentages follow
    // directly from it.
    EXPECT_EQ(r.Tally, Votes(4, 3, 3));
    EXPECT_EQ(p, (TPercentages { 40, 30, 30 }));
}

TEST_F(Forecast, NoReferenceDataGivesNoForecast)
{
    LoadTally(0, 0, 0);
    TMatchEntry &entry = List.Prepend(Entry(3, 1, 2));
    entry.HomeWinPct = 40;
    entry.DrawPct = 30;
    entry.AwayWinPct = 30;
    const TForecastResult r = ForecastEntry(History, Profiles, League, List, entry);
    // Without records the result is flagged, the tally is empty and the entry's stale percentages
    // are zeroed.
    EXPECT_TRUE(r.NoReferenceData);
    EXPECT_EQ(r.Tally, Votes(0, 0, 0));
    EXPECT_EQ(Of(entry), (TPercentages { 0, 0, 0 }));
}

TEST_F(Forecast, TwiceGivesTheSame)
{
    LoadTally(24, 14, 12);
    AddForm(List, 1, 3, "dwww");
    AddForm(List, 2, 4, "wlll");
    TMatchEntry &entry = List.Prepend(Entry(10, 1, 2));
    const TForecastResult first = ForecastEntry(History, Profiles, League, List, entry);
    const TPercentages p = Of(entry);
    // The second run sees the entry already holding the first run's percentages and must still
    // give the same result and figures.
    EXPECT_EQ(ForecastEntry(History, Profiles, League, List, entry), first);
    EXPECT_EQ(Of(entry), p);
}

TEST_F(Forecast, ForecastAllRecomputesOnlyForecastEntriesWithAForecast)
{
    LoadTally(24, 14, 12);
    AddForm(List, 1, 3, "dwww");
    AddForm(List, 2, 4, "wlll");
    // A score entry with a percentage must not be recomputed or changed.
    TMatchEntry &score = List.Prepend(Entry(1, 5, 6, 1, 1));
    score.HomeWinPct = 1;
    // A forecast entry whose percentages are all zero counts as having no forecast and is skipped.
    TMatchEntry &unforecast = List.Prepend(Entry(10, 2, 1));
    for (int i = 0; i < 4; ++i) {
        TMatchEntry &e = List.Prepend(Entry(10, 1, 2));
        // Any nonzero percentage marks a forecast entry as having a forecast, so these four are
        // recomputed.
        e.DrawPct = quint16(i + 1); // a stale forecast
    }
    std::vector<double> calls;
    std::vector<const TMatchEntry *> done;
    const TForecastAllResult result = ForecastAll(
        History, Profiles, League, List, [&](double f) { calls.push_back(f); },
        [&](const TMatchEntry &e, const TForecastResult &r) {
            done.push_back(&e);
            EXPECT_EQ(r.Tally, Votes(24, 14, 12));
            EXPECT_EQ(r.ProfileRow, 1);
            EXPECT_FALSE(r.NoReferenceData);
        });
    // The progress callback receives the fraction done after each of the four recomputed entries.
    EXPECT_EQ(calls, (std::vector<double> { 0.25, 0.5, 0.75, 1.0 }));
    ASSERT_EQ(done.size(), 4u);
    // The first entry reported is the head of the list, the one prepended last.
    EXPECT_EQ(done[0], &*List.begin());
    EXPECT_EQ(result.Recomputed, 4);
    EXPECT_EQ(result.NoReferenceData, 0);
    int recomputed = 0;
    for (const TMatchEntry &e : List) {
        if (e.IsForecast() && e.HomeTeam == 1) {
            // The HomeTeam filter leaves out the unforecast entry, whose home team is 2; every
            // recomputed entry gets the worked example's 58, 25, 17.
            EXPECT_EQ(Of(e), (TPercentages { 58, 25, 17 }));
            ++recomputed;
        }
    }
    EXPECT_EQ(recomputed, 4);
    EXPECT_EQ(Of(unforecast), (TPercentages { 0, 0, 0 }));
    EXPECT_EQ(Of(score), (TPercentages { 1, 0, 0 }));
}

TEST_F(Forecast, ForecastAllWithoutForecastsCallsNothing)
{
    LoadTally(24, 14, 12);
    int calls = 0;
    const auto count = [&](double) { ++calls; };
    // An empty list recomputes nothing.
    EXPECT_EQ(ForecastAll(History, Profiles, League, List, count).Recomputed, 0);
    List.Prepend(Entry(10, 1, 2));
    List.Prepend(Entry(1, 1, 2, 2, 2)).AwayWinPct = 9; // a score entry
    const TMatchList before = List;
    EXPECT_EQ(ForecastAll(History, Profiles, League, List, count).Recomputed, 0);
    EXPECT_EQ(calls, 0);
    // With no forecast entry holding a forecast, ForecastAll leaves every entry untouched and
    // never calls the callback.
    EXPECT_EQ(List, before);
    // A null progress callback is accepted.
    EXPECT_EQ(ForecastAll(History, Profiles, League, List, nullptr).Recomputed, 0);
}

TEST_F(Forecast, ForecastAllWithoutReferenceDataClearsAndSaysSo)
{
    LoadTally(0, 0, 0);
    List.Prepend(Entry(10, 1, 2)).HomeWinPct = 100;
    List.Prepend(Entry(10, 2, 1)).AwayWinPct = 100;
    const TForecastAllResult result = ForecastAll(History, Profiles, League, List, nullptr);
    // Entries that had a forecast count as recomputed and as lacking data, and they end with their
    // percentages cleared.
    EXPECT_EQ(result.Recomputed, 2);
    EXPECT_EQ(result.NoReferenceData, 2);
    EXPECT_FALSE(HasForecasts(List));
}

TEST(ForecastList, HasForecastsLooksAtForecastEntriesOnly)
{
    struct TCase
    {
        TMatchEntry Entry;
        quint16 Home, Draw, Away;
        bool Has;
    };
    // Only forecast entries with at least one nonzero percentage count; score entries, including
    // partial ones, never do, whatever their percentages.
    for (const TCase &c :
         { TCase { Entry(1, 1, 2), 0, 0, 0, false }, TCase { Entry(1, 1, 2), 0, 1, 0, true },
           TCase { Entry(1, 1, 2), 0, 0, 100, true },
           TCase { Entry(1, 1, 2, 1, 0), 50, 20, 30, false },
           TCase { Entry(1, 1, 2, 1, UnknownGoals), 50, 20, 30, false } }) {
        TMatchList list;
        // This extra forecast entry, with zero percentages, keeps each list from having only one
        // entry and must not count on its own.
        list.Append(Entry(2, 1, 2));
        TMatchEntry &e = list.Append(c.Entry);
        e.HomeWinPct = c.Home;
        e.DrawPct = c.Draw;
        e.AwayWinPct = c.Away;
        EXPECT_EQ(HasForecasts(list), c.Has);
    }
    EXPECT_FALSE(HasForecasts(TMatchList {}));
}

TEST(ForecastList, ClearForecastsClearsEveryEntry)
{
    TMatchList list;
    TMatchEntry &f = list.Append(Entry(1, 1, 2));
    f.HomeWinPct = 40;
    f.DrawPct = 35;
    f.AwayWinPct = 25;
    TMatchEntry &s = list.Append(Entry(1, 3, 4, 2, 0));
    s.DrawPct = 7;
    ClearForecasts(list);
    EXPECT_EQ(Of(f), (TPercentages { 0, 0, 0 }));
    EXPECT_EQ(Of(s), (TPercentages { 0, 0, 0 }));
    EXPECT_EQ(f.Round, 1);
    // Clearing zeroes the percentages of score entries too, but keeps fields such as Round.
    EXPECT_FALSE(HasForecasts(list));
}

// Leagues of random results, with streaky teams so that every kind of profile
// comes up, and reference files drawn from a small set of rating differences:
// the indexed forecast must give what the literal one gives, entry by entry.
TEST_F(Forecast, SameAsTheLiteralForecastOnGeneratedLeagues)
{
    // A fixed seed makes every generated league the same on each run.
    std::mt19937_64 rng(1234);
    std::set<int> rows;
    int cases = 0;
    int noData = 0;
    for (int league = 0; league < 300; ++league) {
        const std::vector<double> pool = testing::RandomRatingPool(rng, 10);
        const int records
            = std::vector<int> { 0, 1, 2, 3, 5, 10, 49, 50, 51, 300, 1200 }[rng() % 11];
        LoadRecords(testing::RandomReferenceRecords(rng, pool, records));
        testing::TStreakyLeagueShape shape;
        shape.NoDrawsOneIn = 4;
        shape.RoundLimit = 40;
        shape.MixedOrder = true;
        shape.Upcoming = 12;
        shape.SomeWithAForecast = true;
        testing::RandomStreakyLeague(rng, pool, shape, League, List);

        // The recalculation gives every entry with a forecast what the literal
        // forecast gives it, and leaves the others alone.
        TMatchList recalculated = List;
        int withForecast = 0;
        const TForecastAllResult all
            = ForecastAll(History, Profiles, League, recalculated, nullptr);
        // The oracle reads the untouched List while ForecastAll rewrites its copy as it goes, so
        // the two agree only if rewriting one entry's percentages leaves another's forecast
        // unchanged.
        auto r = recalculated.begin();
        for (TMatchEntry &e : List) {
            TMatchEntry literal = e;
            if (e.IsForecast() && e.HasPercentages()) {
                oracle::ForecastEntry(History, Profiles, League, List, literal);
                ++withForecast;
            }
            // Entries without a forecast must come out exactly as they went in.
            ASSERT_EQ(*r, literal) << "league " << league;
            ++r;
        }
        ASSERT_EQ(all.Recomputed, withForecast);

        // This pass forecasts every forecast entry in place, including those with no earlier
        // percentages, and calls the oracle first on a copy so both see the same list.
        for (TMatchEntry &e : List) {
            if (!e.IsForecast())
                continue;
            TMatchEntry literal = e;
            const TForecastResult expected
                = oracle::ForecastEntry(History, Profiles, League, List, literal);
            const TForecastResult got = ForecastEntry(History, Profiles, League, List, e);
            ASSERT_EQ(got, expected) << "league " << league << " round " << e.Round;
            ASSERT_EQ(Of(e), Of(literal)) << "league " << league;
            rows.insert(got.ProfileRow);
            noData += got.NoReferenceData;
            ++cases;
        }
    }
    EXPECT_GT(cases, 3000);
    // Some leagues must have drawn empty reference files, so that the no-data path is counted.
    EXPECT_GT(noData, 0);
    // The no-profile path and a good part of the table were exercised.
    EXPECT_TRUE(rows.contains(0));
    EXPECT_GE(rows.size(), 20u) << rows.size();
}

} // namespace
} // namespace kelvora
