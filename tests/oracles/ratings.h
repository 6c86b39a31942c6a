#pragma once

// The rating computation written the plain, slow way: an exchange sort of the played
// entries and a replay from the seed for every round. The fast version must agree with
// it bit for bit. Assumes a valid league: team numbers in 1..TeamCount <= MaxTeams,
// rounds <= MaxRound.

#include "core/league/league.h"
#include "core/league/ratings.h"

#include <QtGlobal>

#include <vector>

namespace kelvora::oracle {

inline quint16 LastPlayedRound(const TMatchList &list)
{
    quint16 last = 0;
    for (const TMatchEntry &entry : list) {
        if (entry.IsPlayed() && entry.Round > last)
            last = entry.Round;
    }
    return last;
}

inline std::vector<TMatchEntry *> CollectPlayed(TMatchList &list)
{
    std::vector<TMatchEntry *> played;
    for (TMatchEntry &entry : list) {
        if (entry.IsPlayed())
            played.push_back(&entry);
    }
    return played;
}

// Adjacent exchanges, every pair of every pass compared, only a strictly greater round moved.
inline void ExchangeSortByRound(std::vector<TMatchEntry *> &played)
{
    for (std::size_t last = played.size(); last > 1; --last) {
        for (std::size_t j = 0; j + 1 < last; ++j) {
            if (played[j]->Round > played[j + 1]->Round)
                SwapEntryContents(*played[j], *played[j + 1]);
        }
    }
}

inline void SeedRatings(TLeague &league)
{
    for (int k = 1; k <= league.TeamCount; ++k) {
        if (league.Teams[1].Position != 0)
            league.Teams[k].Rating
                = (league.TeamCount / 2) * 100 + 1000 - (league.Teams[k].Position - 1) * 100;
        else
            league.Teams[k].Rating = 1000.0;
    }
}

inline double Weight(int d)
{
    switch (d) {
    case 0:
        return 5.0;
    case 1:
        return 4.0;
    case 2:
        return 3.0;
    case 3:
        return 2.0;
    case 4:
        return 1.0;
    default:
        return 1.0;
    }
}

// Applies the sorted played entries up to round r to the seeded ratings. Products are
// named before they are added so that no multiply-add gets fused.
inline void ApplyUpToRound(TLeague &league, const std::vector<TMatchEntry *> &played, int r)
{
    for (const TMatchEntry *entry : played) {
        if (entry->Round > r)
            break;
        const double w = Weight(r - entry->Round);
        double &home = league.Teams[entry->HomeTeam].Rating;
        double &away = league.Teams[entry->AwayTeam].Rating;
        const double sh = 0.07 * home;
        const double sa = 0.05 * away;
        if (entry->HomeGoals > entry->AwayGoals) {
            const double up = sa * w;
            home = home + up;
            const double down = sa * w;
            away = away - down;
        } else if (entry->HomeGoals < entry->AwayGoals) {
            const double up = sh * w;
            away = away + up;
            const double down = sh * w;
            home = home - down;
            const qint64 t = static_cast<qint64>((sh + sa) / 2.0);
            const double homeChange = (double(t) - sh) * w;
            home = home + homeChange;
            const double awayChange = ((sh + sa - double(t)) - sa) * w;
            away = away + awayChange;
        }
    }
}

inline void ComputeRatings(TLeague &league, TMatchList &list, quint16 r)
{
    std::vector<TMatchEntry *> played = CollectPlayed(list);
    ExchangeSortByRound(played);
    oracle::SeedRatings(league);
    ApplyUpToRound(league, played, r);
}

inline void CopyRow(const TLeague &league, TRatingTable &table, int r)
{
    for (int k = 1; k <= MaxTeams; ++k)
        table.At(r, k) = k <= league.TeamCount ? league.Teams[k].Rating : 0.0;
}

// Round 0 reads row 0; a round further ahead than the last played one reads its row.
inline void SetRatingDiffs(TMatchList &list, const TRatingTable &table, int lastRound)
{
    for (TMatchEntry &entry : list) {
        int row = entry.Round - 1;
        if (row < 0)
            row = 0;
        if (row > lastRound)
            row = lastRound;
        entry.RatingDiff = table.At(row, entry.HomeTeam) - table.At(row, entry.AwayTeam);
    }
}

// Sorts and replays from the seed for every round: (R + 1) * n^2 / 2 comparisons.
inline void ComputeRatingTable(TLeague &league, TMatchList &list, TRatingTable &table)
{
    const int lastRound = oracle::LastPlayedRound(list);
    for (int r = 0; r <= lastRound; ++r) {
        oracle::ComputeRatings(league, list, quint16(r));
        CopyRow(league, table, r);
    }
    SetRatingDiffs(list, table, lastRound);
}

// Sorts once, then replays from the seed for every round.
inline void SortOnceComputeRatingTable(TLeague &league, TMatchList &list, TRatingTable &table)
{
    const int lastRound = oracle::LastPlayedRound(list);
    std::vector<TMatchEntry *> played = CollectPlayed(list);
    ExchangeSortByRound(played);
    for (int r = 0; r <= lastRound; ++r) {
        oracle::SeedRatings(league);
        ApplyUpToRound(league, played, r);
        CopyRow(league, table, r);
    }
    SetRatingDiffs(list, table, lastRound);
}

} // namespace kelvora::oracle
