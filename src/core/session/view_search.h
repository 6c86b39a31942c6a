#pragma once

#include "core/views/view_rows.h"

#include <QString>

#include <vector>

namespace kelvora {

// A row matches when its cells, joined with single spaces as the view shows
// them, contain `text` (letter case counts).
bool ViewRowMatches(const TViewRow &row, const QString &text);

// The fill indexes of the matching rows, in the order given (the view's
// display order). An empty text matches nothing.
std::vector<int> FindViewRows(const std::vector<TViewRow> &rows, const QString &text);

} // namespace kelvora
