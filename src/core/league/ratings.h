#pragma once

#include "core/league/league.h"

#include <QtGlobal>

#include <span>
#include <vector>

namespace kelvora {

// Every team's rating for each round 0..MaxRound: row r, column k-1 = team k.
// Columns of teams beyond the league's TeamCount hold 0.
class TRatingTable
{
public:
    static constexpr int RowCount = MaxRound + 1;
    static constexpr int ColumnCount = MaxTeams;

    TRatingTable()
        : Cells(static_cast<std::size_t>(RowCount) * ColumnCount, 0.0)
    { }

    // The ratings of teams 1..MaxTeams for round r (0..MaxRound), in team order.
    std::span<double, ColumnCount> Row(int r)
    {
        return std::span<double, ColumnCount>(Cells.data() + std::size_t(r) * ColumnCount,
                                              ColumnCount);
    }
    std::span<const double, ColumnCount> Row(int r) const
    {
        return std::span<const double, ColumnCount>(Cells.data() + std::size_t(r) * ColumnCount,
                                                    ColumnCount);
    }

    // The rating of team `team` (1..MaxTeams) for round r (0..MaxRound).
    double &At(int r, int team) { return Cells[std::size_t(r) * ColumnCount + (team - 1)]; }
    double At(int r, int team) const { return Cells[std::size_t(r) * ColumnCount + (team - 1)]; }

private:
    std::vector<double> Cells;
};

// Sets Wins, Draws, Losses and Points of teams 1..TeamCount from the played entries.
// Entries naming a team outside 1..TeamCount are not counted.
void ComputePoints(TLeague &league, const TMatchList &list);

// Returns the highest Round among the played entries, 0 when there is none.
quint16 LastPlayedRound(const TMatchList &list);

// Sets Rating of teams 1..TeamCount to their ratings for round r. Moves the contents
// of the played entries into ascending round order (stable) within the list positions
// that played entries occupy; other entries keep their place. An entry naming a team
// outside 1..TeamCount moves no rating.
void ComputeRatings(TLeague &league, TMatchList &list, quint16 r);

// Fills rows 0..LastPlayedRound of the table (at most MaxRound), sets every entry's
// RatingDiff from the row of the round before its own and leaves every team's Rating
// at its value for LastPlayedRound. Reorders played entries as ComputeRatings does.
// An entry of round 0 takes row 0; one whose previous round has no row (a round
// further ahead) takes the ratings for LastPlayedRound; one naming a team outside
// 1..TeamCount gets 0.
void ComputeRatingTable(TLeague &league, TMatchList &list, TRatingTable &table);

} // namespace kelvora
