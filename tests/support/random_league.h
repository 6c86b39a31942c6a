#pragma once

// Generated leagues and reference data for the tests that compare a fast
// computation with its literal form on many cases. Every generator takes the
// test's own random engine, so that a seed names one set of cases.

#include "core/forecast/reference_data.h"
#include "core/league/league.h"
#include "support/league_builder.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace kelvora::testing {

// Up to `maxValues` rating differences (whole or in eighths, within ±400),
// each beside its next larger double: drawn from this pool, many reference
// records lie at the same distance, some only after rounding.
template<typename Random> std::vector<double> RandomRatingPool(Random &random, int maxValues)
{
    std::vector<double> pool;
    const int n = 1 + int(random() % maxValues);
    for (int i = 0; i < n; ++i) {
        const double x = double(int(random() % 801) - 400) / (random() % 2 ? 1.0 : 8.0);
        pool.push_back(x);
        pool.push_back(std::nextafter(x, 1e9));
    }
    return pool;
}

// `count` reference records at rating differences from `pool`, with 0-3 goals
// a side.
template<typename Random>
std::vector<TReferenceRecord> RandomReferenceRecords(Random &random,
                                                     const std::vector<double> &pool, int count)
{
    std::vector<TReferenceRecord> records;
    for (int i = 0; i < count; ++i) {
        TReferenceRecord r;
        r.RatingDiff = pool[random() % pool.size()];
        r.HomeGoals = quint8(random() % 4);
        r.AwayGoals = quint8(random() % 4);
        records.push_back(r);
    }
    return records;
}

// What varies between the streaky leagues of RandomStreakyLeague.
struct TStreakyLeagueShape
{
    // One league in this many plays without draws.
    int NoDrawsOneIn = 3;
    // Played rounds: fewer than this.
    int RoundLimit = 30;
    // Played entries go to the head or the tail of the list at random (else
    // all to the tail).
    bool MixedOrder = false;
    // Entries still to be played, put at the head, some with a rating
    // difference from the pool.
    int Upcoming = 10;
    // Half of the upcoming entries carry a home percentage of 1 (an old
    // forecast).
    bool SomeWithAForecast = false;
};

// 2-11 teams of random strength, so that teams have streaks and every kind of
// form comes up; entries with unknown goals are the upcoming ones only.
template<typename Random>
void RandomStreakyLeague(Random &random, const std::vector<double> &pool,
                         const TStreakyLeagueShape &shape, TLeague &league, TMatchList &list)
{
    league = TLeague {};
    league.TeamCount = quint16(2 + random() % 10);
    league.NoDraws = random() % shape.NoDrawsOneIn == 0;
    std::vector<int> strength(std::size_t(league.TeamCount) + 1);
    for (int &s : strength)
        s = int(random() % 7) - 3;
    list.Clear();
    const int rounds = int(random() % shape.RoundLimit);
    for (int round = 1; round <= rounds; ++round) {
        for (int m = 0; m < league.TeamCount / 2; ++m) {
            const quint16 h = quint16(1 + random() % league.TeamCount);
            const quint16 a = quint16(1 + random() % league.TeamCount);
            const int edge = strength[h] - strength[a] + int(random() % 5) - 2;
            const quint16 hg = quint16(edge > 0 ? 1 + edge : 0);
            const quint16 ag = quint16(edge < 0 ? 1 - edge : edge == 0 ? 0 : random() % 2);
            const TMatchEntry e = Entry(quint16(round), h, a, hg, ag);
            if (shape.MixedOrder && random() % 2)
                list.Prepend(e);
            else
                list.Append(e);
        }
    }
    for (int i = 0; i < shape.Upcoming; ++i) {
        TMatchEntry e
            = Entry(quint16(random() % (rounds + 3)), quint16(1 + random() % league.TeamCount),
                    quint16(1 + random() % league.TeamCount));
        e.RatingDiff = random() % 3 ? pool[random() % pool.size()]
                                    : double(int(random() % 2001) - 1000) / 4.0;
        if (shape.SomeWithAForecast)
            e.HomeWinPct = quint16(random() % 2);
        list.Prepend(e);
    }
}

// Eight teams (low numbers strong, with some luck) over `playedRounds` rounds
// of up to four matches, newest first, then two rounds of four matches to
// play.
template<typename Random> TMatchList StreakyEightTeamSeason(Random &random, quint16 playedRounds)
{
    TMatchList list;
    for (quint16 round = 1; round <= playedRounds; ++round) {
        for (quint16 m = 0; m < 4; ++m) {
            const quint16 home = quint16(1 + (m + round) % 8);
            const quint16 away = quint16(1 + (m + 4 + round * 3) % 8);
            if (home == away)
                continue;
            const int edge = int(away) - int(home) + int(random() % 5) - 2;
            list.Prepend(Played(round, home, away, quint16(edge > 0 ? 1 + edge / 2 : 0),
                                quint16(edge < 0 ? -edge / 2 : random() % 2)));
        }
    }
    for (quint16 m = 0; m < 4; ++m) {
        list.Prepend(Upcoming(quint16(playedRounds + 1), quint16(1 + m), quint16(8 - m)));
        list.Prepend(Upcoming(quint16(playedRounds + 2), quint16(8 - m), quint16(1 + m * 2)));
    }
    return list;
}

} // namespace kelvora::testing
