/*
 * Makes outside text fit for a message. AppendPrintable copies characters one at a time, puts
 * U+FFFD in place of steering characters and unpaired surrogates, and stops after a count.
 * PrintableText lets it take everything; QuotedExcerpt caps the count and marks the cut.
 */
#include "core/io/quoted_text.h"

#include <algorithm>

namespace kelvora {
namespace {

constexpr char16_t Replacement = u'\uFFFD';

bool IsSteering(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029
        || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Appends the characters of `text` from the start, at most `maxChars` of them;
// returns whether characters were left over.
bool AppendPrintable(QString &out, const QString &text, qsizetype maxChars)
{
    qsizetype taken = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // Tested before each character, so true means a character remains past the limit. With a
        // limit of 0 (also a negative maxChars from QuotedExcerpt), a nonempty text reports a cut
        // at once: "\"…\"".
        if (taken == maxChars)
            return true;
        const QChar c = text[i];
        // A valid pair counts as one character toward maxChars but adds two code units; a lone
        // half becomes U+FFFD.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[i + 1];
            i += 2;
        } else {
            out += c.isSurrogate() || IsSteering(c.unicode()) ? QChar(Replacement) : c;
            ++i;
        }
        ++taken;
    }
    return false;
}

} // namespace

QString PrintableText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    AppendPrintable(out, text, text.size());
    return out;
}

QString QuotedExcerpt(const QString &text, int maxChars)
{
    QString out;
    out.reserve(maxChars + 3);
    out += QLatin1Char('"');
    const bool cut = AppendPrintable(out, text, std::max(maxChars, 0));
    if (cut)
        out += QChar(u'\u2026');
    out += QLatin1Char('"');
    return out;
}

} // namespace kelvora
