#pragma once

#include "core/league/league.h"
#include "core/model/score_model.h"
#include "core/odds/odds.h"
#include "core/views/view_rows.h"

#include <optional>

namespace kelvora {

// Whose probabilities the fair prices and the value of View > Odds come from.
enum class TFairForecaster
{
    Classic,
    Model,
};

// The prices the views show and judge an entry by: its opening prices, else its
// closing ones; none when it has neither.
std::optional<TOdds> ShownOdds(const TMatchEntry &entry);

// The classic forecast of an entry as probabilities; none while it is not forecast.
std::optional<TOutcomeProbabilities> ClassicProbabilities(const TMatchEntry &entry);

// The score model's forecast of an unplayed entry; none for a played entry or
// teams outside the league or the fit.
std::optional<TOutcomeProbabilities>
ModelProbabilities(const TLeague &league, const TMatchEntry &entry, const TModelFit &fit);

// The outcome of largest value p × price − 1 and that value.
struct TValuePick
{
    int Outcome = 0;
    double Value = 0.0;
};
// The best outcome at these prices; a league without draws never picks the draw.
TValuePick BestValue(const TOutcomeProbabilities &probabilities, const TOdds &odds, bool noDraws);

// The odds cells of a Scores row (the prices) or a Forecasts row (prices, fair
// prices of `forecast`, value of its best outcome), in the order of the odds
// columns of ViewColumnIds; empty cells where there are no prices or no forecast.
QStringList OddsRowCells(TViewKind kind, const TLeague &league, const TMatchEntry &entry,
                         const std::optional<TOutcomeProbabilities> &forecast);

// The best value of a Forecasts row's entry, when it has prices and a forecast.
std::optional<TValuePick> EntryValue(const TLeague &league, const TMatchEntry &entry,
                                     const std::optional<TOutcomeProbabilities> &forecast);

// A price as the views show it: two decimals (2.05).
QString FormatPrice(double price);

} // namespace kelvora
