#pragma once

#include "core/csv/team_aliases.h"
#include "core/error.h"

#include <QString>

class QSettings;

namespace kelvora {

// The user's team-name aliases live in "team-aliases.txt" beside the settings
// file, one "alias = name" a line: the very file `kelvora-cli import --aliases`
// reads, so the program and the command line import alike.
QString TeamAliasFileBeside(const QSettings &settings);

// The aliases in the file; no file is no aliases. A damaged file fails with
// the file's name and the line.
TLoaded<TTeamAliases> LoadTeamAliasFile(const QString &fileName);

// Replaces the file with the aliases as a whole; throws EFileAccess.
void SaveTeamAliasFile(const QString &fileName, const TTeamAliases &aliases);

} // namespace kelvora
