/*
 * Publishes the update handler's answers as plain files. For each file in the configuration root's
 * leagues folder whose name is a league number as the server itself would spell it, it asks the
 * handler for the upd.php date and the updf.php file and writes both. It then deletes the upd and
 * updf files of every number not written in this run. The softupd.php answer follows, and then a
 * redirecting download.html when a download page is configured, or the removal of any old one when
 * none is. Ask sends each request to the handler in-process, so the files hold exactly what the
 * live server would answer, and refused leagues end up in Skipped with the handler's log note.
 */
#include "server/static_export.h"

#include "core/io/file_access.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace kelvora::server {
namespace {

// The request carries no headers, so Handle's header limits never refuse it. An empty lid adds no
// query item, which is what softupd.php needs.
TResponse Ask(const TUpdateHandler &handler, const char *path, const std::string &lid = {})
{
    TRequest request { "GET", path, {} };
    if (!lid.empty())
        request.Query.emplace_back("lid", lid);
    return handler.Handle(request);
}

void MakeFolder(const QString &path)
{
    // mkpath also succeeds when the folder already exists, so repeated exports into the same
    // folder work.
    if (!QDir().mkpath(path))
        throw EFileAccess(QStringLiteral("Cannot create the folder %1.").arg(path));
}

// Removes the files in `folder` ending in `suffix` whose league is not in `kept`.
void RemoveStale(const QString &folder, const QString &suffix, const QList<quint64> &kept)
{
    QDir dir(folder);
    for (const QString &name : dir.entryList({ QLatin1Char('*') + suffix }, QDir::Files)) {
        bool ok = false;
        // chopped strips the suffix, so "12.txt" becomes "12". A name that is not a number, such
        // as "notes.txt", leaves ok false and the file is kept.
        const quint64 number = name.chopped(suffix.size()).toULongLong(&ok);
        if (ok && !kept.contains(number))
            dir.remove(name);
    }
}

QByteArray HtmlEscaped(const QString &text)
{
    // toHtmlEscaped covers <, >, & and the double quote but not the single quote. That one is
    // replaced here so the URL cannot close either kind of attribute quote.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;")).toUtf8();
}

} // namespace

TStaticExport ExportStatic(const TUpdateHandler &handler, const QString &dir)
{
    TStaticExport result;
    const QDir target(dir);
    MakeFolder(target.filePath(QStringLiteral("upd")));
    MakeFolder(target.filePath(QStringLiteral("updf")));

    // Only names the server itself would look up: the number without leading zeros.
    static const QRegularExpression leagueName(QStringLiteral("^(0|[1-9][0-9]{0,9})\\.kvl$"));
    const QDir leagues(QDir(handler.Config().Root).filePath(QStringLiteral("leagues")));
    for (const QString &name : leagues.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        const auto match = leagueName.match(name);
        if (!match.hasMatch()) {
            result.Skipped << QStringLiteral("leagues/%1: not a league number").arg(name);
            continue;
        }
        const std::string lid = match.captured(1).toStdString();
        const TResponse date = Ask(handler, "/upd.php", lid);
        const TResponse file = Ask(handler, "/updf.php", lid);
        // Both answers must succeed. A league refused by either is left out of Leagues, so
        // RemoveStale below also deletes whatever files an earlier export wrote for it.
        if (date.Status != 200 || file.Status != 200) {
            const TResponse &refused = date.Status != 200 ? date : file;
            result.Skipped << QStringLiteral("leagues/%1: %2").arg(name, refused.LogNote);
            continue;
        }
        const QString number = match.captured(1);
        // The file first: a client that sees the new date finds the new file.
        WriteFileAtomically(target.filePath(QStringLiteral("updf/%1.kvl").arg(number)), file.Body);
        WriteFileAtomically(target.filePath(QStringLiteral("upd/%1.txt").arg(number)), date.Body);
        result.Leagues << number.toULongLong();
    }
    // Sorting keeps the increasing order the result promises. RemoveStale only needs membership,
    // so the order does not matter to it.
    std::sort(result.Leagues.begin(), result.Leagues.end());
    RemoveStale(target.filePath(QStringLiteral("upd")), QStringLiteral(".txt"), result.Leagues);
    RemoveStale(target.filePath(QStringLiteral("updf")), QStringLiteral(".kvl"), result.Leagues);

    WriteFileAtomically(target.filePath(QStringLiteral("softupd.txt")),
                        Ask(handler, "/softupd.php").Body);
    // DownloadPage is the same setting that download.php redirects to, so the static page and the
    // live redirect point to the same place.
    const QString page = handler.Config().DownloadPage;
    const QString download = target.filePath(QStringLiteral("download.html"));
    if (page.isEmpty()) {
        QFile::remove(download);
    } else {
        const QByteArray url = HtmlEscaped(page);
        WriteFileAtomically(download,
                            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                            "<meta http-equiv=\"refresh\" content=\"0; url="
                                + url + "\"><title>Download</title></head>\n<body><a href=\"" + url
                                + "\">" + url + "</a></body></html>\n");
    }
    return result;
}

} // namespace kelvora::server
