#pragma once

#include <QPixmap>

#include <array>

namespace kelvora {

enum class TStatusKind;

// The status line's icons, each drawn when it is first shown: the start-up
// shows only the empty one, and the signs need a bold font of their own.
class TStatusIcons
{
public:
    const QPixmap &Icon(TStatusKind kind);
    bool Drawn(TStatusKind kind) const;

private:
    std::array<QPixmap, 5> Icons;
};

} // namespace kelvora
