#pragma once

#include "core/league/league.h"

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <vector>

namespace kelvora {

// The charts of the history window, in the order of its tree.
enum class THistoryKind
{
    Form,
    Wins,
    Draws,
    Losses,
    GoalDifference,
};
inline constexpr int HistoryKindCount = 5;

// Which matches of the team a series follows.
enum class THistoryView
{
    Overall,
    Home,
    Away,
};
inline constexpr int HistoryViewCount = 3;

// One team's values, round by round. ValueCount is one more than the last
// round drawn: Values[i] belongs to round i + 1 and holds ValueCount - 1
// values (none when ValueCount is 0).
struct THistorySeries
{
    int ValueCount = 0;
    std::vector<double> Values;

    friend bool operator==(const THistorySeries &, const THistorySeries &) = default;
};

// Every series of one team.
struct TTeamHistory
{
    int Team = 0;
    std::array<std::array<THistorySeries, HistoryViewCount>, HistoryKindCount> Series {};
    // The team's place in the standings after each round, ranked as the Teams
    // view ranks by default (points descending, then team number), and its points.
    THistorySeries Position;
    THistorySeries Points;

    const THistorySeries &Of(THistoryKind kind, THistoryView view) const
    {
        return Series[std::size_t(kind)][std::size_t(view)];
    }
    THistorySeries &Of(THistoryKind kind, THistoryView view)
    {
        return Series[std::size_t(kind)][std::size_t(view)];
    }
};

// A new list of copies of every entry that is not a forecast entry, leaving out
// the team's home matches (skipHome) or away matches (skipAway). Each copy goes
// in front of the head, so the copies stand in the reverse of the list's order.
TMatchList CopyScoreEntries(const TMatchList &list, int team, bool skipHome, bool skipAway);

// Every series of team `team` (1..TeamCount). The form series are the team's
// ratings per round over the score entries of the view; the others come from
// the team's played entries of rounds up to each round, in one pass over them.
// Rounds up to MaxRound are drawn; nothing is read or written past that.
TTeamHistory ComputeTeamHistory(const TLeague &league, const TMatchList &list, int team);

} // namespace kelvora
