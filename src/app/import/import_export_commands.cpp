/*
 * Registers File > Import and the three File > Export commands with the registry and carries them
 * out. An import checks that the program is idle and that unsaved changes may go, then runs the
 * wizard, which is created once and reused. Its result is applied to a copy of the open league
 * with the name, the description and the points reset, and it passes through the league setup
 * before StartLeague makes it the open league. An export asks for a file name and writes the
 * view's rows, with the columns in header order, through ExportCSVFile.
 */
#include "app/import/import_export_commands.h"

#include "app/edit/league_setup_form.h"
#include "app/import/import_wizard_form.h"
#include "app/main/command_registry.h"
#include "app/main/file_dialog.h"
#include "app/main/league_views.h"
#include "app/main/message_box.h"
#include "app/main/view_model.h"
#include "core/csv/csv_export.h"
#include "core/csv/csv_import.h"
#include "core/error.h"
#include "core/league/edit_rules.h"
#include "core/session/league_session.h"
#include "core/settings/preferences.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QTreeView>

#include <vector>

namespace kelvora {

namespace {

// The translation context of every Register call; it must match the string in IMPORT_TEXT so that
// the menu texts and tr() share one set of translations.
constexpr const char *Context = "kelvora::TImportExportCommands";

#define IMPORT_TEXT(text) QT_TRANSLATE_NOOP("kelvora::TImportExportCommands", text)

// The three exports are enabled through WhenEditable, the import through WhenIdle.
const TCommandDefinition ExportTeams {
    TCommand::ExportTeams, "ExportTeams", IMPORT_TEXT("&Teams..."), {}, WhenEditable
};
const TCommandDefinition ExportScores {
    TCommand::ExportScores, "ExportScores", IMPORT_TEXT("&Scores..."), {}, WhenEditable
};
const TCommandDefinition ExportForecasts {
    TCommand::ExportForecasts, "ExportForecasts", IMPORT_TEXT("&Forecasts..."), {}, WhenEditable
};
const TCommandDefinition ImportLeague {
    TCommand::ImportLeague, "ImportLeague", IMPORT_TEXT("&Import..."), {}, WhenIdle
};

#undef IMPORT_TEXT

} // namespace

TImportExportCommands::TImportExportCommands(TCommandRegistry &registry,
                                             const TLeagueSession &session,
                                             const TLeagueViews &views,
                                             const TPreferences &preferences,
                                             TConfirmDiscard confirmDiscard,
                                             TStartLeague startLeague, QWidget *parent)
    : QObject(parent)
    , Registry(registry)
    , Session(session)
    , Views(views)
    , Prefs(preferences)
    , ConfirmDiscard(std::move(confirmDiscard))
    , StartLeague(std::move(startLeague))
    , Parent(parent)
{
    Registry.Register(Context, ExportTeams, [this] { ExportTeamsClick(); });
    Registry.Register(Context, ExportScores, [this] { ExportScoresClick(); });
    Registry.Register(Context, ExportForecasts, [this] { ExportForecastsClick(); });
    Registry.Register(Context, ImportLeague, [this] { ImportMenuClick(); });
}

bool TImportExportCommands::Idle() const
{
    return Registry.State().Idle;
}

void TImportExportCommands::ImportMenuClick()
{
    ImportLeagueFrom(QString());
}

void TImportExportCommands::ImportLeagueFrom(const QString &fileName)
{
    // Checked here too, since a dropped file reaches this without the menu; with the program busy,
    // the user is not asked about unsaved changes.
    if (!Idle() || !ConfirmDiscard(Prefs.CreateConfirm))
        return;
    if (!ImportWizardForm)
        ImportWizardForm = new TImportWizardForm(Parent);
    // The reused wizard gets the file and the alias file afresh on each import.
    ImportWizardForm->SetInitialFile(fileName);
    ImportWizardForm->SetTeamAliasFile(TeamAliasFile);
    ImportWizardForm->exec();
    // A wizard that ends without importing leaves the open league as it was.
    if (ImportWizardForm->NothingImported())
        return;

    // The open league's other settings carry over to the imported one.
    TLeague league = Session.League();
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
    StartLeague(league, picture, std::move(matches));
}

bool TImportExportCommands::RunImportSetup(TLeague &league, QImage &picture, int drawnResults)
{
    // A name to start from; the user may change it.
    league.Name = QFileInfo(ImportWizardForm->FileName()).completeBaseName();
    TLeagueSetupForm form(Parent);
    form.League = league;
    form.FlagBitmap = QImage();
    // The form cannot be cancelled from inside; only closing the window sets Cancelled.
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

void TImportExportCommands::ExportTeamsClick()
{
    ExportViewTo(TViewKind::Teams, tr("Export Teams To"));
}

void TImportExportCommands::ExportScoresClick()
{
    ExportViewTo(TViewKind::Scores, tr("Export Scores To"));
}

void TImportExportCommands::ExportForecastsClick()
{
    ExportViewTo(TViewKind::Forecasts, tr("Export Forecasts To"));
}

void TImportExportCommands::ExportViewTo(TViewKind kind, const QString &caption)
{
    if (!Session.IsOpen() || !Idle())
        return;
    // Every export asks afresh: the dialog keeps no name from the last one.
    const QString fileName = TFileDialogs::GetSaveFileName(
        Parent, caption, tr("Comma-Separated Values Files (*.csv);;All Files (*)"),
        QStringLiteral("csv"), THelpTopic::ExportView);
    // An empty name ends the export without writing anything.
    if (!fileName.isEmpty())
        ExportListView(kind, fileName);
}

bool TImportExportCommands::ExportListView(TViewKind kind, const QString &fileName)
{
    const TViewModel *model = Views.Model(kind);
    const QHeaderView *header = Views.View(kind)->header();
    const std::vector<TViewColumn> ids = model->ColumnIds();

    // The columns in the order the header shows them (the user may have dragged them).
    std::vector<int> order;
    // logicalIndex gives -1 outside the header's range, and then the visual position stands in;
    // with three columns and the third dragged to the front, order is {2, 0, 1}.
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

    // Only EKelvora errors are caught and shown here; any other exception passes on to the caller.
    try {
        ExportCSVFile(fileName, columns, rows);
    } catch (const EKelvora &error) {
        ShowMessageBox(Parent, error.Message, QMessageBox::Critical, QMessageBox::Ok);
        return false;
    }
    return true;
}

} // namespace kelvora
