#pragma once

#include "core/error.h"

#include <QImage>
#include <QString>

namespace kelvora {

// The size of a league's flag picture.
inline constexpr int FlagWidth = 90;
inline constexpr int FlagHeight = 45;
// Pictures whose decoding would need more memory than this are refused.
inline constexpr int FlagPictureAllocationLimitMB = 64;

// Reads a BMP, ICO or PNG picture. A failure carries the reader's account of
// what went wrong (a damaged file, a picture too large to decode, another
// format).
TLoaded<QImage> LoadFlagPicture(const QString &fileName);

// The flag as the league keeps it: a white 90 x 45 picture with `picture`
// centred on it and cut to its size (all white for a null picture).
QImage ComposeFlag(const QImage &picture);

// Whether every pixel is pure white; a picture without pixels is not white.
bool IsAllWhite(const QImage &picture);

} // namespace kelvora
