/*
 * Turns a league name into a file name ending in ".kvl". Unsafe characters become blanks, runs of
 * blanks collapse, leading dots go, and the UTF-8 form is cut to 240 bytes. A name that leaves
 * nothing is replaced by the cleaned fallback.
 */
#include "core/session/league_file_name.h"

namespace kelvora {
namespace {

bool Unsafe(QChar c)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    return c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c);
}

QString SafeBaseName(const QString &name)
{
    QString base;
    base.reserve(name.size());
    for (const QChar c : name)
        base.append(Unsafe(c) ? QLatin1Char(' ') : c);
    base = base.simplified();
    while (base.startsWith(QLatin1Char('.')))
        base = base.mid(1).trimmed();
    // Most file systems take 255 bytes; leave room for the extension.
    while (base.toUtf8().size() > 240)
        base.chop(base.back().isLowSurrogate() ? 2 : 1);
    return base.trimmed();
}

} // namespace

QString LeagueFileName(const QString &leagueName, const QString &fallback)
{
    QString base = SafeBaseName(leagueName);
    if (base.isEmpty())
        base = SafeBaseName(fallback);
    return base + QStringLiteral(".kvl");
}

} // namespace kelvora
