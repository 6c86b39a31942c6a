#pragma once

#include "core/league/league.h"

#include <QString>

namespace kelvora {

// What "Why This Forecast?" tells of the market: the entry's odds (opening,
// else closing), their overround and the probabilities with the margin removed
// by the proportional rule and by Shin's method. Empty when the entry has no odds.
QString MarketText(const TMatchEntry &entry, bool noDraws);

} // namespace kelvora
