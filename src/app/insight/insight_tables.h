#pragma once

#include <QString>
#include <QStringList>

class QTableWidget;
class QWidget;

namespace kelvora {

// The read-only figure tables of the forecast insight windows.
QTableWidget *MakeTable(const QString &objectName, const QStringList &headers, QWidget *parent);
// Fills row `row` with `cells`; every cell after the first is right-aligned.
void SetRow(QTableWidget *table, int row, const QStringList &cells);
// The table as tab-separated lines, header first (Copy as Text).
QString TableText(const QTableWidget *table);

} // namespace kelvora
