#pragma once

#include "core/league/league.h"
#include "core/model/model_constants.h"
#include "core/model/previous_season.h"

#include <array>
#include <vector>

namespace kelvora {

// A team's fitted strengths: attack raises the goals it scores, defence lowers the
// goals it concedes (both logs of goal factors; 0 is an average team).
struct TTeamStrength
{
    double Attack = 0.0;
    double Defence = 0.0;
};

// The Dixon-Coles model of one league: goals of each side Poisson with rates
// exp(Intercept + HomeAdvantage + attack(home) - defence(away)) and
// exp(Intercept + attack(away) - defence(home)), the low scores corrected by Rho.
// Fitted on the league's own played matches, each weighted by how recent its
// round is, with the strengths drawn towards the prior of the team's place.
struct TModelFit
{
    double Intercept = 0.0;
    double HomeAdvantage = 0.0;
    double Rho = 0.0;
    double DrawFactor = 1.0;
    bool NoDraws = false;
    // By team number, 1..TeamCount.
    std::array<TTeamStrength, MaxTeams + 1> Teams {};
    // The prior means the fit started from, by team number.
    std::array<TTeamStrength, MaxTeams + 1> Prior {};
    quint16 TeamCount = 0;
    // Played matches the fit used (with valid teams, of rounds before the limit).
    int MatchesUsed = 0;
    // The latest round among them (0 when none).
    int LatestRound = 0;
    // The teams' places took part in the prior.
    bool UsedPlaces = false;
    // A previous season took part: its matches (PreviousMatchesUsed of them),
    // its places where the league has none, the newcomers' prior.
    bool UsedPrevious = false;
    int PreviousMatchesUsed = 0;
    // The previous season's teams the league does not have, fitted with the
    // rest, in the order TLinkedSeason numbers them.
    std::vector<TTeamStrength> Departed;
    // With shots on target in the fit: the log of an average away side's shots
    // on target and the home side's factor on them.
    bool UsedShots = false;
    double ShotsIntercept = 0.0;
    double ShotsHomeAdvantage = 0.0;
};

// Fits the model on the played entries of rounds before `beforeRound`.
// With no such match the strengths are the prior's. `start`, a fit of the same
// league's teams (the previous round's, say), only shortens the search: the
// maximum found is the same. With `previous` the previous season's matches
// count too, weighed across the break (constants.PreviousWeight), newcomers
// start from the newcomers' prior, and a league without places takes them from
// the previous season's table.
TModelFit FitScoreModel(const TLeague &league, const TMatchList &matches,
                        const TModelConstants &constants, int beforeRound = MaxRound + 1,
                        const TModelFit *start = nullptr, const TLinkedSeason *previous = nullptr);

// Probabilities of home win, draw and away win, adding up to 1.
using TModelOutcome = std::array<double, 3>;

// Scores 0..ModelMaxGoals for each side; the rest of the Poisson tail is left out
// and the grid normalised.
inline constexpr int ModelMaxGoals = 10;

struct TModelForecast
{
    // Home win, draw, away win; in a league without draws the draw's share goes
    // half to each side and Probabilities[1] is 0.
    TModelOutcome Probabilities {};
    // The expected goals of each side.
    double HomeGoals = 0.0;
    double AwayGoals = 0.0;
    // Scores[h][a]: probability of the score h:a (before any no-draw split).
    std::array<std::array<double, ModelMaxGoals + 1>, ModelMaxGoals + 1> Scores {};
};

// The model's forecast of `home` against `away` (team numbers 1..TeamCount).
TModelForecast ForecastWithModel(const TModelFit &fit, int home, int away);

// Whole percentages adding up to 100 (largest remainder; home before draw before
// away on equal remainders).
std::array<quint16, 3> ModelPercentages(const TModelOutcome &probabilities);

} // namespace kelvora
