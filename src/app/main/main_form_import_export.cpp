#include "app/edit/league_setup_form.h"
#include "app/import/import_wizard_form.h"
#include "app/main/file_dialog.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/main_form_layout.h"
#include "app/main/message_box.h"
#include "app/main/view_model.h"
#include "app/prefs/team_alias_file.h"
#include "core/csv/csv_export.h"
#include "core/csv/csv_import.h"
#include "core/error.h"
#include "core/league/edit_rules.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace kelvora {

using detail::ViewIndex;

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

void TMainForm::ImportMenuClick()
{
    ImportLeagueFrom(QString());
}

void TMainForm::ImportLeagueFrom(const QString &fileName)
{
    if (Forecasting || !ConfirmDiscard(Prefs.CreateConfirm))
        return;
    if (!ImportWizardForm)
        ImportWizardForm = new TImportWizardForm(this);
    ImportWizardForm->SetInitialFile(fileName);
    ImportWizardForm->SetTeamAliasFile(TeamAliasFileBeside(*Settings));
    ImportWizardForm->exec();
    if (ImportWizardForm->NothingImported())
        return;

    // The open league's other settings carry over to the imported one.
    TLeague league = League();
    TMatchList matches;
    ApplyCSVImport(ImportWizardForm->Result(), league, matches);
    league.Name.clear();
    league.Description.clear();
    league.WinPoints = 3;
    league.DrawPoints = 1;
    league.LosePoints = 0;
    QImage picture;
    if (!RunImportSetup(league, picture, DrawnResultCount(matches)))
        return;
    StartNewLeague(league, picture, std::move(matches));
}

bool TMainForm::RunImportSetup(TLeague &league, QImage &picture, int drawnResults)
{
    // A name to start from; the user may change it.
    league.Name = QFileInfo(ImportWizardForm->FileName()).completeBaseName();
    TLeagueSetupForm form(this);
    form.League = league;
    form.FlagBitmap = QImage();
    form.CancelAllowed = false;
    // The rule carried over from the open league cannot hold imported draws.
    if (drawnResults > 0)
        form.League.NoDraws = false;
    form.DrawnResults = drawnResults;
    form.exec();
    // The import keeps its league whatever way the dialog ends: closing the
    // window takes the league as it was read.
    if (!form.Cancelled) {
        league = form.League;
        picture = form.FlagBitmap;
    }
    return true;
}

void TMainForm::ExportTeamsClick()
{
    ExportViewTo(TViewKind::Teams, tr("Export Teams To"));
}

void TMainForm::ExportScoresClick()
{
    ExportViewTo(TViewKind::Scores, tr("Export Scores To"));
}

void TMainForm::ExportForecastsClick()
{
    ExportViewTo(TViewKind::Forecasts, tr("Export Forecasts To"));
}

void TMainForm::ExportViewTo(TViewKind kind, const QString &caption)
{
    if (!LeagueOpen() || Forecasting)
        return;
    // Every export asks afresh: the dialog keeps no name from the last one.
    const QString fileName = TFileDialogs::GetSaveFileName(
        this, caption, tr("Comma-Separated Values Files (*.csv);;All Files (*)"),
        QStringLiteral("csv"), THelpTopic::ExportView);
    if (!fileName.isEmpty())
        ExportListView(kind, fileName);
}

bool TMainForm::ExportListView(TViewKind kind, const QString &fileName)
{
    const TViewModel *model = ViewsArea->Model(kind);
    const QHeaderView *header = ViewsArea->View(kind)->header();
    const std::vector<TViewColumn> ids = model->ColumnIds();

    // The columns in the order the header shows them (the user may have dragged them).
    std::vector<int> order;
    for (int visual = 0; visual < int(ids.size()); ++visual) {
        const int logical = header->logicalIndex(visual);
        order.push_back(logical >= 0 && logical < int(ids.size()) ? logical : visual);
    }
    std::vector<TViewColumn> columns;
    for (int logical : order)
        columns.push_back(ids[std::size_t(logical)]);

    std::vector<TViewRow> rows;
    rows.reserve(std::size_t(model->rowCount()));
    for (int r = 0; r < model->rowCount(); ++r) {
        TViewRow row = model->Row(r);
        QStringList cells;
        for (int logical : order)
            cells.append(logical < row.Cells.size() ? row.Cells.at(logical) : QString());
        // Cells beyond the columns (the percentages of a half-known result) follow as they are.
        for (qsizetype extra = qsizetype(ids.size()); extra < row.Cells.size(); ++extra)
            cells.append(row.Cells.at(extra));
        row.Cells = cells;
        rows.push_back(std::move(row));
    }

    try {
        ExportCSVFile(fileName, columns, rows);
    } catch (const EKelvora &error) {
        ShowMessageBox(this, error.Message, QMessageBox::Critical, QMessageBox::Ok);
        return false;
    }
    return true;
}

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
        ImportLeagueFrom(path);
        return;
    }
    if (ConfirmDiscard(Prefs.OpenConfirm))
        OpenLeagueFile(path);
}

} // namespace kelvora
