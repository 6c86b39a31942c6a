/*
 * Checks how text read from files is made fit for messages, and how load errors are formatted.
 * QuotedExcerpt wraps a prefix of at most MaxQuotedChars characters in double quotes and marks a
 * cut with an ellipsis, while PrintableText keeps the full length. Both replace each control,
 * line-separator or direction-override character with U+FFFD. TLoadError::Text and ELeagueFile
 * place the error's location before a final full stop.
 */
#include "core/error.h"
#include "core/io/quoted_text.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelvora;

namespace {

// U+FFFD, the replacement character, takes the place of each character that must not be shown.
const QString Mark = QStringLiteral("\uFFFD");

} // namespace

TEST(QuotedExcerpt, QuotesAShortPrintablePrefix)
{
    const QString forty = QString(40, QLatin1Char('a'));
    // U+1F600 is one character of two UTF-16 code units.
    const QString emoji = QStringLiteral("\U0001F600");
    struct TCase
    {
        const char *Name;
        QString Text;
        QString Expected;
    };
    // The limit here is 40 characters: forty a's are quoted whole, and a 41st character cuts the
    // text and adds an ellipsis. A surrogate pair counts as one character, so 39 a's and one emoji
    // fill the limit, and the second emoji is dropped rather than halved.
    const std::vector<TCase> cases = {
        { "plain", QStringLiteral("Arsenal"), QStringLiteral("\"Arsenal\"") },
        { "empty", QString(), QStringLiteral("\"\"") },
        { "exactly the limit", forty, QLatin1Char('"') + forty + QLatin1Char('"') },
        { "one over the limit", forty + QLatin1Char('b'),
          QLatin1Char('"') + forty + QStringLiteral("\u2026\"") },
        { "terminal title and clear screen", QStringLiteral("\x1b]0;owned\x07\x1b[2J"),
          QLatin1Char('"') + Mark + QStringLiteral("]0;owned") + Mark + Mark
              + QStringLiteral("[2J\"") },
        { "C0, DEL and C1",
          QStringLiteral("a\tb\rc\x7f"
                         "d\u0085e\u009bf"),
          QStringLiteral("\"a") + Mark + QLatin1Char('b') + Mark + QLatin1Char('c') + Mark
              + QLatin1Char('d') + Mark + QLatin1Char('e') + Mark + QStringLiteral("f\"") },
        { "line separator and a right-to-left override", QStringLiteral("x\u2028y\u202Ez\u2067"),
          QStringLiteral("\"x") + Mark + QLatin1Char('y') + Mark + QLatin1Char('z') + Mark
              + QLatin1Char('"') },
        { "letters beyond ASCII stay", QStringLiteral("Malm\u00f6 \u0141\u00f3d\u017a"),
          QStringLiteral("\"Malm\u00f6 \u0141\u00f3d\u017a\"") },
        { "a pair of surrogates is one character and never split",
          QString(39, QLatin1Char('a')) + emoji + emoji,
          QLatin1Char('"') + QString(39, QLatin1Char('a')) + emoji + QStringLiteral("\u2026\"") },
        { "an unpaired surrogate", QString(QChar(0xD800)) + QLatin1Char('x'),
          QLatin1Char('"') + Mark + QStringLiteral("x\"") },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(QuotedExcerpt(c.Text), c.Expected);
    }
}

TEST(QuotedExcerpt, AHugeTextGivesAShortQuote)
{
    const QString huge = QStringLiteral("\x1b[2J") + QString(2 * 1024 * 1024, QLatin1Char('9'));
    const QString quoted = QuotedExcerpt(huge);
    // The result is two quotes, MaxQuotedChars kept characters and one ellipsis. The leading
    // escape character is replaced, so none reaches the result.
    EXPECT_EQ(quoted.size(), 1 + MaxQuotedChars + 1 + 1);
    EXPECT_FALSE(quoted.contains(QChar(0x1b)));
    EXPECT_TRUE(quoted.endsWith(QStringLiteral("\u2026\"")));
}

TEST(PrintableText, ReplacesControlsAndKeepsTheLength)
{
    const QString name = QStringLiteral("/tmp/a\nb\x1b[31m.kvl");
    const QString printable = PrintableText(name);
    EXPECT_EQ(printable,
              QStringLiteral("/tmp/a") + Mark + QLatin1Char('b') + Mark
                  + QStringLiteral("[31m.kvl"));
    // PrintableText does not shorten, so 300 characters pass through unchanged.
    const QString longName(300, QLatin1Char('n'));
    EXPECT_EQ(PrintableText(longName), longName);
}

TEST(LoadError, TextPutsThePlaceBeforeTheFinalFullStop)
{
    struct TCase
    {
        TLoadError Error;
        QString Expected;
    };
    // The place goes in parentheses before a final full stop, or at the end when there is none. An
    // empty place leaves the message unchanged.
    const std::vector<TCase> cases = {
        { { QStringLiteral("Damaged."), TWhere::ByteOffset(52) },
          QStringLiteral("Damaged (byte offset 52).") },
        { { QStringLiteral("the round is empty"), TWhere::Line(3) },
          QStringLiteral("the round is empty (line 3)") },
        { { QStringLiteral("ended early."), TWhere::Record(1501) },
          QStringLiteral("ended early (record 1501).") },
        { { QStringLiteral("Cannot open \"x\": gone."), {} },
          QStringLiteral("Cannot open \"x\": gone.") },
    };
    for (const TCase &c : cases)
        EXPECT_EQ(c.Error.Text(), c.Expected);

    // ELeagueFile keeps the raw error and also carries the formatted text, both as Message and
    // through what().
    const ELeagueFile error(TLoadError { QStringLiteral("Damaged."), TWhere::ByteOffset(4) });
    EXPECT_EQ(error.Message, QStringLiteral("Damaged (byte offset 4)."));
    EXPECT_EQ(error.Error.Message, QStringLiteral("Damaged."));
    EXPECT_EQ(error.Error.Where, TWhere::ByteOffset(4));
    EXPECT_STREQ(error.what(), "Damaged (byte offset 4).");
}
