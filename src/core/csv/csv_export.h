#pragma once

#include "core/error.h"
#include "core/views/view_rows.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <vector>

namespace kelvora {

// A CSV export that could not be written.
class ECSVExport : public EKelvora
{
public:
    using EKelvora::EKelvora;
};

// The header line of an export, without its line end: the captions of the
// columns joined by ",", the Result column split into "Home Score,Away Score" so
// that an exported Scores view has the layout the import reads.
QString CSVExportHeader(const std::vector<TViewColumn> &columns);

// One row line of an export, without its line end: the cells joined by ",".
// The cell at `resultColumn` (a result such as 2:1; -1 for none) has its ":"
// turned into "," so that it becomes two fields; a ":" anywhere else, in a
// team name for instance, stays. A cell holding ",", a double quote or a line
// break is quoted as RFC 4180 does (the import reads it back); no other is.
QString CSVExportLine(const QStringList &cells, int resultColumn);

// The captions of the odds fields an export appends after the view's columns
// when a row's entry has odds: opening 1, X, 2, then closing 1, X, 2. The
// import reads them back by these names.
const QStringList &CSVOddsColumns();

// The whole export of a view whose columns are `columns`, as UTF-8 without a
// byte-order mark: the header line, then one line per row in the order given
// (the view's display order), each ending in CRLF. When any row's entry has
// opening or closing odds, every line ends with the six odds fields.
QByteArray CSVExportText(const std::vector<TViewColumn> &columns,
                         const std::vector<TViewRow> &rows);

// Writes the export to an open device. Throws ECSVExport when the device refuses
// the bytes.
void WriteCSVExport(QIODevice &device, const std::vector<TViewColumn> &columns,
                    const std::vector<TViewRow> &rows);

// Writes the export to a file, created or replaced as a whole (WriteFileAtomically):
// a failed write leaves any previous file byte for byte. Throws ECSVExport naming
// the file and the system's reason.
void ExportCSVFile(const QString &fileName, const std::vector<TViewColumn> &columns,
                   const std::vector<TViewRow> &rows);

} // namespace kelvora
