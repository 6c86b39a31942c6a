// The main window's start: what it shows first and what waits until after its
// first paint (the reference data, the Preferences and About dialogs, the tray
// icon), without any command seeing the difference.
#include "app/about/about_form.h"
#include "app/forecast/forecast_recalc_form.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/main/view_model.h"
#include "app/prefs/preferences_form.h"
#include "app_fixtures.h"
#include "core/forecast/match_forecast.h"

#include <QAction>
#include <QApplication>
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

private:
    std::unique_ptr<TMainForm> MakeForm(const QString &commandLine);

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

std::unique_ptr<TMainForm> TStartupTest::MakeForm(const QString &commandLine)
{
    TMainFormOptions options;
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
    Form->Action(QStringLiteral("ForecastsView"))->trigger();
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

    bool shown = false;
    QTimer::singleShot(0, Form.get(), [&] {
        auto *dialog = qobject_cast<TPreferencesForm *>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog)
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("CancelButton")),
                              Qt::LeftButton);
    });
    Form->Action(QStringLiteral("PreferencesMenu"))->trigger();
    QVERIFY(shown);

    shown = false;
    QTimer::singleShot(0, Form.get(), [&] {
        auto *dialog = qobject_cast<TAboutForm *>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog)
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OkButton")),
                              Qt::LeftButton);
    });
    Form->Action(QStringLiteral("AboutKelvora"))->trigger();
    QVERIFY(shown);

    QSystemTrayIcon *tray = Form->TrayIcon();
    QVERIFY(tray);
    QCOMPARE(Form->findChild<QSystemTrayIcon *>(), tray);
    QVERIFY(!tray->isVisible());
    QCOMPARE(tray->contextMenu()->actions().first()->objectName(), QStringLiteral("TrayShow"));
}

QTEST_MAIN(TStartupTest)
#include "startup_test.moc"
