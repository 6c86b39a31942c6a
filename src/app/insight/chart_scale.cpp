/*
 * Picks the power of ten just below high / maxSteps and the smallest of 1, 2, 5 or 10 times it
 * that covers `high` in maxSteps steps.
 */
#include "app/insight/chart_scale.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

TAxisScale RoundScale(double high, int maxSteps)
{
    if (!(high > 0.0))
        high = 1.0;
    maxSteps = std::max(1, maxSteps);
    // E.g. high 0.37, 6 steps: magnitude 0.01; 0.06, 0.12 and 0.3 fall short, so step 0.1, 4
    // steps, top 0.4, 5 ticks, 1 decimal.
    const double magnitude = std::pow(10.0, std::floor(std::log10(high / maxSteps)));
    double step = 10.0 * magnitude;
    for (double factor : { 1.0, 2.0, 5.0 }) {
        if (factor * magnitude * maxSteps >= high) {
            step = factor * magnitude;
            break;
        }
    }
    TAxisScale scale;
    // The small allowance keeps a `high` of exactly a step's multiple on it.
    const int steps = std::max(1, int(std::ceil(high / step - 1e-9)));
    scale.Step = step;
    scale.Top = steps * step;
    scale.TickCount = steps + 1;
    scale.Decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    return scale;
}

} // namespace kelvora
