/*
 * Checks that the command-line compare and history subcommands print, as JSON, the same values the
 * core computes for a small four-team league. Each test writes the league to a temporary file and
 * opens that file in a TLeagueSession to get the expected values. It then runs the tool on the
 * same file and compares the output field by field. Every test runs twice, once with draws allowed
 * and once with NoDraws set, because both the row counts and the draws series depend on that
 * setting. Bad arguments must exit with status 2 and a missing league file with status 1.
 */
#include "core/analysis/comparison.h"
#include "core/analysis/team_history.h"
#include "core/league/league_file.h"
#include "core/session/league_session.h"
#include "support/cli_runner.h"
#include "support/league_builder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// The bool parameter is the league's NoDraws setting; INSTANTIATE_TEST_SUITE_P at the end supplies
// false and true.
class AnalysisCli : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // Teams 1 and 2 differ only in letter case; CompareTeamsKeepsTeamsThatDifferOnlyInCase
        // relies on this to check that the tool keeps them apart.
        TLeague league = MakeLeague({ "Alpha", "alpha", "Gamma", "Delta" });
        league.Name = QStringLiteral("Analysis");
        league.NoDraws = GetParam();
        // Newest first, as a loaded file leaves them.
        TMatchList list = MakeList({
            Upcoming(5, 2, 1),
            Played(4, 4, 1, 1, 3),
            Played(4, 2, 3, 2, 2),
            Played(3, 1, 2, 0, 1),
            Played(3, 3, 4, 5, 2),
            Played(2, 2, 4, 1, 0),
            Played(2, 3, 1, 0, 0),
            Played(1, 1, 3, 2, 0),
            Played(1, 4, 2, 1, 1),
        });
        // Dir is a member constructed before SetUp runs, so each test writes its league into a
        // fresh temporary directory.
        LeagueFile = Dir.filePath(QStringLiteral("league.kvl"));
        WriteLeagueFile(league, list, QImage(), LeagueFile);
        // The session opens the very file handed to the tool, so the expected and printed values
        // start from the same stored league and list order.
        Session.OpenFile(LeagueFile);
        Session.Refresh();
    }

    QJsonObject Run(const QStringList &args)
    {
        const TRun run = RunCli(args);
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        // fromJson yields a null document on unparsable output, so a failed run shows up as
        // mismatched fields instead of a crash.
        return QJsonDocument::fromJson(run.Out).object();
    }

    // The rows as the window builds them from the same comparison.
    void ExpectRows(const QJsonObject &json, const TComparison &c)
    {
        EXPECT_EQ(json[QStringLiteral("left")][QStringLiteral("team")].toInt(), c.HomeTeam);
        EXPECT_EQ(json[QStringLiteral("left")][QStringLiteral("name")].toString(), c.HomeName);
        EXPECT_EQ(json[QStringLiteral("right")][QStringLiteral("team")].toInt(), c.AwayTeam);
        EXPECT_EQ(json[QStringLiteral("right")][QStringLiteral("name")].toString(), c.AwayName);
        const QJsonArray rows = json[QStringLiteral("rows")].toArray();
        // shown holds row numbers, not positions: with draws suppressed some rows are left out, so
        // JSON row i is compared with column entry shown[i], and the JSON row count must equal the
        // number of shown rows.
        const std::vector<int> shown = CompareRows(c.NoDraws);
        ASSERT_EQ(rows.size(), qsizetype(shown.size()));
        const TCompareColumn left = FillTeamColumn(c.HomeStats, QLatin1Char('.'));
        const TCompareColumn right = FillTeamColumn(c.AwayStats, QLatin1Char('.'));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const QJsonObject row = rows[qsizetype(i)].toObject();
            const std::size_t r = std::size_t(shown[i]);
            EXPECT_EQ(row[QStringLiteral("caption")].toString(), CompareCaption(shown[i]));
            EXPECT_EQ(row[QStringLiteral("left")].toString(), left[r].Text) << r;
            EXPECT_EQ(row[QStringLiteral("right")].toString(), right[r].Text) << r;
        }
    }

    QTemporaryDir Dir;
    QString LeagueFile;
    TLeagueSession Session;
};

TEST_P(AnalysisCli, CompareEntryCountsFromTheHeadOfTheOpenedList)
{
    // k counts from the head of Session.Matches(), the newest entry. The nine-entry list gives
    // indices 0 to 8, and the upcoming entry is included.
    for (int k = 0; k < int(Session.Matches().size()); ++k) {
        SCOPED_TRACE(k);
        auto entry = Session.Matches().begin();
        std::advance(entry, k);
        ExpectRows(Run({ QStringLiteral("compare"), LeagueFile, QStringLiteral("--entry"),
                         QString::number(k) }),
                   CompareEntry(Session.League(), Session.Matches(), *entry));
    }
}

TEST_P(AnalysisCli, CompareTeamsKeepsTeamsThatDifferOnlyInCase)
{
    const QJsonObject json = Run({ QStringLiteral("compare"), LeagueFile, QStringLiteral("--teams"),
                                   QStringLiteral("2,1") });
    // Team 2 goes left and team 1 right, in the order given by "2,1" on the command line.
    ExpectRows(json, CompareTwoTeams(Session.League(), Session.Matches(), 2, 1));
    EXPECT_EQ(json[QStringLiteral("left")][QStringLiteral("name")].toString(),
              QStringLiteral("alpha"));
    EXPECT_EQ(json[QStringLiteral("right")][QStringLiteral("name")].toString(),
              QStringLiteral("Alpha"));
    // Dropping draws removes five rows: 22 with draws, 17 without.
    EXPECT_EQ(json[QStringLiteral("rows")].toArray().size(), GetParam() ? 17 : 22);
}

TEST_P(AnalysisCli, HistorySeriesReadBackExactly)
{
    for (int team = 1; team <= 4; ++team) {
        SCOPED_TRACE(team);
        const QJsonObject json = Run({ QStringLiteral("history"), LeagueFile,
                                       QStringLiteral("--team"), QString::number(team) });
        const TTeamHistory h = ComputeTeamHistory(Session.League(), Session.Matches(), team);
        EXPECT_EQ(json[QStringLiteral("team")].toInt(), team);
        // The same count of five values is expected for every team and for both draw settings.
        EXPECT_EQ(json[QStringLiteral("valueCount")].toInt(), 5);
        const QJsonObject series = json[QStringLiteral("series")].toObject();
        // With NoDraws the tool leaves the draws series out altogether rather than printing zeros.
        EXPECT_EQ(series.contains(QStringLiteral("draws")), !GetParam());
        auto expectValues = [&](const char *kind, const char *view, const THistorySeries &s) {
            const QJsonArray values = series[QLatin1String(kind)][QLatin1String(view)].toArray();
            // Sizes must match before any value is read, and the values are then compared with
            // exact equality, not a tolerance.
            ASSERT_EQ(values.size(), qsizetype(s.Values.size())) << kind << " " << view;
            for (qsizetype i = 0; i < values.size(); ++i)
                EXPECT_EQ(values[i].toDouble(), s.Values[std::size_t(i)]) << kind << " " << i;
        };
        // Both name arrays are indexed by the numeric values of THistoryKind and THistoryView, so
        // their order must follow those enums.
        const char *kinds[] = { "form", "wins", "draws", "losses", "goalDifference" };
        const char *views[] = { "overall", "home", "away" };
        for (int k = 0; k < HistoryKindCount; ++k) {
            if (GetParam() && k == int(THistoryKind::Draws))
                continue;
            for (int v = 0; v < HistoryViewCount; ++v)
                expectValues(kinds[k], views[v], h.Of(THistoryKind(k), THistoryView(v)));
        }
        // Position and points have one series each, printed only under the overall view.
        expectValues("position", "overall", h.Position);
        expectValues("points", "overall", h.Points);
    }
}

TEST_P(AnalysisCli, RefusesWhatItCannotAnswer)
{
    // Each command is a usage error. They are: no selector, both --entry and --teams, entry 9 past
    // the last index 8, a single team, team 5 in a four-team league, history without a team, and
    // teams 0 and 5 outside 1..4.
    const QStringList bad[] = {
        { QStringLiteral("compare"), LeagueFile },
        { QStringLiteral("compare"), LeagueFile, QStringLiteral("--entry"), QStringLiteral("0"),
          QStringLiteral("--teams"), QStringLiteral("1,2") },
        { QStringLiteral("compare"), LeagueFile, QStringLiteral("--entry"), QStringLiteral("9") },
        { QStringLiteral("compare"), LeagueFile, QStringLiteral("--teams"), QStringLiteral("1") },
        { QStringLiteral("compare"), LeagueFile, QStringLiteral("--teams"), QStringLiteral("1,5") },
        { QStringLiteral("history"), LeagueFile },
        { QStringLiteral("history"), LeagueFile, QStringLiteral("--team"), QStringLiteral("0") },
        { QStringLiteral("history"), LeagueFile, QStringLiteral("--team"), QStringLiteral("5") },
    };
    for (const QStringList &args : bad) {
        const TRun run = RunCli(args);
        EXPECT_EQ(run.ExitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        // Refused commands print nothing on standard output and explain themselves on standard
        // error.
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_FALSE(run.Err.isEmpty());
    }
    const TRun missing
        = RunCli({ QStringLiteral("history"), Dir.filePath(QStringLiteral("none.kvl")),
                   QStringLiteral("--team"), QStringLiteral("1") });
    // A league file that cannot be opened gives status 1, which is distinct from the usage errors
    // above.
    EXPECT_EQ(missing.ExitCode, 1);
}

INSTANTIATE_TEST_SUITE_P(Draws, AnalysisCli, ::testing::Values(false, true));

} // namespace
