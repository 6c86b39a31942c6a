// The main window's editing commands as a user reaches them: keys on the views,
// the Edit menu, the views' popup menus and the header, with the real dialogs
// answered by typing into them.
#include "app/edit/add_edit_match_form.h"
#include "app/edit/add_edit_team_form.h"
#include "app/edit/league_setup_form.h"
#include "app/forecast/fcast_progress_form.h"
#include "app/forecast/forecast_recalc_progress_form.h"
#include "app/main/file_dialog.h"
#include "app/main/help.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/main/view_model.h"
#include "app_fixtures.h"
#include "core/league/league_file.h"
#include "desktop_screen.h"
#include "dialog_watch.h"
#include "support/main_window_fixture.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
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

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

using namespace kelvora;
using namespace kelvora::testing;
using namespace Qt::StringLiterals;

namespace {

// Whether `command` opens a dialog (which is then cancelled).
bool OpensDialog(QWidget *owner, const std::function<void()> &command)
{
    // The handler does nothing with the dialog; the flag that the watch sets through `seen` is the
    // only report. The watch is set up before the command runs because a modal dialog opened by
    // the command does not return until it closes.
    bool seen = false;
    QPointer<QTimer> watch = WhenShown<QDialog>(
        owner, [](QDialog *) {}, &seen);
    command();
    QCoreApplication::processEvents();
    // Deleting through the QPointer works whether or not the watch is still alive: if the timer is
    // already gone, data() is null and the delete does nothing. A watch whose command opened no
    // dialog is removed here so that it cannot catch a dialog shown later.
    delete watch.data();
    return seen;
}

// Replaces the whole text of an edit box by typing, as a user does.
void TypeInto(QWidget *edit, const QString &text)
{
    // Focus and select-all come first so that the single Backspace clears the whole old text, as a
    // user replacing a value would. A widget that is neither a line edit nor a spin box gets no
    // selection, so its Backspace removes one character only.
    edit->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        line->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(edit))
        spin->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar c : text) {
        // ASCII characters go through keyClick, which turns them into real key codes. Any other
        // character, such as the Cyrillic letters typed in cyrillicNamesCompareAsUnicode, is sent
        // as Key_unknown carrying the character as its text, so the widget still inserts it.
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Looks up a widget of type T anywhere below `dialog` by its object name. A missing name is logged
// with that name, so a renamed widget shows in the output, and null is returned as it is.
template<typename T> T *Child(QWidget *dialog, const char *name)
{
    T *child = dialog->findChild<T *>(QLatin1String(name));
    if (!child)
        qWarning("no child %s", name);
    return child;
}

// Picks home and away team by their first letters, as a user does with the
// combo boxes' keys. Each box leaves out the other's team, so the keys are
// pressed twice to get past a team the other box held at first.
void ChooseTeams(QWidget *dialog, Qt::Key home, Qt::Key away)
{
    // These lookups log nothing on failure, unlike Child.
    auto *homeBox = dialog->findChild<QComboBox *>(QStringLiteral("HomeComboBox"));
    auto *awayBox = dialog->findChild<QComboBox *>(QStringLiteral("AwayComboBox"));
    // Two rounds of presses. On the second round each key lands after the other box has already
    // moved off the wanted team, so that team is no longer left out of the list.
    for (int pass = 0; pass < 2; ++pass) {
        QTest::keyClick(homeBox, home);
        QTest::keyClick(awayBox, away);
    }
}

void ClickOk(QWidget *dialog)
{
    // Clicking the button with the mouse runs the same handlers a user's click would, including
    // any check the dialog makes before it closes.
    QTest::mouseClick(Child<QPushButton>(dialog, "OkButton"), Qt::LeftButton);
}

void ClickCancel(QWidget *dialog)
{
    // A real click on the dialog's Cancel button, found by its object name.
    QTest::mouseClick(Child<QPushButton>(dialog, "CancelButton"), Qt::LeftButton);
}

// What a test compares of a league before and after: teams, entries in list
// order with their percentages, name and points.
QString Dump(const TMainForm &form)
{
    // Every closed session dumps to the same word, so two closed states compare equal and differ
    // from any open league.
    if (!form.Session().IsOpen())
        return QStringLiteral("closed");
    const TLeague &league = form.Session().League();
    // First line: name|description|win/draw/lose points|team count. For example, a league named
    // Season with an empty description, points 3, 1 and 0 and four teams gives "Season||3/1/0|4".
    QString text = QStringLiteral("%1|%2|%3/%4/%5|%6\n")
                       .arg(league.Name, league.Description)
                       .arg(league.WinPoints)
                       .arg(league.DrawPoints)
                       .arg(league.LosePoints)
                       .arg(league.TeamCount);
    // Teams are numbered from 1 to TeamCount, each as number:name:position, so a renumbering after
    // a deletion shows up in the dump.
    for (int t = 1; t <= league.TeamCount; ++t)
        text += QStringLiteral("%1:%2:%3\n")
                    .arg(t)
                    .arg(league.Teams[t].Name)
                    .arg(league.Teams[t].Position);
    // Entries appear in the order of Matches(). A change in order alone makes two dumps differ,
    // which is why the file round trip compares SortedDump instead.
    for (const TMatchEntry &e : form.Session().Matches()) {
        text += QStringLiteral("%1.%2.%3 r%4 %5-%6 %7:%8 %9/%10/%11\n")
                    .arg(e.Day)
                    .arg(e.Month)
                    .arg(e.Year)
                    .arg(e.Round)
                    .arg(e.HomeTeam)
                    .arg(e.AwayTeam)
                    .arg(e.HomeGoals)
                    .arg(e.AwayGoals)
                    .arg(e.HomeWinPct)
                    .arg(e.DrawPct)
                    .arg(e.AwayWinPct);
    }
    return text;
}

// The entry of this round and teams; played entries move within the list when
// the ratings are refreshed, so tests find them by what they hold.
const TMatchEntry *EntryOf(const TMainForm &form, int round, int home, int away)
{
    // A second matching entry sets the result back to null. A pair of twins therefore gives null
    // rather than either one, and editActsOnTheSelectedTwin relies on a non-null result to know
    // that exactly one entry of the pair is in the round asked for.
    const TMatchEntry *found = nullptr;
    for (const TMatchEntry &e : form.Session().Matches()) {
        if (e.Round == round && e.HomeTeam == home && e.AwayTeam == away)
            found = found ? nullptr : &e;
    }
    // Null when no entry has this round, home team and away team.
    return found;
}

// The dump with its lines sorted: the file keeps the entries, not their order.
QString SortedDump(const TMainForm &form)
{
    // The trailing newline leaves an empty last element, which sorts first. Both sides of a
    // comparison get the same treatment, so the empty element does no harm.
    QStringList lines = Dump(form).split(QLatin1Char('\n'));
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

int CountShown(int helpTopic)
{
    // Counts the boxes recorded since the last ClearShown that carry this help topic. init and
    // OpenLeague clear the record, so a test counts only what its own steps showed.
    int n = 0;
    for (const TShownMessage &m : TMessageBoxes::Shown())
        n += m.HelpTopic == helpTopic ? 1 : 0;
    return n;
}

// The help topic of the question the recalculation policy asks.
constexpr int RecalcQuestion = 22;

QString Utf8(const char *text)
{
    // The byte strings in these tests are UTF-8. Reading them through fromUtf8 makes the QString
    // hold the letters the bytes encode, not one Latin-1 character per byte.
    return QString::fromUtf8(text);
}

// How a command is reached.
enum class TWay
{
    // A key pressed on the view itself: Ins to add, F2 to edit, Delete to delete.
    Key,
    // The main window's Edit menu, opened from the menu bar and clicked with the mouse.
    EditMenu,
    // The view's own context menu, opened over its current row.
    Popup,
};

} // namespace

// Registers the two enums so that addColumn and QFETCH accept them as test data columns.
Q_DECLARE_METATYPE(TViewKind)
Q_DECLARE_METATYPE(TWay)

class TEditingTest final : public QObject, private TMainWindowFixture
{
    Q_OBJECT

private slots:
    // Runs once before all tests; each test then gets a new main window from init.
    void initTestCase();
    // Runs before each test function and for each data row.
    void init();
    // Runs after each test function and data row, including after a failure in the test.
    void cleanup();

    void addTeam_data();
    void addTeam();
    void renameTeam_data();
    void renameTeam();
    void deleteAsks_data();
    void deleteAsks();
    void editMenuFollowsViewAndSelection_data();
    void editMenuFollowsViewAndSelection();
    void focusedUnselectedRowIsNotDeleted();
    void addNeedsRoomAndTwoTeams();
    void fullLeagueSaysWhyAddIsOff();
    void newEntryProposesItsRound_data();
    void newEntryProposesItsRound();
    void setupStartsInTheNameOfANewLeague();
    void undoAndRedoSayWhichStep();
    void longTeamNamesAreCutShortWithAToolTip();
    void addAndEditEntries_data();
    void addAndEditEntries();
    void twinsInNonAsciiCase();
    void unicodeNameSurvivesOk();
    void cyrillicNamesCompareAsUnicode();
    void editActsOnTheSelectedTwin();
    void forecastThatGetsAResult();
    void leagueSetup_data();
    void leagueSetup();
    void newLeagueThroughSetup();
    void undoAndRedo_data();
    void undoAndRedo();
    void undoBringsBackClearedForecasts();
    void noDrawRuleRefusedWithDraws();
    void createEditSaveReopen();

private:
    void OpenLeague(const TLeague &league, const TMatchList &matches);
    void OpenSmallLeague();
    void ShowView(TViewKind kind);
    // Both go through Form, so they are valid only between init and the end of the test.
    QTreeView *View(TViewKind kind) const { return Form->Views().View(kind); }
    const TViewModel *Model(TViewKind kind) const { return Form->Views().Model(kind); }
    // Clicks a row (with Ctrl: adds it to the selection).
    void ClickRow(TViewKind kind, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void PressOnView(TViewKind kind, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void PressOnForm(QKeyCombination key);
    // Opens the Edit menu and clicks the item, as a user does.
    void ClickEditMenu(const char *objectName);
    // Opens the view's popup menu over its current row and clicks the item.
    void ClickPopup(TViewKind kind, const char *objectName);
    void Reach(TWay way, TViewKind kind, Qt::Key key, const char *menuItem, const char *popupItem);
    // Row in the teams view of the first team with exactly this name, or -1 if there is none.
    int RowOfTeamNamed(const QString &name) const;
    // Row whose entry is this very object, compared by address, or -1.
    int RowOfEntry(TViewKind kind, const TMatchEntry *entry) const;
    // Sorted row numbers of the fully selected rows.
    std::vector<int> SelectedRows(TViewKind kind) const;
    // The caption carries the step's name, for example "&Undo Add Team", and is just "&Undo" when
    // there is nothing to undo.
    QString Undo() const { return Form->Action(TCommand::Undo)->text(); }
    QString Redo() const { return Form->Action(TCommand::Redo)->text(); }

    // The file the last OpenLeague wrote and opened; newLeagueThroughSetup checks that a cancelled
    // new league leaves the session on it.
    QString LeaguePath;
};

void TEditingTest::initTestCase()
{
    // One-time setup for the whole program run, before any window exists.
    StartTestProgram();
}

void TEditingTest::init()
{
    // Each test starts with a fresh folder; QVERIFY stops the test here if it cannot be made.
    QVERIFY(StartFolder());
    // A new main window for each test, so no selection, history or preference carries over from
    // the test before.
    Form = std::make_unique<TMainForm>(FormOptions());
    // The progress windows' animations run without waiting.
    TFCastProgressForm::SetPauseDuration(std::chrono::milliseconds::zero());
    TForecastRecalcProgressForm::SetSweepPause(std::chrono::milliseconds::zero());
    // longTeamNamesAreCutShortWithAToolTip checks that every column fits inside the view, so the
    // window size is part of what that test judges.
    Form->resize(1000, 700);
    Form->show();
    Form->activateWindow();
    // Keys, menus and tool tips act on the active window, so the tests wait until the form has
    // actually become active.
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    // Set after the first showing, which reads the preferences.
    // The recalculation asks (its question is what the tests look for) and
    // the unanswered question clears the forecasts; no window follows it.
    Form->Preferences().FCastRecalc = TRecalcPolicy::Ask;
    Form->Preferences().FCastRecalcFirst = false;
}

void TEditingTest::cleanup()
{
    // Every scripted answer must have found its box; none may answer the next
    // test's boxes.
    int unused = 0;
    // Each call uses up one scripted answer still waiting. The loop stops at the first No, which
    // an unscripted box returns, so `unused` counts the answers no dialog took.
    while (TMessageBoxes::Ask(nullptr, QString(), QMessageBox::NoIcon,
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok, std::nullopt)
           != QMessageBox::No)
        ++unused;
    // Clears the record of shown boxes so the next test starts with none.
    TMessageBoxes::ClearShown();
    // The leftover answers have already been drained above, so a failure here does not pass them
    // on to the next test's boxes.
    QCOMPARE(unused, 0);
    Finish();
}

void TEditingTest::OpenLeague(const TLeague &league, const TMatchList &matches)
{
    // Every call writes to the same path, so a second OpenLeague in one test, as in
    // addNeedsRoomAndTwoTeams, replaces the first file.
    LeaguePath = Dir->filePath(QStringLiteral("league.kvl"));
    // A small solid picture is stored with the league so the file has one to load.
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    WriteLeagueFile(league, matches, picture, LeaguePath);
    QVERIFY(Form->OpenLeagueFile(LeaguePath));
    // A league just opened from file must not count as changed; the tests compare Modified against
    // this starting point.
    QVERIFY(!Form->Session().Modified());
    // Whatever boxes opening the file showed are forgotten, so the counts in the test cover only
    // its own steps.
    TMessageBoxes::ClearShown();
}

void TEditingTest::OpenSmallLeague()
{
    // The default small league has four teams (Alpha, Bravo, Charlie and Delta), played rounds 1
    // and 2, and forecasts for rounds 3 and 4.
    const TSmallLeague small;
    OpenLeague(small.League, small.Matches);
}

void TEditingTest::ShowView(TViewKind kind)
{
    // Ctrl+Alt+T, S or F switches the main window to the teams, scores or forecasts view; any kind
    // other than Teams or Scores gets F.
    const Qt::Key key = kind == TViewKind::Teams ? Qt::Key_T
        : kind == TViewKind::Scores              ? Qt::Key_S
                                                 : Qt::Key_F;
    PressOnForm(Qt::CTRL | Qt::ALT | key);
    QCOMPARE(Form->Views().Shown(), kind);
}

void TEditingTest::ClickRow(TViewKind kind, int row, Qt::KeyboardModifiers modifiers)
{
    QTreeView *view = View(kind);
    // Column 0 of the row. The view scrolls it into sight first so that visualRect gives a point
    // inside the viewport.
    const QModelIndex index = Model(kind)->index(row, 0);
    view->scrollTo(index);
    // With Ctrl held, the click toggles the row in the selection and makes it current, which lets
    // the tests build multiple selections or empty one.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                      view->visualRect(index).center());
}

void TEditingTest::PressOnView(TViewKind kind, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The key goes straight to the view with focus on it, so the view's own key handling and the
    // window's shortcuts both see a focused view.
    Activate();
    View(kind)->setFocus();
    QTest::keyClick(View(kind), key, modifiers);
    // Lets the queued reactions to the key, such as dialogs and view refreshes, run before the
    // test checks the results.
    QCoreApplication::processEvents();
}

void TEditingTest::PressOnForm(QKeyCombination key)
{
    Activate();
    // Sent to the form rather than a view, for the window-wide shortcuts: undo, redo, save, new,
    // close and the view switches.
    QTest::keyClick(Form.get(), key.key(), key.keyboardModifiers());
    QCoreApplication::processEvents();
}

void TEditingTest::ClickEditMenu(const char *objectName)
{
    Activate();
    auto *menu = Form->findChild<QMenu *>(QStringLiteral("EditMenu"));
    QVERIFY(menu);
    // Setting the menu bar's active action opens the menu as a click on its title would; QTRY
    // waits up to two seconds for it to pop up.
    Form->menuBar()->setActiveAction(menu->menuAction());
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
    QAction *action = Form->Action(QLatin1String(objectName));
    // A disabled item would take the click and do nothing; checking first makes the failure name
    // the item.
    QVERIFY2(action->isEnabled(), objectName);
    // Clicks the middle of the item's rectangle inside the open menu.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QCoreApplication::processEvents();
}

void TEditingTest::ClickPopup(TViewKind kind, const char *objectName)
{
    Activate();
    // Each view has its own popup menu object; anything other than Teams or Scores is taken as the
    // forecasts view.
    const char *popupName = kind == TViewKind::Teams ? "TeamsPopupMenu"
        : kind == TViewKind::Scores                  ? "ScoresPopupMenu"
                                                     : "ForecastsPopupMenu";
    auto *menu = Form->findChild<QMenu *>(QLatin1String(popupName));
    QVERIFY(menu);
    QTreeView *view = View(kind);
    const QRect current = view->visualRect(view->currentIndex());
    // With no current row the menu is asked for near the view's top left corner, as a right-click
    // on empty space would.
    const QPoint at = current.isValid() ? current.center() : QPoint(20, 20);
    // Emits the view's request signal, as a right-click over that point would, and the test then
    // waits for the popup to show.
    emit view->customContextMenuRequested(at);
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
    QAction *action = Form->Action(QLatin1String(objectName));
    QVERIFY2(action->isEnabled(), objectName);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QCoreApplication::processEvents();
}

void TEditingTest::Reach(TWay way, TViewKind kind, Qt::Key key, const char *menuItem,
                         const char *popupItem)
{
    // Only the argument that belongs to the chosen way is used; the other two are ignored.
    switch (way) {
    case TWay::Key:
        PressOnView(kind, key);
        break;
    case TWay::EditMenu:
        ClickEditMenu(menuItem);
        break;
    case TWay::Popup:
        ClickPopup(kind, popupItem);
        break;
    }
}

int TEditingTest::RowOfTeamNamed(const QString &name) const
{
    const TViewModel *model = Model(TViewKind::Teams);
    for (int r = 0; r < model->rowCount(); ++r) {
        // Model rows hold a team number, which indexes the league's 1-based Teams table.
        if (Form->Session().League().Teams[model->Row(r).Team].Name == name)
            return r;
    }
    return -1;
}

int TEditingTest::RowOfEntry(TViewKind kind, const TMatchEntry *entry) const
{
    const TViewModel *model = Model(kind);
    // Entries are matched by address, so a pointer taken before the list changes may no longer
    // match any row.
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->Row(r).Entry == entry)
            return r;
    }
    return -1;
}

std::vector<int> TEditingTest::SelectedRows(TViewKind kind) const
{
    std::vector<int> rows;
    // selectedRows() lists rows whose every column is selected; sorting makes the result
    // independent of the order of the clicks.
    for (const QModelIndex &index : View(kind)->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// ---------------------------------------------------------------- teams

void TEditingTest::addTeam_data()
{
    QTest::addColumn<TWay>("way");
    QTest::newRow("Ins") << TWay::Key;
    QTest::newRow("Edit menu") << TWay::EditMenu;
    QTest::newRow("popup menu") << TWay::Popup;
}

void TEditingTest::addTeam()
{
    QFETCH(TWay, way);
    OpenSmallLeague();
    ShowView(TViewKind::Teams);
    // A selected row first, so the add command runs with a non-empty selection in the view.
    ClickRow(TViewKind::Teams, 0);
    bool seen = false;
    WhenShown<TAddEditTeamForm>(
        Form.get(),
        [](TAddEditTeamForm *dialog) {
            // The name is typed with spaces around it; the team that results is named "Echo", so
            // the spaces are trimmed away.
            TypeInto(Child<QLineEdit>(dialog, "TeamNameLabeledEdit"), QStringLiteral("  Echo  "));
            // Return in the name box accepts the dialog as its default button would.
            QTest::keyClick(Child<QLineEdit>(dialog, "TeamNameLabeledEdit"), Qt::Key_Return);
        },
        &seen);
    Reach(way, TViewKind::Teams, Qt::Key_Insert, "AddMenu", "AddTeamMenu");
    QVERIFY(seen);

    // The small league has four teams; the new one becomes number 5.
    QCOMPARE(int(Form->Session().League().TeamCount), 5);
    QCOMPARE(Form->Session().League().Teams[5].Name, QStringLiteral("Echo"));
    QCOMPARE(Form->StatusLine().Text(), QStringLiteral("Team has been added successfully"));
    QCOMPARE(Form->StatusLine().Kind(), TStatusKind::Information);
    // Only the new team's row is selected and current, wherever the view sorts it.
    QCOMPARE(SelectedRows(TViewKind::Teams), std::vector<int> { RowOfTeamNamed(u"Echo"_s) });
    QCOMPARE(View(TViewKind::Teams)->currentIndex().row(), RowOfTeamNamed(u"Echo"_s));
    QCOMPARE(Form->focusWidget(), View(TViewKind::Teams));
    QVERIFY(Form->Session().Modified());
    QVERIFY(Form->Session().UserEdited());
    QCOMPARE(Undo(), QStringLiteral("&Undo Add Team"));

    // Cancel adds nothing: the dialog must have opened, and closing it changes nothing.
    const QString before = Dump(*Form);
    seen = false;
    // ClickCancel itself is the handler: the dialog opens and is closed at once.
    WhenShown<TAddEditTeamForm>(Form.get(), ClickCancel, &seen);
    PressOnView(TViewKind::Teams, Qt::Key_Insert);
    QVERIFY(seen);
    QCOMPARE(Dump(*Form), before);
    // The undo caption still names the earlier add, so the cancelled dialog left no step in the
    // history.
    QCOMPARE(Undo(), QStringLiteral("&Undo Add Team"));
}

void TEditingTest::renameTeam_data()
{
    // An int column rather than TWay, because the key ways are F2, Enter and a double click, which
    // TWay does not tell apart.
    QTest::addColumn<int>("way");
    // 0 F2, 1 Enter, 2 double click, 3 Edit menu, 4 popup menu.
    for (int way = 0; way < 5; ++way)
        QTest::newRow(qPrintable(QStringLiteral("way %1").arg(way))) << way;
}

void TEditingTest::renameTeam()
{
    QFETCH(int, way);
    OpenSmallLeague();
    ShowView(TViewKind::Teams);
    const int row = RowOfTeamNamed(QStringLiteral("Charlie"));
    ClickRow(TViewKind::Teams, row);
    // The team's number is taken before the rename; its row may move once the name changes, but
    // the number stays the same.
    const int team = Model(TViewKind::Teams)->Row(row).Team;
    bool seen = false;
    WhenShown<TAddEditTeamForm>(
        Form.get(),
        [](TAddEditTeamForm *dialog) {
            auto *edit = Child<QLineEdit>(dialog, "TeamNameLabeledEdit");
            QCOMPARE(edit->text(), QStringLiteral("Charlie"));
            // The dialog opens with the whole old name selected, so typing replaces it at once.
            QCOMPARE(edit->selectedText(), QStringLiteral("Charlie"));
            TypeInto(edit, QStringLiteral("Chelsea"));
            ClickOk(dialog);
        },
        &seen);
    switch (way) {
    case 0:
        PressOnView(TViewKind::Teams, Qt::Key_F2);
        break;
    case 1:
        PressOnView(TViewKind::Teams, Qt::Key_Return);
        break;
    case 2: {
        QTreeView *view = View(TViewKind::Teams);
        // Double-clicks the middle of the team's row in the view's viewport.
        const QPoint at = view->visualRect(Model(TViewKind::Teams)->index(row, 0)).center();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        break;
    }
    case 3:
        // The Edit menu item's object name is used as it stands.
        ClickEditMenu("EditMenuM");
        break;
    case 4:
        ClickPopup(TViewKind::Teams, "EditTeamMenu");
        break;
    }
    QVERIFY(seen);
    QCOMPARE(Form->Session().League().Teams[team].Name, QStringLiteral("Chelsea"));
    QCOMPARE(Form->StatusLine().Text(), QStringLiteral("Team name has been changed successfully"));
    QCOMPARE(SelectedRows(TViewKind::Teams),
             std::vector<int> { RowOfTeamNamed(QStringLiteral("Chelsea")) });
    QVERIFY(Form->Session().Modified());
    QCOMPARE(Undo(), QStringLiteral("&Undo Rename Team"));
    // Matches refer to the team by number and keep it.
    int entries = 0;
    // Charlie appears in four entries of the small league; still counting four under its number
    // after the rename shows the entries keep pointing at the team.
    for (const TMatchEntry &e : Form->Session().Matches())
        entries += e.HomeTeam == team || e.AwayTeam == team ? 1 : 0;
    QCOMPARE(entries, 4);
}

// ---------------------------------------------------------------- delete

void TEditingTest::deleteAsks_data()
{
    QTest::addColumn<TViewKind>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("undo");

    // %1 is filled with "this team" or "these 2 teams", depending on how many rows are selected.
    const QString team
        = QStringLiteral("Are you sure you wish to permanently remove %1 from the league?\n"
                         "All associated score and forecast entries will be removed as well!");
    const QString entry = QStringLiteral("Are you sure you wish to permanently remove %1?");
    const auto ok = QMessageBox::Ok;
    const auto cancel = QMessageBox::Cancel;
    // Columns in order: view, rows selected, confirmation on, scripted answer, expected text, help
    // topic, status line, undo caption.
    QTest::newRow("one team") << TViewKind::Teams << 1 << true << ok << team.arg(u"this team"_s)
                              << 25 << u"Team has been deleted successfully"_s
                              << u"&Undo Delete Team"_s;
    QTest::newRow("two teams") << TViewKind::Teams << 2 << true << ok
                               << team.arg(u"these 2 teams"_s) << 25
                               << u"2 teams have been deleted successfully"_s
                               << u"&Undo Delete 2 Teams"_s;
    // A cancelled deletion leaves the status line empty and the undo caption bare, so no step was
    // added.
    QTest::newRow("teams cancelled") << TViewKind::Teams << 2 << true << cancel
                                     << team.arg(u"these 2 teams"_s) << 25 << u""_s << u"&Undo"_s;
    // With confirmation off the answer and topic are never used; Cancel and -1 only fill the
    // columns.
    QTest::newRow("teams unasked")
        << TViewKind::Teams << 1 << false << cancel << QString() << -1
        << u"Team has been deleted successfully"_s << u"&Undo Delete Team"_s;
    QTest::newRow("one score") << TViewKind::Scores << 1 << true << ok
                               << entry.arg(u"this score entry"_s) << 10
                               << u"Score entry has been deleted successfully"_s
                               << u"&Undo Delete Score"_s;
    QTest::newRow("three scores") << TViewKind::Scores << 3 << true << ok
                                  << entry.arg(u"these 3 score entries"_s) << 10
                                  << u"3 score entries have been deleted successfully"_s
                                  << u"&Undo Delete 3 Scores"_s;
    QTest::newRow("scores cancelled")
        << TViewKind::Scores << 1 << true << cancel << entry.arg(u"this score entry"_s) << 10
        << u""_s << u"&Undo"_s;
    QTest::newRow("scores unasked")
        << TViewKind::Scores << 2 << false << cancel << QString() << -1
        << u"2 score entries have been deleted successfully"_s << u"&Undo Delete 2 Scores"_s;
    QTest::newRow("one forecast") << TViewKind::Forecasts << 1 << true << ok
                                  << entry.arg(u"this forecast entry"_s) << 26
                                  << u"Forecast entry has been deleted successfully"_s
                                  << u"&Undo Delete Forecast"_s;
    QTest::newRow("two forecasts")
        << TViewKind::Forecasts << 2 << true << ok << entry.arg(u"these 2 forecast entries"_s) << 26
        << u"2 forecast entries have been deleted successfully"_s << u"&Undo Delete 2 Forecasts"_s;
    QTest::newRow("forecasts cancelled")
        << TViewKind::Forecasts << 2 << true << cancel << entry.arg(u"these 2 forecast entries"_s)
        << 26 << u""_s << u"&Undo"_s;
    QTest::newRow("forecasts unasked")
        << TViewKind::Forecasts << 1 << false << cancel << QString() << -1
        << u"Forecast entry has been deleted successfully"_s << u"&Undo Delete Forecast"_s;
}

void TEditingTest::deleteAsks()
{
    QFETCH(TViewKind, kind);
    QFETCH(int, count);
    QFETCH(bool, confirm);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, question);
    QFETCH(int, topic);
    QFETCH(QString, status);
    QFETCH(QString, undo);

    TPreferences &prefs = Form->Preferences();
    // One chained assignment sets the confirmation preference for all three views.
    prefs.DelTConfirm = prefs.DelSConfirm = prefs.DelFConfirm = confirm;
    // Keep the forecasts whatever the change: only the deletion is looked at here.
    prefs.FCastRecalc = TRecalcPolicy::Keep;
    OpenSmallLeague();
    ShowView(kind);
    std::vector<const TMatchEntry *> entries;
    std::vector<int> teams;
    // The first click selects one row and later clicks add to it with Ctrl; each row's entry
    // pointer is recorded before the deletion makes it invalid.
    for (int r = 0; r < count; ++r) {
        ClickRow(kind, r, r == 0 ? Qt::NoModifier : Qt::ControlModifier);
        entries.push_back(Model(kind)->Row(r).Entry);
        teams.push_back(Model(kind)->Row(r).Team);
    }
    QCOMPARE(int(SelectedRows(kind).size()), count);
    const QString before = Dump(*Form);
    const int rowsBefore = Model(kind)->rowCount();
    // An answer is scripted only when a box is expected; an unused answer would make cleanup fail.
    if (confirm)
        TMessageBoxes::SetNextAnswer(answer);
    PressOnView(kind, Qt::Key_Delete);

    if (confirm) {
        QCOMPARE(TMessageBoxes::Shown().size(), 1);
        QCOMPARE(TMessageBoxes::Shown().constFirst().Text, question);
        QCOMPARE(TMessageBoxes::Shown().constFirst().HelpTopic, topic);
        // The question offers OK, Cancel and Help.
        QCOMPARE(TMessageBoxes::Shown().constFirst().Buttons,
                 QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help);
    } else {
        QVERIFY(TMessageBoxes::Shown().isEmpty());
    }
    QCOMPARE(Form->StatusLine().Text(), status);
    QCOMPARE(Undo(), undo);
    // Only a confirmed question answered Cancel leaves everything as it was.
    if (answer == QMessageBox::Cancel && confirm) {
        QCOMPARE(Dump(*Form), before);
        QVERIFY(!Form->Session().Modified());
        QCOMPARE(Model(kind)->rowCount(), rowsBefore);
        return;
    }
    QVERIFY(Form->Session().Modified());
    QCOMPARE(Model(kind)->rowCount(), rowsBefore - count);
    if (kind == TViewKind::Teams) {
        // From the four teams of the small league; two deleted leaves two.
        QCOMPARE(int(Form->Session().League().TeamCount), 4 - count);
        // No entry names a team that is gone or a number beyond the last.
        for (const TMatchEntry &e : Form->Session().Matches()) {
            // The remaining teams are renumbered, so every team number an entry holds still lies
            // within the new count.
            QVERIFY(e.HomeTeam <= Form->Session().League().TeamCount);
            QVERIFY(e.AwayTeam <= Form->Session().League().TeamCount);
        }
    } else {
        for (int r = 0; r < Model(kind)->rowCount(); ++r) {
            for (const TMatchEntry *gone : entries)
                QVERIFY(Model(kind)->Row(r).Entry != gone);
        }
    }
    // The first row becomes the current one.
    if (Model(kind)->rowCount() > 0)
        QCOMPARE(View(kind)->currentIndex().row(), 0);
}

// ---------------------------------------------------------------- enabling

void TEditingTest::editMenuFollowsViewAndSelection_data()
{
    QTest::addColumn<TViewKind>("kind");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("popupEdit");

    const QStringList teams { u"&Add Team..."_s, u"&Edit Team..."_s, u"&Delete Team"_s };
    const QStringList scores { u"&Add Score..."_s, u"&Edit Score..."_s, u"&Delete Score"_s };
    const QStringList forecasts { u"&Add Forecast..."_s, u"&Edit Forecast..."_s,
                                  u"&Delete Forecast"_s };
    // Nine rows: each view with nothing, one row and two rows selected.
    for (int selected : { 0, 1, 2 }) {
        QTest::addRow("teams %d", selected)
            << TViewKind::Teams << selected << teams << u"EditTeamMenu"_s;
        QTest::addRow("scores %d", selected)
            << TViewKind::Scores << selected << scores << u"EditScoreMenu"_s;
        QTest::addRow("forecasts %d", selected)
            << TViewKind::Forecasts << selected << forecasts << u"EditForecastMenu"_s;
    }
}

void TEditingTest::editMenuFollowsViewAndSelection()
{
    QFETCH(TViewKind, kind);
    QFETCH(int, selected);
    QFETCH(QStringList, captions);
    QFETCH(QString, popupEdit);

    OpenSmallLeague();
    ShowView(kind);
    // Clears any selection the view kept so that `selected` counts exactly the clicked rows.
    View(kind)->clearSelection();
    for (int r = 0; r < selected; ++r)
        ClickRow(kind, r, r == 0 ? Qt::NoModifier : Qt::ControlModifier);
    QCOMPARE(int(SelectedRows(kind).size()), selected);

    auto *menu = Form->findChild<QMenu *>(QStringLiteral("EditMenu"));
    // Emitting aboutToShow makes the form refresh the actions' captions and enabled state without
    // opening the menu.
    emit menu->aboutToShow();
    // The same three actions serve every view. Their captions follow the shown view, so AddTeam
    // reads "&Add Score..." in the scores view.
    QAction *add = Form->Action(TCommand::AddTeam);
    QAction *edit = Form->Action(TCommand::EditTeam);
    QAction *del = Form->Action(TCommand::DeleteTeam);
    QCOMPARE((QStringList { add->text(), edit->text(), del->text() }), captions);
    QVERIFY(add->isEnabled());
    // Edit needs exactly one selected row; Delete needs at least one.
    QCOMPARE(edit->isEnabled(), selected == 1);
    QCOMPARE(del->isEnabled(), selected >= 1);
    QCOMPARE(ActionById(*Form, TCommand::LeagueSetup)->isEnabled(), true);
    // The Teams popup's first item compares two selected teams.
    QCOMPARE(Form->Action(popupEdit)->isEnabled(),
             selected == 1 || (kind == TViewKind::Teams && selected == 2));
    if (kind == TViewKind::Teams) {
        QCOMPARE(ActionById(*Form, TCommand::EditTeamPopup)->text(),
                 selected == 2 ? QStringLiteral("&Compare") : QStringLiteral("&Edit..."));
        QCOMPARE(ActionById(*Form, TCommand::DeleteTeamPopup)->isEnabled(), selected >= 1);
    }

    // F2 opens the dialog with one row selected, nothing otherwise.
    QCOMPARE(OpensDialog(Form.get(), [&] { PressOnView(kind, Qt::Key_F2); }), selected == 1);
    // Only dialogs were opened and cancelled, so the league is unchanged.
    QVERIFY(!Form->Session().Modified());
}

void TEditingTest::focusedUnselectedRowIsNotDeleted()
{
    OpenSmallLeague();
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts }) {
        ShowView(kind);
        ClickRow(kind, 1);
        // Ctrl+click takes the row out of the selection and leaves it current.
        ClickRow(kind, 1, Qt::ControlModifier);
        QVERIFY(SelectedRows(kind).empty());
        QCOMPARE(View(kind)->currentIndex().row(), 1);
        // The delete command's enabled state comes from the selection, not from the current row,
        // in all three views.
        emit Form->findChild<QMenu *>(QStringLiteral("EditMenu"))->aboutToShow();
        QVERIFY(!Form->Action(TCommand::DeleteTeam)->isEnabled());
        const QString before = Dump(*Form);
        PressOnView(kind, Qt::Key_Delete);
        QVERIFY(TMessageBoxes::Shown().isEmpty());
        // Not even a status message follows the key: nothing was selected to delete.
        QCOMPARE(Form->StatusLine().Text(), QString());
        QCOMPARE(Dump(*Form), before);
        QVERIFY(!Form->Session().Modified());
    }
}

void TEditingTest::addNeedsRoomAndTwoTeams()
{
    // A league already at MaxTeams teams, so no further team has room.
    TLeague full = MakeNumberedLeague(MaxTeams);
    full.Name = QStringLiteral("Full");
    OpenLeague(full, {});
    ShowView(TViewKind::Teams);
    ClickRow(TViewKind::Teams, 0);
    // The teams popup refreshes the actions as the Edit menu does.
    emit Form->findChild<QMenu *>(QStringLiteral("TeamsPopupMenu"))->aboutToShow();
    QVERIFY(!Form->Action(TCommand::AddTeam)->isEnabled());
    QVERIFY(!ActionById(*Form, TCommand::AddTeamPopup)->isEnabled());
    QVERIFY(!OpensDialog(Form.get(), [&] { PressOnView(TViewKind::Teams, Qt::Key_Insert); }));
    // The other views can still get entries.
    ShowView(TViewKind::Scores);
    // In the scores view the shared add action adds a score, which a full league can still take.
    QVERIFY(Form->Action(TCommand::AddTeam)->isEnabled());
    QVERIFY(OpensDialog(Form.get(), [&] { PressOnView(TViewKind::Scores, Qt::Key_Insert); }));
    QCOMPARE(int(Form->Session().League().TeamCount), MaxTeams);

    // A league of one team: scores and forecasts need two teams to pair, so adding them is off.
    TLeague single = MakeNumberedLeague(1);
    single.Name = QStringLiteral("Single");
    OpenLeague(single, {});
    for (TViewKind kind : { TViewKind::Scores, TViewKind::Forecasts }) {
        ShowView(kind);
        QVERIFY(!Form->Action(TCommand::AddTeam)->isEnabled());
        QVERIFY(!OpensDialog(Form.get(), [&] { PressOnView(kind, Qt::Key_Insert); }));
    }
    // The IDs for adding a score and a forecast are off as well, not just the shared action.
    QVERIFY(!ActionById(*Form, TCommand::AddScore)->isEnabled());
    QVERIFY(!ActionById(*Form, TCommand::AddForecast)->isEnabled());
    ShowView(TViewKind::Teams);
    // Teams can still be added to the one-team league.
    QVERIFY(OpensDialog(Form.get(), [&] { PressOnView(TViewKind::Teams, Qt::Key_Insert); }));
}

void TEditingTest::fullLeagueSaysWhyAddIsOff()
{
    TLeague full = MakeNumberedLeague(MaxTeams);
    full.Name = QStringLiteral("Full");
    OpenLeague(full, {});
    ShowView(TViewKind::Teams);
    ClickRow(TViewKind::Teams, 0);
    const QString why
        = QStringLiteral("A league holds at most 60 teams; delete a team to add another.");

    // Pointing at the disabled item of the open Edit menu shows why.
    Activate();
    auto *menu = Form->findChild<QMenu *>(QStringLiteral("EditMenu"));
    Form->menuBar()->setActiveAction(menu->menuAction());
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
    QAction *add = Form->Action(TCommand::AddTeam);
    QVERIFY(!add->isEnabled());
    const QPoint at = menu->actionGeometry(add).center();
    // A tool tip event at the item's position, as the mouse resting there would send, so the menu
    // shows the item's tip.
    QHelpEvent help(QEvent::ToolTip, at, menu->mapToGlobal(at));
    QCoreApplication::sendEvent(menu, &help);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
    QCOMPARE(QToolTip::text(), why);
    // The tip is hidden so it cannot stay over the next steps of the test.
    QToolTip::hideText();
    // Escape closes the menu, and the test waits until it has gone.
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), 2000);
    // The same reason is also the item's status tip and the popup item's tool tip.
    QCOMPARE(add->statusTip(), why);
    QCOMPARE(ActionById(*Form, TCommand::AddTeamPopup)->toolTip(), why);

    // With room for another team, and in the other views, no such tip.
    ShowView(TViewKind::Scores);
    QVERIFY(add->isEnabled());
    QVERIFY(add->toolTip() != why);
    ShowView(TViewKind::Teams);
    // Delete without a question, so the full league loses one team and gains room.
    Form->Preferences().DelTConfirm = false;
    PressOnView(TViewKind::Teams, Qt::Key_Delete);
    QCOMPARE(int(Form->Session().League().TeamCount), MaxTeams - 1);
    // With room again the action is enabled and the reason is taken off its tool tip.
    QVERIFY(add->isEnabled());
    QVERIFY(add->toolTip() != why);
}

void TEditingTest::newEntryProposesItsRound_data()
{
    QTest::addColumn<TViewKind>("kind");
    QTest::addColumn<bool>("playedOnly");
    QTest::addColumn<QString>("round");
    // The small league: rounds 1 and 2 played, forecasts for rounds 3 and 4.
    QTest::newRow("forecast: after the last played round")
        << TViewKind::Forecasts << false << QStringLiteral("3");
    QTest::newRow("score: the highest round") << TViewKind::Scores << false << QStringLiteral("4");
    // With the forecasts removed only rounds 1 and 2 are left, and a new forecast still proposes
    // round 3, the one after the last played.
    QTest::newRow("forecast, nothing to come yet")
        << TViewKind::Forecasts << true << QStringLiteral("3");
}

void TEditingTest::newEntryProposesItsRound()
{
    QFETCH(TViewKind, kind);
    QFETCH(bool, playedOnly);
    QFETCH(QString, round);
    TSmallLeague small;
    if (playedOnly) {
        TMatchList played;
        for (const TMatchEntry &e : small.Matches) {
            // Keeps only the played entries, dropping every forecast.
            if (e.IsPlayed())
                played.Append(e);
        }
        small.Matches = played;
    }
    OpenLeague(small.League, small.Matches);
    ShowView(kind);
    bool seen = false;
    WhenShown<TAddEditMatchForm>(
        Form.get(),
        [round](TAddEditMatchForm *dialog) {
            // The proposed round as the spin box shows it; the dialog is then cancelled, so the
            // league stays unchanged.
            QCOMPARE(Child<QAbstractSpinBox>(dialog, "RoundLabeledEdit")->text(), round);
            ClickCancel(dialog);
        },
        &seen);
    PressOnView(kind, Qt::Key_Insert);
    QVERIFY(seen);
}

void TEditingTest::setupStartsInTheNameOfANewLeague()
{
    OpenSmallLeague();
    // League Setup of the open league starts on its page list, as ever.
    bool seen = false;
    WhenShown<TLeagueSetupForm>(
        Form.get(),
        [](TLeagueSetupForm *dialog) {
            // For an open league, focus starts on the page list.
            QCOMPARE(dialog->focusWidget()->objectName(), QStringLiteral("TreeView"));
            ClickCancel(dialog);
        },
        &seen);
    ClickEditMenu("LeagueSetupMenu");
    QVERIFY(seen);

    // A new league: what the user types first is its name.
    seen = false;
    WhenShown<TLeagueSetupForm>(
        Form.get(),
        [](TLeagueSetupForm *dialog) {
            QCOMPARE(dialog->focusWidget()->objectName(), QStringLiteral("NameLabeledEdit"));
            // The typing goes to the widget that has focus, so the name is set only if focus
            // really starts on the name box.
            QTest::keyClicks(dialog->focusWidget(), QStringLiteral("Typed Away"));
            ClickOk(dialog);
        },
        &seen);
    // Ctrl+N opens League Setup for a new league; the open league is unmodified, so no question
    // comes first.
    PressOnForm(Qt::CTRL | Qt::Key_N);
    QVERIFY(seen);
    QCOMPARE(Form->Session().League().Name, QStringLiteral("Typed Away"));
}

void TEditingTest::undoAndRedoSayWhichStep()
{
    OpenSmallLeague();
    ShowView(TViewKind::Teams);
    // The window title is the league name followed by " - Kelvora".
    QCOMPARE(Form->Caption(), QStringLiteral("Test League - Kelvora"));
    bool seen = false;
    WhenShown<TAddEditTeamForm>(
        Form.get(),
        [](TAddEditTeamForm *dialog) {
            TypeInto(Child<QLineEdit>(dialog, "TeamNameLabeledEdit"), QStringLiteral("Echo"));
            QTest::keyClick(Child<QLineEdit>(dialog, "TeamNameLabeledEdit"), Qt::Key_Return);
        },
        &seen);
    PressOnView(TViewKind::Teams, Qt::Key_Insert);
    QVERIFY(seen);
    QCOMPARE(Form->StatusLine().Text(), QStringLiteral("Team has been added successfully"));
    // A star after the name marks unsaved changes.
    QCOMPARE(Form->Caption(), QStringLiteral("Test League* - Kelvora"));

    PressOnForm(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(int(Form->Session().League().TeamCount), 4);
    QCOMPARE(Form->StatusLine().Text(), QStringLiteral("Undone: Add Team"));
    QCOMPARE(Form->StatusLine().Kind(), TStatusKind::Information);
    // Back at the saved state: no mark in the title.
    QCOMPARE(Form->Caption(), QStringLiteral("Test League - Kelvora"));

    // Ctrl+Shift+Z redoes the undone step.
    PressOnForm(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QCOMPARE(int(Form->Session().League().TeamCount), 5);
    QCOMPARE(Form->StatusLine().Text(), QStringLiteral("Redone: Add Team"));
    QCOMPARE(Form->Caption(), QStringLiteral("Test League* - Kelvora"));

    // With information messages off, the old message goes all the same.
    Form->Preferences().ShowInfo = false;
    PressOnForm(Qt::CTRL | Qt::Key_Z);
    // The undo still runs, but the status line is emptied instead of showing the message.
    QCOMPARE(Form->StatusLine().Text(), QString());
}

void TEditingTest::longTeamNamesAreCutShortWithAToolTip()
{
    TSmallLeague small;
    // A name of 100 letters, far wider than the name column.
    const QString longName = QString(100, QLatin1Char('W'));
    // Team 2's name is replaced, so it shows in the teams view and in the match rows that name
    // team 2.
    small.League.Teams[2].Name = longName;
    OpenLeague(small.League, small.Matches);
    for (const TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts }) {
        ShowView(kind);
        QTreeView *view = View(kind);
        const TViewModel *model = Model(kind);
        QHeaderView *header = view->header();
        // Every column stays in sight.
        const int last = header->count() - 1;
        // The right edge of the last header section must lie inside the viewport's width; the
        // failure message names that column.
        QVERIFY2(header->sectionViewportPosition(last) + header->sectionSize(last)
                     <= view->viewport()->width(),
                 qPrintable(model->headerData(last, Qt::Horizontal).toString()));

        // The long name's cell has the whole name as its tool tip; a short one none.
        QModelIndex cut;
        QModelIndex whole;
        // Finds the first cell showing the long name and the first showing "Charlie" anywhere in
        // the model.
        for (int r = 0; r < model->rowCount(); ++r) {
            for (int c = 0; c < model->columnCount(); ++c) {
                const QString text = model->data(model->index(r, c)).toString();
                if (text == longName && !cut.isValid())
                    cut = model->index(r, c);
                else if (text == QLatin1String("Charlie") && !whole.isValid())
                    whole = model->index(r, c);
            }
        }
        QVERIFY(cut.isValid() && whole.isValid());
        auto tipAt = [view](const QModelIndex &index) {
            view->scrollTo(index);
            const QPoint at = view->visualRect(index).center();
            // A tip fades out: wait until the last one is gone.
            QToolTip::hideText();
            // qWaitFor returns false after two seconds. The lambda then returns a marker text,
            // which fails the comparison and shows why.
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
                return QStringLiteral("(the last tip stayed)");
            QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(view->viewport(), &help);
            // An empty string when no tip appears.
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(tipAt(cut), longName);
        QCOMPARE(tipAt(whole), QString());
    }
    QToolTip::hideText();
}

// ---------------------------------------------------------------- entries

void TEditingTest::addAndEditEntries_data()
{
    QTest::addColumn<TViewKind>("kind");
    QTest::addColumn<TWay>("way");
    QTest::addColumn<bool>("recalc");
    for (TWay way : { TWay::Key, TWay::EditMenu, TWay::Popup }) {
        const char *name = way == TWay::Key ? "key" : way == TWay::EditMenu ? "menu" : "popup";
        QTest::addRow("scores %s", name) << TViewKind::Scores << way << true;
        QTest::addRow("forecasts %s", name) << TViewKind::Forecasts << way << false;
    }
}

void TEditingTest::addAndEditEntries()
{
    QFETCH(TViewKind, kind);
    QFETCH(TWay, way);
    QFETCH(bool, recalc);
    const bool scores = kind == TViewKind::Scores;
    OpenSmallLeague();
    ShowView(kind);
    ClickRow(kind, 0);

    // Add: Bravo at home to Delta in round 9, 4:1 for a score.
    bool seen = false;
    WhenShown<TAddEditMatchForm>(
        Form.get(),
        [scores](TAddEditMatchForm *dialog) {
            // Bravo is team 2 and Delta team 4 in the small league, which is what EntryOf looks
            // for below.
            ChooseTeams(dialog, Qt::Key_B, Qt::Key_D);
            TypeInto(Child<QAbstractSpinBox>(dialog, "RoundLabeledEdit"), QStringLiteral("9"));
            if (scores) {
                TypeInto(Child<QAbstractSpinBox>(dialog, "HomeScoreEdit"), QStringLiteral("4"));
                TypeInto(Child<QAbstractSpinBox>(dialog, "AwayScoreEdit"), QStringLiteral("1"));
            }
            ClickOk(dialog);
        },
        &seen);
    // A new score asks the recalculation question, which is answered Yes here; a forecast asks
    // nothing.
    if (scores)
        TMessageBoxes::SetNextAnswer(QMessageBox::Yes);
    Reach(way, kind, Qt::Key_Insert, "AddMenu", scores ? "AddScoreMenu" : "AddForecastMenu");
    QVERIFY(seen);
    const TMatchEntry *added = EntryOf(*Form, 9, 2, 4);
    QVERIFY(added);
    QCOMPARE(int(added->Round), 9);
    QCOMPARE(int(added->HomeTeam), 2);
    QCOMPARE(int(added->AwayTeam), 4);
    // A forecast has no goals; both stay at UnknownGoals.
    QCOMPARE(int(added->HomeGoals), scores ? 4 : int(UnknownGoals));
    QCOMPARE(int(added->AwayGoals), scores ? 1 : int(UnknownGoals));
    QCOMPARE(Form->StatusLine().Text(),
             scores ? QStringLiteral("Score entry has been added successfully")
                    : QStringLiteral("Forecast entry has been added successfully"));
    QCOMPARE(SelectedRows(kind), std::vector<int> { RowOfEntry(kind, added) });
    QCOMPARE(Form->focusWidget(), View(kind));
    QCOMPARE(Undo(),
             scores ? QStringLiteral("&Undo Add Score") : QStringLiteral("&Undo Add Forecast"));
    // A new played match moves the ratings; the forecasts are put up for recalculation.
    QCOMPARE(CountShown(RecalcQuestion), recalc ? 1 : 0);

    // Edit that entry: round 10.
    TMessageBoxes::ClearShown();
    seen = false;
    WhenShown<TAddEditMatchForm>(
        Form.get(),
        [](TAddEditMatchForm *dialog) {
            // The dialog opens on the entry just added, showing its round.
            QCOMPARE(Child<QAbstractSpinBox>(dialog, "RoundLabeledEdit")->text(),
                     QStringLiteral("9"));
            TypeInto(Child<QAbstractSpinBox>(dialog, "RoundLabeledEdit"), QStringLiteral("10"));
            ClickOk(dialog);
        },
        &seen);
    if (scores)
        TMessageBoxes::SetNextAnswer(QMessageBox::Yes);
    Reach(way, kind, Qt::Key_F2, "EditMenuM", scores ? "EditScoreMenu" : "EditForecastMenu");
    QVERIFY(seen);
    // The edited entry is found again by its new round, since its row, and perhaps its address,
    // may have changed.
    added = EntryOf(*Form, 10, 2, 4);
    QVERIFY(added);
    QCOMPARE(Form->StatusLine().Text(),
             scores ? QStringLiteral("Score entry has been changed successfully")
                    : QStringLiteral("Forecast entry has been changed successfully, unforecast "
                                     "forced"));
    QCOMPARE(SelectedRows(kind), std::vector<int> { RowOfEntry(kind, added) });
    QCOMPARE(Undo(),
             scores ? QStringLiteral("&Undo Edit Score") : QStringLiteral("&Undo Edit Forecast"));
    QCOMPARE(CountShown(RecalcQuestion), recalc ? 1 : 0);
}

// ---------------------------------------------------------------- the faults

void TEditingTest::twinsInNonAsciiCase()
{
    // Two teams whose names differ only in the case of a non-ASCII letter.
    TLeague league = MakeLeague({ "\xC3\x96ster", "\xC3\xB6ster", "Malm\xC3\xB6" });
    league.Name = QStringLiteral("Allsvenskan");
    // Team 2 is in three of the four entries. After it goes, only the entry between teams 1 and 3
    // is left, and team 3 is renumbered 2, which gives "1-2".
    const TMatchList matches = MakeList(
        { Played(1, 1, 3, 1, 0), Played(1, 2, 3, 2, 2), Played(2, 3, 2, 0, 1), Upcoming(3, 2, 1) });
    OpenLeague(league, matches);
    ShowView(TViewKind::Teams);
    const QString upper = Utf8("\xC3\x96ster");
    const QString lower = Utf8("\xC3\xB6ster");

    // Rename the second of the pair.
    ClickRow(TViewKind::Teams, RowOfTeamNamed(lower));
    bool seen = false;
    WhenShown<TAddEditTeamForm>(
        Form.get(),
        [lower](TAddEditTeamForm *dialog) {
            auto *edit = Child<QLineEdit>(dialog, "TeamNameLabeledEdit");
            QCOMPARE(edit->text(), lower);
            TypeInto(edit, Utf8("\xC3\xB6ster IF"));
            ClickOk(dialog);
        },
        &seen);
    PressOnView(TViewKind::Teams, Qt::Key_F2);
    QVERIFY(seen);
    // The rename touched only the chosen team; its twin keeps its name.
    QCOMPARE(Form->Session().League().Teams[1].Name, upper);
    QCOMPARE(Form->Session().League().Teams[2].Name, Utf8("\xC3\xB6ster IF"));
    // Ctrl+Z restores the old name.
    PressOnForm(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(Form->Session().League().Teams[2].Name, lower);

    // Delete the second of the pair: its three matches go, the first's stay.
    Form->Preferences().DelTConfirm = false;
    // The forecasts are kept, so the deletion asks no recalculation question.
    Form->Preferences().FCastRecalc = TRecalcPolicy::Keep;
    ClickRow(TViewKind::Teams, RowOfTeamNamed(lower));
    PressOnView(TViewKind::Teams, Qt::Key_Delete);
    QCOMPARE(int(Form->Session().League().TeamCount), 2);
    QCOMPARE(Form->Session().League().Teams[1].Name, upper);
    QCOMPARE(Form->Session().League().Teams[2].Name, Utf8("Malm\xC3\xB6"));
    QStringList left;
    for (const TMatchEntry &e : Form->Session().Matches())
        left.append(QStringLiteral("%1-%2").arg(e.HomeTeam).arg(e.AwayTeam));
    QCOMPARE(left, QStringList { QStringLiteral("1-2") });
}

// Names are compared as Unicode text ignoring case: two Cyrillic names are not
// one name, a name differing only in case is.
void TEditingTest::cyrillicNamesCompareAsUnicode()
{
    TLeague league = MakeLeague({ "Alpha", "Bravo" });
    league.Teams[1].Name = u"Рубин"_s;
    league.Teams[2].Name = u"Зенит"_s;
    OpenLeague(league, {});
    ShowView(TViewKind::Teams);
    struct TCase
    {
        QString Typed;
        QString Result;
        bool Refused;
    };
    // Each case renames team 1. Team 2's name in capitals is refused, as is that name with a
    // trailing space. The other names are taken, and a refused case leaves the last accepted name.
    const TCase cases[] = {
        { u"Рубин Казань"_s, u"Рубин Казань"_s, false },
        { u"ЗЕНИТ"_s, u"Рубин Казань"_s, true },
        { u"Зенит "_s, u"Рубин Казань"_s, true },
        { u"Ростов"_s, u"Ростов"_s, false },
    };
    for (const TCase &c : cases) {
        TMessageBoxes::ClearShown();
        // Team 1 is looked up by its current name each time, because an accepted rename may move
        // its row.
        ClickRow(TViewKind::Teams, RowOfTeamNamed(Form->Session().League().Teams[1].Name));
        bool seen = false;
        WhenShown<TAddEditTeamForm>(
            Form.get(),
            [&c](TAddEditTeamForm *dialog) {
                TypeInto(Child<QLineEdit>(dialog, "TeamNameLabeledEdit"), c.Typed);
                ClickOk(dialog);
                // A refused name leaves the dialog open after OK, so it is cancelled to let the
                // command finish.
                if (dialog->isVisible())
                    ClickCancel(dialog);
            },
            &seen);
        PressOnView(TViewKind::Teams, Qt::Key_F2);
        QVERIFY(seen);
        QCOMPARE(Form->Session().League().Teams[1].Name, c.Result);
        // A refusal shows exactly one box; an accepted name shows none.
        QCOMPARE(TMessageBoxes::Shown().size(), c.Refused ? 1 : 0);
    }
}

void TEditingTest::unicodeNameSurvivesOk()
{
    // Letters outside any 8-bit code page.
    const QString name = Utf8("\xC5\x81\xC3\xB3"
                              "d\xC5\xBA \xD0\xA1\xD0\x9A\xD0\x90");
    TLeague league = MakeLeague({ "Alpha", "Bravo" });
    league.Teams[2].Name = name;
    league.Name = QStringLiteral("Unicode");
    OpenLeague(league, {});
    ShowView(TViewKind::Teams);
    ClickRow(TViewKind::Teams, RowOfTeamNamed(name));
    bool seen = false;
    WhenShown<TAddEditTeamForm>(
        Form.get(),
        [name](TAddEditTeamForm *dialog) {
            QCOMPARE(Child<QLineEdit>(dialog, "TeamNameLabeledEdit")->text(), name);
            QTest::keyClick(Child<QLineEdit>(dialog, "TeamNameLabeledEdit"), Qt::Key_Return);
        },
        &seen);
    // Return on the view opens the edit dialog; Return in the dialog accepts the name unchanged.
    PressOnView(TViewKind::Teams, Qt::Key_Return);
    QVERIFY(seen);
    QCOMPARE(Form->Session().League().Teams[2].Name, name);
    // Accepting an unchanged name changes nothing: no modification, no status message and no undo
    // step.
    QVERIFY(!Form->Session().Modified());
    QCOMPARE(Form->StatusLine().Text(), QString());
    QVERIFY(!Form->Action(TCommand::Undo)->isEnabled());

    // A new Unicode name is kept as typed.
    const QString other = Utf8("\xC4\x8C\xC3\xA1slav");
    WhenShown<TAddEditTeamForm>(
        Form.get(),
        [other](TAddEditTeamForm *dialog) {
            TypeInto(Child<QLineEdit>(dialog, "TeamNameLabeledEdit"), other);
            ClickOk(dialog);
        },
        &seen);
    PressOnView(TViewKind::Teams, Qt::Key_F2);
    // The new name is stored exactly as typed.
    QCOMPARE(Form->Session().League().Teams[2].Name, other);
    QVERIFY(Form->Session().Modified());
}

void TEditingTest::editActsOnTheSelectedTwin()
{
    // Two entries with the same date, round and teams (a file may hold them).
    TLeague league = MakeLeague({ "Alpha", "Bravo", "Charlie" });
    league.Name = QStringLiteral("Twins");
    // Two played entries alike except for their goals, and two forecasts alike in every field.
    const TMatchList matches = MakeList(
        { Played(1, 1, 2, 1, 0), Played(1, 1, 2, 3, 3), Upcoming(2, 2, 3), Upcoming(2, 2, 3) });
    OpenLeague(league, matches);
    Form->Preferences().FCastRecalc = TRecalcPolicy::Keep;

    for (TViewKind kind : { TViewKind::Scores, TViewKind::Forecasts }) {
        ShowView(kind);
        const int rows = Model(kind)->rowCount();
        // Each pair shows as two rows in its view.
        QCOMPARE(rows, 2);
        // The second row of the pair, by where it is shown.
        const int row = 1;
        // Copies are taken, not pointers, since the entries may move when the list changes.
        const TMatchEntry target = *Model(kind)->Row(row).Entry;
        const TMatchEntry twin = *Model(kind)->Row(0).Entry;

        // OK without a change keeps the selection on the row the user chose.
        ClickRow(kind, row);
        const QString undoBefore = Undo();
        const QString dumpBefore = Dump(*Form);
        bool seen = false;
        // ClickOk as the handler accepts the dialog without any change.
        WhenShown<TAddEditMatchForm>(Form.get(), ClickOk, &seen);
        PressOnView(kind, Qt::Key_F2);
        QVERIFY(seen);
        QCOMPARE(Undo(), undoBefore);
        QCOMPARE(Dump(*Form), dumpBefore);
        // The selection stays on the row the user chose, not its twin.
        QCOMPARE(SelectedRows(kind), std::vector<int> { row });

        // A change goes to the selected row's entry, not to its twin.
        seen = false;
        WhenShown<TAddEditMatchForm>(
            Form.get(),
            [](TAddEditMatchForm *dialog) {
                TypeInto(Child<QAbstractSpinBox>(dialog, "RoundLabeledEdit"), QStringLiteral("7"));
                ClickOk(dialog);
            },
            &seen);
        PressOnView(kind, Qt::Key_F2);
        QVERIFY(seen);
        // One entry of the pair now plays in round 7 and it is the chosen one
        // (the score twins differ in their goals); the other keeps its round.
        const TMatchEntry *moved = EntryOf(*Form, 7, target.HomeTeam, target.AwayTeam);
        QVERIFY(moved);
        QCOMPARE(int(moved->HomeGoals), int(target.HomeGoals));
        QCOMPARE(int(moved->AwayGoals), int(target.AwayGoals));
        const TMatchEntry *kept = EntryOf(*Form, twin.Round, twin.HomeTeam, twin.AwayTeam);
        QVERIFY(kept);
        QCOMPARE(int(kept->HomeGoals), int(twin.HomeGoals));
        QCOMPARE(int(kept->AwayGoals), int(twin.AwayGoals));
        QCOMPARE(SelectedRows(kind), std::vector<int> { RowOfEntry(kind, moved) });
    }
}

void TEditingTest::forecastThatGetsAResult()
{
    OpenSmallLeague();
    ShowView(TViewKind::Forecasts);
    const int forecastRows = Model(TViewKind::Forecasts)->rowCount();
    const int scoreRows = Model(TViewKind::Scores)->rowCount();
    ClickRow(TViewKind::Forecasts, 0);
    // A copy, since the edited entry leaves the forecasts view and its pointer may change.
    const TMatchEntry before = *Model(TViewKind::Forecasts)->Row(0).Entry;
    bool seen = false;
    WhenShown<TAddEditMatchForm>(
        Form.get(),
        [](TAddEditMatchForm *dialog) {
            TypeInto(Child<QAbstractSpinBox>(dialog, "HomeScoreEdit"), QStringLiteral("2"));
            TypeInto(Child<QAbstractSpinBox>(dialog, "AwayScoreEdit"), QStringLiteral("1"));
            ClickOk(dialog);
        },
        &seen);
    PressOnView(TViewKind::Forecasts, Qt::Key_F2);
    QVERIFY(seen);

    // Found by its round and teams, which the edit left alone.
    const TMatchEntry *entry = EntryOf(*Form, before.Round, before.HomeTeam, before.AwayTeam);
    QVERIFY(entry);
    QCOMPARE(int(entry->HomeGoals), 2);
    QCOMPARE(int(entry->AwayGoals), 1);
    // A forecast that gets goals leaves the forecasts view for the scores view.
    QCOMPARE(Model(TViewKind::Forecasts)->rowCount(), forecastRows - 1);
    QCOMPARE(Model(TViewKind::Scores)->rowCount(), scoreRows + 1);
    QVERIFY(RowOfEntry(TViewKind::Scores, entry) >= 0);
    QCOMPARE(Form->Views().Shown(), TViewKind::Forecasts);
    // The forecasts view stays shown, with row 0 selected.
    QCOMPARE(SelectedRows(TViewKind::Forecasts), std::vector<int> { 0 });
    QCOMPARE(Form->StatusLine().Text(),
             QStringLiteral("Forecast entry has been changed successfully and moved to the "
                            "scores view"));
    // A new played match: the recalculation policy runs (its question, answered
    // No here, clears the other forecasts).
    QCOMPARE(CountShown(RecalcQuestion), 1);
    // No answer was scripted, so the question got No and every percentage is cleared.
    for (const TMatchEntry &e : Form->Session().Matches())
        QVERIFY(!e.HasPercentages());
    QCOMPARE(Undo(), QStringLiteral("&Undo Edit Forecast"));
}

// ---------------------------------------------------------------- league setup

void TEditingTest::leagueSetup_data()
{
    QTest::addColumn<bool>("headerClick");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("drawPoints");
    QTest::addColumn<bool>("recalc");
    // Columns: reached by the header rather than the menu, new name, draw points, recalculation
    // question expected. A changed draw points value asks the question; a new name alone does not.
    QTest::newRow("menu, name") << false << u"Premier"_s << u"1"_s << false;
    QTest::newRow("menu, draw points") << false << u"Test League"_s << u"2"_s << true;
    QTest::newRow("header, name") << true << u"Premier"_s << u"1"_s << false;
    QTest::newRow("header, both") << true << u"Premier"_s << u"0"_s << true;
}

void TEditingTest::leagueSetup()
{
    QFETCH(bool, headerClick);
    QFETCH(QString, name);
    QFETCH(QString, drawPoints);
    QFETCH(bool, recalc);
    OpenSmallLeague();
    bool seen = false;
    WhenShown<TLeagueSetupForm>(
        Form.get(),
        [name, drawPoints](TLeagueSetupForm *dialog) {
            TypeInto(Child<QLineEdit>(dialog, "NameLabeledEdit"), name);
            TypeInto(Child<QAbstractSpinBox>(dialog, "DrawPointsLabeledEdit"), drawPoints);
            ClickOk(dialog);
        },
        &seen);
    if (headerClick) {
        Activate();
        auto *header = Form->findChild<QLabel *>(QStringLiteral("LeagueTitleLabel"));
        QVERIFY(header);
        // A double click on the league's title label opens League Setup, as the Edit menu item
        // does.
        QTest::mouseDClick(header, Qt::LeftButton);
    } else {
        ClickEditMenu("LeagueSetupMenu");
    }
    QVERIFY(seen);
    QCOMPARE(Form->Session().League().Name, name);
    QCOMPARE(int(Form->Session().League().DrawPoints), drawPoints.toInt());
    // The title marks the unsaved change.
    QCOMPARE(Form->Caption(), QStringLiteral("%1* - Kelvora").arg(name));
    QVERIFY(Form->Session().Modified());
    QCOMPARE(CountShown(RecalcQuestion), recalc ? 1 : 0);
    QCOMPARE(Undo(), QStringLiteral("&Undo League Setup"));

    // Cancel changes nothing.
    const QString before = Dump(*Form);
    // `seen` is still true from the first dialog, so this second showing is not checked by it.
    WhenShown<TLeagueSetupForm>(
        Form.get(),
        [](TLeagueSetupForm *dialog) {
            TypeInto(Child<QLineEdit>(dialog, "NameLabeledEdit"), QStringLiteral("Other"));
            ClickCancel(dialog);
        },
        &seen);
    ClickEditMenu("LeagueSetupMenu");
    QCOMPARE(Dump(*Form), before);
    // The title still carries the star from the first, accepted change.
    QCOMPARE(Form->Caption(), QStringLiteral("%1* - Kelvora").arg(name));
}

void TEditingTest::newLeagueThroughSetup()
{
    OpenSmallLeague();
    const QString before = Dump(*Form);
    bool seen = false;
    WhenShown<TLeagueSetupForm>(
        Form.get(),
        [](TLeagueSetupForm *dialog) {
            // A new league's setup opens with an empty name.
            QCOMPARE(Child<QLineEdit>(dialog, "NameLabeledEdit")->text(), QString());
            TypeInto(Child<QLineEdit>(dialog, "NameLabeledEdit"), QStringLiteral("Fresh"));
            ClickCancel(dialog);
        },
        &seen);
    PressOnForm(Qt::CTRL | Qt::Key_N);
    QVERIFY(seen);
    // A cancelled new league leaves the open league, its file and its title as they were.
    QCOMPARE(Dump(*Form), before);
    QCOMPARE(Form->Session().FileName(), LeaguePath);
    QCOMPARE(Form->Caption(), QStringLiteral("Test League - Kelvora"));

    // Give the open league a change to undo: the new league must not keep it.
    Form->Preferences().FCastRecalc = TRecalcPolicy::Keep;
    ShowView(TViewKind::Teams);
    ClickRow(TViewKind::Teams, 0);
    Form->Preferences().DelTConfirm = false;
    PressOnView(TViewKind::Teams, Qt::Key_Delete);
    QVERIFY(Form->Session().Modified());
    // Discarding the change is confirmed first.
    TMessageBoxes::SetNextAnswer(QMessageBox::Ok);
    seen = false;
    WhenShown<TLeagueSetupForm>(
        Form.get(),
        [](TLeagueSetupForm *dialog) {
            TypeInto(Child<QLineEdit>(dialog, "NameLabeledEdit"), QStringLiteral("Fresh"));
            // A new league starts with 3 points for a win.
            QCOMPARE(Child<QAbstractSpinBox>(dialog, "WinPointsLabeledEdit")->text(),
                     QStringLiteral("3"));
            ClickOk(dialog);
        },
        &seen);
    PressOnForm(Qt::CTRL | Qt::Key_N);
    QVERIFY(seen);
    QCOMPARE(Form->Session().League().Name, QStringLiteral("Fresh"));
    QCOMPARE(int(Form->Session().League().TeamCount), 0);
    // begin equals end: the new league has no entries.
    QVERIFY(Form->Session().Matches().begin() == Form->Session().Matches().end());
    QVERIFY(Form->Session().FileName().isEmpty());
    QVERIFY(Form->Session().UnnamedLeague());
    QCOMPARE(Form->Caption(), QStringLiteral("Fresh* - Kelvora"));
    // The new league starts with an empty history, so the deletion made before cannot be undone in
    // it.
    QVERIFY(!Form->Action(TCommand::Undo)->isEnabled());
    QCOMPARE(Undo(), QStringLiteral("&Undo"));
}

// ---------------------------------------------------------------- undo and redo

void TEditingTest::undoAndRedo_data()
{
    // Columns: which change the switch below makes, the step name in the undo and redo captions,
    // recalculation question expected.
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("recalc");
    QTest::newRow("add team") << 0 << u"Add Team"_s << false;
    QTest::newRow("rename team") << 1 << u"Rename Team"_s << false;
    QTest::newRow("delete teams") << 2 << u"Delete 2 Teams"_s << true;
    QTest::newRow("add score") << 3 << u"Add Score"_s << true;
    QTest::newRow("edit score") << 4 << u"Edit Score"_s << true;
    QTest::newRow("delete score") << 5 << u"Delete Score"_s << true;
    QTest::newRow("add forecast") << 6 << u"Add Forecast"_s << false;
    QTest::newRow("edit forecast") << 7 << u"Edit Forecast"_s << false;
    QTest::newRow("delete forecast") << 8 << u"Delete Forecast"_s << false;
    QTest::newRow("league setup, points") << 9 << u"League Setup"_s << true;
    QTest::newRow("league setup, name") << 10 << u"League Setup"_s << false;
}

void TEditingTest::undoAndRedo()
{
    QFETCH(int, change);
    QFETCH(QString, name);
    QFETCH(bool, recalc);
    TPreferences &prefs = Form->Preferences();
    prefs.DelTConfirm = prefs.DelSConfirm = prefs.DelFConfirm = false;
    // Recalculation is counted by its question; the forecasts are kept so that
    // undo and redo can be compared whole.
    OpenSmallLeague();
    const QString original = Dump(*Form);
    QVERIFY(!Form->Action(TCommand::Undo)->isEnabled());

    // Returns a dialog handler that types the given name and clicks OK.
    auto typeTeam = [](const QString &text) {
        return [text](TAddEditTeamForm *dialog) {
            TypeInto(Child<QLineEdit>(dialog, "TeamNameLabeledEdit"), text);
            ClickOk(dialog);
        };
    };
    // Used for both adding and editing a score: round 8 with a 5:0 result.
    auto typeRound = [](TAddEditMatchForm *dialog) {
        TypeInto(Child<QAbstractSpinBox>(dialog, "RoundLabeledEdit"), QStringLiteral("8"));
        TypeInto(Child<QAbstractSpinBox>(dialog, "HomeScoreEdit"), QStringLiteral("5"));
        TypeInto(Child<QAbstractSpinBox>(dialog, "AwayScoreEdit"), QStringLiteral("0"));
        ClickOk(dialog);
    };
    auto typeForecastRound = [](TAddEditMatchForm *dialog) {
        ChooseTeams(dialog, Qt::Key_A, Qt::Key_B);
        TypeInto(Child<QAbstractSpinBox>(dialog, "RoundLabeledEdit"), QStringLiteral("8"));
        ClickOk(dialog);
    };
    // Returns a handler that types into the setup field with this object name and clicks OK.
    auto setup = [](const char *field, QString text) {
        return [field, text](TLeagueSetupForm *dialog) {
            TypeInto(dialog->findChild<QWidget *>(QLatin1String(field)), text);
            ClickOk(dialog);
        };
    };
    // Starts true because the deletions (changes 2, 5 and 8) open no dialog yet still pass the
    // check below.
    bool seen = true;
    TMessageBoxes::ClearShown();
    // With the question answered Yes the forecasts are recalculated, not lost.
    if (recalc)
        TMessageBoxes::SetNextAnswer(QMessageBox::Yes);
    switch (change) {
    case 0:
        WhenShown<TAddEditTeamForm>(Form.get(), typeTeam(QStringLiteral("Echo")), &seen);
        PressOnView(TViewKind::Teams, Qt::Key_Insert);
        break;
    case 1:
        ClickRow(TViewKind::Teams, 0);
        WhenShown<TAddEditTeamForm>(Form.get(), typeTeam(QStringLiteral("Zulu")), &seen);
        PressOnView(TViewKind::Teams, Qt::Key_F2);
        break;
    case 2:
        // Bravo and Charlie: the forecast of Delta against alpha stays.
        ClickRow(TViewKind::Teams, RowOfTeamNamed(u"Bravo"_s));
        ClickRow(TViewKind::Teams, RowOfTeamNamed(u"Charlie"_s), Qt::ControlModifier);
        PressOnView(TViewKind::Teams, Qt::Key_Delete);
        break;
    case 3:
        ShowView(TViewKind::Scores);
        WhenShown<TAddEditMatchForm>(Form.get(), typeRound, &seen);
        PressOnView(TViewKind::Scores, Qt::Key_Insert);
        break;
    case 4:
        ShowView(TViewKind::Scores);
        ClickRow(TViewKind::Scores, 1);
        WhenShown<TAddEditMatchForm>(Form.get(), typeRound, &seen);
        PressOnView(TViewKind::Scores, Qt::Key_F2);
        break;
    case 5:
        ShowView(TViewKind::Scores);
        ClickRow(TViewKind::Scores, 2);
        PressOnView(TViewKind::Scores, Qt::Key_Delete);
        break;
    case 6:
        ShowView(TViewKind::Forecasts);
        WhenShown<TAddEditMatchForm>(Form.get(), typeForecastRound, &seen);
        PressOnView(TViewKind::Forecasts, Qt::Key_Insert);
        break;
    case 7:
        ShowView(TViewKind::Forecasts);
        ClickRow(TViewKind::Forecasts, 1);
        WhenShown<TAddEditMatchForm>(
            Form.get(),
            [](TAddEditMatchForm *dialog) {
                TypeInto(Child<QAbstractSpinBox>(dialog, "RoundLabeledEdit"), QStringLiteral("8"));
                ClickOk(dialog);
            },
            &seen);
        PressOnView(TViewKind::Forecasts, Qt::Key_F2);
        break;
    case 8:
        ShowView(TViewKind::Forecasts);
        ClickRow(TViewKind::Forecasts, 0);
        PressOnView(TViewKind::Forecasts, Qt::Key_Delete);
        break;
    case 9:
        WhenShown<TLeagueSetupForm>(Form.get(), setup("WinPointsLabeledEdit", u"2"_s), &seen);
        ClickEditMenu("LeagueSetupMenu");
        break;
    case 10:
        WhenShown<TLeagueSetupForm>(Form.get(), setup("NameLabeledEdit", u"Renamed"_s), &seen);
        ClickEditMenu("LeagueSetupMenu");
        break;
    }
    QVERIFY(seen);
    const QString changed = Dump(*Form);
    QVERIFY(changed != original);
    QVERIFY(Form->Session().Modified());
    QCOMPARE(CountShown(RecalcQuestion), recalc ? 1 : 0);
    QCOMPARE(Undo(), QStringLiteral("&Undo %1").arg(name));
    QCOMPARE(Redo(), QStringLiteral("&Redo"));
    // Nothing has been undone yet, so redo has no step to offer.
    QVERIFY(!Form->Action(TCommand::Redo)->isEnabled());

    // Undo: back to the saved state exactly, forecasts included, so not
    // modified; neither undo nor redo asks for a recalculation.
    TMessageBoxes::ClearShown();
    PressOnForm(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(CountShown(RecalcQuestion), 0);
    QVERIFY(!Form->Session().Modified());
    QCOMPARE(Undo(), QStringLiteral("&Undo"));
    QCOMPARE(Redo(), QStringLiteral("&Redo %1").arg(name));
    QCOMPARE(Form->Caption(), QStringLiteral("Test League - Kelvora"));
    // Undo restores the dump exactly, including every forecast percentage.
    QCOMPARE(Dump(*Form), original);

    PressOnForm(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QCOMPARE(CountShown(RecalcQuestion), 0);
    QVERIFY(Form->Session().Modified());
    QCOMPARE(Undo(), QStringLiteral("&Undo %1").arg(name));
    QCOMPARE(Dump(*Form), changed);

    // Saved after the change, the redone state is the clean one.
    PressOnForm(Qt::CTRL | Qt::Key_S);
    QVERIFY(!Form->Session().Modified());
    PressOnForm(Qt::CTRL | Qt::Key_Z);
    QVERIFY(Form->Session().Modified());
    PressOnForm(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QVERIFY(!Form->Session().Modified());
    QCOMPARE(CountShown(RecalcQuestion), 0);
}

// The question answered No clears every forecast; undo brings back those that
// existed before the change, without asking again.
void TEditingTest::undoBringsBackClearedForecasts()
{
    Form->Preferences().DelTConfirm = false;
    OpenSmallLeague();
    const QString original = Dump(*Form);
    // The answer No to the recalculation question clears all percentages.
    TMessageBoxes::SetNextAnswer(QMessageBox::No);
    ClickRow(TViewKind::Teams, RowOfTeamNamed(u"Bravo"_s));
    PressOnView(TViewKind::Teams, Qt::Key_Delete);
    // Deleting Bravo asks the question once.
    QCOMPARE(CountShown(RecalcQuestion), 1);
    for (const TMatchEntry &e : Form->Session().Matches())
        QVERIFY(!e.HasPercentages());
    const QString cleared = Dump(*Form);

    TMessageBoxes::ClearShown();
    PressOnForm(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(CountShown(RecalcQuestion), 0);
    QCOMPARE(Dump(*Form), original);
    PressOnForm(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QCOMPARE(CountShown(RecalcQuestion), 0);
    // Redo gives back the cleared state, again without asking.
    QCOMPARE(Dump(*Form), cleared);
}

// League Setup refuses the rule that no draw is possible while the league holds
// drawn results, says how many, and stays open.
void TEditingTest::noDrawRuleRefusedWithDraws()
{
    TSmallLeague small;
    // Two drawn played results are added at the front of the list, so the league holds exactly two
    // draws.
    small.Matches.Prepend(Dated(Played(3, 1, 2, 1, 1), 20, 1, 2004));
    small.Matches.Prepend(Dated(Played(3, 3, 4, 0, 0), 20, 1, 2004));
    OpenLeague(small.League, small.Matches);
    const QString before = Dump(*Form);
    bool seen = false;
    bool stayedOpen = false;
    WhenShown<TLeagueSetupForm>(
        Form.get(),
        [&stayedOpen](TLeagueSetupForm *dialog) {
            // Switches to the points page so the check box can be reached and toggled by key.
            dialog->SwitchTo(TLeagueSetupForm::PointsPage);
            auto *noDraw = Child<QCheckBox>(dialog, "NoDrawCheckBox");
            noDraw->setFocus();
            QTest::keyClick(noDraw, Qt::Key_Space);
            QVERIFY(noDraw->isChecked());
            ClickOk(dialog);
            // Read before Cancel: OK was refused if the dialog is still visible.
            stayedOpen = dialog->isVisible();
            ClickCancel(dialog);
        },
        &seen);
    ClickEditMenu("LeagueSetupMenu");
    QVERIFY(seen);
    QVERIFY(stayedOpen);
    QCOMPARE(TMessageBoxes::Shown().size(), 1);
    QVERIFY(TMessageBoxes::Shown().first().Text.contains(u"holds 2 drawn results"_s));
    QCOMPARE(Dump(*Form), before);
    // Neither the rule nor anything else in the league changed.
    QVERIFY(!Form->Session().League().NoDraws);
    QVERIFY(!Form->Session().Modified());
}

// ---------------------------------------------------------------- the whole path

void TEditingTest::createEditSaveReopen()
{
    // Forecasts are recalculated without a question.
    Form->Preferences().FCastRecalc = TRecalcPolicy::Recalculate;
    bool seen = false;
    WhenShown<TLeagueSetupForm>(
        Form.get(),
        [](TLeagueSetupForm *dialog) {
            TypeInto(Child<QLineEdit>(dialog, "NameLabeledEdit"), QStringLiteral("Season"));
            ClickOk(dialog);
        },
        &seen);
    // No league is open, so Ctrl+N goes straight to setup.
    PressOnForm(Qt::CTRL | Qt::Key_N);
    QVERIFY(seen);
    QCOMPARE(Form->Caption(), QStringLiteral("Season* - Kelvora"));

    ShowView(TViewKind::Teams);
    // Alpha, Bravo, Charlie and Delta become teams 1 to 4, so the first letters in the match table
    // below pick them.
    for (const char *team : { "Alpha", "Bravo", "Charlie", "Delta" }) {
        seen = false;
        WhenShown<TAddEditTeamForm>(
            Form.get(),
            [team](TAddEditTeamForm *dialog) {
                TypeInto(Child<QLineEdit>(dialog, "TeamNameLabeledEdit"),
                         QString::fromLatin1(team));
                ClickOk(dialog);
            },
            &seen);
        PressOnView(TViewKind::Teams, Qt::Key_Insert);
        QVERIFY(seen);
    }
    QCOMPARE(int(Form->Session().League().TeamCount), 4);

    struct TMatch
    {
        Qt::Key Home;
        Qt::Key Away;
        const char *Round;
        const char *HomeGoals;
        const char *AwayGoals;
    };
    const TMatch played[] = { { Qt::Key_A, Qt::Key_B, "1", "2", "1" },
                              { Qt::Key_C, Qt::Key_D, "1", "0", "0" },
                              { Qt::Key_B, Qt::Key_C, "2", "1", "3" } };
    // The goals stay empty for forecasts; enter types goals only in the scores view.
    const TMatch upcoming[]
        = { { Qt::Key_D, Qt::Key_A, "2", "", "" }, { Qt::Key_A, Qt::Key_C, "3", "", "" } };
    // Each call arms its own watch and flag, then presses Ins on the view.
    auto enter = [this](TViewKind kind, const TMatch &m) {
        bool shown = false;
        WhenShown<TAddEditMatchForm>(
            Form.get(),
            [m, kind](TAddEditMatchForm *dialog) {
                ChooseTeams(dialog, m.Home, m.Away);
                TypeInto(Child<QAbstractSpinBox>(dialog, "RoundLabeledEdit"),
                         QString::fromLatin1(m.Round));
                if (kind == TViewKind::Scores) {
                    TypeInto(Child<QAbstractSpinBox>(dialog, "HomeScoreEdit"),
                             QString::fromLatin1(m.HomeGoals));
                    TypeInto(Child<QAbstractSpinBox>(dialog, "AwayScoreEdit"),
                             QString::fromLatin1(m.AwayGoals));
                }
                ClickOk(dialog);
            },
            &shown);
        PressOnView(kind, Qt::Key_Insert);
        QVERIFY(shown);
    };
    ShowView(TViewKind::Scores);
    for (const TMatch &m : played)
        enter(TViewKind::Scores, m);
    ShowView(TViewKind::Forecasts);
    for (const TMatch &m : upcoming)
        enter(TViewKind::Forecasts, m);
    QCOMPARE(Model(TViewKind::Scores)->rowCount(), 3);
    QCOMPARE(Model(TViewKind::Forecasts)->rowCount(), 2);

    // Forecast both upcoming matches.
    ClickRow(TViewKind::Forecasts, 0);
    ClickRow(TViewKind::Forecasts, 1, Qt::ControlModifier);
    // The forecast command runs directly on the two selected forecasts, which gives them
    // percentages.
    ActionById(*Form, TCommand::ForecastMain)->trigger();
    for (const TMatchEntry &e : Form->Session().Matches()) {
        if (e.IsForecast())
            QVERIFY(e.HasPercentages());
    }

    // Undo the last score, redo it: every forecast is recalculated both times.
    const QString full = Dump(*Form);
    ShowView(TViewKind::Scores);
    ClickRow(TViewKind::Scores, 0);
    Form->Preferences().DelSConfirm = false;
    PressOnView(TViewKind::Scores, Qt::Key_Delete);
    QCOMPARE(Model(TViewKind::Scores)->rowCount(), 2);
    // Undoing the deletion restores the score and, with the Recalculate policy, the forecasts as
    // they were.
    PressOnForm(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(Dump(*Form), full);
    PressOnForm(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QCOMPARE(Model(TViewKind::Scores)->rowCount(), 2);
    PressOnForm(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(Dump(*Form), full);

    // Save (a new league asks for a name) and open it again.
    const QString path = Dir->filePath(QStringLiteral("season.kvl"));
    // The save dialog returns this path, since the new league has no file yet.
    TFileDialogs::SetNextFileName(path);
    PressOnForm(Qt::CTRL | Qt::Key_S);
    QCOMPARE(Form->Session().FileName(), path);
    QVERIFY(!Form->Session().Modified());
    // Ctrl+F4 closes the league.
    PressOnForm(Qt::CTRL | Qt::Key_F4);
    QVERIFY(!Form->Session().IsOpen());
    QVERIFY(Form->OpenLeagueFile(path));
    // The file keeps the entries but not their order, so both sides are compared sorted.
    QCOMPARE(SortedDump(*Form), [&] {
        QStringList lines = full.split(QLatin1Char('\n'));
        lines.sort();
        return lines.join(QLatin1Char('\n'));
    }());
    QCOMPARE(Form->Caption(), QStringLiteral("Season - Kelvora"));
    QVERIFY(!Form->Session().Modified());
}

int main(int argc, char *argv[])
{
    // The views are judged at a desktop size, as a user sees them.
    QTemporaryDir screenDir;
    // Runs before the QApplication is made, and the program exits with 1 if it fails, without
    // running any test.
    if (!UseDesktopScreen(screenDir))
        return 1;
    QApplication app(argc, argv);
    TEditingTest test;
    // Runs every test slot with the command line arguments, which can pick tests and data rows.
    return QTest::qExec(&test, argc, argv);
}
#include "editing_test.moc"
