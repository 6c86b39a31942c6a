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
    if (error != std::errc())
        return QString::number(value, 'f', decimals);
    QString text = QString::fromLatin1(buffer.data(), end - buffer.data());
    if (decimalPoint != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

int RoundHalfEven(double value)
{
    // The default floating-point rounding mode is to nearest, ties to even.
    return int(std::nearbyint(value));
}

} // namespace kelvora
