/*
 * Tests fitting the score model to played matches, the forecasts and percentages it yields,
 * round-by-round forecasting, reading and checking model constants from JSON, and learning those
 * constants from seasons. LogPosterior restates the fitted objective from the model's formulas, so
 * a fit can be checked as the maximum of that objective. RandomSeason supplies seeded double round
 * robins. Data flows from constants, a league and matches through FitScoreModel to
 * ForecastWithModel and then ModelPercentages. ModelForecastPlayedRounds repeats that flow for
 * each played round from a given first round.
 */
#include "core/forecast/season_history.h"
#include "core/model/model_backtest.h"
#include "core/model/model_training.h"
#include "core/model/score_model.h"
#include "support/league_builder.h"
#include "support/model_constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvora {
namespace {

using testing::Played;
using testing::SmallConstants;
using testing::Upcoming;

// The log posterior written out from the model's definition, independent of the
// fit's layout: weighted Poisson log-likelihood of both sides' goals (capped at
// 10) plus the Gaussian prior of every parameter.
double LogPosterior(const TLeague &league, const TMatchList &matches, const TModelConstants &c,
                    const TModelFit &fit, int beforeRound)
{
    const auto square = [](double x) { return x * x; };
    // The intercept and home advantage have Gaussian priors around the constants' values. Only the
    // exponent is kept, because the normalising factors do not move the maximum.
    double sum = -square(fit.Intercept - c.Intercept) / (2 * square(c.InterceptSpread))
        - square(fit.HomeAdvantage - c.HomeAdvantage) / (2 * square(c.HomeSpread));
    for (int k = 1; k <= league.TeamCount; ++k) {
        // A team counts as placed only when the fit used places and its position lies in
        // 1..TeamCount. Placed teams use AttackSpread and DefenceSpread, and other teams use the
        // unplaced spreads, both scaled by PriorScale.
        const bool placed = fit.UsedPlaces && league.Teams[k].Position >= 1
            && league.Teams[k].Position <= league.TeamCount;
        const double sa = c.PriorScale * (placed ? c.AttackSpread : c.UnplacedAttackSpread);
        const double sd = c.PriorScale * (placed ? c.DefenceSpread : c.UnplacedDefenceSpread);
        sum -= square(fit.Teams[k].Attack - fit.Prior[k].Attack) / (2 * sa * sa);
        sum -= square(fit.Teams[k].Defence - fit.Prior[k].Defence) / (2 * sd * sd);
    }
    // The latest played round before beforeRound gets weight 1. Older rounds decay, so with Decay
    // 0.02 a match five rounds earlier weighs exp(-0.1), about 0.905.
    int latest = 0;
    for (const TMatchEntry &e : matches) {
        if (e.IsPlayed() && e.Round < beforeRound)
            latest = std::max<int>(latest, e.Round);
    }
    for (const TMatchEntry &e : matches) {
        if (!e.IsPlayed() || e.Round >= beforeRound)
            continue;
        const double w = std::exp(-c.Decay * (latest - e.Round));
        const TTeamStrength h = fit.Teams[e.HomeTeam];
        const TTeamStrength a = fit.Teams[e.AwayTeam];
        // A higher defence lowers the opponent's scoring rate, because it is subtracted from the
        // log rate.
        const double homeLog = fit.Intercept + fit.HomeAdvantage + h.Attack - a.Defence;
        const double awayLog = fit.Intercept + a.Attack - h.Defence;
        // Poisson log-likelihood k * log(lambda) - lambda without the log(k!) term, which does not
        // depend on the parameters. Goals above 10 count as 10.
        sum += w * (std::min<int>(e.HomeGoals, 10) * homeLog - std::exp(homeLog));
        sum += w * (std::min<int>(e.AwayGoals, 10) * awayLog - std::exp(awayLog));
    }
    return sum;
}

// A round robin of `teams` teams, each pair twice, with goals drawn from `random`.
TMatchList RandomSeason(int teams, std::mt19937 &random, int maxGoals = 5)
{
    std::uniform_int_distribution<int> goals(0, maxGoals);
    TMatchList list;
    int round = 1;
    for (int home = 1; home <= teams; ++home) {
        for (int away = 1; away <= teams; ++away) {
            if (home != away)
                list.Append(Played(quint16(round++ % 38 + 1), quint16(home), quint16(away),
                                   quint16(goals(random)), quint16(goals(random))));
        }
    }
    return list;
}

TEST(ScoreModel, FitIsTheMaximumOfTheWrittenOutPosterior)
{
    std::mt19937 random(7);
    TLeague league = testing::MakeNumberedLeague(6);
    for (int k = 1; k <= 6; ++k)
        league.Teams[k].Position = quint16(7 - k);
    // Positions 6, 5, 0, 3, 2, 1 for teams 1..6, so team 3 takes the unplaced prior.
    league.Teams[3].Position = 0; // one team without a place uses the wider prior
    const TMatchList matches = RandomSeason(6, random);
    const TModelConstants constants = SmallConstants();
    // beforeRound 10 uses only rounds 2..9, while 39 uses the whole season.
    for (const int beforeRound : { 10, 39 }) {
        SCOPED_TRACE(beforeRound);
        const TModelFit fit = FitScoreModel(league, matches, constants, beforeRound);
        const double best = LogPosterior(league, matches, constants, fit, beforeRound);
        // Moving any single parameter either way lowers the posterior.
        const double step = 1e-4;
        // There are 14 parameters: the intercept, the home advantage, and six attacks and six
        // defences.
        for (int p = 0; p < 2 + 2 * 6; ++p) {
            for (const double sign : { -1.0, 1.0 }) {
                TModelFit moved = fit;
                // Index mapping: p 0 is the intercept, 1 the home advantage, 2..7 the attack of
                // teams 1..6, and 8..13 their defence. For example, p 2 is team 1's attack and p 8
                // is team 1's defence.
                double &value = p == 0 ? moved.Intercept
                    : p == 1           ? moved.HomeAdvantage
                    : p < 8            ? moved.Teams[p - 1].Attack
                                       : moved.Teams[p - 7].Defence;
                value += sign * step;
                EXPECT_LT(LogPosterior(league, matches, constants, moved, beforeRound), best)
                    << "parameter " << p;
            }
        }
    }
}

TEST(ScoreModel, StartingFromAnotherFitFindsTheSameMaximum)
{
    std::mt19937 random(3);
    TLeague league = testing::MakeNumberedLeague(8);
    for (int k = 1; k <= 8; ++k)
        league.Teams[k].Position = quint16(k);
    const TMatchList matches = RandomSeason(8, random, 7);
    const TModelConstants constants = SmallConstants();
    // The round-by-round forecasts start each fit from the previous round's.
    std::vector<TModelOutcome> warm;
    // Forecasts for every played round from 2 on. The callback receives the round, the match and
    // the forecast made before that round.
    ModelForecastPlayedRounds(league, matches, constants, 2,
                              [&](int, const TMatchEntry &, const TModelForecast &f) {
                                  warm.push_back(f.Probabilities);
                              });
    std::vector<TModelOutcome> cold;
    // Each round's fit starts from scratch here. The comparison by index assumes the callback
    // comes in the same order, round by round and in list order within a round.
    for (int round = 2; round <= 38; ++round) {
        const TModelFit fit = FitScoreModel(league, matches, constants, round);
        for (const TMatchEntry &e : matches) {
            if (e.Round == round)
                cold.push_back(ForecastWithModel(fit, e.HomeTeam, e.AwayTeam).Probabilities);
        }
    }
    ASSERT_EQ(warm.size(), cold.size());
    for (std::size_t i = 0; i < warm.size(); ++i) {
        for (int k = 0; k < 3; ++k)
            ASSERT_NEAR(warm[i][k], cold[i][k], 1e-9) << i;
    }
}

TEST(ScoreModel, DominantTeamGetsTheHighestStrengths)
{
    TLeague league = testing::MakeNumberedLeague(4);
    TMatchList matches;
    quint16 round = 1;
    for (quint16 home = 1; home <= 4; ++home) {
        for (quint16 away = 1; away <= 4; ++away) {
            if (home == away)
                continue;
            // Team 2 wins 4-0 at home and 3-0 away, and every other match ends 1-1.
            const bool dominantHome = home == 2;
            const bool dominantAway = away == 2;
            matches.Append(Played(round++, home, away,
                                  dominantHome       ? 4
                                      : dominantAway ? 0
                                                     : 1,
                                  dominantAway       ? 3
                                      : dominantHome ? 0
                                                     : 1));
        }
    }
    const TModelFit fit = FitScoreModel(league, matches, SmallConstants());
    for (const int k : { 1, 3, 4 }) {
        EXPECT_GT(fit.Teams[2].Attack, fit.Teams[k].Attack) << k;
        EXPECT_GT(fit.Teams[2].Defence, fit.Teams[k].Defence) << k;
    }
    const TModelForecast home = ForecastWithModel(fit, 2, 1);
    const TModelForecast away = ForecastWithModel(fit, 1, 2);
    EXPECT_GT(home.Probabilities[0], 0.7);
    EXPECT_GT(away.Probabilities[2], away.Probabilities[0]);
}

TEST(ScoreModel, WithoutPlayedMatchesTheFitIsThePrior)
{
    TLeague league = testing::MakeNumberedLeague(4);
    const TModelConstants constants = SmallConstants();
    const TMatchList onlyUpcoming { testing::MakeList({ Upcoming(1, 1, 2), Upcoming(1, 3, 4) }) };

    struct TCase
    {
        const char *Name;
        std::array<quint16, 4> Positions;
        // Prior attack of teams 1..4.
        std::array<double, 4> Attack;
    };
    // Places 1..4 of 4 teams sit at relative places 0, 1/3, 2/3, 1 and the
    // bands' centres at 1/8, 3/8, 5/8, 7/8: the ends take the outer bands, place
    // 2 lies 5/6 of the way from band 1 to band 2, place 3 1/6 of the way from
    // band 3 to band 4.
    const TCase cases[] = {
        { "no places", { 0, 0, 0, 0 }, { 0.0375, 0.0375, 0.0375, 0.0375 } },
        { "places",
          { 1, 2, 3, 4 },
          { 0.3, 0.3 + (0.1 - 0.3) * 5.0 / 6.0, -0.05 + (-0.2 + 0.05) / 6.0, -0.2 } },
        { "places reversed",
          { 4, 3, 2, 1 },
          { -0.2, -0.05 + (-0.2 + 0.05) / 6.0, 0.3 + (0.1 - 0.3) * 5.0 / 6.0, 0.3 } },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The same league object is reused, so each case sets all four positions.
        for (int k = 1; k <= 4; ++k)
            league.Teams[k].Position = c.Positions[k - 1];
        const TModelFit fit = FitScoreModel(league, onlyUpcoming, constants);
        EXPECT_EQ(fit.MatchesUsed, 0);
        EXPECT_DOUBLE_EQ(fit.Intercept, constants.Intercept);
        EXPECT_DOUBLE_EQ(fit.HomeAdvantage, constants.HomeAdvantage);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_NEAR(fit.Teams[k].Attack, c.Attack[k - 1], 1e-12) << k;
            EXPECT_DOUBLE_EQ(fit.Teams[k].Attack, fit.Prior[k].Attack) << k;
            EXPECT_DOUBLE_EQ(fit.Teams[k].Defence, fit.Prior[k].Defence) << k;
        }
    }
}

TEST(ScoreModel, LeagueWithoutDrawsGivesNoDrawProbability)
{
    TLeague league = testing::MakeNumberedLeague(3);
    league.NoDraws = true;
    const TMatchList matches = testing::MakeList(
        { Played(1, 1, 2, 2, 1), Played(2, 2, 3, 0, 1), Played(3, 3, 1, 1, 3) });
    const TModelFit fit = FitScoreModel(league, matches, SmallConstants());
    for (int home = 1; home <= 3; ++home) {
        for (int away = 1; away <= 3; ++away) {
            if (home == away)
                continue;
            const TModelForecast f = ForecastWithModel(fit, home, away);
            // With NoDraws the draw share is exactly 0, and the home and away shares take all of
            // the probability and all 100 points.
            EXPECT_EQ(f.Probabilities[1], 0.0);
            EXPECT_NEAR(f.Probabilities[0] + f.Probabilities[2], 1.0, 1e-12);
            const std::array<quint16, 3> percent = ModelPercentages(f.Probabilities);
            EXPECT_EQ(percent[1], 0);
            EXPECT_EQ(percent[0] + percent[2], 100);
        }
    }
    // The same league with draws allowed gives them a share.
    league.NoDraws = false;
    EXPECT_GT(
        ForecastWithModel(FitScoreModel(league, matches, SmallConstants()), 1, 2).Probabilities[1],
        0.1);
}

TEST(ScoreModel, GeneratedLeaguesAtTheLimitsGiveFiniteProbabilities)
{
    std::mt19937 random(2026);
    const TModelConstants constants = SmallConstants();
    for (int trial = 0; trial < 4; ++trial) {
        SCOPED_TRACE(trial);
        // The trials cover four setups: 0 has no places, 1 has places, 2 has huge goal counts, and
        // 3 has no draws. Each uses the largest team count, round and match count.
        TLeague league = testing::MakeNumberedLeague(MaxTeams);
        league.NoDraws = trial == 3;
        for (int k = 1; k <= MaxTeams; ++k)
            league.Teams[k].Position = trial == 0 ? 0 : quint16(k);
        std::uniform_int_distribution<int> team(1, MaxTeams);
        std::uniform_int_distribution<int> round(1, MaxRound);
        // Trial 2 has typing slips: goal counts up to the largest a file allows.
        std::uniform_int_distribution<int> goals(0, trial == 2 ? 9998 : 6);
        TMatchList matches;
        for (int i = 0; i < MaxEntries; ++i) {
            const int home = team(random);
            // home % MaxTeams + 1 is never the home team, and the last team wraps to team 1.
            const int away = home % MaxTeams + 1;
            matches.Append(Played(quint16(round(random)), quint16(home), quint16(away),
                                  quint16(goals(random)), quint16(goals(random))));
        }
        const TModelFit fit = FitScoreModel(league, matches, constants);
        EXPECT_EQ(fit.MatchesUsed, MaxEntries);
        for (int home = 1; home <= MaxTeams; ++home) {
            // This also forecasts a team against itself, which must still give finite
            // probabilities.
            for (int away = 1; away <= MaxTeams; ++away) {
                const TModelForecast f = ForecastWithModel(fit, home, away);
                double sum = 0.0;
                for (const double p : f.Probabilities) {
                    ASSERT_TRUE(std::isfinite(p) && p >= 0.0) << home << ' ' << away;
                    sum += p;
                }
                ASSERT_NEAR(sum, 1.0, 1e-9) << home << ' ' << away;
                const std::array<quint16, 3> percent = ModelPercentages(f.Probabilities);
                ASSERT_EQ(percent[0] + percent[1] + percent[2], 100);
            }
        }
    }
}

TEST(ScoreModel, ScoreGridAgreesWithTheOutcomes)
{
    std::mt19937 random(11);
    const TLeague league = testing::MakeNumberedLeague(6);
    const TModelFit fit = FitScoreModel(league, RandomSeason(6, random), SmallConstants());
    const TModelForecast f = ForecastWithModel(fit, 1, 2);
    std::array<double, 3> fromGrid {};
    double homeGoals = 0.0;
    for (int h = 0; h <= ModelMaxGoals; ++h) {
        for (int a = 0; a <= ModelMaxGoals; ++a) {
            // Each score cell is counted as a home win, a draw or an away win. Agreement to 1e-12
            // shows the three outcome probabilities are sums of the grid.
            fromGrid[h > a ? 0 : h == a ? 1 : 2] += f.Scores[h][a];
            homeGoals += h * f.Scores[h][a];
        }
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(fromGrid[k], f.Probabilities[k], 1e-12);
    // The low-score correction and the cut tail move the mean only a little.
    EXPECT_NEAR(homeGoals, f.HomeGoals, 0.05);
}

TEST(ScoreModel, PercentagesAddUpToAHundred)
{
    struct TCase
    {
        TModelOutcome Probabilities;
        std::array<quint16, 3> Percent;
    };
    // The expected values fit rounding down and giving the missing points to the largest
    // remainders. For example, 45.6, 26.2 and 28.2 floor to 45, 26 and 28, which make 99, and the
    // largest remainder, 0.6, lifts the first to 46.
    const TCase cases[] = {
        { { 0.5, 0.25, 0.25 }, { 50, 25, 25 } },
        { { 1.0 / 3, 1.0 / 3, 1.0 / 3 }, { 34, 33, 33 } },
        { { 0.456, 0.262, 0.282 }, { 46, 26, 28 } },
        { { 0.004, 0.006, 0.99 }, { 0, 1, 99 } },
        { { 0.335, 0.335, 0.33 }, { 34, 33, 33 } },
        { { 0.0, 0.0, 1.0 }, { 0, 0, 100 } },
        { { 0.125, 0.4375, 0.4375 }, { 12, 44, 44 } },
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(ModelPercentages(c.Probabilities), c.Percent)
            << c.Probabilities[0] << ' ' << c.Probabilities[1];
    }
}

TEST(ScoreModel, PlayedRoundsAreForecastFromEarlierRoundsOnly)
{
    std::mt19937 random(5);
    const TLeague league = testing::MakeNumberedLeague(6);
    const TMatchList matches = RandomSeason(6, random);
    std::vector<std::pair<int, TModelOutcome>> before;
    // Round-2 onward forecasts of the unchanged season, kept with their rounds for comparison.
    ModelForecastPlayedRounds(league, matches, SmallConstants(), 2,
                              [&](int round, const TMatchEntry &, const TModelForecast &f) {
                                  before.emplace_back(round, f.Probabilities);
                              });
    // A different result in round 20 changes no forecast of rounds up to 20.
    TMatchList changed = matches;
    // Adding 5 home goals in round 20 may only move forecasts of rounds after 20, since each round
    // is forecast from the rounds before it.
    for (TMatchEntry &e : changed) {
        if (e.Round == 20)
            e.HomeGoals = quint16(e.HomeGoals + 5);
    }
    std::vector<std::pair<int, TModelOutcome>> after;
    const int count
        = ModelForecastPlayedRounds(league, changed, SmallConstants(), 2,
                                    [&](int round, const TMatchEntry &, const TModelForecast &f) {
                                        after.emplace_back(round, f.Probabilities);
                                    });
    // The returned count equals the number of forecasts passed to the callback.
    ASSERT_EQ(count, int(before.size()));
    ASSERT_EQ(after.size(), before.size());
    bool laterMoved = false;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].first <= 20)
            EXPECT_EQ(after[i].second, before[i].second) << before[i].first;
        else
            laterMoved = laterMoved || after[i].second != before[i].second;
    }
    EXPECT_TRUE(laterMoved);
    EXPECT_EQ(before.front().first, 2);
}

TEST(ModelConstants, JsonReadsBackExactly)
{
    TModelConstants c = SmallConstants();
    // 0.1 + 3e-17 differs from 0.1 only in its last digits, so reading it back exactly requires
    // that the JSON be written at full precision.
    c.Intercept = 0.1 + 1e-17 * 3; // a value needing all its digits
    c.HomeAdvantage = 0.28713697988926401;
    c.TrainedOn = QStringLiteral("3 seasons");
    const TLoaded<TModelConstants> read
        = ParseModelConstants(ModelConstantsJson(c), QStringLiteral("m.json"));
    ASSERT_TRUE(read.Ok()) << read.Error().Text().toStdString();
    EXPECT_EQ(read.Value().Intercept, c.Intercept);
    EXPECT_EQ(read.Value().HomeAdvantage, c.HomeAdvantage);
    EXPECT_EQ(read.Value().Rho, c.Rho);
    EXPECT_EQ(read.Value().Places.size(), c.Places.size());
    EXPECT_EQ(read.Value().Places.back().Defence, c.Places.back().Defence);
    EXPECT_EQ(read.Value().TrainedOn, c.TrainedOn);
}

TEST(ModelConstants, BadFilesNameWhatIsWrong)
{
    const QByteArray good = ModelConstantsJson(SmallConstants());
    struct TCase
    {
        QByteArray From;
        QByteArray To;
        const char *Message;
    };
    const TCase cases[] = {
        { "\"format\": 1", "\"format\": 2", "unknown model file format" },
        { "\"rho\"", "\"rhox\"", "\"rho\" is missing" },
        { "\"attackSpread\": 0.2", "\"attackSpread\": -0.2",
          "\"attackSpread\" must lie between 0 (excluded) and 2" },
        { "\"attackSpread\": 0.2", "\"attackSpread\": 0", "\"attackSpread\" must lie between 0" },
        { "\"decay\": 0.02", "\"decay\": -1", "\"decay\" must lie between 0 (included) and 1" },
        // Finite but absurd values that made every model probability NaN.
        { "\"homeAdvantage\": 0.25", "\"homeAdvantage\": 700",
          "\"homeAdvantage\" must lie between" },
        { "\"intercept\": 0.1", "\"intercept\": 1e300", "\"intercept\" must lie between -2" },
        { "\"rho\": -0.08", "\"rho\": -8", "\"rho\" must lie between -1" },
        { "\"priorScale\": 1", "\"priorScale\": 1e9", "\"priorScale\" must lie between" },
        { "\"attack\": 0.3", "\"attack\": 50", "\"attack\" of place band 1 must lie between" },
        { "{\n", "{\n    \"rho\": 0.1,\n", "\"rho\" is given more than once" },
        { "\"drawFactor\": 0.97", "\"drawFactor\": \"x\"", "\"drawFactor\" is missing" },
        { "\"format\": 1", "\"format\": \"1\"", "unknown model file format" },
        { "\"defence\": -0.15", "\"defense\": -0.15", "a place band lacks" },
    };
    for (const TCase &c : cases) {
        QByteArray bad = good;
        // This guards against a case whose fragment no longer appears in the written JSON and so
        // changes nothing.
        ASSERT_TRUE(bad.contains(c.From)) << c.From.constData();
        bad.replace(c.From, c.To);
        const TLoaded<TModelConstants> read = ParseModelConstants(bad, QStringLiteral("m.json"));
        EXPECT_FALSE(read.Ok()) << c.To.constData();
        // Every error starts with the given file name and a colon.
        EXPECT_TRUE(read.Error().Text().startsWith(QStringLiteral("m.json: ")));
        EXPECT_TRUE(read.Error().Text().contains(QString::fromLatin1(c.Message)))
            << read.Error().Text().toStdString();
    }
    EXPECT_FALSE(ParseModelConstants("not json", QStringLiteral("m.json")).Ok());
    // Valid JSON that is not an object is reported as an unknown format rather than a parse error.
    EXPECT_TRUE(ParseModelConstants("[1]", QStringLiteral("m.json"))
                    .Error()
                    .Text()
                    .contains(QStringLiteral("unknown model file format")));
}

TEST(ModelConstants, ShippedFileLoads)
{
    const TLoaded<TModelConstants> read
        = LoadModelConstants(QStringLiteral(KELVORA_DATA_DIR "/kelvora-model.json"));
    ASSERT_TRUE(read.Ok()) << read.Error().Text().toStdString();
    EXPECT_FALSE(read.Value().Places.empty());
    // Better places mean stronger teams.
    EXPECT_GT(read.Value().Places.front().Attack, read.Value().Places.back().Attack);
    EXPECT_GT(read.Value().Places.front().Defence, read.Value().Places.back().Defence);
    EXPECT_GT(read.Value().HomeAdvantage, 0.0);
}

TEST(ModelTraining, BandsFollowThePlacesOfStrongAndWeakTeams)
{
    // Two seasons in which the team placed first beats everyone and the team
    // placed last loses to everyone.
    std::vector<TSeason> seasons(2);
    for (TSeason &season : seasons) {
        season.League = testing::MakeNumberedLeague(4);
        for (int k = 1; k <= 4; ++k)
            season.League.Teams[k].Position = quint16(k);
        quint16 round = 1;
        for (quint16 home = 1; home <= 4; ++home) {
            for (quint16 away = 1; away <= 4; ++away) {
                // A lower-numbered team wins 2-0 at home, and a higher-numbered home team draws
                // 1-1. Since positions equal team numbers, better places win more.
                if (home != away)
                    season.Matches.Append(
                        Played(round++, home, away, home < away ? 2 : 1, home < away ? 0 : 1));
            }
        }
    }
    TModelSettings settings;
    settings.PlaceBands = 4;
    settings.Decay = 0.03;
    const TModelConstants c = LearnModelConstants(seasons, settings);
    ASSERT_EQ(c.Places.size(), 4u);
    // Attack plus defence falls from each band to the next, following the places.
    for (int b = 0; b + 1 < 4; ++b) {
        EXPECT_GT(c.Places[b].Attack + c.Places[b].Defence,
                  c.Places[b + 1].Attack + c.Places[b + 1].Defence)
            << b;
    }
    EXPECT_EQ(c.Decay, 0.03);
    EXPECT_EQ(c.TrainedOn, QStringLiteral("2 seasons (2 with previous places)"));
    // Training with no seasons throws EKelvora instead of returning constants.
    EXPECT_THROW(LearnModelConstants({}, settings), EKelvora);
}

} // namespace
} // namespace kelvora
