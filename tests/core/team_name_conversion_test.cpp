/*
 * Checks ConvertTeamNamesToAscii, which rewrites a league's team names in place and returns a
 * record for each name it changed or deliberately kept, and the report text built from those
 * records. The tests expect letters the code page lacks to fall back to their base letters, and
 * names already within the code page to stay untouched and unreported. A name is kept whole, and
 * reported as kept, when converting it would leave no readable letters or would give two teams the
 * same name.
 */
#include "core/league/team_name_conversion.h"
#include "support/league_builder.h"

#include <gtest/gtest.h>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// Decodes the literal explicitly as UTF-8, so expected names with accented letters compare as the
// intended characters.
QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(ConvertTeamNamesToAscii, LettersTheCodePageLacksBecomeTheirBaseLetters)
{
    // Teams are numbered from 1, so Teams[1] is the first name given, and each record's Team field
    // uses the same numbering.
    TLeague league = MakeLeague({ "Malmö FF", "Beşiktaş", "Wisła Kraków", "Ελλάς", "Arsenal" });
    const std::vector<TTeamNameConversion> conversions = ConvertTeamNamesToAscii(league);

    // This name fits the code page, so it is neither changed nor recorded.
    EXPECT_EQ(league.Teams[1].Name, Utf8("Malmö FF"));
    EXPECT_EQ(league.Teams[2].Name, QStringLiteral("Besiktas"));
    // Only the letter the code page lacks changes; the accented letter the code page has stays as
    // it is.
    EXPECT_EQ(league.Teams[3].Name, Utf8("Wisla Kraków"));
    // Greek has no letter in the code page: "?????" would say nothing.
    EXPECT_EQ(league.Teams[4].Name, Utf8("Ελλάς"));
    EXPECT_EQ(league.Teams[5].Name, QStringLiteral("Arsenal"));

    // Two converted names (teams 2 and 3) and one kept name (team 4), listed in team order; the
    // untouched teams 1 and 5 get no record.
    ASSERT_EQ(conversions.size(), 3u);
    EXPECT_EQ(conversions[0].Team, 2);
    EXPECT_EQ(conversions[0].Before, Utf8("Beşiktaş"));
    EXPECT_EQ(conversions[0].After, QStringLiteral("Besiktas"));
    EXPECT_FALSE(conversions[0].Kept);
    EXPECT_EQ(conversions[1].Team, 3);
    EXPECT_FALSE(conversions[1].Kept);
    EXPECT_EQ(conversions[2].Team, 4);
    // A kept record has After equal to Before: the name stays and is only reported.
    EXPECT_TRUE(conversions[2].Kept);
    EXPECT_EQ(conversions[2].After, Utf8("Ελλάς"));

    // The report quotes a converted name as "before" -> "after" and still mentions each kept name.
    const QString report = TeamNameConversionReport(conversions);
    EXPECT_TRUE(report.contains(Utf8("\"Beşiktaş\" -> \"Besiktas\""))) << report.toStdString();
    EXPECT_TRUE(report.contains(Utf8("\"Ελλάς\""))) << report.toStdString();
}

TEST(ConvertTeamNamesToAscii, NeverGivesTwoTeamsOneName)
{
    // Each would become the other's name; the second also meets the first's result.
    TLeague league = MakeLeague({ "Beşiktaş", "Besiktas", "Şahin", "Sahin", "Gençlerbirliği" });
    const std::vector<TTeamNameConversion> conversions = ConvertTeamNamesToAscii(league);
    for (int a = 1; a <= league.TeamCount; ++a) {
        for (int b = a + 1; b <= league.TeamCount; ++b)
            EXPECT_NE(league.Teams[a].Name.toLower(), league.Teams[b].Name.toLower()) << a << b;
    }
    // Team 1 keeps its name because converting it would equal team 2's name; team 3 is kept for
    // the same reason against team 4.
    EXPECT_EQ(league.Teams[1].Name, Utf8("Beşiktaş"));
    EXPECT_EQ(league.Teams[3].Name, Utf8("Şahin"));
    // Team 5 clashes with no other team, so it converts: only the letter the code page lacks
    // changes.
    EXPECT_EQ(league.Teams[5].Name, Utf8("Gençlerbirligi"));
    int kept = 0;
    for (const TTeamNameConversion &c : conversions)
        kept += c.Kept ? 1 : 0;
    // The two kept records are those of teams 1 and 3.
    EXPECT_EQ(kept, 2);
}

TEST(ConvertTeamNamesToAscii, NamesWithinTheCodePageAreNotReported)
{
    TLeague league = MakeLeague({ "Malmö FF", "Zürich", "?" });
    // Every name fits the code page, so nothing is recorded, and an empty record list gives an
    // empty report.
    EXPECT_TRUE(ConvertTeamNamesToAscii(league).empty());
    EXPECT_TRUE(TeamNameConversionReport({}).isEmpty());
}
