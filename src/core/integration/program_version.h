#pragma once

#include <QString>

namespace kelvora {

// A file version such as "1.6.1.2829" cut into its parts.
struct TVersionParts
{
    // "1.6.1"; the whole text when it carries no build number.
    QString Version;
    // "2829"; empty when the text does not end in a dot and four digits.
    QString Build;
};

// Cuts the last four characters off as the build and drops the dot before
// them. Never fails: a text that is too short or does not end in ".NNNN" is
// all version and no build.
TVersionParts SplitFileVersion(const QString &fileVersion);

// The first line of the About window: "Kelvora 1.6.1 Build 2829", shortened
// to what the file version holds ("Kelvora 1.6", or "Kelvora" for an empty one).
QString AboutTitle(const QString &description, const QString &fileVersion);

// "Kelvora 1.6.1 Build 2829" for this very program, as every `--version` prints it.
QString ProgramVersionLine();

} // namespace kelvora
