/*
 * Matches the form of a match's two teams against a fixed table of thirty patterns and returns the
 * outcome shares of the best match. Each pattern is a set of inclusive bounds on win and loss
 * runs, win rates and matches since a win. InitProfileTable fills the table once from a constant
 * list. SelectProfile then tests every row with ProfileMatches and keeps the one whose largest
 * share is highest. A side set to NoBound is not checked, so a row constrains only the criteria it
 * names.
 */
#include "core/forecast/profile.h"

namespace kelvora {

namespace {

// An unsigned 16-bit field compared with signed 32-bit bounds.
bool WithinBounds(const TProfileBounds &bounds, quint16 value)
{
    // Both bounds are inclusive, so AtLeast(3) accepts 3 and above, and a side equal to NoBound is
    // not checked at all.
    const qint32 v = value;
    if (bounds.Min != NoBound && v < bounds.Min)
        return false;
    if (bounds.Max != NoBound && v > bounds.Max)
        return false;
    return true;
}

bool RateWithinBounds(const TProfileBounds &bounds, double rate)
{
    // With these comparisons a NaN rate fails neither bound, since every comparison with NaN is
    // false.
    if (bounds.Min != NoBound && double(bounds.Min) > rate)
        return false;
    if (bounds.Max != NoBound && double(bounds.Max) < rate)
        return false;
    return true;
}

// Any leaves both sides at NoBound; AtLeast and AtMost each set one side and leave the other open.
constexpr TProfileBounds Any {};
constexpr TProfileBounds AtLeast(qint32 n)
{
    return { n, NoBound };
}
constexpr TProfileBounds AtMost(qint32 n)
{
    return { NoBound, n };
}

} // namespace

bool ProfileMatches(const TProfileEntry &profile, const TTeamStats &home, const TTeamStats &away)
{
    // Every criterion is evaluated; a profile matches when none fails.
    bool matches = WithinBounds(profile.HomeWinSequence, home.WinSequence);
    matches &= WithinBounds(profile.AwayLossSequence, away.LossSequence);
    matches &= WithinBounds(profile.AwayWinSequence, away.WinSequence);
    matches &= WithinBounds(profile.HomeLossSequence, home.LossSequence);
    matches &= RateWithinBounds(profile.HomeWinRate, WinRate(home));
    matches &= RateWithinBounds(profile.AwayWinRate, WinRate(away));
    matches &= WithinBounds(profile.AwaySinceWin, away.SinceWin);
    matches &= WithinBounds(profile.HomeSinceWin, home.SinceWin);
    return matches;
}

quint8 LargestShare(quint8 a, quint8 b, quint8 c)
{
    quint8 m = a;
    if (b > m)
        m = b;
    if (c > m)
        m = c;
    return m;
}

void TProfileTable::InitProfileTable()
{
    // Rows are reset before they are filled, so calling InitProfileTable again rebuilds the same
    // table.
    Rows.fill(TProfileEntry {});

    // A local row layout that follows TProfileEntry's criteria in field order, so the constant
    // list can be written one brace line per row.
    struct TRow
    {
        TProfileBounds HomeWinSequence, AwayLossSequence, AwayWinSequence, HomeLossSequence,
            HomeWinRate, AwayWinRate, AwaySinceWin, HomeSinceWin;
        quint8 Home, Draw, Away;
    };
    // Rows 1-20 favour the home team, rows 21-30 the away team. Row 2 adds up to
    // 98 and row 5 has no draw share; both are used as they are.
    static constexpr TRow Table[ProfileCount] = {
        { AtLeast(3), AtLeast(3), Any, Any, Any, Any, Any, Any, 78, 15, 7 },
        { AtLeast(2), AtLeast(2), Any, Any, Any, Any, Any, Any, 65, 22, 11 },
        { Any, Any, Any, Any, AtLeast(65), AtMost(35), Any, Any, 69, 20, 11 },
        { Any, Any, Any, Any, AtLeast(75), AtMost(25), Any, Any, 69, 17, 14 },
        { AtLeast(4), AtLeast(4), Any, Any, Any, Any, Any, Any, 90, 0, 10 },
        { AtLeast(4), Any, Any, Any, Any, Any, Any, Any, 65, 17, 18 },
        { AtLeast(5), Any, Any, Any, Any, Any, Any, Any, 70, 16, 14 },
        { AtLeast(6), Any, Any, Any, Any, Any, Any, Any, 71, 16, 13 },
        { AtLeast(7), Any, Any, Any, Any, Any, Any, Any, 76, 13, 11 },
        { AtLeast(4), Any, Any, Any, Any, Any, AtLeast(4), Any, 76, 14, 10 },
        { AtLeast(5), Any, Any, Any, Any, Any, AtLeast(5), Any, 81, 15, 4 },
        { AtLeast(3), Any, Any, Any, Any, Any, AtLeast(5), Any, 70, 20, 10 },
        { AtLeast(3), Any, Any, Any, Any, Any, AtLeast(6), Any, 71, 18, 11 },
        { AtLeast(3), Any, Any, Any, Any, Any, AtLeast(8), Any, 81, 10, 9 },
        { AtLeast(2), Any, Any, Any, Any, Any, AtLeast(8), Any, 68, 20, 12 },
        { AtLeast(2), Any, Any, Any, AtLeast(50), Any, AtLeast(8), Any, 81, 12, 7 },
        { AtLeast(2), Any, Any, Any, AtLeast(50), Any, AtLeast(6), Any, 76, 17, 7 },
        { AtLeast(2), Any, Any, Any, AtLeast(50), Any, AtLeast(5), Any, 70, 21, 9 },
        { AtLeast(2), Any, Any, Any, AtLeast(50), Any, AtLeast(4), Any, 71, 19, 10 },
        { AtLeast(2), Any, Any, Any, AtLeast(50), AtMost(20), AtLeast(4), Any, 75, 16, 9 },
        { Any, Any, AtLeast(4), Any, Any, Any, Any, AtLeast(4), 34, 21, 45 },
        { Any, Any, AtLeast(4), AtLeast(4), Any, Any, Any, Any, 25, 19, 56 },
        { Any, Any, AtLeast(3), AtLeast(3), Any, Any, Any, Any, 26, 29, 45 },
        { Any, Any, AtLeast(3), AtLeast(3), AtMost(20), Any, Any, Any, 20, 26, 54 },
        { Any, Any, AtLeast(3), AtLeast(3), AtMost(30), Any, Any, Any, 20, 30, 50 },
        { Any, Any, AtLeast(3), AtLeast(3), AtMost(40), AtLeast(60), Any, Any, 25, 22, 53 },
        { Any, Any, AtLeast(2), AtLeast(2), AtMost(40), AtLeast(60), Any, Any, 27, 23, 50 },
        { Any, Any, AtLeast(2), AtLeast(2), AtMost(30), AtLeast(70), Any, Any, 31, 17, 52 },
        { Any, Any, AtLeast(2), AtLeast(2), AtMost(20), AtLeast(80), Any, Any, 33, 16, 51 },
        { Any, Any, AtLeast(4), Any, Any, Any, Any, AtLeast(6), 24, 19, 57 },
    };

    // Table index i fills row i + 1, because Row() numbers rows from 1.
    for (int i = 0; i < ProfileCount; ++i) {
        const TRow &r = Table[i];
        TProfileEntry &p = Rows[std::size_t(i)];
        p.HomeWinSequence = r.HomeWinSequence;
        p.AwayLossSequence = r.AwayLossSequence;
        p.AwayWinSequence = r.AwayWinSequence;
        p.HomeLossSequence = r.HomeLossSequence;
        p.HomeWinRate = r.HomeWinRate;
        p.AwayWinRate = r.AwayWinRate;
        p.AwaySinceWin = r.AwaySinceWin;
        p.HomeSinceWin = r.HomeSinceWin;
        p.HomeShare = r.Home;
        p.DrawShare = r.Draw;
        p.AwayShare = r.Away;
    }
}

TProfileShares TProfileTable::SelectProfile(const TTeamStats &home, const TTeamStats &away,
                                            int *selectedRow) const
{
    // best starts at 0 and is replaced only by a strictly larger share, so among rows with the
    // same largest share the lowest row wins.
    quint8 best = 0;
    int bestRow = 0;
    // Row 5's largest share, 90, is the highest in the table, so whenever row 5 matches (home win
    // run and away loss run both at least 4) it is selected, giving 90/0/10.
    for (int row = 1; row <= ProfileCount; ++row) {
        const TProfileEntry &p = Row(row);
        if (!ProfileMatches(p, home, away))
            continue;
        const quint8 m = LargestShare(p.HomeShare, p.DrawShare, p.AwayShare);
        if (m > best) {
            best = m;
            bestRow = row;
        }
    }
    // The row number is written even when nothing matched, as 0.
    if (selectedRow)
        *selectedRow = bestRow;
    // Row 0 means no match, which gives 0, 0, 0 shares; ForecastWithForm then falls back on the
    // teams' runs.
    if (bestRow == 0)
        return {};
    const TProfileEntry &p = Row(bestRow);
    return { p.HomeShare, p.DrawShare, p.AwayShare };
}

} // namespace kelvora
