#pragma once

#include "core/forecast/profile.h"
#include "core/forecast/reference_data.h"
#include "core/league/league.h"
#include "core/league/team_stats.h"

#include <QtGlobal>

#include <functional>
#include <vector>

namespace kelvora {

// Reference matches that vote in a forecast.
inline constexpr quint8 NearestCount = 50;
// Weight of the teams' goal ratios in the vote; 0 leaves them out.
inline constexpr quint8 GoalRatioWeight = 0;

// The three vote counters of a forecast.
struct TVotes
{
    quint16 HomeVotes = 0;
    quint16 DrawVotes = 0;
    quint16 AwayVotes = 0;

    friend bool operator==(const TVotes &, const TVotes &) = default;
};

// What one forecast did, besides storing the percentages in the entry.
struct TForecastResult
{
    // The votes of the nearest reference matches, before any adjustment.
    TVotes Tally;
    // The profile row (1..ProfileCount) that adjusted the votes, or 0 when none
    // matched and the teams' runs adjusted them.
    int ProfileRow = 0;
    // No vote was left to share out (the reference data is empty or too thin), so
    // the entry got no forecast: its three percentages are 0.
    bool NoReferenceData = false;

    friend bool operator==(const TForecastResult &, const TForecastResult &) = default;
};

// x / 100 times (HomeVotes + DrawVotes + AwayVotes), divided first: multiplying
// first rounds differently at some exact halves.
double PercentOfVotes(double x, const TVotes &votes);

// The steps of a forecast after the tally, each working on the counters as the
// previous step left them. A counter that an adjustment would take below 0 stays 0.

// Adds the profile's shares of the votes (home, then draw, then away).
void AddProfileVotes(TVotes &votes, const TProfileShares &shares);

// Moves votes by the teams' runs when no profile matched: the win runs move votes
// between the teams, the loss runs of both take votes from both alike.
void AddRunVotes(TVotes &votes, const TTeamStats &home, const TTeamStats &away);

// Adds the weighted goal ratios of the home team at home and the away team away.
void AddGoalRatioVotes(TVotes &votes, const TTeamStats &home, const TTeamStats &away);

// A league without draws: half of the draw votes go to each team, an odd one is lost.
void SplitDrawVotes(TVotes &votes);

// Stores the shares of the votes as whole percentages adding up to 100, the away
// share taking the remainder. Returns false, storing 0, 0, 0, when there is no vote.
bool StorePercentages(const TVotes &votes, TMatchEntry &entry);

// Computes the forecast of `entry`, a forecast entry of `list` whose RatingDiff is
// current, from the reference data, the profile table and the form of its teams,
// and stores HomeWinPct, DrawPct and AwayWinPct (adding up to 100). When no vote
// is left to share out the three percentages become 0 and the result says so.
// Reads the league only for NoDraws.
TForecastResult ForecastEntry(const THistoryAccess &history, const TProfileTable &profiles,
                              const TLeague &league, const TMatchList &list, TMatchEntry &entry);

// One reference record among the nearest of a forecast.
struct TNearestRecord
{
    // The record's number in the reference data, from 1.
    qint32 Number = 0;
    double RatingDiff = 0.0;
    // |RatingDiff - the entry's RatingDiff|.
    double Distance = 0.0;
    quint8 HomeGoals = 0;
    quint8 AwayGoals = 0;

    friend bool operator==(const TNearestRecord &, const TNearestRecord &) = default;
};

// The adjustments of a forecast after the tally, in the order they are made.
enum class TForecastStepKind
{
    // The selected profile's shares.
    Profile,
    // No profile matched: the difference of the win runs, to the home votes...
    HomeWinRuns,
    // ... and to the away votes ...
    AwayWinRuns,
    // ... then both loss runs, from the home votes ...
    HomeLossRuns,
    // ... and from the away votes.
    AwayLossRuns,
    // The weighted goal ratios (a weight of 0 changes nothing).
    GoalRatios,
    // A league without draws shares the draw votes out.
    DrawSplit,
};

struct TForecastStep
{
    TForecastStepKind Kind = TForecastStepKind::Profile;
    TVotes Before;
    TVotes After;

    friend bool operator==(const TForecastStep &, const TForecastStep &) = default;
};

// Every figure a forecast goes through, as ForecastEntry computes it.
struct TForecastTrace
{
    double RatingDiff = 0.0;
    // The voting reference records in the engine's order: nearest first, later
    // records first among equal distances.
    std::vector<TNearestRecord> Nearest;
    // The form of the two teams as of the round before the entry's.
    TTeamStats Home;
    TTeamStats Away;
    // The shares of the selected profile (Result.ProfileRow), 0, 0, 0 when none.
    TProfileShares Shares;
    std::vector<TForecastStep> Steps;
    // The counters the percentages were taken from.
    TVotes FinalVotes;
    TForecastResult Result;
    quint16 HomeWinPct = 0;
    quint16 DrawPct = 0;
    quint16 AwayWinPct = 0;
};

// Runs the forecast of `entry` exactly as ForecastEntry does, leaving the entry
// alone, and returns every intermediate figure with the percentages it stores.
TForecastTrace TraceForecast(const THistoryAccess &history, const TProfileTable &profiles,
                             const TLeague &league, const TMatchList &list,
                             const TMatchEntry &entry);

// Called with done / total after each recomputed entry.
using TForecastProgress = std::function<void(double fraction)>;

struct TForecastAllResult
{
    // Entries recomputed.
    int Recomputed = 0;
    // Of these, entries that got no forecast because no vote was left.
    int NoReferenceData = 0;
};

// Told of each recomputed entry and what its forecast did.
using TForecastEntryDone
    = std::function<void(const TMatchEntry &entry, const TForecastResult &result)>;

// Recomputes every forecast entry that has a forecast (a percentage not 0), in
// list order, calling `progress` after each one; entries without a forecast are
// left alone. Without such entries `progress` is never called.
TForecastAllResult ForecastAll(const THistoryAccess &history, const TProfileTable &profiles,
                               const TLeague &league, TMatchList &list,
                               const TForecastProgress &progress,
                               const TForecastEntryDone &entryDone = {});

// Whether some forecast entry has a forecast.
bool HasForecasts(const TMatchList &list);

// Sets the three percentages of every entry, score entries included, to 0.
void ClearForecasts(TMatchList &list);

} // namespace kelvora
