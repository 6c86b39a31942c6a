#pragma once

#include "core/settings/preferences.h"

namespace kelvora {

// What becomes of existing forecasts when the league data they rest on changes.
enum class TRecalcPolicy
{
    // A stored value outside the known ones: the forecasts stay as they are.
    Keep = 0,
    Recalculate = 1,
    Clear = 2,
    Ask = 3,
};

// The policy the preferences choose (their FCastRecalc value).
inline TRecalcPolicy RecalcPolicy(const TPreferences &preferences)
{
    switch (preferences.FCastRecalc) {
    case 1:
        return TRecalcPolicy::Recalculate;
    case 2:
        return TRecalcPolicy::Clear;
    case 3:
        return TRecalcPolicy::Ask;
    default:
        return TRecalcPolicy::Keep;
    }
}

} // namespace kelvora
