#include "core/csv/csv_export.h"

#include "core/io/file_access.h"

namespace kelvora {
namespace {

const QLatin1Char Separator(',');
const QLatin1String LineEnd("\r\n");

} // namespace

QString CSVExportHeader(const QStringList &captions)
{
    QString header = captions.join(Separator);
    header.replace(QStringLiteral(",Result"), QStringLiteral(",Home Score,Away Score"),
                   Qt::CaseInsensitive);
    return header;
}

QString CSVExportLine(const QStringList &cells)
{
    QString line = cells.join(Separator);
    line.replace(QLatin1Char(':'), Separator);
    return line;
}

QByteArray CSVExportText(const QStringList &captions, const std::vector<TViewRow> &rows)
{
    QString text = CSVExportHeader(captions) + LineEnd;
    for (const TViewRow &row : rows)
        text += CSVExportLine(row.Cells) + LineEnd;
    return text.toUtf8();
}

void WriteCSVExport(QIODevice &device, const QStringList &captions,
                    const std::vector<TViewRow> &rows)
{
    const QByteArray bytes = CSVExportText(captions, rows);
    if (device.write(bytes) != bytes.size())
        throw ECSVExport(QStringLiteral("cannot write the export: %1").arg(device.errorString()));
}

void ExportCSVFile(const QString &fileName, const QStringList &captions,
                   const std::vector<TViewRow> &rows)
{
    try {
        WriteFileAtomically(fileName, CSVExportText(captions, rows));
    } catch (const EFileAccess &error) {
        throw ECSVExport(error.Message);
    }
}

} // namespace kelvora
