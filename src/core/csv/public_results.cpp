/*
 * Reads match results from CSV files in one of two ways: files whose header names a division, the
 * date, both teams and the full-time goals, or any CSV whose columns the caller picks in a
 * TColumnMapping. Both paths decode and split the text, then hand the records to ReadMatchRecords.
 * ReadMatchRecords reads each row's date, optional time, team names (through aliases), goals,
 * prices of a chosen prefix and shots. It then sorts the rows by date and time, numbers teams by
 * first appearance in that order and derives each match's round from how many matches its teams
 * have already had. Faults inside a row are thrown as EBadLine and become a TLoadError carrying
 * the row's line. ApplyPublicImport writes a result into a league.
 */
#include "core/csv/public_results.h"

#include "core/csv/csv_import.h"
#include "core/csv/csv_records.h"
#include "core/io/file_access.h"
#include "core/io/quoted_text.h"
#include "core/league/edit_rules.h"

#include <QCoreApplication>
#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace kelvora {

namespace {

int ColumnOf(const QStringList &header, std::initializer_list<const char *> names)
{
    // The names are tried in the order given, so "HomeTeam" is preferred to "Home" wherever each
    // stands. Matching is exact and case-sensitive.
    for (const char *name : names) {
        const qsizetype at = header.indexOf(QLatin1String(name));
        if (at >= 0)
            return int(at);
    }
    return -1;
}

QString FirstPresent(const QStringList &found, std::initializer_list<const char *> wanted)
{
    // The order of `wanted` decides, not the order of the header.
    for (const char *prefix : wanted) {
        if (found.contains(QLatin1String(prefix)))
            return QLatin1String(prefix);
    }
    return {};
}

// One match as read, before rounds and team numbers are given.
struct TPublicRow
{
    // The record's starting line, kept for messages raised after sorting.
    int LineNo = 0;
    int FileOrder = 0;
    // The date as yyyymmdd, so that 12/08/2023 becomes 20230812 and whole-number order is date
    // order.
    int SortDate = 0;
    // Minutes after midnight, used only to order matches on the same day.
    int SortTime = 0;
    TMatchEntry Entry;
    QString HomeTeam;
    QString AwayTeam;
};

// Raised for a fault within one row; ReadMatchRecords catches it and adds the row's line.
class EBadLine : public EKelvora
{
public:
    using EKelvora::EKelvora;
};

// dd/mm/yy or dd/mm/yyyy; two-digit years from 50 on are 19yy.
void ReadDate(const QString &text, TMatchEntry &entry)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    qint32 day = 0;
    qint32 month = 0;
    qint32 year = 0;
    // ParseWholeNumber accepts leading blanks and a sign. A negative day or month is left to the
    // calendar check below.
    const bool numbers = parts.size() == 3 && ParseWholeNumber(parts[0], day)
        && ParseWholeNumber(parts[1], month) && ParseWholeNumber(parts[2], year);
    // The year's length is counted in characters of its part, so "23" gives 2 and "2023" gives 4.
    const qsizetype yearDigits = numbers ? parts[2].size() : 0;
    if (!numbers || (yearDigits != 2 && yearDigits != 4) || year < 0) {
        throw EBadLine(
            QCoreApplication::translate("kelvora::PublicResults",
                                        "the date %1 is not written dd/mm/yy or dd/mm/yyyy")
                .arg(QuotedExcerpt(text)));
    }
    if (yearDigits == 2)
        year += year >= 50 ? 1900 : 2000;
    // QDate checks month ranges and month lengths, so "30/02/2021" fails here.
    if (!QDate(year, month, day).isValid())
        throw EBadLine(QCoreApplication::translate("kelvora::PublicResults",
                                                   "the date %1 is no day of the calendar")
                           .arg(QuotedExcerpt(text)));
    // Every piece has passed the checks above, so each fits its 16-bit field.
    entry.Day = quint16(day);
    entry.Month = quint16(month);
    entry.Year = quint16(year);
}

// Minutes after midnight of "hh:mm"; 0 for an empty or unreadable time, which
// only orders matches of one day.
int ReadTime(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    qint32 hours = 0;
    qint32 minutes = 0;
    // No range is checked; a time that reads wrongly only changes the order within a day.
    if (parts.size() != 2 || !ParseWholeNumber(parts[0], hours)
        || !ParseWholeNumber(parts[1], minutes))
        return 0;
    // "15:00" gives 900.
    return hours * 60 + minutes;
}

quint16 ReadGoals(const QString &text, const char *column)
{
    // Some seasons' files write goals as "2.0"; a fraction of zeros is a whole number.
    QString whole = text.trimmed();
    const qsizetype point = whole.indexOf(QLatin1Char('.'));
    // point > 0 keeps ".0" as it is, so it fails as no whole number. "2." has an empty fraction,
    // stays as it is, and fails too.
    if (point > 0) {
        const QString fraction = whole.mid(point + 1);
        if (!fraction.isEmpty() && std::all_of(fraction.begin(), fraction.end(), [](QChar c) {
                return c == QLatin1Char('0');
            })) {
            // "2.0" and "2.00" both become "2", while "2.5" stays and fails below.
            whole.truncate(point);
        }
    }
    qint32 goals = 0;
    // The limit MaxCSVGoals lies below UnknownGoals, so a file cannot spell "not played" as a
    // number.
    if (!ParseWholeNumber(whole, goals) || goals < 0 || goals > MaxCSVGoals) {
        throw EBadLine(
            QCoreApplication::translate(
                "kelvora::PublicResults",
                "the goal count %1 in %2 is not a whole number within 0..%3")
                .arg(QuotedExcerpt(text), QLatin1String(column), QString::number(MaxCSVGoals)));
    }
    return quint16(goals);
}

double ReadPrice(const QString &text)
{
    bool ok = false;
    const double price = text.trimmed().toDouble(&ok);
    // An unreadable price becomes 0, and the whole triple then stands or falls by IsKnown.
    return ok ? price : 0.0;
}

// The prices in three columns of a line; unknown (all zero) unless all three read.
TOdds ReadOdds(const QStringList &fields, const std::array<int, 3> &columns)
{
    // Checking only the first column is enough, because each path gives either all three columns
    // or none. OddsColumns is only used with prefixes that have H, D and A, and
    // ImportMappedResults rejects a partial choice.
    if (columns[0] < 0)
        return {};
    const TOdds odds { ReadPrice(fields.value(columns[0])), ReadPrice(fields.value(columns[1])),
                       ReadPrice(fields.value(columns[2])) };
    return odds.IsKnown() ? odds : TOdds {};
}

// The columns PH, PD and PA of a prefix; none for an empty prefix.
std::array<int, 3> OddsColumns(const QStringList &header, const QString &prefix)
{
    // An empty prefix means no odds of that kind are read.
    if (prefix.isEmpty())
        return { -1, -1, -1 };
    return { int(header.indexOf(prefix + QLatin1Char('H'))),
             int(header.indexOf(prefix + QLatin1Char('D'))),
             int(header.indexOf(prefix + QLatin1Char('A'))) };
}

// Shots of a played match; unknown unless all four counts read as whole
// numbers below the unknown mark, none on target above its shots.
TShots ReadShots(const TColumnMapping &columns, const QStringList &fields)
{
    TShots shots;
    // Each column is paired with the field it fills, so one loop reads all four counts.
    const std::array<std::pair<int, quint16 *>, 4> counts { {
        { columns.HomeShots, &shots.Home },
        { columns.AwayShots, &shots.Away },
        { columns.HomeShotsOnTarget, &shots.HomeOnTarget },
        { columns.AwayShotsOnTarget, &shots.AwayOnTarget },
    } };
    for (const auto &[column, count] : counts) {
        // One missing column means no shots at all, rather than some of them.
        if (column < 0)
            return {};
        bool ok = false;
        const int value = fields.value(column).trimmed().toInt(&ok);
        // A negative count, a count at the unknown mark or text that is not a number drops all
        // four counts.
        if (!ok || value < 0 || value >= TShots::Unknown)
            return {};
        *count = quint16(value);
    }
    return shots.IsKnown() ? shots : TShots {};
}

bool AllEmpty(const QStringList &fields)
{
    // A line of blanks or bare separators, such as ",,,,", is skipped without error.
    return std::all_of(fields.begin(), fields.end(),
                       [](const QString &field) { return field.trimmed().isEmpty(); });
}

TLoadError Failure(const TWhere &where, const QString &message)
{
    return { message, where };
}

} // namespace

std::optional<TPublicColumns> ReadPublicColumns(const QStringList &header)
{
    TPublicColumns columns;
    columns.Date = ColumnOf(header, { "Date" });
    columns.Time = ColumnOf(header, { "Time" });
    columns.HomeTeam = ColumnOf(header, { "HomeTeam", "Home" });
    columns.AwayTeam = ColumnOf(header, { "AwayTeam", "Away" });
    columns.HomeGoals = ColumnOf(header, { "FTHG", "HG" });
    columns.AwayGoals = ColumnOf(header, { "FTAG", "AG" });
    columns.HomeShots = ColumnOf(header, { "HS" });
    columns.AwayShots = ColumnOf(header, { "AS" });
    columns.HomeShotsOnTarget = ColumnOf(header, { "HST" });
    columns.AwayShotsOnTarget = ColumnOf(header, { "AST" });
    // The division (Div, or Country and League) tells these files from a header
    // a user wrote over Kelvora's own layout, which has a round and no division.
    const bool division = ColumnOf(header, { "Div", "Country", "League" }) >= 0;
    // A header that names a Round column is refused even when all else matches.
    if (columns.Date < 0 || columns.HomeTeam < 0 || columns.AwayTeam < 0 || columns.HomeGoals < 0
        || columns.AwayGoals < 0 || !division || ColumnOf(header, { "Round" }) >= 0) {
        return std::nullopt;
    }
    for (const QString &name : header) {
        // Any name of two or more characters ending in H is a candidate. For example, "B365H" is
        // kept as prefix "B365" when "B365D" and "B365A" also exist.
        if (name.size() < 2 || !name.endsWith(QLatin1Char('H')))
            continue;
        const QString prefix = name.chopped(1);
        if (header.contains(prefix + QLatin1Char('D'))
            && header.contains(prefix + QLatin1Char('A')))
            columns.OddsPrefixes.append(prefix);
    }
    return columns;
}

bool IsPublicResultsFile(const QByteArray &bytes)
{
    TCSVEncoding encoding = TCSVEncoding::Utf8;
    // Only the first line is decoded, so its encoding is guessed from that line alone.
    const qsizetype lineEnd = bytes.indexOf('\n');
    const QString first = DecodeCSVText(lineEnd < 0 ? bytes : bytes.left(lineEnd), encoding);
    // The line is split at plain commas, with no quote handling, and only the ends of the line are
    // trimmed. That trim also drops a CR before the LF.
    return ReadPublicColumns(first.trimmed().split(QLatin1Char(','))).has_value();
}

QString DefaultOddsPrefix(const QStringList &found)
{
    // These common prefixes are tried in this order of preference.
    const QString preferred = FirstPresent(found, { "Avg", "BbAv", "PS", "B365" });
    if (!preferred.isEmpty())
        return preferred;
    // Market maxima and closing prices are no opening price a tipster could take.
    for (const QString &prefix : found) {
        if (!prefix.startsWith(QLatin1String("Max")) && !prefix.startsWith(QLatin1String("BbMx"))
            && !prefix.endsWith(QLatin1Char('C'))) {
            return prefix;
        }
    }
    return {};
}

QString DefaultClosingOddsPrefix(const QStringList &found)
{
    // No fallback: without one of these prefixes, no closing prices are read.
    return FirstPresent(found, { "AvgC", "PSC", "B365C" });
}

namespace {

// The names goal columns go by in messages.
struct TGoalColumnNames
{
    // The public path gives header names such as "FTHG", and the mapped path gives a description
    // of the chosen column.
    const char *Home;
    const char *Away;
};

// Reads the match records after the first `firstRecord` ones into `result`,
// whose prefixes are already set.
TLoaded<TPublicImport> ReadMatchRecords(const std::vector<TCSVRecord> &records,
                                        std::size_t firstRecord, const TColumnMapping &columns,
                                        const TTeamAliases &aliases, TGoalColumnNames goalNames,
                                        TPublicImport result)
{
    std::vector<TPublicRow> rows;
    for (std::size_t r = firstRecord; r < records.size(); ++r) {
        const TCSVRecord &record = records[r];
        // Blank rows neither fail nor count toward MaxEntries.
        if (AllEmpty(record.Fields))
            continue;
        // The count is checked before reading, so the first non-blank row beyond MaxEntries fails
        // with its own line.
        if (rows.size() >= std::size_t(MaxEntries)) {
            return Failure(
                TWhere::Line(record.LineNo),
                QCoreApplication::translate("kelvora::PublicResults",
                                            "more than %1 matches; a league holds at most %1")
                    .arg(MaxEntries));
        }
        // value() gives an empty string for a column the row lacks.
        const auto field = [&record](int column) { return record.Fields.value(column); };
        TPublicRow row;
        row.LineNo = record.LineNo;
        row.FileOrder = int(rows.size());
        try {
            ReadDate(field(columns.Date), row.Entry);
            row.SortDate = row.Entry.Year * 10000 + row.Entry.Month * 100 + row.Entry.Day;
            // Without a Time column every match of a day sorts at 0, and the stable sort keeps
            // their file order.
            row.SortTime = columns.Time >= 0 ? ReadTime(field(columns.Time)) : 0;
            // Blanks are stripped before alias lookup, so the aliases see names as the league file
            // would hold them.
            row.HomeTeam = aliases.Resolve(TeamNameOf(field(columns.HomeTeam)));
            row.AwayTeam = aliases.Resolve(TeamNameOf(field(columns.AwayTeam)));
            if (row.HomeTeam.isEmpty() || row.AwayTeam.isEmpty())
                throw EBadLine(
                    QCoreApplication::translate("kelvora::PublicResults", "a team name is empty"));
            if (SameTeamName(row.HomeTeam, row.AwayTeam))
                throw EBadLine(
                    QCoreApplication::translate("kelvora::PublicResults", "%1 cannot play itself")
                        .arg(QuotedExcerpt(row.HomeTeam)));
            const QString homeGoals = field(columns.HomeGoals).trimmed();
            const QString awayGoals = field(columns.AwayGoals).trimmed();
            // Both counts must be given or both left empty.
            if (homeGoals.isEmpty() != awayGoals.isEmpty())
                throw EBadLine(QCoreApplication::translate(
                    "kelvora::PublicResults", "one goal count is given without the other"));
            // With both empty, the match counts as not played: no goals are read and the entry
            // keeps its default goals.
            if (!homeGoals.isEmpty()) {
                row.Entry.HomeGoals = ReadGoals(homeGoals, goalNames.Home);
                row.Entry.AwayGoals = ReadGoals(awayGoals, goalNames.Away);
            }
        } catch (const EBadLine &error) {
            return Failure(TWhere::Line(record.LineNo), error.Message);
        }
        // Odds and shots are read outside the try block; a bad value makes them unknown and never
        // fails the row.
        row.Entry.OpeningOdds = ReadOdds(record.Fields, columns.OpeningOdds);
        row.Entry.ClosingOdds = ReadOdds(record.Fields, columns.ClosingOdds);
        // Shots are read only for a played match; the shots of an unplayed one stay unknown.
        if (row.Entry.IsPlayed())
            row.Entry.Shots = ReadShots(columns, record.Fields);
        rows.push_back(std::move(row));
    }

    // The sort is stable, so matches with the same date and time keep their file order.
    std::stable_sort(rows.begin(), rows.end(), [](const TPublicRow &a, const TPublicRow &b) {
        return std::tie(a.SortDate, a.SortTime) < std::tie(b.SortDate, b.SortTime);
    });

    // Team numbers in order of first appearance by date; names that are the
    // same team name are one team.
    std::array<int, MaxTeams + 1> matchesBefore {};
    // Names are compared with SameTeamName. The first spelling met in date order is the one
    // stored.
    const auto numberOf = [&result](const QString &name) -> int {
        for (qsizetype k = 0; k < result.TeamNames.size(); ++k) {
            if (SameTeamName(result.TeamNames[k], name))
                return int(k + 1);
        }
        if (result.TeamNames.size() >= MaxTeams)
            return 0;
        result.TeamNames.append(name);
        return int(result.TeamNames.size());
    };
    for (TPublicRow &row : rows) {
        const int home = numberOf(row.HomeTeam);
        const int away = numberOf(row.AwayTeam);
        // Numbering happens after sorting, so the line reported is that of the earliest-dated
        // match bringing in a team too many. That need not be the last line of the file.
        if (home == 0 || away == 0) {
            return Failure(
                TWhere::Line(row.LineNo),
                QCoreApplication::translate("kelvora::PublicResults",
                                            "a 61st team %1; a league holds at most %2 teams")
                    .arg(QuotedExcerpt(home == 0 ? row.HomeTeam : row.AwayTeam))
                    .arg(MaxTeams));
        }
        row.Entry.HomeTeam = quint16(home);
        row.Entry.AwayTeam = quint16(away);
        // For example, a home side with 3 earlier matches and an away side with 5 gives round 6.
        // Each team's rounds therefore rise strictly in date order.
        row.Entry.Round = quint16(1 + std::max(matchesBefore[home], matchesBefore[away]));
        ++matchesBefore[home];
        ++matchesBefore[away];
        // IsKnown's true or false adds 1 or 0 to each count.
        result.EntriesWithOdds += row.Entry.OpeningOdds.IsKnown();
        result.EntriesWithClosingOdds += row.Entry.ClosingOdds.IsKnown();
        result.EntriesWithShots += row.Entry.Shots.IsKnown();
        // Prepend leaves the list with the latest match first.
        result.Matches.Prepend(row.Entry);
    }
    return result;
}

} // namespace

TLoaded<TPublicImport> ImportPublicResults(const QByteArray &bytes,
                                           const TPublicImportOptions &options)
{
    TCSVEncoding encoding = TCSVEncoding::Utf8;
    std::vector<TCSVRecord> records;
    try {
        // Files of this kind are always read with a comma.
        records = SplitRecords(DecodeCSVText(bytes, encoding), QLatin1Char(','));
    } catch (const ELoadError &error) {
        return Failure(error.Error.Where, error.Error.Message);
    }
    if (records.empty())
        return Failure(TWhere::Line(1),
                       QCoreApplication::translate("kelvora::PublicResults", "the file is empty"));
    QStringList header = records.front().Fields;
    // Names are trimmed so that a column written as " Date" is still found, and OddsColumns below
    // uses the same trimmed names.
    for (QString &name : header)
        name = name.trimmed();
    const std::optional<TPublicColumns> columns = ReadPublicColumns(header);
    if (!columns) {
        return Failure(
            TWhere::Line(1),
            QCoreApplication::translate("kelvora::PublicResults",
                                        "the first line does not name the columns Date, HomeTeam, "
                                        "AwayTeam, FTHG and FTAG"));
    }

    TPublicImport result;
    result.OddsPrefixes = columns->OddsPrefixes;
    // An empty option means the default; a given prefix is used as it stands.
    result.OddsPrefix = options.OddsPrefix.isEmpty() ? DefaultOddsPrefix(columns->OddsPrefixes)
                                                     : options.OddsPrefix;
    result.ClosingOddsPrefix = options.ClosingOddsPrefix.isEmpty()
        ? DefaultClosingOddsPrefix(columns->OddsPrefixes)
        : options.ClosingOddsPrefix;
    for (const QString &prefix : { result.OddsPrefix, result.ClosingOddsPrefix }) {
        // A chosen prefix must be one the header has in full. A default is always among those
        // found or empty, so only a caller's choice can fail here.
        if (!prefix.isEmpty() && !columns->OddsPrefixes.contains(prefix)) {
            return Failure(TWhere::Line(1),
                           QCoreApplication::translate("kelvora::PublicResults",
                                                       "the file has no prices %1H, %1D and %1A")
                               .arg(prefix));
        }
    }
    TColumnMapping mapping;
    mapping.Date = columns->Date;
    mapping.Time = columns->Time;
    mapping.HomeTeam = columns->HomeTeam;
    mapping.AwayTeam = columns->AwayTeam;
    mapping.HomeGoals = columns->HomeGoals;
    mapping.AwayGoals = columns->AwayGoals;
    mapping.OpeningOdds = OddsColumns(header, result.OddsPrefix);
    mapping.ClosingOdds = OddsColumns(header, result.ClosingOddsPrefix);
    mapping.HomeShots = columns->HomeShots;
    mapping.AwayShots = columns->AwayShots;
    mapping.HomeShotsOnTarget = columns->HomeShotsOnTarget;
    mapping.AwayShotsOnTarget = columns->AwayShotsOnTarget;
    // Record 0 is the header, so reading starts at record 1.
    return ReadMatchRecords(records, 1, mapping, options.Aliases, { "FTHG", "FTAG" },
                            std::move(result));
}

TLoaded<TPublicImport> ImportMappedResults(const QByteArray &bytes, const TColumnMapping &mapping,
                                           const TTeamAliases &aliases)
{
    // QT_TRANSLATE_NOOP only marks the text for translation; it is translated below when a message
    // needs it.
    const std::pair<int, const char *> required[] = {
        { mapping.Date, QT_TRANSLATE_NOOP("kelvora::PublicResults", "the date") },
        { mapping.HomeTeam, QT_TRANSLATE_NOOP("kelvora::PublicResults", "the home team") },
        { mapping.AwayTeam, QT_TRANSLATE_NOOP("kelvora::PublicResults", "the away team") },
        { mapping.HomeGoals, QT_TRANSLATE_NOOP("kelvora::PublicResults", "the home goals") },
        { mapping.AwayGoals, QT_TRANSLATE_NOOP("kelvora::PublicResults", "the away goals") },
    };
    // A missing required column fails before the bytes are read, with no line.
    for (const auto &[column, what] : required) {
        if (column < 0)
            return Failure(
                TWhere {},
                QCoreApplication::translate("kelvora::PublicResults", "no column is chosen for %1")
                    .arg(QCoreApplication::translate("kelvora::PublicResults", what)));
    }
    for (const std::array<int, 3> &odds : { mapping.OpeningOdds, mapping.ClosingOdds }) {
        // An odds choice must cover 1, X and 2 or none of them, which ReadOdds relies on when it
        // checks only the first column.
        const auto chosen = std::count_if(odds.begin(), odds.end(), [](int c) { return c >= 0; });
        if (chosen != 0 && chosen != 3)
            return Failure(
                TWhere {},
                QCoreApplication::translate("kelvora::PublicResults",
                                            "odds need a column for each of 1, X and 2"));
    }
    TCSVEncoding encoding = TCSVEncoding::Utf8;
    std::vector<TCSVRecord> records;
    try {
        // The caller's separator is used here, unlike the comma of the public format.
        records = SplitRecords(DecodeCSVText(bytes, encoding), mapping.Separator);
    } catch (const ELoadError &error) {
        return Failure(error.Error.Where, error.Error.Message);
    }
    // The result starts empty, so it names no odds prefixes. The odds columns come straight from
    // the mapping.
    return ReadMatchRecords(records, mapping.HeaderRow ? 1 : 0, mapping, aliases,
                            { "the home goals column", "the away goals column" }, {});
}

TLoaded<TPublicImport> ImportPublicResultsFile(const QString &fileName,
                                               const TPublicImportOptions &options)
{
    const TLoaded<QByteArray> bytes = ReadCSVFile(fileName);
    // A file that cannot be read fails without a line, as the CSV import does.
    if (!bytes)
        return bytes.Error();
    return ImportPublicResults(bytes.Value(), options);
}

void ApplyPublicImport(const TPublicImport &imported, TLeague &league, TMatchList &list)
{
    // The list is replaced and no success check is made, so the caller passes only a finished
    // import.
    list = imported.Matches;
    league.TeamCount = quint16(imported.TeamNames.size());
    // League teams count from 1. Teams numbered above the new TeamCount keep what they had.
    for (int k = 1; k <= league.TeamCount; ++k) {
        league.Teams[k].Name = imported.TeamNames[k - 1];
        league.Teams[k].Position = 0;
    }
}

} // namespace kelvora
