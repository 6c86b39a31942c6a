#pragma once

#include "core/forecast/match_forecast.h"

#include <QtGlobal>

#include <functional>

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

// Recomputes every existing forecast, reporting its progress.
using TRecalcJob = std::function<TForecastAllResult(const TForecastProgress &progress)>;

// The program's part in the recalculation policy, given to the session once:
// which policy applies now (a program may ask the user), how a recalculation
// is shown while it runs, and what to say afterwards. Unset parts do nothing:
// no ChoosePolicy keeps the forecasts, no RunRecalculation runs the job as it is.
struct TRecalcHandler
{
    // The reference data recalculations use; without it forecasts are kept.
    const THistoryAccess *History = nullptr;
    const TProfileTable *Profiles = nullptr;
    // Recalculate, Clear or Keep (never Ask: the handler asks).
    std::function<TRecalcPolicy()> ChoosePolicy;
    std::function<TForecastAllResult(const TRecalcJob &job)> RunRecalculation;
    // What the policy did, once it is done.
    std::function<void(TRecalcPolicy applied, const TForecastAllResult &result)> PolicyApplied;
};

} // namespace kelvora
