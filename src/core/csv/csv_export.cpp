#include "core/csv/csv_export.h"

#include "core/io/file_access.h"

#include <QLocale>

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

bool AnyOdds(const std::vector<TViewRow> &rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const TViewRow &row) {
        return row.Entry && (row.Entry->OpeningOdds.IsKnown() || row.Entry->ClosingOdds.IsKnown());
    });
}

// The six odds fields of a row: empty for prices the entry lacks; the shortest
// text that reads back as the same number.
QString OddsFields(const TMatchEntry *entry)
{
    QStringList fields;
    for (const TOdds *odds : { &entry->OpeningOdds, &entry->ClosingOdds }) {
        for (int o = 0; o < 3; ++o) {
            fields << (odds->IsKnown()
                           ? QString::number(odds->Price(o), 'g', QLocale::FloatingPointShortest)
                           : QString());
        }
    }
    return fields.join(Separator);
}

} // namespace

const QStringList &CSVOddsColumns()
{
    static const QStringList columns { QStringLiteral("Odds 1"),    QStringLiteral("Odds X"),
                                       QStringLiteral("Odds 2"),    QStringLiteral("Closing 1"),
                                       QStringLiteral("Closing X"), QStringLiteral("Closing 2") };
    return columns;
}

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
    // Odds go after the view's own columns, and only when there are any, so
    // that a league without odds exports as it always did.
    const bool odds = AnyOdds(rows);
    QString text = CSVExportHeader(columns);
    if (odds)
        text += Separator + CSVOddsColumns().join(Separator);
    text += LineEnd;
    for (const TViewRow &row : rows) {
        text += CSVExportLine(row.Cells, resultColumn);
        if (odds) {
            text += Separator;
            if (row.Entry)
                text += OddsFields(row.Entry);
            else
                text += QString(5, Separator);
        }
        text += LineEnd;
    }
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
