/*
 * Keeps alias-to-name pairs in the order first set and looks them up one by one with SameTeamName.
 * Parse feeds every line through Set, so an alias given twice ends with the last name given and an
 * alias naming itself drops out. ToText writes the pairs back in the same order.
 */
#include "core/csv/team_aliases.h"

#include "core/league/edit_rules.h"

#include <QCoreApplication>
#include <QStringList>

namespace kelvora {

void TTeamAliases::Set(const QString &alias, const QString &name)
{
    const QString from = TrimName(alias);
    const QString to = TrimName(name);
    if (from.isEmpty() || to.isEmpty() || SameTeamName(from, to))
        return;
    // An alias that SameTeamName matches keeps its place in Pairs and only takes the new name.
    for (auto &pair : Pairs) {
        if (SameTeamName(pair.first, from)) {
            pair.second = to;
            return;
        }
    }
    Pairs.emplace_back(from, to);
}

QString TTeamAliases::Resolve(const QString &name) const
{
    // Only the first matching pair is used, with no second lookup: after "A = B" and "B = C",
    // Resolve("A") gives B.
    for (const auto &pair : Pairs) {
        if (SameTeamName(pair.first, name))
            return pair.second;
    }
    return name;
}

TLoaded<TTeamAliases> TTeamAliases::Parse(const QString &text)
{
    TTeamAliases aliases;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString alias = equals < 0 ? QString() : TrimName(line.left(equals));
        const QString name = equals < 0 ? QString() : TrimName(line.mid(equals + 1));
        if (alias.isEmpty() || name.isEmpty()) {
            // Lines count from 1 and include the skipped blank and # lines, so the number matches
            // the text as written.
            return TLoadError { QCoreApplication::translate(
                                    "kelvora::TeamAliases",
                                    "a team alias is written \"alias = name\""),
                                TWhere::Line(i + 1) };
        }
        aliases.Set(alias, name);
    }
    return aliases;
}

QString TTeamAliases::ToText() const
{
    QString text;
    for (const auto &[alias, name] : Pairs)
        text += alias + QStringLiteral(" = ") + name + QLatin1Char('\n');
    return text;
}

} // namespace kelvora
