#pragma once

#include "core/model/model_constants.h"

namespace kelvora::testing {

// Round numbers, spreads and bands of a plausible league, written out so that
// the tests do not depend on the shipped file's values.
inline TModelConstants SmallConstants()
{
    TModelConstants c;
    c.Intercept = 0.1;
    c.InterceptSpread = 0.1;
    c.HomeAdvantage = 0.25;
    c.HomeSpread = 0.1;
    c.AttackSpread = 0.2;
    c.DefenceSpread = 0.2;
    c.UnplacedAttackSpread = 0.25;
    c.UnplacedDefenceSpread = 0.25;
    c.PriorScale = 1.0;
    c.Decay = 0.02;
    c.Rho = -0.08;
    c.DrawFactor = 0.97;
    c.Places = { { 0.3, 0.25 }, { 0.1, 0.05 }, { -0.05, -0.05 }, { -0.2, -0.15 } };
    return c;
}

} // namespace kelvora::testing
