#pragma once

#include <QString>

namespace kelvora {

// The longest piece of outside text a message quotes.
inline constexpr int MaxQuotedChars = 40;

// `text` with every character that could steer a terminal or reorder what a
// reader sees replaced by U+FFFD: C0 controls, DEL, C1 controls, the line and
// paragraph separators, bidirectional embeddings, overrides and isolates, and
// unpaired surrogates. Everything else stays.
QString PrintableText(const QString &text);

// Text read from a file, ready to stand in a message: between double quotes, its
// first `maxChars` characters (then "…" when there are more), made printable as
// PrintableText does. Looks at no more of `text` than it quotes.
QString QuotedExcerpt(const QString &text, int maxChars = MaxQuotedChars);

} // namespace kelvora
