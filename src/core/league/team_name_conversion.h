#pragma once

#include "core/league/league.h"

#include <QString>

#include <vector>

namespace kelvora {

// What the conversion did to one team's name.
struct TTeamNameConversion
{
    int Team = 0;
    QString Before;
    // The converted name; equal to Before when the name was kept.
    QString After;
    // Kept as it was: converting would have lost letters ("?") or given the
    // team another team's name.
    bool Kept = false;
};

// Rewrites the team names so that only characters of the 8-bit code page remain:
// a letter the code page lacks becomes its base letter (ş -> s, ł -> l). A name
// that would still lose a letter, or that would become the name of another team
// (SameTeamName), is kept as it is. Returns every name changed or kept, by team.
std::vector<TTeamNameConversion> ConvertTeamNamesToAscii(TLeague &league);

// The report a user reads after a conversion: which names changed and which
// were kept and why; empty when nothing was touched.
QString TeamNameConversionReport(const std::vector<TTeamNameConversion> &conversions);

} // namespace kelvora
