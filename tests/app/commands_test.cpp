// The main window's commands as a user reaches them: shortcuts pressed on the
// real window, whether or not a menu was opened before.
#include "app/about/tip_form.h"
#include "app/edit/edit_commands.h"
#include "app/file/file_commands.h"
#include "app/forecast/forecast_commands.h"
#include "app/main/command_registry.h"
#include "app/main/deferred_tools.h"
#include "app/main/file_dialog.h"
#include "app/main/help.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/main/open_progress_form.h"
#include "app/main/search_form.h"
#include "app/main/status_line.h"
#include "app/main/view_model.h"
#include "app_fixtures.h"
#include "core/integration/desktop_integration.h"
#include "core/league/league_file.h"
#include "core/session/league_session.h"
#include "core/settings/preferences.h"
#include "dialog_watch.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>

#include <memory>
#include <set>
#include <stdexcept>
#include <utility>

using namespace kelvora;
using namespace kelvora::testing;

// Each slot works on a main window that the fixture builds and init shows, with a fresh folder and
// league file per test. The slots from registryRunsEnableRulesAndHandlers on build registries,
// command areas and status lines of their own and never touch Form.
class TCommandsTest final : public QObject, private TMainWindowFixture
{
    Q_OBJECT

private slots:
    // Runs once, before the first test, so the program-wide setup that StartTestProgram does is
    // shared by every slot.
    void initTestCase();
    void init();
    void cleanup();

    void ctrlSAfterUnforecastSaves();
    void ctrlF4AfterCtrlOCloses();
    void f3PastTheLastResultClearsTheSearch();
    void shortcutsFollowTheLeagueState();
    void loadErrorIsNotCoveredByTheLoadingWindow();
    void fileTextIsNeverMarkup();
    void everyViewDrawsGridLinesAndWholeTeamNames();
    void titleMarksUnsavedChanges();
    void saveAsProposesTheLeaguesName();
    void recentLeaguesAreChosenByTheirDigit();
    void tipOfTheDayFromTheHelpMenu();
    void desktopDatabasesWaitForTheFirstPaint();
    void everyCommandHasOneActionWithADescriptiveName();
    void registryRunsEnableRulesAndHandlers();
    void editCommandsWorkWithoutTheMainWindow();
    void forecastCommandsWorkWithoutTheMainWindow();
    void fileCommandsWorkWithoutTheMainWindow();
    void statusLineShowsAndBlinksAsThePreferencesSay();

private:
    // Opens and closes a menu of the menu bar as a user does.
    void OpenAndCloseMenu(const QString &objectName);

    // Path of the TSmallLeague file that init writes for each test. Tests hand it to
    // TFileDialogs::SetNextFileName so that the next Ctrl+O opens it without a real dialog.
    QString LeaguePath;
};

void TCommandsTest::initTestCase()
{
    StartTestProgram();
}

void TCommandsTest::init()
{
    // The folder must exist before the league file is written into it on the next line. If a check
    // in init fails, QtTest skips the test function.
    QVERIFY(StartFolder());
    // A new TSmallLeague is written for every test, so an edit saved by one test never reaches the
    // next one's file.
    LeaguePath = TSmallLeague().Write(Dir->filePath(QStringLiteral("small.kvl")));
    QVERIFY(ShowMainWindow());
}

void TCommandsTest::cleanup()
{
    // QtTest calls cleanup after every test function, including a failed one, so the window is
    // always torn down before the next init.
    Finish();
}

// The menu opened through the menu bar steals focus, so the form is made active again at the end.
// Without that, the shortcuts that later tests send with Press would not reach the form. A failed
// check here returns from this helper only.
void TCommandsTest::OpenAndCloseMenu(const QString &objectName)
{
    auto *menu = Form->findChild<QMenu *>(objectName);
    QVERIFY(menu);
    // Setting the active action opens the menu just as a click on its title in the menu bar would.
    Form->menuBar()->setActiveAction(menu->menuAction());
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), 2000);
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
}

// Checks that Ctrl+S still reaches the window after a menu has been opened and closed, and that
// the saved file keeps an Unforecast.
void TCommandsTest::ctrlSAfterUnforecastSaves()
{
    TFileDialogs::SetNextFileName(LeaguePath);
    Press(Qt::CTRL | Qt::Key_O);
    QCOMPARE(Form->Session().FileName(), LeaguePath);
    // The menu is opened and closed between two shortcuts, which is the case where a shortcut
    // could stop reaching the window.
    OpenAndCloseMenu(QStringLiteral("FileMenu"));

    Press(Qt::CTRL | Qt::ALT | Qt::Key_F);
    QCOMPARE(Form->Views().Shown(), TViewKind::Forecasts);
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    const TViewModel *model = Form->Views().Model(TViewKind::Forecasts);
    // Looks for the first row that still has percentages. In TSmallLeague three of the four
    // upcoming entries have them, so a row is found. If none were found, forecastRow would stay -1
    // and the check below would fail.
    int forecastRow = -1;
    for (int r = 0; r < model->rowCount() && forecastRow < 0; ++r) {
        if (model->Row(r).Entry->HasPercentages())
            forecastRow = r;
    }
    QVERIFY(forecastRow >= 0);
    // The entry is copied before the command runs, so its round and teams can still be matched
    // after the league has changed.
    const TMatchEntry unforecast = *model->Row(forecastRow).Entry;
    view->selectionModel()->select(model->index(forecastRow, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // QAction::trigger does nothing on a disabled action, so the enable rule is checked first.
    // Otherwise the test would fail later with a less clear message.
    QAction *unforecastAction = Form->Action(TCommand::Unforecast);
    QVERIFY(unforecastAction->isEnabled());
    unforecastAction->trigger();
    QVERIFY(Form->Session().Modified());

    Press(Qt::CTRL | Qt::Key_S);
    QVERIFY(!Form->Session().Modified());
    // The file is read back from disk rather than from the session. This proves that the missing
    // percentages were really written.
    auto [league, saved, picture, additionsProblem] = ReadLeagueFile(LeaguePath).Value();
    bool found = false;
    // Round plus both teams picks out one entry, because in TSmallLeague no two entries share all
    // three.
    for (const TMatchEntry &e : saved) {
        if (e.Round == unforecast.Round && e.HomeTeam == unforecast.HomeTeam
            && e.AwayTeam == unforecast.AwayTeam) {
            found = true;
            QVERIFY(!e.HasPercentages());
        }
    }
    // Makes sure the percentage check inside the loop actually ran for the entry.
    QVERIFY(found);
}

// Here the menu is opened before the league is opened, the reverse of the order in
// ctrlSAfterUnforecastSaves.
void TCommandsTest::ctrlF4AfterCtrlOCloses()
{
    OpenAndCloseMenu(QStringLiteral("FileMenu"));
    TFileDialogs::SetNextFileName(LeaguePath);
    Press(Qt::CTRL | Qt::Key_O);
    QCOMPARE(Form->Session().FileName(), LeaguePath);
    Press(Qt::CTRL | Qt::Key_F4);
    QVERIFY(Form->Session().FileName().isEmpty());
    QVERIFY(!Form->Session().IsOpen());
    // With no league open, the caption is only the program's name.
    QCOMPARE(Form->Caption(), QStringLiteral("Kelvora"));
}

void TCommandsTest::f3PastTheLastResultClearsTheSearch()
{
    TFileDialogs::SetNextFileName(LeaguePath);
    Press(Qt::CTRL | Qt::Key_O);
    // "Delta" names one team; the Teams view alone is searched.
    Activate();
    // The timer is queued before Ctrl+F, so it runs inside the event loop of the search dialog.
    // The checks after the key press rely on Ctrl+F returning only once Find has finished.
    QTimer::singleShot(0, Form.get(), [this] {
        auto *dialog = Form->findChild<TSearchForm *>();
        QVERIFY(dialog && dialog->isVisible());
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("FindLabeledEdit")),
                         QStringLiteral("Delta"));
        // With Scores and Forecasts unchecked, only team names are searched. "Delta" is one of the
        // four teams, so there is exactly one result.
        dialog->findChild<QCheckBox *>(QStringLiteral("ScoresCheckBox"))->setChecked(false);
        dialog->findChild<QCheckBox *>(QStringLiteral("ForecastsCheckBox"))->setChecked(false);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("FindButton")),
                          Qt::LeftButton);
    });
    QTest::keyClick(Form.get(), Qt::Key_F, Qt::ControlModifier);
    // Results are counted from 1, so the single result is number 1. The status text below is
    // compared exactly, including its trailing space.
    QCOMPARE(Form->CurrentSearchResult(), 1);
    QCOMPARE(Form->StatusLine().Text(),
             QStringLiteral("Searching done, result 1 of 1 is currently highlighted. "));
    QVERIFY(Form->Action(TCommand::FindNext)->isEnabled());
    // F3 past the last result sets the current result to 0, which means no result. This empties
    // the status line and turns Find Next off.
    Press(Qt::Key_F3);
    QCOMPARE(Form->CurrentSearchResult(), 0);
    QCOMPARE(Form->StatusLine().Text(), QString());
    QVERIFY(!Form->Action(TCommand::FindNext)->isEnabled());
}

void TCommandsTest::shortcutsFollowTheLeagueState()
{
    // Without a league the league commands are off, with one they are on,
    // and Save follows the Modified flag as it changes.
    QVERIFY(!Form->Action(TCommand::SaveLeague)->isEnabled());
    QVERIFY(!Form->Action(TCommand::CloseLeague)->isEnabled());
    QVERIFY(!Form->Action(TCommand::SelectAll)->isEnabled());
    TFileDialogs::SetNextFileName(LeaguePath);
    Press(Qt::CTRL | Qt::Key_O);
    // A league that has just been opened is unmodified, so Save is off while Close and Save As are
    // on.
    QVERIFY(!Form->Action(TCommand::SaveLeague)->isEnabled());
    QVERIFY(Form->Action(TCommand::CloseLeague)->isEnabled());
    QVERIFY(Form->Action(TCommand::SaveAsLeague)->isEnabled());
    // The rename goes straight to the session and no menu is opened. The action states must follow
    // anyway, as the Save check on the next line shows.
    Form->Session().RenameTeam(1, QStringLiteral("Renamed"));
    QVERIFY(Form->Action(TCommand::SaveLeague)->isEnabled());
    QVERIFY(Form->findChild<QLabel *>(QStringLiteral("ModifiedPanel"))->text()
            == QStringLiteral("Modified"));
    Press(Qt::CTRL | Qt::Key_A);
    QVERIFY(!Form->Views().View(Form->Views().Shown())->selectionModel()->selectedRows().isEmpty());
    // Changes are discarded without a question when closing does not confirm.
    TPreferences &prefs = Form->Preferences();
    // Preferences returns a reference, so turning ExitConfirm off here changes what the live
    // window does. Ctrl+F4 then discards the rename without putting up a question that would block
    // the press.
    prefs.ExitConfirm = false;
    Press(Qt::CTRL | Qt::Key_F4);
    QVERIFY(!Form->Action(TCommand::SaveLeague)->isEnabled());
    QVERIFY(!Form->Action(TCommand::SaveAsLeague)->isEnabled());
    QVERIFY(!Form->Action(TCommand::Find)->isEnabled());
}

void TCommandsTest::loadErrorIsNotCoveredByTheLoadingWindow()
{
    // Ten bytes of 0x07 in a .kvl file, which the test expects opening to reject.
    const QString damaged = Dir->filePath(QStringLiteral("damaged.kvl"));
    {
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(10, '\x07'));
    }
    // The real box this time: the test looks at what is on screen while it is up.
    TMessageBoxes::SetTestMode(false);
    bool progressHidden = false;
    QString detail;
    // Polls, so that nothing waits inside the open that puts the box up.
    QTimer poll;
    // The timer fires every 20 ms while the open that is in progress shows the box.
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, Form.get(), [&] {
        // Only a QMessageBox counts. Any other modal widget fails the cast and the poll goes on.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The timer is stopped first, so the handler's work runs once even though the box takes a
        // moment to close.
        poll.stop();
        const auto *progress = Form->findChild<TOpenProgressForm *>();
        // Fails if the progress window cannot be found at all, not only when it is still visible.
        progressHidden = progress && !progress->isVisible();
        detail = box->detailedText();
        // Clicking Ok ends the box's event loop, and only then does the Ctrl+O press return.
        box->button(QMessageBox::Ok)->click();
    });
    // The timer must run before the press, because the press does not return while the box is up.
    poll.start();
    TFileDialogs::SetNextFileName(damaged);
    Press(Qt::CTRL | Qt::Key_O);
    // Test mode is restored before the checks. A failed check returns at once and would otherwise
    // leave real boxes on for the later tests.
    TMessageBoxes::SetTestMode(true);
    QVERIFY(progressHidden);
    QVERIFY2(detail.contains(QStringLiteral("damaged")), qPrintable(detail));
    QVERIFY(!Form->Session().IsOpen());
}

void TCommandsTest::fileTextIsNeverMarkup()
{
    TSmallLeague league;
    // Markup in both the name and the description. Neither may be shown as formatting.
    league.League.Name = QStringLiteral("<b>Bold</b> League");
    league.League.Description = QStringLiteral("<i>tip</i>");
    const QString path = league.Write(Dir->filePath(QStringLiteral("markup.kvl")));
    TFileDialogs::SetNextFileName(path);
    Press(Qt::CTRL | Qt::Key_O);
    const auto *title = Form->findChild<QLabel *>(QStringLiteral("LeagueTitleLabel"));
    // PlainText makes the label show the tags as characters. Auto-detection could treat a name
    // like this one as rich text.
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(title->text(), QStringLiteral("<b>Bold</b> League"));
    const QString tip = Form->findChild<QFrame *>(QStringLiteral("HeaderPanel"))->toolTip();
    // The tooltip may be rich text, so the description inside it must appear as escaped entities
    // and show up as literal tags.
    QVERIFY2(tip.contains(QStringLiteral("&lt;i&gt;tip&lt;/i&gt;")), qPrintable(tip));
    // Every label must either be plain text, be empty, or hold no '<'. A label that allows rich
    // text may still carry text as long as it has no tag in it. The failure message names the
    // label.
    for (const QLabel *label : Form->findChildren<QLabel *>())
        QVERIFY2(label->textFormat() == Qt::PlainText || label->text().isEmpty()
                     || !label->text().contains(QLatin1Char('<')),
                 qPrintable(label->objectName()));
}

void TCommandsTest::everyViewDrawsGridLinesAndWholeTeamNames()
{
    TSmallLeague league;
    // Replaces the name of the third team, "Charlie", with one long enough to test the width of
    // the team column.
    league.League.Teams[2].Name = QStringLiteral("Borussia Monchengladbach Reserves");
    const QString path = league.Write(Dir->filePath(QStringLiteral("long.kvl")));
    TFileDialogs::SetNextFileName(path);
    Press(Qt::CTRL | Qt::Key_O);
    // The colour of the grid lines that every view is expected to draw.
    const QRgb grid = qRgb(208, 208, 208);
    // One row per view: the shortcut that shows it and the index of the column holding team names.
    // That is column 0 in Teams and column 2 in Scores and Forecasts.
    const struct
    {
        TViewKind Kind;
        QKeyCombination Key;
        int TeamColumn;
    } views[] = { { TViewKind::Teams, Qt::CTRL | Qt::ALT | Qt::Key_T, 0 },
                  { TViewKind::Scores, Qt::CTRL | Qt::ALT | Qt::Key_S, 2 },
                  { TViewKind::Forecasts, Qt::CTRL | Qt::ALT | Qt::Key_F, 2 } };
    for (const auto &v : views) {
        Press(v.Key);
        QCOMPARE(Form->Views().Shown(), v.Kind);
        QTreeView *view = Form->Views().View(v.Kind);
        // With no selection and no current index, the highlight of a row cannot cover the pixel
        // that is sampled.
        view->clearSelection();
        view->setCurrentIndex(QModelIndex());
        // Converting to RGB32 makes pixel() return an opaque value that can be compared directly
        // with qRgb.
        const QImage shot
            = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A grid line runs down the right edge of the first column's cells.
        const int x = view->header()->sectionSize(0) - 1;
        // The first row's centre gives a y inside a cell. x is taken from the header widths, which
        // assumes the view is not scrolled sideways.
        const QRect firstRow = view->visualRect(view->model()->index(0, 0));
        QVERIFY2(shot.pixel(x, firstRow.center().y()) == grid,
                 qPrintable(QString::number(shot.pixel(x, firstRow.center().y()), 16)));
        // Strictly wider than the advance of the long name in the view's font, so the whole name
        // fits without being elided.
        const int width = view->header()->sectionSize(v.TeamColumn);
        QVERIFY2(width > view->fontMetrics().horizontalAdvance(league.League.Teams[2].Name),
                 qPrintable(QString::number(width)));
    }
}

void TCommandsTest::titleMarksUnsavedChanges()
{
    TFileDialogs::SetNextFileName(LeaguePath);
    Press(Qt::CTRL | Qt::Key_O);
    // The caption is the league's name followed by " - Kelvora".
    QCOMPARE(Form->Caption(), QStringLiteral("Test League - Kelvora"));
    QVERIFY(!Form->isWindowModified());

    Press(Qt::CTRL | Qt::ALT | Qt::Key_F);
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    const TViewModel *model = Form->Views().Model(TViewKind::Forecasts);
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->Row(r).Entry->HasPercentages()) {
            view->selectionModel()->select(model->index(r, 0),
                                           QItemSelectionModel::ClearAndSelect
                                               | QItemSelectionModel::Rows);
            break;
        }
    }
    // There is no enable check here. If no row had been selected, the trigger would do nothing and
    // the Modified check would fail.
    Form->Action(TCommand::Unforecast)->trigger();
    QVERIFY(Form->Session().Modified());
    QVERIFY(Form->isWindowModified());
    // Unsaved changes add '*' straight after the league's name and set Qt's windowModified flag as
    // well.
    QCOMPARE(Form->Caption(), QStringLiteral("Test League* - Kelvora"));

    Press(Qt::CTRL | Qt::Key_S);
    QVERIFY(!Form->isWindowModified());
    QCOMPARE(Form->Caption(), QStringLiteral("Test League - Kelvora"));

    // A name with the mark's own characters shows them as they are.
    TSmallLeague odd;
    // "[*]" is Qt's placeholder for the modified mark in window titles. Here it must appear as it
    // is, not be replaced.
    odd.League.Name = QStringLiteral("Cup [*] 2014");
    const QString oddPath = odd.Write(Dir->filePath(QStringLiteral("odd.kvl")));
    TFileDialogs::SetNextFileName(oddPath);
    Press(Qt::CTRL | Qt::Key_O);
    QCOMPARE(Form->Caption(), QStringLiteral("Cup [*] 2014 - Kelvora"));
    // The rename marks the league as modified, so '*' goes after the literal "[*]".
    Form->Session().RenameTeam(1, QStringLiteral("Renamed"));
    QCOMPARE(Form->Caption(), QStringLiteral("Cup [*] 2014* - Kelvora"));
}

void TCommandsTest::saveAsProposesTheLeaguesName()
{
    TSmallLeague league;
    // The '/' in this name cannot appear in a file name. The proposed path shows it turned into a
    // space: "Premier League 2014 15.kvl".
    league.League.Name = QStringLiteral("Premier League 2014/15");
    const QString path = league.Write(Dir->filePath(QStringLiteral("pl.kvl")));
    TFileDialogs::SetNextFileName(path);
    Press(Qt::CTRL | Qt::Key_O);

    // File > Save As with the keyboard.
    const QString copy = Dir->filePath(QStringLiteral("copy.kvl"));
    TFileDialogs::SetNextFileName(copy);
    Activate();
    auto *menu = Form->findChild<QMenu *>(QStringLiteral("FileMenu"));
    // Alt+F opens the File menu and 'A' chooses Save As through its mnemonic. The copy is saved
    // under the queued path.
    QTest::keyClick(Form.get(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
    QTest::keyClick(menu, Qt::Key_A);
    // Polls for up to 2 s, because the menu's command runs only after the key event has been
    // handled.
    QTRY_COMPARE_WITH_TIMEOUT(Form->Session().FileName(), copy, 2000);
    QCOMPARE(TFileDialogs::LastProposedPath(),
             Dir->filePath(QStringLiteral("Premier League 2014 15.kvl")));

    // A new league without a file: its name in the folder of the last league.
    Form->Preferences().CreateConfirm = false;
    // Queued before Ctrl+N, so it runs in the setup dialog's loop. It types "Fresh" into the
    // focused field and Return accepts the dialog.
    QTimer::singleShot(0, Form.get(), [this] {
        QWidget *setup = QApplication::activeModalWidget();
        QVERIFY(setup);
        QTest::keyClicks(setup->focusWidget(), QStringLiteral("Fresh"));
        QTest::keyClick(setup->focusWidget(), Qt::Key_Return);
    });
    Press(Qt::CTRL | Qt::Key_N);
    QCOMPARE(Form->Session().League().Name, QStringLiteral("Fresh"));
    // The next save dialog is answered with an empty name. Only the path it was offered is
    // checked.
    TFileDialogs::SetNextFileName(QString());
    Press(Qt::CTRL | Qt::Key_S);
    // A league with no file is offered its name in the folder of the last league, which is Dir,
    // where copy.kvl was saved.
    QCOMPARE(TFileDialogs::LastProposedPath(), Dir->filePath(QStringLiteral("Fresh.kvl")));
}

void TCommandsTest::recentLeaguesAreChosenByTheirDigit()
{
    QStringList paths;
    // Opens A, B and C in that order, so C is the most recent league.
    for (const char *name : { "A", "B", "C" }) {
        TSmallLeague league;
        league.League.Name = QStringLiteral("League %1").arg(QLatin1String(name));
        paths << league.Write(Dir->filePath(QLatin1String(name) + QStringLiteral(".kvl")));
        TFileDialogs::SetNextFileName(paths.constLast());
        Press(Qt::CTRL | Qt::Key_O);
    }
    Activate();
    auto *menu = Form->findChild<QMenu *>(QStringLiteral("FileMenu"));
    QTest::keyClick(Form.get(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
    // Recent entries show the league's name, not the file's name. They are numbered from the most
    // recent one, with the digit as the mnemonic.
    QCOMPARE(Form->findChild<QAction *>(QStringLiteral("RecentFile1"))->text(),
             QStringLiteral("&1 League C"));
    QCOMPARE(Form->findChild<QAction *>(QStringLiteral("RecentFile3"))->text(),
             QStringLiteral("&3 League A"));
    // Pressing 3 chooses the oldest of the three, League A, which is paths[0], and closes the
    // menu.
    QTest::keyClick(menu, Qt::Key_3);
    QTRY_COMPARE_WITH_TIMEOUT(Form->Session().FileName(), paths[0], 2000);
    QVERIFY(!menu->isVisible());
}

void TCommandsTest::tipOfTheDayFromTheHelpMenu()
{
    // With ShowTips on, the checkbox in the tip window starts checked.
    Form->Preferences().ShowTips = true;
    bool seen = false;
    WhenShown<TTipForm>(
        Form.get(),
        [](TTipForm *tips) {
            QCOMPARE(tips->windowTitle(), QStringLiteral("Tip of the Day"));
            auto *box = tips->findChild<QCheckBox *>();
            QVERIFY(box && box->isChecked());
            // Space unchecks the box and Escape then closes the window. Closing the window must
            // carry the unchecked box into the preferences.
            QTest::keyClick(box, Qt::Key_Space);
            QVERIFY(!box->isChecked());
            QTest::keyClick(tips, Qt::Key_Escape);
        },
        &seen);
    Activate();
    auto *menu = Form->findChild<QMenu *>(QStringLiteral("HelpMenu"));
    QTest::keyClick(Form.get(), Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
    QVERIFY(Form->Action(TCommand::TipOfTheDay)->isEnabled());
    // 'D' is the mnemonic that runs Tip of the Day from the open Help menu.
    QTest::keyClick(menu, Qt::Key_D);
    QTRY_VERIFY_WITH_TIMEOUT(seen, 3000);
    // Polled, since the preference changes only after the tip window has handled the checkbox and
    // closed.
    QTRY_VERIFY_WITH_TIMEOUT(!Form->Preferences().ShowTips, 2000);
}

void TCommandsTest::desktopDatabasesWaitForTheFirstPaint()
{
    // Destroys the fixture's window, so that a new one can be built with the integration below.
    Form.reset();
    QTemporaryDir desktop;
    QStringList ran;
    // Records the name of each program it is asked to run and never starts a process.
    TDeferredToolRunner tools(
        [&ran](const QString &program, const QStringList &) { ran << program; });
    TDesktopIntegration integration(
        { desktop.filePath(QStringLiteral("config")), desktop.filePath(QStringLiteral("data")) },
        QStringLiteral("/usr/bin/kelvora"));
    integration.SetToolRunner(tools.Runner());
    TPreferences fresh;
    // Association is saved as 1, so the new window sets up the file association while it starts.
    fresh.Association = 1;
    // SavePreferences returns error text, so an empty result means the preferences were saved.
    QVERIFY(SavePreferences(*Settings, fresh, QRect()).isEmpty());

    TMainFormOptions options;
    options.Settings = Settings.get();
    options.ReferenceDataPath = Dir->filePath(QStringLiteral("kelvora.dat"));
    options.Integration = &integration;
    Form = std::make_unique<TMainForm>(options);
    // Tool runs are held until the form's first paint, or until at most LongestWaitMs has passed.
    tools.ReleaseAfterFirstPaint(Form.get());
    Form->show();
    // The file type is written while the window is shown; the databases wait.
    QVERIFY(QFileInfo::exists(integration.MimeTypeFile()));
    QVERIFY(ran.isEmpty());
    QCOMPARE(tools.HeldCount(), 2);
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    // The wait is shorter than LongestWaitMs, so this passes only if the first paint released the
    // tools. A release caused by the timeout would come too late.
    QTRY_COMPARE_WITH_TIMEOUT(ran,
                              QStringList({ QStringLiteral("update-mime-database"),
                                            QStringLiteral("update-desktop-database") }),
                              TDeferredToolRunner::LongestWaitMs - 500);
    // Later changes run at once.
    Form->Preferences().Association = 0;
    integration.SetAssociation(false);
    QCOMPARE(ran.size(), 4);
    // The form holds a pointer to integration, so it is destroyed before integration and tools go
    // out of scope.
    Form.reset();
}

void TCommandsTest::everyCommandHasOneActionWithADescriptiveName()
{
    // Each command is reached by its id; its object name is its own and says
    // what it is.
    std::set<QString> names;
    // Command ids run from 0 to CommandCount - 1, and every one must map to an action.
    for (std::size_t i = 0; i < CommandCount; ++i) {
        QAction *action = ActionById(*Form, TCommand(i));
        QVERIFY2(action, qPrintable(QString::number(i)));
        QVERIFY2(!action->objectName().isEmpty(), qPrintable(QString::number(i)));
        // insert returns false as its second value when the name is already taken, so a name used
        // twice fails here.
        QVERIFY2(names.insert(action->objectName()).second, qPrintable(action->objectName()));
        QCOMPARE(Form->Action(action->objectName()), action);
    }
    struct TCase
    {
        TCommand Id;
        const char *Name;
        const char *Misspelt;
    };
    // Each case pairs an action's name with names that must not exist as actions.
    const TCase cases[] = {
        { TCommand::ScoreStatistics, "ScoreStatisticsMenu", "ScoresMEnu" },
        { TCommand::TechnicalSupport, "TechnicalSupport", "echnicalSupport" },
    };
    for (const TCase &c : cases) {
        QCOMPARE(ActionById(*Form, c.Id)->objectName(), QLatin1String(c.Name));
        QVERIFY2(!Form->findChild<QAction *>(QLatin1String(c.Misspelt)), c.Misspelt);
    }
}

void TCommandsTest::registryRunsEnableRulesAndHandlers()
{
    QWidget owner;
    // The registry's lambda reads state by reference, so the changes made in the loop below take
    // effect at each Update().
    TCommandState state;
    TCommandRegistry registry(&owner, [&state] { return state; });
    int saved = 0;
    // The enable rule turns Save on only when a league is open and idle.
    QAction *save
        = registry.Register("kelvora::TMainForm",
                            { .Id = TCommand::SaveLeague,
                              .ObjectName = "SaveLeagueM",
                              .Text = "&Save",
                              .Shortcut = Qt::CTRL | Qt::Key_S,
                              .Enabled = [](const TCommandState &s) { return s.Open && s.Idle; } },
                            [&saved] { ++saved; });
    // Registered without an enable rule, so Exit stays enabled in every case below.
    QAction *exit = registry.Register("kelvora::TMainForm",
                                      { TCommand::ExitApplication, "ExitApplication", "E&xit" });
    QCOMPARE(registry.Action(TCommand::SaveLeague), save);
    QCOMPARE(registry.Action(QStringLiteral("ExitApplication")), exit);
    QVERIFY(!registry.Action(QStringLiteral("NoSuchCommand")));
    // Only two commands are registered, and Complete() reports false.
    QVERIFY(!registry.Complete());
    QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

    struct TCase
    {
        bool Open;
        bool Idle;
        bool SaveEnabled;
    };
    // Of open and idle, only the case where both hold enables Save.
    for (const TCase &c : { TCase { false, true, false }, TCase { true, false, false },
                            TCase { true, true, true } }) {
        state.Open = c.Open;
        state.Idle = c.Idle;
        // Update() runs every enable rule against a fresh state from the lambda.
        registry.Update();
        QCOMPARE(save->isEnabled(), c.SaveEnabled);
        // No rule: always enabled.
        QVERIFY(exit->isEnabled());
    }
    // Triggering runs the handler that was given at registration, once for each trigger.
    save->trigger();
    QCOMPARE(saved, 1);
    // Registering an id a second time throws std::logic_error, even under a different object name.
    QVERIFY_THROWS_EXCEPTION(
        std::logic_error,
        registry.Register("kelvora::TMainForm", { TCommand::SaveLeague, "SaveAgain", "&Save" }));
}

namespace {

// What an area's commands work on, without the main window: a session, the
// views, a registry whose state is read from them, and what the window would
// have been asked to do.
struct TAreaBench
{
    // Owner is the first member, so it exists before Views and Registry, which use it. The Views
    // widget is its child, and Owner deletes it.
    QWidget Owner;
    TLeagueSession Session;
    TLeagueViews *Views = new TLeagueViews(&Owner);
    TPreferences Prefs;
    // Declared after Session and Views, so the state the registry reads refers to members that are
    // already built.
    TCommandRegistry Registry { &Owner, [this] { return State(); } };
    // Every ShowStatus call, in order, so a test can compare the whole sequence of messages.
    std::vector<std::pair<QString, TStatusKind>> Statuses;

    TAreaBench()
    {
        // Starts a new session from the small league, so the views have four teams and eight
        // entries to show.
        const TSmallLeague small;
        Session.New(small.League, small.Matches, small.Picture);
        // Refreshed refills the views after each change to the session. Using Owner as the context
        // drops the connection when the bench is destroyed.
        QObject::connect(&Session, &TLeagueSession::Refreshed, &Owner, [this] { ShowRows(); });
        ShowRows();
    }

    // Built fresh on each Update(), from the session and from what is selected right now in each
    // view.
    TCommandState State() const
    {
        TCommandState state;
        state.Session = &Session;
        state.Open = Session.IsOpen();
        state.Shown = Views->Shown();
        for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts })
            state.Selected[std::size_t(kind)] = int(Views->SelectedRows(kind).size());
        state.AnySelectedUnforecast = AnySelectedUnforecast(*Views);
        state.NoSelectedForecast = NoSelectedForecast(*Views);
        return state;
    }

    void ShowRows()
    {
        for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts })
            Views->SetRows(kind, Session.Rows(kind), Session.League(), false);
    }

    std::function<void(const QString &, TStatusKind)> StatusLine()
    {
        return [this](const QString &message, TStatusKind kind) {
            Statuses.emplace_back(message, kind);
        };
    }
};

} // namespace

void TCommandsTest::editCommandsWorkWithoutTheMainWindow()
{
    TAreaBench bench;
    int setupShown = 0;
    int compared = 0;
    std::vector<bool> analysisMenu;
    TEditWindow window;
    window.ShowStatus = bench.StatusLine();
    window.LeagueSetupChanged = [&setupShown] { ++setupShown; };
    window.ShowAnalysisMenu = [&analysisMenu](bool on) { analysisMenu.push_back(on); };
    window.CompareSelectedTeams = [&compared] { ++compared; };
    TEditCommands edit(bench.Registry, bench.Session, *bench.Views, bench.Prefs, window,
                       &bench.Owner);

    // Adding a team to the session pushes an undo step named "Add Team" and raises the count from
    // 4 to 5.
    bench.Session.AddTeam(QStringLiteral("Echo"));
    QCOMPARE(bench.Session.League().TeamCount, 5);
    // The captions are updated before Update(), so the text of Undo names the step that was just
    // pushed.
    edit.UpdateCaptions();
    bench.Registry.Update();
    QAction *undo = bench.Registry.Action(TCommand::Undo);
    QCOMPARE(undo->text(), QStringLiteral("&Undo Add Team"));
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QCOMPARE(bench.Session.League().TeamCount, 4);
    // The step's own message gives way to what Undo did.
    const std::vector<std::pair<QString, TStatusKind>> undone {
        { QString(), TStatusKind::None },
        { QStringLiteral("Undone: Add Team"), TStatusKind::Information },
    };
    // Exactly two status calls: the step's message is cleared, then Undo reports what it undid.
    QCOMPARE(bench.Statuses, undone);
    QCOMPARE(setupShown, 1);
    // The Teams view is shown and the league has scores: the Analysis menu stays.
    QCOMPARE(analysisMenu, std::vector<bool> { true });

    // The captions are refreshed again before the Redo text is read.
    edit.UpdateCaptions();
    bench.Registry.Update();
    QAction *redo = bench.Registry.Action(TCommand::Redo);
    QCOMPARE(redo->text(), QStringLiteral("&Redo Add Team"));
    redo->trigger();
    QCOMPARE(bench.Session.League().TeamCount, 5);
    QCOMPARE(bench.Statuses.back(),
             std::make_pair(QStringLiteral("Redone: Add Team"), TStatusKind::Information));
    QCOMPARE(setupShown, 2);

    // Select All selects the rows of the view shown.
    bench.Registry.Update();
    // The Teams view is shown, so Select All selects all five team rows. Comparing teams is never
    // asked for.
    bench.Registry.Action(TCommand::SelectAll)->trigger();
    QCOMPARE(int(bench.Views->SelectedRows(TViewKind::Teams).size()), 5);
    QCOMPARE(compared, 0);
}

void TCommandsTest::forecastCommandsWorkWithoutTheMainWindow()
{
    TAreaBench bench;
    std::vector<bool> forecasting;
    int historyAsked = 0;
    // Empty history and profile tables. The commands tested here must not need them.
    const THistoryAccess noHistory;
    const TProfileTable profiles;
    TForecastWindow window;
    window.ShowStatus = bench.StatusLine();
    window.SetForecasting = [&forecasting](bool on) { forecasting.push_back(on); };
    // Counts each request for history, so the test can prove that no forecast was run.
    window.History = [&]() -> const THistoryAccess & {
        ++historyAsked;
        return noHistory;
    };
    TForecastCommands commands(bench.Registry, bench.Session, *bench.Views, profiles, window,
                               &bench.Owner);
    bench.Views->Show(TViewKind::Forecasts);
    QTreeView *view = bench.Views->View(TViewKind::Forecasts);
    // Selects all four upcoming rows. Three of them have percentages (45/30/25, 9/11/80 and
    // 100/0/0) and one has none.
    view->selectAll();
    bench.Registry.Update();
    QAction *unforecast = bench.Registry.Action(TCommand::Unforecast);
    QVERIFY(unforecast->isEnabled());
    // One of the four rows has no forecast yet: Forecast is on as well.
    QVERIFY(bench.Registry.Action(TCommand::ForecastMain)->isEnabled());
    // Unforecast acts only on the three rows that have percentages. It reports "3 entries" and
    // pushes one undo step named with that count.
    unforecast->trigger();
    QCOMPARE(bench.Statuses.back(),
             std::make_pair(QStringLiteral("3 entries were successfully unforecasted"),
                            TStatusKind::Information));
    QCOMPARE(bench.Session.UndoStack().undoText(), QStringLiteral("Unforecast 3 Entries"));
    QVERIFY(forecasting.empty());

    // Enter on rows that all have a forecast says so and changes nothing.
    bench.Session.UndoStack().undo();
    view->clearSelection();
    for (int r = 0; r < bench.Views->Model(TViewKind::Forecasts)->rowCount(); ++r) {
        if (bench.Views->Model(TViewKind::Forecasts)->Row(r).Entry->HasPercentages())
            view->selectionModel()->select(bench.Views->Model(TViewKind::Forecasts)->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Return on the view asks for a forecast of the selection. With every selected row forecast
    // already, it warns instead of doing anything.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(
        bench.Statuses.back(),
        std::make_pair(
            QStringLiteral("All of the selected items are forecasted already! No action taken."),
            TStatusKind::Warning));
    // No step was made: the undone Unforecast can still be redone.
    QCOMPARE(bench.Session.UndoStack().redoText(), QStringLiteral("Unforecast 3 Entries"));
    // The only step was undone and no new one was pushed, so there is nothing left to undo.
    QVERIFY(!bench.Session.UndoStack().canUndo());
    QVERIFY(forecasting.empty());
    QCOMPARE(historyAsked, 0);
}

// An area's commands need the registry, the session and what the frame gives
// them, not the main window: Close asks with the Exit preference and closes
// only when the league is idle and the user agrees.
void TCommandsTest::fileCommandsWorkWithoutTheMainWindow()
{
    struct TCase
    {
        bool Idle;
        bool ExitConfirm;
        bool Answer;
        bool Asked;
        bool Closed;
    };
    // The columns are: idle, confirm preference, the user's answer, whether the user was asked,
    // and whether the league closed. When ExitConfirm is off, the user is still asked, with false.
    // When the league is not idle, nothing happens.
    const TCase cases[] = {
        { true, true, true, true, true },
        { true, true, false, true, false },
        { true, false, true, true, true },
        { false, true, true, false, false },
    };
    for (const TCase &c : cases) {
        QWidget owner;
        TLeagueSession session;
        TCommandState state;
        state.Session = &session;
        state.Idle = c.Idle;
        TCommandRegistry registry(&owner, [&state] { return state; });
        TPreferences preferences;
        preferences.ExitConfirm = c.ExitConfirm;
        bool asked = false;
        // Starts at the opposite of the expected value, so the comparison below passes only if
        // ConfirmDiscard passed the preference on.
        bool askedWith = !c.ExitConfirm;
        bool closed = false;
        TFileCommands::TFrame frame;
        frame.NewLeague = [] {};
        frame.OpenLeagueFile = [](const QString &) { return false; };
        frame.CloseLeague = [&closed] { closed = true; };
        frame.ConfirmDiscard = [&](bool confirmPreference) {
            asked = true;
            askedWith = confirmPreference;
            return c.Answer;
        };
        frame.ShowStatus = [](const QString &, TStatusKind) {};
        // The frame is moved into the commands, which keep its callbacks. The lambdas refer to
        // locals of this loop pass only.
        TFileCommands commands(registry, session, preferences, std::move(frame), &owner);

        registry.Action(TCommand::CloseLeague)->trigger();
        QCOMPARE(asked, c.Asked);
        if (c.Asked)
            QCOMPARE(askedWith, c.ExitConfirm);
        QCOMPARE(closed, c.Closed);
        // The name and the shortcut are checked in every case, whatever the outcome of Close.
        QCOMPARE(registry.Action(TCommand::CloseLeague)->objectName(),
                 QStringLiteral("CloseLeagueMenu"));
        QCOMPARE(registry.Action(TCommand::CloseLeague)->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_F4));
    }
}

// Each kind of message shows only while its preference is on, and its icon
// blinks only while its blink preference is on.
void TCommandsTest::statusLineShowsAndBlinksAsThePreferencesSay()
{
    struct TCase
    {
        TStatusKind Kind;
        // Pointers to members let one loop set the Show and Blink preferences of each of the four
        // kinds.
        bool TPreferences::*Show;
        bool TPreferences::*Blink;
    };
    const TCase cases[] = {
        { TStatusKind::Information, &TPreferences::ShowInfo, &TPreferences::InfoBlink },
        { TStatusKind::Warning, &TPreferences::ShowWarn, &TPreferences::WarnBlink },
        { TStatusKind::Error, &TPreferences::ShowErr, &TPreferences::ErrorBlink },
        { TStatusKind::Search, &TPreferences::ShowSearch, &TPreferences::SearchBlink },
    };
    for (const TCase &c : cases) {
        // All four combinations of shown and blinking are checked for each kind, each on a fresh
        // status line.
        for (const bool shown : { false, true }) {
            for (const bool blinks : { false, true }) {
                QWidget window;
                auto *bar = new QStatusBar(&window);
                TPreferences preferences;
                preferences.*c.Show = shown;
                preferences.*c.Blink = blinks;
                TStatusLine status(bar, preferences, &window);
                // A first message of kind None, so that the test can see whether the second
                // message replaced it.
                status.Show(QStringLiteral("before"), TStatusKind::None);
                status.Show(QStringLiteral("message"), c.Kind);
                // A message of a hidden kind leaves the earlier text and kind in place.
                QCOMPARE(status.Text(),
                         shown ? QStringLiteral("message") : QStringLiteral("before"));
                QCOMPARE(status.Kind(), shown ? c.Kind : TStatusKind::None);
                QVERIFY(status.BlinkPhase());
                status.BlinkStep();
                // No message (the kind hidden) steps too, between two empty icons.
                const bool steps = shown ? blinks : true;
                // The phase starts true. With shown and blinking it steps to false. With shown and
                // not blinking it stays true. With the kind hidden it steps to false.
                QCOMPARE(status.BlinkPhase(), !steps);
            }
        }
    }
}

// QTEST_MAIN creates the QApplication and runs the slots in the order they are declared.
QTEST_MAIN(TCommandsTest)
#include "commands_test.moc"
