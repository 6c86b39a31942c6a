#pragma once

#include "core/league/league.h"
#include "core/league/team_stats.h"

#include <QChar>
#include <QString>

#include <array>
#include <vector>

namespace kelvora {

// Rows of the team comparison below its header row, numbered 1..22.
inline constexpr int CompareRowCount = 22;

// Rows 3, 6, 9, 15 and 18 are about draws; a league without draws leaves them out.
bool IsDrawRow(int row);
// The rows shown, in order.
std::vector<int> CompareRows(bool noDraws);
// A row's caption, without the colon the window adds.
QString CompareCaption(int row);
// What a row's caption explains when the pointer rests on it.
QString CompareHint(int row, bool noDraws);

// One value of the comparison and whether it is set in the fixed-width font.
struct TCompareText
{
    QString Text;
    bool Fixed = false;

    friend bool operator==(const TCompareText &, const TCompareText &) = default;
};
// Index r holds row r (1..22); index 0 is unused.
using TCompareColumn = std::array<TCompareText, CompareRowCount + 1>;

// Result letters (w, d, l in either case) in the language in use, each
// keeping its case.
QString ResultLetters(const QByteArray &results);

// The texts of one team's column, decimals with `decimalPoint`.
TCompareColumn FillTeamColumn(const TTeamStats &stats, QChar decimalPoint);

// Two teams side by side: the left one is the home team of an entry or the
// first of two teams.
struct TComparison
{
    int HomeTeam = 0;
    int AwayTeam = 0;
    QString HomeName;
    QString AwayName;
    bool NoDraws = false;
    TTeamStats HomeStats;
    TTeamStats AwayStats;
};

// The two teams of `entry` as they stood before the entry's round (the entry's
// own result never counts).
TComparison CompareEntry(const TLeague &league, const TMatchList &list, const TMatchEntry &entry);
// Teams `left` and `right` over every played entry.
TComparison CompareTwoTeams(const TLeague &league, const TMatchList &list, int left, int right);

// The comparison as tab-separated text for the clipboard: a header line with
// the two names, then one line per row shown; every line ends in CR LF.
QString ComparisonText(const TComparison &comparison, QChar decimalPoint);

} // namespace kelvora
