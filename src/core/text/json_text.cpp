/*
 * Writes JSON as indented UTF-8, four spaces per nesting level and one member or element per line.
 * Counts holds one entry per open object or array, the number written so far; it picks the
 * separator and the indent. AfterKey marks that the next value continues the key's line. Begin and
 * End calls must pair, and Finish hands the text over and empties the buffer.
 */
#include "core/text/json_text.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <charconv>
#include <iterator>

namespace kelvora {

// Inside two open containers, this writes 8 spaces.
void TJsonWriter::Indent()
{
    Text.append(4 * Counts.size(), ' ');
}

// A value in an array goes on a line of its own; one after a key follows it.
void TJsonWriter::StartValue()
{
    // A value after a key stays on the key's line, so the flag is consumed and nothing is written.
    if (AfterKey) {
        AfterKey = false;
        return;
    }
    // A top-level value gets no separator and no indent.
    if (Counts.empty())
        return;
    // The first member gets only a newline; later ones get a comma first. The count is bumped
    // here.
    Text += Counts.back()++ == 0 ? "\n" : ",\n";
    Indent();
}

// Needs an open container. The name is written as given, without escaping. AfterKey keeps the
// following value on this line.
void TJsonWriter::Key(const char *name)
{
    Text += Counts.back()++ == 0 ? "\n" : ",\n";
    Indent();
    Text += '"';
    Text += name;
    Text += "\": ";
    AfterKey = true;
}

void TJsonWriter::BeginObject()
{
    StartValue();
    Text += '{';
    // Starts at zero so the first member goes on a new line without a comma.
    Counts.push_back(0);
}

void TJsonWriter::BeginArray()
{
    StartValue();
    Text += '[';
    Counts.push_back(0);
}

void TJsonWriter::Close(char bracket)
{
    // Popping first lines the bracket up with the line that opened it. An empty container still
    // gets the newline, giving "{" and "}" on separate lines.
    Counts.pop_back();
    Text += '\n';
    Indent();
    Text += bracket;
}

void TJsonWriter::EndObject()
{
    Close('}');
}

void TJsonWriter::EndArray()
{
    Close(']');
}

void TJsonWriter::Value(qint64 number)
{
    StartValue();
    // A qint64 has at most 20 characters, so to_chars cannot run out of room.
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    Text.append(digits, end);
}

void TJsonWriter::Value(double number)
{
    StartValue();
    // Goes through QJsonValue, so it prints exactly like a number taken from a parsed document.
    Number(QJsonValue(number));
}

void TJsonWriter::Value(bool on)
{
    StartValue();
    Text += on ? "true" : "false";
}

void TJsonWriter::Value(const QString &text)
{
    StartValue();
    String(text);
}

void TJsonWriter::Null()
{
    StartValue();
    Text += "null";
}

void TJsonWriter::Value(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        Value(value.toBool());
        break;
    case QJsonValue::Double:
        // Number writes only the number itself, so the separator is added here. Null and Undefined
        // both fall to null.
        StartValue();
        Number(value);
        break;
    case QJsonValue::String:
        Value(value.toString());
        break;
    case QJsonValue::Array:
        Value(value.toArray());
        break;
    case QJsonValue::Object:
        Value(value.toObject());
        break;
    default:
        Null();
        break;
    }
}

void TJsonWriter::Value(const QJsonArray &array)
{
    BeginArray();
    for (const QJsonValue &value : array)
        Value(value);
    EndArray();
}

void TJsonWriter::Value(const QJsonObject &object)
{
    BeginObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // Keys pass through String, so unlike Key() they are escaped. Members come in
        // QJsonObject's key order.
        Text += Counts.back()++ == 0 ? "\n" : ",\n";
        Indent();
        String(it.key());
        Text += ": ";
        AfterKey = true;
        Value(it.value());
    }
    EndObject();
}

// Qt keeps whole numbers that fit as integers and prints them so; all others
// in its shortest form that reads back the same, infinities and NaN as null.
void TJsonWriter::Number(const QJsonValue &value)
{
    // For example, 3.0 becomes the integer 3 and prints as "3"; 0.1 stays a double and prints as
    // "0.1".
    const QCborValue number = QCborValue::fromJsonValue(value);
    if (number.isInteger()) {
        char digits[24];
        const auto end
            = std::to_chars(std::begin(digits), std::end(digits), number.toInteger()).ptr;
        Text.append(digits, end);
        return;
    }
    const double d = number.toDouble();
    if (qIsFinite(d)) {
        const QByteArray shortest = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        Text.append(shortest.constData(), std::size_t(shortest.size()));
    } else {
        Text += "null";
    }
}

// Quotes, backslashes and control characters escaped; everything else as
// UTF-8, but a lone surrogate as \uXXXX.
void TJsonWriter::String(const QString &text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    Text += '"';
    // Walks the UTF-16 code units; each branch emits one code point.
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *const end = p + text.size();
    while (p != end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            const char escape = u == '"' ? '"'
                : u == '\\'              ? '\\'
                : u == '\b'              ? 'b'
                : u == '\f'              ? 'f'
                : u == '\n'              ? 'n'
                : u == '\r'              ? 'r'
                : u == '\t'              ? 't'
                                         : 0;
            if (escape) {
                Text += '\\';
                Text += escape;
            } else if (u < 0x20) {
                Text += "\\u00";
                Text += Hex[u >> 4];
                Text += Hex[u & 0xf];
            } else {
                Text += char(u);
            }
        } else if (u < 0x800) {
            // Two bytes for U+0080..U+07FF, e.g. U+00E9 gives C3 A9.
            Text += char(0xc0 | (u >> 6));
            Text += char(0x80 | (u & 0x3f));
        } else if (!QChar::isSurrogate(u)) {
            Text += char(0xe0 | (u >> 12));
            Text += char(0x80 | ((u >> 6) & 0x3f));
            Text += char(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
            const char32_t c = QChar::surrogateToUcs4(u, *p++);
            Text += char(0xf0 | (c >> 18));
            Text += char(0x80 | ((c >> 12) & 0x3f));
            Text += char(0x80 | ((c >> 6) & 0x3f));
            Text += char(0x80 | (c & 0x3f));
        } else {
            Text += "\\u";
            Text += Hex[u >> 12];
            Text += Hex[(u >> 8) & 0xf];
            Text += Hex[(u >> 4) & 0xf];
            Text += Hex[u & 0xf];
        }
    }
    Text += '"';
}

QByteArray TJsonWriter::Finish()
{
    // Copies the text out and leaves the buffer empty.
    Text += '\n';
    QByteArray result(Text.data(), qsizetype(Text.size()));
    Text.clear();
    return result;
}

QByteArray IndentedJson(const QJsonObject &object)
{
    // Counts starts empty, so the outer bracket sits at column 0.
    TJsonWriter writer;
    writer.Value(object);
    return writer.Finish();
}

QByteArray IndentedJson(const QJsonArray &array)
{
    TJsonWriter writer;
    writer.Value(array);
    return writer.Finish();
}

} // namespace kelvora
