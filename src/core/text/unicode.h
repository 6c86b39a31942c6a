#pragma once

#include <QByteArray>
#include <QString>

namespace kelvora {

// The 8-bit code page stands for the system code page of the desktop this
// program's files come from: Windows-1252.

// Converts to 8-bit text after NFC composition; characters the code page
// lacks become '?'.
QByteArray WideToAnsi(const QString &text);

// Converts 8-bit text of the code page to a wide string. Bytes the code page
// leaves undefined map to the same code point (as the platform converter does).
QString AnsiToWide(const QByteArray &text);

// Rewrites a name through the code page and back, twice, so that only
// characters the code page holds remain.
QString RoundTripThroughAnsi(const QString &text);

} // namespace kelvora
