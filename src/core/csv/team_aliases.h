#pragma once

#include "core/error.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kelvora {

// Other spellings of team names ("Man United" = "Manchester United"), applied
// on import so that files from two sources make one league. Names compare as
// team names do (Unicode, case ignored).
class TTeamAliases
{
public:
    // Adds or replaces the name an alias stands for. An alias that is its own
    // name, or an empty one, changes nothing.
    void Set(const QString &alias, const QString &name);
    // The name the alias stands for, or `name` itself when it is no alias.
    QString Resolve(const QString &name) const;

    const std::vector<std::pair<QString, QString>> &Entries() const { return Pairs; }
    bool IsEmpty() const { return Pairs.empty(); }

    // One "alias = name" a line; blank lines and lines starting with # are
    // skipped. A line without "=" or with an empty side fails naming that line.
    static TLoaded<TTeamAliases> Parse(const QString &text);
    // The lines Parse reads back.
    QString ToText() const;

private:
    std::vector<std::pair<QString, QString>> Pairs;
};

} // namespace kelvora
