/*
 * Builds, fills and exports the read-only tables of the insight windows. MakeTable creates an
 * empty table that cannot be edited, selects whole rows, hides the row numbers and sizes rows to
 * the font. Callers set the row count and then write each row with SetRow. TableText turns a
 * filled table back into tab-separated text for copying.
 */
#include "app/insight/insight_tables.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kelvora {

QTableWidget *MakeTable(const QString &objectName, const QStringList &headers, QWidget *parent)
{
    auto *table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(objectName);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    // Each row is the font's line height plus 6 pixels, so a 16-pixel font gives 22-pixel rows.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    return table;
}

void SetRow(QTableWidget *table, int row, const QStringList &cells)
{
    for (int c = 0; c < cells.size(); ++c) {
        auto *item = new QTableWidgetItem(cells[c]);
        // The first column holds a label; the figures after it are right-aligned so their digits
        // line up.
        if (c > 0)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, c, item);
    }
}

QString TableText(const QTableWidget *table)
{
    QStringList lines;
    QStringList header;
    for (int c = 0; c < table->columnCount(); ++c)
        // Headers broken over two lines stay on one line of text.
        header << table->horizontalHeaderItem(c)->text().replace(QLatin1Char('\n'),
                                                                 QLatin1Char(' '));
    lines << header.join(QLatin1Char('\t'));
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace kelvora
