/*
 * Maps a requested font family to the family fontconfig picks for it, keeping one answer per name
 * for the life of the process.
 */
#include "app/main/font_family.h"

#include <QHash>

#include <fontconfig/fontconfig.h>
#include <memory>

namespace kelvora {

namespace {

// The pattern Qt's fallback search starts from: the family, upright, with the
// configuration's substitutions and defaults.
QString MatchFamily(const QString &family)
{
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                          &FcPatternDestroy);
    if (!pattern)
        return family;
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(name.constData()));
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(nullptr, pattern.get(), &result), &FcPatternDestroy);
    FcChar8 *matched = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &matched) != FcResultMatch)
        return family;
    const QString installed = QString::fromUtf8(reinterpret_cast<const char *>(matched));
    // A difference only in letter case keeps the caller's spelling; each failure above returns the
    // request unchanged.
    return installed.compare(family, Qt::CaseInsensitive) == 0 ? family : installed;
}

} // namespace

QString InstalledFamilyFor(const QString &family)
{
    // The cache has no lock and lives as long as the process; an empty name bypasses it.
    static QHash<QString, QString> known;
    if (family.isEmpty())
        return family;
    auto found = known.constFind(family);
    if (found == known.cend())
        found = known.insert(family, MatchFamily(family));
    return found.value();
}

} // namespace kelvora
