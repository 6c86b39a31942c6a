/*
 * Exercises the import of public season result files, and of files read through a caller-supplied
 * column mapping, into a match list, along with team aliases. Each import returns a TLoaded that
 * holds either a TPublicImport or a load error whose text names the offending line, and the tests
 * check both outcomes. Teams are numbered by first appearance in date order. Rounds come from each
 * team's earlier matches, and the list runs latest first.
 */
#include "core/csv/public_results.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelvora;
using namespace Qt::StringLiterals;

namespace {

// Dates out of order, a fixture without goals, the market's closing prices,
// a missing price, a trailing line of bare commas as the real files have.
const char *const SeasonFile
    = "Div,Date,Time,HomeTeam,AwayTeam,FTHG,FTAG,FTR,B365H,B365D,B365A,AvgH,AvgD,AvgA,"
      "MaxH,MaxD,MaxA,AvgCH,AvgCD,AvgCA,BbAHh\n"
      "E0,17/08/2019,15:00,Man United,Chelsea,4,0,H,2.1,3.4,3.6,2.05,3.35,3.55,2.2,3.5,3.8,"
      "2.0,3.4,3.7,-0.5\n"
      "E0,10/08/2019,20:00,Liverpool,Norwich,4,1,H,1.14,9.5,21,1.15,9.0,19.0,1.2,10,23,"
      "1.14,9.6,20.0,-2\n"
      "E0,10/08/2019,12:30,Chelsea,Norwich,2,2,D,1.5,4.5,6.5,1.5,4.4,6.3,1.55,4.7,7,,,,-1\n"
      "E0,24/08/19,,Norwich,Man United,,,,4.2,3.8,1.8,4.1,3.7,1.85,4.4,3.9,1.9,,,,0.5\n"
      ",,,,,,,,,,,,,,,,,,,,\n";

// Copies the list into a vector so entries can be indexed in the list's own order.
std::vector<TMatchEntry> InListOrder(const TMatchList &list)
{
    return { list.begin(), list.end() };
}

} // namespace

TEST(PublicResultsTest, ReadsASeasonWithRoundsTeamsAndPrices)
{
    const TLoaded<TPublicImport> result = ImportPublicResults(SeasonFile, {});
    ASSERT_TRUE(result) << result.Error().Text().toStdString();
    // Each listed prefix has H, D and A columns in the header, and BbAHh is not listed. With empty
    // options Avg is chosen for opening prices and AvgC for closing ones.
    EXPECT_EQ(result->OddsPrefixes, QStringList({ u"B365"_s, u"Avg"_s, u"Max"_s, u"AvgC"_s }));
    EXPECT_EQ(result->OddsPrefix, u"Avg"_s);
    EXPECT_EQ(result->ClosingOddsPrefix, u"AvgC"_s);
    // First appearance in date order: 12:30 before 20:00 on 10/08.
    EXPECT_EQ(result->TeamNames,
              QStringList({ u"Chelsea"_s, u"Norwich"_s, u"Liverpool"_s, u"Man United"_s }));
    // All four lines carry Avg prices but only the first two carry AvgC, so the other entries read
    // 0.0 for closing prices.
    EXPECT_EQ(result->EntriesWithOdds, 4);
    EXPECT_EQ(result->EntriesWithClosingOdds, 2);

    const std::vector<TMatchEntry> entries = InListOrder(result->Matches);
    ASSERT_EQ(entries.size(), 4u);
    // Worked: team numbers follow TeamNames, so Chelsea is 1, Norwich 2, Liverpool 3 and Man
    // United 4. The 24/08 fixture pairs Norwich, with two earlier matches, against Man United,
    // with one, so its round is 1 + 2 = 3. Liverpool v Norwich gets 1 + 1 = 2 from Norwich's 12:30
    // match. The two-digit year in 24/08/19 reads as 2019.
    struct Expected
    {
        int Day, Month, Year, Round, Home, Away, HomeGoals, AwayGoals;
        double OpeningHome, ClosingHome;
    };
    // Latest first; the round is 1 + the larger count of the two teams' earlier matches.
    const Expected expected[] = {
        { 24, 8, 2019, 3, 2, 4, UnknownGoals, UnknownGoals, 4.1, 0.0 },
        { 17, 8, 2019, 2, 4, 1, 4, 0, 2.05, 2.0 },
        { 10, 8, 2019, 2, 3, 2, 4, 1, 1.15, 1.14 },
        { 10, 8, 2019, 1, 1, 2, 2, 2, 1.5, 0.0 },
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TMatchEntry &e = entries[i];
        const Expected &x = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.Day, x.Day);
        EXPECT_EQ(e.Month, x.Month);
        EXPECT_EQ(e.Year, x.Year);
        EXPECT_EQ(e.Round, x.Round);
        EXPECT_EQ(e.HomeTeam, x.Home);
        EXPECT_EQ(e.AwayTeam, x.Away);
        EXPECT_EQ(e.HomeGoals, x.HomeGoals);
        EXPECT_EQ(e.AwayGoals, x.AwayGoals);
        EXPECT_DOUBLE_EQ(e.OpeningOdds.Home, x.OpeningHome);
        EXPECT_DOUBLE_EQ(e.ClosingOdds.Home, x.ClosingHome);
    }
    // The latest entry has no goals, so it stands as a forecast while still carrying its opening
    // prices.
    EXPECT_TRUE(entries[0].IsForecast());
}

TEST(PublicResultsTest, ChosenColumnsAndAliases)
{
    // Alias keys match regardless of case: CHELSEA renames the Chelsea read from the file.
    TPublicImportOptions options;
    options.OddsPrefix = u"B365"_s;
    options.ClosingOddsPrefix = u"Max"_s;
    options.Aliases.Set(u"Man United"_s, u"Manchester United"_s);
    options.Aliases.Set(u"CHELSEA"_s, u"Chelsea FC"_s);
    const TLoaded<TPublicImport> result = ImportPublicResults(SeasonFile, options);
    ASSERT_TRUE(result) << result.Error().Text().toStdString();
    EXPECT_EQ(
        result->TeamNames,
        QStringList({ u"Chelsea FC"_s, u"Norwich"_s, u"Liverpool"_s, u"Manchester United"_s }));
    // The first entry is the latest fixture, Norwich v Man United, whose B365 and Max prices are
    // read in place of Avg and AvgC.
    const TMatchEntry &latest = *result->Matches.begin();
    EXPECT_EQ(latest.OpeningOdds, (TOdds { 4.2, 3.8, 1.8 }));
    EXPECT_EQ(latest.ClosingOdds, (TOdds { 4.4, 3.9, 1.9 }));

    options.OddsPrefix = u"PS"_s;
    const TLoaded<TPublicImport> missing = ImportPublicResults(SeasonFile, options);
    EXPECT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Error().Text(), u"the file has no prices PSH, PSD and PSA (line 1)"_s);
}

TEST(PublicResultsTest, NewerColumnNamesAndNoOdds)
{
    // This layout names its columns Home, Away, HG and AG, writes a four-digit year and has no
    // price columns, so no prefix is listed or chosen.
    const TLoaded<TPublicImport> result
        = ImportPublicResults("Country,League,Date,Home,Away,HG,AG\n"
                              "Norway,Eliteserien,01/04/2023,Molde,Brann,1,0\n",
                              {});
    ASSERT_TRUE(result) << result.Error().Text().toStdString();
    EXPECT_TRUE(result->OddsPrefixes.isEmpty());
    EXPECT_TRUE(result->OddsPrefix.isEmpty());
    EXPECT_FALSE(result->Matches.begin()->OpeningOdds.IsKnown());
    EXPECT_EQ(result->Matches.begin()->Year, 2023);
}

TEST(PublicResultsTest, RefusesMalformedLinesNamingTheLine)
{
    const QByteArray header = "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG\n";
    struct Case
    {
        const char *Lines;
        const char *Message;
    };
    const Case cases[] = {
        { "", "the file is empty (line 1)" },
        { "E0,01/08/2019,A,B,1,0\n", nullptr },
        { "E0,2019-08-01,A,B,1,0\n",
          "the date \"2019-08-01\" is not written dd/mm/yy or dd/mm/yyyy (line 2)" },
        { "E0,31/02/2019,A,B,1,0\n", "the date \"31/02/2019\" is no day of the calendar (line 2)" },
        { "E0,01/08/2019,A,,1,0\n", "a team name is empty (line 2)" },
        { "E0,01/08/2019,A, a ,1,0\n", "\"A\" cannot play itself (line 2)" },
        { "E0,01/08/2019,A,B,1,\n", "one goal count is given without the other (line 2)" },
        { "E0,01/08/2019,A,B,1,0\nE0,02/08/2019,B,A,x,1\n",
          "the goal count \"x\" in FTHG is not a whole number within 0..9998 (line 3)" },
        { "E0,01/08/2019,A,B,2.0,0.00\n", nullptr },
        { "E0,01/08/2019,A,B,2.5,0\n",
          "the goal count \"2.5\" in FTHG is not a whole number within 0..9998 (line 2)" },
    };
    for (const Case &c : cases) {
        // An empty case gives an empty file rather than a bare header, so its message is about an
        // empty file.
        const QByteArray bytes = *c.Lines ? header + c.Lines : QByteArray();
        const TLoaded<TPublicImport> result = ImportPublicResults(bytes, {});
        // A null message marks a case that must import.
        if (!c.Message) {
            EXPECT_TRUE(result.Ok()) << c.Lines;
            continue;
        }
        EXPECT_FALSE(result.Ok()) << c.Lines;
        EXPECT_EQ(result.Error().Text().toStdString(), c.Message);
    }
    const TLoaded<TPublicImport> notPublic
        = ImportPublicResults("Round;Date;Home;Away\n1;01.08.2019;A;B\n", {});
    EXPECT_FALSE(notPublic.Ok());
    EXPECT_TRUE(
        notPublic.Error().Message.startsWith(u"the first line does not name the columns"_s));
    // A file whose first line is a match rather than column names is not recognized.
    EXPECT_FALSE(IsPublicResultsFile("1,01.08.2019,A,B,1,0\n"));
    // Kelvora's own layout under a header of the same words.
    EXPECT_FALSE(IsPublicResultsFile("Date,Round,Home,Away,HG,AG\n01.08.2014,1,A,B,1,0\n"));
    // Neither this input nor the next has a match line. This one lacks the Div column; the next
    // has it and is recognized despite a leading UTF-8 byte order mark and a CRLF line ending.
    EXPECT_FALSE(IsPublicResultsFile("Date,HomeTeam,AwayTeam,FTHG,FTAG\n"));
    EXPECT_TRUE(IsPublicResultsFile("\xEF\xBB\xBF"
                                    "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG\r\n"));
}

TEST(PublicResultsTest, SixtyOneTeamsAreRefused)
{
    QByteArray bytes = "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG\n";
    for (int k = 1; k <= 61; k += 2)
        bytes += "X,01/08/2019,T" + QByteArray::number(k) + ",T" + QByteArray::number(k + 1)
            + ",1,0\n";
    const TLoaded<TPublicImport> result = ImportPublicResults(bytes, {});
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.Error().Text(),
              u"a 61st team \"T61\"; a league holds at most 60 teams (line 32)"_s);
}

TEST(TeamAliasesTest, ParseResolveAndWriteBack)
{
    // A line starting with # and blank lines parse without error, and spaces around = are trimmed.
    // The later "man united" line replaces the earlier key regardless of case, which is why MAN
    // UNITED resolves to Manchester Utd. A name with no entry comes back unchanged.
    const TTeamAliases aliases
        = TTeamAliases::Parse(u"# two sources\nMan United = Manchester United\n\n"
                              "Nott'm Forest=Nottingham Forest\nman united = Manchester Utd\n"_s)
              .Value();
    EXPECT_EQ(aliases.Resolve(u"MAN UNITED"_s), u"Manchester Utd"_s);
    EXPECT_EQ(aliases.Resolve(u"Nott'm Forest"_s), u"Nottingham Forest"_s);
    EXPECT_EQ(aliases.Resolve(u"Arsenal"_s), u"Arsenal"_s);
    EXPECT_EQ(TTeamAliases::Parse(aliases.ToText())->Entries(), aliases.Entries());
    const TLoaded<TTeamAliases> bad = TTeamAliases::Parse(u"A = B\nno sign here\n"_s);
    ASSERT_FALSE(bad);
    // The line without an = sign refuses the whole text and is reported by its number.
    EXPECT_EQ(bad.Error().Where, TWhere::Line(2));
}

TEST(MappedResultsTest, ReadsAnotherLayoutAsThePublicOne)
{
    // Semicolons, columns in another order, odds under names of its own.
    const QByteArray file = "Home;Away;When;Goals1;Goals2;P1;PX;P2\n"
                            "Man Utd;Chelsea;17/08/2019;4;0;2.05;3.35;3.55\n"
                            "Liverpool;Norwich;10/08/2019;4;1;1.15;9.0;19\n"
                            "Norwich;Man Utd;24/08/19;;;4.1;3.7;1.85\n";
    // Columns are zero-based positions within a line. The refusal tests below show that -1 means
    // no column is chosen.
    TColumnMapping mapping;
    mapping.Separator = QLatin1Char(';');
    mapping.HomeTeam = 0;
    mapping.AwayTeam = 1;
    mapping.Date = 2;
    mapping.HomeGoals = 3;
    mapping.AwayGoals = 4;
    mapping.OpeningOdds = { 5, 6, 7 };
    TTeamAliases aliases;
    aliases.Set(u"Man Utd"_s, u"Manchester United"_s);
    const TLoaded<TPublicImport> result = ImportMappedResults(file, mapping, aliases);
    ASSERT_TRUE(result) << result.Error().Text().toStdString();
    // In date order, 10/08 brings Liverpool and Norwich and 17/08 brings Man Utd, renamed by the
    // alias, and Chelsea.
    EXPECT_EQ(result->TeamNames,
              QStringList({ u"Liverpool"_s, u"Norwich"_s, u"Manchester United"_s, u"Chelsea"_s }));
    EXPECT_EQ(result->EntriesWithOdds, 3);
    const std::vector<TMatchEntry> entries = InListOrder(result->Matches);
    ASSERT_EQ(entries.size(), 3u);
    // Latest first: Norwich's second match and Man Utd's second are round 2.
    EXPECT_EQ(entries[0].Round, 2);
    EXPECT_EQ(entries[0].HomeGoals, UnknownGoals);
    EXPECT_DOUBLE_EQ(entries[0].OpeningOdds.Away, 1.85);
    // The two earlier matches are each team's first, so both are round 1. No closing columns are
    // mapped, so closing odds stay unknown.
    EXPECT_EQ(entries[1].Round, 1);
    EXPECT_EQ(entries[2].Round, 1);
    EXPECT_FALSE(entries[2].ClosingOdds.IsKnown());
}

TEST(MappedResultsTest, RefusesIncompleteMappingsAndNamesBadLines)
{
    const QByteArray file = "d,h,a,x,y,o1,o2,o3\n"
                            "01/08/2020,A,B,1,0,2,3,4\n"
                            "02/08/2020,B,C,one,0,2,3,4\n";
    TColumnMapping whole;
    whole.Date = 0;
    whole.HomeTeam = 1;
    whole.AwayTeam = 2;
    whole.HomeGoals = 3;
    whole.AwayGoals = 4;
    struct Case
    {
        const char *name;
        TColumnMapping mapping;
        QString message;
    };
    TColumnMapping noDate = whole;
    noDate.Date = -1;
    TColumnMapping twoPrices = whole;
    // Odds need all three columns, so leaving one out refuses the mapping even though the other
    // two are set.
    twoPrices.OpeningOdds = { 5, 6, -1 };
    TColumnMapping noHeader = whole;
    noHeader.HeaderRow = false;
    // Faults of the mapping itself carry no line. Faults in the data name the column by its role,
    // such as the home goals column, rather than by its header word.
    const Case cases[] = {
        { "no date", noDate, u"no column is chosen for the date"_s },
        { "two prices", twoPrices, u"odds need a column for each of 1, X and 2"_s },
        { "bad goals", whole,
          u"the goal count \"one\" in the home goals column is not a whole number within "
          u"0..9998 (line 3)"_s },
        { "header read as a match", noHeader,
          u"the date \"d\" is not written dd/mm/yy or dd/mm/yyyy (line 1)"_s },
    };
    for (const Case &c : cases) {
        const TLoaded<TPublicImport> result = ImportMappedResults(file, c.mapping, {});
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.Error().Text(), c.message) << c.name;
    }
}

// Shots come with played matches whose four counts read; a count missing, not
// a whole number or on target above its shots leaves the match without shots.
TEST(PublicResultsTest, ShotsAreKeptWhereAllFourCountsRead)
{
    // Worked line by line: A-B has all four counts and keeps them; C-D lacks AS; A-C has 9 shots
    // on target out of 7; B-D reads x; D-A has no goals, so it is a forecast and gets none. One
    // entry keeps shots.
    const char *const file = "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG,HS,AS,HST,AST\n"
                             "E0,10/08/2019,A,B,1,0,14,3,4,2\n"
                             "E0,11/08/2019,C,D,0,0,9,,3,1\n"
                             "E0,12/08/2019,A,C,2,2,7,8,9,1\n"
                             "E0,13/08/2019,B,D,1,1,x,8,2,1\n"
                             "E0,14/08/2019,D,A,,,5,6,1,1\n";
    const TLoaded<TPublicImport> result = ImportPublicResults(file, {});
    ASSERT_TRUE(result) << result.Error().Text().toStdString();
    EXPECT_EQ(result->EntriesWithShots, 1);
    const std::vector<TMatchEntry> entries = InListOrder(result->Matches);
    ASSERT_EQ(entries.size(), 5u);
    // The list runs latest first, so the 10/08 match A-B is the last entry.
    EXPECT_EQ(entries[4].Shots, (TShots { 14, 3, 4, 2 }));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(entries[i].Shots.IsKnown()) << i;

    // A file without the columns imports as before.
    const TLoaded<TPublicImport> plain = ImportPublicResults(SeasonFile, {});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->EntriesWithShots, 0);
}
