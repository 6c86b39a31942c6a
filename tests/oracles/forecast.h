/*
 * Reference forms of the forecast steps for the tests to compare against. TeamStats turns a team's
 * played entries up to a round, ordered by round, into win, draw and loss counts, goal sums,
 * closing runs and distances since each result. NearestList keeps the NearestCount reference
 * records closest in rating difference. ForecastEntry counts the outcomes of those records and
 * shifts the counts by profile shares or by win and loss runs. It then writes rounded percentages
 * into the entry, using Round for every rounding.
 */
#pragma once

// The forecast computed the plain way, as the tests' reference: every reference
// record is scanned and inserted into a list of the nearest ones, and the team
// form is ordered with an exchange sort.

#include "core/forecast/match_forecast.h"
#include "core/forecast/profile.h"
#include "core/forecast/reference_data.h"
#include "core/league/league.h"
#include "core/league/team_stats.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <vector>

namespace kelvora::oracle {

// The team form with the collected entries ordered by an exchange sort.
inline TTeamStats TeamStats(const TMatchList &list, quint16 roundLimit, quint16 team)
{
    TTeamStats s;
    std::vector<const TMatchEntry *> kept;
    // Only the team's entries in rounds up to roundLimit are kept, and an unknown score on either
    // side drops the entry.
    for (const TMatchEntry &e : list) {
        if (e.HomeGoals != UnknownGoals && e.AwayGoals != UnknownGoals && e.Round <= roundLimit
            && (e.HomeTeam == team || e.AwayTeam == team))
            kept.push_back(&e);
    }
    const std::size_t n = kept.size();
    // Swaps happen only on a strictly greater round, so entries of one round keep their list
    // order; pass k moves the largest of the first n - k + 1 to index n - k.
    for (std::size_t k = 1; k <= n; ++k) {
        for (std::size_t j = 1; j + k <= n; ++j) {
            if (kept[j - 1]->Round > kept[j]->Round)
                std::swap(kept[j - 1], kept[j]);
        }
    }
    for (const TMatchEntry *e : kept) {
        if (e->HomeTeam == team) {
            // Results are seen from the team's side as w, d or l; the away branch mirrors this.
            char c = e->HomeGoals == e->AwayGoals ? 'd' : (e->HomeGoals > e->AwayGoals ? 'w' : 'l');
            (c == 'd' ? s.HomeDraws : c == 'w' ? s.HomeWins : s.HomeLosses)++;
            s.Results.append(c);
            s.HomeResults.append(c);
            s.HomeGoalsFor = quint16(s.HomeGoalsFor + e->HomeGoals);
            s.HomeGoalsAgainst = quint16(s.HomeGoalsAgainst + e->AwayGoals);
        } else {
            char c = e->HomeGoals == e->AwayGoals ? 'd' : (e->HomeGoals > e->AwayGoals ? 'l' : 'w');
            (c == 'd' ? s.AwayDraws : c == 'w' ? s.AwayWins : s.AwayLosses)++;
            s.Results.append(c);
            s.AwayResults.append(c);
            s.AwayGoalsFor = quint16(s.AwayGoalsFor + e->AwayGoals);
            s.AwayGoalsAgainst = quint16(s.AwayGoalsAgainst + e->HomeGoals);
        }
    }
    const int len = int(s.Results.size());
    auto counterOf = [&s](char c, bool run) -> quint16 & {
        if (c == 'w')
            return run ? s.WinSequence : s.SinceWin;
        if (c == 'd')
            return run ? s.DrawSequence : s.SinceDraw;
        return run ? s.LossSequence : s.SinceLoss;
    };
    // This counts the closing run of equal results: wldd ends in dd, so DrawSequence gains 2.
    if (len >= 1) {
        const char last = s.Results[len - 1];
        for (int pos = len; pos >= 1 && s.Results[pos - 1] == last; --pos)
            ++counterOf(last, true);
    }
    // Scanning back from the newest result, a since counter is written only while it still exceeds
    // 3600. With NoOccurrence above that, the newest occurrence fixes it: for wldd, SinceDraw is
    // 0, SinceLoss 2 and SinceWin 3. Results that never occur keep NoOccurrence.
    s.SinceWin = s.SinceDraw = s.SinceLoss = NoOccurrence;
    for (int pos = len; pos >= 1; --pos) {
        quint16 &since = counterOf(s.Results[pos - 1], false);
        if (since > 3600)
            since = quint16(len - pos);
    }
    return s;
}

// The record numbers of the nearest list after inserting every record in file
// order, nearest first.
inline std::vector<qint32> NearestList(const THistoryAccess &history, double ratingDiff)
{
    std::vector<qint32> held;
    std::vector<double> distance;
    for (int r = 1; r <= history.ReferenceRecordCount(); ++r) {
        TReferenceRecord record;
        history.ReadReferenceRecord(r, record);
        // With a NaN rating difference every d is NaN and no comparison holds, so i stays 0 and
        // the list ends as the last NearestCount records, newest first.
        const double d = std::fabs(record.RatingDiff - ratingDiff);
        std::size_t i = 0;
        // i is the first held record not nearer than d, so a newcomer goes before records at an
        // equal distance: among ties, later records come first.
        while (i < held.size() && distance[i] < d)
            ++i;
        if (i >= NearestCount)
            continue;
        held.insert(held.begin() + std::ptrdiff_t(i), r);
        distance.insert(distance.begin() + std::ptrdiff_t(i), d);
        if (held.size() > NearestCount) {
            held.pop_back();
            distance.pop_back();
        }
    }
    return held;
}

// Round to nearest, ties to even, by the floating-point unit's default mode.
inline qint64 Round(double x)
{
    // The mode is set on every call because nearbyint follows the current mode, so 2.5 gives 2 and
    // 3.5 gives 4; the mode stays set afterwards.
    std::fesetround(FE_TONEAREST);
    return qint64(std::nearbyint(x));
}

// This gives x percent of the tally: 10 of 12 + 5 + 3 is 2.
inline double PercentOf(double x, int home, int draw, int away)
{
    return x / 100 * double(home + draw + away);
}

// A counter never drops below 0.
inline int Floor0(int v)
{
    return std::max(v, 0);
}

// The whole forecast of one entry, written step by step.
inline TForecastResult ForecastEntry(const THistoryAccess &history, const TProfileTable &profiles,
                                     const TLeague &league, const TMatchList &list,
                                     TMatchEntry &entry)
{
    TForecastResult result;
    int home = 0;
    int draw = 0;
    int away = 0;
    for (qint32 n : NearestList(history, entry.RatingDiff)) {
        TReferenceRecord r;
        history.ReadReferenceRecord(n, r);
        if (r.HomeGoals > r.AwayGoals)
            ++home;
        else if (r.HomeGoals == r.AwayGoals)
            ++draw;
        else
            ++away;
    }
    result.Tally = { quint16(home), quint16(draw), quint16(away) };

    const TTeamStats h = TeamStats(list, quint16(entry.Round - 1), entry.HomeTeam);
    const TTeamStats a = TeamStats(list, quint16(entry.Round - 1), entry.AwayTeam);
    const TProfileShares shares = profiles.SelectProfile(h, a, &result.ProfileRow);
    if (shares.HomeShare + shares.DrawShare + shares.AwayShare != 0) {
        // Each share is taken of the sum as already adjusted. With 12, 5, 3 and shares 10, 0, 0,
        // home becomes 14, and the draw share is then taken of 22.
        home = Floor0(home + int(Round(PercentOf(shares.HomeShare, home, draw, away))));
        draw = Floor0(draw + int(Round(PercentOf(shares.DrawShare, home, draw, away))));
        away = Floor0(away + int(Round(PercentOf(shares.AwayShare, home, draw, away))));
    } else {
        // w is one percent of the current sum and is recomputed after every step. With 12, 5, 3, w
        // is 0.2, and a home win run of 3 against 0 adds round(0.6) = 1 to home.
        double w = PercentOf(1, home, draw, away);
        home = Floor0(home + int(Round(w * h.WinSequence - w * a.WinSequence)));
        w = PercentOf(1, home, draw, away);
        away = Floor0(away + int(Round(w * a.WinSequence - w * h.WinSequence)));
        w = PercentOf(1, home, draw, away);
        home = Floor0(home - int(Round(w * h.LossSequence + w * a.LossSequence)));
        w = PercentOf(1, home, draw, away);
        away = Floor0(away - int(Round(w * a.LossSequence + w * h.LossSequence)));
    }
    // The goal-ratio step weighs 0 and adds nothing.
    static_assert(GoalRatioWeight == 0);

    if (league.NoDraws) {
        // Integer halves: 5 draws add 2 to each side, and one draw is lost.
        home += draw / 2;
        away += draw / 2;
        draw = 0;
    }

    const int total = home + draw + away;
    // A zero total, with no nearest record or everything adjusted away, gives three zero
    // percentages.
    if (total == 0) {
        entry.HomeWinPct = entry.DrawPct = entry.AwayWinPct = 0;
        result.NoReferenceData = true;
        return result;
    }
    // Away takes the remainder so the three add to 100: 13, 4, 3 out of 20 give 65, 20 and 15.
    entry.HomeWinPct = quint16(Round(double(home * 100) / double(total)));
    entry.DrawPct = quint16(Round(double(draw * 100) / double(total)));
    entry.AwayWinPct = quint16(100 - entry.HomeWinPct - entry.DrawPct);
    return result;
}

} // namespace kelvora::oracle
