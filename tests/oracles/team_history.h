/*
 * Builds a reference team history by recomputing everything for every round. ComputeTeamHistory
 * first fills the Form series of each view from a rating table built on a filtered copy of the
 * match list. Then, for each round p, it recomputes the team's statistics up to p and hands them
 * to StoreShares. It also rebuilds the whole Teams standings, fills them and sorts them, and reads
 * off the team's position and points. Every series ends up with one value per round from 1 to its
 * own last round r, and its ValueCount is r + 1.
 */
#pragma once

// A team's history the plain, slow way: the team's statistics computed afresh
// for every round, and the whole standings table rebuilt, filled and sorted as
// the Teams view does for every round. The one-pass version must agree with it
// value for value.

#include "core/analysis/team_history.h"
#include "core/league/ratings.h"
#include "core/league/team_stats.h"
#include "core/views/view_rows.h"

#include <algorithm>

namespace kelvora::oracle {

inline void StoreShares(TTeamHistory &h, THistoryView view, int p, int wins, int draws, int losses,
                        int goalDifference)
{
    const int matches = wins + draws + losses;
    auto at = [&](THistoryKind kind) -> double & {
        return h.Of(kind, view).Values[std::size_t(p - 1)];
    };
    at(THistoryKind::Wins) = matches > 0 ? double(wins * 100) / double(matches) : 0.0;
    at(THistoryKind::Draws) = matches > 0 ? double(draws * 100) / double(matches) : 0.0;
    at(THistoryKind::Losses) = matches > 0 ? double(losses * 100) / double(matches) : 0.0;
    at(THistoryKind::GoalDifference) = matches > 0 ? double(goalDifference) / double(matches) : 0.0;
}

inline TTeamHistory ComputeTeamHistory(const TLeague &league, const TMatchList &list, int team)
{
    TTeamHistory h;
    h.Team = team;

    // Team Form: the rating table over the view's score entries.
    for (THistoryView view : { THistoryView::Overall, THistoryView::Home, THistoryView::Away }) {
        // Forecast entries are dropped in every view; the Away view also drops the team's home
        // matches and the Home view its away matches.
        TMatchList copy;
        for (const TMatchEntry &e : list) {
            if (e.IsForecast() || (view == THistoryView::Away && e.HomeTeam == team)
                || (view == THistoryView::Home && e.AwayTeam == team))
                continue;
            copy.Prepend(e);
        }
        // The rating table is computed on a copy, so the league passed in is never handed to
        // ComputeRatingTable.
        TLeague scratch = league;
        TRatingTable table;
        ComputeRatingTable(scratch, copy, table);
        // The round count comes from this view's filtered copy and is capped at MaxRound, so a
        // Home or Away series can be shorter than the series filled below.
        const int r = std::min<int>(LastPlayedRound(copy), MaxRound);
        THistorySeries &series = h.Of(THistoryKind::Form, view);
        series.ValueCount = r + 1;
        for (int i = 0; i < r; ++i)
            series.Values.push_back(table.At(i + 1, team));
    }

    // The other series use the last played round of the whole list. Kinds from 1 on, Position and
    // Points all start as r values of -1.0, and the round loop overwrites each of them.
    const int r = std::min<int>(LastPlayedRound(list), MaxRound);
    for (int kind = 1; kind < HistoryKindCount; ++kind) {
        for (THistorySeries &series : h.Series[std::size_t(kind)]) {
            series.ValueCount = r + 1;
            series.Values.assign(std::size_t(r), -1.0);
        }
    }
    h.Position.ValueCount = h.Points.ValueCount = r + 1;
    h.Position.Values.assign(std::size_t(r), -1.0);
    h.Points.Values.assign(std::size_t(r), -1.0);

    for (int p = 1; p <= r; ++p) {
        TTeamStats s;
        TeamStatsUpToRound(list, quint16(p), quint16(team), s);
        // The Overall view sums the home and away counts and goals; the Home and Away views each
        // use their own half.
        const int hw = s.HomeWins, hd = s.HomeDraws, hl = s.HomeLosses;
        const int aw = s.AwayWins, ad = s.AwayDraws, al = s.AwayLosses;
        StoreShares(h, THistoryView::Overall, p, hw + aw, hd + ad, hl + al,
                    s.HomeGoalsFor + s.AwayGoalsFor - s.HomeGoalsAgainst - s.AwayGoalsAgainst);
        StoreShares(h, THistoryView::Home, p, hw, hd, hl, s.HomeGoalsFor - s.HomeGoalsAgainst);
        StoreShares(h, THistoryView::Away, p, aw, ad, al, s.AwayGoalsFor - s.AwayGoalsAgainst);

        // The standings after round p, as the Teams view shows and sorts them.
        TMatchList upTo;
        // Only played entries up to round p are kept. Points are recomputed on a fresh league copy
        // each round, so nothing carries over from round p - 1.
        for (const TMatchEntry &e : list) {
            if (e.IsPlayed() && e.Round <= p)
                upTo.Append(e);
        }
        TLeague standing = league;
        ComputePoints(standing, upTo);
        std::vector<TViewRow> rows = BuildViewRows(TViewKind::Teams, standing, upTo);
        const TViewSort sort = DefaultViewSort(TViewKind::Teams, standing.NoDraws);
        SortViewRows(TViewKind::Teams, standing.NoDraws, rows, sort.Column, sort.Ascending);
        // The position is the team's 1-based index in the sorted rows. If no row has the team, own
        // is rows.end() and the stored value is rows.size() + 1.
        const auto own = std::find_if(rows.begin(), rows.end(),
                                      [team](const TViewRow &row) { return row.Team == team; });
        h.Position.Values[std::size_t(p - 1)] = double(own - rows.begin() + 1);
        h.Points.Values[std::size_t(p - 1)] = standing.Teams[team].Points;
    }
    return h;
}

} // namespace kelvora::oracle
