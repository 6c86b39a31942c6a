/*
 * Builds the main window and runs it. The window holds a header panel with league figures, a left
 * panel of three view buttons, the TLeagueViews area, and the actions, menus and status bar.
 * Construction sets up the settings, the session and the widgets, and hides every league part
 * until a league opens. Preferences are loaded only on the first show, which then places the
 * window, applies the font and grids, and opens the command-line league or the most recent file.
 * Session signals refresh rows and command states, a half-second timer drives TimerTimer, and
 * closing passes a chain of checks before preferences are saved.
 */
#include "app/main/main_form.h"

#include "app/forecast/forecast_recalc_form.h"
#include "app/forecast/forecast_recalc_progress_form.h"
#include "app/forecast/forecasts_delegate.h"
#include "app/main/command_registry.h"
#include "app/main/font_family.h"
#include "app/main/help.h"
#include "app/main/league_views.h"
#include "app/main/main_form_layout.h"
#include "app/main/message_box.h"
#include "app/main/open_progress_form.h"
#include "app/main/search_form.h"
#include "app/main/startup_after_paint.h"
#include "app/main/view_model.h"
#include "app/main/window_geometry.h"
#include "app/main/window_icon.h"
#include "app/update/update_commands.h"
#include "core/model/model_constants.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kelvora {

using detail::ViewIndex;

namespace {

// Minimum width of the left panel in pixels; CreateCentralArea widens it when a button caption
// needs more.
constexpr int LeftPanelWidth = 70;
// The Forecasts view with the score model's columns beside the classic ones,
// and room for team names wider than their design columns.
constexpr int DesignViewWidth = 860;
// Extra pixels added to the first window width for team names.
constexpr int TeamNameRoom = 80;
// Minimum header height in pixels; CreateHeader raises it for larger fonts.
constexpr int HeaderHeight = 53;

// Paints a 32 by 32 pixel button icon: a rounded frame holding four ruled lines for Teams and a
// short text for Scores and Forecasts.
QIcon DrawViewButtonIcon(TViewKind kind)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 80, 140), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2, 4, 28, 24), 3, 3);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(QColor(30, 100, 50));
    switch (kind) {
    case TViewKind::Teams:
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(6, 9.5 + 5 * i), QPointF(26, 9.5 + 5 * i));
        break;
    case TViewKind::Scores:
        p.drawText(QRect(2, 4, 28, 24), Qt::AlignCenter, QStringLiteral("2:1"));
        break;
    case TViewKind::Forecasts:
        p.drawText(QRect(2, 4, 28, 24), Qt::AlignCenter, QStringLiteral("%"));
        break;
    }
    return QIcon(pixmap);
}

} // namespace

TMainForm::TMainForm(const TMainFormOptions &options, QWidget *parent)
    : QMainWindow(parent)
    , Settings(options.Settings)
    , Secrets(options.Secrets)
    , ReferenceDataPath(options.ReferenceDataPath)
    , ModelConstantsPath(options.ModelConstantsPath)
    , CommandLineLeague(options.CommandLineLeague)
    , Integration(options.Integration)
    , TipOfTheDay(options.TipOfTheDay)
{
    setObjectName(QStringLiteral("MainForm"));
    // Without settings from the caller, the window creates and owns its own, so Settings is never
    // null after this.
    if (!Settings) {
        OwnSettings
            = std::make_unique<QSettings>(QStringLiteral("Orvanti"), QStringLiteral("Kelvora"));
        Settings = OwnSettings.get();
    }
    if (ReferenceDataPath.isEmpty())
        ReferenceDataPath = DefaultReferenceDataPath();
    // The session must exist before FormCreate, which connects to its signals and undo stack.
    LeagueSession = new TLeagueSession(this);
    setWindowIcon(WindowIcon());
    FormCreate();
}

TMainForm::~TMainForm()
{
    // The session and its undo stack go after this window's own parts: their
    // last signals must not reach a window that is half gone.
    disconnect(&LeagueSession->UndoStack(), nullptr, this, nullptr);
    disconnect(LeagueSession, nullptr, this, nullptr);
}

void TMainForm::FormCreate()
{
    // The views come first: the commands of the areas act on their selection.
    CreateCentralArea();
    CreateActions();
    CreateMenus();
    CreateStatusBar();
    // The search form works on all three models; Model runs any pending fill before it returns.
    SearchForm
        = new TSearchForm({ ViewsArea->Model(TViewKind::Teams), ViewsArea->Model(TViewKind::Scores),
                            ViewsArea->Model(TViewKind::Forecasts) },
                          this);

    // Every league part stays hidden until a league opens.
    ViewsArea->HideAll();
    HeaderPanel->hide();
    HeaderBevel->hide();
    LeftPanel->hide();
    ShowMenu(ViewMenu, false);

    InstallWindowPlacement();
    // For example, a 16-pixel scroll bar gives 70 + 860 + 80 + 16 = 1026 pixels of width and
    // lround(634.07) = 634 pixels of height.
    const int width = LeftPanelWidth + DesignViewWidth + TeamNameRoom
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(width, int(std::lround(0.618 * width)));
    SetCaption(tr("Kelvora"));
    LeagueSession->SetRecalcHandler(RecalcHandler());
    // Another league starts in its default sort order.
    connect(LeagueSession, &TLeagueSession::LeagueReplaced, this,
            [this] { ResetSortOrder = true; });
    connect(LeagueSession, &TLeagueSession::StateChanged, this, &TMainForm::SessionStateChanged);
    connect(LeagueSession, &TLeagueSession::Refreshed, this, &TMainForm::ShowSessionRows);
    connect(LeagueSession, &TLeagueSession::EntryChanged, this, &TMainForm::ShowEntryCells);
    // Both availability and text changes refresh the commands, so the undo and redo menu items
    // follow the stack's texts.
    for (auto signal : { &QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged })
        connect(&LeagueSession->UndoStack(), signal, this, &TMainForm::UpdateCommands);
    for (auto signal : { &QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged })
        connect(&LeagueSession->UndoStack(), signal, this, &TMainForm::UpdateCommands);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // TimerTimer runs every 500 milliseconds until FormClose stops the timer.
    Timer->setInterval(500);
    connect(Timer, &QTimer::timeout, this, &TMainForm::TimerTimer);
    Timer->start();
    ShowStatus(QString(), TStatusKind::None);

    // ShownOnce set to false lets the first showEvent run FormShow.
    ShownOnce = false;
    StartupOpen = false;
    IsClosing = false;
    ShowOpenProgress = true;
    UpdateCommands();
}

void TMainForm::CreateCentralArea()
{
    // Lays out the header, the bevel and a body row. In the body, the left panel has a fixed width
    // and ViewsArea takes all the remaining stretch.
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    CreateHeader();
    outer->addWidget(HeaderPanel);
    HeaderBevel = new QFrame(central);
    HeaderBevel->setObjectName(QStringLiteral("HeaderBevel"));
    HeaderBevel->setFrameShape(QFrame::HLine);
    HeaderBevel->setFrameShadow(QFrame::Sunken);
    outer->addWidget(HeaderBevel);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    outer->addLayout(body, 1);

    LeftPanel = new QFrame(central);
    LeftPanel->setObjectName(QStringLiteral("LeftPanel"));
    LeftPanel->setFixedWidth(LeftPanelWidth);
    LeftPanel->setAutoFillBackground(true);
    QPalette workspace = LeftPanel->palette();
    // The panel's background takes the palette's Dark colour; each button then gets the
    // application palette so that it is not drawn in those colours.
    workspace.setColor(QPalette::Window, workspace.color(QPalette::Dark));
    LeftPanel->setPalette(workspace);
    auto *buttons = new QVBoxLayout(LeftPanel);
    buttons->setContentsMargins(3, 6, 3, 6);
    buttons->setSpacing(6);
    const struct
    {
        TViewKind Kind;
        const char *Name;
        QString Text;
    } buttonDefs[] = {
        { TViewKind::Teams, "TeamsButton", tr("Teams") },
        { TViewKind::Scores, "ScoresButton", tr("Scores") },
        { TViewKind::Forecasts, "ForecastsButton", tr("Forecasts") },
    };
    for (const auto &def : buttonDefs) {
        auto *button = new QToolButton(LeftPanel);
        button->setObjectName(QLatin1String(def.Name));
        button->setText(def.Text);
        button->setIcon(DrawViewButtonIcon(def.Kind));
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(60);
        button->setPalette(QApplication::palette());
        // Each button switches to its own view.
        connect(button, &QToolButton::clicked, this,
                [this, kind = def.Kind] { SwitchToView(kind); });
        ViewButtons[ViewIndex(def.Kind)] = button;
        buttons->addWidget(button);
    }
    buttons->addStretch();
    // Wider than designed only where a translated caption needs it.
    int widestButton = 0;
    for (const QToolButton *button : ViewButtons)
        widestButton = std::max(widestButton, button->sizeHint().width());
    const QMargins margins = buttons->contentsMargins();
    LeftPanel->setFixedWidth(
        std::max(LeftPanelWidth, widestButton + margins.left() + margins.right()));
    body->addWidget(LeftPanel);

    ViewsArea = new TLeagueViews(central);
    connect(ViewsArea, &TLeagueViews::ContextMenuRequested, this,
            [this](TViewKind kind, QPoint at) {
                // The Forecasts menu also serves any kind other than Teams and Scores.
                QMenu *menu = kind == TViewKind::Teams ? TeamsPopupMenu
                    : kind == TViewKind::Scores        ? ScoresPopupMenu
                                                       : ForecastsPopupMenu;
                menu->popup(at);
            });
    connect(ViewsArea, &TLeagueViews::SelectionChanged, this, &TMainForm::ListViewSelectionChanged);
    body->addWidget(ViewsArea, 1);
    setCentralWidget(central);
}

void TMainForm::CreateHeader()
{
    // The event filter is installed on the panel and on every label, so that a double-click
    // anywhere on the header reaches eventFilter.
    HeaderPanel = new QFrame(this);
    HeaderPanel->setObjectName(QStringLiteral("HeaderPanel"));
    HeaderPanel->setAutoFillBackground(true);
    QPalette white = HeaderPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    HeaderPanel->setPalette(white);
    HeaderPanel->installEventFilter(this);

    auto label = [this](const char *name, const QString &text = {}) {
        auto *l = new QLabel(text, HeaderPanel);
        l->setObjectName(QLatin1String(name));
        // League names and descriptions come from files: never markup.
        l->setTextFormat(Qt::PlainText);
        l->installEventFilter(this);
        return l;
    };
    HomeWinsCaption = label("HomeWinsCaption", tr("Home wins:"));
    DrawsCaption = label("DrawsCaption", tr("Draws:"));
    AwayWinsCaption = label("AwayWinsCaption", tr("Away wins:"));
    for (QLabel *caption : { HomeWinsCaption, DrawsCaption, AwayWinsCaption })
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    HomeWinsLabel = label("HomeWinsLabel");
    DrawsLabel = label("DrawsLabel");
    AwayWinsLabel = label("AwayWinsLabel");
    LeagueTitleLabel = label("LeagueTitleLabel");
    QFont bold = LeagueTitleLabel->font();
    bold.setBold(true);
    LeagueTitleLabel->setFont(bold);
    LeagueStatsLabel = label("LeagueStatsLabel");
    AvgScoreLabel = label("AvgScoreLabel");
    for (QLabel *right : { LeagueTitleLabel, LeagueStatsLabel, AvgScoreLabel })
        right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FlagImage = label("FlagImage");
    // The flag keeps its size; FlagImageRealign positions it when the window or the panel resizes.
    FlagImage->setScaledContents(false);

    // Rows are 14 pixels apart at the design font; a larger font spreads them.
    const int step = std::max(14, QFontMetrics(HeaderPanel->font()).height());
    HeaderPanel->setFixedHeight(std::max(HeaderHeight, 3 * step + 11));
}

void TMainForm::CreateStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    ModifiedPanel = new QLabel(bar);
    ModifiedPanel->setObjectName(QStringLiteral("ModifiedPanel"));
    ModifiedPanel->setTextFormat(Qt::PlainText);
    ModifiedPanel->setAlignment(Qt::AlignCenter);
    // A fixed width of 69 pixels for the modified indicator, the first panel of the status bar.
    ModifiedPanel->setFixedWidth(69);
    ModifiedPanel->setFrameShape(QFrame::StyledPanel);
    bar->addWidget(ModifiedPanel);

    StatusLine_ = new TStatusLine(bar, Prefs, this);
}

// ---------------------------------------------------------------- showing

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // FormShow runs once, on the first show only.
    if (!ShownOnce) {
        ShownOnce = true;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    TPreferencesLoad loaded = LoadPreferences(*Settings, Secrets);
    Prefs = loaded.Preferences;
    PrefsPassword = loaded.Password;
    // A load error is reported, and start-up goes on with the preferences returned.
    if (!loaded.Error.isEmpty())
        ShowMessageBox(this, loaded.Error, QMessageBox::Critical,
                       QMessageBox::Ok | QMessageBox::Help, THelpTopic::PreferencesNotLoaded);
    SetCaption(tr("Kelvora"));

    if (Prefs.SaveWindow) {
        // A saved coordinate of 0 counts as unset, so a position or size is restored only when
        // both of its values are non-zero.
        if (Prefs.WinPosX != 0 && Prefs.WinPosY != 0)
            move(Prefs.WinPosX, Prefs.WinPosY);
        if (Prefs.WinSizeX != 0 && Prefs.WinSizeY != 0)
            resize(Prefs.WinSizeX, Prefs.WinSizeY);
        // Saved on another screen or at another scale, it may lie off this one.
        PlaceWindowOnScreen(this);
    }
    ApplySystemIntegration();
    StartMinimized();

    ViewsArea->SetShowGrid(Prefs.ShowGrids);
    ApplyDataFont();
    Action(TCommand::LeagueStatistics)->setChecked(Prefs.ShowLeagueStats);
    // Before a league opens, so that its model and odds columns show from the start.
    emit Commands->PreferencesApplied();

    AwaitingFirstPaint = true;
    // A league named on the command line opens only if it is an existing file. Otherwise the first
    // MRU entry opens when the list is non-empty and LoadOnStartup is on, with StartupOpen set
    // only during that call.
    if (!CommandLineLeague.isEmpty() && QFileInfo(CommandLineLeague).isFile()) {
        OpenLeagueFile(CommandLineLeague);
    } else if (Prefs.MRUDepth > 0 && Prefs.LoadOnStartup) {
        StartupOpen = true;
        OpenLeagueFile(Prefs.MRU[1].FileName);
        StartupOpen = false;
    }

    UpdateCommands();

    ShowHelpTopic(THelpTopic::Welcome);

    emit Commands->StartupFinished();
    StartSoftUpdateTimer();
    // FinishStartupAfterFirstPaint is deferred until after the first paint.
    new TAfterFirstPaint(this, [this] { FinishStartupAfterFirstPaint(); });
}

void TMainForm::ApplyDataFont()
{
    QFont font(InstalledFamilyFor(Prefs.FontName));
    // The point size is kept at 1 or more.
    font.setPointSize(std::max<int>(1, Prefs.FontSize));
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // Each style replaces the one before, so at most one remains.
    if (Prefs.FontBold)
        font.setBold(true);
    if (Prefs.FontItalic) {
        font.setBold(false);
        font.setItalic(true);
    }
    if (Prefs.FontUnderline) {
        font.setBold(false);
        font.setItalic(false);
        font.setUnderline(true);
    }
    if (Prefs.FontStrikeout) {
        font.setBold(false);
        font.setItalic(false);
        font.setUnderline(false);
        font.setStrikeOut(true);
    }
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts }) {
        QTreeView *view = ViewsArea->View(kind);
        view->setFont(font);
        // Applied after the view's font, so that the header keeps its own font.
        SetHeaderFont(view);
        view->viewport()->update();
    }
    SearchForm->SetDataFont(font);
}

void TMainForm::SetHeaderFont(QTreeView *view)
{
    // The column headers keep their own font whatever the data font is.
    QFont header(InstalledFamilyFor(QStringLiteral("Microsoft Sans Serif")));
    // A fixed pixel size, independent of the data font's point size.
    header.setPixelSize(11);
    view->header()->setFont(header);
}

// ---------------------------------------------------------------- closing

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Closing cancels a web update; the window closes once it has ended.
    if (UpdateCommands_->CancelForClose()) {
        // Closing is refused for now; closeEvent comes again once the update has ended.
        event->ignore();
        return;
    }
    // The Forecast command works on the match list until its window closes.
    if (Busy()) {
        event->ignore();
        return;
    }
    // IsClosing records whether the user agreed to close.
    IsClosing = FormCloseQuery();
    if (!IsClosing) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TMainForm::FormCloseQuery()
{
    // ExitConfirm decides whether discarding is confirmed with the user.
    return ConfirmDiscard(Prefs.ExitConfirm);
}

void TMainForm::FormClose()
{
    // Stopped first, so that no tick runs during teardown.
    Timer->stop();
    // A software check still running reports into no closed window.
    CancelSoftwareCheck();
    HistoryAccess.FreeReferenceData();
    // Preferences are loaded in FormShow. Before the first show, saving would write unloaded
    // values over the stored ones, together with the current position and size.
    if (ShownOnce) {
        const QString error
            = SavePreferences(*Settings, Prefs, QRect(pos(), size()), Secrets, &PrefsPassword);
        if (!error.isEmpty())
            ShowMessageBox(this, error, QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                           THelpTopic::PreferencesNotSaved);
    }
    CloseAllHelp();
    SearchForm->hide();
    // The progress form may not exist.
    if (OpenProgressForm)
        OpenProgressForm->hide();
}

// ---------------------------------------------------------------- events

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FlagImageRealign();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // The flag is realigned when the header panel itself resizes, not only when the window does.
    if (watched == HeaderPanel && event->type() == QEvent::Resize)
        FlagImageRealign();
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == HeaderPanel
            || HeaderPanel->isAncestorOf(qobject_cast<QWidget *>(watched)))) {
        // A double-click on the panel or any of its labels is consumed here and goes no further.
        HeaderPanelDblClick();
        return true;
    }
    // Suppresses the panel's tool tip while the league has no description.
    if (event->type() == QEvent::ToolTip && watched == HeaderPanel
        && League().Description.isEmpty())
        return true;
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kelvora
