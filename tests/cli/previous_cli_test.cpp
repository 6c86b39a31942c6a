/*
 * Checks that the command-line program, given a previous season, prints the same figures as the
 * core library computes in-process. SetUp writes leagues with seeded random scores, three CSV
 * seasons and a model file whose constants weigh the previous season and set up newcomers. Run
 * hands every command that model file and the shared reference data. Fit builds the same state in
 * a TLeagueSession, and its forecasts become the expected values. Printed probabilities and RPS
 * are mostly compared exactly. Where the order of sums may differ, a tolerance is used instead.
 */
#include "core/evaluation/accuracy.h"
#include "core/evaluation/backtest.h"
#include "core/league/league_file.h"
#include "core/model/score_model.h"
#include "core/session/league_session.h"
#include "support/cli_runner.h"
#include "support/league_builder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// A league of teams 1..8 with rounds to forecast; its previous season (team 8
// was not there, "Gone" was); a season of other teams; two CSV seasons for the
// backtest; model constants that weigh the previous season.
class PreviousCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // A fixed seed gives the same scores on every run. One generator feeds all leagues and CSV
        // files in turn, so changing the order in which they are made changes every score.
        std::mt19937 random(8);
        std::poisson_distribution<int> goals(1.4);
        const auto season = [&](TLeague league, int playedRounds, const QString &name) {
            TMatchList list;
            // Twelve rounds of four matches make 48 matches. In round 1, m = 0 gives home 1 + 1 %
            // 8 = 2 and away 1 + 8 % 8 = 1. The home teams r..r+3 and the away teams r+4..r+7 (mod
            // 8) are disjoint, so each of the 8 teams plays once a round.
            for (quint16 round = 1; round <= 12; ++round) {
                for (quint16 m = 0; m < 4; ++m) {
                    const quint16 home = quint16(1 + (m + round) % 8);
                    const quint16 away = quint16(1 + (7 - m + round) % 8);
                    // Rounds up to playedRounds get random scores and the rest are upcoming.
                    // Prepend puts each later round ahead of the earlier ones.
                    if (round <= playedRounds)
                        list.Prepend(Played(round, home, away, quint16(goals(random)),
                                            quint16(goals(random))));
                    else
                        list.Prepend(Upcoming(round, home, away));
                }
            }
            const QString path = Dir.filePath(name);
            WriteLeagueFile(league, list, QImage(), path);
            return path;
        };
        TLeague previous = MakeNumberedLeague(8);
        // The previous season's team 8 has a name the current league does not use, so that team is
        // not shared.
        previous.Teams[8].Name = QStringLiteral("Gone");
        PreviousFile = season(previous, 12, QStringLiteral("previous.kvl"));
        // Renames every team, so this season shares no team with the league.
        TLeague strangers = MakeNumberedLeague(8);
        for (int k = 1; k <= 8; ++k)
            strangers.Teams[k].Name = QStringLiteral("Other %1").arg(k);
        StrangersFile = season(strangers, 12, QStringLiteral("strangers.kvl"));
        // The league itself has 6 played and 6 upcoming rounds, giving 24 entries to forecast.
        LeagueFile = season(MakeNumberedLeague(8), 6, QStringLiteral("league.kvl"));

        // All three years are written, but only 2001 and 2002 go into Seasons to be backtested.
        for (const int year : { 2000, 2001, 2002 }) {
            QByteArray csv = "Date,Round,Home,Away,HomeGoals,AwayGoals\n";
            // Team 0 goes down after 2001; a newcomer takes its place.
            const auto team = [year](int t) {
                return year == 2002 && t == 0 ? QStringLiteral("New")
                                              : QStringLiteral("T%1").arg(t);
            };
            // Fourteen rounds of four matches a year, paired as above but with teams numbered
            // 0..7.
            for (int round = 1; round <= 14; ++round) {
                for (int m = 0; m < 4; ++m) {
                    csv += QStringLiteral("01.01.%1,%2,%3,%4,%5,%6\n")
                               .arg(year)
                               .arg(round)
                               .arg(team((m + round) % 8), team((7 - m + round) % 8))
                               .arg(goals(random))
                               .arg(goals(random))
                               .toUtf8();
                }
            }
            const QString path = Dir.filePath(QStringLiteral("testland-1-%1.csv").arg(year));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(csv);
            if (year > 2000)
                Seasons << path;
        }

        // Starts from the shipped constants and turns on previous-season weighting and newcomer
        // settings. The same constants are written to ModelFile, so the program and the direct
        // core calls use identical values.
        const TLoaded<TModelConstants> shipped
            = LoadModelConstants(QStringLiteral(KELVORA_DATA_DIR "/kelvora-model.json"));
        ASSERT_TRUE(shipped.Ok());
        Constants = shipped.Value();
        Constants.PreviousWeight = 0.3;
        Constants.HasNewcomers = true;
        Constants.Newcomer = { -0.2, -0.15 };
        Constants.NewcomerAttackSpread = 0.15;
        Constants.NewcomerDefenceSpread = 0.15;
        ModelFile = Dir.filePath(QStringLiteral("model.json"));
        QFile model(ModelFile);
        ASSERT_TRUE(model.open(QIODevice::WriteOnly));
        model.write(ModelConstantsJson(Constants));
        model.close();
        ASSERT_TRUE(History.LoadReferenceData(ReferenceFile).Ok());
    }

    // Every command gets the written model file and the same reference data that History loaded.
    // This keeps the program's figures comparable with those computed here.
    TRun Run(QStringList arguments) const
    {
        arguments << QStringLiteral("--model-file") << ModelFile << QStringLiteral("--reference")
                  << ReferenceFile;
        return RunCli(arguments);
    }

    // The league as the program holds it, with `previousFile` as its previous season.
    TModelFit Fit(TLeagueSession &session, const QString &previousFile) const
    {
        session.OpenFile(LeagueFile);
        session.SetModelConstants(Constants);
        if (!previousFile.isEmpty())
            session.SetPreviousSeason(ReadPreviousSeason(previousFile).Value());
        session.Refresh();
        return *session.ModelFit();
    }

    QTemporaryDir Dir;
    QString LeagueFile;
    QString PreviousFile;
    QString StrangersFile;
    QString ModelFile;
    QStringList Seasons;
    const QString ReferenceFile = QStringLiteral(KELVORA_DATA_DIR "/kelvora.dat");
    TModelConstants Constants;
    THistoryAccess History;
    // Left default-constructed and passed to every direct core call.
    TProfileTable Profiles;
};

// The model's home-win probability of each forecast entry the command printed.
std::vector<double> PrintedHomeWins(const TRun &run)
{
    // Reads the printed JSON array and takes `model.home` from each entry, in printed order.
    std::vector<double> homeWins;
    for (const QJsonValue &value : QJsonDocument::fromJson(run.Out).array())
        homeWins.push_back(value.toObject()[QStringLiteral("model")]
                               .toObject()[QStringLiteral("home")]
                               .toDouble());
    return homeWins;
}

// Takes the home-win probability of each forecast entry, in the session's entry order.
std::vector<double> FittedHomeWins(const TModelFit &fit, const TLeagueSession &session)
{
    std::vector<double> homeWins;
    for (const TMatchEntry &e : session.Matches()) {
        if (e.IsForecast())
            homeWins.push_back(ForecastWithModel(fit, e.HomeTeam, e.AwayTeam).Probabilities[0]);
    }
    return homeWins;
}

TEST_F(PreviousCli, PreviousOptionCasesGiveTheCoresFiguresOrAClearError)
{
    TLeagueSession withSession;
    const TModelFit withPrevious = Fit(withSession, PreviousFile);
    // All 48 matches of the previous season are used, including those of the team that left.
    ASSERT_TRUE(withPrevious.UsedPrevious);
    ASSERT_EQ(withPrevious.PreviousMatchesUsed, 48);
    TLeagueSession withoutSession;
    const TModelFit without = Fit(withoutSession, QString());
    const std::vector<double> expectedWith = FittedHomeWins(withPrevious, withSession);
    const std::vector<double> expectedWithout = FittedHomeWins(without, withoutSession);
    // The two fits must differ, or the cases below could not tell whether `--previous` took
    // effect.
    ASSERT_NE(expectedWith, expectedWithout);

    struct TCase
    {
        const char *Name;
        QStringList Arguments;
        int ExitCode;
        const char *Error;
        const std::vector<double> *HomeWins;
    };
    const QString missing = Dir.filePath(QStringLiteral("missing.kvl"));
    // Each case gives the extra arguments, the expected exit code, text the error must contain
    // and, for successful runs, the expected home-win probabilities. A missing file and a season
    // with no shared team exit with 1. An empty file name exits with 2.
    const std::vector<TCase> cases {
        { "previous given", { QStringLiteral("--previous"), PreviousFile }, 0, "", &expectedWith },
        { "model without previous", { QStringLiteral("--model") }, 0, "", &expectedWithout },
        { "missing file", { QStringLiteral("--previous"), missing }, 1, "cannot be read", nullptr },
        { "no team in common",
          { QStringLiteral("--previous"), StrangersFile },
          1,
          "no team in common",
          nullptr },
        { "empty name", { QStringLiteral("--previous"), QString() }, 2, "", nullptr },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun run
            = Run(QStringList { QStringLiteral("forecast"), LeagueFile, QStringLiteral("--all") }
                  + c.Arguments);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(QLatin1String(c.Error))) << run.Err.toStdString();
        if (c.HomeWins) {
            // The probabilities are compared as exact doubles, so the program must fit exactly as
            // the session does.
            EXPECT_EQ(PrintedHomeWins(run), *c.HomeWins);
        }
    }
}

TEST_F(PreviousCli, AccuracyAndExplainUseThePreviousSeason)
{
    TLeagueSession session;
    session.OpenFile(LeagueFile);
    session.SetPreviousSeason(ReadPreviousSeason(PreviousFile).Value());
    session.Refresh();
    ASSERT_NE(session.PreviousSeason(), nullptr);
    // The league's accuracy computed with and without the previous season must differ, so the
    // printed RPS shows which one the command used.
    const TLeagueAccuracy expected
        = ComputeLeagueAccuracy(session.League(), session.Matches(), History, Profiles, {},
                                &Constants, session.PreviousSeason());
    const TLeagueAccuracy alone = ComputeLeagueAccuracy(session.League(), session.Matches(),
                                                        History, Profiles, {}, &Constants);
    ASSERT_NE(expected.Model.MeanRps(), alone.Model.MeanRps());

    const TRun accuracy = Run(
        { QStringLiteral("accuracy"), LeagueFile, QStringLiteral("--previous"), PreviousFile });
    ASSERT_EQ(accuracy.ExitCode, 0) << accuracy.Err.toStdString();
    const QJsonObject model
        = QJsonDocument::fromJson(accuracy.Out).object()[QStringLiteral("model")].toObject();
    // Exact equality: the command's model RPS must be the in-process figure computed with the
    // previous season.
    EXPECT_EQ(model[QStringLiteral("rps")].toDouble(), expected.Model.MeanRps());

    // Counts the entries before the first forecast entry in session.Matches(). That count is
    // passed to `explain` as `--entry`.
    int forecastEntry = 0;
    for (const TMatchEntry &e : session.Matches()) {
        if (e.IsForecast())
            break;
        ++forecastEntry;
    }
    const TRun explain
        = Run({ QStringLiteral("explain"), LeagueFile, QStringLiteral("--entry"),
                QString::number(forecastEntry), QStringLiteral("--previous"), PreviousFile });
    ASSERT_EQ(explain.ExitCode, 0) << explain.Err.toStdString();
    const QJsonObject view
        = QJsonDocument::fromJson(explain.Out).object()[QStringLiteral("model")].toObject();
    EXPECT_TRUE(view[QStringLiteral("usedPrevious")].toBool());
    // The model explained for that entry used all 48 previous matches.
    EXPECT_EQ(view[QStringLiteral("previousMatchesUsed")].toInt(), 48);
}

TEST_F(PreviousCli, TheLeaguesOwnPreviousSeasonIsUsedOrReportedAndLeftOut)
{
    TLeagueSession session;
    const TModelFit withPrevious = Fit(session, PreviousFile);
    const std::vector<double> expected = FittedHomeWins(withPrevious, session);

    for (const bool exists : { true, false }) {
        SCOPED_TRACE(exists);
        // Rewrites the league with its own previous-season file name, once naming the real file
        // and once naming one that does not exist.
        TLoaded<TLeagueFileContents> read = ReadLeagueFile(LeagueFile);
        ASSERT_TRUE(read.Ok());
        // A name relative to the league file's folder.
        read->League.PreviousSeasonFile
            = exists ? QStringLiteral("previous.kvl") : QStringLiteral("gone.kvl");
        const QString named = Dir.filePath(QStringLiteral("named.kvl"));
        WriteLeagueFile(read->League, read->Matches, read->Picture, named);

        const TRun run = Run({ QStringLiteral("forecast"), named, QStringLiteral("--all"),
                               QStringLiteral("--model") });
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        // The league file was written back in the order it was read.
        std::vector<double> printed = PrintedHomeWins(run);
        // Reversed to line the printed order up with the session's entry order used for the
        // expected values.
        std::reverse(printed.begin(), printed.end());
        // The same fit, up to the order of its sums and the search's tolerance.
        ASSERT_EQ(printed.size(), expected.size());
        double largest = 0.0;
        for (std::size_t i = 0; i < printed.size(); ++i)
            largest = std::max(largest, std::abs(printed[i] - expected[i]));
        if (exists) {
            // With the named file present, the fit matches the in-process fit with the previous
            // season, and nothing is written to standard error.
            EXPECT_LT(largest, 1e-8);
            EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
        } else {
            // With the file missing, the command still exits with 0 but reports the unreadable
            // name. Its forecasts then differ from the previous-season fit by more than the
            // tolerance.
            EXPECT_GT(largest, 1e-6);
            EXPECT_TRUE(run.Err.contains(QLatin1String("gone.kvl cannot be read")))
                << run.Err.toStdString();
        }
    }
}

TEST_F(PreviousCli, BacktestWithPreviousScoresTheCoresFigures)
{
    const TRun run = Run(
        QStringList { QStringLiteral("backtest"), QStringLiteral("--with-previous") } + Seasons);
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonArray seasons
        = QJsonDocument::fromJson(run.Out).object()[QStringLiteral("seasons")].toArray();
    // One entry for each season passed, 2001 then 2002.
    ASSERT_EQ(seasons.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const TSeason season = LoadSeason(Seasons[i], TSeedPositions::Previous).Value();
        ASSERT_NE(season.Previous, nullptr);
        // The in-process backtest with the previous season (last argument true) must differ from
        // the one without it, and the printed RPS must equal the former exactly.
        const TSeasonBacktest with
            = BacktestSeason(season, History, Profiles, 2, &Constants, std::nullopt, true);
        const TSeasonBacktest without = BacktestSeason(season, History, Profiles, 2, &Constants);
        EXPECT_NE(with.Model.MeanRps(), without.Model.MeanRps());
        const QJsonObject model = seasons[i].toObject()[QStringLiteral("model")].toObject();
        EXPECT_EQ(model[QStringLiteral("rps")].toDouble(), with.Model.MeanRps());
        EXPECT_TRUE(seasons[i].toObject()[QStringLiteral("previousSeason")].toBool());
    }

    // With `--positions none`, `--with-previous` is refused with exit 2 and a message naming the
    // option.
    const TRun refused
        = Run(QStringList { QStringLiteral("backtest"), QStringLiteral("--with-previous"),
                            QStringLiteral("--positions"), QStringLiteral("none") }
              + Seasons);
    EXPECT_EQ(refused.ExitCode, 2);
    EXPECT_TRUE(refused.Err.contains(QLatin1String("--with-previous")))
        << refused.Err.toStdString();
}

} // namespace
