// The score model's columns in the Forecasts view, switched and used as a user
// does: View > Model Forecast by the menu and by its key, sorting, a score
// edit, the export, a restart, and a program without the model's file.
#include "app/edit/add_edit_match_form.h"
#include "app/forecast/forecasts_delegate.h"
#include "app/main/file_dialog.h"
#include "app/main/help.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/main/view_model.h"
#include "app_fixtures.h"
#include "core/model/model_constants.h"
#include "core/model/score_model.h"
#include "dialog_watch.h"
#include "support/main_window_fixture.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <functional>
#include <memory>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// The model constants file under the data directory compiled in as KELVORA_DATA_DIR. It is the
// default for StartForm, the file ExpectedModelCells fits with, and the file initTestCase checks
// loads.
QString ModelFilePath()
{
    return QStringLiteral(KELVORA_DATA_DIR "/kelvora-model.json");
}

// The model's cells a Forecasts row of `entry` should show, worked out from
// the league as it stands now with a fit of its own.
QStringList ExpectedModelCells(const TLeague &league, const TMatchList &matches,
                               const TMatchEntry &entry)
{
    // Loads the constants and fits the model afresh on every call, apart from the form, so the
    // result is an independent oracle for what the view should show. Value() relies on
    // initTestCase having proved that the load succeeds.
    const TLoaded<TModelConstants> constants = LoadModelConstants(ModelFilePath());
    const TModelFit fit = FitScoreModel(league, matches, constants.Value());
    // Teams are numbered from 1 to TeamCount. For example, an entry naming team 0 or a team above
    // TeamCount yields only empty cells.
    const bool valid = entry.HomeTeam >= 1 && entry.HomeTeam <= league.TeamCount
        && entry.AwayTeam >= 1 && entry.AwayTeam <= league.TeamCount;
    QStringList cells;
    if (!valid) {
        // Empty cells match the number of model columns: two for a league without draws, three
        // otherwise.
        for (int k = league.NoDraws ? 2 : 3; k > 0; --k)
            cells.append(QString());
        return cells;
    }
    // percent holds home, draw and away at indexes 0, 1 and 2. Index 1 is skipped when the league
    // has no draws, so the list lines up with the shown columns.
    const auto percent
        = ModelPercentages(ForecastWithModel(fit, entry.HomeTeam, entry.AwayTeam).Probabilities);
    cells.append(QStringLiteral("%1%").arg(percent[0]));
    if (!league.NoDraws)
        cells.append(QStringLiteral("%1%").arg(percent[1]));
    cells.append(QStringLiteral("%1%").arg(percent[2]));
    return cells;
}

// The number of a percentage cell; -1 for an empty one.
int Percent(const QString &cell)
{
    // chopped(1) drops the trailing sign, so "47%" gives 47. Text without the sign, including an
    // empty cell, gives -1.
    return cell.endsWith(QLatin1Char('%')) ? cell.chopped(1).toInt() : -1;
}

// Selecting all and pressing Backspace empties the spin box, so the typed characters replace the
// old value instead of joining it. Each character is sent as its Latin-1 key.
void TypeInto(QAbstractSpinBox *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar c : text)
        QTest::keyClick(edit, c.toLatin1());
}

} // namespace

// Each test builds its own main form through StartForm. init writes a fresh league file for the
// test, and cleanup calls Finish. The fixture provides Form, Dir, Settings and the key helpers
// Press and Activate.
class TModelViewTest final : public QObject, private TMainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuShowsTheModelColumns();
    void keyHidesThemAgain();
    void modelColumnsStandApart();
    void settingSurvivesARestart();
    void scoreEditRefitsTheModel();
    void forecastingARowKeepsItsModelCells();
    void leagueWithoutDraws();
    void invalidTeamsShowEmptyModelCells();
    void modelColumnsSortLikeTheOthers();
    void exportHasTheShownColumns();
    void withoutTheModelFile_data();
    void withoutTheModelFile();
    void startUpWarningOutlivesTheFirstFocus();

private:
    void StartForm(const QString &modelPath = ModelFilePath());
    void OpenLeague(const QString &path);
    void ClickModelForecastInMenu();
    // Fetched anew on every call through the form's views, so it follows whatever model the
    // Forecasts view holds at that moment.
    TViewModel *Forecasts() const { return Form->Views().Model(TViewKind::Forecasts); }
    QStringList Captions() const;
    // Every Forecasts row shows the model's cells for its own entry.
    void VerifyModelCells();

    // Set by init for every test. leagueWithoutDraws overwrites it with a league that has no
    // draws.
    QString LeaguePath;
};

void TModelViewTest::initTestCase()
{
    StartTestProgram();
    // A model file that fails to load stops the whole run here, with its path as the message,
    // instead of failing each test in turn.
    QVERIFY2(LoadModelConstants(ModelFilePath()).Ok(), qPrintable(ModelFilePath()));
}

void TModelViewTest::init()
{
    QVERIFY(StartFolder());
    // Every test starts from an unchanged copy of the small league in its own folder, so edits
    // made by one test never reach another.
    LeaguePath = TSmallLeague().Write(Dir->filePath(QStringLiteral("small.kvl")));
}

void TModelViewTest::cleanup()
{
    Finish();
}

void TModelViewTest::StartForm(const QString &modelPath)
{
    TMainFormOptions options = FormOptions();
    // Lets withoutTheModelFile point the form at a missing or broken constants file.
    options.ModelConstantsPath = modelPath;
    Form = std::make_unique<TMainForm>(options);
    // Wide enough for every column of the Forecasts view.
    Form->resize(1200, 700);
    Form->show();
    Form->activateWindow();
    // Waiting for activation makes the key presses that follow reach the form.
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
}

void TModelViewTest::OpenLeague(const QString &path)
{
    // Queues the name so the Open dialog returns it without showing.
    TFileDialogs::SetNextFileName(path);
    Press(Qt::CTRL | Qt::Key_O);
    QCOMPARE(Form->Session().FileName(), path);
    // Ctrl+Alt+F switches to the Forecasts view, where every model check in this test looks.
    Press(Qt::CTRL | Qt::ALT | Qt::Key_F);
    QCOMPARE(Form->Views().Shown(), TViewKind::Forecasts);
}

void TModelViewTest::ClickModelForecastInMenu()
{
    auto *menu = Form->findChild<QMenu *>(QStringLiteral("ViewMenu"));
    QVERIFY(menu);
    Activate();
    // Making the menu's action active on the menu bar pops the menu open, as a user's click on the
    // bar would.
    Form->menuBar()->setActiveAction(menu->menuAction());
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
    QAction *action = Form->Action(TCommand::ModelForecast);
    QVERIFY(menu->actions().contains(action));
    // Clicks the centre of the item's rectangle, so the action is triggered through the menu
    // rather than directly.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    // The menu closing shows that the click was taken as a choice.
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), 2000);
}

QStringList TModelViewTest::Captions() const
{
    QStringList captions;
    for (int c = 0; c < Forecasts()->columnCount(); ++c)
        captions.append(Forecasts()->headerData(c, Qt::Horizontal).toString());
    return captions;
}

void TModelViewTest::VerifyModelCells()
{
    const TViewModel *model = Forecasts();
    // The model columns follow the view's own columns. For a league with draws that is 7 base
    // columns plus 3 model columns, so columnCount must be 10.
    const int first
        = int(ViewColumnIds(TViewKind::Forecasts, Form->Session().League().NoDraws).size());
    const int count = Form->Session().League().NoDraws ? 2 : 3;
    QCOMPARE(model->columnCount(), first + count);
    QVERIFY(model->rowCount() > 0);
    for (int r = 0; r < model->rowCount(); ++r) {
        const TMatchEntry &entry = *model->Row(r).Entry;
        QStringList shown;
        int sum = 0;
        for (int c = first; c < first + count; ++c) {
            shown.append(model->data(model->index(r, c)).toString());
            sum += Percent(shown.constLast());
        }
        QCOMPARE(shown,
                 ExpectedModelCells(Form->Session().League(), Form->Session().Matches(), entry));
        // Rounded percentages of a filled row must still add up to 100. Each empty cell gives -1,
        // so an empty row sums to -3 with draws and -2 without.
        if (!shown.constFirst().isEmpty())
            QCOMPARE(sum, 100);
        else
            QCOMPARE(sum, -count);
    }
}

void TModelViewTest::menuShowsTheModelColumns()
{
    StartForm();
    OpenLeague(LeaguePath);
    QAction *action = Form->Action(TCommand::ModelForecast);
    QVERIFY(action->isEnabled());
    // With fresh settings the model columns start hidden.
    QVERIFY(!action->isChecked());
    QCOMPARE(Captions(), ViewColumns(TViewKind::Forecasts, false));

    ClickModelForecastInMenu();
    QVERIFY(action->isChecked());
    const QStringList added { QStringLiteral("Model Home"), QStringLiteral("Model Draw"),
                              QStringLiteral("Model Away") };
    QCOMPARE(Captions(), ViewColumns(TViewKind::Forecasts, false) + added);
    VerifyModelCells();
    // The classic percentages stay as they were stored.
    for (int r = 0; r < Forecasts()->rowCount(); ++r) {
        const TMatchEntry &entry = *Forecasts()->Row(r).Entry;
        // The first seven cells are the classic ones. They must still equal the stored entry's
        // cells, since the model adds columns without touching them.
        QCOMPARE(Forecasts()->Row(r).Cells.mid(0, 7),
                 EntryRowCells(Form->Session().League(), entry));
    }
    // Showing columns is a view setting, so the league must not count as modified.
    QVERIFY(!Form->Session().Modified());
    // The columns are wide enough for their captions.
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    const QFontMetrics header(view->header()->font());
    // Columns 7 to 9 are the model's columns. Each must be wider than the pixel width of its
    // caption in the header font.
    for (int c = 7; c < 10; ++c)
        QVERIFY(view->header()->sectionSize(c) > header.horizontalAdvance(Captions().at(c)));
}

void TModelViewTest::modelColumnsStandApart()
{
    StartForm();
    OpenLeague(LeaguePath);
    ClickModelForecastInMenu();
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    const TViewModel *model = Forecasts();
    // Ten columns: seven classic and three model columns, because this league has draws.
    QCOMPARE(model->columnCount(), 10);

    // Pointing at a percentage header tells whose forecast the column is.
    for (int c = 4; c < 10; ++c) {
        const QString tip = model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
        QVERIFY(tip.contains(c < 7 ? QStringLiteral("classic forecast engine")
                                   : QStringLiteral("score model")));
        QCOMPARE(model->headerData(c, Qt::Horizontal, TViewModel::ModelColumnRole).toBool(),
                 c >= 7);
    }
    QHeaderView *header = view->header();
    const QPoint modelHeader(header->sectionViewportPosition(7) + header->sectionSize(7) / 2,
                             header->height() / 2);
    // A tooltip help event at the centre of section 7, sent to the header viewport, stands in for
    // the mouse resting on that caption.
    QHelpEvent help(QEvent::ToolTip, modelHeader, header->viewport()->mapToGlobal(modelHeader));
    QApplication::sendEvent(header->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(),
                 model->headerData(7, Qt::Horizontal, Qt::ToolTipRole).toString());
    // Hiding the tooltip keeps it off the grabbed image below.
    QToolTip::hideText();

    // Their bars have their own tint, and a rule stands before the first of them.
    int row = -1;
    // Both percentages must be at least 20, so that each bar is long enough for the pixel three
    // points in from the cell's left edge to lie on it.
    for (int r = 0; r < model->rowCount() && row < 0; ++r) {
        if (Percent(model->data(model->index(r, 4)).toString()) >= 20
            && Percent(model->data(model->index(r, 7)).toString()) >= 20)
            row = r;
    }
    QVERIFY(row >= 0);
    // Without a selection, no highlight colour overlays the bars being sampled.
    view->clearSelection();
    const QImage image = view->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // The grab is in device pixels, so logical coordinates are scaled by the ratio. On a display
    // with ratio 2, point (10, 5) reads pixel (20, 10).
    auto at = [&](int x, int y) { return image.pixelColor(int(x * ratio), int(y * ratio)); };
    const QRect classic = view->visualRect(model->index(row, 4));
    const QRect scored = view->visualRect(model->index(row, 7));
    QCOMPARE(at(classic.left() + 3, classic.center().y()), TForecastsDelegate::BarColour);
    QCOMPARE(at(scored.left() + 3, scored.center().y()), TForecastsDelegate::ModelBarColour);
    QCOMPARE(at(scored.left(), scored.center().y()), TForecastsDelegate::ModelRuleColour);
    QVERIFY(at(classic.left(), classic.center().y()) != TForecastsDelegate::ModelRuleColour);
    const QRect nextModel = view->visualRect(model->index(row, 8));
    QVERIFY(at(nextModel.left(), nextModel.center().y()) != TForecastsDelegate::ModelRuleColour);
}

void TModelViewTest::keyHidesThemAgain()
{
    StartForm();
    OpenLeague(LeaguePath);
    // Ctrl+Alt+M is the key for View > Model Forecast. Each press toggles the columns.
    Press(Qt::CTRL | Qt::ALT | Qt::Key_M);
    QVERIFY(Form->Action(TCommand::ModelForecast)->isChecked());
    QCOMPARE(Forecasts()->columnCount(), 10);
    // The selection survives the switch.
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    // Remembers the entry, not the row number, so the check after the switch holds whatever order
    // the rows end up in.
    const TMatchEntry *chosen = Forecasts()->Row(2).Entry;
    view->selectionModel()->setCurrentIndex(
        Forecasts()->index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    Press(Qt::CTRL | Qt::ALT | Qt::Key_M);
    QVERIFY(!Form->Action(TCommand::ModelForecast)->isChecked());
    QCOMPARE(Captions(), ViewColumns(TViewKind::Forecasts, false));
    for (int r = 0; r < Forecasts()->rowCount(); ++r)
        QCOMPARE(Forecasts()->Row(r).Cells.size(), 7);
    QVERIFY(view->currentIndex().isValid());
    QCOMPARE(Forecasts()->Row(view->currentIndex().row()).Entry, chosen);
    // The switch must keep exactly the one selected row, not add to the selection or drop it.
    QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
}

void TModelViewTest::settingSurvivesARestart()
{
    for (const bool on : { true, false }) {
        StartForm();
        OpenLeague(LeaguePath);
        // Pressing only when the state differs makes each pass reach its wanted state, whatever
        // the previous pass left stored.
        if (Form->Action(TCommand::ModelForecast)->isChecked() != on)
            Press(Qt::CTRL | Qt::ALT | Qt::Key_M);
        QCOMPARE(Form->Action(TCommand::ModelForecast)->isChecked(), on);
        QVERIFY(Form->close());
        // The form is destroyed, so the next form can learn the setting only from what was stored.
        Form.reset();

        StartForm();
        // The setting applies before any league is open.
        QCOMPARE(Form->Action(TCommand::ModelForecast)->isChecked(), on);
        OpenLeague(LeaguePath);
        QCOMPARE(Forecasts()->columnCount(), on ? 10 : 7);
        if (on)
            VerifyModelCells();
        QVERIFY(Form->close());
        Form.reset();
    }
}

void TModelViewTest::scoreEditRefitsTheModel()
{
    StartForm();
    // Clear the forecasts after a result changes: no question, no window.
    Form->Preferences().FCastRecalc = TRecalcPolicy::Clear;
    OpenLeague(LeaguePath);
    Press(Qt::CTRL | Qt::ALT | Qt::Key_M);
    VerifyModelCells();
    const QStringList firstRow = Forecasts()->Row(0).Cells;

    // Alpha's 1:0 home win over Bravo becomes a 0:6 defeat.
    Press(Qt::CTRL | Qt::ALT | Qt::Key_S);
    TViewModel *scores = Form->Views().Model(TViewKind::Scores);
    int row = -1;
    for (int r = 0; r < scores->rowCount(); ++r) {
        const TMatchEntry &e = *scores->Row(r).Entry;
        // Finds the Alpha-Bravo entry by team numbers 1 and 2 for home and away. If several rows
        // match, the last one is taken.
        if (e.HomeTeam == 1 && e.AwayTeam == 2)
            row = r;
    }
    QVERIFY(row >= 0);
    QTreeView *view = Form->Views().View(TViewKind::Scores);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(scores->index(row, 0)).center());
    bool seen = false;
    // Registers a handler that runs when the edit dialog appears. It types the new score, clicks
    // OK and sets seen.
    WhenShown<TAddEditMatchForm>(
        Form.get(),
        [](TAddEditMatchForm *dialog) {
            TypeInto(dialog->findChild<QAbstractSpinBox *>(QStringLiteral("HomeScoreEdit")),
                     QStringLiteral("0"));
            TypeInto(dialog->findChild<QAbstractSpinBox *>(QStringLiteral("AwayScoreEdit")),
                     QStringLiteral("6"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OkButton")),
                              Qt::LeftButton);
        },
        &seen);
    Activate();
    view->setFocus();
    // F2 opens the edit dialog for the row selected by the click above.
    QTest::keyClick(view, Qt::Key_F2);
    QTRY_VERIFY_WITH_TIMEOUT(seen, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(Form->Session().Modified(), 5000);

    Press(Qt::CTRL | Qt::ALT | Qt::Key_F);
    VerifyModelCells();
    // The edit moved the model: some row now shows other figures than before.
    bool changed = false;
    // The file on disk still holds the league as it was before the edit. Fitting to it gives the
    // old figures, so any row that now differs shows the refit used the new score.
    auto [before, beforeMatches, picture, additionsProblem] = ReadLeagueFile(LeaguePath).Value();
    for (int r = 0; r < Forecasts()->rowCount(); ++r) {
        const TMatchEntry &entry = *Forecasts()->Row(r).Entry;
        if (Forecasts()->Row(r).Cells.mid(7) != ExpectedModelCells(before, beforeMatches, entry))
            changed = true;
    }
    QVERIFY(changed);

    // Undo brings the first fit back.
    Press(Qt::CTRL | Qt::Key_Z);
    VerifyModelCells();
    QCOMPARE(Forecasts()->Row(0).Cells.mid(7), firstRow.mid(7));
}

void TModelViewTest::forecastingARowKeepsItsModelCells()
{
    StartForm();
    OpenLeague(LeaguePath);
    Press(Qt::CTRL | Qt::ALT | Qt::Key_M);
    int row = -1;
    for (int r = 0; r < Forecasts()->rowCount(); ++r) {
        // Takes the last row without stored percentages, which is one the classic engine has not
        // yet forecast.
        if (!Forecasts()->Row(r).Entry->HasPercentages())
            row = r;
    }
    QVERIFY(row >= 0);
    const QStringList model = Forecasts()->Row(row).Cells.mid(7);
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(Forecasts()->index(row, 0)).center());
    Activate();
    // Return on the selected row forecasts it, which gives the entry stored percentages, as the
    // check below requires.
    QTest::keyClick(view, Qt::Key_Return);

    const TMatchEntry &entry = *Forecasts()->Row(row).Entry;
    QVERIFY(entry.HasPercentages());
    QCOMPARE(Forecasts()->Row(row).Cells.mid(0, 7), EntryRowCells(Form->Session().League(), entry));
    // Storing classic percentages must leave the model's cells as they were.
    QCOMPARE(Forecasts()->Row(row).Cells.mid(7), model);
    VerifyModelCells();
}

void TModelViewTest::leagueWithoutDraws()
{
    // This league has no draws, so only two model columns are expected.
    LeaguePath = TSmallLeague(true).Write(Dir->filePath(QStringLiteral("nodraws.kvl")));
    StartForm();
    OpenLeague(LeaguePath);
    ClickModelForecastInMenu();
    const QStringList added { QStringLiteral("Model Home"), QStringLiteral("Model Away") };
    QCOMPARE(Captions(), ViewColumns(TViewKind::Forecasts, true) + added);
    VerifyModelCells();
}

void TModelViewTest::invalidTeamsShowEmptyModelCells()
{
    StartForm();
    TSmallLeague small;
    // Upcoming(2, 4, 9) and Upcoming(2, 0, 3) carry 9 and 0 where the other entries carry team
    // numbers. They are the rows expected to fail the team range check.
    TMatchList matches = MakeList({ Played(1, 1, 2, 3, 0), Played(1, 3, 4, 1, 1), Upcoming(2, 2, 1),
                                    Upcoming(2, 4, 9), Upcoming(2, 0, 3) });
    // Starts the league in memory without a file, so OpenLeague is not used and the view keys are
    // pressed directly.
    Form->StartNewLeague(small.League, small.Picture, std::move(matches));
    Press(Qt::CTRL | Qt::ALT | Qt::Key_F);
    Press(Qt::CTRL | Qt::ALT | Qt::Key_M);
    VerifyModelCells();
    int empty = 0;
    for (int r = 0; r < Forecasts()->rowCount(); ++r) {
        if (Forecasts()->Row(r).Cells.at(7).isEmpty())
            ++empty;
    }
    // Only the two entries with out-of-range teams show empty model cells. Every other row gets
    // figures.
    QCOMPARE(empty, 2);
}

void TModelViewTest::modelColumnsSortLikeTheOthers()
{
    StartForm();
    OpenLeague(LeaguePath);
    Press(Qt::CTRL | Qt::ALT | Qt::Key_M);
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    // Clicking a header twice sorts it first ascending, then descending. Each model column is
    // checked both ways.
    for (int column = 7; column < 10; ++column) {
        for (const bool ascending : { true, false }) {
            const QRect section(view->header()->sectionViewportPosition(column), 0,
                                view->header()->sectionSize(column), view->header()->height());
            QTest::mouseClick(view->header()->viewport(), Qt::LeftButton, {}, section.center());
            QCOMPARE(Form->Views().SortColumn(TViewKind::Forecasts), column);
            QCOMPARE(Form->Views().SortAscending(TViewKind::Forecasts, column), ascending);
            for (int r = 1; r < Forecasts()->rowCount(); ++r) {
                // An empty cell counts as -1, so in this check it orders below every percentage.
                const int a = Percent(Forecasts()->Row(r - 1).Cells.at(column));
                const int b = Percent(Forecasts()->Row(r).Cells.at(column));
                QVERIFY2(ascending ? a <= b : a >= b, qPrintable(QString::number(r)));
            }
        }
    }
    // Hiding the sorted column hands the sort to the first column.
    Press(Qt::CTRL | Qt::ALT | Qt::Key_M);
    QCOMPARE(Captions(), ViewColumns(TViewKind::Forecasts, false));
    // When the sorted column disappears, the sort falls back to the first column, ascending.
    QCOMPARE(Form->Views().SortColumn(TViewKind::Forecasts), 0);
    // By date, earliest first, as after opening.
    QVERIFY(Form->Views().SortAscending(TViewKind::Forecasts, 0));
    const auto date = [this](int r) {
        const TMatchEntry &e = *Forecasts()->Row(r).Entry;
        // year*10000 + month*100 + day orders entries as their dates would, because month and day
        // each stay below 100.
        return e.Year * 10000 + e.Month * 100 + e.Day;
    };
    for (int r = 1; r < Forecasts()->rowCount(); ++r)
        QVERIFY(date(r - 1) <= date(r));
}

void TModelViewTest::exportHasTheShownColumns()
{
    StartForm();
    OpenLeague(LeaguePath);
    const QString classic = Dir->filePath(QStringLiteral("classic.csv"));
    const QString withModel = Dir->filePath(QStringLiteral("model.csv"));
    TFileDialogs::SetNextFileName(classic);
    // Triggering the action directly skips the menu. The queued name answers the save dialog.
    Form->Action(TCommand::ExportForecasts)->trigger();
    Press(Qt::CTRL | Qt::ALT | Qt::Key_M);
    TFileDialogs::SetNextFileName(withModel);
    Form->Action(TCommand::ExportForecasts)->trigger();

    auto lines = [](const QString &path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        // Rows are separated by CRLF. A file that cannot be opened gives an empty list, so the
        // size checks below fail instead of crashing.
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    };
    const QStringList plain = lines(classic);
    const QStringList model = lines(withModel);
    // One header line plus one line per Forecasts row.
    QCOMPARE(plain.size(), Forecasts()->rowCount() + 1);
    QCOMPARE(plain.constFirst(), ViewColumns(TViewKind::Forecasts, false).join(QLatin1Char(',')));
    QCOMPARE(model.size(), plain.size());
    // The export written while the model is shown carries the shown captions and full cells. The
    // earlier export carries only the first seven of each.
    QCOMPARE(model.constFirst(), Captions().join(QLatin1Char(',')));
    for (int r = 0; r < Forecasts()->rowCount(); ++r) {
        QCOMPARE(model.at(r + 1), Forecasts()->Row(r).Cells.join(QLatin1Char(',')));
        QCOMPARE(plain.at(r + 1), Forecasts()->Row(r).Cells.mid(0, 7).join(QLatin1Char(',')));
    }
}

void TModelViewTest::withoutTheModelFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    // Three broken cases: no file at all, JSON cut off mid-object, and valid JSON that lacks the
    // model's fields.
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("not JSON") << QByteArray("{ \"format\": 1, ") << true;
    QTest::newRow("field missing") << QByteArray("{ \"format\": 1 }") << true;
}

void TModelViewTest::withoutTheModelFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    // Written under the test folder with the real file's name, so the path seen in the warning is
    // this one.
    const QString path = Dir->filePath(QStringLiteral("kelvora-model.json"));
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The user had the columns on the last time.
    Settings->setValue(QStringLiteral("ShowModelForecast"), 1);
    StartForm(path);
    // The load problem must not raise a message box. It appears on the status line as a warning
    // naming the file.
    QVERIFY(TMessageBoxes::Shown().isEmpty());
    QCOMPARE(Form->StatusLine().Kind(), TStatusKind::Warning);
    QVERIFY2(Form->StatusLine().Text().contains(QStringLiteral("model")),
             qPrintable(Form->StatusLine().Text()));
    QVERIFY(Form->StatusLine().Text().contains(path));
    const QString problem = Form->StatusLine().Text();
    QVERIFY(Form->Session().ModelConstants() == nullptr);

    OpenLeague(LeaguePath);
    QAction *action = Form->Action(TCommand::ModelForecast);
    // Although the setting is on, the action stays disabled and unchecked while the constants are
    // missing.
    QVERIFY(!action->isEnabled());
    QVERIFY(!action->isChecked());
    // Pointing at the disabled item tells why.
    QCOMPARE(action->toolTip(), problem);
    QVERIFY(Form->findChild<QMenu *>(QStringLiteral("ViewMenu"))->toolTipsVisible());
    // The key does nothing while the action is disabled.
    Press(Qt::CTRL | Qt::ALT | Qt::Key_M);
    QVERIFY(!action->isChecked());
    QCOMPARE(Captions(), ViewColumns(TViewKind::Forecasts, false));
    QCOMPARE(Forecasts()->rowCount(), 4);
    // The preference is kept for a later run with the file back.
    QVERIFY(Form->close());
    Form.reset();
    // With the real file back, the stored setting takes effect again.
    StartForm();
    QVERIFY(Form->Action(TCommand::ModelForecast)->isChecked());
}

// A league opened at start-up gets the keyboard focus; the model's warning
// must still be on the status line afterwards.
void TModelViewTest::startUpWarningOutlivesTheFirstFocus()
{
    // The options are built by hand to add a league named on the command line and a constants file
    // that does not exist.
    TMainFormOptions options;
    options.Settings = Settings.get();
    options.ReferenceDataPath = ReferencePath;
    options.ModelConstantsPath = Dir->filePath(QStringLiteral("none.json"));
    options.CommandLineLeague = LeaguePath;
    Form = std::make_unique<TMainForm>(options);
    Form->show();
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    QCOMPARE(Form->Session().FileName(), LeaguePath);
    QTreeView *view = Form->Views().View(Form->Views().Shown());
    // The view may have the focus already; either way it gets it here.
    view->setFocus();
    // Waits until the view has a current row, which follows the focus arriving.
    QTRY_VERIFY(view->currentIndex().isValid());
    QCOMPARE(Form->StatusLine().Kind(), TStatusKind::Warning);
    QVERIFY2(
        Form->StatusLine().Text().startsWith(QStringLiteral("Model Forecast is unavailable: ")),
        qPrintable(Form->StatusLine().Text()));
    // The warning must match the disabled action's tooltip word for word.
    QCOMPARE(Form->StatusLine().Text(), ActionById(*Form, TCommand::ModelForecast)->toolTip());
    // A move of the user's still clears it.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(Form->StatusLine().Text(), QString());
}

QTEST_MAIN(TModelViewTest)
#include "model_view_test.moc"
