#pragma once

#include "server/update_handler.h"

#include <QString>
#include <QStringList>

namespace kelvora::server {

// What an export wrote and what it left out.
struct TStaticExport
{
    // League numbers written, in increasing order.
    QList<quint64> Leagues;
    // "leagues/9.kvl: <reason>" for each league file the reader refused (not
    // published) and each file whose name is not a league number.
    QStringList Skipped;
};

// Writes the answers the handler gives for every league in its folder as
// plain files under `dir`, for a stock web server to serve:
//   upd/<N>.txt      the date upd.php?lid=N answers
//   updf/<N>.kvl     the league file updf.php?lid=N answers
//   softupd.txt      the version softupd.php answers
//   download.html    a page that sends the browser to the download page
//                    (only with a download page configured)
// Each file is replaced atomically, so a server reading `dir` meanwhile sees the
// old file or the new one; files of leagues no longer in the folder are
// removed. Throws EFileAccess when a file cannot be written.
TStaticExport ExportStatic(const TUpdateHandler &handler, const QString &dir);

} // namespace kelvora::server
