#pragma once

namespace kelvora {

// A value axis from 0 to a round top in round steps.
struct TAxisScale
{
    double Top = 1.0;
    double Step = 0.2;
    int TickCount = 6;
    // Decimals that show every tick exactly and no more.
    int Decimals = 1;
};

// The scale from 0 that holds `high` in at most `maxSteps` steps of 1, 2 or 5
// times a power of ten (0.05, 0.1, 0.2, ...), its top the first step at or
// above `high`. A `high` of 0 or less gives the scale of 1.
TAxisScale RoundScale(double high, int maxSteps = 6);

} // namespace kelvora
