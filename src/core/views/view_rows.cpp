#include "core/views/view_rows.h"

#include "core/text/unicode.h"

#include <algorithm>

namespace kelvora {
namespace {

QString Percent(quint16 value)
{
    return QString::number(value) + QLatin1Char('%');
}

QString TeamName(const TLeague &league, quint16 team)
{
    if (team < 1 || team > league.TeamCount)
        return {};
    return league.Teams[team].Name;
}

// The percentage cells of a forecast; all empty while the entry is not forecast.
void AppendPercentCells(QStringList &cells, const TLeague &league, const TMatchEntry &entry)
{
    const bool shown = entry.HasPercentages();
    cells.append(shown ? Percent(entry.HomeWinPct) : QString());
    if (!league.NoDraws)
        cells.append(shown ? Percent(entry.DrawPct) : QString());
    cells.append(shown ? Percent(entry.AwayWinPct) : QString());
}

// 8-bit text compared with the letters a-z folded to A-Z and every other byte by
// its code; a prefix comes first.
int CompareNames(const QString &a, const QString &b)
{
    const QByteArray left = WideToAnsi(a);
    const QByteArray right = WideToAnsi(b);
    const auto fold = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : int(byte);
    };
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int diff = fold(left[i]) - fold(right[i]);
        if (diff != 0)
            return diff;
    }
    return int(left.size() - right.size());
}

// The date cell rearranged as year, month, day: its last four characters, its
// characters 4-5 and its first two.
QString DateKey(const QString &date)
{
    return date.right(4) + date.mid(3, 2) + date.left(2);
}

int CompareIntegers(qint64 a, qint64 b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// An empty cell (not yet forecast) first, then by the number before the '%'.
int ComparePercentCells(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return int(!a.isEmpty()) - int(!b.isEmpty());
    QString left = a;
    QString right = b;
    if (left.endsWith(QLatin1Char('%')))
        left.chop(1);
    if (right.endsWith(QLatin1Char('%')))
        right.chop(1);
    return CompareIntegers(left.toInt(), right.toInt());
}

QString Cell(const TViewRow &row, int index)
{
    return index < row.Cells.size() ? row.Cells[index] : QString();
}

int GoalsOf(const TViewRow &row, bool home)
{
    if (!row.Entry)
        return 0;
    return home ? row.Entry->HomeGoals : row.Entry->AwayGoals;
}

} // namespace

std::vector<TViewColumn> ViewColumnIds(TViewKind kind, bool noDraws)
{
    using C = TViewColumn;
    switch (kind) {
    case TViewKind::Teams:
        if (noDraws)
            return { C::Team, C::Wins, C::Loses, C::Matches, C::Points };
        return { C::Team, C::Wins, C::Draws, C::Loses, C::Matches, C::Points };
    case TViewKind::Scores:
        return { C::Date, C::Round, C::HomeTeam, C::AwayTeam, C::Result };
    case TViewKind::Forecasts:
        if (noDraws)
            return { C::Date, C::Round, C::HomeTeam, C::AwayTeam, C::HomeWin, C::AwayWin };
        return { C::Date, C::Round, C::HomeTeam, C::AwayTeam, C::HomeWin, C::Draw, C::AwayWin };
    }
    return {};
}

QString ViewColumnCaption(TViewColumn column)
{
    switch (column) {
    case TViewColumn::Team:
        return QStringLiteral("Team");
    case TViewColumn::Wins:
        return QStringLiteral("Wins");
    case TViewColumn::Draws:
        return QStringLiteral("Draws");
    case TViewColumn::Loses:
        return QStringLiteral("Loses");
    case TViewColumn::Matches:
        return QStringLiteral("Matches");
    case TViewColumn::Points:
        return QStringLiteral("Points");
    case TViewColumn::Date:
        return QStringLiteral("Date");
    case TViewColumn::Round:
        return QStringLiteral("Round");
    case TViewColumn::HomeTeam:
        return QStringLiteral("Home Team");
    case TViewColumn::AwayTeam:
        return QStringLiteral("Away Team");
    case TViewColumn::Result:
        return QStringLiteral("Result");
    case TViewColumn::HomeWin:
        return QStringLiteral("Home Win");
    case TViewColumn::Draw:
        return QStringLiteral("Draw");
    case TViewColumn::AwayWin:
        return QStringLiteral("Away Win");
    }
    return {};
}

QStringList ViewColumns(TViewKind kind, bool noDraws)
{
    QStringList captions;
    for (const TViewColumn column : ViewColumnIds(kind, noDraws))
        captions.append(ViewColumnCaption(column));
    return captions;
}

QString FormatViewDate(quint16 day, quint16 month, quint16 year)
{
    return QString::asprintf("%.2d.%.2d.%d", int(day), int(month), int(year));
}

QStringList TeamRowCells(const TLeague &league, int team)
{
    const TTeamEntry &entry = league.Teams[team];
    QStringList cells;
    cells.append(entry.Name);
    cells.append(QString::number(entry.Wins));
    if (!league.NoDraws)
        cells.append(QString::number(entry.Draws));
    cells.append(QString::number(entry.Losses));
    cells.append(QString::number(int(entry.Wins) + entry.Draws + entry.Losses));
    cells.append(QString::number(entry.Points));
    return cells;
}

QStringList EntryRowCells(const TLeague &league, const TMatchEntry &entry)
{
    QStringList cells;
    cells.append(FormatViewDate(entry.Day, entry.Month, entry.Year));
    cells.append(QString::number(entry.Round));
    cells.append(TeamName(league, entry.HomeTeam));
    cells.append(TeamName(league, entry.AwayTeam));
    if (entry.IsPlayed())
        cells.append(QString::number(entry.HomeGoals) + QLatin1Char(':')
                     + QString::number(entry.AwayGoals));
    else
        AppendPercentCells(cells, league, entry);
    return cells;
}

std::vector<TViewRow> BuildViewRows(TViewKind kind, const TLeague &league, const TMatchList &list)
{
    std::vector<TViewRow> rows;
    if (kind == TViewKind::Teams) {
        for (int team = 1; team <= league.TeamCount && team <= MaxTeams; ++team) {
            TViewRow row;
            row.Team = team;
            row.FillIndex = int(rows.size());
            row.Cells = TeamRowCells(league, team);
            rows.push_back(std::move(row));
        }
        return rows;
    }
    const bool wantForecasts = kind == TViewKind::Forecasts;
    for (const TMatchEntry &entry : list) {
        if (entry.IsForecast() != wantForecasts)
            continue;
        TViewRow row;
        row.Entry = &entry;
        row.FillIndex = int(rows.size());
        row.Cells = EntryRowCells(league, entry);
        rows.push_back(std::move(row));
    }
    return rows;
}

int CompareViewRows(TViewKind kind, bool noDraws, int column, const TViewRow &a, const TViewRow &b)
{
    const std::vector<TViewColumn> ids = ViewColumnIds(kind, noDraws);
    if (column < 0 || column >= int(ids.size()))
        return 0;
    const QString left = Cell(a, column);
    const QString right = Cell(b, column);
    switch (ids[column]) {
    case TViewColumn::Team:
    case TViewColumn::HomeTeam:
    case TViewColumn::AwayTeam:
        return CompareNames(left, right);
    case TViewColumn::Wins:
    case TViewColumn::Draws:
    case TViewColumn::Loses:
    case TViewColumn::Matches:
    case TViewColumn::Points:
    case TViewColumn::Round:
        return CompareIntegers(left.toLongLong(), right.toLongLong());
    case TViewColumn::Date:
        return DateKey(left).compare(DateKey(right));
    case TViewColumn::Result: {
        const int home = CompareIntegers(GoalsOf(a, true), GoalsOf(b, true));
        return home != 0 ? home : CompareIntegers(GoalsOf(a, false), GoalsOf(b, false));
    }
    case TViewColumn::HomeWin:
    case TViewColumn::Draw:
    case TViewColumn::AwayWin:
        return ComparePercentCells(left, right);
    }
    return 0;
}

void SortViewRows(TViewKind kind, bool noDraws, std::vector<TViewRow> &rows, int column,
                  bool ascending)
{
    std::sort(rows.begin(), rows.end(), [&](const TViewRow &a, const TViewRow &b) {
        int order = CompareViewRows(kind, noDraws, column, a, b);
        if (!ascending)
            order = -order;
        return order != 0 ? order < 0 : a.FillIndex < b.FillIndex;
    });
}

TViewSort DefaultViewSort(TViewKind kind, bool noDraws)
{
    switch (kind) {
    case TViewKind::Teams:
        return { noDraws ? 4 : 5, false };
    case TViewKind::Scores:
        return { 1, false };
    case TViewKind::Forecasts:
        return { 0, true };
    }
    return {};
}

} // namespace kelvora
