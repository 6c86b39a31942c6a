#include "core/csv/csv_records.h"

#include "core/error.h"
#include "core/text/unicode.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <limits>

namespace kelvora {

// Decodes the whole file: UTF-8 when every byte sequence is valid UTF-8,
// otherwise Windows-1252. A UTF-8 byte-order mark is never part of the data.
QString DecodeCSVText(QByteArray bytes, TCSVEncoding &encoding)
{
    static const QByteArray Bom("\xEF\xBB\xBF", 3);
    if (bytes.startsWith(Bom))
        bytes.remove(0, Bom.size());
    // Stateless: a sequence cut short at the end of the file is an error, not
    // a character held back for input that never comes.
    // ConvertInitialBom: the mark was removed above; a second one is text,
    // which the decoder would otherwise drop unseen.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless
                               | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    encoding = TCSVEncoding::Utf8;
    if (decoder.hasError()) {
        text = AnsiToWide(bytes);
        encoding = TCSVEncoding::Windows1252;
    }
    return text;
}

// Splits the text into records. A record ends at LF or CRLF; a break after the
// last record adds none. A field that starts with a double quote is quoted: it
// runs to the next lone quote, "" stands for one quote, and separators and line
// breaks inside it are text. Anything else is read as it stands, quotes
// included, so a file without quoted fields reads exactly as plain lines split
// at the separator. A quote that is never closed fails at the line it opens on.
std::vector<TCSVRecord> SplitRecords(const QString &text, QChar separator)
{
    std::vector<TCSVRecord> records;
    const qsizetype size = text.size();
    qsizetype i = 0;
    int lineNo = 1;
    while (i < size) {
        TCSVRecord record;
        record.LineNo = lineNo;
        bool recordEnded = false;
        while (!recordEnded) {
            QString field;
            if (i < size && text[i] == QLatin1Char('"')) {
                const int openedOn = lineNo;
                ++i;
                for (;;) {
                    if (i >= size) {
                        throw ELoadError(TLoadError {
                            QCoreApplication::translate(
                                "kelvora::CSVImport", "field %1 opens a quote that is never closed")
                                .arg(record.Fields.size() + 1),
                            TWhere::Line(openedOn) });
                    }
                    const QChar c = text[i++];
                    if (c == QLatin1Char('"')) {
                        if (i < size && text[i] == QLatin1Char('"')) {
                            field += c;
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == QLatin1Char('\n'))
                        ++lineNo;
                    field += c;
                }
            }
            // The unquoted field, or what follows a closing quote.
            const qsizetype start = i;
            while (i < size && text[i] != separator && text[i] != QLatin1Char('\n'))
                ++i;
            field += QStringView(text).mid(start, i - start);
            if (i >= size || text[i] == QLatin1Char('\n')) {
                if (field.endsWith(QLatin1Char('\r')))
                    field.chop(1);
                recordEnded = true;
                if (i < size) {
                    ++i;
                    ++lineNo;
                }
            } else {
                ++i; // the separator
            }
            record.Fields.append(field);
        }
        records.push_back(std::move(record));
    }
    return records;
}

// The signed whole-number conversion: optional leading blanks, optional sign,
// ASCII digits, nothing after them, within the 32-bit range.
bool ParseWholeNumber(const QString &text, qint32 &value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == text.size())
        return false;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > qint64(std::numeric_limits<qint32>::max()) + 1)
            return false;
    }
    const qint64 signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<qint32>::max())
        return false;
    value = static_cast<qint32>(signedValue);
    return true;
}

// A team name without the blanks and control characters around it: the league
// file reader strips those, so "A" and " A" would become two teams of one name
// after a save and an open.
QString TeamNameOf(const QString &field)
{
    qsizetype first = 0;
    qsizetype last = field.size();
    while (first < last && field[first].unicode() <= 0x20)
        ++first;
    while (last > first && field[last - 1].unicode() <= 0x20)
        --last;
    return field.mid(first, last - first);
}

} // namespace kelvora
