/*
 * Qt Test suite that drives the main form the way a user would, through its actions, menus,
 * dialogs, views and status line, and checks what each step leaves behind. Each test gets a fresh
 * folder from the private TMainWindowFixture, with a small league file written to it but not
 * opened, and a new shown form; cleanup hands both back through Finish. File dialogs and message
 * boxes are scripted: TFileDialogs::SetNextFileName queues the name the next dialog returns,
 * TMessageBoxes::SetNextAnswer queues answers, and TMessageBoxes::Shown records every box with its
 * text, kind, buttons and help topic. The search dialog is filled in by a zero-delay timer queued
 * before its action is triggered, so the checks after trigger() depend on the dialog's own event
 * loop running inside that call.
 */
#include "app/main/file_dialog.h"
#include "app/main/help.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/main/search_form.h"
#include "app/main/view_model.h"
#include "app_fixtures.h"
#include "core/settings/preferences.h"
#include "support/main_window_fixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using namespace kelvora;
using namespace kelvora::testing;
using namespace Qt::StringLiterals;

namespace {

// Turns UTF-8 literals into a QStringList in the given order, so expected cells and captions can
// be written as a brace list.
QStringList Texts(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// Reads the display text of one column, row by row in model order. The sort tests compare this
// list after header clicks, so the model's own row order is the order shown. A cell with no data
// gives an empty string, as the blank forecast cells do.
QStringList ColumnTexts(const TViewModel *model, int column)
{
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->data(model->index(r, column)).toString();
    return texts;
}

// The cells as the style paints them, with the views' grid: what the views'
// own delegate, which keeps its cells' texts laid out, must show.
class TStylePaintedCells final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints the cell exactly as the plain styled delegate does, then draws a light grey line
    // along its right and bottom edges to give the grid.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // Saving and restoring the painter keeps the grey pen from leaking into the next cell's
        // paint.
        painter->save();
        painter->setPen(QColor(208, 208, 208));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

// Collects the horizontal header captions of every column. The set of columns depends on the open
// league (the Draws columns come and go), so tests compare the whole list.
QStringList Captions(const TViewModel *model)
{
    QStringList captions;
    for (int c = 0; c < model->columnCount(); ++c)
        captions << model->headerData(c, Qt::Horizontal).toString();
    return captions;
}

// Rows whose every column is selected, sorted ascending so the comparison does not depend on the
// order in which the rows were selected.
QList<int> SelectedRows(const QTreeView *view)
{
    QList<int> rows;
    for (const QModelIndex &index : view->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

// Private inheritance from the fixture gives the tests Form, Dir, Settings and the helpers for
// finding actions, starting folders and reading the help window.
class TMainFormTest final : public QObject, private TMainWindowFixture
{
    Q_OBJECT

private slots:
    // Runs once, before any test; init and cleanup run around each test.
    void initTestCase();
    void init();
    void cleanup();

    void startupWithoutLeagueDisablesLeagueCommands();
    void startupOpensCommandLineLeague();
    void startupFallsBackToMostRecentLeague();
    void startupEndsWithoutReferenceData();

    void openFillsTheThreeViews();
    void openShowsRowColours();
    void sortColumns_data();
    void sortColumns();
    void leagueWithoutDraws();
    void switchingViewsRemembersRows();
    void selectAllSelectsOnlyTheVisibleView();
    void manyEntriesFillTheViews();
    void cellsPaintAsTheStylePaintsThem();

    void headerShowsLeagueFigures();
    void headerWithoutDrawsOrPlayedMatches();
    void headerCountsInWords_data();
    void headerCountsInWords();
    void headerHidesAllWhitePicture();
    void leagueStatisticsSwitch();

    void loadErrorKeepsOpenLeague();
    void outOfDateWarning_data();
    void outOfDateWarning();
    void asciiConversionSaysWhatItChanged();
    void saveAndSaveAs();
    void recentlyUsedList();
    void recentlyUsedMissingFile();
    void closeAsksAboutUnsavedChanges();
    void exitAsksAboutUnsavedChanges();
    void exitWithoutConfirmation();
    void helpAnswerShowsTheBoxAgain();
    void confirmationLoop_data();
    void confirmationLoop();

    void statusKindsAndBlinking();
    void searchStepsThroughResults();
    void searchMessages();
    void searchAcrossCells();

    void helpWindowShowsTopics();

private:
    // Builds and shows a form with the fixture's options. An empty reference path keeps the
    // fixture's reference data, and an empty command line opens no league.
    std::unique_ptr<TMainForm> MakeForm(const QString &commandLine = {},
                                        const QString &referencePath = {});
    // Writes a league to the test folder and returns the path it was written to.
    QString WriteLeague(const QString &name, const TSmallLeague &league = TSmallLeague());
    // Opens a file through the Open command, with the file dialog answering the given path.
    void Open(const QString &path);
    // Runs the search dialog with a term and the three group check boxes, then presses Find.
    void RunFind(const QString &text, bool teams, bool scores, bool forecasts);

    // Path of the small league written by init; tests that need it open it themselves.
    QString LeaguePath;
};

void TMainFormTest::initTestCase()
{
    // Prepares the process once for all tests; see the fixture.
    StartTestProgram();
}

void TMainFormTest::init()
{
    // If no fresh folder can be had, the test stops here, before any form exists.
    QVERIFY(StartFolder());
    // Every test starts with this file on disk, but the form is built without it, so a test begins
    // with no league open.
    LeaguePath = WriteLeague(QStringLiteral("small.kvl"));
    Form = MakeForm();
}

void TMainFormTest::cleanup()
{
    // Hands the form and folder back to the fixture after each test, whether it passed or not.
    Finish();
}

std::unique_ptr<TMainForm> TMainFormTest::MakeForm(const QString &commandLine,
                                                   const QString &referencePath)
{
    // The command line is always set, so a form made with no argument never inherits a league from
    // the fixture's options.
    TMainFormOptions options = FormOptions();
    if (!referencePath.isEmpty())
        options.ReferenceDataPath = referencePath;
    options.CommandLineLeague = commandLine;
    auto form = std::make_unique<TMainForm>(options);
    // Shown at once, so the visibility checks in the tests reflect the real layout.
    form->show();
    return form;
}

QString TMainFormTest::WriteLeague(const QString &name, const TSmallLeague &league)
{
    // TSmallLeague::Write returns the full path, which tests then hand to Open or to the recently
    // used list.
    return league.Write(Dir->filePath(name));
}

void TMainFormTest::Open(const QString &path)
{
    // The queued name must be in place before the trigger, because the Open command asks its
    // dialog while trigger() runs.
    TFileDialogs::SetNextFileName(path);
    ActionById(*Form, TCommand::OpenLeague)->trigger();
}

void TMainFormTest::RunFind(const QString &text, bool teams, bool scores, bool forecasts)
{
    // The callback fires from inside the dialog's event loop, once Find has opened the dialog; the
    // references it captures stay valid because trigger() does not return before the dialog
    // closes.
    QTimer::singleShot(0, Form.get(), [&] {
        auto *dialog = Form->findChild<TSearchForm *>();
        QVERIFY(dialog && dialog->isVisible());
        // Widgets are found by object name, so renaming one in the form breaks every search test.
        dialog->findChild<QLineEdit *>(QStringLiteral("FindLabeledEdit"))->setText(text);
        dialog->findChild<QCheckBox *>(QStringLiteral("TeamsCheckBox"))->setChecked(teams);
        dialog->findChild<QCheckBox *>(QStringLiteral("ScoresCheckBox"))->setChecked(scores);
        dialog->findChild<QCheckBox *>(QStringLiteral("ForecastsCheckBox"))->setChecked(forecasts);
        // A real mouse click, so the button's signal path is exercised and not just its slot.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("FindButton")),
                          Qt::LeftButton);
        // When Find leaves the dialog open, as it does after an input error, rejecting it lets
        // trigger() return instead of hanging the test.
        if (dialog->isVisible())
            dialog->reject();
    });
    // Opens the search dialog; the timer queued above fills it in and presses Find.
    ActionById(*Form, TCommand::Find)->trigger();
}

// ---------------------------------------------------------------- start-up

void TMainFormTest::startupWithoutLeagueDisablesLeagueCommands()
{
    // With no league open, the caption is the program name alone.
    QCOMPARE(Form->Caption(), QStringLiteral("Kelvora"));
    // Each command that needs an open league is looked up by its object name; the name goes into
    // the failure message.
    for (const char *name :
         { "SaveLeagueM", "SaveAsLeague", "SelectAll", "UpdateNow", "UndoMenu", "AddMenu" })
        QVERIFY2(!Form->Action(QLatin1String(name))->isEnabled(), name);
    // Open and New need no league and must stay usable.
    QVERIFY(ActionById(*Form, TCommand::OpenLeague)->isEnabled());
    QVERIFY(ActionById(*Form, TCommand::NewLeague)->isEnabled());
    QVERIFY(!Form->findChild<QMenu *>(QStringLiteral("SearchMenu"))->isEnabled());
    // The View menu is not merely disabled but hidden until a league is open.
    QVERIFY(!Form->findChild<QMenu *>(QStringLiteral("ViewMenu"))->menuAction()->isVisible());
    QVERIFY(!Form->findChild<QTreeView *>(QStringLiteral("TeamsListView"))->isVisible());
    QVERIFY(!Form->findChild<QFrame *>(QStringLiteral("HeaderPanel"))->isVisible());
    // A normal start-up shows no message box at all.
    QVERIFY(TMessageBoxes::Shown().isEmpty());
    // Start-up leaves the help window to the first topic asked for (this is
    // the process's first window).
    QVERIFY(!HelpWindow());
}

void TMainFormTest::startupOpensCommandLineLeague()
{
    // The form made by init is destroyed first, so only one main form exists at a time.
    Form.reset();
    // The league path comes in as the command-line argument, as if the program had been started
    // with it.
    Form = MakeForm(LeaguePath);
    QCOMPARE(Form->Session().FileName(), LeaguePath);
    QCOMPARE(Form->Caption(), QStringLiteral("Test League - Kelvora"));
}

void TMainFormTest::startupFallsBackToMostRecentLeague()
{
    Form.reset();
    // Preferences with start-up loading on and one recently used entry, stored in slot 1 since the
    // list starts at index 1.
    TPreferences prefs;
    prefs.LoadOnStartup = true;
    prefs.MRUDepth = 1;
    prefs.MRU[1] = TMRUItem { LeaguePath, QStringLiteral("Test League") };
    // The test requires an empty result from saving the preferences before it goes on.
    QVERIFY(SavePreferences(*Settings, prefs, QRect()).isEmpty());
    // The command line names a file that does not exist, so the form falls back to the most recent
    // league.
    Form = MakeForm(Dir->filePath(QStringLiteral("no-such-file.kvl")));
    QCOMPARE(Form->Session().FileName(), LeaguePath);
}

void TMainFormTest::startupEndsWithoutReferenceData()
{
    Form.reset();
    // Clearing first means the count below sees only the box shown during start-up.
    TMessageBoxes::ClearShown();
    // A reference data path that does not exist: the form must report it and end.
    Form = MakeForm({}, Dir->filePath(QStringLiteral("missing.dat")));
    // QTRY_VERIFY polls until the form hides itself, since closing does not finish within the
    // constructor.
    QTRY_VERIFY(!Form->isVisible());
    QCOMPARE(TMessageBoxes::Shown().size(), 1);
    const TShownMessage &shown = TMessageBoxes::Shown().constFirst();
    QCOMPARE(shown.Text,
             QStringLiteral("Kelvora is unable to access its data file!\n"
                            "It might have been corrupted or deleted.\n"
                            "Please re-install Kelvora."));
    QCOMPARE(shown.Kind, QMessageBox::Critical);
    QCOMPARE(shown.Buttons, QMessageBox::Ok | QMessageBox::Help);
    // The box's Help button leads to topic 60.
    QCOMPARE(shown.HelpTopic, 60);
}

// ---------------------------------------------------------------- views

void TMainFormTest::openFillsTheThreeViews()
{
    // The testers attach before the league is opened, so they watch the model's resets and inserts
    // while it loads and fail the test through QtTest on any breach of the model contract.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts })
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            Form->Views().Model(kind), QAbstractItemModelTester::FailureReportingMode::QtTest));
    Open(LeaguePath);
    QCOMPARE(Form->Session().FileName(), LeaguePath);
    QCOMPARE(Form->Caption(), QStringLiteral("Test League - Kelvora"));
    // A league that has just been opened counts as unmodified.
    QVERIFY(!Form->Session().Modified());

    const TViewModel *teams = Form->Views().Model(TViewKind::Teams);
    QCOMPARE(Captions(teams), Texts({ "Team", "Wins", "Draws", "Losses", "Matches", "Points" }));
    // Sorted by points, descending; Delta (+2) stands above Bravo (+1) on goal difference.
    QCOMPARE(ColumnTexts(teams, 0), Texts({ "alpha", "Delta", "Bravo", "Charlie" }));
    // Points per team in display order: one team with two wins, two with one win each, one with
    // none.
    QCOMPARE(ColumnTexts(teams, 5), Texts({ "6", "3", "3", "0" }));
    // Every team has played two matches, four played matches in all.
    QCOMPARE(ColumnTexts(teams, 4), Texts({ "2", "2", "2", "2" }));

    const TViewModel *scores = Form->Views().Model(TViewKind::Scores);
    QCOMPARE(Captions(scores), Texts({ "Date", "Round", "Home Team", "Away Team", "Result" }));
    // Round 2 comes first, so the Scores view opens with the later round on top.
    QCOMPARE(ColumnTexts(scores, 1), Texts({ "2", "2", "1", "1" }));
    // Rows of the same round come in match list order, whatever that is.
    const QStringList rows { scores->RowText(0), scores->RowText(1), scores->RowText(2),
                             scores->RowText(3) };
    // Only the split by round is fixed; within a round the two rows are compared as a set.
    QCOMPARE(QSet<QString>(rows.begin(), rows.begin() + 2),
             QSet<QString>({ QStringLiteral("07.01.2004 2 Bravo Charlie 2:0"),
                             QStringLiteral("08.01.2004 2 Delta alpha 1:2") }));
    QCOMPARE(QSet<QString>(rows.begin() + 2, rows.end()),
             QSet<QString>({ QStringLiteral("31.12.2003 1 alpha Bravo 1:0"),
                             QStringLiteral("01.01.2004 1 Charlie Delta 0:3") }));

    const TViewModel *forecasts = Form->Views().Model(TViewKind::Forecasts);
    QCOMPARE(Captions(forecasts),
             Texts({ "Date", "Round", "Home Team", "Away Team", "Home Win", "Draw", "Away Win" }));
    QCOMPARE(ColumnTexts(forecasts, 0),
             Texts({ "14.01.2004", "15.01.2004", "21.01.2004", "22.01.2004" }));
    // The fourth forecast row has no figures, and its cells are empty strings.
    QCOMPARE(ColumnTexts(forecasts, 4), Texts({ "9%", "45%", "100%", "" }));
    QCOMPARE(ColumnTexts(forecasts, 5), Texts({ "11%", "30%", "0%", "" }));

    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts }) {
        const TViewModel *model = Form->Views().Model(kind);
        // Only row 0 is checked, but it covers every column of all three views.
        for (int c = 0; c < model->columnCount(); ++c)
            QCOMPARE(model->data(model->index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                     Qt::Alignment(Qt::AlignCenter));
    }
    const QTreeView *teamsView = Form->Views().View(TViewKind::Teams);
    // The opening column widths the views are built with.
    QCOMPARE(teamsView->header()->sectionSize(0), 122);
    QCOMPARE(Form->Views().View(TViewKind::Scores)->header()->sectionSize(2), 125);
    QCOMPARE(Form->Views().View(TViewKind::Forecasts)->header()->sectionSize(6), 80);
    QVERIFY(teamsView->isVisible());
    QVERIFY(ActionById(*Form, TCommand::TeamsView)->isChecked());
    QVERIFY(ActionById(*Form, TCommand::SaveAsLeague)->isEnabled());
    // Update stays disabled even with a league open.
    QVERIFY(!ActionById(*Form, TCommand::UpdateNow)->isEnabled());
    // The Search menu becomes visible once a league is open.
    QVERIFY(Form->findChild<QMenu *>(QStringLiteral("SearchMenu"))->menuAction()->isVisible());
}

void TMainFormTest::openShowsRowColours()
{
    Open(LeaguePath);
    // Background of the light rows.
    const QColor light(221, 255, 255);
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores }) {
        const TViewModel *model = Form->Views().Model(kind);
        // Odd rows (the second, the fourth) carry the light brush; even rows have no background
        // role at all, so the style's own colour shows. Only column 1 is checked.
        for (int r = 0; r < model->rowCount(); ++r) {
            const QVariant background = model->data(model->index(r, 1), Qt::BackgroundRole);
            if (r % 2 == 1)
                QCOMPARE(background.value<QBrush>().color(), light);
            else
                QVERIFY(!background.isValid());
        }
    }
}

void TMainFormTest::sortColumns_data()
{
    // The view kind travels as an int, and is cast back to TViewKind in the test.
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("expected");
    // Casts of the enum used as the first column of each row.
    const int teams = int(TViewKind::Teams);
    const int scores = int(TViewKind::Scores);
    const int forecasts = int(TViewKind::Forecasts);
    // Letter case is ignored: "alpha" sorts before "Bravo".
    QTest::newRow("teams by name")
        << teams << 0 << 1 << Texts({ "alpha", "Bravo", "Charlie", "Delta" });
    QTest::newRow("teams by name, twice")
        << teams << 0 << 2 << Texts({ "Delta", "Charlie", "Bravo", "alpha" });
    // Ties keep no fixed order, so only the column's values are compared, not which team is where.
    QTest::newRow("teams by wins") << teams << 1 << 1 << Texts({ "0", "1", "1", "2" });
    QTest::newRow("teams by losses") << teams << 3 << 1 << Texts({ "0", "1", "1", "2" });
    // The opening sort was descending on this column: one click turns it round.
    QTest::newRow("teams by points") << teams << 5 << 1 << Texts({ "0", "3", "3", "6" });
    // Dates sort as dates, not as text: 31.12.2003 comes before 01.01.2004.
    QTest::newRow("scores by date")
        << scores << 0 << 1 << Texts({ "31.12.2003", "01.01.2004", "07.01.2004", "08.01.2004" });
    QTest::newRow("scores by date, twice")
        << scores << 0 << 2 << Texts({ "08.01.2004", "07.01.2004", "01.01.2004", "31.12.2003" });
    QTest::newRow("scores by round") << scores << 1 << 1 << Texts({ "1", "1", "2", "2" });
    QTest::newRow("scores by home team")
        << scores << 2 << 1 << Texts({ "alpha", "Bravo", "Charlie", "Delta" });
    QTest::newRow("scores by away team")
        << scores << 3 << 1 << Texts({ "alpha", "Bravo", "Charlie", "Delta" });
    // The four results in ascending order: 0:3, 1:0, 1:2, 2:0.
    QTest::newRow("scores by result") << scores << 4 << 1 << Texts({ "0:3", "1:0", "1:2", "2:0" });
    QTest::newRow("scores by result, twice")
        << scores << 4 << 2 << Texts({ "2:0", "1:2", "1:0", "0:3" });
    QTest::newRow("forecasts by date, opening sort turned")
        << forecasts << 0 << 1 << Texts({ "22.01.2004", "21.01.2004", "15.01.2004", "14.01.2004" });
    QTest::newRow("forecasts by round") << forecasts << 1 << 1 << Texts({ "3", "3", "4", "4" });
    // An empty forecast cell sorts below every percentage, and to the end on the second click.
    QTest::newRow("forecasts by home win")
        << forecasts << 4 << 1 << Texts({ "", "9%", "45%", "100%" });
    QTest::newRow("forecasts by home win, twice")
        << forecasts << 4 << 2 << Texts({ "100%", "45%", "9%", "" });
    QTest::newRow("forecasts by draw") << forecasts << 5 << 1 << Texts({ "", "0%", "11%", "30%" });
    QTest::newRow("forecasts by away win")
        << forecasts << 6 << 1 << Texts({ "", "0%", "25%", "80%" });
}

void TMainFormTest::sortColumns()
{
    QFETCH(int, view);
    QFETCH(int, column);
    QFETCH(int, clicks);
    QFETCH(QStringList, expected);
    Open(LeaguePath);
    const TViewKind kind = TViewKind(view);
    // The view the rows are clicked in; the model behind it is reached through Form->Views().
    QTreeView *listView = Form->Views().View(kind);
    // A selected row stays selected through the sort.
    listView->selectionModel()->select(Form->Views().Model(kind)->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect
                                           | QItemSelectionModel::Rows);
    // The selected row's full text is kept to find the same row after sorting.
    const QString selectedText = Form->Views().Model(kind)->RowText(0);
    for (int i = 0; i < clicks; ++i)
        emit listView->header()->sectionClicked(column);
    QCOMPARE(ColumnTexts(Form->Views().Model(kind), column), expected);
    // The views report the clicked column as their sort column.
    QCOMPARE(Form->Views().SortColumn(kind), column);
    const QList<int> selected = SelectedRows(listView);
    // Exactly one row stays selected, and its text proves it is the same row.
    QCOMPARE(selected.size(), 1);
    QCOMPARE(Form->Views().Model(kind)->RowText(selected.constFirst()), selectedText);
}

void TMainFormTest::leagueWithoutDraws()
{
    Open(LeaguePath);
    // The user's width of "Losses" stays with that column.
    Form->Views().View(TViewKind::Teams)->header()->resizeSection(3, 70);
    // A league without draws drops the Draws columns, so Losses moves to column 2.
    Open(WriteLeague(QStringLiteral("nodraws.kvl"), TSmallLeague(true)));
    const TViewModel *teams = Form->Views().Model(TViewKind::Teams);
    QCOMPARE(Captions(teams), Texts({ "Team", "Wins", "Losses", "Matches", "Points" }));
    QCOMPARE(Form->Views().View(TViewKind::Teams)->header()->sectionSize(2), 70);
    // The opening sort on Points follows that column, which is now column 4.
    QCOMPARE(Form->Views().SortColumn(TViewKind::Teams), 4);
    QCOMPARE(ColumnTexts(teams, 4), Texts({ "6", "3", "3", "0" }));
    const TViewModel *forecasts = Form->Views().Model(TViewKind::Forecasts);
    QCOMPARE(Captions(forecasts),
             Texts({ "Date", "Round", "Home Team", "Away Team", "Home Win", "Away Win" }));
    // Column 5 of the Forecasts view is now Away Win.
    QCOMPARE(ColumnTexts(forecasts, 5), Texts({ "80%", "25%", "0%", "" }));

    // Sorted by "Matches", the Teams view stays sorted by "Matches" when the
    // league gets its draws back.
    emit Form->Views().View(TViewKind::Teams)->header()->sectionClicked(3);
    // Column 3 of the five-column layout is Matches; the draws league is then opened again.
    Open(LeaguePath);
    // With draws back, column 5 is Points again.
    QCOMPARE(Form->Views().SortColumn(TViewKind::Teams), 5);
    // Draws comes back at 55, and Losses at column 3 keeps its user width of 70.
    QCOMPARE(Form->Views().View(TViewKind::Teams)->header()->sectionSize(2), 55);
    QCOMPARE(Form->Views().View(TViewKind::Teams)->header()->sectionSize(3), 70);
}

void TMainFormTest::switchingViewsRemembersRows()
{
    Open(LeaguePath);
    QTreeView *teams = Form->Views().View(TViewKind::Teams);
    // Row 2 of the Teams view is made current before the switch.
    teams->setCurrentIndex(Form->Views().Model(TViewKind::Teams)->index(2, 0));
    ActionById(*Form, TCommand::ScoresView)->trigger();
    QVERIFY(Form->Views().View(TViewKind::Scores)->isVisible());
    QVERIFY(!teams->isVisible());
    QVERIFY(ActionById(*Form, TCommand::ScoresView)->isChecked());
    // The tool buttons follow the checked view action.
    QVERIFY(Form->findChild<QToolButton *>(QStringLiteral("ScoresButton"))->isChecked());
    QVERIFY(!Form->findChild<QToolButton *>(QStringLiteral("TeamsButton"))->isChecked());
    // The hidden view's selection and current row are wiped, so the restored row must come from
    // the form's own record, not the view's state.
    teams->clearSelection();
    teams->setCurrentIndex(QModelIndex());
    ActionById(*Form, TCommand::TeamsView)->trigger();
    // Switching back restores row 2 as both current and selected.
    QCOMPARE(teams->currentIndex().row(), 2);
    QCOMPARE(SelectedRows(teams), QList<int>({ 2 }));
}

void TMainFormTest::selectAllSelectsOnlyTheVisibleView()
{
    Open(LeaguePath);
    // A status message is put up first, to see whether the selection change clears it.
    Form->StatusLine().Show(QStringLiteral("something"), TStatusKind::Information);
    ActionById(*Form, TCommand::SelectAll)->trigger();
    // All four rows of the shown Teams view are selected.
    QCOMPARE(SelectedRows(Form->Views().View(TViewKind::Teams)), QList<int>({ 0, 1, 2, 3 }));
    // The hidden views are left without a selection.
    QVERIFY(SelectedRows(Form->Views().View(TViewKind::Scores)).isEmpty());
    QVERIFY(SelectedRows(Form->Views().View(TViewKind::Forecasts)).isEmpty());
    // A change of selection clears the status line.
    QCOMPARE(Form->StatusLine().Text(), QString());
}

void TMainFormTest::manyEntriesFillTheViews()
{
    // Starts from the small league's teams with the matches cleared, to fill the list to the
    // limit.
    TSmallLeague league;
    league.Matches.Clear();
    // The first 3000 entries are played matches and the rest upcoming, so the expected counts
    // below require MaxEntries to be 3600, with 600 forecast rows.
    for (int i = 0; i < MaxEntries; ++i) {
        // Two matches per round: entries 0 and 1 are round 1, entries 2998 and 2999 are round
        // 1500.
        const quint16 round = quint16(i / 2 + 1);
        if (i < 3000)
            league.Matches.Append(Played(round, quint16(1 + i % 2), quint16(3 + i % 2),
                                         quint16(i % 4), quint16(i % 3)));
        else
            league.Matches.Append(Upcoming(round, 1, 2));
    }
    Open(WriteLeague(QStringLiteral("full.kvl"), league));
    QCOMPARE(Form->Views().Model(TViewKind::Scores)->rowCount(), 3000);
    QCOMPARE(Form->Views().Model(TViewKind::Forecasts)->rowCount(), 600);
    // The top Scores row shows round 1500, the last played round, because the Scores view opens
    // with the highest round first.
    QCOMPARE(Form->Views()
                 .Model(TViewKind::Scores)
                 ->data(Form->Views().Model(TViewKind::Scores)->index(0, 1))
                 .toString(),
             QStringLiteral("1500"));
}

// Pixel for pixel as the style paints them: centred names and figures, a name
// too long for its column (cut short by the style), a selected and focused
// row, the light rows, at the first paint and at the next.
void TMainFormTest::cellsPaintAsTheStylePaintsThem()
{
    TSmallLeague league;
    // A name of 60 letters, too long for any column, so the style must cut it short.
    league.League.Teams[2].Name = QString(60, QLatin1Char('W'));
    // Accents and quotes in a name, to check they paint the same.
    league.League.Teams[3].Name = QStringLiteral("Café Ölfeld, \"Ünion\"");
    Open(WriteLeague(QStringLiteral("names.kvl"), league));
    // A fixed size, so the grabs compare like with like.
    Form->resize(900, 600);
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores }) {
        // The view is made the shown one before it is painted.
        ActionById(*Form, kind == TViewKind::Teams ? TCommand::TeamsView : TCommand::ScoresView)
            ->trigger();
        QTreeView *view = Form->Views().View(kind);
        // Row 1 is selected and focused, to cover the selection and focus paint.
        Form->Views().FocusRow(kind, 1);
        // Grabbing before the window is exposed would give images of nothing.
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        // The form's own delegate is kept to be put back after the reference grab.
        QAbstractItemDelegate *own = view->itemDelegate();
        const QImage first = view->viewport()->grab().toImage();
        // A second grab checks that a repaint gives the same pixels as the first.
        const QImage next = view->viewport()->grab().toImage();
        // The reference delegate lives on the stack for this turn of the loop.
        TStylePaintedCells style;
        view->setItemDelegate(&style);
        const QImage expected = view->viewport()->grab().toImage();
        // The own delegate goes back before the reference delegate is destroyed, so the view never
        // holds a pointer to a dead delegate.
        view->setItemDelegate(own);
        QVERIFY(first == expected);
        QVERIFY(next == expected);
        // The long name is shown cut short, as the style cuts it.
        QVERIFY(view->header()->sectionSize(kind == TViewKind::Teams ? 0 : 2)
                < view->fontMetrics().horizontalAdvance(league.League.Teams[2].Name));
    }
}

// ---------------------------------------------------------------- header

void TMainFormTest::headerShowsLeagueFigures()
{
    Open(LeaguePath);
    auto text
        = [&](const char *name) { return Form->findChild<QLabel *>(QLatin1String(name))->text(); };
    QCOMPARE(text("LeagueTitleLabel"), QStringLiteral("Test League"));
    // Four played matches over two rounds.
    QCOMPARE(text("LeagueStatsLabel"), QStringLiteral("Total 4 matches played in 2 rounds"));
    // The small league's results, 2:0, 1:2, 1:0 and 0:3, make 9 goals in 4 matches, 2.25 per
    // match.
    QCOMPARE(text("AvgScoreLabel"), QStringLiteral("Scored 2.25 goals per match on average"));
    // Of the four results, two are home wins and two away wins, so 50.00 % each and no draws.
    QCOMPARE(text("HomeWinsLabel"), QStringLiteral("2 (50.00 %)"));
    QCOMPARE(text("DrawsLabel"), QStringLiteral("0 (0.00 %)"));
    QCOMPARE(text("AwayWinsLabel"), QStringLiteral("2 (50.00 %)"));
    QVERIFY(Form->findChild<QLabel *>(QStringLiteral("DrawsCaption"))->isVisible());
    auto *header = Form->findChild<QFrame *>(QStringLiteral("HeaderPanel"));
    QVERIFY(header->isVisible());
    // The panel's tooltip is the league's description; the unplayed league below clears it and
    // gets no tooltip.
    QCOMPARE(header->toolTip(), QStringLiteral("Four teams"));
    // The right-hand texts end 10 pixels before the bar's right edge.
    auto *title = Form->findChild<QLabel *>(QStringLiteral("LeagueTitleLabel"));
    // geometry().right() is inclusive, so adding 1 gives the label's outer right edge.
    QCOMPARE(title->geometry().right() + 1, header->width() - 10);
    auto *flag = Form->findChild<QLabel *>(QStringLiteral("FlagImage"));
    QVERIFY(flag->isVisible());
    QCOMPARE(flag->size(), QSize(8, 4));
    // The 8 by 4 flag is centred vertically in the header: y = (height - 4) / 2.
    QCOMPARE(flag->y(), (header->height() - 4) / 2);
}

void TMainFormTest::headerWithoutDrawsOrPlayedMatches()
{
    Open(WriteLeague(QStringLiteral("nodraws.kvl"), TSmallLeague(true)));
    auto *drawsCaption = Form->findChild<QLabel *>(QStringLiteral("DrawsCaption"));
    auto *awayCaption = Form->findChild<QLabel *>(QStringLiteral("AwayWinsCaption"));
    // Without draws, the Draws caption is hidden and its value left empty.
    QVERIFY(!drawsCaption->isVisible());
    QCOMPARE(Form->findChild<QLabel *>(QStringLiteral("DrawsLabel"))->text(), QString());
    // The Away Wins caption moves up into the place of the hidden Draws caption.
    QCOMPARE(awayCaption->y(), drawsCaption->y());

    // A league with one upcoming match and no played ones, and no description.
    TSmallLeague unplayed;
    unplayed.Matches.Clear();
    unplayed.Matches.Append(Upcoming(1, 1, 2));
    unplayed.League.Description.clear();
    Open(WriteLeague(QStringLiteral("unplayed.kvl"), unplayed));
    QCOMPARE(Form->findChild<QLabel *>(QStringLiteral("LeagueStatsLabel"))->text(),
             QStringLiteral("No matches on record"));
    // With nothing played, the home-win figure and its caption disappear too.
    QCOMPARE(Form->findChild<QLabel *>(QStringLiteral("HomeWinsLabel"))->text(), QString());
    QVERIFY(!Form->findChild<QLabel *>(QStringLiteral("HomeWinsCaption"))->isVisible());
    QVERIFY(!drawsCaption->isVisible());
    QCOMPARE(Form->findChild<QFrame *>(QStringLiteral("HeaderPanel"))->toolTip(), QString());
}

void TMainFormTest::headerCountsInWords_data()
{
    // Played matches and distinct rounds, with the expected caption, to check singular and plural.
    QTest::addColumn<int>("played");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<QString>("text");
    QTest::newRow("one of each") << 1 << 1 << QStringLiteral("Total 1 match played in 1 round");
    QTest::newRow("one round") << 2 << 1 << QStringLiteral("Total 2 matches played in 1 round");
    QTest::newRow("several") << 3 << 2 << QStringLiteral("Total 3 matches played in 2 rounds");
}

void TMainFormTest::headerCountsInWords()
{
    QFETCH(int, played);
    QFETCH(int, rounds);
    QFETCH(QString, text);
    TSmallLeague league;
    league.Matches.Clear();
    for (int m = 0; m < played; ++m)
        league.Matches.Append(Played(quint16(1 + m * rounds / played), 1, 2, 1, 0));
    Open(WriteLeague(QStringLiteral("counts.kvl"), league));
    QCOMPARE(Form->findChild<QLabel *>(QStringLiteral("LeagueStatsLabel"))->text(), text);
}

void TMainFormTest::headerHidesAllWhitePicture()
{
    TSmallLeague white;
    // A 40 by 20 picture filled with plain white.
    white.Picture = QImage(40, 20, QImage::Format_RGB32);
    white.Picture.fill(Qt::white);
    Open(WriteLeague(QStringLiteral("white.kvl"), white));
    auto *flag = Form->findChild<QLabel *>(QStringLiteral("FlagImage"));
    // An all-white picture is treated as no picture and hidden.
    QVERIFY(!flag->isVisible());
    // The form's minimum width without a flag, to compare against.
    const int whiteMinimum = Form->minimumWidth();

    TSmallLeague dotted = white;
    // A single pixel one step off white is enough to show the picture.
    dotted.Picture.setPixel(3, 3, qRgb(255, 255, 254));
    Open(WriteLeague(QStringLiteral("dotted.kvl"), dotted));
    QVERIFY(flag->isVisible());
    // Showing the picture adds its 40-pixel width to the form's minimum width.
    QCOMPARE(Form->minimumWidth(), whiteMinimum + 40);
}

void TMainFormTest::leagueStatisticsSwitch()
{
    Open(LeaguePath);
    auto *header = Form->findChild<QFrame *>(QStringLiteral("HeaderPanel"));
    auto *bevel = Form->findChild<QFrame *>(QStringLiteral("HeaderBevel"));
    QAction *check = ActionById(*Form, TCommand::LeagueStatistics);
    // League statistics are on by default.
    QVERIFY(check->isChecked());
    check->trigger();
    QVERIFY(!check->isChecked());
    // The header and its bevel hide and show together.
    QVERIFY(!header->isVisible());
    QVERIFY(!bevel->isVisible());
    check->trigger();
    QVERIFY(header->isVisible());
    QVERIFY(bevel->isVisible());
}

// ---------------------------------------------------------------- session

void TMainFormTest::loadErrorKeepsOpenLeague()
{
    Open(LeaguePath);
    const QString broken = Dir->filePath(QStringLiteral("broken.kvl"));
    // A file whose bytes are not a league, to make the load fail.
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a league");
    file.close();
    // Cleared so the count below sees only the load error.
    TMessageBoxes::ClearShown();
    Open(broken);
    QCOMPARE(TMessageBoxes::Shown().size(), 1);
    // The error box leads to help topic 27.
    QCOMPARE(TMessageBoxes::Shown().constFirst().HelpTopic, 27);
    QVERIFY(TMessageBoxes::Shown().constFirst().Text.startsWith(
        QStringLiteral("An error has been encountered while trying to load the league file.")));
    // The failed open keeps the league that was open, with its four team rows.
    QCOMPARE(Form->Session().FileName(), LeaguePath);
    QCOMPARE(Form->Views().Model(TViewKind::Teams)->rowCount(), 4);
}

void TMainFormTest::outOfDateWarning_data()
{
    // Age of the file in days, whether the league has forecast entries, and the expected status
    // text.
    QTest::addColumn<int>("daysOld");
    QTest::addColumn<bool>("forecasts");
    QTest::addColumn<QString>("expected");
    QTest::newRow("15 days") << 15 << true
                             << QStringLiteral("This league may be out of date! It has not "
                                               "been updated for 15 days.");
    QTest::newRow("14 days") << 14 << true << QString();
    QTest::newRow("15 days, no forecast entries") << 15 << false << QString();
}

void TMainFormTest::outOfDateWarning()
{
    QFETCH(int, daysOld);
    QFETCH(bool, forecasts);
    QFETCH(QString, expected);
    TSmallLeague league;
    if (!forecasts) {
        // With only played matches left there is nothing to forecast, and no warning is given.
        league.Matches.Clear();
        league.Matches.Append(Played(1, 1, 2, 1, 0));
    }
    const QString path = WriteLeague(QStringLiteral("old.kvl"), league);
    QFile file(path);
    // QFileDevice::setFileTime works only on an open file, hence the open before it.
    QVERIFY(file.open(QIODevice::ReadWrite));
    // An extra minute back puts the file clearly past the full day count, so 15 days reads as 15
    // and 14 stays below the limit.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-daysOld).addSecs(-60),
                             QFileDevice::FileModificationTime));
    file.close();
    Open(path);
    QCOMPARE(Form->StatusLine().Text(), expected);
    // The kind is checked only when a warning is expected.
    if (!expected.isEmpty())
        QCOMPARE(Form->StatusLine().Kind(), TStatusKind::Warning);
}

// With "Convert team names to ASCII" on, an open says which names it changed
// and which it kept, and never gives two teams one name.
void TMainFormTest::asciiConversionSaysWhatItChanged()
{
    TSmallLeague league;
    // Beşiktaş would turn into the Besiktas that team 3 already has, so the conversion must keep
    // it.
    league.League.Teams[1].Name = u"Beşiktaş"_s;
    league.League.Teams[2].Name = u"Ελλάς"_s;
    league.League.Teams[3].Name = u"Besiktas"_s;
    const QString path = WriteLeague(QStringLiteral("names.kvl"), league);
    // The preference is set directly on the open form before the league is opened.
    Form->Preferences().ConvertTeamNames = true;
    Form->activateWindow();
    // Ctrl+O is a shortcut, which reaches the form only while its window is active.
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    TFileDialogs::SetNextFileName(path);
    // Opens the league through the keyboard shortcut; the file dialog answers with the queued
    // path.
    QTest::keyClick(Form.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(Form->Session().FileName(), path);
    QCOMPARE(Form->Session().League().Teams[1].Name, u"Beşiktaş"_s);
    QCOMPARE(Form->Session().League().Teams[2].Name, u"Ελλάς"_s);
    // Team numbers run from 1 to 4, and the plain ASCII name Delta stays unchanged.
    QCOMPARE(Form->Session().League().Teams[4].Name, u"Delta"_s);
    QCOMPARE(Form->StatusLine().Kind(), TStatusKind::Warning);
    // The status line names each kept name in quotes; the text goes into the failure message.
    QVERIFY2(Form->StatusLine().Text().contains(u"\"Beşiktaş\""_s),
             qPrintable(Form->StatusLine().Text()));
    QVERIFY2(Form->StatusLine().Text().contains(u"\"Ελλάς\""_s),
             qPrintable(Form->StatusLine().Text()));

    // Team 3 is renamed to Şahin, so the clash with Besiktas disappears.
    league.League.Teams[3].Name = u"Şahin"_s;
    // The league is closed first; it is unmodified, so no question is asked.
    ActionById(*Form, TCommand::CloseLeague)->trigger();
    TFileDialogs::SetNextFileName(WriteLeague(QStringLiteral("names2.kvl"), league));
    QTest::keyClick(Form.get(), Qt::Key_O, Qt::ControlModifier);
    // With no clash left, Beşiktaş becomes Besiktas.
    QCOMPARE(Form->Session().League().Teams[1].Name, u"Besiktas"_s);
    QCOMPARE(Form->Session().League().Teams[3].Name, u"Sahin"_s);
    // A changed name is reported as old -> new.
    QVERIFY2(Form->StatusLine().Text().contains(u"\"Şahin\" -> \"Sahin\""_s),
             qPrintable(Form->StatusLine().Text()));
}

void TMainFormTest::saveAndSaveAs()
{
    Open(LeaguePath);
    auto *modifiedPanel = Form->findChild<QLabel *>(QStringLiteral("ModifiedPanel"));
    // Renaming a team marks the session modified, and the panel says so.
    Form->Session().RenameTeam(1, QStringLiteral("Renamed"));
    QCOMPARE(modifiedPanel->text(), QStringLiteral("Modified"));

    const QString copy = Dir->filePath(QStringLiteral("copy.kvl"));
    TFileDialogs::SetNextFileName(copy);
    ActionById(*Form, TCommand::SaveAsLeague)->trigger();
    QCOMPARE(Form->Session().FileName(), copy);
    QVERIFY(!Form->Session().Modified());
    QCOMPARE(modifiedPanel->text(), QString());
    // Save As puts the new file at the top of the recently used list.
    QCOMPARE(Form->Preferences().MRU[1].FileName, copy);

    // The saved copy is read back from disk to check what was written.
    auto [read, list, picture, additionsProblem] = ReadLeagueFile(copy).Value();
    QCOMPARE(read.Name, QStringLiteral("Test League"));
    // Eight matches: the four played and the four to come.
    QCOMPARE(int(list.size()), 8);
    // Saving an edited league records that it was edited after download.
    QVERIFY(read.EditedAfterDownload);

    // Save with a file name writes without asking.
    QFile::remove(copy);
    Form->Session().RenameTeam(1, QStringLiteral("Renamed again"));
    ActionById(*Form, TCommand::SaveLeague)->trigger();
    QVERIFY(QFile::exists(copy));
    QVERIFY(!Form->Session().Modified());

    // A cancelled Save As changes nothing.
    TFileDialogs::SetNextFileName(QString());
    ActionById(*Form, TCommand::SaveAsLeague)->trigger();
    QCOMPARE(Form->Session().FileName(), copy);
}

void TMainFormTest::recentlyUsedList()
{
    // Room for three leagues in the recently used list.
    Form->Preferences().MRUMax = 3;
    QStringList paths;
    for (const char *name : { "A", "B", "C", "D" }) {
        TSmallLeague league;
        league.League.Name = QStringLiteral("League %1").arg(QLatin1String(name));
        paths << WriteLeague(QLatin1String(name) + QStringLiteral(".kvl"), league);
    }
    // The league names in the list, from slot 1 to the current depth, newest first.
    auto list = [&] {
        QStringList names;
        for (int k = 1; k <= Form->Preferences().MRUDepth; ++k)
            names << Form->Preferences().MRU[std::size_t(k)].LeagueName;
        return names;
    };
    Open(paths[2]);
    Open(paths[1]);
    Open(paths[0]);
    // Opened C, B, A, so A is newest.
    QCOMPARE(list(), Texts({ "League A", "League B", "League C" }));
    Open(paths[3]);
    // D comes in at the top and pushes C, the oldest, out.
    QCOMPARE(list(), Texts({ "League D", "League A", "League B" }));
    // The path is compared without regard to letter case.
    Open(paths[1]);
    // B was already in the list; it moves to the top without a duplicate.
    QCOMPARE(list(), Texts({ "League B", "League D", "League A" }));

    // Showing the File menu rebuilds the recently used actions.
    emit Form->findChild<QMenu *>(QStringLiteral("FileMenu"))->aboutToShow();
    auto *first = Form->findChild<QAction *>(QStringLiteral("RecentFile1"));
    QVERIFY(first);
    // Each entry carries its number as a keyboard mnemonic.
    QCOMPARE(first->text(), QStringLiteral("&1 League B"));
    QVERIFY(Form->findChild<QAction *>(QStringLiteral("RecentSeparator"))->isVisible());
    // Save is disabled because the open league is unmodified; Close is enabled.
    QVERIFY(!ActionById(*Form, TCommand::SaveLeague)->isEnabled());
    QVERIFY(ActionById(*Form, TCommand::CloseLeague)->isEnabled());

    // The third entry is League A; opening it moves it to the top.
    Form->findChild<QAction *>(QStringLiteral("RecentFile3"))->trigger();
    QCOMPARE(Form->Session().FileName(), paths[0]);
    QCOMPARE(list(), Texts({ "League A", "League B", "League D" }));

    // A lower limit takes effect with the next new file.
    Form->Preferences().MRUMax = 2;
    Open(paths[2]);
    // The list is cut to two: the new C, then A.
    QCOMPARE(list(), Texts({ "League C", "League A" }));
}

void TMainFormTest::recentlyUsedMissingFile()
{
    QStringList paths;
    // Opens A, B, C in turn, so the list reads C, B, A.
    for (const char *name : { "A", "B", "C" }) {
        TSmallLeague league;
        league.League.Name = QStringLiteral("League %1").arg(QLatin1String(name));
        paths << WriteLeague(QLatin1String(name) + QStringLiteral(".kvl"), league);
        Open(paths.constLast());
    }
    QVERIFY(QFile::remove(paths[1]));
    TMessageBoxes::ClearShown();
    emit Form->findChild<QMenu *>(QStringLiteral("FileMenu"))->aboutToShow();
    // The second entry is League B, whose file was just removed.
    Form->findChild<QAction *>(QStringLiteral("RecentFile2"))->trigger();
    QCOMPARE(TMessageBoxes::Shown().size(), 1);
    QCOMPARE(TMessageBoxes::Shown().constFirst().Text,
             QStringLiteral("The file you are attempting to open does not exist anymore.\n"
                            "It will be removed from the most recently used files list."));
    // The box leads to help topic 30.
    QCOMPARE(TMessageBoxes::Shown().constFirst().HelpTopic, 30);
    // B is dropped from the list, leaving C then A, and C stays open.
    QCOMPARE(Form->Preferences().MRUDepth, quint16(2));
    QCOMPARE(Form->Preferences().MRU[1].FileName, paths[2]);
    QCOMPARE(Form->Preferences().MRU[2].FileName, paths[0]);
    QCOMPARE(Form->Session().FileName(), paths[2]);
}

void TMainFormTest::closeAsksAboutUnsavedChanges()
{
    Open(LeaguePath);
    Form->Session().RenameTeam(1, QStringLiteral("Renamed"));
    TMessageBoxes::ClearShown();
    // The answer queued for the unsaved-changes question.
    TMessageBoxes::SetNextAnswer(QMessageBox::Cancel);
    ActionById(*Form, TCommand::CloseLeague)->trigger();
    QCOMPARE(TMessageBoxes::Shown().size(), 1);
    QCOMPARE(TMessageBoxes::Shown().constFirst().HelpTopic, 31);
    // The question has Ok, Cancel and Help buttons, with help topic 31.
    QCOMPARE(TMessageBoxes::Shown().constFirst().Buttons,
             QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help);
    // Cancel keeps the league open.
    QCOMPARE(Form->Session().FileName(), LeaguePath);

    // Ok closes the league and discards the change.
    TMessageBoxes::SetNextAnswer(QMessageBox::Ok);
    ActionById(*Form, TCommand::CloseLeague)->trigger();
    QVERIFY(Form->Session().FileName().isEmpty());
    QVERIFY(!Form->Session().Modified());
    QCOMPARE(Form->Caption(), QStringLiteral("Kelvora"));
    QVERIFY(!Form->Views().View(TViewKind::Teams)->isVisible());
    // With no league, the views and the left panel are hidden, as at start-up.
    QVERIFY(!Form->findChild<QFrame *>(QStringLiteral("LeftPanel"))->isVisible());
    QVERIFY(!ActionById(*Form, TCommand::SaveAsLeague)->isEnabled());
    QVERIFY(!Form->findChild<QMenu *>(QStringLiteral("SearchMenu"))->menuAction()->isVisible());
}

void TMainFormTest::exitAsksAboutUnsavedChanges()
{
    Open(LeaguePath);
    Form->Session().RenameTeam(1, QStringLiteral("Renamed"));
    TMessageBoxes::ClearShown();
    // Cancel at the exit question keeps the program running.
    TMessageBoxes::SetNextAnswer(QMessageBox::Cancel);
    ActionById(*Form, TCommand::ExitApplication)->trigger();
    QVERIFY(Form->isVisible());
    QVERIFY(!Form->Closing());
    QCOMPARE(TMessageBoxes::Shown().size(), 1);

    TMessageBoxes::SetNextAnswer(QMessageBox::Ok);
    ActionById(*Form, TCommand::ExitApplication)->trigger();
    // Ok hides the form and marks it closing.
    QVERIFY(!Form->isVisible());
    QVERIFY(Form->Closing());
    // The preferences are saved at exit, the recently used list with them.
    Settings->sync();
    const TPreferencesLoad saved = LoadPreferences(*Settings);
    // Only the league opened in this test is in the saved list.
    QCOMPARE(saved.Preferences.MRUDepth, quint16(1));
    QCOMPARE(saved.Preferences.MRU[1].FileName, LeaguePath);
}

void TMainFormTest::exitWithoutConfirmation()
{
    Open(LeaguePath);
    // With exit confirmation off, closing a modified league asks nothing either.
    Form->Preferences().ExitConfirm = false;
    Form->Session().RenameTeam(1, QStringLiteral("Renamed"));
    TMessageBoxes::ClearShown();
    ActionById(*Form, TCommand::CloseLeague)->trigger();
    QVERIFY(TMessageBoxes::Shown().isEmpty());
    QVERIFY(Form->Session().FileName().isEmpty());
}

void TMainFormTest::helpAnswerShowsTheBoxAgain()
{
    Open(LeaguePath);
    Form->Session().RenameTeam(1, QStringLiteral("Renamed"));
    TMessageBoxes::ClearShown();
    // Help first, then Cancel: the box is shown again after Help and the Cancel ends it.
    TMessageBoxes::SetNextAnswer(QMessageBox::Help);
    TMessageBoxes::SetNextAnswer(QMessageBox::Cancel);
    // Open on a modified league asks about the unsaved changes first; the Cancel stops the open
    // before any file dialog.
    ActionById(*Form, TCommand::OpenLeague)->trigger();
    QCOMPARE(TMessageBoxes::Shown().size(), 2);
    // The second box repeats the first word for word.
    QCOMPARE(TMessageBoxes::Shown().at(0).Text, TMessageBoxes::Shown().at(1).Text);
    QCOMPARE(Form->Session().FileName(), LeaguePath);
}

void TMainFormTest::confirmationLoop_data()
{
    using Button = QMessageBox::StandardButton;
    // The box's buttons, the queued answers, the expected result and how often the box is shown.
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QList<Button>>("answers");
    QTest::addColumn<Button>("result");
    QTest::addColumn<int>("passes");
    const QMessageBox::StandardButtons okHelp = QMessageBox::Ok | QMessageBox::Help;
    const QMessageBox::StandardButtons yesNoHelp
        = QMessageBox::Yes | QMessageBox::No | QMessageBox::Help;
    QTest::newRow("ok") << okHelp << QList<Button> { QMessageBox::Ok } << QMessageBox::Ok << 1;
    QTest::newRow("help, then ok")
        << okHelp << QList<Button> { QMessageBox::Help, QMessageBox::Ok } << QMessageBox::Ok << 2;
    // Closed by its frame (Cancel), a box without Cancel comes back.
    QTest::newRow("frame close on ok and help")
        << okHelp << QList<Button> { QMessageBox::Cancel, QMessageBox::Ok } << QMessageBox::Ok << 2;
    QTest::newRow("help twice, then no")
        << yesNoHelp << QList<Button> { QMessageBox::Help, QMessageBox::Help, QMessageBox::No }
        << QMessageBox::No << 3;
    // Without a Help button there is no loop.
    QTest::newRow("no help button")
        << QMessageBox::StandardButtons(QMessageBox::Ok) << QList<Button> { QMessageBox::Cancel }
        << QMessageBox::Cancel << 1;
}

void TMainFormTest::confirmationLoop()
{
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(QMessageBox::StandardButton, result);
    QFETCH(int, passes);
    TMessageBoxes::ClearShown();
    // Answers are queued in order, one for each time the box is shown.
    for (QMessageBox::StandardButton answer : answers)
        TMessageBoxes::SetNextAnswer(answer);
    // The answer returned is the last one given; Help answers only show the box again.
    QCOMPARE(ShowMessageBox(Form.get(), QStringLiteral("Question"), QMessageBox::Question, buttons,
                            THelpTopic::UnsavedChanges),
             result);
    // The number of times the box was shown.
    QCOMPARE(TMessageBoxes::Shown().size(), passes);
}

// ---------------------------------------------------------------- status line

void TMainFormTest::statusKindsAndBlinking()
{
    auto *icon = Form->findChild<QLabel *>(QStringLiteral("StatusIcon"));
    // A warning is put up, then information messages are turned off.
    Form->StatusLine().Show(QStringLiteral("first"), TStatusKind::Warning);
    Form->Preferences().ShowInfo = false;
    // With ShowInfo off, the information message is dropped and the warning stays.
    Form->StatusLine().Show(QStringLiteral("second"), TStatusKind::Information);
    QCOMPARE(Form->StatusLine().Text(), QStringLiteral("first"));
    QCOMPARE(Form->StatusLine().Kind(), TStatusKind::Warning);

    Form->StatusLine().Show(QStringLiteral("stop"), TStatusKind::Error);
    // The icon shown for an error, before any blink step.
    const QImage stopSign = icon->pixmap().toImage();
    const bool phase = Form->StatusLine().BlinkPhase();
    // Each blink step flips the phase.
    Form->StatusLine().BlinkStep();
    QCOMPARE(Form->StatusLine().BlinkPhase(), !phase);
    const QImage afterFirst = icon->pixmap().toImage();
    Form->StatusLine().BlinkStep();
    const QImage afterSecond = icon->pixmap().toImage();
    QVERIFY(afterFirst != afterSecond);
    // Two steps give two different icons, one of which is the error icon.
    QVERIFY(afterFirst == stopSign || afterSecond == stopSign);
    QCOMPARE(Form->StatusLine().Text(), QStringLiteral("stop"));

    // Search messages do not blink by default.
    Form->StatusLine().Show(QStringLiteral("found"), TStatusKind::Search);
    // The icon for a search message, which must not change on a blink step.
    const QImage glass = icon->pixmap().toImage();
    Form->StatusLine().BlinkStep();
    QCOMPARE(icon->pixmap().toImage(), glass);
}

// ---------------------------------------------------------------- search

void TMainFormTest::searchStepsThroughResults()
{
    Open(LeaguePath);
    // Charlie is sought in teams and scores, not forecasts: one team row and two score rows, three
    // results.
    RunFind(QStringLiteral("Charlie"), true, true, false);
    QCOMPARE(Form->CurrentSearchResult(), 1);
    QCOMPARE(Form->Views().Shown(), TViewKind::Teams);
    QCOMPARE(Form->StatusLine().Kind(), TStatusKind::Search);
    QCOMPARE(Form->StatusLine().Text(),
             QStringLiteral("Searching done, result 1 of 3 is currently "
                            "highlighted. Hit F3 for the next result."));
    const QList<int> teamRows = SelectedRows(Form->Views().View(TViewKind::Teams));
    QCOMPARE(teamRows.size(), 1);
    // The first word of the selected row is the team name.
    QCOMPARE(Form->Views()
                 .Model(TViewKind::Teams)
                 ->RowText(teamRows.constFirst())
                 .section(QLatin1Char(' '), 0, 0),
             QStringLiteral("Charlie"));

    QAction *findNext = ActionById(*Form, TCommand::FindNext);
    QVERIFY(findNext->isEnabled());
    findNext->trigger();
    // The second result is in the Scores view, which is now shown.
    QCOMPARE(Form->Views().Shown(), TViewKind::Scores);
    QCOMPARE(Form->StatusLine().Text(),
             QStringLiteral("Searching done, result 2 of 3 is currently "
                            "highlighted. Hit F3 for the next result."));
    // Scores are searched in their displayed order: round 2 first.
    const TViewModel *scores = Form->Views().Model(TViewKind::Scores);
    QList<int> charlieRows;
    for (int r = 0; r < scores->rowCount(); ++r) {
        if (scores->RowText(r).contains(QStringLiteral("Charlie")))
            charlieRows << r;
    }
    QCOMPARE(charlieRows.size(), 2);
    // Round 2 fills rows 0 and 1 of the opening Scores sort, so the first Charlie score row must
    // be one of them.
    QVERIFY(charlieRows[0] < 2);
    QCOMPARE(SelectedRows(Form->Views().View(TViewKind::Scores)), QList<int>({ charlieRows[0] }));
    findNext->trigger();
    QCOMPARE(Form->StatusLine().Text(),
             QStringLiteral("Searching done, result 3 of 3 is currently highlighted. "));
    QCOMPARE(SelectedRows(Form->Views().View(TViewKind::Scores)), QList<int>({ charlieRows[1] }));
    findNext->trigger();
    // A Find Next past the last result ends the search: no result, empty status line.
    QCOMPARE(Form->CurrentSearchResult(), 0);
    QCOMPARE(Form->StatusLine().Text(), QString());
    QCOMPARE(Form->StatusLine().Kind(), TStatusKind::None);
    // The Search menu updates its actions only when it is about to show.
    emit Form->menuBar()->findChild<QMenu *>(QStringLiteral("SearchMenu"))->aboutToShow();
    QVERIFY(!findNext->isEnabled());
}

void TMainFormTest::searchMessages()
{
    Open(LeaguePath);
    TMessageBoxes::ClearShown();
    // Letter case counts.
    RunFind(QStringLiteral("charlie"), true, true, true);
    QCOMPARE(Form->CurrentSearchResult(), 0);
    QCOMPARE(TMessageBoxes::Shown().size(), 1);
    QCOMPARE(TMessageBoxes::Shown().constFirst().Text,
             QStringLiteral("No entries were found that matched your search criteria."));
    QCOMPARE(TMessageBoxes::Shown().constFirst().Kind, QMessageBox::Information);
    // The box leads to help topic 32.
    QCOMPARE(TMessageBoxes::Shown().constFirst().HelpTopic, 32);

    // An empty text, or no group, keeps the window open with an error.
    for (const auto &[text, any] :
         { std::pair { QString(), true }, std::pair { QStringLiteral("Bravo"), false } }) {
        TMessageBoxes::ClearShown();
        bool stayedOpen = false;
        // Structured bindings cannot be captured by a lambda before C++20, so text and any are
        // copied into init-captures. stayedOpen is captured by reference and read after trigger()
        // returns.
        QTimer::singleShot(0, Form.get(), [&, text = text, any = any] {
            auto *dialog = Form->findChild<TSearchForm *>();
            dialog->findChild<QLineEdit *>(QStringLiteral("FindLabeledEdit"))->setText(text);
            for (const char *box : { "TeamsCheckBox", "ScoresCheckBox", "ForecastsCheckBox" })
                dialog->findChild<QCheckBox *>(QLatin1String(box))->setChecked(any);
            // Find is called directly; the dialog's visibility afterwards shows whether it stayed
            // open.
            dialog->FindButtonClick();
            stayedOpen = dialog->isVisible();
            // Cancel closes the dialog so trigger() can return.
            dialog->CancelButtonClick();
        });
        ActionById(*Form, TCommand::Find)->trigger();
        QVERIFY(stayedOpen);
        QCOMPARE(TMessageBoxes::Shown().size(), 1);
        QCOMPARE(TMessageBoxes::Shown().constFirst().Text,
                 QStringLiteral("Please specify search term and at least one group of data to "
                                "search in."));
        // The input error box has only an Ok button.
        QCOMPARE(TMessageBoxes::Shown().constFirst().Buttons, QMessageBox::Ok);
        QCOMPARE(Form->CurrentSearchResult(), 0);
    }
}

void TMainFormTest::searchAcrossCells()
{
    Open(LeaguePath);
    // A round number, a space and the home team: adjacent cells match.
    RunFind(QStringLiteral("2003 1 alpha"), false, true, false);
    QCOMPARE(Form->CurrentSearchResult(), 1);
    QCOMPARE(Form->StatusLine().Text(),
             QStringLiteral("Searching done, result 1 of 1 is currently highlighted. "));
    // The digit 1 is in every score row (dates, rounds or results).
    RunFind(QStringLiteral("1"), false, true, false);
    // One result per row: the four score rows each contain a 1.
    QVERIFY(Form->StatusLine().Text().contains(QStringLiteral("result 1 of 4 ")));
}

// ---------------------------------------------------------------- help

void TMainFormTest::helpWindowShowsTopics()
{
    // An unknown topic number opens no help window.
    ShowHelpTopic(static_cast<THelpTopic>(9999));
    QVERIFY(!HelpWindow() || !HelpWindow()->isVisible());
    // The rest needs the help pages on disk.
    if (!QFile::exists(HelpTopicPath(15)))
        QSKIP("the program was built without its help pages");
    Open(LeaguePath);
    // F1 pressed in the search dialog asks for its help topic, then the dialog is closed.
    QTimer::singleShot(0, Form.get(), [&] {
        auto *dialog = Form->findChild<TSearchForm *>();
        QTest::keyClick(dialog, Qt::Key_F1);
        dialog->CancelButtonClick();
    });
    ActionById(*Form, TCommand::Find)->trigger();
    QVERIFY(HelpWindow() && HelpWindow()->isVisible());
    // The search dialog's topic is 15.
    QCOMPARE(HelpWindow()->CurrentTopic(), 15);
    // Switching to the Teams view closes the help.
    ActionById(*Form, TCommand::TeamsView)->trigger();
    QVERIFY(!HelpWindow()->isVisible());
}

int main(int argc, char *argv[])
{
    // Qt wants a private runtime folder; keep it out of the user's.
    QTemporaryDir runtime;
    // Set before QApplication is built, since Qt reads it at start-up; the folder is removed when
    // runtime goes out of scope after the tests.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication app(argc, argv);
    TMainFormTest test;
    // Runs every private slot of the test object in declaration order and returns the number of
    // failures.
    return QTest::qExec(&test, argc, argv);
}

#include "main_form_test.moc"
