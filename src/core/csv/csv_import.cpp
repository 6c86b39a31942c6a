/*
 * Turns the bytes of a match CSV in the fixed layout (date, round, home, away, home goals, away
 * goals) into team names and match entries, either as a full import or as a preview of its first
 * lines. The text is decoded and cut into records by DecodeCSVText and SplitRecords, and each data
 * record then goes through ParseMatchLine. ParseMatchLine reads the numbers and the date and gets
 * team numbers from a TTeamCollector that lives for one call, so numbers follow first appearance
 * in the file. Faults inside a line are thrown as EBadCSV and turned into a TLoadError carrying
 * the record's line number. ApplyCSVImport is the step that writes a successful result into a
 * league.
 */
#include "core/csv/csv_import.h"

#include "core/csv/csv_export.h"
#include "core/csv/csv_records.h"
#include "core/error.h"
#include "core/io/file_access.h"
#include "core/io/quoted_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace kelvora {
namespace {

// A whole number within [low, high]: a value outside would not survive its
// 16-bit field or breaks what the rest of the program assumes (round 0 has no
// rating row, goals of 9999 mean "not played").
quint16 RangedNumber(const QString &text, const QString &what, int low, int high)
{
    qint32 value = 0;
    if (!ParseWholeNumber(text, value)) {
        // ParseWholeNumber also fails on empty text, so an empty field is told apart here to give
        // a clearer message.
        if (text.isEmpty())
            throw EBadCSV(QStringLiteral("%1 is empty").arg(what));
        throw EBadCSV(QStringLiteral("%1 %2 is not a whole number").arg(what, QuotedExcerpt(text)));
    }
    // For example, a round of 0 with low 1 fails here, and "12a" has already failed above.
    if (value < low || value > high) {
        throw EBadCSV(
            QStringLiteral("%1 %2 is outside %3..%4")
                .arg(what, QString::number(value), QString::number(low), QString::number(high)));
    }
    // The range check keeps the value within [low, high], so the cast loses nothing while high
    // fits 16 bits.
    return static_cast<quint16>(value);
}

// `where` says which characters of the date hold the piece.
quint16 DatePiece(const QString &date, const QString &piece, const QString &what,
                  const QString &where, int low, int high)
{
    qint32 value = 0;
    // A date too short for the piece gives an empty piece, which fails here as not a whole number.
    if (!ParseWholeNumber(piece, value)) {
        throw EBadCSV(QStringLiteral("the %1 %2 (%3 of the date %4 in field 1) is not a "
                                     "whole number")
                          .arg(what, QuotedExcerpt(piece), where, QuotedExcerpt(date)));
    }
    if (value < low || value > high) {
        // One pass: text from the file must not be taken for a placeholder.
        throw EBadCSV(QStringLiteral("the %1 %2 (%3 of the date %4 in field 1) is outside %5..%6")
                          .arg(what, QString::number(value), where, QuotedExcerpt(date),
                               QString::number(low), QString::number(high)));
    }
    return static_cast<quint16>(value);
}

// Characters `from` (counted from 0) onwards, at most `count` of them, counting
// characters rather than UTF-16 code units.
QString Characters(const QList<uint> &chars, qsizetype from, qsizetype count)
{
    // A negative start occurs for the year of a date under four characters. For example, "5.3"
    // gives from -1, which becomes 0; count becomes min(4, 3) = 3; and "5.3" then fails as a year.
    from = std::max<qsizetype>(from, 0);
    if (from >= chars.size())
        return {};
    count = std::min(count, chars.size() - from);
    // The UCS-4 list holds one 32-bit value per character, which is what fromUcs4 reads.
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData() + from), count);
}

QString TeamLimitText()
{
    return QStringLiteral("a league holds at most %1 teams").arg(MaxTeams);
}

// Collects team names in order of first appearance; names compare exactly.
class TTeamCollector
{
public:
    quint16 NumberOf(const QString &name)
    {
        // The search is linear and exact, so "Ajax" and "ajax" become two teams.
        const qsizetype found = Names.indexOf(name);
        if (found >= 0)
            return static_cast<quint16>(found + 1);
        // The message ends with TeamLimitText, and IsCSVTeamLimitError recognises the error by
        // that ending.
        if (Names.size() >= MaxTeams)
            throw EBadCSV(
                QStringLiteral("a 61st team %1; %2").arg(QuotedExcerpt(name), TeamLimitText()));
        Names.append(name);
        // Team numbers count from 1: the first name gets 1 and the 60th gets 60.
        return static_cast<quint16>(Names.size());
    }

    QStringList Names;
};

// Fills one entry from a data line in the fixed order: round, home goals, away
// goals, date, home team, away team. Throws EBadCSV for the first fault.
TMatchEntry ParseMatchLine(const QStringList &fields, TTeamCollector &teams)
{
    // Fields count from 1, and a field the line lacks reads as empty. A short line therefore fails
    // with an "is empty" message instead of reading past the list.
    const auto field = [&fields](int n) { return n <= fields.size() ? fields[n - 1] : QString(); };
    TMatchEntry entry;
    // The fields are checked in this order, so a line with several faults reports the round first.
    entry.Round = RangedNumber(field(2), QStringLiteral("the round (field 2)"), 1, MaxRound);

    const QString homeGoals = field(5);
    // An empty goal field means not played. Each side is checked on its own, so one empty side
    // beside a given one is accepted.
    entry.HomeGoals = homeGoals.isEmpty()
        ? UnknownGoals
        : RangedNumber(homeGoals, QStringLiteral("the home goals (field 5)"), 0, MaxCSVGoals);
    const QString awayGoals = field(6);
    entry.AwayGoals = awayGoals.isEmpty()
        ? UnknownGoals
        : RangedNumber(awayGoals, QStringLiteral("the away goals (field 6)"), 0, MaxCSVGoals);

    const QString date = field(1);
    const QList<uint> chars = date.toUcs4();
    // The pieces sit at fixed places and the characters between them are never checked.
    // "05.03.2005" gives day 05, month 03 and year 2005, while "5.3.2005" fails because the day
    // piece "5." is no whole number.
    entry.Day = DatePiece(date, Characters(chars, 0, 2), QStringLiteral("day"),
                          QStringLiteral("characters 1-2"), 1, 31);
    entry.Month = DatePiece(date, Characters(chars, 3, 2), QStringLiteral("month"),
                            QStringLiteral("characters 4-5"), 1, 12);
    entry.Year = DatePiece(date, Characters(chars, chars.size() - 4, 4), QStringLiteral("year"),
                           QStringLiteral("the last four characters"), 0, 9999);

    // The teams come last, so a line rejected for its numbers or date adds no name to the
    // collector.
    entry.HomeTeam = teams.NumberOf(TeamNameOf(field(3)));
    entry.AwayTeam = teams.NumberOf(TeamNameOf(field(4)));
    return entry;
}

TLoadError Failure(const TWhere &where, const QString &message)
{
    return { message, where };
}

// Where a header line names the odds fields an export writes: opening 1, X, 2
// and closing 1, X, 2, -1 for a field it lacks.
std::array<int, 6> OddsColumnsOf(const QStringList &header)
{
    // Every column starts as -1, which OddsOf reads as a missing price.
    std::array<int, 6> columns {};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i] = -1;
        for (qsizetype c = 0; c < header.size(); ++c) {
            // There is no break, so when a name appears twice the later column wins.
            if (header[c].trimmed() == CSVOddsColumns()[qsizetype(i)])
                columns[i] = int(c);
        }
    }
    return columns;
}

// Prices as the public format's import reads them: all three a number above 1
// (up to MaxDecimalOdds), else none.
TOdds OddsOf(const QStringList &fields, const std::array<int, 6> &columns, std::size_t first)
{
    // `first` is 0 for the opening prices and 3 for the closing ones.
    std::array<double, 3> prices {};
    for (std::size_t o = 0; o < 3; ++o) {
        const int column = columns[first + o];
        if (column < 0)
            return {};
        bool ok = false;
        prices[o] = fields.value(column).trimmed().toDouble(&ok);
        if (!ok)
            return {};
    }
    const TOdds odds { prices[0], prices[1], prices[2] };
    // Odds never fail a line; prices that do not pass IsKnown are simply dropped.
    return odds.IsKnown() ? odds : TOdds {};
}

} // namespace

bool IsCSVTeamLimitError(const TLoadError &error)
{
    // This works only because TTeamCollector puts TeamLimitText at the very end of its message.
    return error.Message.endsWith(TeamLimitText());
}

QString GetCSVField(const QString &line, QChar separator, int n)
{
    std::vector<TCSVRecord> records;
    try {
        // Only the first record is used, so text after a line break outside quotes is ignored.
        records = SplitRecords(line, separator);
    } catch (const ELoadError &) {
        // An unclosed quote: the line as plain fields.
        return QStringView(line).split(separator).value(std::max(n, 1) - 1).toString();
    }
    // An empty line yields no records at all.
    if (records.empty())
        return {};
    return records.front().Fields.value(std::max(n, 1) - 1);
}

TLoaded<TCSVImport> ImportCSVData(const QByteArray &bytes, QChar separator, bool headerRow)
{
    TCSVEncoding encoding = TCSVEncoding::Utf8;
    std::vector<TCSVRecord> records;
    try {
        // The detected encoding is not used by the import; it is only needed by the decoder's
        // signature.
        records = SplitRecords(DecodeCSVText(bytes, encoding), separator);
    } catch (const ELoadError &error) {
        return Failure(error.Error.Where, error.Error.Message);
    }
    TTeamCollector teams;
    TMatchList matches;
    // A header written by an export may name odds fields; they are read back.
    std::array<int, 6> oddsColumns {};
    // Without a header, all six columns stay -1 and no odds are read.
    oddsColumns.fill(-1);
    // The header record is used only to find odds columns; the loop below skips it.
    if (headerRow && !records.empty())
        oddsColumns = OddsColumnsOf(records.front().Fields);
    bool first = true;
    for (const TCSVRecord &record : records) {
        if (!(headerRow && first)) {
            // The count is checked before the line is parsed, so the first line beyond MaxEntries
            // fails with its own number.
            if (matches.size() >= std::size_t(MaxEntries)) {
                return Failure(TWhere::Line(record.LineNo),
                               QStringLiteral("more than %1 matches; a league holds at most %1")
                                   .arg(MaxEntries));
            }
            try {
                // Prepend puts the newest line first, which reverses the file order. The returned
                // reference lets the odds go into the stored entry.
                TMatchEntry &entry = matches.Prepend(ParseMatchLine(record.Fields, teams));
                entry.OpeningOdds = OddsOf(record.Fields, oddsColumns, 0);
                entry.ClosingOdds = OddsOf(record.Fields, oddsColumns, 3);
            } catch (const EBadCSV &error) {
                // LineNo is the line the record starts on, which matters when a quoted field spans
                // several lines.
                return Failure(TWhere::Line(record.LineNo), error.Message);
            }
        }
        first = false;
    }

    TCSVImport imported;
    imported.TeamNames = teams.Names;
    imported.Matches = std::move(matches);
    return imported;
}

TCSVPreview PreviewCSVData(const QByteArray &bytes, QChar separator, bool headerRow, int maxLines)
{
    TCSVPreview preview;
    std::vector<TCSVRecord> records;
    try {
        // Unlike the import, the preview keeps the detected encoding for display.
        records = SplitRecords(DecodeCSVText(bytes, preview.Encoding), separator);
    } catch (const ELoadError &error) {
        // A quote never closed becomes a single preview line that holds the error and the line it
        // opens on.
        TCSVPreviewLine shown;
        shown.LineNo = int(error.Error.Where.Value);
        shown.Error = error.Error.Message;
        preview.Lines.push_back(std::move(shown));
        return preview;
    }
    // All data records are counted, even those past maxLines. An empty file gives 0, not -1.
    preview.DataLineCount = int(records.size()) - (headerRow && !records.empty() ? 1 : 0);
    TTeamCollector teams;
    bool first = true;
    for (const TCSVRecord &record : records) {
        // Only lines that are shown count toward maxLines, so the header is not counted. A
        // maxLines of 0 or less shows nothing.
        if (int(preview.Lines.size()) >= maxLines)
            break;
        if (!(headerRow && first)) {
            TCSVPreviewLine shown;
            shown.LineNo = record.LineNo;
            try {
                // A fresh collector numbers teams from the first data line, exactly as the import
                // does.
                shown.Entry = ParseMatchLine(record.Fields, teams);
                // Team numbers count from 1, so the name of team n is at index n - 1.
                shown.HomeTeam = teams.Names[shown.Entry.HomeTeam - 1];
                shown.AwayTeam = teams.Names[shown.Entry.AwayTeam - 1];
            } catch (const EBadCSV &error) {
                shown.Error = error.Message;
                preview.Lines.push_back(std::move(shown));
                // The preview stops at the first bad line, because the import would stop there
                // too.
                break;
            }
            preview.Lines.push_back(std::move(shown));
        }
        first = false;
    }
    return preview;
}

TLoaded<QByteArray> ReadCSVFile(const QString &fileName)
{
    try {
        return ReadWholeFile(fileName, MaxCSVFileSize,
                             QCoreApplication::translate("kelvora::CSVImport", "a CSV file"));
    } catch (const EFileAccess &error) {
        // An empty TWhere means the failure has no line, so CSVErrorLine gives 0 for it.
        return TLoadError { error.Message, {} };
    }
}

TLoaded<TCSVImport> ImportCSVFile(const QString &fileName, QChar separator, bool headerRow)
{
    const TLoaded<QByteArray> bytes = ReadCSVFile(fileName);
    // A read failure is passed on unchanged, and no decoding is tried.
    if (!bytes)
        return bytes.Error();
    return ImportCSVData(bytes.Value(), separator, headerRow);
}

int CSVErrorLine(const TLoadError &error)
{
    // Any failure whose place is not a line, such as a file error, gives 0.
    return error.Where.Kind == TWhere::TKind::Line ? int(error.Where.Value) : 0;
}

void ApplyCSVImport(const TLoaded<TCSVImport> &result, TLeague &league, TMatchList &list)
{
    // A failed import leaves both the league and the list as they were.
    if (!result)
        return;
    list.Clear();
    list = result->Matches;
    league.TeamCount = static_cast<quint16>(result->TeamNames.size());
    // League teams count from 1, while the names count from 0. Teams numbered above the new
    // TeamCount are not touched.
    for (int k = 1; k <= league.TeamCount; ++k) {
        league.Teams[k].Name = result->TeamNames[k - 1];
        league.Teams[k].Position = 0;
    }
}

} // namespace kelvora
