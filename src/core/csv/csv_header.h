#pragma once

#include <QByteArray>
#include <QChar>

namespace kelvora {

// Whether the first line of a CSV file is plainly a header line: it does not
// read as a match, neither its date field nor its round field holds a digit
// ("Date,Round,Home,Away,HG,AG"), and the line after it, if any, reads as a
// match with the same separator. A first line that is merely malformed data
// ("5.3.2005,1,A,B") is not taken for a header.
bool LooksLikeCSVHeader(const QByteArray &bytes, QChar separator);

} // namespace kelvora
