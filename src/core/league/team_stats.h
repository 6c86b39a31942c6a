#pragma once

#include "core/league/league.h"

#include <QByteArray>
#include <QtGlobal>

#include <span>

namespace kelvora {

// SinceWin, SinceDraw and SinceLoss of a result the team never had. Any value
// above MaxRound means "none".
inline constexpr quint16 NoOccurrence = 3601;

// The form of one team: results at home and away, the current run, matches
// since the last win, draw and loss, goals, and the results as letters.
struct TTeamStats
{
    quint16 HomeWins = 0;
    quint16 HomeDraws = 0;
    quint16 HomeLosses = 0;
    quint16 AwayWins = 0;
    quint16 AwayDraws = 0;
    quint16 AwayLosses = 0;
    quint16 WinSequence = 0;
    quint16 DrawSequence = 0;
    quint16 LossSequence = 0;
    quint16 SinceWin = NoOccurrence;
    quint16 SinceDraw = NoOccurrence;
    quint16 SinceLoss = NoOccurrence;
    quint16 HomeGoalsFor = 0;
    quint16 AwayGoalsFor = 0;
    quint16 HomeGoalsAgainst = 0;
    quint16 AwayGoalsAgainst = 0;
    // One letter per counted match, oldest first: 'w', 'd' or 'l'.
    QByteArray Results;
    QByteArray HomeResults;
    QByteArray AwayResults;

    friend bool operator==(const TTeamStats &, const TTeamStats &) = default;
};

// Matches counted in the statistics (the length of Results).
int MatchesPlayed(const TTeamStats &stats);

// (HomeWins + AwayWins) x 100 / matches played, unrounded; 0 when no match was played.
double WinRate(const TTeamStats &stats);

// Fills `stats` with the form of the entry's HomeTeam (side 1) or AwayTeam (any
// other side) from the played entries of rounds up to the entry's Round - 1,
// taken in 16-bit arithmetic: an entry of round 0 counts every round.
void TeamStatsBeforeEntry(const TMatchList &list, const TMatchEntry &entry, int side,
                          TTeamStats &stats);

// Fills `stats` with the form of team `team` from the played entries whose Round
// is at most `roundLimit`. Overwrites every field.
void TeamStatsUpToRound(const TMatchList &list, quint16 roundLimit, quint16 team,
                        TTeamStats &stats);

// The same as TeamStatsUpToRound over only the given entries, which must be in
// list order and include every played entry of `team` (others are ignored):
// lets a caller that computes many teams' form collect each team's entries once.
void TeamStatsFromEntries(std::span<const TMatchEntry *const> entries, quint16 roundLimit,
                          quint16 team, TTeamStats &stats);

} // namespace kelvora
