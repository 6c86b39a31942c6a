/*
 * Fits and uses a Poisson goal model with Gaussian priors. FitScoreModel turns played matches,
 * optionally with a linked previous season, into weighted observations. It builds a prior mean and
 * precision for intercept, home advantage, each team's attack and defence and, when shots are
 * used, a shots intercept and shots home advantage. TPosterior evaluates the log posterior and its
 * derivatives, and Maximise runs Newton's method on it. ForecastWithModel turns a fit into a
 * normalised score grid and outcome probabilities, and ModelPercentages rounds those to whole
 * percents summing to 100.
 */
#include "core/model/score_model.h"

#include <Eigen/Cholesky>
#include <Eigen/Core>
#include <algorithm>
#include <cmath>

namespace kelvora {
namespace {

// Scores above this count as this many goals: a typing slip of 9998 goals
// must not carry a whole league's strengths away.
constexpr int FittedGoalsCap = 10;
constexpr int MaxNewtonSteps = 50;
constexpr double NewtonTolerance = 1e-9;
// Prior of the shots on target's intercept: about 3.5 a match for an away side.
constexpr double ShotsInterceptMean = 1.25;
constexpr double ShotsHomeSpread = 0.2;

bool ValidTeams(const TMatchEntry &e, int teamCount)
{
    // Teams are numbered 1..teamCount, and a team cannot play itself.
    return e.HomeTeam >= 1 && e.HomeTeam <= teamCount && e.AwayTeam >= 1 && e.AwayTeam <= teamCount
        && e.HomeTeam != e.AwayTeam;
}

// Interpolates linearly between band means, with band b centred at relative place (b + 0.5) /
// count.
TPlacePrior BandMean(const std::vector<TPlacePrior> &bands, double relativePlace)
{
    const int count = int(bands.size());
    // Worked example with 10 bands: relative 0.5 gives 4.5, halfway between bands 4 and 5.
    // Relative 0 gives -0.5, clamped to 0, so band 0 exactly. Relative 1 gives 9.5, clamped to 9.
    const double position = std::clamp(relativePlace * count - 0.5, 0.0, double(count - 1));
    const int lower = std::min(int(position), count - 1);
    // At the last band, upper equals lower, so t is 0 and no read past the end happens.
    const int upper = std::min(lower + 1, count - 1);
    const double t = position - lower;
    return { bands[lower].Attack + t * (bands[upper].Attack - bands[lower].Attack),
             bands[lower].Defence + t * (bands[upper].Defence - bands[lower].Defence) };
}

// The average band serves as the prior for teams that have no place.
TPlacePrior MeanOfBands(const std::vector<TPlacePrior> &bands)
{
    TPlacePrior mean;
    for (const TPlacePrior &band : bands) {
        mean.Attack += band.Attack / double(bands.size());
        mean.Defence += band.Defence / double(bands.size());
    }
    return mean;
}

// Until FitScoreModel rescales it, Weight briefly holds the match's round.
struct TObservation
{
    int Home = 0; // team index from 0
    int Away = 0;
    double HomeGoals = 0.0;
    double AwayGoals = 0.0;
    double Weight = 0.0;
    // Shots on target, negative when not known.
    double HomeShots = -1.0;
    double AwayShots = -1.0;
};

// Parameter layout: intercept, home advantage, then attack of teams 1..n, then
// defence of teams 1..n, then (with shots) the shots' intercept and home
// advantage.
class TPosterior
{
public:
    // The start point begins at the prior mean and can be replaced by SetStart before Maximise
    // reads it.
    TPosterior(int teamCount, double shotsWeight, Eigen::VectorXd priorMean,
               Eigen::MatrixXd priorPrecision, std::vector<TObservation> observations)
        : TeamCount(teamCount)
        , ShotsWeight(shotsWeight)
        , PriorMean(priorMean)
        , StartPoint(std::move(priorMean))
        , PriorPrecision(std::move(priorPrecision))
        , Observations(std::move(observations))
    { }

    double LogDensity(const Eigen::VectorXd &theta) const
    {
        double sum = 0.0;
        for (const TObservation &o : Observations) {
            const double homeEta = HomeEta(theta, o);
            const double awayEta = AwayEta(theta, o);
            // This is the weighted Poisson log-likelihood with log(k!) dropped, since it does not
            // depend on theta.
            sum += o.Weight * (o.HomeGoals * homeEta - std::exp(homeEta));
            sum += o.Weight * (o.AwayGoals * awayEta - std::exp(awayEta));
            if (ShotsWeight > 0.0 && o.HomeShots >= 0.0) {
                const double w = ShotsWeight * o.Weight;
                // Shots on target share the team's attack and defence with goals, but swap the
                // goals' intercept and home advantage for their own pair.
                const double homeShots
                    = homeEta - theta[0] - theta[1] + ShotsIntercept(theta) + ShotsHome(theta);
                const double awayShots = awayEta - theta[0] + ShotsIntercept(theta);
                sum += w * (o.HomeShots * homeShots - std::exp(homeShots));
                sum += w * (o.AwayShots * awayShots - std::exp(awayShots));
            }
        }
        const Eigen::VectorXd offset = theta - PriorMean;
        // The Gaussian log prior, again without its constant, keeps the density concave and pins
        // down teams with few matches.
        return sum - 0.5 * offset.dot(PriorPrecision * offset);
    }

    // Gradient and the negative Hessian of the log density.
    void Derivatives(const Eigen::VectorXd &theta, Eigen::VectorXd &gradient,
                     Eigen::MatrixXd &information) const
    {
        // The prior contributes -P(theta - mean) to the gradient and P to the information. Each
        // observation then adds its Poisson terms on top.
        gradient = -(PriorPrecision * (theta - PriorMean));
        information = PriorPrecision;
        const int shotsIntercept = 2 + 2 * TeamCount;
        const int shotsHome = shotsIntercept + 1;
        for (const TObservation &o : Observations) {
            const int homeAttack = 2 + o.Home;
            const int awayAttack = 2 + o.Away;
            const int homeDefence = 2 + TeamCount + o.Home;
            const int awayDefence = 2 + TeamCount + o.Away;

            const double homeRate = std::exp(HomeEta(theta, o));
            const std::array<int, 4> homeIndex { 0, 1, homeAttack, awayDefence };
            const std::array<double, 4> homeSign { 1.0, 1.0, 1.0, -1.0 };
            // For a log-link Poisson term, the gradient adds weight × (observed - rate) along the
            // design vector and the information adds weight × rate times its outer product. The
            // signs encode the defence entering negatively.
            Accumulate(homeIndex, homeSign, o.Weight * (o.HomeGoals - homeRate),
                       o.Weight * homeRate, gradient, information);

            const double awayRate = std::exp(AwayEta(theta, o));
            const std::array<int, 3> awayIndex { 0, awayAttack, homeDefence };
            const std::array<double, 3> awaySign { 1.0, 1.0, -1.0 };
            Accumulate(awayIndex, awaySign, o.Weight * (o.AwayGoals - awayRate),
                       o.Weight * awayRate, gradient, information);

            if (ShotsWeight > 0.0 && o.HomeShots >= 0.0) {
                const double w = ShotsWeight * o.Weight;
                const double homeShots = std::exp(ShotsIntercept(theta) + ShotsHome(theta)
                                                  + theta[homeAttack] - theta[awayDefence]);
                const std::array<int, 4> homeShotIndex { shotsIntercept, shotsHome, homeAttack,
                                                         awayDefence };
                // homeSign is reused because the shots indices line up with the goal ones:
                // intercept, home, attack, then the negated defence.
                Accumulate(homeShotIndex, homeSign, w * (o.HomeShots - homeShots), w * homeShots,
                           gradient, information);
                const double awayShots
                    = std::exp(ShotsIntercept(theta) + theta[awayAttack] - theta[homeDefence]);
                const std::array<int, 3> awayShotIndex { shotsIntercept, awayAttack, homeDefence };
                Accumulate(awayShotIndex, awaySign, w * (o.AwayShots - awayShots), w * awayShots,
                           gradient, information);
            }
        }
    }

    const Eigen::VectorXd &Start() const { return StartPoint; }
    void SetStart(Eigen::VectorXd start) { StartPoint = std::move(start); }

private:
    double HomeEta(const Eigen::VectorXd &theta, const TObservation &o) const
    {
        // Observation teams count from 0, so attack sits at 2 + team and defence at 2 + TeamCount
        // + team.
        return theta[0] + theta[1] + theta[2 + o.Home] - theta[2 + TeamCount + o.Away];
    }
    double AwayEta(const Eigen::VectorXd &theta, const TObservation &o) const
    {
        return theta[0] + theta[2 + o.Away] - theta[2 + TeamCount + o.Home];
    }
    double ShotsIntercept(const Eigen::VectorXd &theta) const { return theta[2 + 2 * TeamCount]; }
    double ShotsHome(const Eigen::VectorXd &theta) const { return theta[3 + 2 * TeamCount]; }

    template<std::size_t N>
    static void Accumulate(const std::array<int, N> &index, const std::array<double, N> &sign,
                           double residual, double curvature, Eigen::VectorXd &gradient,
                           Eigen::MatrixXd &information)
    {
        // Only the 3 or 4 parameters an observation touches are updated, so each match costs at
        // most 16 information entries.
        for (std::size_t i = 0; i < N; ++i) {
            gradient[index[i]] += sign[i] * residual;
            for (std::size_t j = 0; j < N; ++j)
                information(index[i], index[j]) += sign[i] * sign[j] * curvature;
        }
    }

    int TeamCount;
    double ShotsWeight;
    Eigen::VectorXd PriorMean;
    Eigen::VectorXd StartPoint;
    Eigen::MatrixXd PriorPrecision;
    std::vector<TObservation> Observations;
};

// Newton's method with step halving; the log density is concave, so it
// converges from the prior means.
Eigen::VectorXd Maximise(const TPosterior &posterior)
{
    // The walk starts from the prior mean unless a warm start was set.
    Eigen::VectorXd theta = posterior.Start();
    double current = posterior.LogDensity(theta);
    Eigen::VectorXd gradient;
    Eigen::MatrixXd information;
    for (int step = 0; step < MaxNewtonSteps; ++step) {
        posterior.Derivatives(theta, gradient, information);
        // Cholesky works because the information is the prior precision plus positive semidefinite
        // terms. The prior precision is positive definite when its spreads are positive and |r| is
        // below 1.
        const Eigen::VectorXd delta = information.llt().solve(gradient);
        double scale = 1.0;
        Eigen::VectorXd next = theta + delta;
        double value = posterior.LogDensity(next);
        // The negated comparison also treats a NaN density as worse, so overflowing steps get
        // halved instead of accepted.
        while (!(value >= current) && scale > 1e-6) {
            scale /= 2.0;
            next = theta + scale * delta;
            value = posterior.LogDensity(next);
        }
        // If even a step of about 1e-6 × delta does not improve the density, the last accepted
        // theta is kept.
        if (!(value >= current))
            break;
        theta = next;
        current = value;
        // The loop stops once the largest taken step in any parameter falls below 1e-9.
        if (scale * delta.cwiseAbs().maxCoeff() < NewtonTolerance)
            break;
    }
    return theta;
}

double Poisson(int k, double rate, double previous)
{
    // This is the recurrence P(k) = P(k - 1) × rate / k. For rate 1.5: P(0) = 0.2231, P(1) =
    // 0.3347, P(2) = 0.2510.
    return k == 0 ? std::exp(-rate) : previous * rate / k;
}

} // namespace

TModelFit FitScoreModel(const TLeague &league, const TMatchList &matches,
                        const TModelConstants &constants, int beforeRound, const TModelFit *start,
                        const TLinkedSeason *previous)
{
    TModelFit fit;
    const int n = std::clamp<int>(league.TeamCount, 0, MaxTeams);
    fit.TeamCount = quint16(n);
    fit.Rho = constants.Rho;
    fit.DrawFactor = constants.DrawFactor;
    fit.NoDraws = league.NoDraws;
    // A linked season built for a different team count would index the wrong teams, so it is
    // dropped entirely.
    if (previous && previous->CurrentTeams != n)
        previous = nullptr;
    fit.UsedPrevious = previous != nullptr;
    // Departed teams become extra parameters only when previous matches are actually fitted.
    // Otherwise the linked season supplies just places and newcomer flags.
    const bool previousMatches = previous && constants.PreviousWeight > 0.0;
    const int departed = previousMatches ? previous->DepartedTeams : 0;
    const int teams = n + departed;

    // The league's own places first; else, with a previous season, its table.
    const bool leaguePlaces = n >= 2 && league.Teams[1].Position != 0;
    // At least two teams are needed, because the relative place divides by n - 1.
    fit.UsedPlaces = n >= 2 && (leaguePlaces || previous) && !constants.Places.empty();
    const auto placeOf = [&](int k) -> int {
        return leaguePlaces ? league.Teams[k].Position : previous ? previous->Place[k] : 0;
    };
    const TPlacePrior unplaced
        = constants.Places.empty() ? TPlacePrior {} : MeanOfBands(constants.Places);

    std::vector<TObservation> observations;
    for (const TMatchEntry &e : matches) {
        // Matches from beforeRound onward are left out, so the fit sees only rounds before it.
        if (!e.IsPlayed() || e.Round >= beforeRound || !ValidTeams(e, n))
            continue;
        fit.LatestRound = std::max<int>(fit.LatestRound, e.Round);
        TObservation o { e.HomeTeam - 1, e.AwayTeam - 1,
                         double(std::min<int>(e.HomeGoals, FittedGoalsCap)),
                         double(std::min<int>(e.AwayGoals, FittedGoalsCap)), double(e.Round) };
        if (e.Shots.IsKnown()) {
            o.HomeShots = e.Shots.HomeOnTarget;
            o.AwayShots = e.Shots.AwayOnTarget;
        }
        observations.push_back(o);
    }
    for (TObservation &o : observations)
        o.Weight = std::exp(-constants.Decay * (fit.LatestRound - o.Weight));
    fit.MatchesUsed = int(observations.size());
    if (previousMatches) {
        for (const TLinkedMatch &e : previous->Matches) {
            if (e.Home < 1 || e.Home > teams || e.Away < 1 || e.Away > teams || e.Home == e.Away)
                continue;
            // Previous matches are weighted by PreviousWeight and decay by the rounds since the
            // current latest round plus their distance before the previous season's end. With 0.5,
            // Decay 0.02, LatestRound 5 and RoundsBeforeEnd 0, that is 0.5 × exp(-0.1) ≈ 0.452.
            TObservation o { e.Home - 1, e.Away - 1, double(std::min(e.HomeGoals, FittedGoalsCap)),
                             double(std::min(e.AwayGoals, FittedGoalsCap)),
                             constants.PreviousWeight
                                 * std::exp(-constants.Decay
                                            * (fit.LatestRound + e.RoundsBeforeEnd)) };
            if (e.Shots.IsKnown()) {
                o.HomeShots = e.Shots.HomeOnTarget;
                o.AwayShots = e.Shots.AwayOnTarget;
            }
            observations.push_back(o);
        }
        fit.PreviousMatchesUsed = int(observations.size()) - fit.MatchesUsed;
    }
    // The shots parameters are added only when some fitted match has known shots, so the shots
    // intercept is never left to its prior alone.
    fit.UsedShots = constants.ShotsWeight > 0.0
        && std::any_of(observations.begin(), observations.end(),
                       [](const TObservation &o) { return o.HomeShots >= 0.0; });

    // With 20 current teams, 3 departed and shots, this gives 2 + 46 + 2 = 50 parameters.
    const int size = 2 + 2 * teams + (fit.UsedShots ? 2 : 0);
    Eigen::VectorXd mean(size);
    Eigen::MatrixXd precision = Eigen::MatrixXd::Zero(size, size);
    mean[0] = constants.Intercept;
    precision(0, 0) = 1.0 / (constants.InterceptSpread * constants.InterceptSpread);
    mean[1] = constants.HomeAdvantage;
    precision(1, 1) = 1.0 / (constants.HomeSpread * constants.HomeSpread);
    // The inverse of the 2 x 2 covariance of a team's attack and defence.
    const double r = constants.StrengthCorrelation;
    // Departed teams (k > n) have no position, so they take the unplaced prior.
    for (int k = 1; k <= teams; ++k) {
        // The newcomer prior needs only the linked season, not PreviousWeight, and it takes
        // precedence over any place.
        const bool newcomer = k <= n && previous && constants.HasNewcomers && previous->Newcomer[k];
        const int position = k <= n ? placeOf(k) : 0;
        const bool placed = !newcomer && fit.UsedPlaces && position >= 1 && position <= n;
        TPlacePrior prior = unplaced;
        double attackSpread = constants.UnplacedAttackSpread;
        double defenceSpread = constants.UnplacedDefenceSpread;
        if (newcomer) {
            prior = constants.Newcomer;
            attackSpread = constants.NewcomerAttackSpread;
            defenceSpread = constants.NewcomerDefenceSpread;
        } else if (placed) {
            prior = BandMean(constants.Places, double(position - 1) / double(n - 1));
            attackSpread = constants.AttackSpread;
            defenceSpread = constants.DefenceSpread;
        }
        attackSpread *= constants.PriorScale;
        defenceSpread *= constants.PriorScale;
        if (k <= n)
            fit.Prior[k] = { prior.Attack, prior.Defence };
        mean[1 + k] = prior.Attack;
        mean[1 + teams + k] = prior.Defence;
        // This inverts the covariance [[a², r·a·d], [r·a·d, d²]], giving 1/(1 - r²) × [[1/a²,
        // -r/(a·d)], [-r/(a·d), 1/d²]]. With r = 0 it reduces to independent 1/a² and 1/d².
        const double scale = 1.0 / (1.0 - r * r);
        precision(1 + k, 1 + k) = scale / (attackSpread * attackSpread);
        precision(1 + teams + k, 1 + teams + k) = scale / (defenceSpread * defenceSpread);
        precision(1 + k, 1 + teams + k) = -scale * r / (attackSpread * defenceSpread);
        precision(1 + teams + k, 1 + k) = precision(1 + k, 1 + teams + k);
    }
    if (fit.UsedShots) {
        // Weak: a few matches pin down how many shots on target a side has.
        mean[2 + 2 * teams] = ShotsInterceptMean;
        // A precision of 1 on the shots intercept means a spread of one on the log scale.
        precision(2 + 2 * teams, 2 + 2 * teams) = 1.0;
        // The shots home advantage is centred on the goals' home advantage but held tighter, with
        // spread 0.2.
        mean[3 + 2 * teams] = constants.HomeAdvantage;
        precision(3 + 2 * teams, 3 + 2 * teams) = 1.0 / (ShotsHomeSpread * ShotsHomeSpread);
    }

    TPosterior posterior(teams, fit.UsedShots ? constants.ShotsWeight : 0.0, mean, precision,
                         std::move(observations));
    // A warm start is taken only when the parameter layout matches: the same team count, the same
    // number of departed teams and the same use of shots.
    if (start && start->TeamCount == n && int(start->Departed.size()) == departed
        && start->UsedShots == fit.UsedShots) {
        Eigen::VectorXd from(size);
        from[0] = start->Intercept;
        from[1] = start->HomeAdvantage;
        for (int k = 1; k <= teams; ++k) {
            const TTeamStrength &team = k <= n ? start->Teams[k] : start->Departed[k - n - 1];
            from[1 + k] = team.Attack;
            from[1 + teams + k] = team.Defence;
        }
        if (fit.UsedShots) {
            from[2 + 2 * teams] = start->ShotsIntercept;
            from[3 + 2 * teams] = start->ShotsHomeAdvantage;
        }
        posterior.SetStart(std::move(from));
    }
    const bool anyMatch = fit.MatchesUsed + fit.PreviousMatchesUsed > 0;
    // With no match to fit, the prior mean is returned unchanged, so Teams equals Prior.
    const Eigen::VectorXd theta = anyMatch ? Maximise(posterior) : mean;
    fit.Intercept = theta[0];
    fit.HomeAdvantage = theta[1];
    for (int k = 1; k <= n; ++k)
        fit.Teams[k] = { theta[1 + k], theta[1 + teams + k] };
    for (int k = n + 1; k <= teams; ++k)
        fit.Departed.push_back({ theta[1 + k], theta[1 + teams + k] });
    if (fit.UsedShots) {
        fit.ShotsIntercept = theta[2 + 2 * teams];
        fit.ShotsHomeAdvantage = theta[3 + 2 * teams];
    }
    return fit;
}

TModelForecast ForecastWithModel(const TModelFit &fit, int home, int away)
{
    const auto strength = [&](int team) {
        // A team number outside 1..TeamCount gets zero attack and defence, which is the average
        // team after centring.
        return team >= 1 && team <= fit.TeamCount ? fit.Teams[team] : TTeamStrength {};
    };
    const TTeamStrength h = strength(home);
    const TTeamStrength a = strength(away);
    TModelForecast forecast;
    forecast.HomeGoals = std::exp(fit.Intercept + fit.HomeAdvantage + h.Attack - a.Defence);
    forecast.AwayGoals = std::exp(fit.Intercept + a.Attack - h.Defence);
    const double lambda = forecast.HomeGoals;
    const double mu = forecast.AwayGoals;

    std::array<double, ModelMaxGoals + 1> homeGoals {};
    std::array<double, ModelMaxGoals + 1> awayGoals {};
    for (int k = 0; k <= ModelMaxGoals; ++k) {
        // Each probability comes from the one before, so no factorial is ever formed.
        homeGoals[k] = Poisson(k, lambda, k ? homeGoals[k - 1] : 0.0);
        awayGoals[k] = Poisson(k, mu, k ? awayGoals[k - 1] : 0.0);
    }
    double total = 0.0;
    for (int x = 0; x <= ModelMaxGoals; ++x) {
        for (int y = 0; y <= ModelMaxGoals; ++y) {
            double p = homeGoals[x] * awayGoals[y];
            // The four lowest scores are rescaled by rho. Each factor is floored at 0 so a large
            // rho or rate cannot make a probability negative.
            if (x == 0 && y == 0)
                p *= std::max(0.0, 1.0 - lambda * mu * fit.Rho);
            else if (x == 0 && y == 1)
                p *= std::max(0.0, 1.0 + lambda * fit.Rho);
            else if (x == 1 && y == 0)
                p *= std::max(0.0, 1.0 + mu * fit.Rho);
            else if (x == 1 && y == 1)
                p *= std::max(0.0, 1.0 - fit.Rho);
            // DrawFactor above 1 inflates draws and below 1 thins them before normalising.
            if (x == y)
                p *= fit.DrawFactor;
            forecast.Scores[x][y] = p;
            total += p;
        }
    }
    TModelOutcome outcome {};
    for (int x = 0; x <= ModelMaxGoals; ++x) {
        for (int y = 0; y <= ModelMaxGoals; ++y) {
            // Dividing by the total makes the grid sum to 1 despite truncation at ModelMaxGoals
            // and the adjustments above.
            forecast.Scores[x][y] /= total;
            outcome[x > y ? 0 : x == y ? 1 : 2] += forecast.Scores[x][y];
        }
    }
    if (fit.NoDraws) {
        // In a league without draws, the draw mass is split evenly between home and away wins.
        outcome[0] += outcome[1] / 2.0;
        outcome[2] += outcome[1] / 2.0;
        outcome[1] = 0.0;
    }
    const double sum = outcome[0] + outcome[1] + outcome[2];
    forecast.Probabilities = { outcome[0] / sum, outcome[1] / sum, outcome[2] / sum };
    return forecast;
}

std::array<quint16, 3> ModelPercentages(const TModelOutcome &probabilities)
{
    std::array<quint16, 3> percent {};
    std::array<double, 3> remainder {};
    int given = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        // Each share is floored after clamping to [0, 1]. When the probabilities sum to one, the
        // floors fall short of 100 by at most two.
        const double scaled = std::clamp(probabilities[k], 0.0, 1.0) * 100.0;
        percent[k] = quint16(std::floor(scaled));
        remainder[k] = scaled - percent[k];
        given += percent[k];
    }
    while (given < 100) {
        std::size_t best = 0;
        for (std::size_t k = 1; k < 3; ++k) {
            if (remainder[k] > remainder[best])
                best = k;
        }
        // Each leftover point goes to the largest remaining fraction, and no share gets more than
        // one. For example, 45.4, 28.9 and 25.7 floor to 45, 28 and 25, then become 45, 29 and 26.
        ++percent[best];
        remainder[best] = -1.0;
        ++given;
    }
    return percent;
}

} // namespace kelvora
