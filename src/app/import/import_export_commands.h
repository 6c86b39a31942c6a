#pragma once

#include "core/league/league.h"
#include "core/views/view_rows.h"

#include <QObject>

#include <functional>

class QImage;
class QWidget;

namespace kelvora {

class TCommandRegistry;
class TImportWizardForm;
class TLeagueSession;
class TLeagueViews;
struct TPreferences;

// File > Import (a league from a CSV file, through the import wizard and the
// league setup) and File > Export (a view as it is shown, to a CSV file).
class TImportExportCommands final : public QObject
{
    Q_OBJECT

public:
    // Asks whether unsaved changes may go; `confirmPreference` says whether
    // the user wants to be asked at all.
    using TConfirmDiscard = std::function<bool(bool confirmPreference)>;
    // Makes an imported league the open league, without a file.
    using TStartLeague
        = std::function<void(const TLeague &league, const QImage &picture, TMatchList matches)>;

    TImportExportCommands(TCommandRegistry &registry, const TLeagueSession &session,
                          const TLeagueViews &views, const TPreferences &preferences,
                          TConfirmDiscard confirmDiscard, TStartLeague startLeague,
                          QWidget *parent);

    // The import wizard on `fileName` (empty: the wizard asks for one); a CSV
    // file dropped on the window starts here.
    void ImportLeagueFrom(const QString &fileName);
    // The user's team-name aliases, applied to the files the wizard imports.
    void SetTeamAliasFile(const QString &fileName) { TeamAliasFile = fileName; }

private:
    void ImportMenuClick();
    // The league setup step of an import: may change the imported league and
    // its picture before it becomes the open league; false drops the import.
    bool RunImportSetup(TLeague &league, QImage &picture, int drawnResults);
    void ExportTeamsClick();
    void ExportScoresClick();
    void ExportForecastsClick();
    void ExportViewTo(TViewKind kind, const QString &caption);
    // Writes the view as it is shown now: its rows in display order, its
    // columns in header order. False, after the error message, when the file
    // cannot be written; a file that was there stays as it was.
    bool ExportListView(TViewKind kind, const QString &fileName);
    bool Idle() const;

    TCommandRegistry &Registry;
    const TLeagueSession &Session;
    const TLeagueViews &Views;
    const TPreferences &Prefs;
    TConfirmDiscard ConfirmDiscard;
    TStartLeague StartLeague;
    QWidget *Parent;
    QString TeamAliasFile;
    // Created on the first import and reused.
    TImportWizardForm *ImportWizardForm = nullptr;
};

} // namespace kelvora
