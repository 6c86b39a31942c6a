/*
 * Searches view rows by text: a row matches when its space-joined cells contain the text, letter
 * case counting, and matches keep the rows' order.
 */
#include "core/session/view_search.h"

namespace kelvora {

bool ViewRowMatches(const TViewRow &row, const QString &text)
{
    return !text.isEmpty() && row.Cells.join(QLatin1Char(' ')).contains(text, Qt::CaseSensitive);
}

std::vector<int> FindViewRows(const std::vector<TViewRow> &rows, const QString &text)
{
    std::vector<int> found;
    for (const TViewRow &row : rows) {
        if (ViewRowMatches(row, text))
            found.push_back(row.FillIndex);
    }
    return found;
}

} // namespace kelvora
