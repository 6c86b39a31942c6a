#pragma once

#include "core/league/league.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace kelvora {

// Places of the most frequent results and slots of the total-goals distribution.
inline constexpr int TopScoreCount = 10;
inline constexpr int GoalTotalSlots = 8;
inline constexpr int MaxScoreTextLength = 7;

// One of the most frequent results: "home:away" and how many played entries ended so.
struct TTopScore
{
    QString ScoreText;
    quint16 ScoreCount = 0;
};

struct TLeagueStats
{
    quint16 PlayedCount = 0;
    quint16 LastRound = 0;
    quint16 HomeWinCount = 0;
    quint16 DrawCount = 0;
    quint16 AwayWinCount = 0;
    // -1.0 when no entry has been played.
    double AverageGoals = -1.0;
    // Played entries with 0..2 goals in total, and with 3 or more.
    quint16 UnderCount = 0;
    quint16 OverCount = 0;
    // Slot g (0..6): played entries with exactly g goals; slot 7: with 7 or more.
    std::array<quint16, GoalTotalSlots> GoalTotalCounts {};
    // Most frequent first, ties in order of first occurrence from the head; unused
    // places have an empty text and count 0.
    std::array<TTopScore, TopScoreCount> TopScores {};
};

// Fills every field of `stats` from the played entries of `list`; `league` is not consulted.
void ComputeLeagueStats(const TLeague &league, const TMatchList &list, TLeagueStats &stats);

} // namespace kelvora
