// Odds and value in the program, driven as a user drives them: View > Odds by
// its key and its menu, the Value column sorted and highlighted from the
// threshold set in Preferences, the market in "Why This Forecast?", a tip
// marked by its dialog, undone, settled by a result and read back in the
// Betting Record, and the value strategy's window.
#include "app/edit/add_edit_match_form.h"
#include "app/insight/why_forecast_form.h"
#include "app/main/file_dialog.h"
#include "app/main/main_form.h"
#include "app/main/ui_language.h"
#include "app/main/view_model.h"
#include "app/odds/betting_record_form.h"
#include "app/odds/mark_tip_form.h"
#include "app/odds/value_strategy_form.h"
#include "app/prefs/preferences_form.h"
#include "app_fixtures.h"
#include "core/betting/betting_record.h"
#include "core/evaluation/value_strategy.h"
#include "core/model/model_constants.h"
#include "core/session/league_session.h"
#include "core/views/odds_cells.h"
#include "dialog_watch.h"
#include "support/main_window_fixture.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <array>
#include <functional>
#include <memory>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

QString ModelFilePath()
{
    // KELVORA_DATA_DIR is a string macro joined to the file name at compile time, so the core load
    // in initTestCase, the form options in StartForm and the strategy test's own load all read the
    // same constants file.
    return QStringLiteral(KELVORA_DATA_DIR "/kelvora-model.json");
}

// The three prices go in home, draw, away order; every opening and closing price below is built
// this way.
TOdds Prices(double home, double draw, double away)
{
    return TOdds { home, draw, away };
}

// Walks the list from its start, so index must lie within 0..size-1. The reference lets callers
// set prices or tips on the stored entry before the league is written.
TMatchEntry &EntryAt(TMatchList &list, int index)
{
    auto it = list.begin();
    std::advance(it, index);
    return *it;
}

// The small league with prices: alpha v Charlie (45/30/25) at 2.50/3.40/3.00,
// Bravo v Delta (9/11/80) at 6.00/4.50/1.30, Charlie v Bravo (not forecast) at
// 2.00/3.20/3.80, Delta v alpha without prices; the played alpha v Bravo has
// closing prices only.
TSmallLeague OddsLeague()
{
    // Index 0 is the played round 1 match (EntryOf's first key), 4 and 5 are round 3 and 6 is
    // round 4, matching the comment above; 7 is left without prices.
    TSmallLeague league;
    EntryAt(league.Matches, 0).ClosingOdds = Prices(1.90, 3.50, 4.20);
    EntryAt(league.Matches, 4).OpeningOdds = Prices(2.50, 3.40, 3.00);
    EntryAt(league.Matches, 5).OpeningOdds = Prices(6.00, 4.50, 1.30);
    EntryAt(league.Matches, 6).OpeningOdds = Prices(2.00, 3.20, 3.80);
    return league;
}

// A league of six teams whose rounds 1..rounds are all played, each match
// with prices that lean one way or the other.
TSmallLeague PricedLongLeague(int rounds)
{
    // The six named teams replace the small league's teams, and Clear drops its matches, so only
    // the generated rounds remain.
    TSmallLeague league;
    league.League = MakeLeague({ "A", "B", "C", "D", "E", "F" });
    league.League.Name = QStringLiteral("Long league");
    league.Matches.Clear();
    for (int r = 1; r <= rounds; ++r) {
        for (int m = 0; m < 3; ++m) {
            // The away id is always three places after the home id mod 6, so no team meets itself,
            // and over m = 0..2 the homes take three consecutive ids and the aways the other
            // three: each team plays once a round. For r = 1 this gives 2 v 5, 3 v 6 and 4 v 1.
            const auto home = quint16(1 + (m + r) % 6);
            const auto away = quint16(1 + (m + 3 + r) % 6);
            TMatchEntry e
                = Played(quint16(r), home, away, quint16((r + m) % 3), quint16((r * m) % 2));
            // Opening home prices run 1.8..2.7 and away prices 2.4/2.9/3.4; for r = 1, m = 0 this
            // is 2.10/3.30/2.40 opening and 1.70/3.40/3.00 closing, so the two price sets differ
            // and choosing closing odds changes the outcome.
            e.OpeningOdds = Prices(1.8 + 0.3 * ((r + m) % 4), 3.3, 2.4 + 0.5 * (m % 3));
            e.ClosingOdds = Prices(1.7 + 0.3 * ((r * m) % 4), 3.4, 2.6 + 0.4 * (r % 3));
            league.Matches.Append(e);
        }
    }
    return league;
}

// Select all and Backspace empty the field, so the new text replaces the old value instead of
// being added to it. Each character is sent as a key click through the spin box's own input
// handling, so only Latin-1 characters reach it.
void TypeInto(QAbstractSpinBox *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar c : text)
        QTest::keyClick(edit, c.toLatin1());
}

template<typename T> T *TopLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    }
    return nullptr;
}

// Builds the expected captions and cell texts from plain Latin-1 literals.
QStringList Strings(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromLatin1(text));
    return list;
}

// Looks up a label by object name; a missing label gives "<no name>" rather than a null
// dereference, so a failing QCOMPARE names the label that was not found.
QString Text(const QWidget *window, const char *label)
{
    const auto *found = window->findChild<QLabel *>(QLatin1String(label));
    return found ? found->text() : QStringLiteral("<no %1>").arg(QLatin1String(label));
}

} // namespace

// Each private slot is one test that QTest runs between init and cleanup; Form and Dir are members
// of the fixture base, and every test builds its own form through StartForm.
class TOddsWindowsTest final : public QObject, private TMainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void oddsColumnsByKeyAndMenu();
    void valueColumnSorts();
    void preferencesSetThresholdAndForecaster();
    void whyShowsTheMarket();
    void tipMarkedUndoneAndSettled();
    void bettingRecordShowsTheCoresFigures();
    // Supplies the rows for the next slot: each row runs it once with its own stake rule, price
    // choice and minimum edge.
    void strategyWindowShowsTheCoresFigures_data();
    void strategyWindowShowsTheCoresFigures();
    void strategyCanBeCancelled();
    void strategyWithoutOddsSaysSo();
    void numbersInGermanTakeTheDecimalComma();

private:
    void StartForm();
    void OpenLeague(const TSmallLeague &league);
    void ClickMenuItem(const char *menuName, TCommand command);
    // Selects the Forecasts row of the entry at `index` of the list by a click.
    void ClickForecastRow(int index);
    // Returns the Forecasts or Scores row that shows the entry written at index, or -1 when that
    // view has no such row.
    int RowOfListEntry(TViewKind kind, int index) const;
    // The entry written at `index` of OddsLeague's list, wherever it is now.
    const TMatchEntry *EntryOf(int index) const;
    // Header captions of every column, read from the model rather than the widget.
    QStringList Captions(TViewKind kind) const;
    // The cells of the row of the entry at `index` from column `first` on.
    QStringList CellsOf(TViewKind kind, int index, int first) const;
    // The model behind one of the form's views; all row and cell lookups go through it.
    TViewModel *Model(TViewKind kind) const { return Form->Views().Model(kind); }
};

void TOddsWindowsTest::initTestCase()
{
    // The constants are loaded once for the whole run; QVERIFY2 prints the path when the load
    // fails.
    StartTestProgram();
    QVERIFY2(LoadModelConstants(ModelFilePath()).Ok(), qPrintable(ModelFilePath()));
}

void TOddsWindowsTest::init()
{
    // A new folder for each test, so the league file and CSV written by one test never reach the
    // next.
    QVERIFY(StartFolder());
}

void TOddsWindowsTest::cleanup()
{
    Finish();
}

void TOddsWindowsTest::StartForm()
{
    TMainFormOptions options = FormOptions();
    options.ModelConstantsPath = ModelFilePath();
    // The form takes its constants path from the options, so it uses the file initTestCase loaded.
    Form = std::make_unique<TMainForm>(options);
    Form->resize(1260, 700);
    Form->show();
    Form->activateWindow();
    // Key presses sent through Press only reach an active window; a QVERIFY failing here leaves
    // this helper, not the calling test.
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    // A result clears the forecasts without asking.
    Form->Preferences().FCastRecalc = TRecalcPolicy::Clear;
}

void TOddsWindowsTest::OpenLeague(const TSmallLeague &league)
{
    // Writes the league into the test's folder and queues that path for the next file dialog, so
    // Ctrl+O opens it without a real dialog.
    const QString path = league.Write(Dir->filePath(QStringLiteral("odds.kvl")));
    TFileDialogs::SetNextFileName(path);
    Press(Qt::CTRL | Qt::Key_O);
    QCOMPARE(Form->Session().FileName(), path);
    // Ctrl+Alt+F brings up the Forecasts view, which every test expects to start from.
    Press(Qt::CTRL | Qt::ALT | Qt::Key_F);
    QCOMPARE(Form->Views().Shown(), TViewKind::Forecasts);
}

void TOddsWindowsTest::ClickMenuItem(const char *menuName, TCommand command)
{
    // The menu is found by object name, so a renamed menu makes the QVERIFY fail here.
    auto *menu = Form->findChild<QMenu *>(QLatin1String(menuName));
    QVERIFY(menu);
    Activate();
    // Opening the menu through the menu bar, then clicking its item at its own geometry, follows
    // the path a user's click takes; checking membership and isEnabled first makes the failure
    // message name the action.
    Form->menuBar()->setActiveAction(menu->menuAction());
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
    QAction *action = ActionById(*Form, command);
    QVERIFY(menu->actions().contains(action));
    QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

const TMatchEntry *TOddsWindowsTest::EntryOf(int index) const
{
    // The round and teams of the small league's entries in the order written:
    // the refresh after a step may move entries' contents between places.
    static const std::array<std::array<int, 3>, 8> Keys { { { 1, 1, 2 },
                                                            { 1, 3, 4 },
                                                            { 2, 2, 3 },
                                                            { 2, 4, 1 },
                                                            { 3, 1, 3 },
                                                            { 3, 2, 4 },
                                                            { 4, 3, 2 },
                                                            { 4, 4, 1 } } };
    // at() throws for an index outside 0..7, the eight entries of the small league.
    const auto &key = Keys.at(std::size_t(index));
    // Searches the session's current list each time and returns the address of the entry there,
    // which is what the view rows point to; nullptr when no entry has that round and teams.
    for (const TMatchEntry &e : Form->Session().Matches()) {
        if (e.Round == key[0] && e.HomeTeam == key[1] && e.AwayTeam == key[2])
            return &e;
    }
    return nullptr;
}

int TOddsWindowsTest::RowOfListEntry(TViewKind kind, int index) const
{
    const TMatchEntry *entry = EntryOf(index);
    // Rows are matched by the entry pointer, not by position, because sorting and refreshes
    // reorder the rows.
    for (int r = 0; r < Model(kind)->rowCount(); ++r) {
        if (Model(kind)->Row(r).Entry == entry)
            return r;
    }
    return -1;
}

void TOddsWindowsTest::ClickForecastRow(int index)
{
    const int row = RowOfListEntry(TViewKind::Forecasts, index);
    QVERIFY(row >= 0);
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    // Clicks the centre of the first cell of that row; the check after it confirms exactly one row
    // is selected, since the menu commands and F2 act on the selection.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(Model(TViewKind::Forecasts)->index(row, 0)).center());
    QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
}

QStringList TOddsWindowsTest::Captions(TViewKind kind) const
{
    QStringList captions;
    for (int c = 0; c < Model(kind)->columnCount(); ++c)
        captions.append(Model(kind)->headerData(c, Qt::Horizontal).toString());
    return captions;
}

QStringList TOddsWindowsTest::CellsOf(TViewKind kind, int index, int first) const
{
    const int row = RowOfListEntry(kind, index);
    QStringList cells;
    // Reads the display text, so the cells come out as the user sees them, in the form's language.
    for (int c = first; c < Model(kind)->columnCount(); ++c)
        cells.append(Model(kind)->data(Model(kind)->index(row, c)).toString());
    return cells;
}

void TOddsWindowsTest::oddsColumnsByKeyAndMenu()
{
    StartForm();
    OpenLeague(OddsLeague());
    // The captions without odds columns; the seven odds columns must be added after these.
    const QStringList plain = Captions(TViewKind::Forecasts);
    Press(Qt::CTRL | Qt::ALT | Qt::Key_O);
    QVERIFY(ActionById(*Form, TCommand::OddsView)->isChecked());
    QCOMPARE(
        Captions(TViewKind::Forecasts),
        plain + Strings({ "Odds 1", "Odds X", "Odds 2", "Fair 1", "Fair X", "Fair 2", "Value" }));
    // The odds columns start right after the plain ones, so Value is at first + 6.
    const int first = int(plain.size());
    // 45/30/25 at 2.50/3.40/3.00: fair 1/p; the home win is worth 0.45 x 2.50 - 1.
    QCOMPARE(CellsOf(TViewKind::Forecasts, 4, first),
             Strings({ "2.50", "3.40", "3.00", "2.22", "3.33", "4.00", "+12.5% (1)" }));
    // 9/11/80 gives fair 1/0.09 = 11.11, 1/0.11 = 9.09 and 1/0.80 = 1.25; the values are 0.09 x
    // 6.00 - 1 = -46 %, 0.11 x 4.50 - 1 = -50.5 % and 0.80 x 1.30 - 1 = +4 %, so the away win (2)
    // is shown.
    QCOMPARE(CellsOf(TViewKind::Forecasts, 5, first),
             Strings({ "6.00", "4.50", "1.30", "11.11", "9.09", "1.25", "+4.0% (2)" }));
    // Not forecast: prices only. No prices: nothing.
    QCOMPARE(CellsOf(TViewKind::Forecasts, 6, first),
             Strings({ "2.00", "3.20", "3.80", "", "", "", "" }));
    QCOMPARE(CellsOf(TViewKind::Forecasts, 7, first), QStringList(7, QString()));
    // The default threshold is 5 %: only the first is highlighted.
    const auto highlighted = [this, first](int index) {
        const TViewModel *m = Model(TViewKind::Forecasts);
        return m
            ->data(m->index(RowOfListEntry(TViewKind::Forecasts, index), first + 6),
                   TViewModel::ValueHighlightRole)
            .toBool();
    };
    QVERIFY(highlighted(4));
    QVERIFY(!highlighted(5));

    // The Scores view shows the prices of played matches: closing when no opening.
    Press(Qt::CTRL | Qt::ALT | Qt::Key_S);
    const QStringList scores = Captions(TViewKind::Scores);
    QCOMPARE(scores.mid(scores.size() - 3), Strings({ "Odds 1", "Odds X", "Odds 2" }));
    // Entry 0 is the played match that has closing prices only.
    QCOMPARE(CellsOf(TViewKind::Scores, 0, int(scores.size()) - 3),
             Strings({ "1.90", "3.50", "4.20" }));
    // Entry 1 is played but has no prices, so its three odds cells are empty.
    QCOMPARE(CellsOf(TViewKind::Scores, 1, int(scores.size()) - 3), QStringList(3, QString()));

    // The menu item hides them again, and the choice is kept.
    ClickMenuItem("ViewMenu", TCommand::OddsView);
    // The click is handled through the event loop, so the state is polled instead of read at once.
    QTRY_VERIFY_WITH_TIMEOUT(!ActionById(*Form, TCommand::OddsView)->isChecked(), 2000);
    // Hiding the odds drops the three price columns from the Scores view too.
    QCOMPARE(Captions(TViewKind::Scores).size(), scores.size() - 3);
    Press(Qt::CTRL | Qt::ALT | Qt::Key_F);
    QCOMPARE(Captions(TViewKind::Forecasts), plain);
    // The menu choice is written to the preferences, which is what keeps it.
    QVERIFY(!Form->Preferences().ShowOddsColumns);
    ClickMenuItem("ViewMenu", TCommand::OddsView);
    QTRY_VERIFY_WITH_TIMEOUT(ActionById(*Form, TCommand::OddsView)->isChecked(), 2000);
    QVERIFY(Form->Preferences().ShowOddsColumns);
    QCOMPARE(Captions(TViewKind::Forecasts).size(), plain.size() + 7);
}

void TOddsWindowsTest::valueColumnSorts()
{
    StartForm();
    OpenLeague(OddsLeague());
    Press(Qt::CTRL | Qt::ALT | Qt::Key_O);
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    // Value is the last column once the odds columns are shown.
    const int column = Model(TViewKind::Forecasts)->columnCount() - 1;
    const auto value = [&](int r) {
        const QString cell = Model(TViewKind::Forecasts)->Row(r).Cells.at(column);
        // The raw cell text such as "+12.5% (1)" is cut at '%' and read as 12.5; an empty cell
        // counts as -1e9, so rows without a value belong at the low end.
        return cell.isEmpty() ? -1e9 : cell.section(QLatin1Char('%'), 0, 0).toDouble();
    };
    // The first click on the header sorts ascending and the second descending, as the
    // SortAscending checks confirm.
    for (const bool ascending : { true, false }) {
        // The section's rectangle is built from the header's own positions, so the click hits the
        // Value header wherever the column lies.
        const QRect section(view->header()->sectionViewportPosition(column), 0,
                            view->header()->sectionSize(column), view->header()->height());
        QTest::mouseClick(view->header()->viewport(), Qt::LeftButton, {}, section.center());
        QCOMPARE(Form->Views().SortColumn(TViewKind::Forecasts), column);
        QCOMPARE(Form->Views().SortAscending(TViewKind::Forecasts, column), ascending);
        const int rows = Model(TViewKind::Forecasts)->rowCount();
        for (int r = 1; r < rows; ++r)
            QVERIFY2(ascending ? value(r - 1) <= value(r) : value(r - 1) >= value(r),
                     qPrintable(QString::number(r)));
        // The best value at one end, the rows without one at the other.
        QCOMPARE(value(ascending ? rows - 1 : 0), 12.5);
    }
}

void TOddsWindowsTest::preferencesSetThresholdAndForecaster()
{
    StartForm();
    OpenLeague(OddsLeague());
    Press(Qt::CTRL | Qt::ALT | Qt::Key_O);
    bool seen = false;
    // The callback acts on the dialog once it appears; seen records that it ran.
    WhenShown<TPreferencesForm>(
        Form.get(),
        [](TPreferencesForm *dialog) {
            auto *tree = dialog->findChild<QTreeWidget *>();
            QTreeWidgetItem *page
                = tree->findItems(QStringLiteral("Forecasts"), Qt::MatchExactly).value(0);
            QVERIFY(page);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(page).center());
            auto *threshold
                = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("ValueThresholdEdit"));
            QVERIFY(threshold->isVisible());
            QCOMPARE(threshold->value(), 5.0);
            // 3.5 % is stored as 35, that is in tenths of a percent, as the check after trigger()
            // shows.
            TypeInto(threshold, QStringLiteral("3.5"));
            auto *forecaster
                = dialog->findChild<QComboBox *>(QStringLiteral("FairForecasterCombo"));
            forecaster->setFocus();
            // Down moves the fair-price source from the first choice to the second, the score
            // model.
            QTest::keyClick(forecaster, Qt::Key_Down);
            QCOMPARE(forecaster->currentIndex(), 1);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OkButton")),
                              Qt::LeftButton);
        },
        &seen);
    ActionById(*Form, TCommand::Preferences)->trigger();
    // Checking seen without waiting relies on trigger() returning after the dialog has closed.
    QVERIFY(seen);
    QCOMPARE(Form->Preferences().OddsValueThreshold, quint16(35));
    QCOMPARE(Form->Preferences().OddsFairForecaster, quint16(1));

    // The score model's probabilities now give the fair prices and the value.
    const int first = int(ViewColumnIds(TViewKind::Forecasts, false).size());
    const TModelFit *fit = Form->Session().ModelFit();
    QVERIFY(fit);
    // Entry 6 has no forecast of its own, yet the fitted model still gives it probabilities, so it
    // gets fair prices too.
    for (int index : { 4, 5, 6 }) {
        const TMatchEntry &entry = *EntryOf(index);
        const auto p = ModelProbabilities(Form->Session().League(), entry, *fit);
        QVERIFY(p);
        const QStringList cells = CellsOf(TViewKind::Forecasts, index, first + 3);
        QCOMPARE(cells.mid(0, 3),
                 (QStringList { QString::number(1.0 / (*p)[0], 'f', 2),
                                QString::number(1.0 / (*p)[1], 'f', 2),
                                QString::number(1.0 / (*p)[2], 'f', 2) }));
        // The best value from the model's probabilities at the opening prices is what the Value
        // column highlights.
        const TValuePick pick = BestValue(*p, entry.OpeningOdds, false);
        const TViewModel *m = Model(TViewKind::Forecasts);
        const int row = RowOfListEntry(TViewKind::Forecasts, index);
        QCOMPARE(m->data(m->index(row, first + 6), TViewModel::ValueHighlightRole).toBool(),
                 pick.Value >= 0.035);
    }
}

void TOddsWindowsTest::whyShowsTheMarket()
{
    StartForm();
    OpenLeague(OddsLeague());
    // 2.50/3.40/3.00: 1/price sums to 1.02745; proportional 38.9/28.6/32.4.
    ClickForecastRow(4);
    bool seen = false;
    WhenShown<TWhyForecastForm>(
        Form.get(),
        [](TWhyForecastForm *why) {
            const auto *market = why->findChild<QLabel *>(QStringLiteral("MarketLabel"));
            QVERIFY(market->isVisible());
            const QStringList lines = market->text().split(QLatin1Char('\n'));
            QCOMPARE(lines.size(), 3);
            // The overround is the sum of 1/price minus 1: 1.02745 - 1 is 2.7 %.
            QCOMPARE(lines[0],
                     QStringLiteral("Market (opening odds 2.50 / 3.40 / 3.00, "
                                    "overround 2.7 %), the bookmaker's margin removed:"));
            QCOMPARE(lines[1],
                     QStringLiteral("Proportional: Home win 38.9 %   Draw 28.6 %   "
                                    "Away win 32.4 %"));
            // The Shin line is compared with the core's own Shin result, not with numbers written
            // here, so the label is checked against the core.
            const auto shin = *ImpliedProbabilities(Prices(2.50, 3.40, 3.00), TMarginRemoval::Shin);
            QCOMPARE(lines[2],
                     QStringLiteral("Shin: Home win %1 %   Draw %2 %   Away win %3 %")
                         .arg(QString::number(shin[0] * 100, 'f', 1),
                              QString::number(shin[1] * 100, 'f', 1),
                              QString::number(shin[2] * 100, 'f', 1)));
            // Shin gives the favourite more than the proportional rule does.
            QVERIFY(shin[0] > 0.389);
            // The report text must carry the same market line as the label.
            QVERIFY(why->ReportText().contains(lines[1]));
            QTest::mouseClick(why->findChild<QPushButton *>(QStringLiteral("CloseButton")),
                              Qt::LeftButton);
        },
        &seen);
    ClickMenuItem("AnalysisMenu", TCommand::WhyForecast);
    // The window opens from the event loop after the menu click, so the test waits up to 5 s for
    // the callback.
    QTRY_VERIFY_WITH_TIMEOUT(seen, 5000);

    // An entry without prices has no market line.
    ClickForecastRow(7);
    seen = false;
    WhenShown<TWhyForecastForm>(
        Form.get(),
        [](TWhyForecastForm *why) {
            // Entry 7 has no prices, so the market label stays hidden.
            QVERIFY(!why->findChild<QLabel *>(QStringLiteral("MarketLabel"))->isVisible());
            QTest::mouseClick(why->findChild<QPushButton *>(QStringLiteral("CloseButton")),
                              Qt::LeftButton);
        },
        &seen);
    ClickMenuItem("AnalysisMenu", TCommand::WhyForecast);
    QTRY_VERIFY_WITH_TIMEOUT(seen, 5000);
}

void TOddsWindowsTest::tipMarkedUndoneAndSettled()
{
    StartForm();
    OpenLeague(OddsLeague());
    ClickForecastRow(4);
    bool seen = false;
    WhenShown<TMarkTipForm>(
        Form.get(),
        [](TMarkTipForm *dialog) {
            auto *outcome = dialog->findChild<QComboBox *>(QStringLiteral("OutcomeCombo"));
            auto *price = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("PriceEdit"));
            // The odds start at the match's price of the outcome chosen.
            QCOMPARE(price->value(), 2.50);
            outcome->setFocus();
            QTest::keyClick(outcome, Qt::Key_Down);
            QCOMPARE(price->value(), 3.40);
            QTest::keyClick(outcome, Qt::Key_Up);
            QCOMPARE(price->value(), 2.50);
            TypeInto(dialog->findChild<QDoubleSpinBox *>(QStringLiteral("StakeEdit")),
                     QStringLiteral("10"));
            // Typing a price after choosing the outcome keeps 2.6 as the price, which the stored
            // tip shows.
            TypeInto(price, QStringLiteral("2.6"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OkButton")),
                              Qt::LeftButton);
        },
        &seen);
    ClickMenuItem("AnalysisMenu", TCommand::MarkTip);
    QTRY_VERIFY_WITH_TIMEOUT(seen, 5000);
    // The entry is looked up again on every call, since undo and redo may move its contents to
    // another place in the list.
    const auto tip = [this] { return EntryOf(4)->Tip; };
    // The tip holds the outcome (0, home win), the stake 10 and the price 2.6.
    QCOMPARE(tip(), (TTip { 0, 10.0, 2.6 }));
    QVERIFY(Form->Session().Modified());

    // A step like any edit.
    Press(Qt::CTRL | Qt::Key_Z);
    QVERIFY(!tip().IsSet());
    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QCOMPARE(tip(), (TTip { 0, 10.0, 2.6 }));

    // The result arrives: alpha beats Charlie 2:1.
    ClickForecastRow(4);
    seen = false;
    WhenShown<TAddEditMatchForm>(
        Form.get(),
        [](TAddEditMatchForm *dialog) {
            TypeInto(dialog->findChild<QAbstractSpinBox *>(QStringLiteral("HomeScoreEdit")),
                     QStringLiteral("2"));
            TypeInto(dialog->findChild<QAbstractSpinBox *>(QStringLiteral("AwayScoreEdit")),
                     QStringLiteral("1"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OkButton")),
                              Qt::LeftButton);
        },
        &seen);
    Activate();
    Form->Views().View(TViewKind::Forecasts)->setFocus();
    QTest::keyClick(Form->Views().View(TViewKind::Forecasts), Qt::Key_F2);
    QTRY_VERIFY_WITH_TIMEOUT(seen, 5000);

    seen = false;
    WhenShown<TBettingRecordForm>(
        Form.get(),
        [](TBettingRecordForm *record) {
            // The 2:1 settles the home tip as won.
            QCOMPARE(Text(record, "SettledValue"), QStringLiteral("1 (1 won)"));
            QCOMPARE(Text(record, "OpenValue"), QStringLiteral("0"));
            QCOMPARE(Text(record, "HitRateValue"), QStringLiteral("100.0 %"));
            // The profit is 10 x (2.6 - 1) = 16; the yield is 16 / 10 = 160 %.
            QCOMPARE(Text(record, "ProfitValue"), QStringLiteral("+16.00"));
            QCOMPARE(Text(record, "YieldValue"), QStringLiteral("+160.0 %"));
            const auto *table = record->findChild<QTableWidget *>(QStringLiteral("TipsTable"));
            QCOMPARE(table->rowCount(), 1);
            // Column 7 holds the tip's state and column 8 the match's score.
            QCOMPARE(table->item(0, 7)->text(), QStringLiteral("won"));
            QCOMPARE(table->item(0, 8)->text(), QStringLiteral("2:1"));
            QTest::mouseClick(record->findChild<QPushButton *>(QStringLiteral("CloseButton")),
                              Qt::LeftButton);
        },
        &seen);
    ClickMenuItem("AnalysisMenu", TCommand::BettingRecord);
    QTRY_VERIFY_WITH_TIMEOUT(seen, 5000);
}

void TOddsWindowsTest::bettingRecordShowsTheCoresFigures()
{
    // Three tips kept in the file: a home win at 2.50 for 10 that came in, an
    // away win at 3.00 for 5 that did not, and one on a match still to come.
    TSmallLeague league = OddsLeague();
    EntryAt(league.Matches, 0).Tip = TTip { 0, 10.0, 2.5 };
    EntryAt(league.Matches, 2).Tip = TTip { 2, 5.0, 3.0 };
    EntryAt(league.Matches, 5).Tip = TTip { 1, 2.0, 4.5 };
    StartForm();
    OpenLeague(league);

    // Remove Tip from the Forecasts view's popup menu takes the open tip away.
    ClickForecastRow(5);
    // The popup is found by its object name and must offer both tip commands.
    auto *popup = Form->findChild<QMenu *>(QStringLiteral("ForecastsPopupMenu"));
    QVERIFY(popup->actions().contains(ActionById(*Form, TCommand::RemoveTip)));
    QVERIFY(popup->actions().contains(ActionById(*Form, TCommand::MarkTip)));
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    const int row = RowOfListEntry(TViewKind::Forecasts, 5);
    Activate();
    // The popup as the view asks for it on a right click.
    emit view->customContextMenuRequested(
        view->visualRect(Model(TViewKind::Forecasts)->index(row, 0)).center());
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 2000);
    QAction *remove = ActionById(*Form, TCommand::RemoveTip);
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(remove).center());
    // The removal comes through the event loop, so the test polls for it; the undo then puts the
    // open tip back for the record below.
    QTRY_VERIFY_WITH_TIMEOUT(!EntryOf(5)->Tip.IsSet(), 2000);
    Press(Qt::CTRL | Qt::Key_Z);
    QVERIFY(EntryOf(5)->Tip.IsSet());

    const QString csvPath = Dir->filePath(QStringLiteral("record.csv"));
    bool seen = false;
    WhenShown<TBettingRecordForm>(
        Form.get(),
        [&](TBettingRecordForm *record) {
            // Tips at 2.50 for 10 won and at 3.00 for 5 lost: staked 15, profit 10 x 1.5 - 5 =
            // +10, yield 10 / 15 = 66.7 %; the open tip's stake of 2 is not counted.
            QCOMPARE(Text(record, "SettledValue"), QStringLiteral("2 (1 won)"));
            QCOMPARE(Text(record, "OpenValue"), QStringLiteral("1"));
            QCOMPARE(Text(record, "HitRateValue"), QStringLiteral("50.0 %"));
            QCOMPARE(Text(record, "StakedValue"), QStringLiteral("15.00"));
            QCOMPARE(Text(record, "ProfitValue"), QStringLiteral("+10.00"));
            QCOMPARE(Text(record, "YieldValue"), QStringLiteral("+66.7 %"));
            QCOMPARE(Text(record, "LosingRunValue"), QStringLiteral("1"));
            const auto *table = record->findChild<QTableWidget *>(QStringLiteral("TipsTable"));
            QCOMPARE(table->rowCount(), 3);
            QStringList states;
            for (int r = 0; r < 3; ++r)
                states << table->item(r, 7)->text();
            QCOMPARE(states, Strings({ "won", "lost", "open" }));
            // Round 1 brought +15, round 2 -5.
            auto *chart = record->findChild<QChartView *>(QStringLiteral("ProfitChart"));
            auto *line = qobject_cast<QLineSeries *>(chart->chart()->series().value(0));
            QVERIFY(line);
            // The chart shows the running total per round: +15 after round 1, then 15 - 5 = 10
            // after round 2.
            QCOMPARE(line->points(), (QList<QPointF> { { 1, 15.0 }, { 2, 10.0 } }));

            // The path is queued before Export, so the export's file dialog takes it without
            // showing.
            TFileDialogs::SetNextFileName(csvPath);
            QTest::mouseClick(record->findChild<QPushButton *>(QStringLiteral("ExportButton")),
                              Qt::LeftButton);
            QTest::mouseClick(record->findChild<QPushButton *>(QStringLiteral("CloseButton")),
                              Qt::LeftButton);
        },
        &seen);
    ClickMenuItem("AnalysisMenu", TCommand::BettingRecord);
    QTRY_VERIFY_WITH_TIMEOUT(seen, 5000);
    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(csv.readAll());
    // The file must match the core's own CSV of the same record, byte for byte.
    QCOMPARE(written,
             BettingRecordCSV(Form->Session().League(),
                              ComputeBettingRecord(Form->Session().Matches())));
    // Three tips give at least four lines, one more than the tips.
    QCOMPARE(written.count(QLatin1Char('\n')) >= 4, true);
}

void TOddsWindowsTest::strategyWindowShowsTheCoresFigures_data()
{
    QTest::addColumn<bool>("kelly");
    QTest::addColumn<bool>("closing");
    QTest::addColumn<QString>("minEdge");
    // The minimum edge is typed as a percent; the core call below divides it by 100, so "2" is
    // 0.02.
    QTest::newRow("flat, opening, edge 0") << false << false << QStringLiteral("0");
    QTest::newRow("kelly, closing, edge 2 %") << true << true << QStringLiteral("2");
}

void TOddsWindowsTest::strategyWindowShowsTheCoresFigures()
{
    QFETCH(bool, kelly);
    QFETCH(bool, closing);
    QFETCH(QString, minEdge);
    StartForm();
    // Eight played rounds give 24 priced matches for the run.
    OpenLeague(PricedLongLeague(8));
    TStrategyResult shown;
    bool seen = false;
    WhenShown<TValueStrategyForm>(
        Form.get(),
        [&](TValueStrategyForm *window) {
            QVERIFY(Text(window, "NoteLabel")
                        .contains(QStringLiteral("A past yield is no promise of a future one.")));
            // Typed before Run, the edge decides which picks are bets.
            TypeInto(window->findChild<QDoubleSpinBox *>(QStringLiteral("MinEdgeEdit")), minEdge);
            if (kelly) {
                auto *stake = window->findChild<QComboBox *>(QStringLiteral("StakeCombo"));
                stake->setFocus();
                // Down picks the second stake rule, Kelly, which is what the core strategy below
                // uses when kelly is set.
                QTest::keyClick(stake, Qt::Key_Down);
                TypeInto(window->findChild<QDoubleSpinBox *>(QStringLiteral("KellyFractionEdit")),
                         QStringLiteral("0.5"));
            }
            if (closing) {
                auto *odds = window->findChild<QComboBox *>(QStringLiteral("OddsCombo"));
                odds->setFocus();
                // Down switches from opening to closing prices, matched below by
                // WithClosingPrices.
                QTest::keyClick(odds, Qt::Key_Down);
            }
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("RunButton")),
                              Qt::LeftButton);
            // The window's result is read right after the click, so the labels are compared with
            // the figures the window itself computed.
            shown = window->Result();
            QCOMPARE(Text(window, "BetsValue"), QString::number(shown.Count()));
            QCOMPARE(window->findChild<QTableWidget *>(QStringLiteral("BetsTable"))->rowCount(),
                     shown.Count());
            // Profit uses a sign and two decimals; yield and its interval are shown in percent
            // with one decimal.
            QCOMPARE(Text(window, "ProfitValue"), QString::asprintf("%+.2f", shown.Profit));
            QCOMPARE(Text(window, "YieldValue"),
                     QString::asprintf("%+.1f %%", shown.Yield() * 100.0));
            QCOMPARE(Text(window, "DrawdownValue"), QString::number(shown.MaxDrawdown, 'f', 2));
            QCOMPARE(Text(window, "IntervalValue"),
                     QString::asprintf("%+.1f %% to %+.1f %%", shown.YieldLow * 100.0,
                                       shown.YieldHigh * 100.0));
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("CloseButton")),
                              Qt::LeftButton);
        },
        &seen);
    ClickMenuItem("AnalysisMenu", TCommand::ValueStrategy);
    // The run over 24 matches may take a while, hence the long wait.
    QTRY_VERIFY_WITH_TIMEOUT(seen, 20000);

    // The same core calls as `kelvora-cli backtest` on these matches.
    const TModelConstants model = LoadModelConstants(ModelFilePath()).Value();
    // The accuracy is computed from the form's own session, history and profiles with the loaded
    // constants, the same inputs the window uses.
    const TLeagueAccuracy accuracy
        = ComputeLeagueAccuracy(Form->Session().League(), Form->Session().Matches(),
                                Form->History(), Form->ProfileTable(), {}, &model);
    TValueStrategy strategy;
    strategy.Forecaster = TForecaster::Classic;
    strategy.MinEdge = minEdge.toDouble() / 100.0;
    strategy.Stake = kelly ? TStakeRule::Kelly : TStakeRule::Flat;
    // Set in both rows; only the Kelly row chose the Kelly rule.
    strategy.KellyFraction = 0.5;
    const TStrategyResult expected = RunValueStrategy(
        accuracy,
        closing ? WithClosingPrices(Form->Session().Matches()) : Form->Session().Matches(),
        strategy);
    // At least one bet must result, or the comparisons below would hold trivially.
    QVERIFY(expected.Count() > 0);
    QCOMPARE(shown.Count(), expected.Count());
    QCOMPARE(shown.Won, expected.Won);
    // QCOMPARE on doubles allows the small relative difference of qFuzzyCompare.
    QCOMPARE(shown.Profit, expected.Profit);
    QCOMPARE(shown.Staked, expected.Staked);
    QCOMPARE(shown.YieldLow, expected.YieldLow);
    QCOMPARE(shown.MaxDrawdown, expected.MaxDrawdown);
}

void TOddsWindowsTest::strategyCanBeCancelled()
{
    StartForm();
    // Thirty rounds give 90 matches, enough for the run to show its progress dialog.
    OpenLeague(PricedLongLeague(30));
    TValueStrategyForm form(Form->Session(), Form->History(), Form->ProfileTable(), Form.get());
    // A delay of 0 brings up the progress dialog at once.
    form.SetProgressDelay(0);
    bool clicked = false;
    WhenShown<QProgressDialog>(
        this,
        [&form] { return form.findChild<QProgressDialog *>(QStringLiteral("StrategyProgress")); },
        [&](QProgressDialog *progress) {
            QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
            clicked = true;
        });
    // RunClick returns false for a run that was stopped; no figures are shown then.
    QVERIFY(!form.RunClick());
    QVERIFY(clicked);
    QVERIFY(Text(&form, "SummaryLabel").contains(QStringLiteral("Stopped")));
    QVERIFY(Text(&form, "BetsValue").isEmpty());
}

void TOddsWindowsTest::strategyWithoutOddsSaysSo()
{
    StartForm();
    TSmallLeague league = PricedLongLeague(4);
    for (TMatchEntry &e : league.Matches)
        e.ClosingOdds = {};
    OpenLeague(league);
    TValueStrategyForm form(Form->Session(), Form->History(), Form->ProfileTable(), Form.get());
    form.show();
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("RunButton")), Qt::LeftButton);
    // The form is only shown, not run modally, so the click completes the run before the label is
    // read.
    QVERIFY(Text(&form, "SummaryLabel").contains(QStringLiteral("bet(s)")));
    auto *odds = form.findChild<QComboBox *>(QStringLiteral("OddsCombo"));
    odds->setFocus();
    // Down chooses closing prices, which no played match has now.
    QTest::keyClick(odds, Qt::Key_Down);
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("RunButton")), Qt::LeftButton);
    QCOMPARE(Text(&form, "SummaryLabel"),
             QStringLiteral("No played match has closing odds to bet at."));
    QCOMPARE(Text(&form, "BetsValue"), QStringLiteral("0"));
}

void TOddsWindowsTest::numbersInGermanTakeTheDecimalComma()
{
    // German before the window is built, as at a start in German.
    QVERIFY(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
    // The guard puts English back when the test ends, also when a check fails and returns early,
    // so later tests are not left in German.
    const auto backToEnglish = qScopeGuard([] { InstallTranslations(QLocale::c()); });
    TSmallLeague league = OddsLeague();
    EntryAt(league.Matches, 0).Tip = TTip { 0, 10.0, 2.5 };
    EntryAt(league.Matches, 2).Tip = TTip { 2, 5.0, 3.0 };
    StartForm();
    OpenLeague(league);
    Press(Qt::CTRL | Qt::ALT | Qt::Key_O);
    const QStringList captions = Captions(TViewKind::Forecasts);
    // The German caption is looked for; first > 0 also proves plain columns come before it, and a
    // failure prints every caption.
    const int first = int(captions.indexOf(QStringLiteral("Quote 1")));
    QVERIFY2(first > 0, qPrintable(captions.join(u'|')));
    QCOMPARE(captions.mid(first, 3), Strings({ "Quote 1", "Quote X", "Quote 2" }));
    QCOMPARE(CellsOf(TViewKind::Forecasts, 4, first).mid(0, 3),
             Strings({ "2,50", "3,40", "3,00" }));
    // What sorts and exports keeps the decimal point.
    const int row = RowOfListEntry(TViewKind::Forecasts, 4);
    // The model's raw cells keep the point, so sorting and export do not depend on the language.
    QCOMPARE(Model(TViewKind::Forecasts)->Row(row).Cells.at(first), QStringLiteral("2.50"));

    bool seen = false;
    WhenShown<TBettingRecordForm>(
        Form.get(),
        [&](TBettingRecordForm *record) {
            // The same two settled tips as in the record test give 50 %, 15, +10 and 66.7 %, now
            // with a comma.
            QCOMPARE(Text(record, "HitRateValue"), QStringLiteral("50,0 %"));
            QCOMPARE(Text(record, "StakedValue"), QStringLiteral("15,00"));
            QCOMPARE(Text(record, "ProfitValue"), QStringLiteral("+10,00"));
            QCOMPARE(Text(record, "YieldValue"), QStringLiteral("+66,7 %"));
            // Escape closes the record, as the Close button would.
            QTest::keyClick(record, Qt::Key_Escape);
        },
        &seen);
    ClickMenuItem("AnalysisMenu", TCommand::BettingRecord);
    QTRY_VERIFY_WITH_TIMEOUT(seen, 5000);

    ClickForecastRow(4);
    seen = false;
    WhenShown<TWhyForecastForm>(
        Form.get(),
        [](TWhyForecastForm *why) {
            const auto *market = why->findChild<QLabel *>(QStringLiteral("MarketLabel"));
            QVERIFY(market->text().contains(QStringLiteral("2,50 / 3,40 / 3,00")));
            // The overround 2.7 % also takes the comma.
            QVERIFY(market->text().contains(QStringLiteral("2,7 %")));
            QTest::keyClick(why, Qt::Key_Escape);
        },
        &seen);
    ClickMenuItem("AnalysisMenu", TCommand::WhyForecast);
    QTRY_VERIFY_WITH_TIMEOUT(seen, 5000);
}

// Creates the application, runs every private slot in order and returns the failure count.
QTEST_MAIN(TOddsWindowsTest)
#include "odds_windows_test.moc"
