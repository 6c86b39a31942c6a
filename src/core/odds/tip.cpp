/*
 * Tells whether a tip is complete: outcome 0 to 2, finite stake up to MaxTipStake, finite price
 * above 1.
 */
#include "core/odds/tip.h"

#include "core/odds/odds.h"

#include <cmath>

namespace kelvora {

bool TTip::IsSet() const
{
    return Outcome >= 0 && Outcome <= 2 && std::isfinite(Stake) && Stake > 0.0
        && Stake <= MaxTipStake && std::isfinite(Price) && Price > 1.0 && Price <= MaxDecimalOdds;
}

} // namespace kelvora
