#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace kelvora {

// The text encoding a CSV file is read in.
enum class TCSVEncoding
{
    Utf8,
    Windows1252,
};

// Decodes the whole file: UTF-8 when every byte sequence is valid UTF-8,
// otherwise Windows-1252. A UTF-8 byte-order mark is never part of the data.
QString DecodeCSVText(QByteArray bytes, TCSVEncoding &encoding);

// One record of the file: its fields and the line it starts on.
struct TCSVRecord
{
    int LineNo = 0;
    QStringList Fields;
};

// Splits the text into records. A record ends at LF or CRLF; a break after the
// last record adds none. A field that starts with a double quote is quoted: it
// runs to the next lone quote, "" stands for one quote, and separators and line
// breaks inside it are text. Anything else is read as it stands, quotes
// included, so a file without quoted fields reads exactly as plain lines split
// at the separator. A quote that is never closed fails at the line it opens on.
std::vector<TCSVRecord> SplitRecords(const QString &text, QChar separator);

// The signed whole-number conversion: optional leading blanks, optional sign,
// ASCII digits, nothing after them, within the 32-bit range.
bool ParseWholeNumber(const QString &text, qint32 &value);

// A team name without the blanks and control characters around it: the league
// file reader strips those, so "A" and " A" would become two teams of one name
// after a save and an open.
QString TeamNameOf(const QString &field);

} // namespace kelvora
