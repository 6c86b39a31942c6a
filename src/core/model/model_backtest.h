#pragma once

#include "core/league/league.h"
#include "core/model/score_model.h"

#include <functional>

namespace kelvora {

// Told of each played match the model forecast from the earlier rounds.
using TModelForecastDone
    = std::function<void(int round, const TMatchEntry &actual, const TModelForecast &forecast)>;

// For each round r >= fromRound that has played entries: the model fitted on the
// played entries of rounds before r forecasts each played entry of round r, in
// list order. Rounds ascending. Returns the number of matches forecast. With
// `previous` every fit takes the previous season in too.
int ModelForecastPlayedRounds(const TLeague &league, const TMatchList &matches,
                              const TModelConstants &constants, int fromRound,
                              const TModelForecastDone &done,
                              const TLinkedSeason *previous = nullptr);

} // namespace kelvora
