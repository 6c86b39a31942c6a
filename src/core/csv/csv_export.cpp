#include "core/csv/csv_export.h"

#include "core/io/file_access.h"

#include <algorithm>

namespace kelvora {
namespace {

const QLatin1Char Separator(',');
const QLatin1String LineEnd("\r\n");

} // namespace

QString CSVExportHeader(const std::vector<TViewColumn> &columns)
{
    QStringList captions;
    for (TViewColumn column : columns) {
        if (column == TViewColumn::Result)
            captions << QStringLiteral("Home Score") << QStringLiteral("Away Score");
        else
            captions << ViewColumnCaption(column);
    }
    return captions.join(Separator);
}

QString CSVExportLine(const QStringList &cells, int resultColumn)
{
    QStringList fields = cells;
    if (resultColumn >= 0 && resultColumn < fields.size())
        fields[resultColumn].replace(QLatin1Char(':'), Separator);
    return fields.join(Separator);
}

QByteArray CSVExportText(const std::vector<TViewColumn> &columns, const std::vector<TViewRow> &rows)
{
    const auto result = std::find(columns.begin(), columns.end(), TViewColumn::Result);
    const int resultColumn = result == columns.end() ? -1 : int(result - columns.begin());
    QString text = CSVExportHeader(columns) + LineEnd;
    for (const TViewRow &row : rows)
        text += CSVExportLine(row.Cells, resultColumn) + LineEnd;
    return text.toUtf8();
}

void WriteCSVExport(QIODevice &device, const std::vector<TViewColumn> &columns,
                    const std::vector<TViewRow> &rows)
{
    const QByteArray bytes = CSVExportText(columns, rows);
    if (device.write(bytes) != bytes.size())
        throw ECSVExport(QStringLiteral("cannot write the export: %1").arg(device.errorString()));
}

void ExportCSVFile(const QString &fileName, const std::vector<TViewColumn> &columns,
                   const std::vector<TViewRow> &rows)
{
    try {
        WriteFileAtomically(fileName, CSVExportText(columns, rows));
    } catch (const EFileAccess &error) {
        throw ECSVExport(error.Message);
    }
}

} // namespace kelvora
