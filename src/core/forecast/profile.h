#pragma once

#include "core/league/team_stats.h"

#include <QtGlobal>

#include <array>

namespace kelvora {

// A bound with this value is not applied.
inline constexpr qint32 NoBound = -1;

inline constexpr int ProfileCount = 30;

// Inclusive bounds of one criterion; either may be NoBound.
struct TProfileBounds
{
    qint32 Min = NoBound;
    qint32 Max = NoBound;

    friend bool operator==(const TProfileBounds &, const TProfileBounds &) = default;
};

// One form pattern of the two teams of a match and the outcome shares it stands for.
struct TProfileEntry
{
    TProfileBounds HomeWinSequence;
    TProfileBounds AwayLossSequence;
    TProfileBounds AwayWinSequence;
    TProfileBounds HomeLossSequence;
    TProfileBounds HomeWinRate;
    TProfileBounds AwayWinRate;
    TProfileBounds AwaySinceWin;
    TProfileBounds HomeSinceWin;
    quint8 HomeShare = 0;
    quint8 DrawShare = 0;
    quint8 AwayShare = 0;

    friend bool operator==(const TProfileEntry &, const TProfileEntry &) = default;
};

struct TProfileShares
{
    quint8 HomeShare = 0;
    quint8 DrawShare = 0;
    quint8 AwayShare = 0;

    friend bool operator==(const TProfileShares &, const TProfileShares &) = default;
};

// Whether the home and away statistics satisfy every applied bound of the profile.
bool ProfileMatches(const TProfileEntry &profile, const TTeamStats &home, const TTeamStats &away);

// The largest of the three values.
quint8 LargestShare(quint8 a, quint8 b, quint8 c);

// The built-in table of 30 profiles, rows 1..30; fixed once built.
class TProfileTable
{
public:
    TProfileTable() { InitProfileTable(); }

    // Resets every row and fills in the built-in profiles.
    void InitProfileTable();

    // Row n, 1..ProfileCount.
    const TProfileEntry &Row(int n) const { return Rows[std::size_t(n - 1)]; }

    // The shares of the matching row with the highest largest share (the lowest
    // row among equals), or 0, 0, 0 when no row matches. `selectedRow`, when
    // given, receives that row's number or 0.
    TProfileShares SelectProfile(const TTeamStats &home, const TTeamStats &away,
                                 int *selectedRow = nullptr) const;

private:
    std::array<TProfileEntry, ProfileCount> Rows;
};

} // namespace kelvora
