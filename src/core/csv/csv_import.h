#pragma once

#include "core/error.h"
#include "core/league/league.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

namespace kelvora {

// The field separators the import offers.
inline constexpr QChar CSVComma = QLatin1Char(',');
inline constexpr QChar CSVSemicolon = QLatin1Char(';');
inline constexpr QChar CSVSpace = QLatin1Char(' ');
inline constexpr QChar CSVTab = QLatin1Char('\t');

// The largest CSV file the import reads. A league holds at most 3600 matches, a
// few hundred kilobytes of lines; this leaves room for long extra fields.
inline constexpr qint64 MaxCSVFileSize = 16 * 1024 * 1024;

// The outcome of reading a CSV file of matches. Nothing in it touches an open
// league; ApplyCSVImport does that, and only for a successful import.
struct TCSVImportResult
{
    bool Success = false;
    // On failure: what is wrong (Error.Message, without the line number) and
    // where: the offending line of the file (a skipped header line counts as
    // line 1), or nowhere when the file could not be opened or read. Text from
    // the file is quoted in the message only as a short, printable excerpt.
    TLoadError Error;
    // The wizard's LineNo: the offending line, or 0 when the file could not be
    // opened or read.
    int LineNo() const { return Error.Where ? int(Error.Where.Value) : 0; }
    // On success: the team names, team k at index k - 1, in order of first appearance.
    QStringList TeamNames;
    // On success: one entry per data line, in reverse order of the file.
    TMatchList Matches;
};

// Field n (counted from 1) of a line: the text between the (n-1)-th and the n-th
// separator. A field the line does not have is empty; n below 1 gives field 1.
QString GetCSVField(const QString &line, QChar separator, int n);

// Reads the match lines in `bytes`. The text is UTF-8 (a leading byte-order mark
// is skipped) or, when it is not valid UTF-8, Windows-1252. Lines end with LF or
// CRLF; a line break after the last line adds no line. With `headerRow` the first
// line is skipped unseen. The first malformed line (bad number or date piece,
// 61st team), the 3601st entry or a round above 3600 fails the whole import.
TCSVImportResult ImportCSVData(const QByteArray &bytes, QChar separator, bool headerRow);

// Reads the file as ImportCSVData does. A file that cannot be opened or read,
// that is not a regular file or that is larger than MaxCSVFileSize fails with no
// line (LineNo() 0) and a message naming the file and the reason; nothing is
// read from a file refused for its kind or size.
TCSVImportResult ImportCSVFile(const QString &fileName, QChar separator, bool headerRow);

// Puts a successful import into a league: the match list is replaced by the
// imported entries, TeamCount and the team names are set and every team's
// Position becomes 0. Other league settings stay. Does nothing for a failed import.
void ApplyCSVImport(const TCSVImportResult &result, TLeague &league, TMatchList &list);

} // namespace kelvora
