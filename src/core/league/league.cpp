/*
 * Entry equality, removal by address, lookup of a team by name, exchange of entry contents and a
 * fresh league.
 */
#include "core/league/league.h"

#include "core/text/unicode.h"

#include <utility>

namespace kelvora {

// Compares every stored field except RatingDiff.
bool operator==(const TMatchEntry &a, const TMatchEntry &b)
{
    return a.Day == b.Day && a.Month == b.Month && a.Year == b.Year && a.Round == b.Round
        && a.HomeTeam == b.HomeTeam && a.AwayTeam == b.AwayTeam && a.HomeGoals == b.HomeGoals
        && a.AwayGoals == b.AwayGoals && a.HomeWinPct == b.HomeWinPct && a.DrawPct == b.DrawPct
        && a.AwayWinPct == b.AwayWinPct && a.TailValue == b.TailValue
        && a.OpeningOdds == b.OpeningOdds && a.ClosingOdds == b.ClosingOdds && a.Tip == b.Tip
        && a.Shots == b.Shots;
}

bool TMatchList::Remove(const TMatchEntry *entry)
{
    for (auto it = Entries.begin(); it != Entries.end(); ++it) {
        // Matched by address, not content: of two equal entries only the one pointed at goes, and
        // a pointer into another list finds nothing.
        if (&*it == entry) {
            Entries.erase(it);
            return true;
        }
    }
    return false;
}

int FindTeam(const TLeague &league, const QString &name)
{
    for (int k = 1; k <= league.TeamCount; ++k) {
        // The case-insensitive pass takes precedence over the 8-bit pass, and within each pass the
        // lowest team number wins.
        if (league.Teams[k].Name.compare(name, Qt::CaseInsensitive) == 0)
            return k;
    }
    // Then names whose 8-bit forms are equal byte for byte, so names that WideToAnsi turns into
    // the same bytes still find each other.
    const QByteArray wanted = WideToAnsi(name);
    for (int k = 1; k <= league.TeamCount; ++k) {
        if (WideToAnsi(league.Teams[k].Name) == wanted)
            return k;
    }
    return 0;
}

void SwapEntryContents(TMatchEntry &a, TMatchEntry &b) noexcept
{
    SwapWord(a.Day, b.Day);
    SwapWord(a.Month, b.Month);
    SwapWord(a.Year, b.Year);
    SwapWord(a.Round, b.Round);
    SwapWord(a.HomeTeam, b.HomeTeam);
    SwapWord(a.AwayTeam, b.AwayTeam);
    SwapWord(a.HomeGoals, b.HomeGoals);
    SwapWord(a.AwayGoals, b.AwayGoals);
    SwapWord(a.HomeWinPct, b.HomeWinPct);
    SwapWord(a.DrawPct, b.DrawPct);
    SwapWord(a.AwayWinPct, b.AwayWinPct);
    SwapDouble(a.RatingDiff, b.RatingDiff);
    SwapWord(a.TailValue, b.TailValue);
    std::swap(a.OpeningOdds, b.OpeningOdds);
    std::swap(a.ClosingOdds, b.ClosingOdds);
    // Shots are not exchanged; they stay with their entry.
    std::swap(a.Tip, b.Tip);
}

TLeague NewLeague()
{
    return TLeague {};
}

} // namespace kelvora
