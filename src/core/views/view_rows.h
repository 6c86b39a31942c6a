#pragma once

#include "core/league/league.h"
#include "core/model/score_model.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

namespace kelvora {

// The three views of an open league.
enum class TViewKind
{
    Teams,
    Scores,
    Forecasts,
};

// Every column any view can have, by meaning rather than by position: the
// position of a column depends on the league's draw rule.
enum class TViewColumn
{
    Team,
    Wins,
    Draws,
    Loses,
    Matches,
    Points,
    Date,
    Round,
    HomeTeam,
    AwayTeam,
    Result,
    HomeWin,
    Draw,
    AwayWin,
    // The score model's percentages, shown after the classic ones on request.
    ModelHomeWin,
    ModelDraw,
    ModelAwayWin,
    // View > Odds: the entry's prices, the fair prices of a forecaster and the
    // value of its best outcome (Forecasts; Scores shows the prices only).
    OddsHome,
    OddsDraw,
    OddsAway,
    FairHome,
    FairDraw,
    FairAway,
    Value,
};

// One row of a view. Teams rows name their team; Scores and Forecasts rows point
// at the entry they show, valid until the match list is next refreshed (the
// rating computation moves entry contents between list positions).
struct TViewRow
{
    const TMatchEntry *Entry = nullptr;
    int Team = 0;
    // The row's place in the order the view is filled: match list order from the
    // head, or team number order. Rows with equal sort keys keep this order.
    int FillIndex = 0;
    // A Teams row's place in the current table (0 at the top): breaks ties in
    // Points by goal difference, goals scored and name.
    int TableRank = 0;
    // The cell texts as the view shows them. A Scores row whose entry has exactly
    // one unknown goal count holds the percentage cells of a Forecasts row in
    // place of its result, so it may hold more cells than the view has columns.
    QStringList Cells;
};

// The view's columns in order; a league without draws has no Draws (Teams) and
// no Draw (Forecasts) column. `modelColumns` adds the score model's percentage
// columns after the classic ones (Forecasts only); `oddsColumns` adds the odds
// columns last (Scores: the prices; Forecasts: prices, fair prices and value).
std::vector<TViewColumn> ViewColumnIds(TViewKind kind, bool noDraws, bool modelColumns = false,
                                       bool oddsColumns = false);

// The caption of a column in the CSV export's header line. A file format: it
// keeps the words it was first written with ("Loses" included).
QString ViewColumnCaption(TViewColumn column);

// The caption of a column as the view's header shows it, in the language in
// use.
QString ViewColumnTitle(TViewColumn column);

// The captions of the view's columns in order.
QStringList ViewColumns(TViewKind kind, bool noDraws, bool modelColumns = false,
                        bool oddsColumns = false);

// A date as the views show it: two-digit day and month, then the year (05.03.2004).
QString FormatViewDate(quint16 day, quint16 month, quint16 year);

// The cells of the Teams row of team `team` (1..TeamCount). The standings figures
// are taken as they stand: run ComputePoints first.
QStringList TeamRowCells(const TLeague &league, int team);

// The cells of the Scores or Forecasts row that shows `entry`. A team number
// outside 1..TeamCount shows an empty name.
QStringList EntryRowCells(const TLeague &league, const TMatchEntry &entry);

// The rows of a view in fill order: for Scores and Forecasts every score or
// forecast entry from the head of the list, for Teams teams 1..TeamCount.
// Teams rows show the standings figures as they stand (run ComputePoints first).
std::vector<TViewRow> BuildViewRows(TViewKind kind, const TLeague &league, const TMatchList &list);
// How many rows BuildViewRows gives, without building them.
int ViewRowCount(TViewKind kind, const TLeague &league, const TMatchList &list);

// The score model's percentage cells of a Forecasts row (home, draw unless the
// league has no draws, away), whole percentages adding up to 100; empty cells
// for a played entry or one whose teams are not 1..TeamCount.
QStringList ModelRowCells(const TLeague &league, const TMatchEntry &entry, const TModelFit &fit);

// Compares two rows of a view by its column `column` (an index into
// ViewColumnIds(kind, noDraws, modelColumns)), ascending: negative, zero or positive.
// Names compare as ViewSortLocale() says; dates by year, month,
// day; numbers as integers; an empty percentage cell comes before any other.
// Scores rows with one unknown goal count compare under "Result" by their stored
// goal counts, the unknown count taken as 9999.
int CompareViewRows(TViewKind kind, bool noDraws, int column, const TViewRow &a, const TViewRow &b,
                    bool modelColumns = false, bool oddsColumns = false);

// Sorts the rows by the column, descending when `ascending` is false. Rows whose
// keys compare equal end in fill order (FillIndex), whatever the direction and
// whatever order they had before.
void SortViewRows(TViewKind kind, bool noDraws, std::vector<TViewRow> &rows, int column,
                  bool ascending, bool modelColumns = false, bool oddsColumns = false);

// The sort a view gets when a league is opened or created: Teams by "Points"
// descending, Scores by "Round" descending, Forecasts by "Date" ascending.
struct TViewSort
{
    int Column = 0;
    bool Ascending = true;
};
TViewSort DefaultViewSort(TViewKind kind, bool noDraws);

// The locale team names sort by: the program's default locale (the user's)
// until one is set. In the C locale names compare as 8-bit text ignoring the
// case of A-Z; in any other, by that language's collation, letter case ignored.
void SetViewSortLocale(const QLocale &locale);
QLocale ViewSortLocale();

} // namespace kelvora
