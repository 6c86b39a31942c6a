// Drag and drop: a league file dropped on the window opens, a CSV file starts
// the import.
#include "app/import/import_export_commands.h"
#include "app/main/main_form.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace kelvora {

namespace {

bool HasSuffix(const QString &path, const char *suffix)
{
    return QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

// The one local league or CSV file a drag carries; empty for anything else.
QString DraggedFile(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    const QString path = urls.constFirst().toLocalFile();
    return HasSuffix(path, "kvl") || HasSuffix(path, "csv") ? path : QString();
}

} // namespace

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (!Forecasting && !DraggedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    const QString path = DraggedFile(event->mimeData());
    if (Forecasting || path.isEmpty())
        return;
    event->acceptProposedAction();
    // The drag source waits until the drop returns: the questions and the
    // wizard come once it has.
    QTimer::singleShot(0, this, [this, path] { OpenDroppedFile(path); });
}

void TMainForm::OpenDroppedFile(const QString &path)
{
    if (Forecasting)
        return;
    if (HasSuffix(path, "csv")) {
        ImportExport->ImportLeagueFrom(path);
        return;
    }
    if (ConfirmDiscard(Prefs.OpenConfirm))
        OpenLeagueFile(path);
}

} // namespace kelvora
