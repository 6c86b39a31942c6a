#pragma once

#include "core/csv/csv_records.h"
#include "core/error.h"
#include "core/league/league.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace kelvora {

// The field separators the import offers.
inline constexpr QChar CSVComma = QLatin1Char(',');
inline constexpr QChar CSVSemicolon = QLatin1Char(';');
inline constexpr QChar CSVSpace = QLatin1Char(' ');
inline constexpr QChar CSVTab = QLatin1Char('\t');

// The largest CSV file the import reads. A league holds at most 3600 matches, a
// few hundred kilobytes of lines; this leaves room for long extra fields.
inline constexpr qint64 MaxCSVFileSize = 16 * 1024 * 1024;

// The highest goal count a line may give; 9999 (UnknownGoals) means "not played"
// and is written as an empty field.
inline constexpr int MaxCSVGoals = UnknownGoals - 1;

// What reading a CSV file of matches gives. Nothing in it touches an open
// league; ApplyCSVImport does that, and only for a successful import.
//
// A failed import's TLoadError says what is wrong (Message, without the line
// number) and where: the offending line of the file (a skipped header line
// counts as line 1), or nowhere when the file could not be opened or read.
// Text from the file is quoted in the message only as a short, printable
// excerpt.
struct TCSVImport
{
    // The team names, team k at index k - 1, in order of first appearance.
    QStringList TeamNames;
    // One entry per data line, in reverse order of the file.
    TMatchList Matches;
};

// The line a failed import stopped at, or 0 when the file could not be opened
// or read.
int CSVErrorLine(const TLoadError &error);

// Field n (counted from 1) of a line: the text between the (n-1)-th and the n-th
// separator, a quoted field ("a, ""b""") without its quotes. A field the line does
// not have is empty; n below 1 gives field 1.
QString GetCSVField(const QString &line, QChar separator, int n);

// Reads the match lines in `bytes`. The text is UTF-8 (a leading byte-order mark
// is skipped) or, when it is not valid UTF-8, Windows-1252. Lines end with LF or
// CRLF; a line break after the last line adds no line. A field that starts with a
// double quote runs to the closing quote and may hold separators, line breaks and
// doubled quotes (RFC 4180); every other field is read as it stands, so a file
// without quoted fields reads as plain lines. A quote never closed fails at the
// line it opens on. With `headerRow` the first line is skipped unseen. Team names lose the blanks
// and control characters around them, as the league file reader strips them. The first malformed
// line fails the whole import: a field that is not a whole number, a round outside 1..3600, a goal
// count outside 0..9998 (an empty one means not played), a day outside 1..31, a month
// outside 1..12, a negative year, the 61st team (the message names the limit) or the 3601st entry.
TLoaded<TCSVImport> ImportCSVData(const QByteArray &bytes, QChar separator, bool headerRow);

// Whether the import stopped at the line that would bring a 61st team.
bool IsCSVTeamLimitError(const TLoadError &error);

// One data line as the import reads it.
struct TCSVPreviewLine
{
    // The line's number in the file, a skipped header line counted.
    int LineNo = 0;
    // Empty when the line reads; otherwise why the import stops at this line.
    QString Error;
    // When the line reads: the entry (its team numbers count from the first
    // data line) and the names of its two teams.
    TMatchEntry Entry;
    QString HomeTeam;
    QString AwayTeam;
};

// What the import would read from `bytes`, for showing before it runs.
struct TCSVPreview
{
    TCSVEncoding Encoding = TCSVEncoding::Utf8;
    // The lines the import would read as matches (the header line not counted).
    int DataLineCount = 0;
    // The first data lines, at most the number asked for, ending at the first
    // malformed line if it comes that early.
    std::vector<TCSVPreviewLine> Lines;
};

// Reads the first `maxLines` data lines of `bytes` exactly as ImportCSVData does.
TCSVPreview PreviewCSVData(const QByteArray &bytes, QChar separator, bool headerRow, int maxLines);

// The bytes of a CSV file, or why they cannot be read: not a regular file,
// larger than MaxCSVFileSize, or refused by the system (no line).
TLoaded<QByteArray> ReadCSVFile(const QString &fileName);

// Reads the file as ImportCSVData does. A file that cannot be opened or read,
// that is not a regular file or that is larger than MaxCSVFileSize fails with no
// line (CSVErrorLine 0) and a message naming the file and the reason; nothing is
// read from a file refused for its kind or size.
TLoaded<TCSVImport> ImportCSVFile(const QString &fileName, QChar separator, bool headerRow);

// Puts a successful import into a league: the match list is replaced by the
// imported entries, TeamCount and the team names are set and every team's
// Position becomes 0. Other league settings stay. Does nothing for a failed import.
void ApplyCSVImport(const TLoaded<TCSVImport> &result, TLeague &league, TMatchList &list);

} // namespace kelvora
