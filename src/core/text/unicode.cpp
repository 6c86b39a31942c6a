/*
 * Converts between wide strings and Windows-1252 bytes, using a table only for bytes 0x80..0x9F,
 * where the code page departs from Latin-1. Encoding composes to NFC first, so a letter followed
 * by a combining mark that the code page holds precomposed becomes one byte.
 */
#include "core/text/unicode.h"

#include <QList>

#include <array>

namespace kelvora {
namespace {

constexpr char ReplacementChar = '?';

// Windows-1252 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x0000, 0x017D, 0x0000, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,
};

char EncodeChar(uint c)
{
    // Below 0x80 and from 0xA0 to 0xFF the byte is the code point itself, so only 0x80..0x9F needs
    // the table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < Cp1252High.size(); ++i) {
        // Slot i holds the character of byte 0x80 + i; a code point found in no slot falls through
        // to '?'.
        if (Cp1252High[i] != 0 && Cp1252High[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return ReplacementChar;
}

} // namespace

QByteArray WideToAnsi(const QString &text)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QByteArray result;
    result.reserve(composed.size());
    for (const uint c : composed.toUcs4())
        result.append(EncodeChar(c));
    return result;
}

QString AnsiToWide(const QByteArray &text)
{
    QString result;
    result.reserve(text.size());
    for (const char byte : text) {
        const auto b = static_cast<unsigned char>(byte);
        if (b >= 0x80 && b < 0xA0 && Cp1252High[b - 0x80] != 0)
            result.append(QChar(Cp1252High[b - 0x80]));
        else
            result.append(QChar(static_cast<char16_t>(b)));
    }
    return result;
}

QString RoundTripThroughAnsi(const QString &text)
{
    return AnsiToWide(WideToAnsi(AnsiToWide(WideToAnsi(text))));
}

} // namespace kelvora
