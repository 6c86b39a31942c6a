/*
 * Replays the played rounds from fromRound onward. Before each round it refits the score model on
 * what came earlier and reports, through `done`, the forecast for each played match of that round.
 * Each fit after the first also receives the fit made before it.
 */
#include "core/model/model_backtest.h"

#include <set>

namespace kelvora {

int ModelForecastPlayedRounds(const TLeague &league, const TMatchList &matches,
                              const TModelConstants &constants, int fromRound,
                              const TModelForecastDone &done, const TLinkedSeason *previous)
{
    // The set gives each round once, in ascending order.
    std::set<int> rounds;
    for (const TMatchEntry &e : matches) {
        if (e.IsPlayed() && e.Round >= fromRound)
            rounds.insert(e.Round);
    }
    int forecast = 0;
    TModelFit fit;
    bool fitted = false;
    for (const int round : rounds) {
        // The first fit gets no earlier fit; each later fit receives the one from the round
        // before.
        fit = FitScoreModel(league, matches, constants, round, fitted ? &fit : nullptr, previous);
        fitted = true;
        for (const TMatchEntry &e : matches) {
            if (!e.IsPlayed() || e.Round != round)
                continue;
            done(round, e, ForecastWithModel(fit, e.HomeTeam, e.AwayTeam));
            ++forecast;
        }
    }
    // Equals the number of times `done` was called.
    return forecast;
}

} // namespace kelvora
