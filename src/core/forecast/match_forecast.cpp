/*
 * Turns the reference matches nearest in rating difference into vote counts for a home win, a draw
 * and an away win, adjusts the counts by the teams' form and the league's rules, and stores them
 * in the entry as percentages. ForecastWithForm runs the steps in a fixed order: it tallies the
 * nearest records, then applies either a profile's shares or the run adjustments, then the goal
 * ratios, then the draw split, then StorePercentages. ForecastEntry and TraceForecast compute the
 * form from the list and then share that path; the trace version works on a copy and records each
 * step through TStepRecorder. ForecastAll recomputes many entries, collecting each team's played
 * entries only once.
 */
#include "core/forecast/match_forecast.h"

#include "core/league/team_stats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace kelvora {

namespace {

// Nearest integer, an exact half going to the even neighbour.
qint64 RoundHalfEven(double x)
{
    // std::round sends halves away from zero, so its result is kept only when x is not an exact
    // half. Halves go through x / 2 instead: 2.5 gives 2 * round(1.25) = 2, 3.5 gives 2 *
    // round(1.75) = 4, and -2.5 gives -2.
    const double r = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return qint64(2.0 * std::round(x / 2.0));
    return qint64(r);
}

// A counter never wraps: an adjustment that would take it below 0 leaves it at 0.
void Adjust(quint16 &counter, qint64 delta)
{
    // The sum is taken in 64 bits, so a large negative delta cannot wrap, and is then clamped to
    // 0..65535. A counter of 3 adjusted by -5 becomes 0; one of 65530 adjusted by +10 becomes
    // 65535.
    const qint64 v = qint64(counter) + delta;
    counter = quint16(std::clamp<qint64>(v, 0, std::numeric_limits<quint16>::max()));
}

// Goal difference over all goals, from -1 to 1: 6 for and 2 against give 4 / 8 = 0.5. With no
// goals at all the ratio is 0 rather than a division by zero.
double GoalRatio(quint16 goalsFor, quint16 goalsAgainst)
{
    const int sum = goalsFor + goalsAgainst;
    if (sum <= 0)
        return 0.0;
    return double(int(goalsFor) - int(goalsAgainst)) / double(sum);
}

// Records one adjustment of the counters when a trace is being taken.
class TStepRecorder
{
public:
    // Copies the counters when it is constructed, so it must exist before the adjustment it
    // records, and Done must be called after that adjustment. With a null trace nothing is kept.
    TStepRecorder(TForecastTrace *trace, TForecastStepKind kind, const TVotes &votes)
        : Trace(trace)
        , Kind(kind)
        , Before(votes)
    { }
    void Done(const TVotes &votes) const
    {
        if (Trace)
            Trace->Steps.push_back({ Kind, Before, votes });
    }

private:
    TForecastTrace *Trace;
    TForecastStepKind Kind;
    TVotes Before;
};

void AddRunVotes(TVotes &votes, const TTeamStats &home, const TTeamStats &away,
                 TForecastTrace *trace)
{
    TStepRecorder step(trace, TForecastStepKind::HomeWinRuns, votes);
    // w is one hundredth of the current total of votes. For 30/10/10 votes w is 0.5, and win runs
    // of 3 for home and 1 for away move round(1.5 - 0.5) = 1 vote to home, giving 31/10/10.
    double w = PercentOfVotes(1, votes);
    Adjust(votes.HomeVotes, RoundHalfEven(w * home.WinSequence - w * away.WinSequence));
    step.Done(votes);
    // Each step gets a fresh recorder so it has its own Before snapshot. w is recomputed because
    // the previous step changed the total: after 31/10/10 it is 0.51.
    step = TStepRecorder(trace, TForecastStepKind::AwayWinRuns, votes);
    w = PercentOfVotes(1, votes);
    Adjust(votes.AwayVotes, RoundHalfEven(w * away.WinSequence - w * home.WinSequence));
    step.Done(votes);
    step = TStepRecorder(trace, TForecastStepKind::HomeLossRuns, votes);
    w = PercentOfVotes(1, votes);
    // The loss runs of both teams are subtracted from each side, so a long losing run of the away
    // team lowers the home votes too.
    Adjust(votes.HomeVotes, -RoundHalfEven(w * home.LossSequence + w * away.LossSequence));
    step.Done(votes);
    step = TStepRecorder(trace, TForecastStepKind::AwayLossRuns, votes);
    w = PercentOfVotes(1, votes);
    Adjust(votes.AwayVotes, -RoundHalfEven(w * away.LossSequence + w * home.LossSequence));
    step.Done(votes);
}

} // namespace

double PercentOfVotes(double x, const TVotes &votes)
{
    // The three quint16 counters are summed as int, so the total cannot overflow even at 3 ×
    // 65535.
    return x / 100.0 * double(votes.HomeVotes + votes.DrawVotes + votes.AwayVotes);
}

void AddProfileVotes(TVotes &votes, const TProfileShares &shares)
{
    // Each share is taken from the total as the previous line left it, so the home adjustment
    // enlarges the base for draw and away. For 30/10/10 with shares 78/15/7, home gains 39 (69),
    // then draw gains round(0.15 × 89) = 13 (23), then away gains round(0.07 × 102) = 7 (17).
    Adjust(votes.HomeVotes, RoundHalfEven(PercentOfVotes(shares.HomeShare, votes)));
    Adjust(votes.DrawVotes, RoundHalfEven(PercentOfVotes(shares.DrawShare, votes)));
    Adjust(votes.AwayVotes, RoundHalfEven(PercentOfVotes(shares.AwayShare, votes)));
}

void AddRunVotes(TVotes &votes, const TTeamStats &home, const TTeamStats &away)
{
    AddRunVotes(votes, home, away, nullptr);
}

void AddGoalRatioVotes(TVotes &votes, const TTeamStats &home, const TTeamStats &away)
{
    // The home team's ratio counts only its home matches, and the away team's ratio only its away
    // matches. With GoalRatioWeight 0 both adjustments are 0; otherwise a negative ratio takes
    // votes away, never below 0.
    const double homeGoalRatio = GoalRatio(home.HomeGoalsFor, home.HomeGoalsAgainst);
    const double awayGoalRatio = GoalRatio(away.AwayGoalsFor, away.AwayGoalsAgainst);
    Adjust(votes.HomeVotes, RoundHalfEven(PercentOfVotes(GoalRatioWeight * homeGoalRatio, votes)));
    // The away adjustment is based on the total after the home adjustment.
    Adjust(votes.AwayVotes, RoundHalfEven(PercentOfVotes(GoalRatioWeight * awayGoalRatio, votes)));
}

void SplitDrawVotes(TVotes &votes)
{
    // Both halves are taken before the counter is cleared.
    const quint16 half = votes.DrawVotes / 2;
    // Adjust caps each counter at 65535, so any part of a half that would pass that cap is lost as
    // well.
    Adjust(votes.HomeVotes, half);
    Adjust(votes.AwayVotes, half);
    votes.DrawVotes = 0;
}

bool StorePercentages(const TVotes &votes, TMatchEntry &entry)
{
    // The counters are promoted to int, so this sum and the later × 100 stay exact.
    const int total = votes.HomeVotes + votes.DrawVotes + votes.AwayVotes;
    if (total == 0) {
        entry.HomeWinPct = 0;
        entry.DrawPct = 0;
        entry.AwayWinPct = 0;
        return false;
    }
    // Only home and draw are rounded; away takes what is left, so the three always add up to 100.
    // Votes of 1/1/1 give 33, 33 and 34.
    const qint64 homePct = RoundHalfEven(double(votes.HomeVotes * 100) / double(total));
    const qint64 drawPct = RoundHalfEven(double(votes.DrawVotes * 100) / double(total));
    entry.HomeWinPct = quint16(homePct);
    entry.DrawPct = quint16(drawPct);
    entry.AwayWinPct = quint16(100 - homePct - drawPct);
    return true;
}

namespace {

// The forecast of `entry` once the form of its two teams is known; with a
// trace, every intermediate figure is written into it on the way.
TForecastResult ForecastWithForm(const THistoryAccess &history, const TProfileTable &profiles,
                                 const TLeague &league, const TTeamStats &home,
                                 const TTeamStats &away, TMatchEntry &entry,
                                 TForecastTrace *trace = nullptr)
{
    TForecastResult result;

    // Only the first `count` slots are filled; count is below NearestCount when the reference data
    // holds fewer records.
    std::array<qint32, NearestCount> nearest;
    const int count = history.NearestRecords(entry.RatingDiff, nearest);
    TVotes votes;
    // Each nearest record casts one vote according to its own final score, so the tally adds up to
    // count.
    for (int i = 0; i < count; ++i) {
        const qint32 number = nearest[std::size_t(i)];
        const TReferenceRecord &r = history.Record(number);
        if (r.HomeGoals > r.AwayGoals)
            ++votes.HomeVotes;
        else if (r.HomeGoals == r.AwayGoals)
            ++votes.DrawVotes;
        else
            ++votes.AwayVotes;
        if (trace)
            trace->Nearest.push_back({ number, r.RatingDiff,
                                       std::fabs(r.RatingDiff - entry.RatingDiff), r.HomeGoals,
                                       r.AwayGoals });
    }
    result.Tally = votes;

    // Every built-in row has a nonzero share, so a zero sum means no row matched (ProfileRow 0),
    // and the teams' runs adjust the votes instead.
    const TProfileShares shares = profiles.SelectProfile(home, away, &result.ProfileRow);
    if (shares.HomeShare + shares.DrawShare + shares.AwayShare != 0) {
        const TStepRecorder step(trace, TForecastStepKind::Profile, votes);
        AddProfileVotes(votes, shares);
        step.Done(votes);
    } else {
        AddRunVotes(votes, home, away, trace);
    }
    {
        // The goal-ratio step is recorded in every trace, even while its weight makes it change
        // nothing.
        const TStepRecorder step(trace, TForecastStepKind::GoalRatios, votes);
        AddGoalRatioVotes(votes, home, away);
        step.Done(votes);
    }
    if (league.NoDraws) {
        const TStepRecorder step(trace, TForecastStepKind::DrawSplit, votes);
        SplitDrawVotes(votes);
        step.Done(votes);
    }

    // The percentages are stored before the trace is filled, so the trace holds exactly what the
    // entry received.
    result.NoReferenceData = !StorePercentages(votes, entry);
    if (trace) {
        trace->RatingDiff = entry.RatingDiff;
        trace->Home = home;
        trace->Away = away;
        trace->Shares = shares;
        trace->FinalVotes = votes;
        trace->Result = result;
        trace->HomeWinPct = entry.HomeWinPct;
        trace->DrawPct = entry.DrawPct;
        trace->AwayWinPct = entry.AwayWinPct;
    }
    return result;
}

} // namespace

TForecastResult ForecastEntry(const THistoryAccess &history, const TProfileTable &profiles,
                              const TLeague &league, const TMatchList &list, TMatchEntry &entry)
{
    TTeamStats home;
    TTeamStats away;
    TeamStatsBeforeEntry(list, entry, 1, home);
    TeamStatsBeforeEntry(list, entry, 2, away);
    return ForecastWithForm(history, profiles, league, home, away, entry);
}

TForecastTrace TraceForecast(const THistoryAccess &history, const TProfileTable &profiles,
                             const TLeague &league, const TMatchList &list,
                             const TMatchEntry &entry)
{
    TTeamStats home;
    TTeamStats away;
    TeamStatsBeforeEntry(list, entry, 1, home);
    TeamStatsBeforeEntry(list, entry, 2, away);
    TForecastTrace trace;
    trace.Nearest.reserve(NearestCount);
    // The forecast writes percentages into its entry, so a copy receives them and the caller's
    // entry stays unchanged.
    TMatchEntry copy = entry;
    ForecastWithForm(history, profiles, league, home, away, copy, &trace);
    return trace;
}

TForecastAllResult ForecastAll(const THistoryAccess &history, const TProfileTable &profiles,
                               const TLeague &league, TMatchList &list,
                               const TForecastProgress &progress,
                               const TForecastEntryDone &entryDone)
{
    TForecastAllResult result;
    int total = 0;
    // Counted first so that progress can report a fraction: after 3 of 4 entries it is 0.75.
    for (const TMatchEntry &e : list) {
        if (e.IsForecast() && e.HasPercentages())
            ++total;
    }
    if (total == 0)
        return result;

    // Each team's played entries in list order, collected once: the form of the
    // two teams of every entry is then computed from their own matches instead of
    // a walk over the whole list. Recomputing changes only percentages, so the
    // collection stays valid throughout.
    std::vector<std::vector<const TMatchEntry *>> teamEntries;
    for (const TMatchEntry &e : list) {
        if (!e.IsPlayed())
            continue;
        // The outer vector grows to the highest team number seen, with empty slots for numbers
        // that have no played entries.
        const std::size_t needed = std::size_t(std::max(e.HomeTeam, e.AwayTeam)) + 1;
        if (teamEntries.size() < needed)
            teamEntries.resize(needed);
        teamEntries[e.HomeTeam].push_back(&e);
        // An entry whose two team numbers are equal is listed once for that team, not twice.
        if (e.AwayTeam != e.HomeTeam)
            teamEntries[e.AwayTeam].push_back(&e);
    }
    // A team beyond the collected range has played nothing, so it gets an empty span instead of an
    // out-of-range index.
    auto entriesOf = [&teamEntries](quint16 team) -> std::span<const TMatchEntry *const> {
        if (team >= teamEntries.size())
            return {};
        return teamEntries[team];
    };

    for (TMatchEntry &e : list) {
        if (!e.IsForecast() || !e.HasPercentages())
            continue;
        // The same limit as TeamStatsBeforeEntry: the round before, in 16-bit arithmetic.
        const quint16 limit = quint16(e.Round - 1);
        TTeamStats home;
        TTeamStats away;
        // With the limit computed above, a round of 0 gives a limit of 65535. Each team's form
        // comes only from its own played entries collected above.
        TeamStatsFromEntries(entriesOf(e.HomeTeam), limit, e.HomeTeam, home);
        TeamStatsFromEntries(entriesOf(e.AwayTeam), limit, e.AwayTeam, away);
        const TForecastResult done = ForecastWithForm(history, profiles, league, home, away, e);
        // Entries left without a forecast still count as recomputed.
        if (done.NoReferenceData)
            ++result.NoReferenceData;
        ++result.Recomputed;
        // entryDone sees the entry with its new percentages. Both callbacks are optional and are
        // skipped when empty.
        if (entryDone)
            entryDone(e, done);
        if (progress)
            progress(double(result.Recomputed) / double(total));
    }
    return result;
}

bool HasForecasts(const TMatchList &list)
{
    // Stops at the first entry that has a forecast.
    for (const TMatchEntry &e : list) {
        if (e.IsForecast() && e.HasPercentages())
            return true;
    }
    return false;
}

void ClearForecasts(TMatchList &list)
{
    for (TMatchEntry &e : list) {
        e.HomeWinPct = 0;
        e.DrawPct = 0;
        e.AwayWinPct = 0;
    }
}

} // namespace kelvora
