#pragma once

#include "core/league/league.h"

#include <QtGlobal>

#include <array>
#include <span>
#include <vector>

namespace kelvora {

// Every team's rating for each round 0..MaxRound: row r, column k-1 = team k.
// Columns of teams beyond the league's TeamCount hold 0, and so does every row
// that was never written. Room for all rows is reserved up front (so references
// stay valid), but a row is zero-filled only when first written: a league of 40
// rounds touches 41 rows, not the whole 1.7 MB.
class TRatingTable
{
public:
    static constexpr int RowCount = MaxRound + 1;
    static constexpr int ColumnCount = MaxTeams;

    TRatingTable() { Cells.reserve(std::size_t(RowCount) * ColumnCount); }
    // A copy keeps the reserved room, so its rows never move either.
    TRatingTable(const TRatingTable &other)
        : TRatingTable()
    {
        Cells = other.Cells;
    }
    TRatingTable &operator=(const TRatingTable &other)
    {
        Cells.assign(other.Cells.begin(), other.Cells.end());
        return *this;
    }
    TRatingTable(TRatingTable &&) = default;
    TRatingTable &operator=(TRatingTable &&) = default;

    // The ratings of teams 1..MaxTeams for round r (0..MaxRound), in team order.
    std::span<double, ColumnCount> Row(int r)
    {
        Touch(r);
        return std::span<double, ColumnCount>(Cells.data() + std::size_t(r) * ColumnCount,
                                              ColumnCount);
    }
    std::span<const double, ColumnCount> Row(int r) const
    {
        return std::span<const double, ColumnCount>(RowData(r), ColumnCount);
    }

    // The rating of team `team` (1..MaxTeams) for round r (0..MaxRound).
    double &At(int r, int team) { return Row(r)[std::size_t(team - 1)]; }
    double At(int r, int team) const { return RowData(r)[team - 1]; }

private:
    static constexpr std::array<double, ColumnCount> ZeroRow {};

    // Zero-fills the rows up to r that have not been written yet.
    void Touch(int r)
    {
        const std::size_t needed = (std::size_t(r) + 1) * ColumnCount;
        if (Cells.size() < needed)
            Cells.resize(needed, 0.0);
    }
    const double *RowData(int r) const
    {
        const std::size_t first = std::size_t(r) * ColumnCount;
        return first < Cells.size() ? Cells.data() + first : ZeroRow.data();
    }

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
