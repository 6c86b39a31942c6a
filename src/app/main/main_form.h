#pragma once

#include "app/main/commands.h"
#include "core/forecast/profile.h"
#include "core/forecast/reference_data.h"
#include "core/league/league.h"
#include "core/net/web_update.h"
#include "core/session/league_session.h"
#include "core/settings/preferences.h"
#include "core/settings/secret_store.h"
#include "core/views/view_rows.h"

#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>

#include <array>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QSettings;
class QSystemTrayIcon;
class QTimer;
class QToolButton;
class QTreeView;

namespace kelvora {

class TAboutForm;
class TAnalysisCommands;
class TOddsCommands;
class TCommandRegistry;
class TDesktopIntegration;
class TFCastProgressForm;
class TForecastRecalcForm;
class TForecastRecalcProgressForm;
class TForecastsDelegate;
class TGridDelegate;
class TImportWizardForm;
class TLeagueViews;
class TOpenProgressForm;
class TPreferencesForm;
class TSearchForm;
class TSoftUpdateForm;
class TViewModel;
struct TCommandState;

// Kinds of status line messages.
enum class TStatusKind
{
    Information = 0,
    Warning = 1,
    Error = 2,
    Search = 3,
    None = 4,
};

// What the program is started with; tests point these at temporary places.
struct TMainFormOptions
{
    // The settings store; null: QSettings("Orvanti", "Kelvora").
    QSettings *Settings = nullptr;
    // The reference data file; empty: the default place beside the program.
    QString ReferenceDataPath;
    // The score model's constants; empty: the default place beside the program.
    QString ModelConstantsPath;
    // The first command-line parameter, if any.
    QString CommandLineLeague;
    // Where the proxy password is kept; null: the settings only.
    TSecretStore *Secrets = nullptr;
    // The desktop's autostart and file type files; null: they are left alone
    // (tests that do not look at them).
    TDesktopIntegration *Integration = nullptr;
    // Start the tip-of-the-day timer at start-up (the program does; tests
    // that do not drive the tip window leave it off).
    bool TipOfTheDay = false;
};

// The main window: the open league, its three views, the statistics header,
// the status line and the commands of the File, View and Search menus.
class TMainForm final : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainForm(const TMainFormOptions &options = {}, QWidget *parent = nullptr);
    ~TMainForm() override;

    // The action of a command.
    QAction *Action(TCommand command) const;
    // The action with this object name, for tests; asserts in debug builds
    // when there is none.
    QAction *Action(const QString &objectName) const;

    // The open league; dialogs receive this, never the main window.
    TLeagueSession &Session() const { return *LeagueSession; }
    const TLeague &League() const { return LeagueSession->League(); }
    const TMatchList &Matches() const { return LeagueSession->Matches(); }
    const QImage &FlagPicture() const { return LeagueSession->Picture(); }
    const QString &CurrentFileName() const { return LeagueSession->FileName(); }
    bool Modified() const { return LeagueSession->Modified(); }
    bool UserEdited() const { return LeagueSession->UserEdited(); }
    bool UnnamedLeague() const { return LeagueSession->UnnamedLeague(); }
    // The caption as the window shows it: "*" after the league's name while
    // it is modified.
    QString Caption() const;
    bool Closing() const { return IsClosing; }
    const TPreferences &Preferences() const { return Prefs; }
    TPreferences &Preferences() { return Prefs; }
    // The reference data, loaded at the latest here (startup_deferred.cpp).
    const THistoryAccess &History();
    bool ReferenceDataLoaded() const { return ReferenceState == TReferenceState::Loaded; }
    const TProfileTable &ProfileTable() const { return Profiles; }
    TViewModel *ViewModel(TViewKind kind) const;
    QTreeView *ListView(TViewKind kind) const;
    TViewKind CurrentView() const;
    int CurrentSearchResult() const { return CurrentResult; }
    TStatusKind StatusKind() const { return ShownStatusKind; }
    QString StatusText() const;
    bool BlinkPhase() const { return Blink; }

    // Session operations.
    bool OpenLeagueFile(const QString &path);
    void CloseLeague();
    // Sets every command's enabled state from the state it depends on, so that
    // a shortcut acts exactly when its menu item would.
    void UpdateCommands();

    // The window's part of the session's refresh.
    void DisplayLeagueStats();
    void FlagImageRealign();
    void SetFormConstraints();

    void ShowStatus(const QString &message, TStatusKind kind);
    void ApplyDataFont();
    void SetHeaderFont(QTreeView *view);

    // Menu and window handlers.
    void FileMenuClick();
    void NewLeagueClick();
    void OpenLeagueClick();
    void SaveLeagueMClick();
    void SaveAsLeagueClick();
    void CloseLeagueMenuClick();
    void ExitApplicationClick();
    void RecentFileClick(int k);
    void TeamsViewClick();
    void ScoresViewClick();
    void ForecastsViewClick();
    void ListViewColumnClick(TViewKind kind, int column);
    void SelectAllClick();
    void LeagueStatisticsCheckClick();
    void HeaderPanelDblClick();
    void SearchMenuClick();
    void FindMenuClick();
    void FindNextMenuClick();
    void TimerTimer();
    void HelpContentsClick();
    void TechnicalSupportClick();
    void FrequentlyAskedQuestionsClick();
    void LicenseAgreementClick();

    // Forecasting commands.
    void ForecastMenuClick();
    void ForecastMainMenuClick();
    void UnforecastMenuClick();
    void ForecastsListViewDblClick();
    void ForecastsListViewKeyDown(int key);
    void ForecastsPopupMenuPopup();
    void AnalysisMenuClick();
    // Some selected Forecasts row's entry has no forecast.
    bool AnySelectedUnforecast() const;
    // No selected Forecasts row's entry has a forecast.
    bool NoSelectedForecast() const;

    // Editing commands: teams, score and forecast entries, league setup, new
    // league, undo and redo. Every change goes through the session.
    void EditMenuClick();
    void AddMenuClick();
    void EditMenuMClick();
    void DeleteMenuClick();
    void TeamsPopupMenuPopup();
    void AddTeamMenuClick();
    void EditTeamMenuClick();
    void DeleteTeamMenuClick();
    void TeamsListViewDblClick();
    void TeamsListViewKeyDown(int key);
    void ScoresPopupMenuPopup();
    void AddScoreMenuClick();
    void EditScoreMenuClick();
    void DeleteScoreMenuClick();
    void AddForecastMenuClick();
    void EditForecastMenuClick();
    void DeleteForecastMenuClick();
    void LeagueDataEditMenuClick();
    // Makes `league` (from League Setup) the open league without a file.
    void StartNewLeague(const TLeague &league, const QImage &picture, TMatchList matches = {});
    void UndoMenuClick();
    void RedoMenuClick();
    // After Undo or Redo: says which step it was.
    void ShowUndoStatus(const QString &message);
    // The score model's columns in the Forecasts view (main_form_model.cpp):
    // View > Model Forecast, and whether they are shown now.
    void ModelForecastClick();
    bool ModelColumnsShown() const;
    // Why the model is unavailable (its file could not be loaded); empty when
    // it is available.
    const QString &ModelProblem() const { return ModelUnavailable; }

    // Web update of the league and the software update check.
    void UpdateNowMenuClick();
    // Checks the server for newer league data and, if there is some, replaces
    // the league with it; reports in message boxes, or in the status line
    // after an open (AutoUpdateMode). The window keeps painting meanwhile, but
    // the league cannot be opened, closed or edited until it is done.
    void RunLeagueUpdate();
    // A request to the update server is running.
    bool WebUpdating() const { return IsWebUpdating; }
    // Ends the running league update at once (the status bar's Cancel, or the
    // window being closed); nothing is changed.
    void CancelWebUpdate();
    // The manual check of the Preferences dialog's "Check now!" button, with
    // the preferences as they were when the dialog opened: waits for the
    // answer (the windows keep painting) and always reports, a failure too.
    void CheckSoftwareUpdatesNow(const TPreferences &preferences);
    // The running program's version, as the server's answer is compared with.
    static TSoftwareVersion ProgramVersion();
    // Limits of every request to the update server.
    void SetWebLimits(const THttpLimits &limits) { WebLimits = limits; }
    TSoftUpdateForm *SoftUpdateWindow() const { return SoftUpdateForm; }
    // CSV import and export (main_form_import_export.cpp).
    void ImportMenuClick();
    void ExportTeamsClick();
    void ExportScoresClick();
    void ExportForecastsClick();
    // Writes the view as it is shown now: its rows in display order, its
    // columns in header order. False, after the error message, when the file
    // cannot be written; a file that was there stays as it was.
    bool ExportListView(TViewKind kind, const QString &fileName);
    // The league setup step of an import: may change the imported league and
    // its picture before it becomes the open league; false drops the import.
    bool RunImportSetup(TLeague &league, QImage &picture, int drawnResults);

    // The sort state of a view: the index of its sort column among the
    // columns shown now, and whether a column sorts ascending.
    int SortColumn(TViewKind kind) const;
    bool SortAscending(TViewKind kind, int column) const;

    // System integration, Preferences, About and the tip of the day
    // (main_form_prefs.cpp, main_form_tray.cpp).
    void PreferencesMenuClick();
    void KelvoraWebClick();
    void AboutKelvoraClick();
    void TipTimerTimer();
    // Help > Tip of the Day: the tips at any time, whatever "Show tips at
    // startup" says; the dialog's check box sets that preference.
    void TipOfTheDayClick();
    void TrayShowClick();
    void TrayExitClick();
    void TrayIconMinimizeToTray();
    // Brings autostart and the league file type in line with the preferences;
    // a failure shows its message (topics 52, 53) and the preference keeps
    // its value. The tray switch needs nothing: minimizing reads MinToTray.
    void ApplySystemIntegration();
    // Built on first use (startup_deferred.cpp).
    TPreferencesForm *PreferencesDialog();
    TAboutForm *AboutDialog();
    QSystemTrayIcon *TrayIcon();
    QTimer *TipTimer() const { return TipTimer_; }
    // Minimizing hides the window in the tray: MinToTray is on and the
    // desktop has a tray to come back from.
    bool MinimizesToTray() const;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A league file dropped on the window opens, a CSV file starts the import.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void CreateActions();
    void CreateMenus();
    void CreateCentralArea();
    void CreateHeader();
    void CreateStatusBar();
    void CreateStatusIcons();
    void SessionStateChanged();
    void ShowSessionRows();
    void ShowEntryCells(const TMatchEntry *entry);
    void SetForecasting(bool on);
    void ShowMenu(QMenu *menu, bool on);
    bool ConfirmDiscard(bool confirmPreference);
    void SaveTo(const QString &path, bool asNewName);
    bool LeagueOpen() const { return LeagueSession->IsOpen(); }
    void SetCaption(const QString &caption);
    // The league's name and " - Kelvora", marked while modified.
    void SetLeagueCaption();
    // Where Save As starts: the league's name in the folder of its file.
    QString ProposedSavePath() const;
    void ShowModifiedPanel();
    void SwitchToView(TViewKind kind);
    void SetViewButtonStates();
    void ShowSearchResult(int n);
    void ListViewSelectionChanged();
    // The program's side of the recalculation policy, handed to the session.
    TRecalcHandler RecalcHandler();
    TRecalcPolicy ChooseRecalcPolicy();
    void RecalcPolicyApplied(TRecalcPolicy applied, const TForecastAllResult &result);
    void ForecastSelectionOrWarn();
    void PlaceHeaderTexts();
    int HeaderTextWidth() const;
    TMRUItem &MRUItem(int k);
    // Editing helpers (main_form_edit.cpp).
    // The Edit menu's and the Teams popup menu's texts for the view shown
    // and the selection; Undo and Redo name their step.
    void UpdateEditCaptions();
    void AddEntryCommand(bool score);
    // The Edit Score / Edit Forecast dialog for the entry of `row` of `kind`'s
    // view, and the change it asks for. Returns whether the entry changed;
    // `after` is the entry as it now is (or was, when unchanged).
    bool EditEntryInDialog(TViewKind kind, int row, TMatchEntry &after);
    void DeleteEntriesCommand(TViewKind kind);
    void ShowAnalysisMenuAfterEdit(bool forecastCommand);
    void ShowLeague();
    void SessionDataRestored();
    // System integration (main_form_prefs.cpp, main_form_tray.cpp).
    void CreateSystemIntegration();
    void CreateTrayIcon();
    void StartMinimized();
    void StartTipTimer();

    // Web update and software update check.
    bool Busy() const { return Forecasting || IsWebUpdating; }
    void SetWebUpdating(bool on);
    // The running update in the status bar (its step and Cancel), shown
    // until the update ends whatever the status line says meanwhile.
    void ShowWebUpdateProgress(const QString &step);
    void EndWebUpdate();
    void ScheduleAutoUpdate();
    void StartSoftUpdateTimer();
    void SoftUpdateTimerTimer();
    void ReportSoftwareUpdate(const std::optional<TSoftwareVersion> &newest);
    void CancelSoftwareCheck();
    // CSV import and export.
    void ImportLeagueFrom(const QString &fileName);
    void ExportViewTo(TViewKind kind, const QString &caption);
    void OpenDroppedFile(const QString &path);
    // The score model (main_form_model.cpp).
    void LoadScoreModel();
    void AddModelCells(std::vector<TViewRow> &rows) const;
    void RefillForecastsView();

    // Session.
    TLeagueSession *LeagueSession = nullptr;
    bool StartupOpen = false;
    bool ShowOpenProgress = true;
    bool IsClosing = false;
    bool AutoUpdateMode = false;
    bool ShownOnce = false;
    bool ResetSortOrder = false;
    TPreferences Prefs;
    // Whether Prefs.Password is the password (the secret store may not have answered).
    TPasswordState PrefsPassword = TPasswordState::Known;
    THistoryAccess HistoryAccess;
    // What the first paint does not wait for (startup_deferred.cpp): the
    // reference data loads after it or when a forecast needs it first.
    enum class TReferenceState
    {
        NotLoaded,
        Loaded,
        Failed
    };
    TReferenceState ReferenceState = TReferenceState::NotLoaded;
    bool EnsureReferenceData();
    void FinishStartupAfterFirstPaint();
    TProfileTable Profiles;
    // The Forecast command runs; nothing may change or close the league meanwhile.
    bool Forecasting = false;
    // Web update and software update check.
    bool IsWebUpdating = false;
    // Cancels the running league update; null when none runs.
    TCancelFlag *WebUpdateCancel = nullptr;
    QFrame *WebUpdatePanel = nullptr;
    QLabel *WebUpdateLabel = nullptr;
    // The window was closed during an update: it closes once the update ends.
    bool CloseAfterWebUpdate = false;
    bool SoftUpdateReported = false;
    THttpLimits WebLimits;
    QTimer *SoftUpdateTimer = nullptr;
    QPointer<TSoftwareCheck> RunningCheck;
    TSoftUpdateForm *SoftUpdateForm = nullptr;

    // Where things come from.
    QSettings *Settings = nullptr;
    std::unique_ptr<QSettings> OwnSettings;
    TSecretStore *Secrets = nullptr;
    QString ReferenceDataPath;
    QString ModelConstantsPath;
    QString ModelUnavailable;
    QString CommandLineLeague;

    // The three views, their sorting and selection.
    TLeagueViews *ViewsArea = nullptr;
    QFrame *LeftPanel = nullptr;
    std::array<QToolButton *, 3> ViewButtons {};

    // Header.
    QFrame *HeaderPanel = nullptr;
    QFrame *HeaderBevel = nullptr;
    QLabel *HomeWinsCaption = nullptr;
    QLabel *DrawsCaption = nullptr;
    QLabel *AwayWinsCaption = nullptr;
    QLabel *HomeWinsLabel = nullptr;
    QLabel *DrawsLabel = nullptr;
    QLabel *AwayWinsLabel = nullptr;
    QLabel *LeagueTitleLabel = nullptr;
    QLabel *LeagueStatsLabel = nullptr;
    QLabel *AvgScoreLabel = nullptr;
    QLabel *FlagImage = nullptr;

    // Status line.
    QLabel *ModifiedPanel = nullptr;
    QLabel *StatusIcon = nullptr;
    QLabel *StatusText_ = nullptr;
    QTimer *Timer = nullptr;
    std::array<QPixmap, 5> StatusIcons;
    TStatusKind ShownStatusKind = TStatusKind::None;
    bool Blink = true;

    // Search.
    TSearchForm *SearchForm = nullptr;
    int CurrentResult = 0;

    // Menus and the commands' actions.
    TCommandState CommandState() const;
    TCommandRegistry *Commands = nullptr;
    TAnalysisCommands *Analysis = nullptr;
    TOddsCommands *Odds = nullptr;
    QMenu *FileMenu = nullptr;
    QMenu *EditMenu = nullptr;
    QMenu *ViewMenu = nullptr;
    QMenu *SearchMenu = nullptr;
    QMenu *AnalysisMenu = nullptr;
    QMenu *ExportMenu = nullptr;
    QMenu *ForecastsPopupMenu = nullptr;
    QMenu *TeamsPopupMenu = nullptr;
    QMenu *ScoresPopupMenu = nullptr;
    QAction *RecentSeparator = nullptr;
    QList<QAction *> RecentActions;
    TOpenProgressForm *OpenProgressForm = nullptr;
    TFCastProgressForm *FCastProgressForm = nullptr;
    TForecastRecalcProgressForm *RecalcProgressForm = nullptr;
    TForecastRecalcForm *RecalcForm = nullptr;
    // Built on first use (startup_deferred.cpp): its question icon makes the
    // desktop's icon theme be searched.
    TForecastRecalcForm *RecalcDialog();
    // The recalculation policy asked the user this time.
    bool RecalcAsked = false;

    // System integration, Preferences, About and the tip of the day.
    TDesktopIntegration *Integration = nullptr;
    bool TipOfTheDay = false;
    TPreferencesForm *PreferencesForm = nullptr;
    TAboutForm *AboutForm = nullptr;
    QSystemTrayIcon *Tray = nullptr;
    QMenu *TrayPopupMenu = nullptr;
    QTimer *TipTimer_ = nullptr;
    // Created on the first import and reused.
    TImportWizardForm *ImportWizardForm = nullptr;
};

} // namespace kelvora
