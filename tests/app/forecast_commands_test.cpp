/*
 * Drives the main form's forecast commands end to end with Qt Test. Each test writes a small
 * league file to a temporary folder and opens it, then selects rows of the Forecasts view before a
 * menu action, key or mouse click runs Forecast, Unforecast or the recalculation policy. Results
 * are checked against the status line, the view's cell texts and the session's match entries.
 * Expected percentages come from running the forecast engine on a copy of the session's matches.
 * Timers posted before a command fire while it is still running, so the tests can inspect and poke
 * the progress windows mid-run. The last group paints cells through the Forecasts delegate and
 * grabs the live view to check bars, colours and the focus rectangle pixel by pixel.
 */
#include "app/forecast/fcast_progress_form.h"
#include "app/forecast/forecast_recalc_form.h"
#include "app/forecast/forecast_recalc_progress_form.h"
#include "app/forecast/forecasts_delegate.h"
#include "app/main/help.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/main/view_model.h"
#include "app_fixtures.h"
#include "core/forecast/match_forecast.h"
#include "dialog_watch.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// The small league with the forecasts of 14.01. and 21.01. taken away: in the
// Forecasts view's opening order (by date) rows 0, 2 and 3 have no forecast
// and row 1 has 45 %, 30 %, 25 %.
TSmallLeague MostlyUnforecast(bool noDraws = false)
{
    TSmallLeague league(noDraws);
    // Percentages of 0/0/0 are what the tests treat as "no forecast": such rows show empty
    // percentage cells, and Unforecast leaves entries equal to a default TPercentages.
    for (TMatchEntry &e : league.Matches) {
        if (e.IsForecast() && (e.Day == 14 || e.Day == 21))
            e = WithPercentages(e, 0, 0, 0);
    }
    return league;
}

// A comparable home/draw/away triple, so a whole forecast can be checked with one QCOMPARE and
// printed readably when the check fails.
struct TPercentages
{
    quint16 Home = 0;
    quint16 Draw = 0;
    quint16 Away = 0;

    // The defaulted comparison compares Home, Draw and Away member by member, so two forecasts are
    // equal only if all three percentages match.
    friend bool operator==(const TPercentages &, const TPercentages &) = default;
};

// Copies the entry's three percentage fields in home, draw, away order, the same order the view
// uses in columns 4 to 6.
TPercentages PercentagesOf(const TMatchEntry &e)
{
    return { e.HomeWinPct, e.DrawPct, e.AwayWinPct };
}

// QCOMPARE finds this overload by argument lookup and uses it only in failure messages. For
// example, 45/30/25 prints as "45/30/25".
char *toString(const TPercentages &p)
{
    return QTest::toString(QStringLiteral("%1/%2/%3").arg(p.Home).arg(p.Draw).arg(p.Away));
}

} // namespace

// Qt Test runs every private slot as a test. initTestCase runs once, init and cleanup run around
// each test, and a slot ending in _data supplies the rows for the slot of the same name. Form, Dir
// and Settings used below are not declared in this class and are reached through the private
// fixture base.
class TForecastCommandsTest final : public QObject, private TMainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void forecastOneEntry();
    void forecastTwoEntries();
    void enterForecastsTheUnforecastRows();
    void escapeStopsAfterTheFirstEntry();
    void alreadyForecastWarns_data();
    void alreadyForecastWarns();
    void unforecastCounts();
    void unforecastClearsTheRowsOwnEntry();
    void leagueWithoutDraws();
    void entryWithoutReferenceData();
    void analysisMenuEnabling();
    void popupMenuEnabling();
    void progressWindowRefusesToClose();

    void recalcPolicy_data();
    void recalcPolicy();
    void recalcQuestionThenDialogOnce();
    void recalcDialogClosedByFrameComesAgain();
    void recalcNeverAsksWithoutForecasts();
    void recalcWindowSweepsAndCannotBeCancelled();

    void percentBarGeometry_data();
    void percentBarGeometry();
    void delegateDrawsBars();
    void delegateRowColours();
    void viewShowsBars();
    void focusRectangleGoesRoundTheRow();

private:
    // Helpers shared by the tests. They all reach the Forecasts view and model through Form, so
    // they are only meaningful after OpenLeague and, for the view, ShowForecasts.
    void OpenLeague(const TSmallLeague &league);
    void ShowForecasts();
    void Select(std::initializer_list<int> rows);
    QString Cell(int row, int column) const;
    // The Form's entry of a Forecasts row, and the forecast an independent
    // run of the engine gives it now.
    const TMatchEntry &EntryOfRow(int row) const;
    TPercentages ExpectedForecast(int row) const;
    // Returns null until a forecast command has built the progress window, so callers that may run
    // before any command must test for null first.
    TFCastProgressForm *ProgressForm() const { return Form->findChild<TFCastProgressForm *>(); }
};

void TForecastCommandsTest::initTestCase()
{
    // Runs once for the whole executable, before the first init.
    StartTestProgram();
}

void TForecastCommandsTest::init()
{
    // Each test gets a fresh folder and a fresh main window, so league files, preferences and
    // session state do not carry over between tests.
    QVERIFY(StartFolder());
    QVERIFY(ShowMainWindow(false));
    // The animations run without waiting.
    TFCastProgressForm::SetPauseDuration(std::chrono::milliseconds::zero());
    TForecastRecalcProgressForm::SetSweepPause(std::chrono::milliseconds::zero());
}

void TForecastCommandsTest::cleanup()
{
    // Undoes what init set up. It runs even after a failed check, so the next test starts clean.
    Finish();
}

void TForecastCommandsTest::OpenLeague(const TSmallLeague &league)
{
    // A failed QVERIFY in a void helper returns only from the helper. Qt Test records the failure,
    // but the calling test keeps running.
    const QString path = league.Write(Dir->filePath(QStringLiteral("league.kvl")));
    QVERIFY(Form->OpenLeagueFile(path));
    // Guards that reference data was loaded. Without it nothing can be forecast, which is the case
    // entryWithoutReferenceData builds on purpose and why that test opens its file by hand.
    QVERIFY(Form->History().ReferenceRecordCount() > 0);
}

void TForecastCommandsTest::ShowForecasts()
{
    // Switching views goes through the same action the menu uses, so the view is made visible the
    // way a user would see it.
    ActionById(*Form, TCommand::ForecastsView)->trigger();
    QVERIFY(Form->Views().View(TViewKind::Forecasts)->isVisible());
}

void TForecastCommandsTest::Select(std::initializer_list<int> rows)
{
    // Clears first, so the selection is exactly the listed rows. An empty list leaves nothing
    // selected, and the current index is not touched; tests that need a focused row set it
    // separately.
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    const TViewModel *model = Form->Views().Model(TViewKind::Forecasts);
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(model->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QString TForecastCommandsTest::Cell(int row, int column) const
{
    const TViewModel *model = Form->Views().Model(TViewKind::Forecasts);
    // Returns the display text. An unforecast percentage cell reads as an empty string, a forecast
    // one as, say, "45%".
    return model->data(model->index(row, column)).toString();
}

const TMatchEntry &TForecastCommandsTest::EntryOfRow(int row) const
{
    // Row(row).Entry points into the session's own match list, so the reference shows any later
    // change a command makes to that entry.
    return *Form->Views().Model(TViewKind::Forecasts)->Row(row).Entry;
}

TPercentages TForecastCommandsTest::ExpectedForecast(int row) const
{
    // Finds the row's entry by address in the session's list, then forecasts the entry at the same
    // position in a copy. This yields the engine's answer without touching the session that the
    // command under test will change.
    const TMatchEntry *target = &EntryOfRow(row);
    TMatchList copy = Form->Session().Matches();
    auto original = Form->Session().Matches().begin();
    // The copy and the session list are walked in step. This relies on the copy keeping the
    // session's order, so position n in one is position n in the other.
    for (TMatchEntry &e : copy) {
        if (&*original == target) {
            // The whole copied list is passed, so the forecast sees the same other matches the
            // command will see.
            ForecastEntry(Form->History(), Form->ProfileTable(), Form->Session().League(), copy, e);
            return PercentagesOf(e);
        }
        ++original;
    }
    // Reached only if no session entry has the row's address; the zero triple then matches no real
    // forecast.
    return {};
}

// ---------------------------------------------------------------- Forecast

void TForecastCommandsTest::forecastOneEntry()
{
    OpenLeague(MostlyUnforecast());
    ShowForecasts();
    // Row 3 starts with no forecast, so an empty cell here proves the later text comes from the
    // command.
    QCOMPARE(Cell(3, 4), QString());
    const TPercentages expected = ExpectedForecast(3);
    // Checks the engine's own answer is a full forecast before using it as the expected value.
    QCOMPARE(expected.Home + expected.Draw + expected.Away, 100);
    Select({ 3 });
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    // NoUpdate makes row 3 the current (focused) row without changing the selection, which the
    // last check relies on.
    view->selectionModel()->setCurrentIndex(Form->Views().Model(TViewKind::Forecasts)->index(3, 0),
                                            QItemSelectionModel::NoUpdate);

    auto *popup = Form->findChild<QMenu *>(QStringLiteral("ForecastsPopupMenu"));
    // The popup's default action is the single-entry Forecast command that the test triggers
    // below.
    QCOMPARE(popup->defaultAction(), ActionById(*Form, TCommand::ForecastPopup));
    // Emitting aboutToShow runs the menu's enabling code without opening the menu, so the action's
    // state is up to date before it is checked and triggered.
    emit popup->aboutToShow();
    QVERIFY(ActionById(*Form, TCommand::ForecastPopup)->isEnabled());
    ActionById(*Form, TCommand::ForecastPopup)->trigger();

    // Accepts the bare message or one with a duration suffix, since a slow run may report the
    // seconds it took.
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^1 entry was successfully forecasted( in \\d+ seconds? )?$"))
                 .match(Form->StatusLine().Text())
                 .hasMatch(),
             qPrintable(Form->StatusLine().Text()));
    QCOMPARE(Form->StatusLine().Kind(), TStatusKind::Information);
    QCOMPARE(PercentagesOf(EntryOfRow(3)), expected);
    // In a league with draws, columns 4, 5 and 6 hold the home, draw and away percentages as "N%".
    QCOMPARE(Cell(3, 4), QStringLiteral("%1%").arg(expected.Home));
    QCOMPARE(Cell(3, 5), QStringLiteral("%1%").arg(expected.Draw));
    QCOMPARE(Cell(3, 6), QStringLiteral("%1%").arg(expected.Away));
    // Only the selected row changed.
    QCOMPARE(Cell(0, 4), QString());
    QCOMPARE(Cell(1, 4), QStringLiteral("45%"));
    QCOMPARE(Cell(2, 4), QString());
    // A forecast counts both as a change to the league and as a user edit, and the status panel
    // reports the change.
    QVERIFY(Form->Session().Modified());
    QVERIFY(Form->Session().UserEdited());
    QCOMPARE(Form->findChild<QLabel *>(QStringLiteral("ModifiedPanel"))->text(),
             QStringLiteral("Modified"));

    TFCastProgressForm *progress = ProgressForm();
    // For a single entry the third label reads without an "(n of m)" count; forecastTwoEntries
    // shows the counted form.
    QCOMPARE(progress->findChild<QLabel *>(QStringLiteral("PLabel3"))->text(),
             QStringLiteral("Forecasting match output..."));
    QVERIFY(!progress->isVisible());
    // No modal widget remains, so the main window takes input again.
    QVERIFY(!QApplication::activeModalWidget());
    // The focused row is focused again.
    QCOMPARE(view->currentIndex().row(), 3);
}

void TForecastCommandsTest::forecastTwoEntries()
{
    OpenLeague(MostlyUnforecast());
    ShowForecasts();
    const TPercentages first = ExpectedForecast(0);
    // Rows 0 and 2 are the unforecast ones in the selection below; row 1 already has a forecast
    // and must be skipped.
    const TPercentages second = ExpectedForecast(2);
    Select({ 0, 1, 2 });

    // What the third line says while the command runs.
    QStringList shown;
    QTimer watch;
    // Called on every pass of the event loop while the command runs. It records the label's text
    // only when the label is visible and the text differs from the last one recorded, so `shown`
    // ends up as the distinct texts in order.
    connect(&watch, &QTimer::timeout, this, [&] {
        // The window is built when the command first needs it.
        const TFCastProgressForm *progress = ProgressForm();
        const auto *label
            = progress ? progress->findChild<QLabel *>(QStringLiteral("PLabel3")) : nullptr;
        if (label && label->isVisible() && (shown.isEmpty() || shown.constLast() != label->text()))
            shown << label->text();
    });
    // A zero interval makes the timer fire whenever the command lets the event loop run.
    watch.start(0);

    // Refreshes the Analysis menu's enabling for the current selection before the test checks it.
    emit Form->findChild<QMenu *>(QStringLiteral("AnalysisMenu"))->aboutToShow();
    QVERIFY(ActionById(*Form, TCommand::ForecastMain)->isEnabled());
    ActionById(*Form, TCommand::ForecastMain)->trigger();
    watch.stop();

    QVERIFY2(QRegularExpression(
                 QStringLiteral("^2 entries were successfully forecasted( in \\d+ seconds? )?$"))
                 .match(Form->StatusLine().Text())
                 .hasMatch(),
             qPrintable(Form->StatusLine().Text()));
    // Three rows were selected but only two counted: the already forecast row 1 is left out of the
    // "of 2" total.
    QCOMPARE(shown,
             QStringList({ QStringLiteral("Forecasting match output (1 of 2)..."),
                           QStringLiteral("Forecasting match output (2 of 2)...") }));
    QCOMPARE(PercentagesOf(EntryOfRow(0)), first);
    QCOMPARE(PercentagesOf(EntryOfRow(2)), second);
    // The forecast row keeps its percentages.
    QCOMPARE(PercentagesOf(EntryOfRow(1)), (TPercentages { 45, 30, 25 }));
    QCOMPARE(Cell(1, 5), QStringLiteral("30%"));
    // Without a focused row, the first row gets the focus afterwards.
    QCOMPARE(Form->Views().View(TViewKind::Forecasts)->currentIndex().row(), 0);
}

void TForecastCommandsTest::enterForecastsTheUnforecastRows()
{
    OpenLeague(MostlyUnforecast());
    ShowForecasts();
    // Rows 2 and 3 lack a forecast and row 1 has one, so Return forecasts two entries.
    Select({ 1, 2, 3 });
    QStringList shown;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        // The window is built when the command first needs it.
        const TFCastProgressForm *progress = ProgressForm();
        const auto *label
            = progress ? progress->findChild<QLabel *>(QStringLiteral("PLabel3")) : nullptr;
        if (label && label->isVisible() && (shown.isEmpty() || shown.constLast() != label->text()))
            shown << label->text();
    });
    watch.start(0);
    // Return on the view runs the forecast command on the selected rows.
    QTest::keyClick(Form->Views().View(TViewKind::Forecasts), Qt::Key_Return);
    watch.stop();

    QVERIFY(Form->StatusLine().Text().startsWith(
        QStringLiteral("2 entries were successfully forecasted")));
    QCOMPARE(shown,
             QStringList({ QStringLiteral("Forecasting match output (1 of 2)..."),
                           QStringLiteral("Forecasting match output (2 of 2)...") }));
    // Row 0 was not selected, so it stays empty even though it has no forecast.
    QCOMPARE(Cell(0, 4), QString());
    QCOMPARE(Cell(1, 4), QStringLiteral("45%"));
    QVERIFY(!Cell(2, 4).isEmpty());
    QVERIFY(!Cell(3, 6).isEmpty());
}

void TForecastCommandsTest::escapeStopsAfterTheFirstEntry()
{
    OpenLeague(MostlyUnforecast());
    ShowForecasts();
    // Three unforecast rows are selected, so without Escape all three would be forecast.
    Select({ 0, 2, 3 });
    // Escape arrives while the opening animation runs.
    QTimer::singleShot(0, this, [this] {
        QVERIFY(ProgressForm()->isVisible());
        QVERIFY(!ProgressForm()->findChild<QLabel *>(QStringLiteral("PLabel3"))->isVisible());
        QTest::keyClick(ProgressForm(), Qt::Key_Escape);
    });
    ActionById(*Form, TCommand::ForecastPopup)->trigger();
    // The entry already under way when Escape arrives is finished and counted; the rest are
    // skipped.
    QVERIFY(Form->StatusLine().Text().startsWith(
        QStringLiteral("1 entry was successfully forecasted")));
    QVERIFY(!Cell(0, 4).isEmpty());
    // Rows 2 and 3 were selected but never reached.
    QCOMPARE(Cell(2, 4), QString());
    QCOMPARE(Cell(3, 4), QString());
    // The cancel request is expected to be cleared once the run ends, so it cannot cut short the
    // next command.
    QVERIFY(!ProgressForm()->CancelRequested);
    QVERIFY(!ProgressForm()->isVisible());
}

void TForecastCommandsTest::alreadyForecastWarns_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("message");
    // The singular message is used when exactly one row is selected; two rows, or none, give the
    // message about all of them.
    const QString one = QStringLiteral("This item is forecasted already! No action taken.");
    const QString all
        = QStringLiteral("All of the selected items are forecasted already! No action taken.");
    QTest::newRow("Enter, one row") << QList<int> { 1 } << false << one;
    QTest::newRow("Enter, two rows") << QList<int> { 0, 1 } << false << all;
    // An empty selection also produces the "all selected" warning rather than a silent no-op.
    QTest::newRow("Enter, no row") << QList<int> {} << false << all;
    QTest::newRow("double click, one row") << QList<int> { 1 } << true << one;
}

void TForecastCommandsTest::alreadyForecastWarns()
{
    QFETCH(QList<int>, rows);
    QFETCH(bool, doubleClick);
    QFETCH(QString, message);
    // Unlike the other tests this opens the full small league, where the rows used in the data (0
    // and 1) both have forecasts.
    OpenLeague(TSmallLeague());
    ShowForecasts();
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(Form->Views().Model(TViewKind::Forecasts)->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (doubleClick) {
        // The double click lands on the middle of row 1's column 2 cell, inside the viewport where
        // the view takes mouse input.
        const QRect rect = view->visualRect(Form->Views().Model(TViewKind::Forecasts)->index(1, 2));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    } else {
        // Key_Enter (the keypad key) is used here and Key_Return elsewhere, so both keys are
        // covered.
        QTest::keyClick(view, Qt::Key_Enter);
    }
    QCOMPARE(Form->StatusLine().Text(), message);
    QCOMPARE(Form->StatusLine().Kind(), TStatusKind::Warning);
    // A warning alone leaves the session unchanged.
    QVERIFY(!Form->Session().Modified());
    // Warned before it starts: the progress window did not show.
    QVERIFY(!ProgressForm() || !ProgressForm()->isVisible());
}

// ---------------------------------------------------------------- Unforecast

void TForecastCommandsTest::unforecastCounts()
{
    OpenLeague(MostlyUnforecast());
    ShowForecasts();
    QAction *unforecast = ActionById(*Form, TCommand::Unforecast);
    auto *analysis = Form->findChild<QMenu *>(QStringLiteral("AnalysisMenu"));

    // Nothing selected is forecast: the item is off, and the command run
    // anyway counts nothing and changes nothing.
    Select({ 0, 2 });
    // Refreshes the menu's enabling for rows 0 and 2, neither of which is forecast.
    emit analysis->aboutToShow();
    QVERIFY(!unforecast->isEnabled());
    // Switched on by hand so trigger() reaches the command, which must then count zero and leave
    // the session unmodified.
    unforecast->setEnabled(true);
    unforecast->trigger();
    QCOMPARE(Form->StatusLine().Text(), QStringLiteral("0 entries were successfully unforecasted"));
    QVERIFY(!Form->Session().Modified());

    // Row 0 has no forecast and row 1 has one, so exactly one entry is cleared.
    Select({ 0, 1 });
    emit analysis->aboutToShow();
    QVERIFY(unforecast->isEnabled());
    unforecast->trigger();
    QCOMPARE(Form->StatusLine().Text(), QStringLiteral("1 entry was successfully unforecasted"));
    QCOMPARE(Form->StatusLine().Kind(), TStatusKind::Information);
    // A cleared entry reads as 0/0/0, the same as a default TPercentages.
    QCOMPARE(PercentagesOf(EntryOfRow(1)), TPercentages {});
    for (int column = 4; column <= 6; ++column)
        QCOMPARE(Cell(1, column), QString());
    QVERIFY(Form->Session().Modified());
    QVERIFY(Form->Session().UserEdited());
    // Row 1 was the only forecast left after MostlyUnforecast, so none remain in the session.
    QVERIFY(!HasForecasts(Form->Session().Matches()));
}

void TForecastCommandsTest::unforecastClearsTheRowsOwnEntry()
{
    // Two entries with the same date, round and teams, each with its forecast.
    TSmallLeague league;
    // The two appended entries differ only in their percentages.
    league.Matches.Append(WithPercentages(Dated(Upcoming(5, 1, 2), 1, 2, 2004), 50, 30, 20));
    league.Matches.Append(WithPercentages(Dated(Upcoming(5, 1, 2), 1, 2, 2004), 60, 25, 15));
    OpenLeague(league);
    ShowForecasts();
    // The four small-league rows plus the two appended ones.
    QCOMPARE(Form->Views().Model(TViewKind::Forecasts)->rowCount(), 6);
    // The test does not fix which of the two equal-key rows comes first, so it finds the one
    // showing 60%. kept = 9 − cleared picks the other: 4 gives 5, and 5 gives 4.
    const int cleared = Cell(4, 4) == QStringLiteral("60%") ? 4 : 5;
    const int kept = 9 - cleared;
    QCOMPARE(Cell(cleared, 4), QStringLiteral("60%"));
    Select({ cleared });
    // Clearing must act on the row's own entry rather than on the first entry with the same key.
    ActionById(*Form, TCommand::Unforecast)->trigger();
    QCOMPARE(Cell(cleared, 4), QString());
    QCOMPARE(PercentagesOf(EntryOfRow(cleared)), TPercentages {});
    // The other entry with the same key keeps its forecast, as its row shows.
    QCOMPARE(Cell(kept, 4), QStringLiteral("50%"));
    QCOMPARE(PercentagesOf(EntryOfRow(kept)), (TPercentages { 50, 30, 20 }));
}

void TForecastCommandsTest::leagueWithoutDraws()
{
    OpenLeague(MostlyUnforecast(true));
    ShowForecasts();
    // Without draws the view has six columns instead of seven; the draw column drops out, so
    // column 5 holds the away percentage.
    QCOMPARE(Form->Views().Model(TViewKind::Forecasts)->columnCount(), 6);
    Select({ 0 });
    ActionById(*Form, TCommand::ForecastPopup)->trigger();
    const TMatchEntry &entry = EntryOfRow(0);
    // The engine leaves draw at 0 and splits the whole 100 between home and away.
    QCOMPARE(entry.DrawPct, quint16(0));
    QCOMPARE(entry.HomeWinPct + entry.AwayWinPct, 100);
    QCOMPARE(Cell(0, 4), QStringLiteral("%1%").arg(entry.HomeWinPct));
    QCOMPARE(Cell(0, 5), QStringLiteral("%1%").arg(entry.AwayWinPct));

    ActionById(*Form, TCommand::Unforecast)->trigger();
    QCOMPARE(Form->StatusLine().Text(), QStringLiteral("1 entry was successfully unforecasted"));
    QCOMPARE(Cell(0, 4), QString());
    QCOMPARE(Cell(0, 5), QString());
    QCOMPARE(PercentagesOf(EntryOfRow(0)), TPercentages {});
}

void TForecastCommandsTest::entryWithoutReferenceData()
{
    // The fixture's window is destroyed first, so only the new form built below exists.
    Form.reset();
    const QString empty = Dir->filePath(QStringLiteral("empty.dat"));
    QFile file(empty);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    TMainFormOptions options;
    options.Settings = Settings.get();
    // An empty reference file gives the form no reference matches to forecast against.
    options.ReferenceDataPath = empty;
    Form = std::make_unique<TMainForm>(options);
    Form->show();
    // Opened directly, because OpenLeague would fail its check that reference records were loaded.
    QVERIFY(Form->OpenLeagueFile(
        MostlyUnforecast().Write(Dir->filePath(QStringLiteral("league.kvl")))));
    ShowForecasts();

    Select({ 0, 2 });
    // Both selected rows lack a forecast, so both are attempted and both fail.
    ActionById(*Form, TCommand::ForecastPopup)->trigger();
    // A loaded machine may take a second or more, which the text then reports.
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^0 entries were successfully forecasted( in \\d+ seconds?)?\\. "
                                "2 entries could not be forecasted: the reference data holds no "
                                "matches to compare them with\\.$"))
                 .match(Form->StatusLine().Text())
                 .hasMatch(),
             qPrintable(Form->StatusLine().Text()));
    QCOMPARE(Form->StatusLine().Kind(), TStatusKind::Warning);
    QCOMPARE(Cell(0, 4), QString());
    QCOMPARE(Cell(2, 4), QString());
    QCOMPARE(PercentagesOf(EntryOfRow(0)), TPercentages {});
    // Nothing was forecast, so the session is not marked modified.
    QVERIFY(!Form->Session().Modified());
}

// ---------------------------------------------------------------- menus

void TForecastCommandsTest::analysisMenuEnabling()
{
    OpenLeague(MostlyUnforecast());
    auto *analysis = Form->findChild<QMenu *>(QStringLiteral("AnalysisMenu"));
    // Looks the action up by its object name, which is how the menu item names below are matched.
    auto enabled = [&](const char *name) { return Form->Action(QLatin1String(name))->isEnabled(); };
    // A QVERIFY2 inside a lambda returns only from the lambda; a failure is still recorded against
    // the test.
    auto pendingStayOff = [&] {
        // No single entry nor two teams are selected at these points.
        for (const char *name : { "CompareTeamsMenu", "HistoryMenu" })
            QVERIFY2(!enabled(name), name);
    };

    ShowForecasts();
    // With nothing selected neither command has rows to act on.
    Select({});
    emit analysis->aboutToShow();
    QVERIFY(!enabled("ForecastMainMenu"));
    QVERIFY(!enabled("UnforecastMenu"));
    pendingStayOff();

    // Row 0 is unforecast, so only Forecast applies.
    Select({ 0 });
    emit analysis->aboutToShow();
    QVERIFY(enabled("ForecastMainMenu"));
    QVERIFY(!enabled("UnforecastMenu"));

    // Row 1 is forecast, so only Unforecast applies.
    Select({ 1 });
    emit analysis->aboutToShow();
    QVERIFY(!enabled("ForecastMainMenu"));
    QVERIFY(enabled("UnforecastMenu"));

    // A mixed selection enables both commands.
    Select({ 0, 1 });
    emit analysis->aboutToShow();
    QVERIFY(enabled("ForecastMainMenu"));
    QVERIFY(enabled("UnforecastMenu"));
    pendingStayOff();

    // The Forecasts selection counts only while its view is shown.
    ActionById(*Form, TCommand::TeamsView)->trigger();
    // Selecting everything in the Teams view must not enable the forecast commands, even though
    // the Forecasts view still holds its selection of rows 0 and 1.
    Form->Views().View(TViewKind::Teams)->selectAll();
    emit analysis->aboutToShow();
    QVERIFY(!enabled("ForecastMainMenu"));
    QVERIFY(!enabled("UnforecastMenu"));
    pendingStayOff();
}

void TForecastCommandsTest::popupMenuEnabling()
{
    OpenLeague(MostlyUnforecast());
    ShowForecasts();
    auto *popup = Form->findChild<QMenu *>(QStringLiteral("ForecastsPopupMenu"));
    QAction *forecast = ActionById(*Form, TCommand::ForecastPopup);
    // Row 1 alone is already forecast, so Forecast is off.
    Select({ 1 });
    emit popup->aboutToShow();
    QVERIFY(!forecast->isEnabled());
    // A disabled item does nothing.
    forecast->trigger();
    // The status line stays empty: no warning, no count.
    QCOMPARE(Form->StatusLine().Text(), QString());
    // Row 3 has no forecast, which is enough to switch Forecast on.
    Select({ 1, 3 });
    emit popup->aboutToShow();
    QVERIFY(forecast->isEnabled());
    // Two rows: nothing to edit or compare, both to delete.
    for (const char *name : { "ForecastsCompareMenu", "EditForecastMenu" })
        QVERIFY2(!Form->Action(QLatin1String(name))->isEnabled(), name);
    for (const char *name : { "AddForecastMenu", "DeleteForecastMenu" })
        QVERIFY2(Form->Action(QLatin1String(name))->isEnabled(), name);
}

// ---------------------------------------------------------------- progress window

void TForecastCommandsTest::progressWindowRefusesToClose()
{
    OpenLeague(MostlyUnforecast());
    ShowForecasts();
    Select({ 0 });
    bool checked = false;
    // Runs while the single-entry command has its progress window up. The `checked` flag proves
    // the lambda really ran, since a shot that never fired would otherwise pass unnoticed.
    QTimer::singleShot(0, this, [&] {
        TFCastProgressForm *progress = ProgressForm();
        QVERIFY(progress->isVisible());
        QVERIFY(progress->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(progress->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The main window takes no input meanwhile.
        QCOMPARE(QApplication::activeModalWidget(), progress);
        const QPoint centre = Form->frameGeometry().center();
        // Centred on the main window's frame within one pixel, which leaves room for rounding when
        // the sizes differ by an odd amount.
        QVERIFY(qAbs(progress->geometry().center().x() - centre.x()) <= 1);
        QVERIFY(qAbs(progress->geometry().center().y() - centre.y()) <= 1);
        // close() returns false when the close event is refused, and the window must stay up.
        QVERIFY(!progress->close());
        QVERIFY(progress->isVisible());
        // Nor can the main window close while the command works on the league.
        QVERIFY(!Form->close());
        checked = true;
    });
    ActionById(*Form, TCommand::ForecastPopup)->trigger();
    QVERIFY(checked);
    // After the run, the window is hidden and the modal state is released.
    QVERIFY(!ProgressForm()->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!Cell(0, 4).isEmpty());
}

// ---------------------------------------------------------------- recalculation

void TForecastCommandsTest::recalcPolicy_data()
{
    // Stored as an int and cast to TRecalcPolicy below; 1 takes the recalculate branch and 2 the
    // clear branch.
    QTest::addColumn<int>("policy");
    QTest::newRow("recalculate") << 1;
    QTest::newRow("clear") << 2;
}

void TForecastCommandsTest::recalcPolicy()
{
    QFETCH(int, policy);
    OpenLeague(MostlyUnforecast());
    Form->Preferences().FCastRecalc = static_cast<TRecalcPolicy>(policy);
    // The expected list is built on copies, using the same engine calls, before the session
    // applies its policy.
    TLeague league = Form->Session().League();
    TMatchList expected = Form->Session().Matches();
    if (policy == 1)
        ForecastAll(Form->History(), Form->ProfileTable(), league, expected, {});
    else
        ClearForecasts(expected);

    // With a fixed policy no question or dialog is involved, and nothing is left pending
    // afterwards.
    Form->Session().ApplyRecalcPolicy();
    QVERIFY(!Form->Session().RecalcPending());
    QVERIFY(TMessageBoxes::Shown().isEmpty());
    // The dialog is built when first shown; here it never was.
    const auto *recalc = Form->findChild<TForecastRecalcForm *>();
    QVERIFY(!recalc || !recalc->isVisible());

    // Every session entry is compared in order, including those that do not appear as Forecasts
    // rows.
    QList<TPercentages> got;
    QList<TPercentages> want;
    for (const TMatchEntry &e : Form->Session().Matches())
        got << PercentagesOf(e);
    for (const TMatchEntry &e : expected)
        want << PercentagesOf(e);
    QCOMPARE(got, want);
    // The recalculated forecast differs from the stored one, the entries
    // without a forecast still have none.
    const TViewModel *model = Form->Views().Model(TViewKind::Forecasts);
    if (policy == 1) {
        // Row 1's stored 45/30/25 was not what the engine gives, so a recalculated value must
        // differ from it.
        QVERIFY(PercentagesOf(EntryOfRow(1)) != (TPercentages { 45, 30, 25 }));
        QCOMPARE(Cell(1, 4), QStringLiteral("%1%").arg(EntryOfRow(1).HomeWinPct));
        // Only one entry had a forecast to recompute after MostlyUnforecast.
        QCOMPARE(Form->findChild<TForecastRecalcProgressForm *>()->Result().Recomputed, 1);
    }
    for (int row : { 0, 2, 3 })
        QCOMPARE(Cell(row, 4), QString());
    if (policy == 2)
        QCOMPARE(Cell(1, 4), QString());
    // Neither policy adds or removes rows.
    QCOMPARE(model->rowCount(), 4);
}

void TForecastCommandsTest::recalcQuestionThenDialogOnce()
{
    OpenLeague(TSmallLeague());
    QCOMPARE(Form->Preferences().FCastRecalc, TRecalcPolicy::Ask);
    // FCastRecalcFirst marks that the choice dialog has not yet been answered.
    QVERIFY(Form->Preferences().FCastRecalcFirst);
    TMatchList recalculated = Form->Session().Matches();
    TLeague league = Form->Session().League();
    ForecastAll(Form->History(), Form->ProfileTable(), league, recalculated, {});

    // Answers are queued in order. Help shows the topic and then asks the same question again,
    // which is why two message boxes with the same text are expected.
    TMessageBoxes::SetNextAnswer(QMessageBox::Help);
    TMessageBoxes::SetNextAnswer(QMessageBox::Yes);
    bool dialogSeen = false;
    // WhenShown waits for the dialog to appear while ApplyRecalcPolicy runs, then picks
    // Recalculate and presses OK.
    WhenShown<TForecastRecalcForm>(
        this, [this] { return Form->findChild<TForecastRecalcForm *>(); },
        [&](TForecastRecalcForm *dialog) {
            dialogSeen = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("League data has changed"));
            // The dialog opens with "ask every time" checked.
            QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("InquireRadioButton"))
                        ->isChecked());
            dialog->findChild<QRadioButton *>(QStringLiteral("RecalcRadioButton"))
                ->setChecked(true);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OkButton")),
                              Qt::LeftButton);
        });
    Form->Session().ApplyRecalcPolicy();

    QVERIFY(dialogSeen);
    const QList<TShownMessage> &shown = TMessageBoxes::Shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).Text,
             QStringLiteral("Existing forecasts need to be recalculated now. Would you like to "
                            "recalculate all the existing forecasts?\n\nNote that if you answer "
                            "\"No\" all the existing forecasts will be deleted!\nYou will be able "
                            "to reconstruct those later at any convenient moment."));
    QCOMPARE(shown.at(0).Kind, QMessageBox::Question);
    QCOMPARE(shown.at(0).Buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Help);
    // The question's Help button carries topic 22, and the help window ends up on that topic.
    QCOMPARE(shown.at(0).HelpTopic, 22);
    QCOMPARE(shown.at(1).Text, shown.at(0).Text);
    QVERIFY(HelpWindow());
    QCOMPARE(HelpWindow()->CurrentTopic(), 22);
    // Yes recalculated.
    auto entry = Form->Session().Matches().begin();
    for (const TMatchEntry &e : recalculated)
        QCOMPARE(PercentagesOf(*entry++), PercentagesOf(e));
    // Answering the dialog clears the first-time flag and stores the picked option as the policy.
    QVERIFY(!Form->Preferences().FCastRecalcFirst);
    QCOMPARE(Form->Preferences().FCastRecalc, TRecalcPolicy::Recalculate);

    // Asked again, the dialog stays away; it keeps its last choice.
    Form->Preferences().FCastRecalc = TRecalcPolicy::Ask;
    TMessageBoxes::ClearShown();
    // With the first-time flag off, only the question appears; answering No deletes all the
    // forecasts.
    TMessageBoxes::SetNextAnswer(QMessageBox::No);
    Form->Session().ApplyRecalcPolicy();
    QCOMPARE(TMessageBoxes::Shown().size(), 1);
    QVERIFY(!HasForecasts(Form->Session().Matches()));
    QCOMPARE(Form->Preferences().FCastRecalc, TRecalcPolicy::Ask);
    // The dialog is not shown again, yet its radio button still holds the Recalculate choice from
    // the first run.
    QVERIFY(Form->findChild<QRadioButton *>(QStringLiteral("RecalcRadioButton"))->isChecked());
}

void TForecastCommandsTest::recalcDialogClosedByFrameComesAgain()
{
    OpenLeague(TSmallLeague());
    // Two passes show that closing by the frame records nothing: each pass gets the dialog again,
    // the first-time flag stays set and the policy stays Ask.
    for (int pass = 0; pass < 2; ++pass) {
        // The question is answered No, so every pass still ends with the forecasts cleared.
        TMessageBoxes::SetNextAnswer(QMessageBox::No);
        bool dialogSeen = false;
        WhenShown<TForecastRecalcForm>(
            this, [this] { return Form->findChild<TForecastRecalcForm *>(); },
            [&](TForecastRecalcForm *dialog) {
                dialogSeen = true;
                dialog->findChild<QRadioButton *>(QStringLiteral("DeleteRadioButton"))
                    ->setChecked(true);
                // Delete is checked but the dialog is closed by its frame rather than by OK, so
                // the choice is not taken.
                dialog->close();
            });
        // Forecasts to be cleared again.
        QVERIFY(Form->OpenLeagueFile(Form->Session().FileName()));
        Form->Session().ApplyRecalcPolicy();
        QVERIFY(dialogSeen);
        QVERIFY(Form->Preferences().FCastRecalcFirst);
        QCOMPARE(Form->Preferences().FCastRecalc, TRecalcPolicy::Ask);
        QVERIFY(!HasForecasts(Form->Session().Matches()));
    }

    // F1 opens the topic, Escape presses OK.
    TMessageBoxes::SetNextAnswer(QMessageBox::No);
    WhenShown<TForecastRecalcForm>(
        this, [this] { return Form->findChild<TForecastRecalcForm *>(); },
        [&](TForecastRecalcForm *dialog) {
            // Closing all help windows first means a visible help window afterwards can only come
            // from F1.
            CloseAllHelp();
            QTest::keyClick(dialog, Qt::Key_F1);
            QVERIFY(HelpWindow()->isVisible());
            QCOMPARE(HelpWindow()->CurrentTopic(), 22);
            // Nothing is checked in this pass, so the Clear policy that follows comes from the
            // Delete choice left over from the passes above.
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
    QVERIFY(Form->OpenLeagueFile(Form->Session().FileName()));
    Form->Session().ApplyRecalcPolicy();
    QVERIFY(!Form->Preferences().FCastRecalcFirst);
    QCOMPARE(Form->Preferences().FCastRecalc, TRecalcPolicy::Clear);
}

void TForecastCommandsTest::recalcNeverAsksWithoutForecasts()
{
    TSmallLeague league;
    // Every entry loses its forecast, so no policy has anything to recalculate or clear.
    for (TMatchEntry &e : league.Matches)
        e = WithPercentages(e, 0, 0, 0);
    OpenLeague(league);
    for (TRecalcPolicy policy :
         { TRecalcPolicy::Recalculate, TRecalcPolicy::Clear, TRecalcPolicy::Ask }) {
        Form->Preferences().FCastRecalc = policy;
        Form->Session().ApplyRecalcPolicy();
        // No question box for any policy, including Ask.
        QVERIFY(TMessageBoxes::Shown().isEmpty());
        // Nothing to recompute: the progress window never came (it is built on first use).
        QVERIFY(!Form->findChild<TForecastRecalcProgressForm *>());
    }
}

void TForecastCommandsTest::recalcWindowSweepsAndCannotBeCancelled()
{
    OpenLeague(TSmallLeague());
    // A fixed policy skips both the question and the dialog, so only the progress window appears.
    Form->Preferences().FCastRecalc = TRecalcPolicy::Recalculate;
    // The window is built by the first recalculation; the second is watched.
    QVERIFY(!Form->findChild<TForecastRecalcProgressForm *>());
    // The first run builds the window, so the bar can be connected before the watched second run.
    Form->Session().ApplyRecalcPolicy();
    auto *window = Form->findChild<TForecastRecalcProgressForm *>();
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    auto *bar = window->findChild<QProgressBar *>(QStringLiteral("ProgressBar"));
    QList<int> positions;
    // Records every value the bar takes during the second run.
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) { positions << value; });
    bool tried = false;
    WhenShown<TForecastRecalcProgressForm>(
        this, [window] { return window; },
        [&](TForecastRecalcProgressForm *shown) {
            QVERIFY(shown->windowFlags().testFlag(Qt::FramelessWindowHint));
            QVERIFY(shown->isModal());
            // Escape, close() and reject() are each tried, and the window must stay visible after
            // all three.
            QTest::keyClick(shown, Qt::Key_Escape);
            shown->close();
            shown->reject();
            QVERIFY(shown->isVisible());
            tried = true;
        });
    Form->Session().ApplyRecalcPolicy();
    QVERIFY(tried);
    QVERIFY(!window->isVisible());
    // Three entries of the small league are recomputed.
    QCOMPARE(window->Result().Recomputed, 3);

    // Two full sweeps, then the engine's thirds.
    QList<int> expected;
    for (int sweep = 0; sweep < 2; ++sweep) {
        for (int position = 1; position <= 100; ++position)
            expected << position;
    }
    // With three entries, the bar moves to 100·1/3 ≈ 33, 100·2/3 ≈ 67 and 100.
    expected << 33 << 67 << 100;
    // A leading 0 from resetting the bar is tolerated and dropped before the comparison.
    if (!positions.isEmpty() && positions.constFirst() == 0)
        positions.removeFirst();
    QCOMPARE(positions, expected);
    // After the run, label 4 is shown and bold while label 3 is not bold.
    QVERIFY(!window->findChild<QLabel *>(QStringLiteral("PLabel4"))->isHidden());
    QVERIFY(window->findChild<QLabel *>(QStringLiteral("PLabel4"))->font().bold());
    QVERIFY(!window->findChild<QLabel *>(QStringLiteral("PLabel3"))->font().bold());
}

// ---------------------------------------------------------------- drawing

void TForecastCommandsTest::percentBarGeometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<int>("barWidth");
    // 50 % of a 130-pixel column: a frame of 100, a bar to L + 1 + 49.
    QTest::newRow("half of 130") << 130 << 50 << 100 << 50;
    // Even 0 % keeps a one-pixel bar, the frame's left edge.
    QTest::newRow("none") << 130 << 0 << 100 << 1;
    // 100 % fills the 98 inner pixels: 1 + 98 = 99.
    QTest::newRow("all") << 130 << 100 << 100 << 99;
    QTest::newRow("design width") << 80 << 45 << 50 << 23;
    // 25 % of 98 pixels is 24.5, 75 % is 73.5: halves go to the even neighbour.
    QTest::newRow("half down") << 130 << 25 << 100 << 25;
    QTest::newRow("half up") << 130 << 75 << 100 << 75;
    // Too narrow for a frame.
    QTest::newRow("narrow") << 20 << 50 << 0 << 1;
}

void TForecastCommandsTest::percentBarGeometry()
{
    QFETCH(int, width);
    QFETCH(int, percent);
    QFETCH(int, frameWidth);
    QFETCH(int, barWidth);
    // The cell starts at x = 300, so the expected edges are offsets from it. Left is 2 pixels in
    // (302), Top 2 pixels down (42), and Bottom 2 pixels above the cell's end (40 + 18 − 2 = 56).
    const QRect cell(300, 40, width, 18);
    const TPercentBar bar = PercentBarGeometry(cell, width, percent);
    QCOMPARE(bar.Left, 302);
    QCOMPARE(bar.Top, 42);
    QCOMPARE(bar.Bottom, 56);
    QCOMPARE(bar.FrameRight - bar.Left, frameWidth);
    QCOMPARE(bar.BarRight - bar.Left, barWidth);
}

namespace {

// One cell of the Forecasts view drawn by the delegate.
QImage DrawCell(int row, int column, const QString &text, bool selected, int width = 130)
{
    // A plain 2×7 model gives the delegate the text at the chosen row and column; the row number
    // decides the background.
    QStandardItemModel model(2, 7);
    model.setData(model.index(row, column), text);
    TForecastsDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, width, 18);
    option.palette = QApplication::palette();
    option.font = QApplication::font();
    option.state = QStyle::State_Enabled;
    if (selected)
        option.state |= QStyle::State_Selected;
    option.index = model.index(row, column);
    QImage image(width, 18, QImage::Format_RGB32);
    // Magenta marks pixels the delegate leaves unpainted, so any gap fails the colour checks
    // below.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(row, column));
    return image;
}

QColor Pixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

void TForecastCommandsTest::delegateDrawsBars()
{
    const QColor black(Qt::black);
    for (bool selected : { false, true }) {
        const QImage image = DrawCell(0, 4, QStringLiteral("50%"), selected);
        // When selected, the background becomes the highlight colour, the frame's inside turns
        // grey and the bar a darker green. Unselected, they are the base colour and bright green.
        const QColor background = selected
            ? QApplication::palette().color(QPalette::Active, QPalette::Highlight)
            : QApplication::palette().color(QPalette::Base);
        const QColor frameInside = selected ? QColor(128, 128, 128) : background;
        const QColor barInside = selected ? QColor(0, 128, 0) : QColor(0, 255, 0);
        // The cell's own background outside the frame.
        QCOMPARE(Pixel(image, 1, 9), background);
        QCOMPARE(Pixel(image, 102, 9), background);
        QCOMPARE(Pixel(image, 50, 1), background);
        QCOMPARE(Pixel(image, 50, 16), background);
        // The frame: pixels 2..101, rows 2..15.
        QCOMPARE(Pixel(image, 2, 9), black);
        QCOMPARE(Pixel(image, 101, 9), black);
        QCOMPARE(Pixel(image, 80, 2), black);
        QCOMPARE(Pixel(image, 80, 15), black);
        QCOMPARE(Pixel(image, 80, 9), frameInside);
        QCOMPARE(Pixel(image, 52, 9), frameInside);
        // The bar: pixels 2..51, its right border at 51.
        QCOMPARE(Pixel(image, 3, 9), barInside);
        QCOMPARE(Pixel(image, 50, 3), barInside);
        QCOMPARE(Pixel(image, 50, 14), barInside);
        // The bar's right border sits at 2 + 50 − 1 = 51, matching the 50-pixel bar of the "half
        // of 130" geometry row.
        QCOMPARE(Pixel(image, 51, 9), black);
        // The text stands in the 30 pixels right of the frame.
        bool ink = false;
        // Any pixel differing from the background between x = 103 and 126 counts as text ink.
        for (int x = 103; x < 127; ++x) {
            for (int y = 0; y < 18; ++y)
                ink = ink || Pixel(image, x, y) != background;
        }
        QVERIFY(ink);
        // The last columns stay background, so the text ends before the cell's right edge.
        for (int y = 0; y < 17; ++y)
            QCOMPARE(Pixel(image, 128, y), background);
    }

    // An empty percentage cell has no bar.
    const QImage empty = DrawCell(0, 5, QString(), false);
    // An empty text draws no frame, so x = 2 keeps the base colour.
    QCOMPARE(Pixel(empty, 2, 9), QApplication::palette().color(QPalette::Base));
    // Names and rounds carry no bar.
    const QImage round = DrawCell(0, 1, QStringLiteral("12"), false, 55);
    QCOMPARE(Pixel(round, 2, 9), QApplication::palette().color(QPalette::Base));
}

void TForecastCommandsTest::delegateRowColours()
{
    const QImage even = DrawCell(0, 2, QStringLiteral("Alpha"), false);
    const QImage odd = DrawCell(1, 2, QStringLiteral("Alpha"), false);
    const QImage selected = DrawCell(1, 2, QStringLiteral("Alpha"), true);
    // Even rows use the base colour and odd rows the fixed colour checked next; selection
    // overrides both.
    QCOMPARE(Pixel(even, 1, 1), QApplication::palette().color(QPalette::Base));
    QCOMPARE(Pixel(odd, 1, 1), QColor(221, 255, 255));
    QCOMPARE(Pixel(selected, 1, 1),
             QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    // The name is centred: ink in the middle, none near the edges.
    auto inkIn = [](const QImage &image, int from, int to) {
        // Pixel (1,1) is taken as the background, which the checks above show is plain background
        // colour in these cells.
        const QColor background = image.pixelColor(1, 1);
        for (int x = from; x < to; ++x) {
            for (int y = 0; y < 17; ++y) {
                if (image.pixelColor(x, y) != background)
                    return true;
            }
        }
        return false;
    };
    // Ink in the middle and none at either edge means the text is centred.
    QVERIFY(inkIn(odd, 50, 80));
    QVERIFY(!inkIn(odd, 0, 30));
    QVERIFY(!inkIn(odd, 100, 128));
}

void TForecastCommandsTest::viewShowsBars()
{
    OpenLeague(TSmallLeague());
    ShowForecasts();
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    const TViewModel *model = Form->Views().Model(TViewKind::Forecasts);
    Select({ 0 });
    // Row 0 (selected) has 9 %, 11 %, 80 %; row 1 has 45 %, 30 %, 25 %.
    const QImage image = view->viewport()->grab().toImage();
    const QRect selectedAway = view->visualRect(model->index(0, 6));
    const QRect plainHome = view->visualRect(model->index(1, 4));
    // The grabbed image may be larger than the logical size on high-DPI screens, so coordinates
    // are scaled by the device pixel ratio before reading pixels.
    const qreal ratio = image.devicePixelRatio();
    auto at = [&](int x, int y) { return image.pixelColor(int(x * ratio), int(y * ratio)); };
    // Row 0 is selected, so its bar inside uses the darker green.
    QCOMPARE(at(selectedAway.left() + 3, selectedAway.center().y()), QColor(0, 128, 0));
    QCOMPARE(at(plainHome.left() + 3, plainHome.center().y()), QColor(0, 255, 0));
    QCOMPARE(at(plainHome.left() + 2, plainHome.center().y()), QColor(Qt::black));
    // One pixel left of the frame shows row 1's odd-row background.
    QCOMPARE(at(plainHome.left() + 1, plainHome.center().y()), QColor(221, 255, 255));
}

void TForecastCommandsTest::focusRectangleGoesRoundTheRow()
{
    OpenLeague(TSmallLeague());
    ShowForecasts();
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    const TViewModel *model = Form->Views().Model(TViewKind::Forecasts);
    Select({});
    // Row 1 becomes current without being selected, so any rectangle drawn there is the focus
    // rectangle rather than selection colour.
    view->selectionModel()->setCurrentIndex(model->index(1, 3), QItemSelectionModel::NoUpdate);
    QApplication::setActiveWindow(Form.get());
    view->setFocus();
    // Focus arrives through the window system, so the check is retried until it holds or times
    // out.
    QTRY_VERIFY(view->hasFocus());
    const QImage image = view->viewport()->grab().toImage();
    const QRect first = view->visualRect(model->index(1, 0));
    const QRect last = view->visualRect(model->index(1, 6));
    const QColor text = QApplication::palette().color(QPalette::Active, QPalette::Text);
    // A dotted line leaves every other pixel blank, so a hit on either x or x + 1 counts.
    auto dotted = [&](int x, int y) {
        return image.pixelColor(x, y) == text || image.pixelColor(x + 1, y) == text;
    };
    // Left edge 1 pixel in, right edge at the row's end, top, and bottom 1 pixel up.
    QVERIFY(dotted(first.left() + 1, first.center().y())
            || dotted(first.left() + 1, first.center().y() + 1));
    QVERIFY(dotted(first.left() + 20, first.top()));
    // The top and bottom edges run on into the last column, so one rectangle spans the whole row
    // rather than one per cell.
    QVERIFY(dotted(last.left() + 60, first.top()));
    QVERIFY(dotted(last.left() + 60, first.bottom() - 1));
    QVERIFY(image.pixelColor(last.right(), first.center().y()) == text
            || image.pixelColor(last.right(), first.center().y() + 1) == text);
    // Other rows have none.
    const QRect other = view->visualRect(model->index(2, 0));
    // One pixel below the next row's top, where a focus edge would show if that row had one.
    QVERIFY(!dotted(other.left() + 20, other.top() + 1));
}

// Creates the application object, runs every test slot, and returns the failure count as the exit
// status. The moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TForecastCommandsTest)
#include "forecast_commands_test.moc"
