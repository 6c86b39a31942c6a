/*
 * Splits a file version into version and build and builds the About title from them.
 * ProgramVersionLine feeds the program's own description and file version through AboutTitle,
 * which uses SplitFileVersion.
 */
#include "core/integration/program_version.h"

#include "kelvora_version.h"

namespace kelvora {

TVersionParts SplitFileVersion(const QString &fileVersion)
{
    const QString text = fileVersion.trimmed();
    constexpr int BuildLength = 4;
    // For "1.6.1.2829" (10 characters), dot = 10 - 4 - 1 = 5, the dot before "2829". A text of
    // under five characters gives a negative dot, so `at` is never reached and there is no build.
    const qsizetype dot = text.size() - BuildLength - 1;
    bool digits = dot >= 0 && text.at(dot) == QLatin1Char('.');
    for (qsizetype i = dot + 1; digits && i < text.size(); ++i)
        digits = text.at(i).isDigit();
    if (!digits)
        return { text, {} };
    return { text.left(dot), text.mid(dot + 1) };
}

QString AboutTitle(const QString &description, const QString &fileVersion)
{
    const TVersionParts parts = SplitFileVersion(fileVersion);
    QString title = description;
    if (!parts.Version.isEmpty())
        title += QLatin1Char(' ') + parts.Version;
    if (!parts.Build.isEmpty())
        title += QStringLiteral(" Build ") + parts.Build;
    return title;
}

QString ProgramVersionLine()
{
    return AboutTitle(QString::fromUtf8(ProgramDescription), QString::fromUtf8(ProgramFileVersion));
}

} // namespace kelvora
