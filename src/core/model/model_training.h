#pragma once

#include "core/forecast/season_history.h"
#include "core/model/model_constants.h"

#include <vector>

namespace kelvora {

// What the backtest chooses; the rest of the constants is learned from the
// seasons' own fits.
struct TModelSettings
{
    double Decay = 0.0;
    double PriorScale = 1.0;
    double Rho = 0.0;
    double DrawFactor = 1.0;
    int PlaceBands = 10;
    // Learn how a team's attack and defence stray together from their place
    // (measured, and left off: docs/score-model.md).
    bool Correlated = false;
    // Weight of the previous season's matches at the break, and of shots on
    // target beside goals (TModelConstants).
    double PreviousWeight = 0.0;
    double ShotsWeight = 0.0;
};

// The settings the shipped constants were made with (chosen by backtest on
// seasons that are not evaluated; docs/score-model.md).
inline constexpr TModelSettings DefaultModelSettings { 0.02, 1.0, -0.15, 0.9, 10, false, 0.5, 0.0 };

// Learns the league-wide constants from whole seasons: each season is fitted on
// all its matches with a weak prior, its strengths centred on the season's mean;
// the place bands are the mean strengths of the teams whose previous place falls
// in the band, the spreads how far teams stray from their band (or from the mean,
// for teams without a place), intercept and home advantage the mean over seasons
// and how far seasons stray from it. Seasons without places count only for the
// unplaced spreads, the intercept and the home advantage. Throws EKelvora when no
// season has a played match. Seasons with their previous season teach the
// newcomers' prior: the strengths of the teams that season did not have.
TModelConstants LearnModelConstants(const std::vector<TSeason> &seasons,
                                    const TModelSettings &settings);

} // namespace kelvora
