/*
 * Turns a league and its match list into the rows and cells of the Teams, Scores and Forecasts
 * views, names their columns, and sorts rows by one column. ViewColumnIds fixes the column order
 * that the cell builders, captions, comparisons and default sorts all index into, so they must
 * change together. Sorting builds one TSortKey per row from the cell text, or from the entry's
 * goals and the table rank, compares keys field by field and breaks ties by FillIndex. Team names
 * order through a process-wide sort locale, read whenever a sort or comparison builds its name
 * order.
 */
#include "core/views/view_rows.h"

#include "core/league/standings.h"
#include "core/text/unicode.h"

#include <QCollator>
#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <optional>

namespace kelvora {
namespace {

QString Percent(quint16 value)
{
    return QString::number(value) + QLatin1Char('%');
}

QString TeamName(const TLeague &league, quint16 team)
{
    // Team numbers run from 1 to TeamCount; anything else, 0 included, gives an empty name instead
    // of indexing Teams.
    if (team < 1 || team > league.TeamCount)
        return {};
    return league.Teams[team].Name;
}

// The percentage cells of a forecast; all empty while the entry is not forecast.
void AppendPercentCells(QStringList &cells, const TLeague &league, const TMatchEntry &entry)
{
    const bool shown = entry.HasPercentages();
    cells.append(shown ? Percent(entry.HomeWinPct) : QString());
    // The draw cell is left out entirely, not left empty, so the row matches the Forecasts columns
    // of a no-draw league.
    if (!league.NoDraws)
        cells.append(shown ? Percent(entry.DrawPct) : QString());
    cells.append(shown ? Percent(entry.AwayWinPct) : QString());
}

// What a row is sorted by in one column. Only the fields the column compares by
// are set, the rest stay equal for every row, so that comparing keys field by
// field orders rows as the column's rule says. A sort computes each row's key
// once instead of two per comparison.
struct TSortKey
{
    // First holds the primary number or the filled-versus-empty flag; Second holds the tiebreak or
    // the cell's number.
    qint64 First = 0;
    qint64 Second = 0;
    // A name as 8-bit text with a-z folded to A-Z; compared byte by byte, a
    // prefix first. Used in the C locale.
    QByteArray Name;
    // A name in any other locale: its collation key, letter case ignored.
    std::optional<QCollatorSortKey> CollatedName;
    // A date cell rearranged as year, month, day.
    QString Date;
};

int CompareIntegers(qint64 a, qint64 b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareKeys(const TSortKey &a, const TSortKey &b)
{
    // The first unequal field decides, so Points rows with equal points fall through to Second,
    // the negated table rank.
    if (const int first = CompareIntegers(a.First, b.First))
        return first;
    if (const int second = CompareIntegers(a.Second, b.Second))
        return second;
    if (const int name = a.Name.compare(b.Name))
        return name;
    // In the C locale neither key has a collation key and names were already decided by Name; in
    // other locales Name is empty on both sides, so names are decided here.
    if (a.CollatedName && b.CollatedName) {
        if (const int name = a.CollatedName->compare(*b.CollatedName))
            return name;
    }
    return a.Date.compare(b.Date);
}

QByteArray FoldedName(const QString &name)
{
    QByteArray bytes = WideToAnsi(name);
    // Only ASCII letters fold: after WideToAnsi, bytes above 0x7F such as accented letters keep
    // their case.
    for (char &c : bytes) {
        if (c >= 'a' && c <= 'z')
            c = char(c - ('a' - 'A'));
    }
    return bytes;
}

QString Cell(const TViewRow &row, int index)
{
    // A missing cell reads as empty, so it sorts like an unforecast or unpriced one.
    return index < row.Cells.size() ? row.Cells[index] : QString();
}

int GoalsOf(const TViewRow &row, bool home)
{
    // Teams rows have no entry; their Result key is 0:0.
    if (!row.Entry)
        return 0;
    return home ? row.Entry->HomeGoals : row.Entry->AwayGoals;
}

std::optional<QLocale> &SortLocale()
{
    // Empty until SetViewSortLocale is called; shared by every view and every sort in the process.
    static std::optional<QLocale> locale;
    return locale;
}

// How team names are ordered: by the user's locale ("öster" beside "Örebro"),
// or byte by byte with A-Z folded in the C locale, where there is no language
// to follow.
class TNameOrder
{
public:
    TNameOrder()
    {
        const QLocale locale = ViewSortLocale();
        // QLocale::C has no language to collate by, so it keeps the byte order of FoldedName.
        if (locale.language() != QLocale::C) {
            Collator.emplace(locale);
            // Case-insensitive collation makes "örebro" and "Örebro" compare as the same name,
            // leaving the tie to FillIndex.
            Collator->setCaseSensitivity(Qt::CaseInsensitive);
        }
    }

    // Sets exactly one of Name and CollatedName, so within one sort every key uses the same field.
    void SetKey(TSortKey &key, const QString &name) const
    {
        if (Collator)
            key.CollatedName = Collator->sortKey(name);
        else
            key.Name = FoldedName(name);
    }

private:
    std::optional<QCollator> Collator;
};

TSortKey SortKey(TViewColumn column, int index, const TViewRow &row, const TNameOrder &names)
{
    const QString cell = Cell(row, index);
    TSortKey key;
    switch (column) {
    case TViewColumn::Team:
    case TViewColumn::HomeTeam:
    case TViewColumn::AwayTeam:
        names.SetKey(key, cell);
        break;
    case TViewColumn::Wins:
    case TViewColumn::Draws:
    case TViewColumn::Loses:
    case TViewColumn::Matches:
    case TViewColumn::Round:
        // Integer cells; text that is not a number reads as 0.
        key.First = cell.toLongLong();
        break;
    case TViewColumn::Points:
        // Level on points, the table decides: the higher place sorts as more.
        key.First = cell.toLongLong();
        // Rank 0 is the top of the table, so negating it makes the higher place the larger key:
        // ranks 0 and 3 give 0 and -3.
        key.Second = -qint64(row.TableRank);
        break;
    case TViewColumn::Date:
        // "05.03.2004" becomes "20040305", so plain string comparison orders by year, then month,
        // then day; this relies on the fixed two-digit day and month of FormatViewDate.
        key.Date = cell.right(4) + cell.mid(3, 2) + cell.left(2);
        break;
    case TViewColumn::Result:
        // Orders by home goals, then away goals, read from the entry rather than from the cell
        // text.
        key.First = GoalsOf(row, true);
        key.Second = GoalsOf(row, false);
        break;
    case TViewColumn::HomeWin:
    case TViewColumn::Draw:
    case TViewColumn::AwayWin:
    case TViewColumn::ModelHomeWin:
    case TViewColumn::ModelDraw:
    case TViewColumn::ModelAwayWin:
        // An empty cell (not yet forecast) first, then by the number before the '%'.
        if (!cell.isEmpty()) {
            key.First = 1;
            key.Second = (cell.endsWith(QLatin1Char('%')) ? cell.chopped(1) : cell).toInt();
        }
        break;
    case TViewColumn::OddsHome:
    case TViewColumn::OddsDraw:
    case TViewColumn::OddsAway:
    case TViewColumn::FairHome:
    case TViewColumn::FairDraw:
    case TViewColumn::FairAway:
    case TViewColumn::Value:
        // An empty cell (no prices) first, then by the number the cell starts
        // with, to a thousandth.
        if (!cell.isEmpty()) {
            key.First = 1;
            // The first space-separated word counts, '%' dropped, scaled by 1000 and rounded:
            // "2.05" gives 2050, a value cell "+12.3% (1)" gives 12300.
            key.Second = qRound64(
                cell.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('%')).toDouble() * 1000.0);
        }
        break;
    }
    return key;
}

} // namespace

std::vector<TViewColumn> ViewColumnIds(TViewKind kind, bool noDraws, bool modelColumns,
                                       bool oddsColumns)
{
    using C = TViewColumn;
    // The odds columns come last, after whatever the recursive call adds; Teams never gets them.
    // The recursive call drops oddsColumns, so the model branch below can still add its columns
    // first.
    if (kind != TViewKind::Teams && oddsColumns) {
        std::vector<TViewColumn> columns = ViewColumnIds(kind, noDraws, modelColumns);
        columns.push_back(C::OddsHome);
        if (!noDraws)
            columns.push_back(C::OddsDraw);
        columns.push_back(C::OddsAway);
        if (kind == TViewKind::Forecasts) {
            columns.push_back(C::FairHome);
            if (!noDraws)
                columns.push_back(C::FairDraw);
            columns.push_back(C::FairAway);
            columns.push_back(C::Value);
        }
        return columns;
    }
    // The recursive call drops modelColumns and reaches the base lists of the switch.
    if (kind == TViewKind::Forecasts && modelColumns) {
        std::vector<TViewColumn> columns = ViewColumnIds(kind, noDraws);
        columns.push_back(C::ModelHomeWin);
        if (!noDraws)
            columns.push_back(C::ModelDraw);
        columns.push_back(C::ModelAwayWin);
        return columns;
    }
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
    case TViewColumn::ModelHomeWin:
        return QStringLiteral("Model Home");
    case TViewColumn::ModelDraw:
        return QStringLiteral("Model Draw");
    case TViewColumn::ModelAwayWin:
        return QStringLiteral("Model Away");
    case TViewColumn::OddsHome:
        return QStringLiteral("Odds 1");
    case TViewColumn::OddsDraw:
        return QStringLiteral("Odds X");
    case TViewColumn::OddsAway:
        return QStringLiteral("Odds 2");
    case TViewColumn::FairHome:
        return QStringLiteral("Fair 1");
    case TViewColumn::FairDraw:
        return QStringLiteral("Fair X");
    case TViewColumn::FairAway:
        return QStringLiteral("Fair 2");
    case TViewColumn::Value:
        return QStringLiteral("Value");
    }
    return {};
}

// The views' column titles for lupdate; the CSV captions stay English.
[[maybe_unused]] constexpr const char *ViewColumnTitles[] = {
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Team"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Wins"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Draws"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Losses"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Matches"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Points"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Date"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Round"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Home Team"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Away Team"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Result"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Home Win"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Draw"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Away Win"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Model Home"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Model Draw"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Model Away"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Odds 1"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Odds X"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Odds 2"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Fair 1"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Fair X"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Fair 2"),
    QT_TRANSLATE_NOOP("kelvora::ViewColumns", "Value"),
};

QString ViewColumnTitle(TViewColumn column)
{
    // The view says "Losses" while the CSV keeps "Loses"; the text given to translate must match a
    // ViewColumnTitles source string exactly, and toLatin1 loses nothing because every caption is
    // ASCII.
    const QString caption
        = column == TViewColumn::Loses ? QStringLiteral("Losses") : ViewColumnCaption(column);
    return QCoreApplication::translate("kelvora::ViewColumns", caption.toLatin1().constData());
}

QStringList ViewColumns(TViewKind kind, bool noDraws, bool modelColumns, bool oddsColumns)
{
    QStringList captions;
    for (const TViewColumn column : ViewColumnIds(kind, noDraws, modelColumns, oddsColumns))
        captions.append(ViewColumnTitle(column));
    return captions;
}

QString FormatViewDate(quint16 day, quint16 month, quint16 year)
{
    // "%.2d.%.2d.%d" without a printf per row: a refresh formats thousands.
    char text[20];
    char *end = text;
    const auto append = [&end](unsigned value, bool twoDigits) {
        // Zero-pads day and month only; the year is written as it is.
        if (twoDigits && value < 10)
            *end++ = '0';
        // A quint16 has at most five digits (65535), so five bytes suffice for each number, and
        // the whole date takes at most 5 + 1 + 5 + 1 + 5 = 17 of the 20 bytes even for an
        // out-of-range day or month.
        end = std::to_chars(end, end + 5, value).ptr;
    };
    append(day, true);
    *end++ = '.';
    append(month, true);
    *end++ = '.';
    append(year, false);
    return QString::fromLatin1(text, end - text);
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
    // Matches is derived rather than stored: the sum of wins, draws and losses, computed in int.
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
    // A played entry shows its result in one cell; an unplayed one shows the two or three
    // percentage cells instead.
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
        // TableOrder gives team numbers by place; rank maps each team number back to its place,
        // which only the Points sort reads, and is sized one larger because team numbers start at
        // 1.
        const std::vector<int> table = TableOrder(league, list);
        std::vector<int> rank(table.size() + 1, 0);
        for (std::size_t place = 0; place < table.size(); ++place)
            rank[std::size_t(table[place])] = int(place);
        // Rows stop at MaxTeams even if TeamCount is larger, matching ViewRowCount.
        for (int team = 1; team <= league.TeamCount && team <= MaxTeams; ++team) {
            TViewRow row;
            row.Team = team;
            row.FillIndex = int(rows.size());
            row.TableRank = rank[std::size_t(team)];
            row.Cells = TeamRowCells(league, team);
            rows.push_back(std::move(row));
        }
        return rows;
    }
    const bool wantForecasts = kind == TViewKind::Forecasts;
    for (const TMatchEntry &entry : list) {
        // Each entry goes to exactly one of Scores and Forecasts, decided by IsForecast.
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

int ViewRowCount(TViewKind kind, const TLeague &league, const TMatchList &list)
{
    if (kind == TViewKind::Teams)
        return std::min<int>(league.TeamCount, MaxTeams);
    const bool wantForecasts = kind == TViewKind::Forecasts;
    // Counts with the same IsForecast test as BuildViewRows; the Teams count ignores the list.
    return int(std::count_if(list.begin(), list.end(), [&](const TMatchEntry &entry) {
        return entry.IsForecast() == wantForecasts;
    }));
}

QStringList ModelRowCells(const TLeague &league, const TMatchEntry &entry, const TModelFit &fit)
{
    // Played entries and invalid teams still get the full number of empty cells, so the row keeps
    // its width.
    const int cellCount = league.NoDraws ? 2 : 3;
    const bool validTeams = entry.HomeTeam >= 1 && entry.HomeTeam <= league.TeamCount
        && entry.AwayTeam >= 1 && entry.AwayTeam <= league.TeamCount
        && entry.HomeTeam <= fit.TeamCount && entry.AwayTeam <= fit.TeamCount;
    QStringList cells;
    if (entry.IsPlayed() || !validTeams) {
        for (int k = 0; k < cellCount; ++k)
            cells.append(QString());
        return cells;
    }
    const std::array<quint16, 3> percent
        = ModelPercentages(ForecastWithModel(fit, entry.HomeTeam, entry.AwayTeam).Probabilities);
    cells.append(Percent(percent[0]));
    if (!league.NoDraws)
        cells.append(Percent(percent[1]));
    cells.append(Percent(percent[2]));
    return cells;
}

int CompareViewRows(TViewKind kind, bool noDraws, int column, const TViewRow &a, const TViewRow &b,
                    bool modelColumns, bool oddsColumns)
{
    const std::vector<TViewColumn> ids = ViewColumnIds(kind, noDraws, modelColumns, oddsColumns);
    // An out-of-range column compares every pair equal.
    if (column < 0 || column >= int(ids.size()))
        return 0;
    // Reads the sort locale afresh on each call.
    const TNameOrder names;
    return CompareKeys(SortKey(ids[column], column, a, names),
                       SortKey(ids[column], column, b, names));
}

void SortViewRows(TViewKind kind, bool noDraws, std::vector<TViewRow> &rows, int column,
                  bool ascending, bool modelColumns, bool oddsColumns)
{
    const std::vector<TViewColumn> ids = ViewColumnIds(kind, noDraws, modelColumns, oddsColumns);
    // Keys are computed once per row; with an out-of-range column they all stay default, so the
    // sort leaves rows in FillIndex order.
    std::vector<TSortKey> keys(rows.size());
    if (column >= 0 && column < int(ids.size())) {
        const TNameOrder names;
        for (std::size_t r = 0; r < rows.size(); ++r)
            keys[r] = SortKey(ids[column], column, rows[r], names);
    }
    std::vector<std::size_t> order(rows.size());
    for (std::size_t r = 0; r < order.size(); ++r)
        order[r] = r;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        int result = CompareKeys(keys[a], keys[b]);
        if (!ascending)
            result = -result;
        // Direction flips only the key comparison; ties always fall back to ascending FillIndex,
        // which makes the result independent of the rows' previous order even though std::sort is
        // not stable.
        return result != 0 ? result < 0 : rows[a].FillIndex < rows[b].FillIndex;
    });
    std::vector<TViewRow> sorted;
    sorted.reserve(rows.size());
    // Rows are moved, not copied, into their new places, leaving the old vector's rows hollow
    // until it is replaced.
    for (const std::size_t r : order)
        sorted.push_back(std::move(rows[r]));
    rows = std::move(sorted);
}

TViewSort DefaultViewSort(TViewKind kind, bool noDraws)
{
    switch (kind) {
    case TViewKind::Teams:
        // Indices of Points (five or six Teams columns), Round and Date in the base column lists.
        return { noDraws ? 4 : 5, false };
    case TViewKind::Scores:
        return { 1, false };
    case TViewKind::Forecasts:
        return { 0, true };
    }
    return {};
}

void SetViewSortLocale(const QLocale &locale)
{
    SortLocale() = locale;
}

QLocale ViewSortLocale()
{
    // QLocale() is the program's default locale at the time of the call.
    return SortLocale().value_or(QLocale());
}

} // namespace kelvora
