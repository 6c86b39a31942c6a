#include "core/league/team_stats.h"

#include <array>

namespace kelvora {

namespace {

// The entries counted for one team; the model's limit of MaxEntries entries keeps
// it from overflowing, so nothing is allocated.
using TKeptEntries = std::array<const TMatchEntry *, MaxEntries>;

bool Counts(const TMatchEntry &e, quint16 roundLimit, quint16 team)
{
    return e.IsPlayed() && e.Round <= roundLimit && (e.HomeTeam == team || e.AwayTeam == team);
}

// Appends the letter and bumps the counter of one result.
void Count(QByteArray &results, QByteArray &sideResults, quint16 &counter, char letter)
{
    ++counter;
    results.append(letter);
    sideResults.append(letter);
}

quint16 &RunCounter(TTeamStats &stats, char letter)
{
    if (letter == 'w')
        return stats.WinSequence;
    if (letter == 'd')
        return stats.DrawSequence;
    return stats.LossSequence;
}

quint16 &SinceCounter(TTeamStats &stats, char letter)
{
    if (letter == 'w')
        return stats.SinceWin;
    if (letter == 'd')
        return stats.SinceDraw;
    return stats.SinceLoss;
}

// Orders the first n kept entries by round and tallies them for `team`.
void Tally(TKeptEntries &kept, int n, quint16 team, TTeamStats &stats)
{
    stats = TTeamStats {};

    // Stable by round, so the entries of one round stay in list order. Insertion
    // sort: the rating computation leaves played entries in round order already,
    // which makes this one pass.
    for (int i = 1; i < n; ++i) {
        const TMatchEntry *e = kept[std::size_t(i)];
        int j = i;
        while (j > 0 && kept[std::size_t(j - 1)]->Round > e->Round) {
            kept[std::size_t(j)] = kept[std::size_t(j - 1)];
            --j;
        }
        kept[std::size_t(j)] = e;
    }

    for (int i = 0; i < n; ++i) {
        const TMatchEntry &e = *kept[std::size_t(i)];
        if (e.HomeTeam == team) {
            if (e.HomeGoals == e.AwayGoals)
                Count(stats.Results, stats.HomeResults, stats.HomeDraws, 'd');
            else if (e.HomeGoals > e.AwayGoals)
                Count(stats.Results, stats.HomeResults, stats.HomeWins, 'w');
            else
                Count(stats.Results, stats.HomeResults, stats.HomeLosses, 'l');
            stats.HomeGoalsFor = quint16(stats.HomeGoalsFor + e.HomeGoals);
            stats.HomeGoalsAgainst = quint16(stats.HomeGoalsAgainst + e.AwayGoals);
        } else {
            if (e.HomeGoals == e.AwayGoals)
                Count(stats.Results, stats.AwayResults, stats.AwayDraws, 'd');
            else if (e.HomeGoals > e.AwayGoals)
                Count(stats.Results, stats.AwayResults, stats.AwayLosses, 'l');
            else
                Count(stats.Results, stats.AwayResults, stats.AwayWins, 'w');
            stats.AwayGoalsFor = quint16(stats.AwayGoalsFor + e.AwayGoals);
            stats.AwayGoalsAgainst = quint16(stats.AwayGoalsAgainst + e.HomeGoals);
        }
    }

    const QByteArray &results = stats.Results;
    const qsizetype count = results.size();
    if (count >= 1) {
        const char last = results[count - 1];
        quint16 &run = RunCounter(stats, last);
        for (qsizetype k = count - 1; k >= 0 && results[k] == last; --k)
            ++run;
    }
    for (qsizetype k = count - 1; k >= 0; --k) {
        quint16 &since = SinceCounter(stats, results[k]);
        if (since > MaxRound)
            since = quint16(count - 1 - k);
    }
}

} // namespace

int MatchesPlayed(const TTeamStats &stats)
{
    return stats.HomeWins + stats.HomeDraws + stats.HomeLosses + stats.AwayWins + stats.AwayDraws
        + stats.AwayLosses;
}

double WinRate(const TTeamStats &stats)
{
    const int played = MatchesPlayed(stats);
    if (played == 0)
        return 0.0;
    return double((stats.HomeWins + stats.AwayWins) * 100) / double(played);
}

void TeamStatsBeforeEntry(const TMatchList &list, const TMatchEntry &entry, int side,
                          TTeamStats &stats)
{
    const quint16 team = side == 1 ? entry.HomeTeam : entry.AwayTeam;
    // Round 0 wraps to 65535, so such an entry sees every played round.
    TeamStatsUpToRound(list, quint16(entry.Round - 1), team, stats);
}

void TeamStatsUpToRound(const TMatchList &list, quint16 roundLimit, quint16 team, TTeamStats &stats)
{
    TKeptEntries kept;
    int n = 0;
    for (const TMatchEntry &e : list) {
        if (n == MaxEntries)
            break;
        if (Counts(e, roundLimit, team))
            kept[std::size_t(n++)] = &e;
    }
    Tally(kept, n, team, stats);
}

void TeamStatsFromEntries(std::span<const TMatchEntry *const> entries, quint16 roundLimit,
                          quint16 team, TTeamStats &stats)
{
    TKeptEntries kept;
    int n = 0;
    for (const TMatchEntry *e : entries) {
        if (n == MaxEntries)
            break;
        if (Counts(*e, roundLimit, team))
            kept[std::size_t(n++)] = e;
    }
    Tally(kept, n, team, stats);
}

} // namespace kelvora
