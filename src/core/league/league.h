#pragma once

#include "core/odds/odds.h"
#include "core/odds/tip.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <list>

class QImage;

namespace kelvora {

// Limits of the data model: the computations keep tables of these sizes.
inline constexpr int MaxTeams = 60;
inline constexpr int MaxEntries = 3600;
inline constexpr int MaxRound = 3600;
// A goal count of this value means "not known" (a match still to be played).
inline constexpr quint16 UnknownGoals = 9999;

struct TTeamEntry
{
    QString Name;
    quint16 Wins = 0;
    quint16 Draws = 0;
    quint16 Losses = 0;
    // 32 bits: 99 points a win over more than 661 wins do not fit 16.
    quint32 Points = 0;
    quint16 Position = 0;
    double Rating = 0.0;
};

struct TLeague
{
    quint16 UpdateId = 0;
    bool EditedAfterDownload = true;
    QString Name;
    QString Description;
    quint16 WinPoints = 3;
    quint16 DrawPoints = 1;
    quint16 LosePoints = 0;
    quint16 TeamCount = 0;
    bool NoDraws = false;
    quint16 DownloadDay = 0;
    quint16 DownloadMonth = 0;
    quint16 DownloadYear = 0;
    // Indexed 1..MaxTeams; element 0 is unused so that team number k is Teams[k].
    std::array<TTeamEntry, MaxTeams + 1> Teams {};
    // The league file of the season before this one, for the score model; empty
    // when none is named. Kept in the additions block.
    QString PreviousSeasonFile;
};

// Shots and shots on target of each side, where a results file gives them.
struct TShots
{
    static constexpr quint16 Unknown = 0xFFFF;
    quint16 Home = Unknown;
    quint16 Away = Unknown;
    quint16 HomeOnTarget = Unknown;
    quint16 AwayOnTarget = Unknown;

    // All four counts given, and no side with more shots on target than shots.
    bool IsKnown() const
    {
        return Home != Unknown && Away != Unknown && HomeOnTarget <= Home && AwayOnTarget <= Away;
    }
    bool operator==(const TShots &) const = default;
};

struct TMatchEntry
{
    quint16 Day = 0;
    quint16 Month = 0;
    quint16 Year = 0;
    quint16 Round = 0;
    quint16 HomeTeam = 0;
    quint16 AwayTeam = 0;
    quint16 HomeGoals = UnknownGoals;
    quint16 AwayGoals = UnknownGoals;
    quint16 HomeWinPct = 0;
    quint16 DrawPct = 0;
    quint16 AwayWinPct = 0;
    double RatingDiff = 0.0;
    quint16 TailValue = 0;
    // Bookmakers' 1X2 prices when known: those a tip could be taken at, and
    // those at kick-off.
    TOdds OpeningOdds;
    TOdds ClosingOdds;
    // The user's bet on the match, if any.
    TTip Tip;
    TShots Shots;

    // Both goal counts unknown: a match still to be played.
    bool IsForecast() const { return HomeGoals == UnknownGoals && AwayGoals == UnknownGoals; }
    // Both goal counts known: the only entries that count for points, ratings and form.
    bool IsPlayed() const { return HomeGoals != UnknownGoals && AwayGoals != UnknownGoals; }
    // Every entry that is not a forecast entry is listed among the scores.
    bool IsScore() const { return !IsForecast(); }
    bool HasPercentages() const { return HomeWinPct != 0 || DrawPct != 0 || AwayWinPct != 0; }
};

// The match list: entries in a significant order, reached from the head.
// Entries keep their addresses while others are added or removed, so views
// may hold pointers to them between refreshes.
class TMatchList
{
public:
    using iterator = std::list<TMatchEntry>::iterator;
    using const_iterator = std::list<TMatchEntry>::const_iterator;

    iterator begin() { return Entries.begin(); }
    iterator end() { return Entries.end(); }
    const_iterator begin() const { return Entries.begin(); }
    const_iterator end() const { return Entries.end(); }

    std::size_t size() const { return Entries.size(); }
    bool empty() const { return Entries.empty(); }

    // Puts a copy of the entry in front of the head and returns it.
    TMatchEntry &Prepend(const TMatchEntry &entry)
    {
        Entries.push_front(entry);
        return Entries.front();
    }

    // Puts a copy of the entry after the last one and returns it.
    TMatchEntry &Append(const TMatchEntry &entry)
    {
        Entries.push_back(entry);
        return Entries.back();
    }

    // Removes the entry at this address; returns false when it is not in the list.
    bool Remove(const TMatchEntry *entry);

    // Removes every entry for which `pred` holds, keeping the others' order;
    // returns how many went.
    template<class Pred> std::size_t RemoveIf(Pred pred) { return Entries.remove_if(pred); }

    void Clear() { Entries.clear(); }

    friend bool operator==(const TMatchList &, const TMatchList &) = default;

private:
    std::list<TMatchEntry> Entries;
};

bool operator==(const TMatchEntry &a, const TMatchEntry &b);

// The number (1..TeamCount) of the team called `name`, or 0 when none matches:
// first a case-insensitive pass, then an exact pass over the 8-bit forms.
int FindTeam(const TLeague &league, const QString &name);

inline void SwapWord(quint16 &a, quint16 &b) noexcept
{
    const quint16 t = a;
    a = b;
    b = t;
}

inline void SwapDouble(double &a, double &b) noexcept
{
    const double t = a;
    a = b;
    b = t;
}

// Exchanges the stored words, RatingDiff, TailValue, prices and tips of two entries; their
// places in the list stay.
void SwapEntryContents(TMatchEntry &a, TMatchEntry &b) noexcept;

// A new league: empty names, points 3/1/0, no teams, edited after download.
TLeague NewLeague();

} // namespace kelvora
