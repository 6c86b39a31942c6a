#pragma once

#include "app/main/commands.h"
#include "app/main/status_line.h"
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

class TAboutCommands;
class TAboutForm;
class TAnalysisCommands;
class TCommandRegistry;
class TDesktopIntegration;
class TEditCommands;
class TFileCommands;
class TForecastRecalcForm;
class TForecastRecalcProgressForm;
class TForecastsDelegate;
class TGridDelegate;
class TImportExportCommands;
class TLeagueViews;
class TOpenProgressForm;
class TPreferencesCommands;
class TPreferencesForm;
class TSearchForm;
class TUpdateCommands;
class TViewCommands;
class TViewModel;
struct TCommandState;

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

// The main window, a frame: the menus built from the commands' actions, the
// statistics header, the status line, the tray and drag and drop. It owns the
// open league's session and the views, and hands them to the commands
// objects of each area, which register and handle the commands.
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
    // The caption as the window shows it: "*" after the league's name while
    // it is modified.
    QString Caption() const;
    // The window has agreed to close.
    bool Closing() const { return IsClosing; }
    TPreferences &Preferences() { return Prefs; }
    // The reference data, loaded at the latest here (startup_deferred.cpp).
    const THistoryAccess &History();
    bool ReferenceDataLoaded() const { return ReferenceState == TReferenceState::Loaded; }
    const TProfileTable &ProfileTable() const { return Profiles; }
    // The three views: their models, sort state and selection.
    TLeagueViews &Views() const { return *ViewsArea; }
    // The message panel of the status bar.
    TStatusLine &StatusLine() const { return *StatusLine_; }
    int CurrentSearchResult() const;

    // Opens a league file, as the command line, a drop and File > Open do.
    bool OpenLeagueFile(const QString &path);

    // Makes `league` (from League Setup) the open league without a file.
    void StartNewLeague(const TLeague &league, const QImage &picture, TMatchList matches = {});

    // The league's web update and the software update check.
    TUpdateCommands &Updates() const { return *UpdateCommands_; }

    // The notification-area icon, built on first use (startup_deferred.cpp).
    QSystemTrayIcon *TrayIcon();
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
    // The open league's parts, as the window's own code reads them.
    const TLeague &League() const { return LeagueSession->League(); }
    const TMatchList &Matches() const { return LeagueSession->Matches(); }
    const QImage &FlagPicture() const { return LeagueSession->Picture(); }
    const QString &CurrentFileName() const { return LeagueSession->FileName(); }
    bool Modified() const { return LeagueSession->Modified(); }
    bool UserEdited() const { return LeagueSession->UserEdited(); }
    bool UnnamedLeague() const { return LeagueSession->UnnamedLeague(); }
    void ShowStatus(const QString &message, TStatusKind kind);
    void TimerTimer();
    // The window's part of the session's refresh.
    void DisplayLeagueStats();
    void FlagImageRealign();
    void SetFormConstraints();
    void ApplyDataFont();
    void SetHeaderFont(QTreeView *view);
    void CloseLeague();
    // Sets every command's enabled state from the state it depends on, so that
    // a shortcut acts exactly when its menu item would.
    void UpdateCommands();
    // File > New (main_form_edit.cpp).
    void NewLeagueClick();
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void CreateActions();
    // The commands objects of the areas (main_form_areas.cpp).
    void CreateAreaCommands();
    void CreateMenus();
    void CreateCentralArea();
    void CreateHeader();
    void CreateStatusBar();
    void SessionStateChanged();
    void ShowSessionRows();
    void ShowEntryCells(const TMatchEntry *entry);
    void ShowMenu(QMenu *menu, bool on);
    bool ConfirmDiscard(bool confirmPreference);
    bool LeagueOpen() const { return LeagueSession->IsOpen(); }
    void SetCaption(const QString &caption);
    // The league's name and " - Kelvora", marked while modified.
    void SetLeagueCaption();
    void ShowModifiedPanel();
    void SwitchToView(TViewKind kind);
    void SetViewButtonStates();
    void ListViewSelectionChanged();
    // The program's side of the recalculation policy, handed to the session.
    TRecalcHandler RecalcHandler();
    TRecalcPolicy ChooseRecalcPolicy();
    void RecalcPolicyApplied(TRecalcPolicy applied, const TForecastAllResult &result);
    // The statistics header on or off (View > League Statistics).
    void ShowStatisticsHeader(bool on);
    void HeaderPanelDblClick();
    void PlaceHeaderTexts();
    int HeaderTextWidth() const;
    void ShowLeague();
    // System integration (main_form_prefs.cpp, main_form_tray.cpp).
    void ApplySystemIntegration();
    // Built on first use (startup_deferred.cpp).
    TPreferencesForm *PreferencesDialog();
    TAboutForm *AboutDialog();
    void TrayShowClick();
    void TrayExitClick();
    void TrayIconMinimizeToTray();
    void CreateTrayIcon();
    void StartMinimized();
    void StartTipTimer();

    // Web update and software update check (main_form_update.cpp).
    bool Busy() const;
    void ScheduleAutoUpdate();
    void StartSoftUpdateTimer();
    void CancelSoftwareCheck();
    void CheckSoftwareUpdatesNow(const TPreferences &preferences);
    // The league file the update has just written, opened afresh in the view
    // shown before.
    bool ReopenAfterUpdate(const QString &path);
    // A league file dropped on the window opens, a CSV file starts the import.
    void OpenDroppedFile(const QString &path);

    // Session.
    TLeagueSession *LeagueSession = nullptr;
    bool StartupOpen = false;
    bool ShowOpenProgress = true;
    bool IsClosing = false;
    bool ShownOnce = false;
    // From the start until the first paint: views not shown get their rows later.
    bool AwaitingFirstPaint = false;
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
    TOpenProgressForm *OpenProgressWindow();
    TProfileTable Profiles;
    // The Forecast command runs; nothing may change or close the league meanwhile.
    bool Forecasting = false;

    // Where things come from.
    QSettings *Settings = nullptr;
    std::unique_ptr<QSettings> OwnSettings;
    TSecretStore *Secrets = nullptr;
    QString ReferenceDataPath;
    QString ModelConstantsPath;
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
    TStatusLine *StatusLine_ = nullptr;
    QTimer *Timer = nullptr;

    // Search.
    TSearchForm *SearchForm = nullptr;

    // Menus and the commands' actions.
    TCommandState CommandState() const;
    TCommandRegistry *Commands = nullptr;
    TAnalysisCommands *Analysis = nullptr;
    TEditCommands *Edit = nullptr;
    TAboutCommands *About = nullptr;
    TPreferencesCommands *PrefsCommands = nullptr;
    TImportExportCommands *ImportExport = nullptr;
    TViewCommands *ViewCommands = nullptr;
    TUpdateCommands *UpdateCommands_ = nullptr;
    TFileCommands *FileCommands = nullptr;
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
    TOpenProgressForm *OpenProgressForm = nullptr;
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
};

} // namespace kelvora
