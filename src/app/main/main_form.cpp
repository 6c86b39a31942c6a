#include "main/main_form.h"

#include "error.h"
#include "forecast/elapsed_time.h"
#include "forecast/fcast_progress_form.h"
#include "forecast/forecast_recalc_form.h"
#include "forecast/forecast_recalc_progress_form.h"
#include "forecast/forecasts_delegate.h"
#include "forecast/match_forecast.h"
#include "league/league_file.h"
#include "league/league_stats.h"
#include "league/ratings.h"
#include "main/file_dialog.h"
#include "main/help.h"
#include "main/message_box.h"
#include "main/open_progress_form.h"
#include "main/search_form.h"
#include "main/view_model.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

constexpr int LeftPanelWidth = 70;
constexpr int DesignViewWidth = 650;
constexpr int HeaderHeight = 53;
constexpr int FlagMaxWidth = 90;
constexpr int FlagMaxHeight = 45;
constexpr int RightTextsWidth = 250;

// Commands that belong to windows the program does not have yet: present in
// the menus, never enabled.
const QStringList &PendingCommands()
{
    static const QStringList names {
        QStringLiteral("NewLeague"),          QStringLiteral("UpdateNow"),
        QStringLiteral("ExportTeams"),        QStringLiteral("ExportScores"),
        QStringLiteral("ExportForecasts"),    QStringLiteral("ImportLeague"),
        QStringLiteral("LeagueSetupMenu"),    QStringLiteral("AddMenu"),
        QStringLiteral("EditMenuM"),          QStringLiteral("DeleteMenu"),
        QStringLiteral("PreferencesMenu"),    QStringLiteral("CompareTeamsMenu"),
        QStringLiteral("GoalsMenu"),          QStringLiteral("ScoresMEnu"),
        QStringLiteral("HistoryMenu"),        QStringLiteral("KelvoraWeb"),
        QStringLiteral("AboutKelvora"),       QStringLiteral("ForecastsCompareMenu"),
        QStringLiteral("AddForecastMenu"),    QStringLiteral("EditForecastMenu"),
        QStringLiteral("DeleteForecastMenu"),
    };
    return names;
}

std::size_t ViewIndex(TViewKind kind)
{
    return std::size_t(kind);
}

int DesignWidth(TViewColumn column)
{
    switch (column) {
    case TViewColumn::Team:
        return 122;
    case TViewColumn::Date:
        return 75;
    case TViewColumn::HomeTeam:
    case TViewColumn::AwayTeam:
        return 125;
    case TViewColumn::HomeWin:
    case TViewColumn::Draw:
    case TViewColumn::AwayWin:
        return 80;
    default:
        return 55;
    }
}

QPixmap DrawStatusIcon(int kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    switch (kind) {
    case 0: // information sign
        p.setPen(QPen(QColor(20, 70, 160), 1));
        p.setBrush(QColor(60, 120, 220));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("i"));
        break;
    case 1: { // warning sign
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(QColor(250, 200, 30));
        const QPointF triangle[3] = { { 8, 1 }, { 15, 15 }, { 1, 15 } };
        p.drawPolygon(triangle, 3);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 3, 16, 13), Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    case 2: { // stop sign
        p.setPen(QPen(QColor(120, 0, 0), 1));
        p.setBrush(QColor(210, 30, 30));
        const QPointF octagon[8] = { { 5, 1 },   { 11, 1 }, { 15, 5 }, { 15, 11 },
                                     { 11, 15 }, { 5, 15 }, { 1, 11 }, { 1, 5 } };
        p.drawPolygon(octagon, 8);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        break;
    }
    case 3: // magnifying glass
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.setPen(QPen(QColor(90, 60, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14, 14));
        break;
    default: // the empty icon
        break;
    }
    return pixmap;
}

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
    , CommandLineLeague(options.CommandLineLeague)
{
    setObjectName(QStringLiteral("MainForm"));
    if (!Settings) {
        OwnSettings
            = std::make_unique<QSettings>(QStringLiteral("Orvanti"), QStringLiteral("Kelvora"));
        Settings = OwnSettings.get();
    }
    if (ReferenceDataPath.isEmpty())
        ReferenceDataPath = DefaultReferenceDataPath();
    setWindowIcon(QIcon(QStringLiteral(":/icons/kelvora.png")));
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate()
{
    CreateActions();
    CreateMenus();
    CreateCentralArea();
    CreateStatusBar();
    OpenProgressForm = new TOpenProgressForm(this);
    FCastProgressForm = new TFCastProgressForm(this);
    RecalcProgressForm = new TForecastRecalcProgressForm(HistoryAccess, Profiles, this);
    RecalcForm = new TForecastRecalcForm(Prefs, this);
    SearchForm = new TSearchForm({ Models[0], Models[1], Models[2] }, this);

    for (QTreeView *view : Views)
        view->hide();
    HeaderPanel->hide();
    HeaderBevel->hide();
    LeftPanel->hide();
    ShowMenu(ViewMenu, false);
    for (const char *name : { "SaveLeagueM", "SaveAsLeague", "UpdateNow" })
        EnableCommand(QLatin1String(name), false);
    ExportMenu->setEnabled(false);

    const int width = LeftPanelWidth + DesignViewWidth;
    resize(width, int(std::lround(0.618 * width)));
    RememberedRows = { -1, -1, -1 };
    FileName.clear();
    SetCaption(tr("Kelvora"));
    RecalcPending = false;

    CreateStatusIcons();
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(500);
    connect(Timer, &QTimer::timeout, this, &TMainForm::TimerTimer);
    Timer->start();
    ShowStatus(QString(), TStatusKind::None);

    ShownOnce = false;
    StartupOpen = false;
    IsClosing = false;
    IsUnnamedLeague = false;
    ShowOpenProgress = true;
}

QAction *TMainForm::AddAction(const QString &name, const QString &text,
                              const QKeySequence &shortcut)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    Actions.insert(name, action);
    if (PendingCommands().contains(name))
        action->setEnabled(false);
    return action;
}

QAction *TMainForm::Action(const QString &name) const
{
    return Actions.value(name, nullptr);
}

void TMainForm::EnableCommand(const QString &name, bool on)
{
    if (QAction *action = Action(name))
        action->setEnabled(on && !PendingCommands().contains(name));
}

void TMainForm::ShowMenu(QMenu *menu, bool on)
{
    menu->menuAction()->setVisible(on);
}

void TMainForm::CreateActions()
{
    AddAction(QStringLiteral("NewLeague"), tr("&New..."), QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(Action(QStringLiteral("NewLeague")), &QAction::triggered, this,
            &TMainForm::NewLeagueClick);
    connect(
        AddAction(QStringLiteral("OpenLeague"), tr("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O)),
        &QAction::triggered, this, &TMainForm::OpenLeagueClick);
    connect(
        AddAction(QStringLiteral("SaveLeagueM"), tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S)),
        &QAction::triggered, this, &TMainForm::SaveLeagueMClick);
    connect(AddAction(QStringLiteral("SaveAsLeague"), tr("Save &As...")), &QAction::triggered, this,
            &TMainForm::SaveAsLeagueClick);
    connect(AddAction(QStringLiteral("CloseLeagueMenu"), tr("&Close"),
                      QKeySequence(Qt::CTRL | Qt::Key_F4)),
            &QAction::triggered, this, &TMainForm::CloseLeagueMenuClick);
    AddAction(QStringLiteral("UpdateNow"), tr("&Update Now"));
    AddAction(QStringLiteral("ExportTeams"), tr("&Teams..."));
    AddAction(QStringLiteral("ExportScores"), tr("&Scores..."));
    AddAction(QStringLiteral("ExportForecasts"), tr("&Forecasts..."));
    AddAction(QStringLiteral("ImportLeague"), tr("&Import..."));
    connect(AddAction(QStringLiteral("ExitApplication"), tr("E&xit")), &QAction::triggered, this,
            &TMainForm::ExitApplicationClick);

    AddAction(QStringLiteral("LeagueSetupMenu"), tr("&League Setup..."));
    AddAction(QStringLiteral("AddMenu"), tr("&Add Team..."), QKeySequence(Qt::Key_Insert));
    AddAction(QStringLiteral("EditMenuM"), tr("&Edit Team..."), QKeySequence(Qt::Key_F2));
    AddAction(QStringLiteral("DeleteMenu"), tr("&Delete Team"), QKeySequence(Qt::Key_Delete));
    connect(AddAction(QStringLiteral("SelectAll"), tr("&Select All"),
                      QKeySequence(Qt::CTRL | Qt::Key_A)),
            &QAction::triggered, this, &TMainForm::SelectAllClick);
    AddAction(QStringLiteral("PreferencesMenu"), tr("&Preferences..."));

    auto *views = new QActionGroup(this);
    const struct
    {
        const char *Name;
        QString Text;
        Qt::Key Key;
        void (TMainForm::*Handler)();
    } viewActions[] = {
        { "TeamsView", tr("&Teams"), Qt::Key_T, &TMainForm::TeamsViewClick },
        { "ScoresView", tr("&Scores"), Qt::Key_S, &TMainForm::ScoresViewClick },
        { "ForecastsView", tr("&Forecasts"), Qt::Key_F, &TMainForm::ForecastsViewClick },
    };
    for (const auto &item : viewActions) {
        QAction *action = AddAction(QLatin1String(item.Name), item.Text,
                                    QKeySequence(Qt::CTRL | Qt::ALT | item.Key));
        action->setCheckable(true);
        views->addAction(action);
        connect(action, &QAction::triggered, this, item.Handler);
    }
    QAction *stats = AddAction(QStringLiteral("LeagueStatisticsCheck"), tr("&League Statistics"));
    stats->setCheckable(true);
    // Qt inverts the check mark of a checkable action before the handler runs.
    connect(stats, &QAction::triggered, this, &TMainForm::LeagueStatisticsCheckClick);

    connect(
        AddAction(QStringLiteral("FindMenu"), tr("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F)),
        &QAction::triggered, this, &TMainForm::FindMenuClick);
    QAction *findNext
        = AddAction(QStringLiteral("FindNextMenu"), tr("Find &Next"), QKeySequence(Qt::Key_F3));
    findNext->setEnabled(false);
    connect(findNext, &QAction::triggered, this, &TMainForm::FindNextMenuClick);

    AddAction(QStringLiteral("CompareTeamsMenu"), tr("&Compare Teams"));
    // Enabled by the selection when the Analysis menu opens.
    QAction *forecastMain = AddAction(QStringLiteral("ForecastMainMenu"), tr("&Forecast"));
    forecastMain->setEnabled(false);
    connect(forecastMain, &QAction::triggered, this, &TMainForm::ForecastMainMenuClick);
    QAction *unforecast = AddAction(QStringLiteral("UnforecastMenu"), tr("&Unforecast"));
    unforecast->setEnabled(false);
    connect(unforecast, &QAction::triggered, this, &TMainForm::UnforecastMenuClick);
    AddAction(QStringLiteral("GoalsMenu"), tr("&Goals"));
    AddAction(QStringLiteral("ScoresMEnu"), tr("&Scores"));
    AddAction(QStringLiteral("HistoryMenu"), tr("&History"));

    // The Forecasts view's popup menu.
    QAction *forecast = AddAction(QStringLiteral("ForecastMenu"), tr("&Forecast"));
    forecast->setEnabled(false);
    connect(forecast, &QAction::triggered, this, &TMainForm::ForecastMenuClick);
    AddAction(QStringLiteral("ForecastsCompareMenu"), tr("&Compare"));
    AddAction(QStringLiteral("AddForecastMenu"), tr("&Add..."));
    AddAction(QStringLiteral("EditForecastMenu"), tr("&Edit..."));
    AddAction(QStringLiteral("DeleteForecastMenu"), tr("&Delete"));

    const struct
    {
        const char *Name;
        QString Text;
        quint16 Topic;
    } helpActions[] = {
        { "HelpContents", tr("&Help Contents"), 2 },
        { "echnicalSupport", tr("&Technical Support"), 3 },
        { "FrequentlyAskedQuestions", tr("&Frequently Asked Questions"), 4 },
        { "LicenseAgreement", tr("End-User &License Agreement"), 5 },
    };
    for (const auto &item : helpActions) {
        QAction *action = AddAction(QLatin1String(item.Name), item.Text);
        const quint16 topic = item.Topic;
        connect(action, &QAction::triggered, this, [topic] { ShowHelpTopic(topic); });
    }
    Action(QStringLiteral("HelpContents"))->setShortcut(QKeySequence(Qt::Key_F1));
    AddAction(QStringLiteral("KelvoraWeb"), tr("Kelvora on the &Web"));
    AddAction(QStringLiteral("AboutKelvora"), tr("&About Kelvora..."));
}

void TMainForm::CreateMenus()
{
    auto action = [this](const char *name) { return Action(QLatin1String(name)); };

    FileMenu = menuBar()->addMenu(tr("&File"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    connect(FileMenu, &QMenu::aboutToShow, this, &TMainForm::FileMenuClick);
    FileMenu->addAction(action("NewLeague"));
    FileMenu->addAction(action("OpenLeague"));
    FileMenu->addAction(action("SaveLeagueM"));
    FileMenu->addAction(action("SaveAsLeague"));
    FileMenu->addAction(action("CloseLeagueMenu"));
    FileMenu->addSeparator();
    FileMenu->addAction(action("UpdateNow"));
    FileMenu->addSeparator();
    ExportMenu = FileMenu->addMenu(tr("&Export"));
    ExportMenu->setObjectName(QStringLiteral("ExportMenu"));
    ExportMenu->addAction(action("ExportTeams"));
    ExportMenu->addAction(action("ExportScores"));
    ExportMenu->addAction(action("ExportForecasts"));
    FileMenu->addAction(action("ImportLeague"));
    RecentSeparator = FileMenu->addSeparator();
    RecentSeparator->setObjectName(QStringLiteral("RecentSeparator"));
    RecentSeparator->setVisible(false);
    FileMenu->addSeparator();
    FileMenu->addAction(action("ExitApplication"));

    EditMenu = menuBar()->addMenu(tr("&Edit"));
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    EditMenu->addAction(action("LeagueSetupMenu"));
    EditMenu->addSeparator();
    EditMenu->addAction(action("AddMenu"));
    EditMenu->addAction(action("EditMenuM"));
    EditMenu->addAction(action("DeleteMenu"));
    EditMenu->addSeparator();
    EditMenu->addAction(action("SelectAll"));
    EditMenu->addSeparator();
    EditMenu->addAction(action("PreferencesMenu"));

    ViewMenu = menuBar()->addMenu(tr("&View"));
    ViewMenu->setObjectName(QStringLiteral("ViewMenu"));
    ViewMenu->addAction(action("TeamsView"));
    ViewMenu->addAction(action("ScoresView"));
    ViewMenu->addAction(action("ForecastsView"));
    ViewMenu->addSeparator();
    ViewMenu->addAction(action("LeagueStatisticsCheck"));

    SearchMenu = menuBar()->addMenu(tr("&Search"));
    SearchMenu->setObjectName(QStringLiteral("SearchMenu"));
    connect(SearchMenu, &QMenu::aboutToShow, this, &TMainForm::SearchMenuClick);
    SearchMenu->addAction(action("FindMenu"));
    SearchMenu->addAction(action("FindNextMenu"));

    AnalysisMenu = menuBar()->addMenu(tr("&Analysis"));
    AnalysisMenu->setObjectName(QStringLiteral("AnalysisMenu"));
    connect(AnalysisMenu, &QMenu::aboutToShow, this, &TMainForm::AnalysisMenuClick);
    AnalysisMenu->addAction(action("CompareTeamsMenu"));
    AnalysisMenu->addSeparator();
    AnalysisMenu->addAction(action("ForecastMainMenu"));
    AnalysisMenu->addAction(action("UnforecastMenu"));
    AnalysisMenu->addSeparator();
    AnalysisMenu->addAction(action("GoalsMenu"));
    AnalysisMenu->addAction(action("ScoresMEnu"));
    AnalysisMenu->addAction(action("HistoryMenu"));

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    help->addAction(action("HelpContents"));
    help->addSeparator();
    help->addAction(action("echnicalSupport"));
    help->addAction(action("FrequentlyAskedQuestions"));
    help->addAction(action("KelvoraWeb"));
    help->addSeparator();
    help->addAction(action("LicenseAgreement"));
    help->addSeparator();
    help->addAction(action("AboutKelvora"));

    ForecastsPopupMenu = new QMenu(this);
    ForecastsPopupMenu->setObjectName(QStringLiteral("ForecastsPopupMenu"));
    connect(ForecastsPopupMenu, &QMenu::aboutToShow, this, &TMainForm::ForecastsPopupMenuPopup);
    ForecastsPopupMenu->addAction(action("ForecastMenu"));
    ForecastsPopupMenu->setDefaultAction(action("ForecastMenu"));
    ForecastsPopupMenu->addAction(action("ForecastsCompareMenu"));
    ForecastsPopupMenu->addSeparator();
    ForecastsPopupMenu->addAction(action("AddForecastMenu"));
    ForecastsPopupMenu->addAction(action("EditForecastMenu"));
    ForecastsPopupMenu->addAction(action("DeleteForecastMenu"));
}

void TMainForm::CreateCentralArea()
{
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
        void (TMainForm::*Handler)();
    } buttonDefs[] = {
        { TViewKind::Teams, "TeamsButton", tr("Teams"), &TMainForm::TeamsViewClick },
        { TViewKind::Scores, "ScoresButton", tr("Scores"), &TMainForm::ScoresViewClick },
        { TViewKind::Forecasts, "ForecastsButton", tr("Forecasts"),
          &TMainForm::ForecastsViewClick },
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
        connect(button, &QToolButton::clicked, this, def.Handler);
        ViewButtons[ViewIndex(def.Kind)] = button;
        buttons->addWidget(button);
    }
    buttons->addStretch();
    body->addWidget(LeftPanel);

    const struct
    {
        TViewKind Kind;
        const char *Name;
    } viewDefs[] = { { TViewKind::Teams, "TeamsListView" },
                     { TViewKind::Scores, "ScoresListView" },
                     { TViewKind::Forecasts, "ForecastsListView" } };
    for (const auto &def : viewDefs) {
        const std::size_t v = ViewIndex(def.Kind);
        auto *model = new TViewModel(def.Kind, this);
        model->setObjectName(QLatin1String(def.Name) + QStringLiteral("Model"));
        // The Forecasts view paints its rows itself.
        model->SetAlternateRows(def.Kind != TViewKind::Forecasts);
        auto *view = new QTreeView(central);
        view->setObjectName(QLatin1String(def.Name));
        view->setRootIsDecorated(false);
        view->setItemsExpandable(false);
        view->setUniformRowHeights(true);
        view->setAllColumnsShowFocus(true);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setModel(model);
        TGridDelegate *delegate = nullptr;
        if (def.Kind == TViewKind::Forecasts) {
            ForecastsDelegate = new TForecastsDelegate(view);
            view->setItemDelegate(ForecastsDelegate);
            // The delegate draws the focus rectangle round the focused row.
            view->setAllColumnsShowFocus(false);
            view->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(view, &QWidget::customContextMenuRequested, this, [this, view](QPoint at) {
                ForecastsPopupMenu->popup(view->viewport()->mapToGlobal(at));
            });
            view->installEventFilter(this);
            view->viewport()->installEventFilter(this);
        } else {
            delegate = new TGridDelegate(view);
            view->setItemDelegate(delegate);
        }
        view->header()->setSectionsClickable(true);
        view->header()->setStretchLastSection(false);
        view->header()->setDefaultAlignment(Qt::AlignCenter);
        const TViewKind kind = def.Kind;
        // A column keeps the width the user gives it, also when the draw
        // columns come and go.
        connect(view->header(), &QHeaderView::sectionResized, this,
                [this, kind](int column, int, int width) {
                    if (AdjustingColumns)
                        return;
                    const std::vector<TViewColumn> columns
                        = ViewColumnIds(kind, Models[ViewIndex(kind)]->NoDraws());
                    if (column >= 0 && column < int(columns.size()))
                        ColumnWidths[ViewIndex(kind)][columns[std::size_t(column)]] = width;
                });
        connect(view->header(), &QHeaderView::sectionClicked, this,
                [this, kind](int column) { ListViewColumnClick(kind, column); });
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &TMainForm::ListViewSelectionChanged);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &TMainForm::ListViewSelectionChanged);
        Models[v] = model;
        Views[v] = view;
        Delegates[v] = delegate;
        body->addWidget(view, 1);
    }
    setCentralWidget(central);
}

void TMainForm::CreateHeader()
{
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
    FlagImage->setScaledContents(false);

    // Rows are 14 pixels apart at the design font; a larger font spreads them.
    const int step = std::max(14, QFontMetrics(HeaderPanel->font()).height());
    HeaderPanel->setFixedHeight(std::max(HeaderHeight, 3 * step + 11));
}

int TMainForm::HeaderTextWidth() const
{
    int t = 0;
    for (const QLabel *l : { AvgScoreLabel, LeagueStatsLabel, LeagueTitleLabel })
        t = std::max(t, QFontMetrics(l->font()).horizontalAdvance(l->text()));
    return t;
}

void TMainForm::PlaceHeaderTexts()
{
    const int step = std::max(14, QFontMetrics(HeaderPanel->font()).height());
    const int top = 6;
    const int rowHeight = step;
    auto row = [&](int i) { return top + i * step; };
    // The captions are right-aligned in 55 pixels at the design font; a wider
    // font widens them and moves the counts along.
    int captionWidth = 55;
    for (const QLabel *caption : { HomeWinsCaption, DrawsCaption, AwayWinsCaption })
        captionWidth = std::max(captionWidth, caption->sizeHint().width());
    const int valueLeft = 10 + captionWidth + 5;
    HomeWinsCaption->setGeometry(10, row(0), captionWidth, rowHeight);
    DrawsCaption->setGeometry(10, row(1), captionWidth, rowHeight);
    HomeWinsLabel->setGeometry(valueLeft, row(0), HomeWinsLabel->sizeHint().width(), rowHeight);
    DrawsLabel->setGeometry(valueLeft, row(1), DrawsLabel->sizeHint().width(), rowHeight);
    const int awayRow = LeagueRecord.NoDraws ? 1 : 2;
    AwayWinsCaption->setGeometry(10, row(awayRow), captionWidth, rowHeight);
    AwayWinsLabel->setGeometry(valueLeft, row(awayRow), AwayWinsLabel->sizeHint().width(),
                               rowHeight);

    // The right-hand texts end 10 pixels before the bar's right edge; a text
    // wider than the design width widens its label rather than being cut.
    const int width = std::max(RightTextsWidth, HeaderTextWidth());
    const int left = HeaderPanel->width() - 10 - width;
    LeagueTitleLabel->setGeometry(left, row(0), width, rowHeight);
    LeagueStatsLabel->setGeometry(left, row(1), width, rowHeight);
    AvgScoreLabel->setGeometry(left, row(2), width, rowHeight);
}

void TMainForm::CreateStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    ModifiedPanel = new QLabel(bar);
    ModifiedPanel->setObjectName(QStringLiteral("ModifiedPanel"));
    ModifiedPanel->setAlignment(Qt::AlignCenter);
    ModifiedPanel->setFixedWidth(69);
    ModifiedPanel->setFrameShape(QFrame::StyledPanel);
    bar->addWidget(ModifiedPanel);

    auto *panel = new QFrame(bar);
    panel->setObjectName(QStringLiteral("MessagePanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(3, 0, 3, 0);
    layout->setSpacing(4);
    StatusIcon = new QLabel(panel);
    StatusIcon->setObjectName(QStringLiteral("StatusIcon"));
    StatusIcon->setFixedSize(16, 16);
    StatusText_ = new QLabel(panel);
    StatusText_->setObjectName(QStringLiteral("StatusText"));
    layout->addWidget(StatusIcon);
    layout->addWidget(StatusText_, 1);
    bar->addWidget(panel, 1);
}

void TMainForm::CreateStatusIcons()
{
    for (int kind = 0; kind < 5; ++kind)
        StatusIcons[std::size_t(kind)] = DrawStatusIcon(kind);
}

// ---------------------------------------------------------------- showing

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!ShownOnce) {
        ShownOnce = true;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    TPreferencesLoad loaded = LoadPreferences(*Settings, Secrets);
    Prefs = loaded.Preferences;
    if (!loaded.Error.isEmpty())
        ShowMessageBox(this, loaded.Error, QMessageBox::Critical,
                       QMessageBox::Ok | QMessageBox::Help, 29);
    SetCaption(tr("Kelvora"));

    if (Prefs.SaveWindow == 1) {
        if (Prefs.WinPosX != 0 && Prefs.WinPosY != 0)
            move(Prefs.WinPosX, Prefs.WinPosY);
        if (Prefs.WinSizeX != 0 && Prefs.WinSizeY != 0)
            resize(Prefs.WinSizeX, Prefs.WinSizeY);
    }
    if (Prefs.AlwaysMinimize)
        QTimer::singleShot(0, this, &QWidget::showMinimized);

    for (TGridDelegate *delegate : Delegates) {
        if (delegate)
            delegate->SetShowGrid(Prefs.ShowGrids == 1);
    }
    ForecastsDelegate->SetShowGrid(Prefs.ShowGrids == 1);
    ApplyDataFont();
    Action(QStringLiteral("LeagueStatisticsCheck"))->setChecked(Prefs.ShowLeagueStats == 1);

    if (!CommandLineLeague.isEmpty() && QFileInfo(CommandLineLeague).isFile()) {
        OpenLeagueFile(CommandLineLeague);
    } else if (Prefs.MRUDepth > 0 && Prefs.LoadOnStartup == 1) {
        StartupOpen = true;
        OpenLeagueFile(MRUItem(1).FileName);
        StartupOpen = false;
    }

    if (!LeagueOpen) {
        SearchMenu->setEnabled(false);
        ViewMenu->setEnabled(false);
        AnalysisMenu->setEnabled(false);
        for (const char *name :
             { "LeagueSetupMenu", "AddMenu", "EditMenuM", "DeleteMenu", "SelectAll" })
            EnableCommand(QLatin1String(name), false);
    }

    ShowHelpTopic(0);

    const TReferenceLoadResult reference = HistoryAccess.LoadReferenceData(ReferenceDataPath);
    if (!reference) {
        ShowMessageBoxOnScreen(tr("Kelvora is unable to access its data file!\n"
                                  "It might have been corrupted or deleted.\n"
                                  "Please re-install Kelvora."),
                               QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help, 60);
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    if (!reference.Warning.isEmpty())
        ShowStatus(reference.Warning, TStatusKind::Warning);
}

void TMainForm::ApplyDataFont()
{
    QFont font(Prefs.FontName);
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
    for (QTreeView *view : Views) {
        view->setFont(font);
        SetHeaderFont(view);
        view->viewport()->update();
    }
    SearchForm->SetDataFont(font);
}

void TMainForm::SetHeaderFont(QTreeView *view)
{
    // The column headers keep their own font whatever the data font is.
    QFont header(QStringLiteral("Microsoft Sans Serif"));
    header.setPixelSize(11);
    view->header()->setFont(header);
}

// ---------------------------------------------------------------- closing

void TMainForm::closeEvent(QCloseEvent *event)
{
    // The Forecast command works on the match list until its window closes.
    if (Forecasting) {
        event->ignore();
        return;
    }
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
    return ConfirmDiscard(Prefs.ExitConfirm == 1);
}

void TMainForm::FormClose()
{
    Timer->stop();
    FreeMatchList(MatchList);
    HistoryAccess.FreeReferenceData();
    if (ShownOnce) {
        const QString error = SavePreferences(*Settings, Prefs, QRect(pos(), size()), Secrets);
        if (!error.isEmpty())
            ShowMessageBox(this, error, QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                           28);
    }
    CloseAllHelp();
    SearchForm->hide();
    OpenProgressForm->hide();
}

void TMainForm::ExitApplicationClick()
{
    close();
}

// ---------------------------------------------------------------- session

bool TMainForm::ConfirmDiscard(bool confirmPreference)
{
    if (!IsModified || !confirmPreference)
        return true;
    const QMessageBox::StandardButton answer = ShowMessageBox(
        this,
        tr("League data has been modified since the last save.\n"
           "Would you like to proceed and lose all the changes permanently?"),
        QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help, 31);
    return answer == QMessageBox::Ok;
}

void TMainForm::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void TMainForm::ShowModifiedPanel()
{
    ModifiedPanel->setText(IsModified ? tr("Modified") : QString());
}

void TMainForm::SetModified(bool userEdit)
{
    IsModified = true;
    if (userEdit)
        IsUserEdited = true;
    ShowModifiedPanel();
}

TMRUItem &TMainForm::MRUItem(int k)
{
    return Prefs.MRU[std::size_t(k)];
}

bool TMainForm::OpenLeagueFile(const QString &path, TLeague *previous)
{
    const bool showProgress = ShowOpenProgress && (!Prefs.AlwaysMinimize || !StartupOpen);
    if (showProgress)
        OpenProgressForm->ShowNow();
    auto hideProgress = [&] {
        if (showProgress)
            OpenProgressForm->hide();
        StartupOpen = false;
    };

    TLeague read;
    TMatchList list;
    QImage picture;
    try {
        ReadLeagueFile(read, list, picture, path);
        if (Prefs.ConvertTeamNames)
            ConvertTeamNamesToAscii(read);
    } catch (const EKelvora &) {
        ShowMessageBox(this,
                       tr("An error has been encountered while trying to load the league "
                          "file.\nPossibly, the file is corrupted and cannot be used.\n"
                          "If you downloaded the file, try again!"),
                       QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help, 27);
        hideProgress();
        return false;
    }
    if (previous) {
        // A web update keeps the league's own settings and takes the new teams.
        previous->DownloadDay = read.DownloadDay;
        previous->DownloadMonth = read.DownloadMonth;
        previous->DownloadYear = read.DownloadYear;
        previous->TeamCount = read.TeamCount;
        previous->Teams = read.Teams;
        picture = previous->KeptPicture ? *previous->KeptPicture : QImage();
        read = *previous;
        read.KeptPicture = nullptr;
    }

    const bool showStats = Action(QStringLiteral("LeagueStatisticsCheck"))->isChecked();
    HeaderPanel->setVisible(showStats);
    HeaderBevel->setVisible(showStats);
    LeftPanel->show();
    ShowMenu(ViewMenu, true);
    ViewMenu->setEnabled(true);
    ShowMenu(EditMenu, true);
    EditMenu->setEnabled(true);
    EnableCommand(QStringLiteral("SaveLeagueM"), true);
    EnableCommand(QStringLiteral("SaveAsLeague"), true);
    ExportMenu->setEnabled(true);
    SearchMenu->setEnabled(true);
    AnalysisMenu->setEnabled(true);
    EnableCommand(QStringLiteral("LeagueSetupMenu"), true);
    EnableCommand(QStringLiteral("UpdateNow"), read.UpdateId != 0);
    EnableCommand(QStringLiteral("SelectAll"), true);

    FreeMatchList(MatchList);
    MatchList = std::move(list);
    LeagueRecord = std::move(read);
    Picture = std::move(picture);
    LeagueOpen = true;
    IsModified = false;
    IsUserEdited = false;
    ShowModifiedPanel();
    ShowStatus(QString(), TStatusKind::None);
    FileName = path;
    SetCaption(LeagueRecord.Name + tr(" - Kelvora"));

    ResetSortOrder = true;
    DisplayData();
    SwitchToView(TViewKind(std::min<int>(Prefs.DefaultView, 2)));
    DisplayLeagueStats();
    SetFormConstraints();
    AddRecentFile(path, LeagueRecord.Name);

    const QDateTime modifiedAt = QFileInfo(path).lastModified();
    const qint64 days = modifiedAt.secsTo(QDateTime::currentDateTime()) / 86400;
    if (days > 14 && Models[ViewIndex(TViewKind::Forecasts)]->rowCount() > 0)
        ShowStatus(
            tr("This league may be out of date! It has not been updated for %1 days.").arg(days),
            TStatusKind::Warning);
    IsUnnamedLeague = false;
    hideProgress();
    return true;
}

void TMainForm::CloseLeague()
{
    for (QTreeView *view : Views)
        view->hide();
    LeftPanel->hide();
    HeaderPanel->hide();
    HeaderBevel->hide();
    FileName.clear();
    IsModified = false;
    IsUserEdited = false;
    LeagueOpen = false;
    ShowMenu(ViewMenu, false);
    ShowMenu(SearchMenu, false);
    ShowMenu(AnalysisMenu, false);
    for (const char *name : { "SaveLeagueM", "SaveAsLeague", "UpdateNow", "LeagueSetupMenu",
                              "AddMenu", "EditMenuM", "DeleteMenu", "SelectAll" })
        EnableCommand(QLatin1String(name), false);
    ExportMenu->setEnabled(false);
    ViewMenu->setEnabled(false);
    SearchMenu->setEnabled(false);
    AnalysisMenu->setEnabled(false);
    ShowModifiedPanel();
    ShowStatus(QString(), TStatusKind::None);
    SetCaption(tr("Kelvora"));
    IsUnnamedLeague = false;
    // The views no longer show the league, so no search result stays current.
    CurrentResult = 0;
    SearchForm->ClearResults();
}

void TMainForm::AddRecentFile(const QString &path, const QString &leagueName)
{
    int found = 0;
    for (int k = 1; k <= Prefs.MRUDepth; ++k) {
        if (MRUItem(k).FileName.compare(path, Qt::CaseInsensitive) == 0) {
            found = k;
            break;
        }
    }
    if (found == 0) {
        const int c = Prefs.MRUDepth;
        const int d = std::min<int>(Prefs.MRUMax, MaxMRUItems);
        int n = 0;
        if (c == 0 && d == 0)
            n = 0;
        else if (c < d)
            n = c;
        else
            n = c - 1;
        for (int k = n; k >= 1; --k)
            MRUItem(k + 1) = MRUItem(k);
        Prefs.MRUDepth = quint16(std::min(d, c + 1));
        MRUItem(1).FileName = path;
    } else if (found > 1) {
        const TMRUItem item = MRUItem(found);
        for (int k = found; k > 1; --k)
            MRUItem(k) = MRUItem(k - 1);
        MRUItem(1) = item;
    }
    MRUItem(1).LeagueName = leagueName;
}

void TMainForm::FileMenuClick()
{
    EnableCommand(QStringLiteral("SaveLeagueM"), IsModified);
    EnableCommand(QStringLiteral("CloseLeagueMenu"), !FileName.isEmpty() || IsUnnamedLeague);
    for (QAction *action : RecentActions) {
        FileMenu->removeAction(action);
        action->deleteLater();
    }
    RecentActions.clear();
    if (Prefs.MRUDepth == 0)
        return;
    RecentSeparator->setVisible(true);
    const QList<QAction *> actions = FileMenu->actions();
    const qsizetype at = actions.indexOf(RecentSeparator);
    QAction *before = at + 1 < actions.size() ? actions.at(at + 1) : nullptr;
    for (int k = 1; k <= std::min<int>(Prefs.MRUDepth, MaxMRUItems); ++k) {
        QString name = MRUItem(k).LeagueName;
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto *action = new QAction(QString::number(k) + QLatin1Char(' ') + name, FileMenu);
        action->setObjectName(QStringLiteral("RecentFile%1").arg(k));
        connect(action, &QAction::triggered, this, [this, k] { RecentFileClick(k); });
        FileMenu->insertAction(before, action);
        RecentActions.append(action);
    }
}

void TMainForm::RecentFileClick(int k)
{
    if (k < 1 || k > Prefs.MRUDepth)
        return;
    if (!ConfirmDiscard(Prefs.OpenConfirm == 1))
        return;
    const QString path = MRUItem(k).FileName;
    if (QFileInfo(path).isFile()) {
        OpenLeagueFile(path);
        return;
    }
    ShowMessageBox(this,
                   tr("The file you are attempting to open does not exist anymore.\n"
                      "It will be removed from the most recently used files list."),
                   QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help, 30);
    for (int i = k; i < Prefs.MRUDepth; ++i)
        MRUItem(i) = MRUItem(i + 1);
    MRUItem(Prefs.MRUDepth) = TMRUItem {};
    --Prefs.MRUDepth;
}

void TMainForm::NewLeagueClick()
{
    // The league setup dialog that creates a league is not part of the program yet.
}

void TMainForm::OpenLeagueClick()
{
    if (!ConfirmDiscard(Prefs.OpenConfirm == 1))
        return;
    const QString path = TFileDialogs::GetOpenFileName(
        this, tr("Open League"), tr("Kelvora Leagues (*.kvl);;All Files (*)"), 9);
    if (!path.isEmpty())
        OpenLeagueFile(path);
}

void TMainForm::SaveTo(const QString &path)
{
    LeagueRecord.EditedAfterDownload = IsUserEdited;
    try {
        WriteLeagueFile(LeagueRecord, MatchList, Picture, false, false, path);
    } catch (const EKelvora &error) {
        ShowMessageBox(this, error.Message, QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    IsModified = false;
    IsUserEdited = false;
    ShowModifiedPanel();
    ShowStatus(QString(), TStatusKind::None);
    AddRecentFile(path, LeagueRecord.Name);
    IsUnnamedLeague = false;
}

void TMainForm::SaveLeagueMClick()
{
    if (!LeagueOpen)
        return;
    if (FileName.isEmpty()) {
        SaveAsLeagueClick();
        return;
    }
    SaveTo(FileName);
}

void TMainForm::SaveAsLeagueClick()
{
    if (!LeagueOpen)
        return;
    const QString path = TFileDialogs::GetSaveFileName(this, tr("Save League As"),
                                                       tr("Kelvora Leagues (*.kvl);;All Files (*)"),
                                                       QStringLiteral("kvl"), 23);
    if (path.isEmpty())
        return;
    FileName = path;
    SaveTo(FileName);
}

void TMainForm::CloseLeagueMenuClick()
{
    if (!ConfirmDiscard(Prefs.ExitConfirm == 1))
        return;
    CloseLeague();
}

// ---------------------------------------------------------------- views

TViewModel *TMainForm::ViewModel(TViewKind kind) const
{
    return Models[ViewIndex(kind)];
}

QTreeView *TMainForm::ListView(TViewKind kind) const
{
    return Views[ViewIndex(kind)];
}

void TMainForm::AdjustColumns(TViewKind kind)
{
    QTreeView *view = Views[ViewIndex(kind)];
    const std::vector<TViewColumn> columns = ViewColumnIds(kind, LeagueRecord.NoDraws);
    const std::map<TViewColumn, int> &widths = ColumnWidths[ViewIndex(kind)];
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const auto width = widths.find(columns[c]);
        view->header()->resizeSection(
            int(c), width != widths.end() ? width->second : DesignWidth(columns[c]));
    }
}

void TMainForm::DisplayData()
{
    {
        auto table = std::make_unique<TRatingTable>();
        ComputeRatingTable(LeagueRecord, MatchList, *table);
    }
    if (RecalcPending)
        ApplyRecalcPolicy();
    RecalcPending = false;

    const bool noDraws = LeagueRecord.NoDraws;
    TSortState &teams = Sorts[ViewIndex(TViewKind::Teams)];
    TSortState &forecasts = Sorts[ViewIndex(TViewKind::Forecasts)];
    const bool teamsHadDraws = !Models[ViewIndex(TViewKind::Teams)]->NoDraws();
    const bool forecastsHadDraws = !Models[ViewIndex(TViewKind::Forecasts)]->NoDraws();
    if (noDraws) {
        if (forecastsHadDraws && forecasts.Column == 6)
            forecasts.Column = 5;
        if (teamsHadDraws && teams.Column >= 3 && teams.Column <= 5)
            --teams.Column;
    } else {
        if (!teamsHadDraws && teams.Column >= 2)
            ++teams.Column;
        if (!forecastsHadDraws && forecasts.Column >= 5)
            ++forecasts.Column;
    }

    ComputePoints(LeagueRecord, MatchList);
    if (ResetSortOrder) {
        for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts }) {
            const TViewSort sort = DefaultViewSort(kind, noDraws);
            TSortState &state = Sorts[ViewIndex(kind)];
            state.Column = sort.Column;
            state.Ascending[std::size_t(sort.Column)] = sort.Ascending;
        }
        ResetSortOrder = false;
    }

    int totalRows = 0;
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts }) {
        std::vector<TViewRow> rows = BuildViewRows(kind, LeagueRecord, MatchList);
        TSortState &state = Sorts[ViewIndex(kind)];
        const int columnCount = int(ViewColumnIds(kind, noDraws).size());
        state.Column = std::clamp(state.Column, 0, columnCount - 1);
        SortViewRows(kind, noDraws, rows, state.Column, state.Ascending[std::size_t(state.Column)]);
        totalRows += int(rows.size());
        AdjustingColumns = true;
        Models[ViewIndex(kind)]->SetRows(std::move(rows), noDraws);
        AdjustColumns(kind);
        AdjustingColumns = false;
    }
    ShowMenu(SearchMenu, totalRows > 0);
    // The search results referred to the rows just replaced.
    CurrentResult = 0;
    SearchForm->ClearResults();
}

void TMainForm::SortView(TViewKind kind)
{
    const TSortState &state = Sorts[ViewIndex(kind)];
    Models[ViewIndex(kind)]->Sort(state.Column, state.Ascending[std::size_t(state.Column)]);
}

void TMainForm::ListViewColumnClick(TViewKind kind, int column)
{
    if (column < 0 || column >= 7)
        return;
    TSortState &state = Sorts[ViewIndex(kind)];
    state.Column = column;
    state.Ascending[std::size_t(column)] = !state.Ascending[std::size_t(column)];
    SortView(kind);
}

void TMainForm::SwitchToView(TViewKind kind)
{
    for (TViewKind other : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts }) {
        if (other == kind)
            continue;
        const QModelIndex current = Views[ViewIndex(other)]->currentIndex();
        RememberedRows[ViewIndex(other)] = current.isValid() ? current.row() : -1;
    }
    QTreeView *view = Views[ViewIndex(kind)];
    TViewModel *model = Models[ViewIndex(kind)];
    const int remembered = RememberedRows[ViewIndex(kind)];
    if (remembered != -1 && remembered < model->rowCount()) {
        const QModelIndex index = model->index(remembered, 0);
        view->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    ShownView = kind;
    for (QTreeView *other : Views) {
        if (other != view)
            other->hide();
    }
    view->show();
    view->setFocus();

    const struct
    {
        TViewKind Kind;
        const char *Name;
    } actions[] = { { TViewKind::Teams, "TeamsView" },
                    { TViewKind::Scores, "ScoresView" },
                    { TViewKind::Forecasts, "ForecastsView" } };
    for (const auto &item : actions)
        Action(QLatin1String(item.Name))->setChecked(item.Kind == kind);
    SetViewButtonStates();

    const bool scoreRows = Models[ViewIndex(TViewKind::Scores)]->rowCount() > 0;
    const bool forecastRows = Models[ViewIndex(TViewKind::Forecasts)]->rowCount() > 0;
    ShowMenu(AnalysisMenu, kind == TViewKind::Forecasts ? (scoreRows || forecastRows) : scoreRows);

    ShowStatus(QString(), TStatusKind::None);
    if (kind == TViewKind::Teams)
        CloseAllHelp();
}

void TMainForm::SetViewButtonStates()
{
    for (std::size_t v = 0; v < ViewButtons.size(); ++v)
        ViewButtons[v]->setChecked(TViewKind(v) == ShownView);
}

void TMainForm::TeamsViewClick()
{
    SwitchToView(TViewKind::Teams);
}

void TMainForm::ScoresViewClick()
{
    SwitchToView(TViewKind::Scores);
}

void TMainForm::ForecastsViewClick()
{
    SwitchToView(TViewKind::Forecasts);
}

void TMainForm::SelectAllClick()
{
    if (LeagueOpen)
        Views[ViewIndex(ShownView)]->selectAll();
}

void TMainForm::ListViewSelectionChanged()
{
    if (!IsClosing)
        ShowStatus(QString(), TStatusKind::None);
}

// ---------------------------------------------------------------- header

void TMainForm::DisplayLeagueStats()
{
    LeagueTitleLabel->setText(LeagueRecord.Name);
    TLeagueStats stats;
    ComputeLeagueStats(LeagueRecord, MatchList, stats);
    const QLocale locale;
    auto share = [&](int count) {
        return tr("%1 (%2 %)")
            .arg(count)
            .arg(locale.toString(count * 100.0 / stats.PlayedCount, 'f', 2));
    };
    const bool played = stats.PlayedCount > 0;
    if (played) {
        AvgScoreLabel->setText(tr("Scored %1 goals per match on average")
                                   .arg(locale.toString(stats.AverageGoals, 'f', 2)));
        LeagueStatsLabel->setText(
            tr("Total %1 matches played in %2 rounds").arg(stats.PlayedCount).arg(stats.LastRound));
        HomeWinsLabel->setText(share(stats.HomeWinCount));
        AwayWinsLabel->setText(share(stats.AwayWinCount));
        DrawsLabel->setText(share(stats.DrawCount));
    } else {
        AvgScoreLabel->clear();
        LeagueStatsLabel->setText(tr("No matches on record"));
        HomeWinsLabel->clear();
        AwayWinsLabel->clear();
        DrawsLabel->clear();
    }
    HomeWinsCaption->setVisible(played);
    AwayWinsCaption->setVisible(played);
    if (LeagueRecord.NoDraws) {
        DrawsCaption->hide();
        DrawsLabel->clear();
    } else {
        DrawsCaption->setVisible(played);
    }

    if (Picture.isNull()) {
        FlagImage->clear();
        FlagImage->resize(0, 0);
    } else {
        QImage shown = Picture;
        if (shown.width() > FlagMaxWidth || shown.height() > FlagMaxHeight)
            shown = shown.copy(0, 0, std::min(shown.width(), FlagMaxWidth),
                               std::min(shown.height(), FlagMaxHeight));
        FlagImage->setPixmap(QPixmap::fromImage(shown));
        FlagImage->resize(shown.size());
    }
    PlaceHeaderTexts();
    FlagImageRealign();

    HeaderPanel->setToolTip(LeagueRecord.Description);
}

void TMainForm::FlagImageRealign()
{
    PlaceHeaderTexts();
    const int t = HeaderTextWidth();
    const int l = HomeWinsLabel->x();
    int c = 0;
    for (const QLabel *label : { HomeWinsLabel, DrawsLabel, AwayWinsLabel })
        c = std::max(c, label->text().isEmpty() ? 0 : label->sizeHint().width());
    const int f = FlagImage->width();
    const int free = HeaderPanel->width() - (t + l + c + f + 10);
    FlagImage->move(l + c + free / 2, (HeaderPanel->height() - FlagImage->height()) / 2);
}

void TMainForm::SetFormConstraints()
{
    const int t = HeaderTextWidth();
    const int l = HomeWinsLabel->x();
    int c = 0;
    for (const QLabel *label : { HomeWinsLabel, DrawsLabel, AwayWinsLabel })
        c = std::max(c, label->text().isEmpty() ? 0 : label->sizeHint().width());
    const int f = FlagImage->width();
    int w = f + t + l + c + 10;

    bool allWhite = !Picture.isNull();
    const QImage rgb = Picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; allWhite && y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if ((line[x] & 0xFFFFFFu) != 0xFFFFFFu) {
                allWhite = false;
                break;
            }
        }
    }
    FlagImage->setVisible(!allWhite);
    if (allWhite)
        w -= f;
    setMinimumWidth(w + 30);
}

void TMainForm::LeagueStatisticsCheckClick()
{
    const bool on = Action(QStringLiteral("LeagueStatisticsCheck"))->isChecked();
    HeaderPanel->setVisible(on && LeagueOpen);
    HeaderBevel->setVisible(on && LeagueOpen);
    Prefs.ShowLeagueStats = on ? 1 : 0;
    FlagImageRealign();
}

void TMainForm::HeaderPanelDblClick()
{
    // Opens the league setup once the program has that window.
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FlagImageRealign();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == HeaderPanel && event->type() == QEvent::Resize)
        FlagImageRealign();
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == HeaderPanel
            || HeaderPanel->isAncestorOf(qobject_cast<QWidget *>(watched)))) {
        HeaderPanelDblClick();
        return true;
    }
    QTreeView *forecasts = Views[ViewIndex(TViewKind::Forecasts)];
    if (forecasts && watched == forecasts && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ForecastsListViewKeyDown(key);
            return true;
        }
    }
    if (forecasts && watched == forecasts->viewport()
        && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        ForecastsListViewDblClick();
        return true;
    }
    if (event->type() == QEvent::ToolTip && watched == HeaderPanel
        && LeagueRecord.Description.isEmpty())
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- status line

QString TMainForm::StatusText() const
{
    return StatusText_->text();
}

void TMainForm::ShowStatus(const QString &message, TStatusKind kind)
{
    switch (kind) {
    case TStatusKind::Information:
        if (!Prefs.ShowInfo)
            return;
        break;
    case TStatusKind::Warning:
        if (!Prefs.ShowWarn)
            return;
        break;
    case TStatusKind::Error:
        if (!Prefs.ShowErr)
            return;
        break;
    case TStatusKind::Search:
        if (!Prefs.ShowSearch)
            return;
        break;
    case TStatusKind::None:
        break;
    }
    StatusIcon->setPixmap(StatusIcons[std::size_t(kind)]);
    StatusText_->setText(message);
    statusBar()->repaint();
    ShownStatusKind = kind;
}

void TMainForm::TimerTimer()
{
    bool blinks = true;
    switch (ShownStatusKind) {
    case TStatusKind::Information:
        blinks = Prefs.InfoBlink;
        break;
    case TStatusKind::Warning:
        blinks = Prefs.WarnBlink;
        break;
    case TStatusKind::Error:
        blinks = Prefs.ErrorBlink;
        break;
    case TStatusKind::Search:
        blinks = Prefs.SearchBlink;
        break;
    case TStatusKind::None:
        break;
    }
    if (!blinks)
        return;
    const bool wasOn = Blink;
    Blink = !Blink;
    StatusIcon->setPixmap(wasOn ? StatusIcons[std::size_t(TStatusKind::None)]
                                : StatusIcons[std::size_t(ShownStatusKind)]);
}

// ---------------------------------------------------------------- search

void TMainForm::SearchMenuClick()
{
    Action(QStringLiteral("FindNextMenu"))->setEnabled(CurrentResult != 0);
}

void TMainForm::FindMenuClick()
{
    if (!LeagueOpen)
        return;
    const int answer = SearchForm->exec();
    CurrentResult = 0;
    if (answer != QDialog::Accepted)
        return;
    if (!SearchForm->Results().empty()) {
        CurrentResult = 1;
        ShowSearchResult(CurrentResult);
        return;
    }
    ShowMessageBox(this, tr("No entries were found that matched your search criteria."),
                   QMessageBox::Information, QMessageBox::Ok | QMessageBox::Help, 32);
}

void TMainForm::ShowSearchResult(int n)
{
    const std::vector<TSearchResult> &results = SearchForm->Results();
    const int total = int(results.size());
    const TSearchResult &result = results[std::size_t(n - 1)];
    SwitchToView(result.View);
    QTreeView *view = Views[ViewIndex(result.View)];
    const TViewModel *model = Models[ViewIndex(result.View)];
    const int row = model->RowOfFillIndex(result.FillIndex);
    view->clearSelection();
    if (row >= 0) {
        const QModelIndex index = model->index(row, 0);
        view->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->scrollTo(index);
    }
    QString message
        = tr("Searching done, result %1 of %2 is currently highlighted. ").arg(n).arg(total);
    if (n < total)
        message += tr("Hit F3 for the next result.");
    ShowStatus(message, TStatusKind::Search);
    if (n < total)
        Action(QStringLiteral("FindNextMenu"))->setEnabled(true);
}

void TMainForm::FindNextMenuClick()
{
    ++CurrentResult;
    if (CurrentResult <= int(SearchForm->Results().size())) {
        ShowSearchResult(CurrentResult);
        return;
    }
    CurrentResult = 0;
    ShowStatus(QString(), TStatusKind::None);
}

// ---------------------------------------------------------------- forecasting

namespace {

// The column of "Home Win"; the one or two percentage columns follow it.
int HomeWinColumn(bool noDraws)
{
    const std::vector<TViewColumn> columns = ViewColumnIds(TViewKind::Forecasts, noDraws);
    return int(std::find(columns.begin(), columns.end(), TViewColumn::HomeWin) - columns.begin());
}

QString Percent(quint16 value)
{
    return QString::number(value) + QLatin1Char('%');
}

} // namespace

TMatchEntry *TMainForm::ListEntry(const TMatchEntry *entry)
{
    for (TMatchEntry &e : MatchList) {
        if (&e == entry)
            return &e;
    }
    return nullptr;
}

int TMainForm::SelectedRowCount(TViewKind kind) const
{
    const TViewModel *model = Models[ViewIndex(kind)];
    const QItemSelectionModel *selection = Views[ViewIndex(kind)]->selectionModel();
    int count = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (selection->isSelected(model->index(r, 0)))
            ++count;
    }
    return count;
}

bool TMainForm::RowForecast(int row) const
{
    const TViewModel *model = Models[ViewIndex(TViewKind::Forecasts)];
    const int homeWin = HomeWinColumn(model->NoDraws());
    return !model->data(model->index(row, homeWin)).toString().isEmpty()
        || !model->data(model->index(row, homeWin + 1)).toString().isEmpty();
}

bool TMainForm::AnySelectedUnforecast() const
{
    const TViewModel *model = Models[ViewIndex(TViewKind::Forecasts)];
    const QItemSelectionModel *selection = Views[ViewIndex(TViewKind::Forecasts)]->selectionModel();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (selection->isSelected(model->index(r, 0)) && !RowForecast(r))
            return true;
    }
    return false;
}

bool TMainForm::NoSelectedForecast() const
{
    const TViewModel *model = Models[ViewIndex(TViewKind::Forecasts)];
    const QItemSelectionModel *selection = Views[ViewIndex(TViewKind::Forecasts)]->selectionModel();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (selection->isSelected(model->index(r, 0)) && RowForecast(r))
            return false;
    }
    return true;
}

bool TMainForm::ForecastListItem(int row)
{
    TViewModel *model = Models[ViewIndex(TViewKind::Forecasts)];
    TMatchEntry *entry = ListEntry(model->Row(row).Entry);
    if (!entry)
        return false;
    const TForecastResult result
        = ForecastEntry(HistoryAccess, Profiles, LeagueRecord, MatchList, *entry);
    if (result.NoReferenceData)
        return false;
    const int homeWin = HomeWinColumn(LeagueRecord.NoDraws);
    model->SetCell(row, homeWin, Percent(entry->HomeWinPct));
    if (LeagueRecord.NoDraws) {
        model->SetCell(row, homeWin + 1, Percent(entry->AwayWinPct));
    } else {
        model->SetCell(row, homeWin + 1, Percent(entry->DrawPct));
        model->SetCell(row, homeWin + 2, Percent(entry->AwayWinPct));
    }
    SetModified(true);
    return true;
}

void TMainForm::ForecastMenuClick()
{
    if (!LeagueOpen || Forecasting)
        return;
    Forecasting = true;
    QTreeView *view = Views[ViewIndex(TViewKind::Forecasts)];
    TViewModel *model = Models[ViewIndex(TViewKind::Forecasts)];
    QItemSelectionModel *selection = view->selectionModel();
    const QTime start = QTime::currentTime();

    FCastProgressForm->show();
    FCastProgressForm->BeginProgress();

    const QModelIndex focused = view->currentIndex();
    const int focusedRow = focused.isValid() ? focused.row() : 0;
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    int n = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (selection->isSelected(model->index(r, 0)) && !RowForecast(r))
            ++n;
    }

    int i = 1;
    int failed = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (!selection->isSelected(model->index(r, 0)) || RowForecast(r))
            continue;
        FCastProgressForm->ShowEntryProgress(i, n);
        selection->setCurrentIndex(model->index(r, 0), QItemSelectionModel::NoUpdate);
        if (!ForecastListItem(r))
            ++failed;
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        ++i;
        if (FCastProgressForm->CancelRequested) {
            FCastProgressForm->CancelRequested = false;
            break;
        }
    }

    FCastProgressForm->EndProgress();
    if (focusedRow < model->rowCount())
        selection->setCurrentIndex(model->index(focusedRow, 0), QItemSelectionModel::NoUpdate);
    const QTime end = QTime::currentTime();
    Forecasting = false;

    const QString time = ElapsedTimeText(ElapsedSeconds(start, end));
    const int done = i - 1 - failed;
    QString message = tr("%1 %2 successfully forecasted%3")
                          .arg(done)
                          .arg(done == 1 ? tr("entry was") : tr("entries were"), time);
    if (failed == 0) {
        ShowStatus(message, TStatusKind::Information);
        return;
    }
    // An entry the engine could not forecast keeps its empty cells; say so.
    message = message.trimmed() + QStringLiteral(". ")
        + (failed == 1 ? tr("1 entry could not be forecasted: the reference data holds no "
                            "matches to compare it with.")
                       : tr("%1 entries could not be forecasted: the reference data holds no "
                            "matches to compare them with.")
                             .arg(failed));
    ShowStatus(message, TStatusKind::Warning);
}

void TMainForm::ForecastMainMenuClick()
{
    ForecastMenuClick();
}

void TMainForm::UnforecastMenuClick()
{
    if (!LeagueOpen || Forecasting)
        return;
    TViewModel *model = Models[ViewIndex(TViewKind::Forecasts)];
    const QItemSelectionModel *selection = Views[ViewIndex(TViewKind::Forecasts)]->selectionModel();
    const int homeWin = HomeWinColumn(model->NoDraws());
    int k = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (!selection->isSelected(model->index(r, 0)))
            continue;
        if (model->data(model->index(r, homeWin)).toString().isEmpty()
            || model->data(model->index(r, homeWin + 1)).toString().isEmpty())
            continue;
        // The row's own entry: another entry with the same date, round and
        // teams keeps its forecast.
        if (TMatchEntry *entry = ListEntry(model->Row(r).Entry)) {
            entry->HomeWinPct = 0;
            entry->DrawPct = 0;
            entry->AwayWinPct = 0;
        }
        model->SetCell(r, homeWin, QString());
        model->SetCell(r, homeWin + 1, QString());
        if (!LeagueRecord.NoDraws)
            model->SetCell(r, homeWin + 2, QString());
        ++k;
    }
    ShowStatus(tr("%1 %2 successfully unforecasted")
                   .arg(k)
                   .arg(k == 1 ? tr("entry was") : tr("entries were")),
               TStatusKind::Information);
    if (k > 0)
        SetModified(true);
}

void TMainForm::ForecastSelectionOrWarn()
{
    if (!LeagueOpen || Forecasting)
        return;
    if (AnySelectedUnforecast()) {
        ForecastMenuClick();
        return;
    }
    ShowStatus(SelectedRowCount(TViewKind::Forecasts) == 1
                   ? tr("This item is forecasted already! No action taken.")
                   : tr("All of the selected items are forecasted already! No action taken."),
               TStatusKind::Warning);
}

void TMainForm::ForecastsListViewDblClick()
{
    ForecastSelectionOrWarn();
}

void TMainForm::ForecastsListViewKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        ForecastSelectionOrWarn();
}

void TMainForm::ForecastsPopupMenuPopup()
{
    const int selected = SelectedRowCount(TViewKind::Forecasts);
    EnableCommand(QStringLiteral("ForecastMenu"), selected >= 1 && AnySelectedUnforecast());
    EnableCommand(QStringLiteral("ForecastsCompareMenu"), selected == 1);
    EnableCommand(QStringLiteral("EditForecastMenu"), selected == 1);
    EnableCommand(QStringLiteral("DeleteForecastMenu"),
                  Views[ViewIndex(TViewKind::Forecasts)]->currentIndex().isValid());
    EnableCommand(QStringLiteral("AddForecastMenu"), LeagueRecord.TeamCount >= 2);
}

void TMainForm::AnalysisMenuClick()
{
    // A view's selection counts only while that view is the visible one.
    auto selected
        = [this](TViewKind kind) { return kind == ShownView ? SelectedRowCount(kind) : 0; };
    const int teams = selected(TViewKind::Teams);
    const int scores = selected(TViewKind::Scores);
    const int forecasts = selected(TViewKind::Forecasts);
    const bool scoreRows = Models[ViewIndex(TViewKind::Scores)]->rowCount() > 0;
    EnableCommand(QStringLiteral("CompareTeamsMenu"), scores == 1 || forecasts == 1 || teams == 2);
    EnableCommand(QStringLiteral("ForecastMainMenu"), forecasts >= 1 && AnySelectedUnforecast());
    EnableCommand(QStringLiteral("UnforecastMenu"), forecasts >= 1 && !NoSelectedForecast());
    EnableCommand(QStringLiteral("GoalsMenu"), scoreRows);
    EnableCommand(QStringLiteral("ScoresMEnu"), scoreRows);
    EnableCommand(QStringLiteral("HistoryMenu"),
                  teams == 1 || teams == 2 || scores == 1 || forecasts == 1);
}

void TMainForm::ApplyRecalcPolicy()
{
    if (!HasForecasts(MatchList))
        return;
    switch (Prefs.FCastRecalc) {
    case 1:
        RecalculateForecasts();
        break;
    case 2:
        ClearForecasts(MatchList);
        break;
    case 3: {
        const QMessageBox::StandardButton answer = ShowMessageBox(
            this,
            tr("Existing forecasts need to be recalculated now. Would you like to recalculate "
               "all the existing forecasts?\n\nNote that if you answer \"No\" all the existing "
               "forecasts will be deleted!\nYou will be able to reconstruct those later at any "
               "convenient moment."),
            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Help, 22);
        if (answer == QMessageBox::Yes)
            RecalculateForecasts();
        else
            ClearForecasts(MatchList);
        if (Prefs.FCastRecalcFirst)
            RecalcForm->exec();
        break;
    }
    default:
        break;
    }
}

void TMainForm::RecalculateForecasts()
{
    RecalcProgressForm->SetData(&MatchList, LeagueRecord);
    RecalcProgressForm->exec();
    const int lost = RecalcProgressForm->Result().NoReferenceData;
    if (lost > 0)
        ShowStatus(lost == 1 ? tr("1 forecast could not be recalculated for lack of reference "
                                  "data and has been cleared.")
                             : tr("%1 forecasts could not be recalculated for lack of reference "
                                  "data and have been cleared.")
                                   .arg(lost),
                   TStatusKind::Warning);
}

} // namespace kelvora
