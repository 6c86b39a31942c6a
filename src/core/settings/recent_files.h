#pragma once

#include "core/settings/preferences.h"

#include <QString>

namespace kelvora {

// The list of recently used leagues kept in the preferences (items
// 1..MRUDepth, item 1 the most recent).

// Puts `path` at the top of the list with `leagueName`: an item with the same
// path moves up, otherwise a new item is inserted and the oldest one drops out
// when the list holds MRUMax items. Paths are compared exactly: on Linux two
// names that differ in letter case are two files.
void AddRecentFile(TPreferences &preferences, const QString &path, const QString &leagueName);

// Removes item k (1..MRUDepth); the items after it move up. Does nothing for
// a k outside the list.
void RemoveRecentFile(TPreferences &preferences, int k);

} // namespace kelvora
