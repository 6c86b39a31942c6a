#include "core/csv/csv_export.h"

#include "core/io/file_access.h"

#include <algorithm>

namespace kelvora {
namespace {

const QLatin1Char Separator(',');
const QLatin1String LineEnd("\r\n");

// A field as RFC 4180 writes it: between double quotes, with its quotes doubled,
// when it holds the separator, a quote or a line break; as it stands otherwise.
QString QuotedField(const QString &text)
{
    if (!text.contains(Separator) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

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
    QStringList fields;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i == resultColumn)
            fields.append(QString(cells[i]).replace(QLatin1Char(':'), Separator));
        else
            fields.append(QuotedField(cells[i]));
    }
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
