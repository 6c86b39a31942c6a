#pragma once

#include <QtGlobal>

namespace kelvora {

// The highest stake a tip records: a typing error beyond this, not a bet.
inline constexpr double MaxTipStake = 1000000.0;

// A bet the user took on a match: the outcome backed, the stake and the decimal
// price taken. Settled when the match has its result.
struct TTip
{
    // 0 home win, 1 draw, 2 away win; -1 when there is no tip.
    int Outcome = -1;
    double Stake = 0.0;
    double Price = 0.0;

    // An outcome, a stake within (0, MaxTipStake] and a price as TOdds takes them.
    bool IsSet() const;

    bool operator==(const TTip &) const = default;
};

} // namespace kelvora
