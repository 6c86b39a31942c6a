/*
 * Checks LeagueFileName, which turns a league name into a file name ending in .kvl and falls back
 * to its second argument when nothing usable is left; the cases cover separators and refused
 * characters, white space, leading dots, and a cap on the name's length in bytes.
 */
#include "core/session/league_file_name.h"

#include <gtest/gtest.h>

using namespace kelvora;

TEST(LeagueFileName, MakesAFileNameOfTheLeagueName)
{
    struct Case
    {
        const char *league;
        const char *file;
    };
    // Blanks left by refused characters and white space merge and are trimmed at both ends, and
    // leading dots go, so "..\\..\\etc" cannot climb out of its folder.
    const Case cases[] = {
        { "England Premier League 2014", "England Premier League 2014.kvl" },
        { "Allsvenskan \xc3\x96rebro", "Allsvenskan \xc3\x96rebro.kvl" },
        // Path separators and the characters other systems refuse become blanks.
        { "Serie A/B 2014", "Serie A B 2014.kvl" },
        { "..\\..\\etc", "etc.kvl" },
        { "What? <League>: \"A|B\"*", "What League A B.kvl" },
        { "  Tabs\tand\nbreaks  ", "Tabs and breaks.kvl" },
        // No hidden file.
        { ".hidden", "hidden.kvl" },
        // Nothing left: the fallback.
        { "", "New League.kvl" },
        { " / . ", "New League.kvl" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LeagueFileName(QString::fromUtf8(c.league), QStringLiteral("New League")),
                  QString::fromUtf8(c.file))
            << c.league;
    }
}

TEST(LeagueFileName, StaysWithinTheFileSystemsLimit)
{
    // 300 copies of a two-byte character make 600 UTF-8 bytes.
    const QString name = LeagueFileName(QString(300, QChar(0x00d6)), QStringLiteral("x"));
    // The cap counts UTF-8 bytes, not characters, and the extension still fits inside it.
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_TRUE(name.endsWith(QStringLiteral(".kvl")));
    EXPECT_TRUE(name.startsWith(QChar(0x00d6)));
}
