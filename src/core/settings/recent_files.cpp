/*
 * Keeps the recently used league list in the preferences: slots 1..MRUDepth, with slot 1 the
 * newest, shifted in place within the array. Both functions clamp MRUDepth to MaxMRUItems before
 * they index.
 */
#include "core/settings/recent_files.h"

#include <algorithm>

namespace kelvora {

void AddRecentFile(TPreferences &preferences, const QString &path, const QString &leagueName)
{
    auto item = [&](int k) -> TMRUItem & { return preferences.MRU[std::size_t(k)]; };
    const int depth = std::min<int>(preferences.MRUDepth, MaxMRUItems);
    int found = 0;
    for (int k = 1; k <= depth; ++k) {
        if (item(k).FileName == path) {
            found = k;
            break;
        }
    }
    // A new path. With c=4 items and d=4 allowed, n=3: items 1..3 move to 2..4, the old item 4 is
    // overwritten, and the depth stays 4. With c=2 and d=4, n=2 and the depth grows to 3.
    if (found == 0) {
        const int c = depth;
        const int d = std::min<int>(preferences.MRUMax, MaxMRUItems);
        int n = 0;
        if (c == 0 && d == 0)
            n = 0;
        else if (c < d)
            n = c;
        else
            n = c - 1;
        for (int k = n; k >= 1; --k)
            item(k + 1) = item(k);
        preferences.MRUDepth = quint16(std::min(d, c + 1));
        item(1).FileName = path;
    } else if (found > 1) {
        const TMRUItem moved = item(found);
        for (int k = found; k > 1; --k)
            item(k) = item(k - 1);
        item(1) = moved;
    }
    // Set in every case, so a league whose Name changed shows the new one.
    item(1).LeagueName = leagueName;
}

void RemoveRecentFile(TPreferences &preferences, int k)
{
    const int depth = std::min<int>(preferences.MRUDepth, MaxMRUItems);
    if (k < 1 || k > depth)
        return;
    // For example, depth 3 and k 1: items 2 and 3 move to 1 and 2, item 3 is reset to empty, and
    // the depth becomes 2.
    for (int i = k; i < depth; ++i)
        preferences.MRU[std::size_t(i)] = preferences.MRU[std::size_t(i + 1)];
    preferences.MRU[std::size_t(depth)] = TMRUItem {};
    preferences.MRUDepth = quint16(depth - 1);
}

} // namespace kelvora
