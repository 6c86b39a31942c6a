/*
 * Builds one team's per-round chart series. These are form ratings per view, cumulative win, draw
 * and loss percentages with the average goal difference per view, and the league position and
 * points after each round. ComputeTeamHistory checks the team number first. It then rates copied
 * score entries for the form series and makes two passes over the played entries, bucketing them
 * by round and summing round by round. The result and standings series share one last round,
 * capped at MaxRound, while each form view takes its own from its copy.
 */
#include "core/analysis/team_history.h"

#include "core/league/ratings.h"
#include "core/league/standings.h"

#include <algorithm>

namespace kelvora {

namespace {

// What one round adds to a team's tally. Goal sums wrap in 16 bits exactly as
// the team statistics' own fields do, so both ways give the same figures.
struct TRoundTally
{
    int HomeWins = 0;
    int HomeDraws = 0;
    int HomeLosses = 0;
    int AwayWins = 0;
    int AwayDraws = 0;
    int AwayLosses = 0;
    quint16 HomeGoalsFor = 0;
    quint16 HomeGoalsAgainst = 0;
    quint16 AwayGoalsFor = 0;
    quint16 AwayGoalsAgainst = 0;

    // Turns per-round increments into running totals; the goal fields wrap in 16 bits as they add.
    void Add(const TRoundTally &o)
    {
        HomeWins += o.HomeWins;
        HomeDraws += o.HomeDraws;
        HomeLosses += o.HomeLosses;
        AwayWins += o.AwayWins;
        AwayDraws += o.AwayDraws;
        AwayLosses += o.AwayLosses;
        HomeGoalsFor = quint16(HomeGoalsFor + o.HomeGoalsFor);
        HomeGoalsAgainst = quint16(HomeGoalsAgainst + o.HomeGoalsAgainst);
        AwayGoalsFor = quint16(AwayGoalsFor + o.AwayGoalsFor);
        AwayGoalsAgainst = quint16(AwayGoalsAgainst + o.AwayGoalsAgainst);
    }
};

void CountEntry(const TMatchEntry &e, int team, TRoundTally &t)
{
    // Any entry where the team is not at home is counted as an away match, so callers pass only
    // entries in which the team plays.
    if (e.HomeTeam == team) {
        if (e.HomeGoals == e.AwayGoals)
            ++t.HomeDraws;
        else if (e.HomeGoals > e.AwayGoals)
            ++t.HomeWins;
        else
            ++t.HomeLosses;
        t.HomeGoalsFor = quint16(t.HomeGoalsFor + e.HomeGoals);
        t.HomeGoalsAgainst = quint16(t.HomeGoalsAgainst + e.AwayGoals);
    } else {
        // From the away side, a lower home score is a win.
        if (e.HomeGoals == e.AwayGoals)
            ++t.AwayDraws;
        else if (e.HomeGoals < e.AwayGoals)
            ++t.AwayWins;
        else
            ++t.AwayLosses;
        t.AwayGoalsFor = quint16(t.AwayGoalsFor + e.AwayGoals);
        t.AwayGoalsAgainst = quint16(t.AwayGoalsAgainst + e.HomeGoals);
    }
}

// Shares in percent and the average goal difference: integer numerators,
// floating-point divisions.
void StoreShares(TTeamHistory &h, THistoryView view, std::size_t i, int wins, int draws, int losses,
                 int goalDifference)
{
    const int matches = wins + draws + losses;
    auto store = [&](THistoryKind kind, double value) { h.Of(kind, view).Values[i] = value; };
    // With no matches the shares would divide by zero, so all four values are 0.
    if (matches == 0) {
        for (THistoryKind kind : { THistoryKind::Wins, THistoryKind::Draws, THistoryKind::Losses,
                                   THistoryKind::GoalDifference })
            store(kind, 0.0);
        return;
    }
    // For example, 2 wins, 1 draw and 1 loss give 50, 25 and 25, and a goal difference of 3 over
    // those 4 matches gives 0.75.
    store(THistoryKind::Wins, double(wins * 100) / double(matches));
    store(THistoryKind::Draws, double(draws * 100) / double(matches));
    store(THistoryKind::Losses, double(losses * 100) / double(matches));
    store(THistoryKind::GoalDifference, double(goalDifference) / double(matches));
}

// Values gets lastRound slots while ValueCount is one more; assign also zeroes anything left from
// an earlier size.
void Resize(THistorySeries &series, int lastRound)
{
    series.ValueCount = lastRound + 1;
    series.Values.assign(std::size_t(lastRound), 0.0);
}

void ComputeFormSeries(const TLeague &league, const TMatchList &list, int team, TTeamHistory &h)
{
    // One table is shared by the three views and handed to ComputeRatingTable again for each.
    TRatingTable table;
    for (THistoryView view : { THistoryView::Overall, THistoryView::Home, THistoryView::Away }) {
        // The Away view drops the team's home matches, the Home view drops its away matches, and
        // Overall keeps both.
        TMatchList copy
            = CopyScoreEntries(list, team, view == THistoryView::Away, view == THistoryView::Home);
        // ComputeRatingTable works on a copy, so nothing it does to the league reaches the const
        // league passed in.
        TLeague scratch = league;
        ComputeRatingTable(scratch, copy, table);
        // Each view's own last played round sets its length, so the three form series can differ
        // in length.
        const int lastRound = std::min<int>(LastPlayedRound(copy), MaxRound);
        THistorySeries &series = h.Of(THistoryKind::Form, view);
        Resize(series, lastRound);
        for (int i = 0; i < lastRound; ++i)
            series.Values[std::size_t(i)] = table.At(i + 1, team);
    }
}

void ComputeResultSeries(const TMatchList &list, int team, int lastRound, TTeamHistory &h)
{
    // Entry rounds beyond the last drawn one never count; round 0 counts in every round.
    std::vector<TRoundTally> perRound(std::size_t(lastRound) + 1);
    for (const TMatchEntry &e : list) {
        if (e.IsPlayed() && e.Round <= lastRound && (e.HomeTeam == team || e.AwayTeam == team))
            CountEntry(e, team, perRound[e.Round]);
    }
    // The form series were already sized by ComputeFormSeries with their own last rounds, so they
    // are skipped here. Every other kind gets lastRound slots in each view.
    for (auto &views : h.Series) {
        if (&views == &h.Series[std::size_t(THistoryKind::Form)])
            continue;
        for (THistorySeries &series : views)
            Resize(series, lastRound);
    }
    // Starting the sum from row 0 makes round-0 entries count in every round.
    TRoundTally sum = perRound[0];
    // Suppose the team wins at home in round 1 and draws away in round 2. After round 2, Overall
    // holds 50 percent wins and 50 percent draws, Home holds 100 percent wins, and Away holds 100
    // percent draws.
    for (int p = 1; p <= lastRound; ++p) {
        sum.Add(perRound[std::size_t(p)]);
        const std::size_t i = std::size_t(p - 1);
        StoreShares(h, THistoryView::Overall, i, sum.HomeWins + sum.AwayWins,
                    sum.HomeDraws + sum.AwayDraws, sum.HomeLosses + sum.AwayLosses,
                    int(sum.HomeGoalsFor) + int(sum.AwayGoalsFor) - int(sum.HomeGoalsAgainst)
                        - int(sum.AwayGoalsAgainst));
        StoreShares(h, THistoryView::Home, i, sum.HomeWins, sum.HomeDraws, sum.HomeLosses,
                    int(sum.HomeGoalsFor) - int(sum.HomeGoalsAgainst));
        StoreShares(h, THistoryView::Away, i, sum.AwayWins, sum.AwayDraws, sum.AwayLosses,
                    int(sum.AwayGoalsFor) - int(sum.AwayGoalsAgainst));
    }
}

// Every team's wins, draws and losses grow round by round; after each round the
// team's points and its place among all teams are taken.
void ComputeStandingsSeries(const TLeague &league, const TMatchList &list, int team, int lastRound,
                            TTeamHistory &h)
{
    // The team count is capped at MaxTeams because every per-round row is a fixed array of that
    // size.
    const int teamCount = std::min<int>(league.TeamCount, MaxTeams);
    struct TRecord
    {
        int Wins = 0;
        int Draws = 0;
        int Losses = 0;
        int GoalsFor = 0;
        int GoalsAgainst = 0;
    };
    // Row r: what round r adds to each team (index team - 1).
    std::vector<std::array<TRecord, MaxTeams>> perRound(std::size_t(lastRound) + 1);
    for (const TMatchEntry &e : list) {
        // Entries naming a team outside 1..teamCount are skipped, which keeps the array indexes in
        // bounds.
        if (!e.IsPlayed() || e.Round > lastRound || e.HomeTeam < 1 || e.HomeTeam > teamCount
            || e.AwayTeam < 1 || e.AwayTeam > teamCount)
            continue;
        auto &row = perRound[e.Round];
        TRecord &home = row[std::size_t(e.HomeTeam - 1)];
        TRecord &away = row[std::size_t(e.AwayTeam - 1)];
        home.GoalsFor += e.HomeGoals;
        home.GoalsAgainst += e.AwayGoals;
        away.GoalsFor += e.AwayGoals;
        away.GoalsAgainst += e.HomeGoals;
        if (e.HomeGoals > e.AwayGoals) {
            ++home.Wins;
            ++away.Losses;
        } else if (e.HomeGoals < e.AwayGoals) {
            ++away.Wins;
            ++home.Losses;
        } else {
            ++home.Draws;
            ++away.Draws;
        }
    }
    Resize(h.Position, lastRound);
    Resize(h.Points, lastRound);
    std::array<TRecord, MaxTeams> sum = perRound[0];
    for (int p = 1; p <= lastRound; ++p) {
        // Figures are rebuilt every round; slots past teamCount stay value-initialised and are
        // never compared.
        std::array<TTableFigures, MaxTeams> figures {};
        for (int k = 0; k < teamCount; ++k) {
            TRecord &s = sum[std::size_t(k)];
            const TRecord &add = perRound[std::size_t(p)][std::size_t(k)];
            s.Wins += add.Wins;
            s.Draws += add.Draws;
            s.Losses += add.Losses;
            s.GoalsFor += add.GoalsFor;
            s.GoalsAgainst += add.GoalsAgainst;
            TTableFigures &f = figures[std::size_t(k)];
            f.Team = k + 1;
            // Wraps like the 16-bit Points field the Teams view shows.
            f.Points = quint16(league.WinPoints * s.Wins + league.DrawPoints * s.Draws
                               + league.LosePoints * s.Losses);
            f.GoalsFor = s.GoalsFor;
            f.GoalsAgainst = s.GoalsAgainst;
        }
        // ComputeTeamHistory has already checked the team against 1..teamCount, so this is always
        // one of the filled figures.
        const TTableFigures &own = figures[std::size_t(team - 1)];
        // The position is 1 plus the number of other teams StandsAbove puts ahead, so a team it
        // does not place above never pushes this one down.
        int position = 1;
        for (int k = 0; k < teamCount; ++k) {
            if (k != team - 1 && StandsAbove(league, figures[std::size_t(k)], own))
                ++position;
        }
        h.Position.Values[std::size_t(p - 1)] = position;
        h.Points.Values[std::size_t(p - 1)] = double(own.Points);
    }
}

} // namespace

TMatchList CopyScoreEntries(const TMatchList &list, int team, bool skipHome, bool skipAway)
{
    TMatchList copy;
    for (const TMatchEntry &e : list) {
        // Forecast entries are the only ones dropped for that reason; played and unplayed score
        // entries both stay.
        if (e.IsForecast())
            continue;
        if (skipHome && e.HomeTeam == team)
            continue;
        if (skipAway && e.AwayTeam == team)
            continue;
        copy.Prepend(e);
    }
    return copy;
}

TTeamHistory ComputeTeamHistory(const TLeague &league, const TMatchList &list, int team)
{
    TTeamHistory h;
    h.Team = team;
    // An out-of-range team returns a history with only Team set and every series empty.
    if (team < 1 || team > std::min<int>(league.TeamCount, MaxTeams))
        return h;
    ComputeFormSeries(league, list, team, h);
    // The result and standings series take their last round from the whole list, unlike the form
    // series.
    const int lastRound = std::min<int>(LastPlayedRound(list), MaxRound);
    ComputeResultSeries(list, team, lastRound, h);
    ComputeStandingsSeries(league, list, team, lastRound, h);
    return h;
}

} // namespace kelvora
