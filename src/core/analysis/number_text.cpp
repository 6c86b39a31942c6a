/*
 * Formats numbers as text with exact halves rounded to the even neighbour. FixedText goes through
 * std::to_chars, QuotientText works in exact 128-bit integer arithmetic, and RoundHalfEven uses
 * the floating-point rounding mode.
 */
#include "core/analysis/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace kelvora {

QString FixedText(double value, int decimals, QChar decimalPoint)
{
    // std::to_chars formats as printf does in the C locale, whatever the
    // process's locale is, and rounds the exact binary value.
    std::array<char, 400> buffer {};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    // Only a failed conversion reaches Qt's formatter.
    if (error != std::errc())
        return QString::number(value, 'f', decimals);
    QString text = QString::fromLatin1(buffer.data(), end - buffer.data());
    if (decimalPoint != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

QString QuotientText(qint64 numerator, qint64 denominator, int decimals, QChar decimalPoint)
{
    Q_ASSERT(denominator != 0 && decimals >= 0 && decimals <= 9);
    const bool negative = numerator != 0 && ((numerator < 0) != (denominator < 0));
    quint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Magnitudes are taken in unsigned 128 bits, so the most negative qint64 negates without
    // overflow and its magnitude times 10^9 still fits.
    const unsigned __int128 scaled
        = (unsigned __int128)(numerator < 0 ? -(unsigned __int128)numerator
                                            : (unsigned __int128)numerator)
        * scale;
    const unsigned __int128 divisor
        = denominator < 0 ? -(unsigned __int128)denominator : (unsigned __int128)denominator;
    unsigned __int128 quotient = scaled / divisor;
    // Comparing twice the remainder with the divisor decides the rounding without fractions: 5/2
    // with 0 decimals gives quotient 2 and a tie, and 2 is even, so it stays 2; 7/2 gives 3 and a
    // tie, so it becomes 4.
    const unsigned __int128 twiceRemainder = 2 * (scaled % divisor);
    if (twiceRemainder > divisor || (twiceRemainder == divisor && (quotient & 1) != 0))
        ++quotient;
    QString text = negative ? QStringLiteral("-") : QString();
    // The scaled quotient splits into a whole part and a fraction. For -1/3 with 2 decimals, 100/3
    // is 33 with remainder 1; twice that is below 3, so the text is "-0.33".
    text += QString::number(quint64(quotient / scale));
    if (decimals > 0) {
        text += decimalPoint;
        text += QStringLiteral("%1").arg(quint64(quotient % scale), decimals, 10, QLatin1Char('0'));
    }
    return text;
}

int RoundHalfEven(double value)
{
    // The default floating-point rounding mode is to nearest, ties to even.
    return int(std::nearbyint(value));
}

} // namespace kelvora
