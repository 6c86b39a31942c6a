// The main window's start: what it shows first and what waits until after its
// first paint (the reference data, the Preferences and About dialogs, the tray
// icon, the status signs, the tip of the day), without any command seeing the
// difference; and what the first paint shows the cheaper way (the window icon,
// the stand-in for a missing font family) looks as before.
#include "app/about/about_form.h"
#include "app/forecast/fcast_progress_form.h"
#include "app/forecast/forecast_recalc_form.h"
#include "app/forecast/forecast_recalc_progress_form.h"
#include "app/main/font_family.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/main/open_progress_form.h"
#include "app/main/view_model.h"
#include "app/prefs/preferences_form.h"
#include "app_fixtures.h"
#include "core/forecast/match_forecast.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cmath>
#include <limits>
#include <memory>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// Counts the paint events of a window and its status bar and notes whether the
// reference data had been loaded when the window was first painted.
class TPaintWatch final : public QObject
{
public:
    explicit TPaintWatch(TMainForm *form)
        : Form(form)
    {
        form->installEventFilter(this);
        form->statusBar()->installEventFilter(this);
    }

    int Paints = 0;
    bool LoadedAtFirstPaint = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            if (Paints == 0 && watched == Form)
                LoadedAtFirstPaint = Form->ReferenceDataLoaded();
            ++Paints;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TMainForm *Form;
};

} // namespace

class TStartupTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstPaintComesBeforeTheReferenceData();
    void forecastBeforeTheReferenceDataLoadsIt();
    void referenceWarningShowsAfterFirstPaint();
    void dialogsAndTrayIconWaitForFirstUse();
    void statusSignsProgressWindowAndTipWaitForFirstPaint();
    void progressWindowBeforeFirstPaintOnlyForSlowFiles();
    void viewsNotShownFillAfterFirstPaint();
    void windowIconIsThePackagedImage();
    void missingFontFamilyResolvesAsQtWould_data();
    void missingFontFamilyResolvesAsQtWould();

private:
    std::unique_ptr<TMainForm> MakeForm(const QString &commandLine, bool tips = false);

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<QSettings> Settings;
    std::unique_ptr<TMainForm> Form;
    QString ReferencePath;
    QString LeaguePath;
};

void TStartupTest::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    TMessageBoxes::SetTestMode(true);
    FilterOffscreenMessages();
}

void TStartupTest::init()
{
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    Settings = std::make_unique<QSettings>(Dir->filePath(QStringLiteral("settings.ini")),
                                           QSettings::IniFormat);
    ReferencePath = Dir->filePath(QStringLiteral("kelvora.dat"));
    WriteReferenceData(ReferencePath);
    LeaguePath = TSmallLeague().Write(Dir->filePath(QStringLiteral("small.kvl")));
    TMessageBoxes::ClearShown();
}

void TStartupTest::cleanup()
{
    Form.reset();
    Settings.reset();
    Dir.reset();
}

std::unique_ptr<TMainForm> TStartupTest::MakeForm(const QString &commandLine, bool tips)
{
    TMainFormOptions options;
    options.TipOfTheDay = tips;
    options.Settings = Settings.get();
    options.ReferenceDataPath = ReferencePath;
    options.CommandLineLeague = commandLine;
    return std::make_unique<TMainForm>(options);
}

// Showing opens the league named on the command line, yet paints nothing until
// the window is on screen; the reference data follows the first paint.
void TStartupTest::firstPaintComesBeforeTheReferenceData()
{
    Form = MakeForm(LeaguePath);
    TPaintWatch watch(Form.get());
    Form->show();
    QCOMPARE(Form->Session().FileName(), LeaguePath);
    QCOMPARE(watch.Paints, 0);
    QVERIFY(!Form->ReferenceDataLoaded());

    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    QTRY_VERIFY(watch.Paints > 0);
    QVERIFY(!watch.LoadedAtFirstPaint);
    QTRY_VERIFY(Form->ReferenceDataLoaded());
    QCOMPARE(Form->History().ReferenceRecordCount(), 200);
    QVERIFY(TMessageBoxes::Shown().isEmpty());
}

// A forecast asked for before the data has loaded (the event loop has not run
// yet) loads it then and gives what it gives with the data loaded.
void TStartupTest::forecastBeforeTheReferenceDataLoadsIt()
{
    Form = MakeForm(LeaguePath);
    Form->show();
    QVERIFY(!Form->ReferenceDataLoaded());
    ActionById(*Form, TCommand::ForecastsView)->trigger();
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    const TViewModel *model = Form->Views().Model(TViewKind::Forecasts);
    int row = -1;
    for (int r = 0; r < model->rowCount(); ++r) {
        const TMatchEntry *entry = model->Row(r).Entry;
        if (entry && entry->IsForecast()
            && entry->HomeWinPct + entry->DrawPct + entry->AwayWinPct == 0)
            row = r;
    }
    QVERIFY(row >= 0);
    const TMatchEntry *target = model->Row(row).Entry;
    view->clearSelection();
    view->selectionModel()->select(model->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Enter);

    QVERIFY(Form->ReferenceDataLoaded());
    THistoryAccess reference;
    QVERIFY(reference.LoadReferenceData(ReferencePath));
    TMatchList copy = Form->Session().Matches();
    auto original = Form->Session().Matches().begin();
    TMatchEntry expected;
    for (TMatchEntry &e : copy) {
        if (&*original == target) {
            ForecastEntry(reference, Form->ProfileTable(), Form->Session().League(), copy, e);
            expected = e;
        }
        ++original;
    }
    QCOMPARE(expected.HomeWinPct + expected.DrawPct + expected.AwayWinPct, 100);
    QCOMPARE(target->HomeWinPct, expected.HomeWinPct);
    QCOMPARE(target->DrawPct, expected.DrawPct);
    QCOMPARE(target->AwayWinPct, expected.AwayWinPct);
}

// Records the load leaves out are still reported on the status line.
void TStartupTest::referenceWarningShowsAfterFirstPaint()
{
    QFile file(ReferencePath);
    QVERIFY(file.open(QIODevice::Append));
    TReferenceRecord broken;
    broken.RatingDiff = std::numeric_limits<double>::quiet_NaN();
    file.write(EncodeReferenceRecord(broken));
    file.close();

    Form = MakeForm({});
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    QTRY_VERIFY(Form->ReferenceDataLoaded());
    QCOMPARE(Form->StatusLine().Kind(), TStatusKind::Warning);
    QVERIFY2(Form->StatusLine().Text().startsWith(QStringLiteral("Reference data file")),
             qPrintable(Form->StatusLine().Text()));
    QCOMPARE(Form->History().ReferenceRecordCount(), 200);
}

// Nothing of the dialogs or the tray is built to show the window; each comes
// when it is first asked for.
void TStartupTest::dialogsAndTrayIconWaitForFirstUse()
{
    Form = MakeForm(LeaguePath);
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    QTRY_VERIFY(Form->ReferenceDataLoaded());
    QVERIFY(!Form->findChild<TPreferencesForm *>());
    QVERIFY(!Form->findChild<TAboutForm *>());
    QVERIFY(!Form->findChild<QSystemTrayIcon *>());
    QVERIFY(!Form->findChild<TForecastRecalcForm *>());
    QVERIFY(!Form->findChild<TFCastProgressForm *>());
    QVERIFY(!Form->findChild<TForecastRecalcProgressForm *>());

    bool shown = false;
    QTimer::singleShot(0, Form.get(), [&] {
        auto *dialog = qobject_cast<TPreferencesForm *>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog)
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("CancelButton")),
                              Qt::LeftButton);
    });
    ActionById(*Form, TCommand::Preferences)->trigger();
    QVERIFY(shown);

    shown = false;
    QTimer::singleShot(0, Form.get(), [&] {
        auto *dialog = qobject_cast<TAboutForm *>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog)
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OkButton")),
                              Qt::LeftButton);
    });
    ActionById(*Form, TCommand::AboutKelvora)->trigger();
    QVERIFY(shown);

    QSystemTrayIcon *tray = Form->TrayIcon();
    QVERIFY(tray);
    QCOMPARE(Form->findChild<QSystemTrayIcon *>(), tray);
    QVERIFY(!tray->isVisible());
    QCOMPARE(tray->contextMenu()->actions().first()->objectName(), QStringLiteral("TrayShow"));
}

// The league named on the command line is small: no progress window of its
// own comes before the main window, no status sign is drawn for an empty
// status line, and the tip of the day waits for the first paint. Each comes
// when first needed.
void TStartupTest::statusSignsProgressWindowAndTipWaitForFirstPaint()
{
    Form = MakeForm(LeaguePath, true);
    Form->show();
    QCOMPARE(Form->Session().FileName(), LeaguePath);
    QVERIFY(!Form->findChild<TOpenProgressForm *>());
    auto *tipTimer = Form->findChild<QTimer *>(QStringLiteral("TipTimer"));
    QVERIFY(tipTimer);
    QVERIFY(!tipTimer->isActive());
    // Only the sign the status line shows, if any, is drawn.
    for (TStatusKind kind : { TStatusKind::Information, TStatusKind::Warning, TStatusKind::Error,
                              TStatusKind::Search })
        QCOMPARE(Form->StatusLine().IconSet().Drawn(kind), kind == Form->StatusLine().Kind());

    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    QTRY_VERIFY(Form->ReferenceDataLoaded());
    QVERIFY(tipTimer->isActive());
    tipTimer->stop();

    const TStatusKind later = Form->StatusLine().Kind() == TStatusKind::Warning
        ? TStatusKind::Error
        : TStatusKind::Warning;
    QVERIFY(!Form->StatusLine().IconSet().Drawn(later));
    Form->StatusLine().Show(QStringLiteral("Careful"), later);
    QVERIFY(Form->StatusLine().IconSet().Drawn(later));
    const QImage sign = Form->findChild<QLabel *>(QStringLiteral("StatusIcon"))->pixmap().toImage();
    QCOMPARE(sign.size(), QSize(16, 16));
    QCOMPARE(qAlpha(sign.pixel(8, 10)), 255);
}

void TStartupTest::progressWindowBeforeFirstPaintOnlyForSlowFiles()
{
    QWidget window;
    QVERIFY(!OpenShowsProgressWindow(&window, 0));
    QVERIFY(!OpenShowsProgressWindow(&window, SlowOpenFileBytes - 1));
    QVERIFY(OpenShowsProgressWindow(&window, SlowOpenFileBytes));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(OpenShowsProgressWindow(&window, 0));
}

// The icon made from the built-in pixels is the packaged PNG, pixel for pixel.
// The first paint waits only for the rows of the view it shows; the other
// views get theirs right after it, or earlier when a command asks for them.
void TStartupTest::viewsNotShownFillAfterFirstPaint()
{
    const auto modelRows
        = [this](TViewKind kind) { return Form->Views().View(kind)->model()->rowCount(); };
    for (bool askEarly : { false, true }) {
        Form = MakeForm(LeaguePath);
        Form->show();
        QCOMPARE(Form->Views().Shown(), TViewKind::Teams);
        QCOMPARE(modelRows(TViewKind::Teams), 4);
        QCOMPARE(modelRows(TViewKind::Scores), 0);
        QCOMPARE(modelRows(TViewKind::Forecasts), 0);
        // The menus that depend on them count them all the same.
        QCOMPARE(Form->Views().RowCount(TViewKind::Scores), 4);
        QCOMPARE(Form->Views().RowCount(TViewKind::Forecasts), 4);
        QVERIFY(Form->Action(TCommand::Find)->isEnabled());
        if (askEarly) {
            // Asking for a row of the Scores view fills that view only.
            const TMatchEntry key = Dated(Played(1, 1, 2, 1, 0), 31, 12, 2003);
            QVERIFY(Form->Views().RowOfEntry(TViewKind::Scores, key) >= 2);
            QCOMPARE(modelRows(TViewKind::Scores), 4);
            QCOMPARE(modelRows(TViewKind::Forecasts), 0);
        }
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        QTRY_VERIFY(Form->ReferenceDataLoaded());
        QCOMPARE(modelRows(TViewKind::Scores), 4);
        QCOMPARE(modelRows(TViewKind::Forecasts), 4);
        Form.reset();
    }
}

void TStartupTest::windowIconIsThePackagedImage()
{
    Form = MakeForm({});
    const QIcon packaged(QStringLiteral(":/icons/kelvora.png"));
    const QIcon shown = Form->windowIcon();
    QCOMPARE(shown.availableSizes(), packaged.availableSizes());
    for (const QSize size : { QSize(128, 128), QSize(32, 32), QSize(16, 16) }) {
        const QImage expected
            = packaged.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage actual = shown.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(actual.size(), expected.size());
        // The pixels, as the window system gets them (the PNG's colour space
        // tag is not sent).
        const auto bytes = [](const QImage &image) {
            return QByteArray(reinterpret_cast<const char *>(image.constBits()),
                              image.sizeInBytes());
        };
        QVERIFY2(bytes(actual) == bytes(expected),
                 qPrintable(QStringLiteral("size %1").arg(size.width())));
    }
}

void TStartupTest::missingFontFamilyResolvesAsQtWould_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::newRow("default, regular") << QStringLiteral("Microsoft Sans Serif") << false;
    QTest::newRow("default, bold") << QStringLiteral("Microsoft Sans Serif") << true;
    QTest::newRow("installed") << QStringLiteral("DejaVu Sans") << false;
    QTest::newRow("unknown") << QStringLiteral("No Such Family Anywhere") << false;
}

// The stand-in is the family Qt lands on when asked for the missing one, so
// the views draw with the same font; the column headers of a started window
// show it.
void TStartupTest::missingFontFamilyResolvesAsQtWould()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFont asked(family);
    asked.setPixelSize(11);
    asked.setBold(bold);
    QFont standIn(InstalledFamilyFor(family));
    standIn.setPixelSize(11);
    standIn.setBold(bold);
    const QFontInfo expected(asked);
    const QFontInfo actual(standIn);
    QCOMPARE(actual.family(), expected.family());
    QCOMPARE(actual.styleName(), expected.styleName());
    QCOMPARE(actual.pixelSize(), expected.pixelSize());
    if (family == QStringLiteral("DejaVu Sans"))
        QCOMPARE(InstalledFamilyFor(family), family);

    Form = MakeForm(LeaguePath);
    Form->show();
    const QFont header = Form->Views().View(TViewKind::Teams)->header()->font();
    QFont defaultHeader(QStringLiteral("Microsoft Sans Serif"));
    defaultHeader.setPixelSize(11);
    QCOMPARE(QFontInfo(header).family(), QFontInfo(defaultHeader).family());
    QCOMPARE(header.pixelSize(), 11);
}

QTEST_MAIN(TStartupTest)
#include "startup_test.moc"
