#pragma once

#include <QString>

namespace kelvora {

// The installed family that stands in for `family`: `family` itself when it is
// installed, otherwise the one fontconfig matches in its place (for the
// default "Microsoft Sans Serif" on a Linux desktop, its sans-serif font).
// Qt would land on the same family after searching fontconfig's whole sorted
// fallback list for each missing family and style; one match, remembered per
// family, is far cheaper at start-up, and the fonts drawn are the same.
QString InstalledFamilyFor(const QString &family);

} // namespace kelvora
