// The chart windows as the program gets them: from the module kelvora-charts.so,
// loaded when the first of them opens. This test program, like the program,
// does not link them; without the module the user is told so.
#include "app/charts/chart_windows.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app_fixtures.h"
#include "dialog_watch.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGraphicsView>
#include <QMenu>
#include <QTest>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// The visible top-level dialog named `name`, or null.
QDialog *ShownDialog(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        if (dialog && dialog->isVisible() && dialog->objectName() == name)
            return dialog;
    }
    return nullptr;
}

// How many charts (Qt Charts' views) the window shows.
int ChartViews(const QWidget *window)
{
    int charts = 0;
    for (const QGraphicsView *view : window->findChildren<QGraphicsView *>()) {
        if (QLatin1String(view->metaObject()->className()) == QLatin1String("QChartView"))
            ++charts;
    }
    return charts;
}

} // namespace

class TChartModuleTest final : public QObject, public TMainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { StartTestProgram(); }
    void init();
    void cleanup() { Finish(); }

    // In this order: the module is found once and kept.
    void withoutTheModuleTheUserIsTold();
    void windowsComeFromTheModule();

private:
    // Runs a command of the Analysis menu as its menu item does and returns
    // whether `check` saw its window, which Escape then closes.
    bool RunAnalysisCommand(TCommand command, const QString &window,
                            const std::function<void(QDialog *)> &check);
};

void TChartModuleTest::init()
{
    QVERIFY(StartFolder());
    QVERIFY(ShowMainWindow());
    TSmallLeague league;
    QVERIFY(Form->OpenLeagueFile(league.Write(Dir->filePath(QStringLiteral("league.kvl")))));
}

bool TChartModuleTest::RunAnalysisCommand(TCommand command, const QString &window,
                                          const std::function<void(QDialog *)> &check)
{
    emit Form->findChild<QMenu *>(QStringLiteral("AnalysisMenu"))->aboutToShow();
    QAction *action = ActionById(*Form, command);
    if (!action->isEnabled())
        return false;
    bool seen = false;
    WhenShown<QDialog>(
        this, [window] { return ShownDialog(window); },
        [&](QDialog *shown) {
            check(shown);
            seen = true;
            QTest::keyClick(shown, Qt::Key_Escape);
        });
    action->trigger();
    return QTest::qWaitFor([&] { return seen; }, 5000);
}

void TChartModuleTest::withoutTheModuleTheUserIsTold()
{
    ActionById(*Form, TCommand::ForecastAccuracy)->trigger();
    QCOMPARE(TMessageBoxes::Shown().size(), 1);
    const TShownMessage &message = TMessageBoxes::Shown().front();
    QCOMPARE(message.Kind, QMessageBox::Critical);
    QVERIFY2(message.Text.startsWith(QStringLiteral("The windows with charts cannot be opened")),
             qPrintable(message.Text));
    QVERIFY2(message.Detail.contains(QStringLiteral("kelvora-charts.so")),
             qPrintable(message.Detail));
    QVERIFY(!ShownDialog(QStringLiteral("ForecastAccuracyForm")));
}

void TChartModuleTest::windowsComeFromTheModule()
{
    AddChartModuleFolder(QStringLiteral(KELVORA_CHART_MODULE_DIR));
    QVERIFY(RunAnalysisCommand(TCommand::ForecastAccuracy, QStringLiteral("ForecastAccuracyForm"),
                               [](QDialog *shown) { QVERIFY(ChartViews(shown) >= 1); }));
    QVERIFY(RunAnalysisCommand(TCommand::BettingRecord, QStringLiteral("BettingRecordForm"),
                               [](QDialog *shown) { QCOMPARE(ChartViews(shown), 1); }));

    // The history window of the selected team, kept and shown again.
    Form->Views().FocusRow(TViewKind::Teams, 0);
    QDialog *first = nullptr;
    for (int time = 0; time < 2; ++time) {
        QVERIFY(RunAnalysisCommand(TCommand::WinsHistory, QStringLiteral("HistoryForm"),
                                   [&](QDialog *shown) {
                                       QCOMPARE(ChartViews(shown), 1);
                                       if (!first)
                                           first = shown;
                                       QCOMPARE(shown, first);
                                   }));
    }
    QVERIFY(TMessageBoxes::Shown().isEmpty());
}

QTEST_MAIN(TChartModuleTest)
#include "chart_module_test.moc"
