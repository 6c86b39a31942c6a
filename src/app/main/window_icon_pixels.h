#pragma once

namespace kelvora {

// The window icon (packaging/kelvora.png) as a pixmap made from the file holds
// it: its pixels row by row in the machine's byte order and their QImage
// format; generated at build time.
extern const int WindowIconWidth;
extern const int WindowIconHeight;
extern const int WindowIconBytesPerLine;
extern const int WindowIconFormat;
extern const unsigned char WindowIconPixels[];

} // namespace kelvora
