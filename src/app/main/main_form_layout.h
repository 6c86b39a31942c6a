#pragma once

#include "core/views/view_rows.h"

#include <cstddef>

// Helpers shared by the files that implement TMainForm; not for other windows.
namespace kelvora::detail {

// The index of a view's slot in the main window's per-view arrays.
inline std::size_t ViewIndex(TViewKind kind)
{
    return std::size_t(kind);
}

} // namespace kelvora::detail
