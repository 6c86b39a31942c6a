#pragma once

#include <QChar>
#include <QString>

namespace kelvora {

// `value` with `decimals` decimals, an exact half rounded to the even
// neighbour (the C library's rule; Qt's own formatting rounds halves away from
// zero), with `decimalPoint` as the separator.
QString FixedText(double value, int decimals, QChar decimalPoint = QLatin1Char('.'));

// numerator / denominator (denominator not 0) with `decimals` decimals (0..9),
// rounded from the exact quotient, an exact half to the even neighbour; a
// negative quotient keeps its sign even when it rounds to zero, as FixedText does.
QString QuotientText(qint64 numerator, qint64 denominator, int decimals,
                     QChar decimalPoint = QLatin1Char('.'));

// The nearest whole number, an exact half going to the even neighbour.
int RoundHalfEven(double value);

} // namespace kelvora
