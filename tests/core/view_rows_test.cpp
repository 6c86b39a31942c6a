/*
 * Tests the table views: their column lists, the cell text built for each team or match entry, and
 * the sorting of rows. BuildViewRows turns a league and match list into TViewRow values holding
 * cells, the source entry or team number, and a FillIndex giving the row's place in fill order.
 * CompareViewRows orders two rows by one column, and SortViewRows sorts a whole vector by the same
 * rule with ties kept in fill order. Team names sort by a process-wide locale, which TSortLocale
 * sets and restores around a test. Optional model columns, filled from a fitted score model,
 * extend the Forecasts view only.
 */
#include "core/league/ratings.h"
#include "core/league/standings.h"
#include "core/model/model_constants.h"
#include "core/views/view_rows.h"
#include "support/league_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// Decodes each literal as UTF-8, so escaped byte sequences give the intended characters.
QStringList Texts(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

TMatchEntry Dated(TMatchEntry e, quint16 day, quint16 month, quint16 year)
{
    // Returns a changed copy, so a case can wrap Played or Upcoming inline.
    e.Day = day;
    e.Month = month;
    e.Year = year;
    return e;
}

TMatchEntry Forecast(TMatchEntry e, quint16 home, quint16 draw, quint16 away)
{
    // Sets the stored forecast percentages for home win, draw and away win.
    e.HomeWinPct = home;
    e.DrawPct = draw;
    e.AwayWinPct = away;
    return e;
}

void SetFigures(TLeague &league, int team, quint16 wins, quint16 draws, quint16 losses,
                quint16 points)
{
    // Writes a team's table figures directly, apart from any match results, so team rows show
    // known numbers.
    league.Teams[team].Wins = wins;
    league.Teams[team].Draws = draws;
    league.Teams[team].Losses = losses;
    league.Teams[team].Points = points;
}

std::vector<QStringList> CellsOf(const std::vector<TViewRow> &rows)
{
    // Keeps only the cell text, so whole views compare in one expectation.
    std::vector<QStringList> cells;
    for (const TViewRow &row : rows)
        cells.push_back(row.Cells);
    return cells;
}

// The first cell of each row after sorting by `column`.
QStringList SortedColumn(TViewKind kind, bool noDraws, std::vector<TViewRow> rows, int column,
                         bool ascending, int shownCell)
{
    // Rows arrive by value, so each call sorts its own copy and the caller can reuse the same rows
    // for other columns.
    SortViewRows(kind, noDraws, rows, column, ascending);
    QStringList shown;
    for (const TViewRow &row : rows)
        shown.append(row.Cells.value(shownCell));
    return shown;
}

TViewRow RowWithCells(QStringList cells, int fillIndex = 0)
{
    // A row with cells only, without entry or team; FillIndex is what breaks ties in the sort.
    TViewRow row;
    row.Cells = std::move(cells);
    row.FillIndex = fillIndex;
    return row;
}

// Sets the locale names sort by for one test and puts the previous one back.
class TSortLocale
{
public:
    explicit TSortLocale(const QLocale &locale)
        : Previous(ViewSortLocale())
    {
        // The previous locale was saved first, so later tests see it unchanged once this object is
        // destroyed.
        SetViewSortLocale(locale);
    }
    ~TSortLocale() { SetViewSortLocale(Previous); }
    // Copying is disabled so the restoring destructor runs only once per saved locale.
    TSortLocale(const TSortLocale &) = delete;
    TSortLocale &operator=(const TSortLocale &) = delete;

private:
    QLocale Previous;
};

} // namespace

TEST(ViewColumns, DropTheDrawColumnsWithoutDraws)
{
    struct Case
    {
        TViewKind kind;
        bool noDraws;
        QStringList captions;
    };
    const Case cases[] = {
        { TViewKind::Teams, false,
          Texts({ "Team", "Wins", "Draws", "Losses", "Matches", "Points" }) },
        { TViewKind::Teams, true, Texts({ "Team", "Wins", "Losses", "Matches", "Points" }) },
        { TViewKind::Scores, false,
          Texts({ "Date", "Round", "Home Team", "Away Team", "Result" }) },
        { TViewKind::Scores, true, Texts({ "Date", "Round", "Home Team", "Away Team", "Result" }) },
        { TViewKind::Forecasts, false,
          Texts({ "Date", "Round", "Home Team", "Away Team", "Home Win", "Draw", "Away Win" }) },
        { TViewKind::Forecasts, true,
          Texts({ "Date", "Round", "Home Team", "Away Team", "Home Win", "Away Win" }) },
    };
    // Without draws the draw columns disappear; the Scores view has none, so its captions stay.
    // ViewColumnIds must match the captions in count.
    for (const Case &c : cases) {
        EXPECT_EQ(ViewColumns(c.kind, c.noDraws), c.captions);
        EXPECT_EQ(ViewColumnIds(c.kind, c.noDraws).size(), std::size_t(c.captions.size()));
    }
}

TEST(ViewRows, DatesHaveTwoDigitDayAndMonth)
{
    EXPECT_EQ(FormatViewDate(5, 3, 2004), QStringLiteral("05.03.2004"));
    EXPECT_EQ(FormatViewDate(31, 12, 2003), QStringLiteral("31.12.2003"));
    // Parts are not range-checked: day and month get at least two digits and are printed whole,
    // and the year is not padded.
    EXPECT_EQ(FormatViewDate(0, 123, 7), QStringLiteral("00.123.7"));
}

TEST(ViewRows, EntryCellsAsTheViewsShowThem)
{
    TLeague league = MakeLeague({ "Alpha", "Beta" });
    TLeague noDraws = league;
    noDraws.NoDraws = true;
    struct Case
    {
        const char *name;
        const TLeague &league;
        TMatchEntry entry;
        QStringList cells;
    };
    const Case cases[] = {
        { "played", league, Dated(Played(3, 1, 2, 2, 1), 5, 3, 2004),
          Texts({ "05.03.2004", "3", "Alpha", "Beta", "2:1" }) },
        { "two-digit score", league, Played(12, 2, 1, 10, 0),
          Texts({ "01.08.2014", "12", "Beta", "Alpha", "10:0" }) },
        { "forecast", league, Forecast(Upcoming(4, 1, 2), 45, 30, 25),
          Texts({ "01.08.2014", "4", "Alpha", "Beta", "45%", "30%", "25%" }) },
        { "forecast without draws", noDraws, Forecast(Upcoming(4, 1, 2), 60, 0, 40),
          Texts({ "01.08.2014", "4", "Alpha", "Beta", "60%", "40%" }) },
        { "one percentage set shows all", league, Forecast(Upcoming(4, 1, 2), 0, 0, 100),
          Texts({ "01.08.2014", "4", "Alpha", "Beta", "0%", "0%", "100%" }) },
        { "not yet forecast", league, Upcoming(4, 1, 2),
          Texts({ "01.08.2014", "4", "Alpha", "Beta", "", "", "" }) },
        { "not yet forecast without draws", noDraws, Upcoming(4, 1, 2),
          Texts({ "01.08.2014", "4", "Alpha", "Beta", "", "" }) },
        { "one goal count unknown", league, Played(4, 1, 2, 2, UnknownGoals),
          Texts({ "01.08.2014", "4", "Alpha", "Beta", "", "", "" }) },
        { "team number beyond the table", league, Played(1, 1, 3, 0, 0),
          Texts({ "01.08.2014", "1", "Alpha", "", "0:0" }) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EntryRowCells(c.league, c.entry), c.cells);
    }
}

TEST(ViewRows, TeamCellsFollowTheDrawRule)
{
    TLeague league = MakeLeague({ "Alpha" });
    SetFigures(league, 1, 7, 4, 2, 25);
    // Matches is 7 + 4 + 2 = 13; without draws the draw cell goes, but the count still includes
    // the 4 draws.
    EXPECT_EQ(TeamRowCells(league, 1), Texts({ "Alpha", "7", "4", "2", "13", "25" }));
    league.NoDraws = true;
    EXPECT_EQ(TeamRowCells(league, 1), Texts({ "Alpha", "7", "2", "13", "25" }));
}

TEST(ViewRows, BuildFillsEachViewInListOrder)
{
    TLeague league = MakeLeague({ "A", "B", "C" });
    SetFigures(league, 2, 1, 0, 0, 3);
    const TMatchList list
        = MakeList({ Upcoming(3, 1, 2), Played(2, 2, 3, 1, 0), Played(2, 3, 1, 4, UnknownGoals),
                     Upcoming(3, 3, 2), Played(1, 1, 3, 0, 0) });
    std::vector<const TMatchEntry *> entries;
    for (const TMatchEntry &e : list)
        entries.push_back(&e);

    const std::vector<TViewRow> scores = BuildViewRows(TViewKind::Scores, league, list);
    ASSERT_EQ(scores.size(), 3u);
    // The count without the rows: scores with one unknown goal count included.
    EXPECT_EQ(ViewRowCount(TViewKind::Scores, league, list), 3);
    EXPECT_EQ(ViewRowCount(TViewKind::Forecasts, league, list), 2);
    EXPECT_EQ(ViewRowCount(TViewKind::Teams, league, list), 3);
    EXPECT_EQ(scores[0].Entry, entries[1]);
    EXPECT_EQ(scores[1].Entry, entries[2]);
    EXPECT_EQ(scores[2].Entry, entries[4]);

    const std::vector<TViewRow> forecasts = BuildViewRows(TViewKind::Forecasts, league, list);
    ASSERT_EQ(forecasts.size(), 2u);
    EXPECT_EQ(forecasts[0].Entry, entries[0]);
    EXPECT_EQ(forecasts[1].Entry, entries[3]);

    const std::vector<TViewRow> teams = BuildViewRows(TViewKind::Teams, league, list);
    // Team rows come from the stored figures, not from the list: C shows no loss although the list
    // has it losing 1:0 to B.
    EXPECT_EQ(CellsOf(teams),
              (std::vector<QStringList> { Texts({ "A", "0", "0", "0", "0", "0" }),
                                          Texts({ "B", "1", "0", "0", "1", "3" }),
                                          Texts({ "C", "0", "0", "0", "0", "0" }) }));
    for (std::size_t i = 0; i < teams.size(); ++i) {
        // Team rows carry their team number, counted from 1, and no entry pointer.
        EXPECT_EQ(teams[i].Team, int(i) + 1);
        EXPECT_EQ(teams[i].FillIndex, int(i));
        EXPECT_EQ(teams[i].Entry, nullptr);
    }
    for (const auto *rows : { &scores, &forecasts }) {
        for (std::size_t i = 0; i < rows->size(); ++i)
            EXPECT_EQ((*rows)[i].FillIndex, int(i));
    }
    // A default league has no teams, so the Teams view is empty whatever the list holds.
    EXPECT_TRUE(BuildViewRows(TViewKind::Teams, TLeague {}, list).empty());
}

TEST(ViewSort, ScoresSortedByResultCompareHomeThenAwayGoals)
{
    TLeague league = MakeLeague({ "A", "B" });
    const TMatchList list
        = MakeList({ Played(1, 1, 2, 2, 0), Played(1, 1, 2, 1, 2), Played(1, 1, 2, 0, 3),
                     Played(1, 1, 2, 2, UnknownGoals), Played(1, 1, 2, 1, 0),
                     Played(1, 1, 2, 10, 0), Played(1, 1, 2, 3, 0) });
    const std::vector<TViewRow> rows = BuildViewRows(TViewKind::Scores, league, list);
    // The row with one unknown goal count sorts by its stored 2:9999.
    EXPECT_EQ(SortedColumn(TViewKind::Scores, false, rows, 4, true, 4),
              Texts({ "0:3", "1:0", "1:2", "2:0", "", "3:0", "10:0" }));
    // Descending is the exact reverse here because no two results are equal.
    EXPECT_EQ(SortedColumn(TViewKind::Scores, false, rows, 4, false, 4),
              Texts({ "10:0", "3:0", "", "2:0", "1:2", "1:0", "0:3" }));
}

TEST(ViewSort, ForecastPercentagesPutUnforecastRowsFirst)
{
    TLeague league = MakeLeague({ "A", "B" });
    const TMatchList list = MakeList({ Forecast(Upcoming(1, 1, 2), 45, 30, 25), Upcoming(1, 1, 2),
                                       Forecast(Upcoming(1, 1, 2), 100, 0, 0),
                                       Forecast(Upcoming(1, 1, 2), 9, 1, 90) });
    const std::vector<TViewRow> rows = BuildViewRows(TViewKind::Forecasts, league, list);
    // Unforecast rows have empty cells, which sort before every percentage ascending and after
    // them descending.
    EXPECT_EQ(SortedColumn(TViewKind::Forecasts, false, rows, 4, true, 4),
              Texts({ "", "9%", "45%", "100%" }));
    EXPECT_EQ(SortedColumn(TViewKind::Forecasts, false, rows, 6, false, 6),
              Texts({ "90%", "25%", "0%", "" }));
    // Draw column: the empty row first, then 0, 1 and 30 percent.
    EXPECT_EQ(SortedColumn(TViewKind::Forecasts, false, rows, 5, true, 5),
              Texts({ "", "0%", "1%", "30%" }));

    TLeague noDraws = league;
    noDraws.NoDraws = true;
    const std::vector<TViewRow> twoCells = BuildViewRows(TViewKind::Forecasts, noDraws, list);
    // Without draws column 5 is "Away Win".
    EXPECT_EQ(SortedColumn(TViewKind::Forecasts, true, twoCells, 5, true, 5),
              Texts({ "", "0%", "25%", "90%" }));
}

TEST(ViewSort, ColumnComparisons)
{
    // The C locale gives the fixed ordering these cases expect.
    const TSortLocale c(QLocale::c());
    struct Case
    {
        const char *name;
        TViewKind kind;
        int column;
        QStringList a;
        QStringList b;
        int sign;
    };
    // A has fewer wins (9 against 10) and fewer points (28 against 30) but more draws (1 against
    // 0), so each column gives its own sign.
    const QStringList teamA = Texts({ "A", "9", "1", "1", "11", "28" });
    const QStringList teamB = Texts({ "B", "10", "0", "2", "12", "30" });
    const Case cases[] = {
        { "dates in calendar order", TViewKind::Scores, 0, Texts({ "31.12.2003" }),
          Texts({ "01.01.2004" }), -1 },
        { "month before day", TViewKind::Forecasts, 0, Texts({ "02.01.2004" }),
          Texts({ "01.02.2004" }), -1 },
        { "equal dates", TViewKind::Scores, 0, Texts({ "05.03.2005" }), Texts({ "05.03.2005" }),
          0 },
        { "rounds as integers", TViewKind::Scores, 1, Texts({ "", "9" }), Texts({ "", "10" }), -1 },
        { "team names ignore the case of A-Z", TViewKind::Teams, 0, Texts({ "alpha" }),
          Texts({ "Beta" }), -1 },
        { "names differing in case only are equal", TViewKind::Scores, 2, Texts({ "", "", "ajax" }),
          Texts({ "", "", "AJAX" }), 0 },
        { "other characters by their 8-bit code", TViewKind::Scores, 3,
          Texts({ "", "", "", "\xC3\xA9lan" }), Texts({ "", "", "", "Zulu" }), 1 },
        { "letters fold to upper case before comparing", TViewKind::Teams, 0, Texts({ "a" }),
          Texts({ "_" }), -1 },
        { "a prefix comes first", TViewKind::Teams, 0, Texts({ "Real" }), Texts({ "real madrid" }),
          -1 },
        { "wins as integers", TViewKind::Teams, 1, teamA, teamB, -1 },
        { "draws as integers", TViewKind::Teams, 2, teamA, teamB, 1 },
        { "points as integers", TViewKind::Teams, 5, teamA, teamB, -1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int forward
            = CompareViewRows(c.kind, false, c.column, RowWithCells(c.a), RowWithCells(c.b));
        const int backward
            = CompareViewRows(c.kind, false, c.column, RowWithCells(c.b), RowWithCells(c.a));
        // Only the sign counts, and swapping the rows must flip it.
        EXPECT_EQ((forward > 0) - (forward < 0), c.sign);
        EXPECT_EQ((backward > 0) - (backward < 0), -c.sign);
    }
}

TEST(ViewSort, TeamNamesFollowTheUsersLocale)
{
    struct Case
    {
        QLocale locale;
        QStringList sorted;
    };
    const QStringList names
        = Texts({ "Wanderers", "\xC3\xB6ster", "zeta", "\xC3\x96rebro", "Arsenal", "osasuna" });
    const Case cases[] = {
        // English: the umlaut is an accent on O; letter case does not count.
        { QLocale(QLocale::English, QLocale::UnitedStates),
          Texts({ "Arsenal", "\xC3\x96rebro", "osasuna", "\xC3\xB6ster", "Wanderers", "zeta" }) },
        // Swedish: \xC3\x96 is a letter of its own after Z.
        { QLocale(QLocale::Swedish, QLocale::Sweden),
          Texts({ "Arsenal", "osasuna", "Wanderers", "zeta", "\xC3\x96rebro", "\xC3\xB6ster" }) },
        // No language: 8-bit codes with A-Z folded, as ever.
        { QLocale::c(),
          Texts({ "Arsenal", "osasuna", "Wanderers", "zeta", "\xC3\x96rebro", "\xC3\xB6ster" }) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // The guard lives to the end of the loop body, so each case sorts under its own locale and
        // the previous locale returns afterwards.
        const TSortLocale locale(c.locale);
        std::vector<TViewRow> rows;
        for (const QString &name : names)
            rows.push_back(RowWithCells(QStringList { name } + Texts({ "0", "0", "0", "0", "0" }),
                                        int(rows.size())));
        SortViewRows(TViewKind::Teams, false, rows, 0, true);
        QStringList sorted;
        for (const TViewRow &row : rows)
            sorted.append(row.Cells.constFirst());
        EXPECT_EQ(sorted, c.sorted);

        // Home and away team columns follow the same order.
        const TViewRow a = RowWithCells({ QString(), QString(), names[3], names[1] });
        const TViewRow b = RowWithCells({ QString(), QString(), names[0], names[0] });
        const bool umlautFirst = c.sorted.indexOf(names[3]) < c.sorted.indexOf(names[0]);
        EXPECT_EQ(CompareViewRows(TViewKind::Scores, false, 2, a, b) < 0, umlautFirst);
        EXPECT_EQ(CompareViewRows(TViewKind::Forecasts, false, 3, a, b) < 0, umlautFirst);
    }
}

TEST(ViewSort, DefaultsAfterOpening)
{
    // Teams default to Points descending, at index 5, or 4 without draws; Scores default to Round
    // descending; Forecasts to Date ascending.
    EXPECT_EQ(DefaultViewSort(TViewKind::Teams, false).Column, 5);
    EXPECT_EQ(DefaultViewSort(TViewKind::Teams, true).Column, 4);
    EXPECT_FALSE(DefaultViewSort(TViewKind::Teams, false).Ascending);
    EXPECT_EQ(DefaultViewSort(TViewKind::Scores, false).Column, 1);
    EXPECT_FALSE(DefaultViewSort(TViewKind::Scores, false).Ascending);
    EXPECT_EQ(DefaultViewSort(TViewKind::Forecasts, true).Column, 0);
    EXPECT_TRUE(DefaultViewSort(TViewKind::Forecasts, true).Ascending);
    // The captions confirm that each default index names the intended column with and without
    // draws.
    for (const bool noDraws : { false, true }) {
        const TViewSort teams = DefaultViewSort(TViewKind::Teams, noDraws);
        EXPECT_EQ(ViewColumns(TViewKind::Teams, noDraws)[teams.Column], QStringLiteral("Points"));
    }
    EXPECT_EQ(
        ViewColumns(TViewKind::Scores, false)[DefaultViewSort(TViewKind::Scores, false).Column],
        QStringLiteral("Round"));
    EXPECT_EQ(ViewColumns(TViewKind::Forecasts,
                          false)[DefaultViewSort(TViewKind::Forecasts, false).Column],
              QStringLiteral("Date"));
}

TEST(ViewSort, EqualKeysKeepFillOrderInBothDirections)
{
    // A, C and E tie on one win and 3 points; B leads and D trails.
    TLeague league = MakeLeague({ "A", "B", "C", "D", "E" });
    SetFigures(league, 1, 1, 0, 1, 3);
    SetFigures(league, 2, 2, 0, 0, 6);
    SetFigures(league, 3, 1, 0, 1, 3);
    SetFigures(league, 4, 0, 0, 2, 0);
    SetFigures(league, 5, 1, 0, 1, 3);
    std::vector<TViewRow> rows = BuildViewRows(TViewKind::Teams, league, TMatchList {});
    // An earlier sort by name, descending, must not leak into the order of ties.
    SortViewRows(TViewKind::Teams, false, rows, 0, false);
    // Wins: the tied A, C and E keep fill order in both directions, so ascending is not simply the
    // reverse of descending.
    EXPECT_EQ(SortedColumn(TViewKind::Teams, false, rows, 1, false, 0),
              Texts({ "B", "A", "C", "E", "D" }));
    EXPECT_EQ(SortedColumn(TViewKind::Teams, false, rows, 1, true, 0),
              Texts({ "D", "A", "C", "E", "B" }));
    // Points are the table: level teams by name (no goals yet), and upside down
    // when ascending.
    EXPECT_EQ(SortedColumn(TViewKind::Teams, false, rows, 5, false, 0),
              Texts({ "B", "A", "C", "E", "D" }));
    // Unlike wins, the points column reverses the whole table when ascending, ties included.
    EXPECT_EQ(SortedColumn(TViewKind::Teams, false, rows, 5, true, 0),
              Texts({ "D", "E", "C", "A", "B" }));

    TLeague noDraws = league;
    noDraws.NoDraws = true;
    const std::vector<TViewRow> fewer = BuildViewRows(TViewKind::Teams, noDraws, TMatchList {});
    // Without draws Points is column 4 and gives the same order.
    EXPECT_EQ(SortedColumn(TViewKind::Teams, true, fewer, 4, false, 0),
              Texts({ "B", "A", "C", "E", "D" }));
}

// Teams level on points are placed by goal difference, then goals scored, then
// name (ignoring case), whatever their numbers.
TEST(ViewSort, TheTableBreaksTiesOnPointsByGoalDifferenceGoalsAndName)
{
    TLeague league = MakeLeague({ "Chelsea", "Burnley", "arsenal", "Wolves", "Everton", "Derby" });
    const TMatchList list = MakeList({
        Played(1, 1, 2, 3, 1), // Chelsea +2, 3 goals
        Played(1, 3, 4, 2, 0), // arsenal +2, 2 goals
        Played(1, 5, 6, 1, 1), // Everton, Derby: level in everything but the name
    });
    // ComputePoints fills the team figures from the list, so goals are available to break ties.
    ComputePoints(league, list);
    const std::vector<TViewRow> rows = BuildViewRows(TViewKind::Teams, league, list);
    const TViewSort sort = DefaultViewSort(TViewKind::Teams, false);
    // Chelsea and arsenal both have 3 points and +2, and Chelsea's 3 goals beat arsenal's 2; Derby
    // and Everton are level in everything, so the name decides; Burnley and Wolves are both at −2,
    // and Burnley's one goal puts it first.
    EXPECT_EQ(SortedColumn(TViewKind::Teams, false, rows, sort.Column, sort.Ascending, 0),
              Texts({ "Chelsea", "arsenal", "Derby", "Everton", "Burnley", "Wolves" }));
    // TableOrder gives the same ranking as team numbers.
    EXPECT_EQ(TableOrder(league, list), (std::vector<int> { 1, 3, 6, 5, 2, 4 }));
}

TEST(ViewSort, ScoresByRoundDescendingKeepListOrderWithinARound)
{
    TLeague league = MakeLeague({ "A", "B", "C" });
    const TMatchList list
        = MakeList({ Played(1, 1, 2, 1, 0), Played(10, 1, 3, 2, 0), Played(2, 2, 3, 3, 0),
                     Played(10, 3, 2, 4, 0), Played(9, 3, 1, 5, 0) });
    const TViewSort sort = DefaultViewSort(TViewKind::Scores, false);
    // The two round 10 entries keep their list order, 2:0 before 4:0, although the sort is
    // descending.
    EXPECT_EQ(SortedColumn(TViewKind::Scores, false, BuildViewRows(TViewKind::Scores, league, list),
                           sort.Column, sort.Ascending, 4),
              Texts({ "2:0", "4:0", "5:0", "3:0", "1:0" }));
}

TEST(ViewSort, AColumnOutsideTheViewLeavesFillOrder)
{
    TLeague league = MakeLeague({ "B", "A" });
    const std::vector<TViewRow> rows = BuildViewRows(TViewKind::Teams, league, TMatchList {});
    // Columns 9 and −1 do not exist in the Teams view, so rows stay in fill order in either
    // direction.
    EXPECT_EQ(SortedColumn(TViewKind::Teams, false, rows, 9, true, 0), Texts({ "B", "A" }));
    EXPECT_EQ(SortedColumn(TViewKind::Teams, false, rows, -1, false, 0), Texts({ "B", "A" }));
}

// Sorting works from keys computed once per row; the result must be the order the
// pairwise comparison gives, ties in fill order, on rows full of near-equal cells.
TEST(ViewSort, SortingAgreesWithThePairwiseComparison)
{
    std::mt19937 random(2014);
    const auto pick
        = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // Case variants, an exact duplicate and an empty name make many team-name ties.
    const char *const names[]
        = { "Ajax", "ajax", "AJAX FC", "Ajax", "Zulu", "\xC3\xA9lan", "_x", "" };
    for (const bool noDraws : { false, true }) {
        TLeague league = MakeLeague({ "Ajax", "ajax", "AJAX FC", "Zulu", "\xC3\xA9lan", "_x" });
        league.NoDraws = noDraws;
        for (int k = 1; k <= league.TeamCount; ++k)
            SetFigures(league, k, quint16(pick(0, 3)), quint16(pick(0, 3)), quint16(pick(0, 3)),
                       quint16(pick(0, 12)));
        TMatchList list;
        for (int i = 0; i < 300; ++i) {
            TMatchEntry e
                = Dated(Played(quint16(pick(1, 12)), quint16(pick(1, 7)), quint16(pick(1, 7)),
                               quint16(pick(0, 3)), quint16(pick(0, 3))),
                        quint16(pick(1, 3)), quint16(pick(1, 3)), quint16(pick(2003, 2004)));
            // Kind 0 makes both goal counts unknown, 1 also sets percentages of 0, 5 or 10, 2
            // makes one goal count unknown, and 3 keeps the full score.
            const int kind = pick(0, 3);
            if (kind == 0) {
                e.HomeGoals = e.AwayGoals = UnknownGoals;
            } else if (kind == 1) {
                e = Forecast(e, quint16(pick(0, 2) * 5), quint16(pick(0, 2) * 5),
                             quint16(pick(0, 2) * 5));
                e.HomeGoals = e.AwayGoals = UnknownGoals;
            } else if (kind == 2) {
                (pick(0, 1) == 0 ? e.HomeGoals : e.AwayGoals) = UnknownGoals;
            }
            list.Append(e);
        }
        for (const TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts }) {
            std::vector<TViewRow> rows = BuildViewRows(kind, league, list);
            if (kind == TViewKind::Teams) {
                for (TViewRow &row : rows)
                    row.Cells[0] = QString::fromUtf8(names[pick(0, 7)]);
            }
            const int columns = int(ViewColumnIds(kind, noDraws).size());
            // The range from −1 to one past the last column includes both out-of-range indexes.
            for (int column = -1; column <= columns; ++column) {
                for (const bool ascending : { true, false }) {
                    SCOPED_TRACE(::testing::Message() << int(kind) << "/" << noDraws << "/"
                                                      << column << "/" << ascending);
                    std::vector<TViewRow> expected = rows;
                    // Shuffling first means the sort cannot rely on its input already being in
                    // fill order.
                    std::shuffle(expected.begin(), expected.end(), random);
                    std::vector<TViewRow> actual = expected;
                    // The reference is std::sort with the pairwise comparison, negated for
                    // descending, and FillIndex settling ties; FillIndex is unique per row, so the
                    // expected order is fully determined.
                    std::sort(expected.begin(), expected.end(),
                              [&](const TViewRow &a, const TViewRow &b) {
                                  int order = CompareViewRows(kind, noDraws, column, a, b);
                                  if (!ascending)
                                      order = -order;
                                  return order != 0 ? order < 0 : a.FillIndex < b.FillIndex;
                              });
                    SortViewRows(kind, noDraws, actual, column, ascending);
                    ASSERT_EQ(actual.size(), expected.size());
                    for (std::size_t r = 0; r < actual.size(); ++r)
                        ASSERT_EQ(actual[r].FillIndex, expected[r].FillIndex) << "row " << r;
                }
            }
        }
    }
}

TEST(ViewColumns, ModelColumnsFollowTheClassicPercentagesInForecastsOnly)
{
    struct Case
    {
        TViewKind kind;
        bool noDraws;
        QStringList added;
    };
    const Case cases[] = {
        { TViewKind::Forecasts, false, Texts({ "Model Home", "Model Draw", "Model Away" }) },
        { TViewKind::Forecasts, true, Texts({ "Model Home", "Model Away" }) },
        { TViewKind::Teams, false, {} },
        { TViewKind::Scores, false, {} },
    };
    for (const Case &c : cases) {
        // Passing true appends the model captions after the classic ones in Forecasts; the other
        // views gain nothing.
        EXPECT_EQ(ViewColumns(c.kind, c.noDraws, true), ViewColumns(c.kind, c.noDraws) + c.added);
        EXPECT_EQ(ViewColumnIds(c.kind, c.noDraws, true).size(),
                  std::size_t(ViewColumns(c.kind, c.noDraws, true).size()));
    }
}

TEST(ViewSort, ModelColumnsSortAsPercentagesWithEmptyCellsFirst)
{
    // A Forecasts row with blank classic percentages, so columns 7 to 9 are the model ones.
    const QStringList base = Texts({ "01.01.2004", "1", "A", "B", "", "", "" });
    std::vector<TViewRow> rows;
    const char *model[][3] = {
        { "40%", "35%", "25%" }, { "", "", "" }, { "9%", "11%", "80%" }, { "100%", "0%", "0%" }
    };
    for (int r = 0; r < 4; ++r)
        rows.push_back(RowWithCells(base + Texts({ model[r][0], model[r][1], model[r][2] }), r));
    // Numbers, not text: "100%" after "40%", "9%" before it.
    std::vector<TViewRow> sorted = rows;
    // The last argument turns the model columns on; column 7 is Model Home, and ascending gives
    // the empty row, then 9, 40 and 100 percent.
    SortViewRows(TViewKind::Forecasts, false, sorted, 7, true, true);
    std::vector<int> order;
    for (const TViewRow &row : sorted)
        order.push_back(row.FillIndex);
    EXPECT_EQ(order, (std::vector<int> { 1, 2, 0, 3 }));
    sorted = rows;
    SortViewRows(TViewKind::Forecasts, false, sorted, 9, false, true);
    order.clear();
    for (const TViewRow &row : sorted)
        order.push_back(row.FillIndex);
    // Model Away descending: 80, 25 and 0 percent, then the empty row last.
    EXPECT_EQ(order, (std::vector<int> { 2, 0, 3, 1 }));
    // Without the model columns the same index is outside the view: fill order.
    sorted = rows;
    SortViewRows(TViewKind::Forecasts, false, sorted, 9, false);
    EXPECT_EQ(CellsOf(sorted), CellsOf(rows));
}

TEST(ViewRows, ModelCellsAreTheModelsWholePercentages)
{
    const TLoaded<TModelConstants> constants
        = LoadModelConstants(QStringLiteral(KELVORA_DATA_DIR "/kelvora-model.json"));
    // The model constants come from the data directory; the test stops if they fail to load.
    ASSERT_TRUE(constants.Ok()) << constants.Error().Text().toStdString();
    for (const bool noDraws : { false, true }) {
        TLeague league = MakeLeague({ "A", "B", "C" });
        league.NoDraws = noDraws;
        const TMatchList list = MakeList({ Played(1, 1, 2, 4, 0), Played(1, 3, 1, 0, 2),
                                           Played(2, 2, 3, 1, 1), Upcoming(3, 1, 3) });
        const TModelFit fit = FitScoreModel(league, list, constants.Value());
        const int count = noDraws ? 2 : 3;
        struct Case
        {
            TMatchEntry entry;
            bool shown;
        };
        // Team 1 against team 3 in either direction is shown; team numbers 0 and 4 lie outside the
        // league and a played entry is no forecast, so those give empty cells.
        const Case cases[] = {
            { Upcoming(3, 1, 3), true },      { Upcoming(3, 3, 1), true },
            { Upcoming(3, 0, 2), false },     { Upcoming(3, 2, 4), false },
            { Played(3, 1, 2, 1, 0), false },
        };
        for (const Case &c : cases) {
            const QStringList cells = ModelRowCells(league, c.entry, fit);
            // One cell per outcome column: two without draws, three with.
            ASSERT_EQ(cells.size(), count);
            if (!c.shown) {
                EXPECT_EQ(cells, QStringList(count, QString()));
                continue;
            }
            // The expected cells come from the same model forecast for the pair, in whole
            // percentages.
            const auto percent = ModelPercentages(
                ForecastWithModel(fit, c.entry.HomeTeam, c.entry.AwayTeam).Probabilities);
            QStringList expected { QString::number(percent[0]) + QLatin1Char('%') };
            if (!noDraws)
                expected.append(QString::number(percent[1]) + QLatin1Char('%'));
            expected.append(QString::number(percent[2]) + QLatin1Char('%'));
            EXPECT_EQ(cells, expected);
            // Whole percentages sum to exactly 100, and without draws the draw share is 0.
            EXPECT_EQ(percent[0] + percent[1] + percent[2], 100);
            if (noDraws) {
                EXPECT_EQ(percent[1], 0);
            }
        }
        // Team A, far the best, is favoured at home and away.
        const QStringList home = ModelRowCells(league, Upcoming(3, 1, 3), fit);
        const QStringList away = ModelRowCells(league, Upcoming(3, 3, 1), fit);
        // chopped(1) drops the percent sign; the first cell is the home share and the last the
        // away share.
        EXPECT_GT(home.constFirst().chopped(1).toInt(), home.constLast().chopped(1).toInt());
        EXPECT_GT(away.constLast().chopped(1).toInt(), away.constFirst().chopped(1).toInt());
    }
}
