/*
 * Checks team lookup by name, how match entries are classified, and how match lists keep entry
 * addresses. It also checks that swapping two entries moves all of their fields and that text
 * converts both ways between Unicode and a single-byte code page. Each test builds its own league,
 * list or entries from the support builders, and no test shares state with another.
 */
#include "core/league/league.h"
#include "core/text/unicode.h"
#include "support/league_builder.h"

#include <gtest/gtest.h>

using namespace kelvora;
using namespace kelvora::testing;

TEST(FindTeam, FirstPassIgnoresCase)
{
    const TLeague league = MakeLeague({ "Arsenal", "Chelsea" });
    // The results show FindTeam counting teams from 1: the second name gives 2, and an unknown
    // name or an empty league gives 0.
    EXPECT_EQ(FindTeam(league, QStringLiteral("CHELSEA")), 2);
    EXPECT_EQ(FindTeam(league, QStringLiteral("Everton")), 0);
    EXPECT_EQ(FindTeam(TLeague(), QStringLiteral("Arsenal")), 0);
}

TEST(FindTeam, CaseInsensitiveMatchWinsOverAnEarlierCodePageMatch)
{
    // "Bes?ikta?" matches team 1 only after both are reduced to the code page.
    const TLeague league = MakeLeague({ "Be\xC5\x9Fikta\xC5\x9F", "BE?IKTA?" });
    // This query equals the second name when case is ignored, so that pass settles it before the
    // code-page comparison could pick the first name.
    EXPECT_EQ(FindTeam(league, QStringLiteral("Be?ikta?")), 2);
    // This query equals neither name when case is ignored, so it falls through to the code-page
    // comparison, which picks team 1.
    EXPECT_EQ(FindTeam(league, QString::fromUtf8("Be\xC8\x99ikta\xC8\x99")), 1);
}

TEST(MatchList, ClassifiesEntries)
{
    EXPECT_TRUE(Upcoming(1, 1, 2).IsForecast());
    EXPECT_FALSE(Upcoming(1, 1, 2).IsScore());
    // A single UnknownGoals slot still makes a score entry, but one that counts as neither played
    // nor forecast.
    const TMatchEntry partial = Played(1, 1, 2, 2, UnknownGoals);
    EXPECT_TRUE(partial.IsScore());
    EXPECT_FALSE(partial.IsPlayed());
    EXPECT_FALSE(partial.IsForecast());
    EXPECT_TRUE(Played(1, 1, 2, 0, 0).IsPlayed());
}

TEST(MatchList, EntriesKeepTheirAddressesWhileOthersComeAndGo)
{
    TMatchList list;
    // Prepend returns a reference into the list; the two pointers taken here must stay valid
    // through a hundred later insertions and a removal.
    TMatchEntry *first = &list.Prepend(Played(1, 1, 2, 1, 0));
    TMatchEntry *second = &list.Prepend(Played(2, 1, 2, 1, 0));
    for (int i = 0; i < 100; ++i)
        list.Prepend(Upcoming(3, 1, 2));
    EXPECT_TRUE(list.Remove(second));
    // A second removal of the same address reports false instead of removing some other entry.
    EXPECT_FALSE(list.Remove(second));
    EXPECT_EQ(first->Round, 1);
    // 102 entries were added and one was removed.
    EXPECT_EQ(list.size(), 101U);
    list.Clear();
    EXPECT_TRUE(list.empty());
    // Clear on a list that is already empty leaves it empty.
    list.Clear();
    EXPECT_TRUE(list.empty());
}

TEST(MatchList, SwapEntryContentsMovesEveryStoredField)
{
    TMatchEntry a = Played(1, 1, 2, 3, 4);
    a.RatingDiff = 1.5;
    a.TailValue = 9;
    a.HomeWinPct = 10;
    TMatchEntry b = Upcoming(7, 2, 1);
    // The copies are taken before the swap so that each side can be compared with the other's old
    // contents.
    const TMatchEntry oldA = a;
    const TMatchEntry oldB = b;
    SwapEntryContents(a, b);
    EXPECT_EQ(a, oldB);
    EXPECT_EQ(b, oldA);
    // RatingDiff is set only on a, so it must now be found on b.
    EXPECT_EQ(b.RatingDiff, 1.5);
}

TEST(Unicode, WideToAnsiUsesWindows1252AfterComposition)
{
    struct Case
    {
        const char *utf8;
        QByteArray ansi;
    };
    // Each case pairs UTF-8 input with the expected bytes; characters the code page cannot hold
    // come out as '?'.
    const Case cases[] = {
        { "", QByteArray() },
        { "Plain", QByteArray("Plain") },
        { "K\xC3\xB6ln", QByteArray("K\xF6ln") },
        { "Ko\xCC\x88ln", QByteArray("K\xF6ln") }, // decomposed o + diaeresis
        { "\xE2\x82\xAC \xC5\x92", QByteArray("\x80 \x8C") }, // euro sign, OE ligature
        { "\xC5\x81\xC3\xB3\xC4\x91", QByteArray("?\xF3?") },
        { "\xF0\x9F\x98\x80", QByteArray("?") }, // one character outside the BMP gives one '?'
    };
    for (const Case &c : cases)
        EXPECT_EQ(WideToAnsi(QString::fromUtf8(c.utf8)), c.ansi) << c.utf8;
    // The reverse direction turns the single-byte form back into composed characters, including
    // the euro sign.
    EXPECT_EQ(AnsiToWide(QByteArray("K\xF6ln \x80")),
              QString::fromUtf8("K\xC3\xB6ln \xE2\x82\xAC"));
}
