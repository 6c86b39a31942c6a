/*
 * Checks that windows open inside the screen, first through the placement helpers FitInside and
 * CentredOn with tables of rectangles on a 1280x770 available area, then with the real main window
 * and four dialogs. main fixes the screen by calling UseDesktopScreen with a temporary folder
 * before QApplication is built, so sizes are judged on a known desktop. Each test prepares a
 * settings folder in init, saves any preferences it needs before StartForm builds the window, and
 * opens a league directly with OpenLeagueFile rather than through a dialog.
 */
#include "app/analysis/compare_form.h"
#include "app/analysis/history_form.h"
#include "app/insight/forecast_accuracy_form.h"
#include "app/insight/why_forecast_form.h"
#include "app/main/file_dialog.h"
#include "app/main/help.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/main/view_model.h"
#include "app/main/window_geometry.h"
#include "app_fixtures.h"
#include "core/model/model_constants.h"
#include "core/settings/preferences.h"
#include "desktop_screen.h"
#include "dialog_watch.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// The usable area of the screen the widget is on.
QRect Available(const QWidget *window)
{
    return window->screen()->availableGeometry();
}

// A league whose team names are long, as real leagues have them.
TSmallLeague LongNames()
{
    // Long names widen the team column, which the column and dialog checks need.
    TSmallLeague league;
    league.League.Teams[1].Name = QStringLiteral("Wolverhampton Wanderers");
    league.League.Teams[2].Name = QStringLiteral("Brighton and Hove Albion");
    league.League.Teams[3].Name = QStringLiteral("Manchester United");
    league.League.Teams[4].Name = QStringLiteral("Nottingham Forest");
    return league;
}

} // namespace

class TWindowGeometryTest final : public QObject, private TMainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fitInside_data();
    void fitInside();
    void centredOn_data();
    void centredOn();

    void firstSizeShowsTheModelColumns();
    void savedPlaceOffTheScreenComesBack_data();
    void savedPlaceOffTheScreenComesBack();
    void windowsOpenInsideTheScreen_data();
    void windowsOpenInsideTheScreen();

private:
    void StartForm();
    void Open(const TSmallLeague &league);
};

void TWindowGeometryTest::initTestCase()
{
    StartTestProgram();
}

void TWindowGeometryTest::init()
{
    QVERIFY(StartFolder());
}

void TWindowGeometryTest::cleanup()
{
    Finish();
}

void TWindowGeometryTest::StartForm()
{
    TMainFormOptions options = FormOptions();
    // The model constants file from the data folder, so the forecast model columns can be shown.
    options.ModelConstantsPath = QStringLiteral(KELVORA_DATA_DIR "/kelvora-model.json");
    Form = std::make_unique<TMainForm>(options);
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
}

void TWindowGeometryTest::Open(const TSmallLeague &league)
{
    const QString path = league.Write(Dir->filePath(QStringLiteral("league.kvl")));
    // Opens the file directly, with no file dialog.
    QVERIFY(Form->OpenLeagueFile(path));
}

void TWindowGeometryTest::fitInside_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("fitted");
    // Every row is judged on this 1280x770 area unless it gives its own.
    const QRect screen(0, 0, 1280, 770);
    QTest::newRow("inside stays") << QRect(100, 50, 700, 400) << screen << QSize()
                                  << QRect(100, 50, 700, 400);
    QTest::newRow("title bar above the top")
        << QRect(100, -300, 700, 400) << screen << QSize() << QRect(100, 0, 700, 400);
    // 1000 + 700 passes 1280, so x becomes 1280 - 700 = 580; 600 + 400 passes 770, so y becomes
    // 770 - 400 = 370.
    QTest::newRow("off the right and bottom")
        << QRect(1000, 600, 700, 400) << screen << QSize() << QRect(580, 370, 700, 400);
    // Too large in both directions: cut to the screen and moved to its corner.
    QTest::newRow("larger than the screen")
        << QRect(0, 0, 1920, 1172) << screen << QSize() << QRect(0, 0, 1280, 770);
    QTest::newRow("saved at 1.5 on a scaled screen")
        << QRect(20, 10, 1920, 1172) << QRect(0, 0, 853, 533) << QSize() << QRect(0, 0, 853, 533);
    // The window is moved to the screen's own top-left corner at 1280,24, not to 0,0.
    QTest::newRow("screen not at the origin")
        << QRect(-50, -50, 300, 200) << QRect(1280, 24, 1024, 744) << QSize()
        << QRect(1280, 24, 300, 200);
    // Width 900 is cut to 853, but the minimum height 700 wins over 533; the top stays at 0 so the
    // title bar is in view.
    QTest::newRow("minimum larger keeps the title bar in")
        << QRect(-40, -40, 900, 900) << QRect(0, 0, 853, 533) << QSize(600, 700)
        << QRect(0, 0, 853, 700);
}

void TWindowGeometryTest::fitInside()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, available);
    QFETCH(QSize, minimum);
    QFETCH(QRect, fitted);
    QCOMPARE(FitInside(wanted, available, minimum), fitted);
}

void TWindowGeometryTest::centredOn_data()
{
    QTest::addColumn<QRect>("parent");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("placed");
    // Parent centre 500,400 minus half of 400x200 puts the top-left at 300,300.
    QTest::newRow("centred") << QRect(100, 100, 800, 600) << QSize(400, 200)
                             << QRect(300, 300, 400, 200);
    // Centred, y would be 635 - 250 = 385 with the bottom at 885, past 770, so it moves up to 770
    // - 500 = 270; x stays 300.
    QTest::newRow("parent near the bottom")
        << QRect(100, 500, 800, 270) << QSize(400, 500) << QRect(300, 270, 400, 500);
    // A window larger than the screen is cut to the whole 1280x770 area.
    QTest::newRow("taller than the screen")
        << QRect(100, 100, 800, 600) << QSize(1350, 990) << QRect(0, 0, 1280, 770);
}

void TWindowGeometryTest::centredOn()
{
    QFETCH(QRect, parent);
    QFETCH(QSize, size);
    QFETCH(QRect, placed);
    // All rows are placed on the same 1280x770 screen.
    QCOMPARE(CentredOn(parent, size, QRect(0, 0, 1280, 770)), placed);
}

void TWindowGeometryTest::firstSizeShowsTheModelColumns()
{
    TPreferences prefs;
    prefs.ShowModelForecast = true;
    // An empty result from SavePreferences means the preferences were written.
    QVERIFY(SavePreferences(*Settings, prefs, QRect()).isEmpty());
    StartForm();
    Open(LongNames());
    // Ctrl+Alt+F shows the forecasts view, where the model columns appear.
    QTest::keyClick(Form.get(), Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(Form->Views().Shown(), TViewKind::Forecasts);
    QVERIFY(Form->Views().Model(TViewKind::Forecasts)->ModelColumns());
    const QRect available = Available(Form.get());
    // The first size must fit the screen in full, frame included.
    QVERIFY(available.contains(Form->frameGeometry()));
    // At 1280x800 every column is in view; a smaller screen may make it scroll.
    if (available.width() >= 1200) {
        QTreeView *view = Form->Views().View(TViewKind::Forecasts);
        // The header's total width within the viewport means no column is scrolled out of view.
        QVERIFY2(view->header()->length() <= view->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2")
                                .arg(view->header()->length())
                                .arg(view->viewport()->width())));
    }
}

void TWindowGeometryTest::savedPlaceOffTheScreenComesBack_data()
{
    QTest::addColumn<QRect>("saved");
    // The same cases FitInside handles, here through the saved window place.
    QTest::newRow("title bar above the top") << QRect(100, -300, 700, 400);
    QTest::newRow("larger than the screen") << QRect(10, 10, 1920, 1172);
    QTest::newRow("off to the right") << QRect(3000, 100, 700, 400);
}

void TWindowGeometryTest::savedPlaceOffTheScreenComesBack()
{
    QFETCH(QRect, saved);
    TPreferences prefs;
    prefs.SaveWindow = true;
    // With SaveWindow on, the saved rectangle is what the window tries to use at start.
    QVERIFY(SavePreferences(*Settings, prefs, saved).isEmpty());
    StartForm();
    const QRect available = Available(Form.get());
    // Prints the frame's position and size when it falls outside the screen.
    QVERIFY2(available.contains(Form->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(Form->frameGeometry().x())
                            .arg(Form->frameGeometry().y())
                            .arg(Form->frameGeometry().width())
                            .arg(Form->frameGeometry().height())));
    // What fits keeps its saved size.
    if (saved.width() <= available.width() && saved.height() <= available.height())
        QCOMPARE(Form->size(), saved.size());
}

void TWindowGeometryTest::windowsOpenInsideTheScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("Why This Forecast?") << QStringLiteral("WhyForecastForm");
    QTest::newRow("Forecast Accuracy") << QStringLiteral("ForecastAccuracyForm");
    QTest::newRow("Compare Teams") << QStringLiteral("CompareForm");
    QTest::newRow("History") << QStringLiteral("HistoryForm");
}

void TWindowGeometryTest::windowsOpenInsideTheScreen()
{
    QFETCH(QString, window);
    StartForm();
    Open(LongNames());
    QTest::keyClick(Form.get(), Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    view->setFocus();
    // Makes the first forecast row current, so the dialogs have a team to show.
    view->selectionModel()->setCurrentIndex(Form->Views().Model(TViewKind::Forecasts)->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect
                                                | QItemSelectionModel::Rows);
    // Maps each dialog's object name to the action that opens it.
    const std::map<QString, QString> actions {
        { QStringLiteral("WhyForecastForm"), QStringLiteral("WhyForecastMenu") },
        { QStringLiteral("ForecastAccuracyForm"), QStringLiteral("ForecastAccuracyMenu") },
        { QStringLiteral("CompareForm"), QStringLiteral("CompareTeamsMenu") },
        { QStringLiteral("HistoryForm"), QStringLiteral("FormHistory") },
    };
    QAction *action = Form->Action(actions.at(window));
    QVERIFY(action);
    bool checked = false;
    // Triggers the action and runs the check while the dialog is on screen.
    QVERIFY(WhileShown<QDialog>(
        Form.get(), [&] { action->trigger(); },
        [&](QDialog *dialog) {
            QCOMPARE(dialog->objectName(), window);
            const QRect available = Available(dialog);
            const QRect frame = dialog->frameGeometry();
            QVERIFY2(available.contains(frame),
                     qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                    .arg(frame.x())
                                    .arg(frame.y())
                                    .arg(frame.width())
                                    .arg(frame.height())
                                    .arg(available.width())
                                    .arg(available.height())));
            // Centred on the main window as far as the screen allows.
            const QRect expected
                = CentredOn(Form->frameGeometry(), frame.size(), available, frame.size());
            // One pixel of leeway for halving odd sizes.
            QVERIFY(std::abs(frame.center().x() - expected.center().x()) <= 1);
            QVERIFY(std::abs(frame.center().y() - expected.center().y()) <= 1);
            checked = true;
        }));
    // Proves the check ran, since WhileShown might return without ever seeing the dialog.
    QVERIFY(checked);
}

int main(int argc, char **argv)
{
    // The windows are judged on a 1280x800 screen; QT_SCALE_FACTOR scales it.
    QTemporaryDir screenDir;
    // The screen must be set up before QApplication exists; without it the test stops with 1.
    if (!UseDesktopScreen(screenDir))
        return 1;
    QApplication app(argc, argv);
    TWindowGeometryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_geometry_test.moc"
