#pragma once

#include <QString>

namespace kelvora {

// A file name (without folder) for saving a league called `leagueName`: the name
// with ".kvl", every character a file name cannot or should not hold (path
// separators, control characters, the characters other systems forbid) made a
// blank, blanks collapsed and trimmed, and no leading dot so that the file is
// not hidden. `fallback` stands in for a name that leaves nothing.
QString LeagueFileName(const QString &leagueName, const QString &fallback);

} // namespace kelvora
