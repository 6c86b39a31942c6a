/*
 * Builds the side-by-side team comparison: a fixed table of 22 rows, each with a translatable
 * caption and hint, whose cells are filled per team from TTeamStats as display texts. CompareEntry
 * and CompareTwoTeams gather both teams' statistics, either before an entry or up to the last
 * played round. FillTeamColumn turns one team's statistics into row texts, and CompareRows picks
 * the rows shown, dropping the draw rows for leagues without draws. ComparisonText chains these
 * steps to produce clipboard text. Row numbers are 1-based throughout: RowTexts is indexed at row
 * - 1, while TCompareColumn is indexed at row.
 */
#include "core/analysis/comparison.h"

#include "core/analysis/number_text.h"
#include "core/league/ratings.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

// This must equal the literal context in every QT_TRANSLATE_NOOP below. Those macros only mark
// strings for extraction and leave them untranslated, and Tr looks each one up under this context
// when it is shown.
constexpr const char *Context = "kelvora::TCompareForm";

struct TRowText
{
    const char *Caption;
    const char *Hint;
};

// Entry r - 1 describes row r, so the order must match the row numbers used by IsDrawRow,
// FillTeamColumn and CompareHint.
constexpr TRowText RowTexts[CompareRowCount] = {
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Matches played"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Number of matches already played by this team") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Wins"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Number and percentage of wins, calculated against all matches") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Draws"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Number and percentage of draws, calculated against all matches") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Losses"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Number and percentage of losses, calculated against all matches") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Home wins"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Number and percentage of home wins, calculated against home matches") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Home draws"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Number and percentage of home draws, calculated against home matches") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Home losses"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Number and percentage of home losses, calculated against home matches") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Away wins"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Number and percentage of away wins, calculated against away matches") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Away draws"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Number and percentage of away draws, calculated against away matches") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Away losses"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Number and percentage of away losses, calculated against away matches") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Average GD"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Average scored - lost goal difference, calculated for all matches") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Average home GD"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Average scored - lost goal difference, calculated for home matches") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Average away GD"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Average scored - lost goal difference, calculated for away matches") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Winning sequence"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Number of consecutive wins up to this match") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Drawing sequence"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Number of consecutive draws up to this match") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Losing sequence"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Number of consecutive losses up to this match") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Since a win"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Number of consecutive matches since the team has won a match") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Since a draw"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Number of consecutive matches since the team has drawn a match") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Since a loss"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Number of consecutive matches since the team has lost a match") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "League history"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Results (Won/Drawn/Lost) of the last 10 league matches; the most recent "
                        "matches are on the right") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Home history"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Results (Won/Drawn/Lost) of the last 10 home matches; the most recent "
                        "matches are on the right") },
    { QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Away history"),
      QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                        "Results (Won/Drawn/Lost) of the last 10 away matches; the most recent "
                        "matches are on the right") },
};

constexpr const char *DrawlessHistoryHints[3] = {
    QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                      "Results (Won/Lost) of the last 10 league matches; the most recent matches "
                      "are on the right"),
    QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                      "Results (Won/Lost) of the last 10 home matches; the most recent matches "
                      "are on the right"),
    QT_TRANSLATE_NOOP("kelvora::TCompareForm",
                      "Results (Won/Lost) of the last 10 away matches; the most recent matches "
                      "are on the right"),
};

// Only the latest 10 results are shown, matching the "last 10" wording of the history hints.
constexpr int HistoryLetters = 10;

QString Tr(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

QString CountText(int count, int of, QChar decimalPoint)
{
    // The count is multiplied by 100 in 64 bits before QuotientText divides it by the total to two
    // decimals, so a large count cannot overflow int.
    return QStringLiteral("%1 (%2 %)")
        .arg(count)
        .arg(QuotientText(qint64(count) * 100, of, 2, decimalPoint));
}

QString TeamName(const TLeague &league, int team)
{
    // Team numbers are 1-based and valid only up to the smaller of TeamCount and MaxTeams. Team 0,
    // or any other number outside that range, yields an empty name instead of reading Teams.
    return team >= 1 && team <= std::min<int>(league.TeamCount, MaxTeams) ? league.Teams[team].Name
                                                                          : QString();
}

} // namespace

bool IsDrawRow(int row)
{
    // These are Draws, Home draws, Away draws, Drawing sequence and Since a draw.
    return row == 3 || row == 6 || row == 9 || row == 15 || row == 18;
}

std::vector<int> CompareRows(bool noDraws)
{
    std::vector<int> rows;
    // Rows come back in ascending order, 22 of them normally and 17 when draws are left out.
    for (int r = 1; r <= CompareRowCount; ++r) {
        if (!noDraws || !IsDrawRow(r))
            rows.push_back(r);
    }
    return rows;
}

QString CompareCaption(int row)
{
    return row >= 1 && row <= CompareRowCount ? Tr(RowTexts[row - 1].Caption) : QString();
}

QString CompareHint(int row, bool noDraws)
{
    if (row < 1 || row > CompareRowCount)
        return {};
    // Only the three history rows change wording without draws. A draw row still returns its usual
    // hint if it is asked for.
    if (noDraws && row >= 20)
        return Tr(DrawlessHistoryHints[row - 20]);
    return Tr(RowTexts[row - 1].Hint);
}

QString ResultLetters(const QByteArray &results)
{
    const QString english = QStringLiteral("WDL");
    // The translated "WDL" must list the letters for win, draw and loss in that order. If it does
    // not have exactly three characters, the letters are returned untranslated.
    const QString shown = QCoreApplication::translate(
        "kelvora::TCompareForm", "WDL",
        "the letters of a win, a draw and a loss in the history rows");
    QString text = QString::fromLatin1(results);
    if (shown.size() != english.size())
        return text;
    for (QChar &letter : text) {
        // The lookup is done on the upper-case letter so that w and W both match, and the original
        // case is then restored. Any character other than W, D or L passes through unchanged.
        const qsizetype k = english.indexOf(letter.toUpper());
        if (k >= 0)
            letter = letter.isLower() ? shown.at(k).toLower() : shown.at(k).toUpper();
    }
    return text;
}

TCompareColumn FillTeamColumn(const TTeamStats &s, QChar decimalPoint)
{
    TCompareColumn column;
    // Cells are written by row number directly, so index 0 stays empty. Only the history rows are
    // marked fixed so their letters line up.
    auto set = [&column](int row, const QString &text, bool fixed = false) {
        column[std::size_t(row)] = { text, fixed };
    };
    const QString noMatches = Tr(QT_TRANSLATE_NOOP("kelvora::TCompareForm", "No matches"));
    // Overall, home and away counts are checked separately, so each percentage and average divides
    // by a non-zero total. An empty group shows "No matches" in all four of its rows.
    const int n = MatchesPlayed(s);
    const int home = s.HomeWins + s.HomeDraws + s.HomeLosses;
    const int away = s.AwayWins + s.AwayDraws + s.AwayLosses;

    set(1, QString::number(n));
    if (n > 0) {
        set(2, CountText(s.HomeWins + s.AwayWins, n, decimalPoint));
        set(3, CountText(s.HomeDraws + s.AwayDraws, n, decimalPoint));
        set(4, CountText(s.HomeLosses + s.AwayLosses, n, decimalPoint));
        // The casts make the sum and difference int arithmetic so the difference can be negative.
        // For example, 10 scored and 14 conceded over 8 matches gives -4, averaged by QuotientText
        // to two decimals.
        const int gd = int(s.HomeGoalsFor) + int(s.AwayGoalsFor) - int(s.HomeGoalsAgainst)
            - int(s.AwayGoalsAgainst);
        set(11, QuotientText(gd, n, 2, decimalPoint));
    } else {
        for (int row : { 2, 3, 4, 11 })
            set(row, noMatches);
    }
    if (home > 0) {
        set(5, CountText(s.HomeWins, home, decimalPoint));
        set(6, CountText(s.HomeDraws, home, decimalPoint));
        set(7, CountText(s.HomeLosses, home, decimalPoint));
        set(12, QuotientText(int(s.HomeGoalsFor) - int(s.HomeGoalsAgainst), home, 2, decimalPoint));
    } else {
        for (int row : { 5, 6, 7, 12 })
            set(row, noMatches);
    }
    if (away > 0) {
        set(8, CountText(s.AwayWins, away, decimalPoint));
        set(9, CountText(s.AwayDraws, away, decimalPoint));
        set(10, CountText(s.AwayLosses, away, decimalPoint));
        set(13, QuotientText(int(s.AwayGoalsFor) - int(s.AwayGoalsAgainst), away, 2, decimalPoint));
    } else {
        for (int row : { 8, 9, 10, 13 })
            set(row, noMatches);
    }

    // Pairs a sequence row with its "since" row, their two counters and the text shown when the
    // result never happened.
    struct TRun
    {
        int SequenceRow;
        int SinceRow;
        quint16 Sequence;
        quint16 Since;
        const char *None;
    };
    const TRun runs[] = {
        { 14, 17, s.WinSequence, s.SinceWin,
          QT_TRANSLATE_NOOP("kelvora::TCompareForm", "No wins") },
        { 15, 18, s.DrawSequence, s.SinceDraw,
          QT_TRANSLATE_NOOP("kelvora::TCompareForm", "No draws") },
        { 16, 19, s.LossSequence, s.SinceLoss,
          QT_TRANSLATE_NOOP("kelvora::TCompareForm", "No losses") },
    };
    for (const TRun &run : runs) {
        // The team had this result at least once.
        if (run.Since < n) {
            set(run.SequenceRow, QString::number(run.Sequence));
            set(run.SinceRow, QString::number(run.Since));
        } else {
            set(run.SequenceRow, Tr(run.None));
            set(run.SinceRow, Tr(run.None));
        }
    }

    // The overall, home and away histories fill rows 20, 21 and 22 in that order.
    const QByteArray *letters[] = { &s.Results, &s.HomeResults, &s.AwayResults };
    for (int i = 0; i < 3; ++i) {
        const QByteArray &results = *letters[i];
        if (results.isEmpty())
            set(20 + i, noMatches);
        else
            set(20 + i, ResultLetters(results.right(HistoryLetters).toUpper()), true);
    }
    return column;
}

TComparison CompareEntry(const TLeague &league, const TMatchList &list, const TMatchEntry &entry)
{
    TComparison c;
    c.HomeTeam = entry.HomeTeam;
    c.AwayTeam = entry.AwayTeam;
    // An entry whose team numbers are out of range still yields a comparison, with empty names.
    c.HomeName = TeamName(league, c.HomeTeam);
    c.AwayName = TeamName(league, c.AwayTeam);
    c.NoDraws = league.NoDraws;
    TeamStatsBeforeEntry(list, entry, 1, c.HomeStats);
    TeamStatsBeforeEntry(list, entry, 2, c.AwayStats);
    return c;
}

TComparison CompareTwoTeams(const TLeague &league, const TMatchList &list, int left, int right)
{
    TComparison c;
    c.HomeTeam = left;
    c.AwayTeam = right;
    c.HomeName = TeamName(league, left);
    c.AwayName = TeamName(league, right);
    c.NoDraws = league.NoDraws;
    // Both teams are measured up to the same last played round, so their columns cover the same
    // span. Here left fills the Home fields and right fills the Away fields, whoever played at
    // home.
    const quint16 lastRound = LastPlayedRound(list);
    TeamStatsUpToRound(list, lastRound, quint16(left), c.HomeStats);
    TeamStatsUpToRound(list, lastRound, quint16(right), c.AwayStats);
    return c;
}

QString ComparisonText(const TComparison &comparison, QChar decimalPoint)
{
    const QString tab = QStringLiteral("\t");
    // Lines are tab-separated and end in CR LF. CompareRows drives both this text and the window,
    // so the clipboard carries the same rows. The Fixed flag has no effect in plain text.
    const QString lineEnd = QStringLiteral("\r\n");
    const TCompareColumn left = FillTeamColumn(comparison.HomeStats, decimalPoint);
    const TCompareColumn right = FillTeamColumn(comparison.AwayStats, decimalPoint);
    QString text = Tr(QT_TRANSLATE_NOOP("kelvora::TCompareForm", "Teams")) + tab
        + comparison.HomeName + tab + comparison.AwayName + lineEnd;
    for (int row : CompareRows(comparison.NoDraws)) {
        text += CompareCaption(row) + tab + left[std::size_t(row)].Text + tab
            + right[std::size_t(row)].Text + lineEnd;
    }
    return text;
}

} // namespace kelvora
