#pragma once

#include <QIcon>

namespace kelvora {

// The program's window icon, made from pixels built into the program: the same
// image as :/icons/kelvora.png without decoding the 16-bit PNG through the
// image plugins before the first window shows.
QIcon WindowIcon();

} // namespace kelvora
