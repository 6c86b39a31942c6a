#pragma once

#include "core/league/league.h"

#include <QString>

#include <vector>

namespace kelvora {

// One tip of the record, settled when its match has a result.
struct TTipLine
{
    const TMatchEntry *Entry = nullptr;
    bool Settled = false;
    bool Won = false;
    // What the tip brought beyond its stake: stake × (price − 1) when won, −stake
    // when lost, 0 while pending.
    double Profit = 0.0;
};

struct TRoundProfit
{
    int Round = 0;
    // The profit of every settled tip up to and including this round.
    double Cumulative = 0.0;
};

// The user's tips and how they went: settled tips in date order (round, then
// list order, on one day), pending ones after them.
struct TBettingRecord
{
    std::vector<TTipLine> Tips;
    int Settled = 0;
    int Won = 0;
    int Pending = 0;
    double Staked = 0.0;
    double Profit = 0.0;
    int LongestLosingRun = 0;
    std::vector<TRoundProfit> ProfitByRound;

    // Shares of the settled tips; 0 without any.
    double HitRate() const { return Settled ? double(Won) / Settled : 0.0; }
    // Profit per unit staked; 0 without any stake.
    double Yield() const { return Staked > 0.0 ? Profit / Staked : 0.0; }
};

TBettingRecord ComputeBettingRecord(const TMatchList &list);

// The record as CSV lines (RFC 4180 quoting), a header first: date, round,
// home, away, tip (1/X/2), stake, price, result, profit.
QString BettingRecordCSV(const TLeague &league, const TBettingRecord &record);

} // namespace kelvora
