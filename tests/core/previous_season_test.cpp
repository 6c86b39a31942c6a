/*
 * Checks how a previous season is linked to the current one and how the score model uses it. The
 * links come from matching team names and aliases, and places come from the previous table. The
 * tests also cover zero previous weight, round-by-round forecasts and learned newcomer priors.
 * TTwoSeasons supplies two seeded round robins over five teams. TwoSeasonLogPosterior restates the
 * two-season posterior by hand, and the fit is checked against it by nudging each parameter and
 * expecting the posterior to drop.
 */
#include "core/model/model_backtest.h"
#include "core/model/model_training.h"
#include "core/model/previous_season.h"
#include "core/model/score_model.h"
#include "support/league_builder.h"
#include "support/model_constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvora {
namespace {

using testing::MakeLeague;
using testing::Played;
using testing::SmallConstants;

// Starts from SmallConstants and turns on decay, a previous weight of 0.4 and a newcomer prior, so
// every term of the two-season posterior takes part in the fit.
TModelConstants TwoSeasonConstants()
{
    TModelConstants c = SmallConstants();
    c.Decay = 0.03;
    c.Rho = -0.1;
    c.DrawFactor = 0.95;
    c.PreviousWeight = 0.4;
    c.HasNewcomers = true;
    c.Newcomer = { -0.25, -0.2 };
    c.NewcomerAttackSpread = 0.15;
    c.NewcomerDefenceSpread = 0.18;
    return c;
}

// Every ordered pair of the teams once, goals drawn from `random`, rounds 1..
TMatchList RoundRobin(const std::vector<int> &teams, std::mt19937 &random, int rounds)
{
    std::uniform_int_distribution<int> goals(0, 4);
    TMatchList list;
    // The match counter spreads the pairs over the rounds. Five teams give 20 ordered pairs over
    // 10 rounds, two per round; for example, match 13 lands in round 13 % 10 + 1 = 4.
    int match = 0;
    for (const int home : teams) {
        for (const int away : teams) {
            if (home != away)
                list.Append(Played(quint16(match++ % rounds + 1), quint16(home), quint16(away),
                                   quint16(goals(random)), quint16(goals(random))));
        }
    }
    return list;
}

// The current season: Arsenal, Burnley, Chelsea, Derby (new), Everton. The
// previous one: Chelsea, ARSENAL FC (an alias of Arsenal), Fulham (gone),
// Burnley, Everton. Fulham's strengths are fitted from the previous season only.
struct TTwoSeasons
{
    TLeague Current = MakeLeague({ "Arsenal", "Burnley", "Chelsea", "Derby", "Everton" });
    TLeague Previous = MakeLeague({ "Chelsea", "ARSENAL FC", "Fulham", "Burnley", "Everton" });
    TMatchList CurrentMatches;
    TMatchList PreviousMatches;
    TTeamAliases Aliases;

    TTwoSeasons()
    {
        // One fixed-seed generator draws the previous season first and then the current one, so
        // the two seasons get different scores.
        std::mt19937 random(11);
        PreviousMatches = RoundRobin({ 1, 2, 3, 4, 5 }, random, 10);
        CurrentMatches = RoundRobin({ 1, 2, 3, 4, 5 }, random, 10);
        // The previous league spells the team "ARSENAL FC". The tests below expect this alias to
        // link it to Arsenal all the same.
        Aliases.Set(QStringLiteral("Arsenal FC"), QStringLiteral("Arsenal"));
    }
};

TEST(PreviousSeason, LinksTeamsByNameAndAliasNumberingDepartedTeamsAfterTheLeaguesOwn)
{
    const TTwoSeasons s;
    const TLinkedSeason linked
        = LinkPreviousSeason(s.Current, s.Previous, s.PreviousMatches, s.Aliases);
    EXPECT_EQ(linked.CurrentTeams, 5);
    EXPECT_EQ(linked.CommonTeams, 4);
    EXPECT_EQ(linked.DepartedTeams, 1);
    // Index 0 is unused. Only Derby, current team 4, is missing from the previous season.
    const std::array<bool, 6> newcomer { false, false, false, false, true, false };
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(linked.Newcomer[k], newcomer[k]) << k;
    ASSERT_EQ(linked.Matches.size(), s.PreviousMatches.size());
    // Previous team k is current team map[k]; Fulham becomes team 6.
    const std::array<int, 6> map { 0, 3, 1, 6, 2, 5 };
    // Walks the previous matches in step with the linked ones, so the linked matches must keep the
    // input order and count.
    auto expected = s.PreviousMatches.begin();
    for (const TLinkedMatch &m : linked.Matches) {
        EXPECT_EQ(m.Home, map[expected->HomeTeam]);
        EXPECT_EQ(m.Away, map[expected->AwayTeam]);
        // Counts back from the previous season's last round, 10; for example, round 3 gives 7.
        EXPECT_EQ(m.RoundsBeforeEnd, 10 - expected->Round);
        ++expected;
    }
    // Without the alias Arsenal is a newcomer and ARSENAL FC a departed team.
    const TLinkedSeason plain = LinkPreviousSeason(s.Current, s.Previous, s.PreviousMatches);
    EXPECT_EQ(plain.CommonTeams, 3);
    EXPECT_EQ(plain.DepartedTeams, 2);
    EXPECT_TRUE(plain.Newcomer[1]);
}

TEST(PreviousSeason, PlacesFollowThePreviousTableWithNewcomersLast)
{
    TLeague previous = MakeLeague({ "A", "B", "C" });
    TLeague current = MakeLeague({ "C", "New", "A" });
    TMatchList matches;
    // C wins twice, A once, B never: the table is C, A, B.
    matches.Append(Played(1, 3, 1, 2, 0));
    matches.Append(Played(2, 3, 2, 1, 0));
    matches.Append(Played(3, 1, 2, 3, 1));
    const TLinkedSeason linked = LinkPreviousSeason(current, previous, matches);
    EXPECT_EQ(linked.Place[1], 1); // C
    EXPECT_EQ(linked.Place[3], 2); // A
    // Places rank only current teams: the departed B takes none, so New follows C and A at place
    // 3.
    EXPECT_EQ(linked.Place[2], 3); // New
}

// The log posterior of the two-season fit written out from the model's
// definition: both seasons' weighted Poisson log-likelihoods (the previous
// season's matches weighed PreviousWeight * exp(-Decay * (latest round + rounds
// before its end))), the newcomer's prior, the places' priors by the previous
// table and the departed team's prior at the mean of the bands.
double TwoSeasonLogPosterior(const TTwoSeasons &s, const TModelConstants &c, const TModelFit &fit)
{
    const auto square = [](double x) { return x * x; };
    // Gaussian priors without their normalising constants, which do not move the maximum.
    double sum = -square(fit.Intercept - c.Intercept) / (2 * square(c.InterceptSpread))
        - square(fit.HomeAdvantage - c.HomeAdvantage) / (2 * square(c.HomeSpread));
    // Previous table (see the test below): written out as the fit must find it.
    const auto band = [&](double relative) {
        // Maps a relative place onto the four Places bands with linear interpolation. Place 2
        // gives relative 0.25, so position 0.5 and halfway between bands 0 and 1. Place 1 clamps
        // to band 0.
        const double position = std::clamp(relative * 4 - 0.5, 0.0, 3.0);
        const int lower = std::min(int(position), 3);
        const int upper = std::min(lower + 1, 3);
        const double t = position - lower;
        return TPlacePrior {
            c.Places[lower].Attack + t * (c.Places[upper].Attack - c.Places[lower].Attack),
            c.Places[lower].Defence + t * (c.Places[upper].Defence - c.Places[lower].Defence)
        };
    };
    const TLinkedSeason linked
        = LinkPreviousSeason(s.Current, s.Previous, s.PreviousMatches, s.Aliases);
    // Teams holds slots 0 to 5 with slot 0 unused. Appending the departed team makes index 6 match
    // Fulham's linked number.
    std::vector<TTeamStrength> teams(fit.Teams.begin(), fit.Teams.begin() + 6);
    teams.push_back(fit.Departed.at(0));
    // Team 6 (departed) gets the mean of the four bands with the unplaced spreads. Team 4 (Derby)
    // gets the newcomer prior. The rest get their place's band with the ordinary spreads.
    for (int k = 1; k <= 6; ++k) {
        TPlacePrior mean { 0.0, 0.0 };
        double sa = c.UnplacedAttackSpread;
        double sd = c.UnplacedDefenceSpread;
        if (k == 6) {
            for (const TPlacePrior &b : c.Places) {
                mean.Attack += b.Attack / 4;
                mean.Defence += b.Defence / 4;
            }
        } else if (k == 4) {
            mean = c.Newcomer;
            sa = c.NewcomerAttackSpread;
            sd = c.NewcomerDefenceSpread;
        } else {
            mean = band(double(linked.Place[k] - 1) / 4.0);
            sa = c.AttackSpread;
            sd = c.DefenceSpread;
        }
        sum -= square(teams[k].Attack - mean.Attack) / (2 * sa * sa);
        sum -= square(teams[k].Defence - mean.Defence) / (2 * sd * sd);
    }
    // Weighted Poisson log-likelihood. The log rate is intercept plus home advantage (home side
    // only) plus own attack minus the opponent's defence. The log(goals!) term is dropped as a
    // constant.
    const auto add = [&](int home, int away, int homeGoals, int awayGoals, double w) {
        const double homeLog
            = fit.Intercept + fit.HomeAdvantage + teams[home].Attack - teams[away].Defence;
        const double awayLog = fit.Intercept + teams[away].Attack - teams[home].Defence;
        sum += w * (homeGoals * homeLog - std::exp(homeLog));
        sum += w * (awayGoals * awayLog - std::exp(awayLog));
    };
    // Current-season weight is exp(-Decay * (10 - round)), so round 10 weighs 1.
    for (const TMatchEntry &e : s.CurrentMatches)
        add(e.HomeTeam, e.AwayTeam, e.HomeGoals, e.AwayGoals, std::exp(-c.Decay * (10 - e.Round)));
    // Previous team numbers written out: Chelsea 3, Arsenal 1, Fulham 6,
    // Burnley 2, Everton 5.
    const std::array<int, 6> map { 0, 3, 1, 6, 2, 5 };
    // Previous matches sit a further 10 rounds back. For example, previous round 3 weighs 0.4 *
    // exp(-0.03 * 17).
    for (const TMatchEntry &e : s.PreviousMatches) {
        add(map[e.HomeTeam], map[e.AwayTeam], e.HomeGoals, e.AwayGoals,
            c.PreviousWeight * std::exp(-c.Decay * (10 + 10 - e.Round)));
    }
    return sum;
}

TEST(PreviousSeason, TwoSeasonFitIsTheMaximumOfTheWrittenOutPosterior)
{
    const TTwoSeasons s;
    const TModelConstants c = TwoSeasonConstants();
    const TLinkedSeason linked
        = LinkPreviousSeason(s.Current, s.Previous, s.PreviousMatches, s.Aliases);
    const TModelFit fit
        = FitScoreModel(s.Current, s.CurrentMatches, c, MaxRound + 1, nullptr, &linked);
    ASSERT_EQ(fit.Departed.size(), 1u);
    EXPECT_TRUE(fit.UsedPrevious);
    EXPECT_TRUE(fit.UsedPlaces);
    // 20 matches in each season's round robin, all of them used.
    EXPECT_EQ(fit.MatchesUsed, 20);
    EXPECT_EQ(fit.PreviousMatchesUsed, 20);
    // Prior slot 4 is Derby, the newcomer, so its prior is the configured newcomer mean.
    EXPECT_DOUBLE_EQ(fit.Prior[4].Attack, c.Newcomer.Attack);

    const double best = TwoSeasonLogPosterior(s, c, fit);
    const double step = 1e-4;
    // There are 14 parameters. p 0 and 1 are intercept and home advantage, p 2 to 6 map to
    // Teams[1..5].Attack, and p 7 is the departed attack. p 8 to 12 map to Teams[1..5].Defence,
    // and p 13 is the departed defence.
    for (int p = 0; p < 2 + 2 * 6; ++p) {
        for (const double sign : { -1.0, 1.0 }) {
            TModelFit moved = fit;
            double &value = p == 0 ? moved.Intercept
                : p == 1           ? moved.HomeAdvantage
                : p < 7            ? moved.Teams[p - 1].Attack
                : p == 7           ? moved.Departed[0].Attack
                : p < 13           ? moved.Teams[p - 7].Defence
                                   : moved.Departed[0].Defence;
            value += sign * step;
            // A strict drop for a nudge of 1e-4 in both directions along every parameter shows the
            // fit is a maximum of this posterior.
            EXPECT_LT(TwoSeasonLogPosterior(s, c, moved), best) << "parameter " << p;
        }
    }
}

TEST(PreviousSeason, WithoutWeightOnlyThePriorsChangeAndWithoutASeasonNothing)
{
    const TTwoSeasons s;
    TModelConstants c = TwoSeasonConstants();
    // With zero weight, the linked season still sets places and the newcomer prior but contributes
    // no matches.
    c.PreviousWeight = 0.0;
    const TLinkedSeason linked
        = LinkPreviousSeason(s.Current, s.Previous, s.PreviousMatches, s.Aliases);
    const TModelFit fit
        = FitScoreModel(s.Current, s.CurrentMatches, c, MaxRound + 1, nullptr, &linked);
    EXPECT_EQ(fit.PreviousMatchesUsed, 0);
    // No previous matches are used, so Fulham is not fitted as a departed team.
    EXPECT_TRUE(fit.Departed.empty());
    EXPECT_DOUBLE_EQ(fit.Prior[4].Defence, c.Newcomer.Defence);

    // No previous season: the league has no places, every team unplaced.
    const TModelFit alone = FitScoreModel(s.Current, s.CurrentMatches, c);
    EXPECT_FALSE(alone.UsedPrevious);
    EXPECT_FALSE(alone.UsedPlaces);
    // A season of other teams links with no team in common; the session and
    // the command line refuse it (previous_season_file).
    const TLinkedSeason none = LinkPreviousSeason(s.Current, MakeLeague({ "X", "Y" }), {});
    EXPECT_EQ(none.CommonTeams, 0);
}

TEST(PreviousSeason, RoundByRoundFitsFromTheRoundBeforeEqualFreshFits)
{
    const TTwoSeasons s;
    const TModelConstants c = TwoSeasonConstants();
    const TLinkedSeason linked
        = LinkPreviousSeason(s.Current, s.Previous, s.PreviousMatches, s.Aliases);
    // Every one of the 20 current matches should be forecast, including round 1.
    int count = 0;
    // Each played match is forecast from a model fitted up to its round. The callback refits from
    // scratch with the same round limit and expects the same probabilities within 1e-9.
    ModelForecastPlayedRounds(
        s.Current, s.CurrentMatches, c, 1,
        [&](int round, const TMatchEntry &actual, const TModelForecast &forecast) {
            const TModelFit fresh
                = FitScoreModel(s.Current, s.CurrentMatches, c, round, nullptr, &linked);
            const TModelForecast expected
                = ForecastWithModel(fresh, actual.HomeTeam, actual.AwayTeam);
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(forecast.Probabilities[k], expected.Probabilities[k], 1e-9);
            ++count;
        },
        &linked);
    // Round 1 too: the previous season forecasts it.
    EXPECT_EQ(count, 20);
}

TEST(PreviousSeason, NewcomersPriorIsLearnedFromSeasonsWithTheirPredecessor)
{
    std::mt19937 random(5);
    // One previous season is shared by all three seasons through the pointer.
    auto previous = std::make_shared<TSeason>();
    previous->League = MakeLeague({ "A", "B", "C", "D" });
    previous->Matches = RoundRobin({ 1, 2, 3, 4 }, random, 6);
    std::vector<TSeason> seasons;
    for (int year = 0; year < 3; ++year) {
        TSeason season;
        // New1 and New2 (teams 3 and 4) are not in the previous league, so they are the newcomers
        // in each season; A and B link.
        season.League = MakeLeague({ "A", "B", "New1", "New2" });
        season.Matches = RoundRobin({ 1, 2, 3, 4 }, random, 6);
        season.Previous = previous;
        seasons.push_back(season);
    }
    const TModelConstants learned = LearnModelConstants(seasons, DefaultModelSettings);
    ASSERT_TRUE(learned.HasNewcomers);
    // The newcomers' strengths, centred on their season's mean, written out.
    double attack = 0.0;
    for (const TSeason &season : seasons) {
        // Wide spreads keep the priors weak, so each fit follows that season's matches.
        TModelConstants weak;
        weak.InterceptSpread = weak.HomeSpread = 10.0;
        weak.AttackSpread = weak.DefenceSpread = 1.0;
        weak.UnplacedAttackSpread = weak.UnplacedDefenceSpread = 1.0;
        const TModelFit fit = FitScoreModel(season.League, season.Matches, weak);
        double mean = 0.0;
        for (int k = 1; k <= 4; ++k)
            mean += fit.Teams[k].Attack / 4;
        // Each newcomer's attack is taken relative to its season's mean. Two newcomers over three
        // seasons give six values, hence the division by 6.
        attack += (fit.Teams[3].Attack - mean + fit.Teams[4].Attack - mean) / 6;
    }
    // The learned newcomer attack must equal this written-out average within 1e-9.
    EXPECT_NEAR(learned.Newcomer.Attack, attack, 1e-9);
    EXPECT_GT(learned.NewcomerAttackSpread, 0.0);
}

} // namespace
} // namespace kelvora
