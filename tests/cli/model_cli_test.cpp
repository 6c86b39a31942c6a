/*
 * Checks the tool's --model option on the forecast, backtest, accuracy and explain commands
 * against the score model computed in-process, and that a bad model file is reported by its path.
 * SetUp writes two 14-round CSV seasons with a home bonus for three teams, a league file with set
 * places and rounds 11 and 12 unplayed, and loads the model constants and reference data from the
 * data directory. OpenWithModel opens the league in a TLeagueSession, sets the constants and
 * refreshes before taking the fit. Figures are compared with exact equality, so the printed
 * numbers must read back to the core's doubles.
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
#include <random>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// Two seasons of an eight-team league as CSV files (the second placed by the
// first's standings), the second also as a league file with places and two
// rounds to forecast, and the shipped model constants.
class ModelCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // Seed 21 fixes every goal count. The CSVs and the league file draw from the same
        // generator in turn, so any change to the CSV part shifts the league's results too.
        std::mt19937 random(21);
        // Poisson goals with mean 1.3 per team per match.
        std::poisson_distribution<int> goals(1.3);
        const QStringList names { QStringLiteral("Alpha"),   QStringLiteral("Beta"),
                                  QStringLiteral("Gamma"),   QStringLiteral("Delta"),
                                  QStringLiteral("Epsilon"), QStringLiteral("Zeta"),
                                  QStringLiteral("Eta"),     QStringLiteral("Theta") };
        for (const int year : { 2000, 2001 }) {
            QByteArray csv = "Date,Round,Home,Away,HomeGoals,AwayGoals\n";
            for (int round = 1; round <= 14; ++round) {
                for (int m = 0; m < 4; ++m) {
                    // The two indices sum to 7 plus twice the round, mod 8, which is odd, so a
                    // team never meets itself; in round 1, m = 0 gives Beta (1) at home to Alpha
                    // (0).
                    const int home = (m + round) % 8;
                    const int away = (7 - m + round) % 8;
                    // Teams earlier in the list are stronger at home.
                    const int bonus = home < 3 ? 1 : 0;
                    // The two-digit month field is round % 12 + 1, so round 12 gives 01; the home
                    // goals are drawn before the away goals.
                    csv += QStringLiteral("01.%1.%2,%3,%4,%5,%6,%7\n")
                               .arg(round % 12 + 1, 2, 10, QLatin1Char('0'))
                               .arg(year)
                               .arg(round)
                               .arg(names[home], names[away])
                               .arg(goals(random) + bonus)
                               .arg(goals(random))
                               .toUtf8();
                }
            }
            const QString path = Dir.filePath(QStringLiteral("testland-1-%1.csv").arg(year));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(csv);
            // Seasons keeps the years in ascending order, which the backtest test relies on when
            // it indexes them.
            Seasons << path;
        }

        TLeague league = MakeNumberedLeague(8);
        // Places run against the numbering: team 1 is 8th and team 8 is 1st.
        for (int k = 1; k <= 8; ++k)
            league.Teams[k].Position = quint16(9 - k);
        TMatchList list;
        for (quint16 round = 1; round <= 12; ++round) {
            for (quint16 m = 0; m < 4; ++m) {
                // The same pairing as the CSVs, shifted to team numbers 1 to 8.
                const quint16 home = quint16(1 + (m + round) % 8);
                const quint16 away = quint16(1 + (7 - m + round) % 8);
                // Rounds 1 to 10 are played, 40 matches in all; rounds 11 and 12 give the 8
                // forecast entries. Prepend leaves the list newest first.
                if (round <= 10)
                    list.Prepend(
                        Played(round, home, away, quint16(goals(random)), quint16(goals(random))));
                else
                    list.Prepend(Upcoming(round, home, away));
            }
        }
        LeagueFile = Dir.filePath(QStringLiteral("league.kvl"));
        WriteLeagueFile(league, list, QImage(), LeagueFile);

        const TLoaded<TModelConstants> loaded = LoadModelConstants(ModelFile);
        ASSERT_TRUE(loaded.Ok()) << loaded.Error().Text().toStdString();
        // The constants are kept for the in-process backtest, accuracy and fit, so both sides use
        // the same file.
        Constants = loaded.Value();
        ASSERT_TRUE(History.LoadReferenceData(ReferenceFile).Ok());
    }

    // The league file as the program holds it, and the model's fit on it.
    const TModelFit *OpenWithModel(TLeagueSession &session) const
    {
        // Refresh comes after SetModelConstants, so the fit it builds uses these constants. The
        // returned pointer comes from the session, so each caller keeps the session alive while
        // using it.
        session.OpenFile(LeagueFile);
        session.SetModelConstants(Constants);
        session.Refresh();
        return session.ModelFit();
    }

    QTemporaryDir Dir;
    QStringList Seasons;
    QString LeagueFile;
    // KELVORA_DATA_DIR is a macro string joined with the file name at compile time.
    const QString ModelFile = QStringLiteral(KELVORA_DATA_DIR "/kelvora-model.json");
    const QString ReferenceFile = QStringLiteral(KELVORA_DATA_DIR "/kelvora.dat");
    TModelConstants Constants;
    THistoryAccess History;
    TProfileTable Profiles;
};

// The probabilities read back from the printed numbers are the core's, bit for bit.
TEST_F(ModelCli, ForecastPrintsTheCoresProbabilities)
{
    const TRun run = RunCli({ QStringLiteral("forecast"), LeagueFile, QStringLiteral("--all"),
                              QStringLiteral("--model"), QStringLiteral("--model-file"), ModelFile,
                              QStringLiteral("--reference"), ReferenceFile });
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonArray forecasts = QJsonDocument::fromJson(run.Out).array();
    ASSERT_EQ(forecasts.size(), 8);

    TLeagueSession session;
    const TModelFit *fit = OpenWithModel(session);
    // A null fit would mean the session built no model, and nothing below could be compared.
    ASSERT_NE(fit, nullptr);
    EXPECT_TRUE(fit->UsedPlaces);
    for (const QJsonValue &value : forecasts) {
        const QJsonObject f = value.toObject();
        const QJsonObject model = f[QStringLiteral("model")].toObject();
        const TModelOutcome expected = ForecastWithModel(*fit, f[QStringLiteral("home")].toInt(),
                                                         f[QStringLiteral("away")].toInt())
                                           .Probabilities;
        EXPECT_EQ(model[QStringLiteral("home")].toDouble(), expected[0]);
        EXPECT_EQ(model[QStringLiteral("draw")].toDouble(), expected[1]);
        EXPECT_EQ(model[QStringLiteral("away")].toDouble(), expected[2]);
        // The three outcome probabilities sum to 1 within 1e-12.
        EXPECT_NEAR(expected[0] + expected[1] + expected[2], 1.0, 1e-12);
    }

    // Without --model the objects stay as they were.
    const TRun plain = RunCli({ QStringLiteral("forecast"), LeagueFile, QStringLiteral("--all"),
                                QStringLiteral("--reference"), ReferenceFile });
    ASSERT_EQ(plain.ExitCode, 0);
    // Without --model the first forecast object carries no model key.
    EXPECT_FALSE(
        QJsonDocument::fromJson(plain.Out).array()[0].toObject().contains(QStringLiteral("model")));
}

TEST_F(ModelCli, BacktestReportsTheModelBesideTheEngine)
{
    const TRun run = RunCli(QStringList { QStringLiteral("backtest"), QStringLiteral("--model"),
                                          QStringLiteral("--model-file"), ModelFile,
                                          QStringLiteral("--reference"), ReferenceFile }
                            + Seasons);
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonObject out = QJsonDocument::fromJson(run.Out).object();
    const QJsonArray seasons = out[QStringLiteral("seasons")].toArray();
    ASSERT_EQ(seasons.size(), 2);

    TForecastScore overall;
    for (int i = 0; i < 2; ++i) {
        // Each season is loaded with places seeded from the previous standings and backtested from
        // round 2, the same setup the tool's output must match.
        const TSeasonBacktest expected
            = BacktestSeason(LoadSeason(Seasons[i], TSeedPositions::Previous).Value(), History,
                             Profiles, 2, &Constants);
        // Adding each season's model score pools both seasons, so the overall mean is over 104
        // matches and not an average of the two season means.
        overall.Add(expected.Model);
        const QJsonObject model = seasons[i].toObject()[QStringLiteral("model")].toObject();
        // Rounds 2 to 14 are scored, 13 rounds of four matches.
        EXPECT_EQ(model[QStringLiteral("matches")].toInt(), 13 * 4);
        EXPECT_EQ(model[QStringLiteral("rps")].toDouble(), expected.Model.MeanRps());
        EXPECT_EQ(model[QStringLiteral("brier")].toDouble(), expected.Model.MeanBrier());
        EXPECT_EQ(model[QStringLiteral("logLoss")].toDouble(), expected.Model.MeanLogLoss());
        EXPECT_EQ(model[QStringLiteral("hitRate")].toDouble(), expected.Model.HitRate());
    }
    const QJsonObject model
        = out[QStringLiteral("overall")].toObject()[QStringLiteral("model")].toObject();
    EXPECT_EQ(model[QStringLiteral("rps")].toDouble(), overall.MeanRps());
    EXPECT_EQ(model[QStringLiteral("matches")].toInt(), 2 * 13 * 4);
}

TEST_F(ModelCli, AccuracyReportsTheModelBesideTheEngine)
{
    const TRun run = RunCli({ QStringLiteral("accuracy"), LeagueFile, QStringLiteral("--model"),
                              QStringLiteral("--model-file"), ModelFile,
                              QStringLiteral("--reference"), ReferenceFile });
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonObject out = QJsonDocument::fromJson(run.Out).object();

    TLeagueSession session;
    // No constants are set on this session; they go straight to ComputeLeagueAccuracy, and the {}
    // leaves that argument at its default.
    session.OpenFile(LeagueFile);
    session.Refresh();
    const TLeagueAccuracy expected = ComputeLeagueAccuracy(session.League(), session.Matches(),
                                                           History, Profiles, {}, &Constants);
    ASSERT_TRUE(expected.HasModel);
    const QJsonObject model = out[QStringLiteral("model")].toObject();
    // Rounds 2 to 10 are scored, four matches each, since round 1 is left out.
    EXPECT_EQ(model[QStringLiteral("matches")].toInt(), 9 * 4);
    EXPECT_EQ(model[QStringLiteral("rps")].toDouble(), expected.Model.MeanRps());
    EXPECT_EQ(model[QStringLiteral("logLoss")].toDouble(), expected.Model.MeanLogLoss());
    const QJsonArray calibration = model[QStringLiteral("calibration")].toArray();
    ASSERT_EQ(calibration.size(), CalibrationBins);
    // Every model calibration bin must hold the same count as the in-process one.
    for (int b = 0; b < CalibrationBins; ++b) {
        EXPECT_EQ(calibration[b].toObject()[QStringLiteral("count")].toInt(),
                  expected.ModelCalibration[std::size_t(b)].Count);
    }
    const QJsonArray rounds = out[QStringLiteral("rounds")].toArray();
    ASSERT_EQ(rounds.size(), int(expected.Rounds.size()));
    // Only the first round's model RPS is checked, as a sample of the per-round figures.
    EXPECT_EQ(rounds[0].toObject()[QStringLiteral("modelRps")].toDouble(),
              expected.Rounds[0].Model.MeanRps());
}

TEST_F(ModelCli, ExplainShowsTheFitOfBothTeams)
{
    TLeagueSession session;
    const TModelFit *fit = OpenWithModel(session);
    ASSERT_NE(fit, nullptr);
    // The first forecast entry in the session's list order; its position is the index passed to
    // --entry, so the tool must count entries in that order too.
    const auto entry = std::find_if(session.Matches().begin(), session.Matches().end(),
                                    [](const TMatchEntry &e) { return e.IsForecast(); });
    ASSERT_NE(entry, session.Matches().end());
    const int index = int(std::distance(session.Matches().begin(), entry));
    const TRun run = RunCli({ QStringLiteral("explain"), LeagueFile, QStringLiteral("--entry"),
                              QString::number(index), QStringLiteral("--model"),
                              QStringLiteral("--model-file"), ModelFile,
                              QStringLiteral("--reference"), ReferenceFile });
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonObject model
        = QJsonDocument::fromJson(run.Out).object()[QStringLiteral("model")].toObject();
    const TModelForecast expected = ForecastWithModel(*fit, entry->HomeTeam, entry->AwayTeam);
    // The printed percentages are whole numbers derived from the probabilities by
    // ModelPercentages, so they are compared with its result and not with rounded probabilities.
    const std::array<quint16, 3> percent = ModelPercentages(expected.Probabilities);
    EXPECT_EQ(model[QStringLiteral("homeWinPct")].toInt(), percent[0]);
    EXPECT_EQ(model[QStringLiteral("drawPct")].toInt(), percent[1]);
    EXPECT_EQ(model[QStringLiteral("awayWinPct")].toInt(), percent[2]);
    EXPECT_EQ(model[QStringLiteral("homeGoals")].toDouble(), expected.HomeGoals);
    const QJsonObject homeTeam = model[QStringLiteral("homeTeam")].toObject();
    EXPECT_EQ(homeTeam[QStringLiteral("attack")].toDouble(), fit->Teams[entry->HomeTeam].Attack);
    EXPECT_EQ(homeTeam[QStringLiteral("priorDefence")].toDouble(),
              fit->Prior[entry->HomeTeam].Defence);
    const QJsonArray scores = model[QStringLiteral("scores")].toArray();
    // Six rows of score probabilities; cell [2][1] is checked as one sample.
    ASSERT_EQ(scores.size(), 6);
    EXPECT_EQ(scores[2].toArray()[1].toDouble(), expected.Scores[2][1]);
    // The fit uses all 40 played matches of rounds 1 to 10.
    EXPECT_EQ(model[QStringLiteral("matchesUsed")].toInt(), 40);
}

TEST_F(ModelCli, BadModelFileIsReportedByName)
{
    const QString missing = Dir.filePath(QStringLiteral("none.json"));
    const QString broken = Dir.filePath(QStringLiteral("broken.json"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Valid JSON with only a format field, which must still be rejected.
    file.write("{\"format\": 1}");
    file.close();
    for (const QString &path : { missing, broken }) {
        const TRun run = RunCli({ QStringLiteral("forecast"), LeagueFile, QStringLiteral("--model"),
                                  QStringLiteral("--model-file"), path,
                                  QStringLiteral("--reference"), ReferenceFile });
        EXPECT_NE(run.ExitCode, 0);
        // The error names the file's path so the user can tell which file failed, and no forecast
        // reaches stdout.
        EXPECT_TRUE(QString::fromUtf8(run.Err).contains(path)) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
    }
}

} // namespace
