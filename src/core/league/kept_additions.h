#pragma once

#include "core/league/league.h"

namespace kelvora {

// A league that replaces another (the web update's download) keeps what only
// the user's copy holds: each replacing entry without prices takes those of the
// replaced entry of the same date and teams (compared by name, as the two files
// may number teams differently), and likewise its tip. Returns how many entries
// took something.
int KeepPricesAndTips(const TLeague &previousLeague, const TMatchList &previous,
                      const TLeague &readLeague, TMatchList &read);

} // namespace kelvora
