#pragma once

#include <QtGlobal>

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

// The policy a stored preference value chooses (the FCastRecalc setting).
inline TRecalcPolicy RecalcPolicy(quint8 storedValue)
{
    switch (storedValue) {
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
