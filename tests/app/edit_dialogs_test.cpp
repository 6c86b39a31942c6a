/*
 * Drives the team, match-entry and league-setup dialogs with simulated key presses and mouse
 * clicks. It checks what each dialog stores, which help topics its messages carry and in what
 * order, where the focus lands, and what the dialog shows or paints. TMessageBoxes is put into
 * test mode once, and each test reads back the messages it recorded through Shown(). init clears
 * that record and the file-dialog script before every test, and cleanup closes help and all
 * windows after it. TMatchFixture and TSetupFixture build a form over a small league and find its
 * TSpinEdit boxes by object name. TypeInto replaces a box's text one keystroke at a time, so the
 * dialogs' own key handling, limits and validation run as they would for a user.
 */
#include "app/edit/add_edit_match_form.h"
#include "app/edit/add_edit_team_form.h"
#include "app/edit/league_setup_form.h"
#include "app/edit/spin_edit.h"
#include "app/main/file_dialog.h"
#include "app/main/help.h"
#include "app/main/message_box.h"
#include "app_fixtures.h"
#include "core/league/flag_picture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <initializer_list>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// A message as a test expects it: its help topic and the start of its text.
struct TExpectedMessage
{
    int Topic = -1;
    QString Start;
};

// Reduces the recorded messages to their help topics, in the order they were shown. Most tests
// compare this list directly; an empty list means nothing was shown since the last ClearShown.
QList<int> ShownTopics()
{
    QList<int> topics;
    for (const TShownMessage &m : TMessageBoxes::Shown())
        topics.append(m.HelpTopic);
    return topics;
}

// Shows the dialog without a modal loop and makes it the active window, so key clicks reach it and
// focusWidget() points into it. QVERIFY here only returns from this helper, so on failure the
// calling test goes on and fails at its next check. Tests call it again to reopen a form that OK,
// Escape or Cancel has closed.
void ShowAndActivate(QDialog &dialog)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

// Replaces the whole text of an edit box by typing, as a user does.
void TypeInto(QWidget *edit, const QString &text)
{
    // Focus comes first so the key events land where a user would type, and so a focus-in handler
    // has run before the selection is made.
    edit->setFocus();
    // Selecting everything lets the single Backspace below clear the whole text. A widget of any
    // other kind gets no selection, so Backspace removes at most the character before its cursor.
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        line->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(edit))
        spin->selectAll();
    // On an empty selection this leaves the box empty. The data rows use that to test empty fields
    // by passing an empty string.
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar c : text) {
        // QTest derives key codes from ASCII only; other letters come as text.
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Converts UTF-8 C strings, so table rows can spell non-ASCII team names as byte escapes. fromUtf8
// is what makes those escapes come out as the intended letters.
QStringList Names(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list.append(QString::fromUtf8(name));
    return list;
}

// Lists the combo box's entries in display order. This checks both the sorting and which team a
// box leaves out.
QStringList Items(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

// Same walk as Items, but it yields the team number each item carries through
// TAddEditMatchForm::TeamOf. Checks built on it do not depend on the shown names, which may differ
// only in letter case.
QList<int> ItemTeams(const QComboBox *box)
{
    QList<int> teams;
    for (int i = 0; i < box->count(); ++i)
        teams.append(TAddEditMatchForm::TeamOf(box, i));
    return teams;
}

// Each name goes into the slot after TeamCount, and the pre-increment advances TeamCount as it
// goes. The tests then read the names as Teams[1] onward, with TeamCount equal to the number of
// names.
TLeague LeagueOf(const QStringList &names)
{
    TLeague league = NewLeague();
    league.Name = QStringLiteral("Liga");
    for (const QString &name : names)
        league.Teams[++league.TeamCount].Name = name;
    return league;
}

// Renders the widget with grab() and reads one pixel, so a colour check sees what is actually
// painted, highlight and alternating row colours included. The point is in the widget's own
// coordinates.
QColor PixelAt(QWidget *widget, QPoint point)
{
    return QColor(widget->grab().toImage().pixel(point));
}

} // namespace

// Each private slot is one test. QTest runs initTestCase once, then init and cleanup around every
// test, and around every data row of a test that has a _data method.
class TEditDialogsTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void teamDialog_data();
    void teamDialog();
    void teamDialogShowsTheNameToRename();
    void longTextsFromAFileStayWhole();
    void teamDialogEscapeAndHelp_data();
    void teamDialogEscapeAndHelp();

    void matchValidation_data();
    void matchValidation();
    void matchMessagesComeInOrder();
    void matchComboKeys_data();
    void matchComboKeys();
    void matchListsNeverShareATeam();
    void matchTeamsComeFromTheItemsNotTheirText();
    void matchDefaults_data();
    void matchDefaults();
    void matchLayoutWithoutScores();
    void matchKeepsAnInvalidStoredDateUntilTouched();
    void matchHelpTopics_data();
    void matchHelpTopics();
    void matchOdds_data();
    void matchOdds();
    void matchKeepsOddsItDoesNotTouch();

    void setupMessagesComeInOrder();
    void setupPoints_data();
    void setupPoints();
    void setupNoDrawKeepsTheDrawPoints();
    void setupStandingsListEveryTeamOnce();
    void setupUpAndDown();
    void setupOddRowsAndHighlight();
    void setupWithOneTeam();
    void setupPicture();
    void setupPictureThatCannotBeLoaded();
    void setupWithoutCancel();
    void setupKeepsNameAndDescription();
    void setupPagesFollowTheTree();

private:
    // Scratch directory for the picture files the setup tests write and hand to the scripted file
    // dialog. It is removed together with the test object.
    QTemporaryDir Folder;
};

void TEditDialogsTest::initTestCase()
{
    FilterOffscreenMessages();
    // Set once for the whole run. Every test below checks messages through TMessageBoxes::Shown()
    // rather than by answering a box.
    TMessageBoxes::SetTestMode(true);
    // The picture tests write into Folder. If initTestCase fails, no test runs, so a directory
    // that could not be made stops the run here.
    QVERIFY(Folder.isValid());
}

void TEditDialogsTest::init()
{
    // Each test starts with no recorded messages, so ShownTopics() holds only what this test
    // raised. It also starts with no file name queued for the file dialog.
    TMessageBoxes::ClearShown();
    TFileDialogs::ClearScript();
}

void TEditDialogsTest::cleanup()
{
    // Closes help windows first. closeAllWindows then closes any dialog a test left open, so the
    // next test's ShowAndActivate does not compete with a leftover active window.
    CloseAllHelp();
    QApplication::closeAllWindows();
}

// ---- Team dialog ----

void TEditDialogsTest::teamDialog_data()
{
    // Columns are the dialog mode, the league's team names, the team to rename (0 when adding),
    // the typed text, the expected message topics, the edit's text after a refused OK, the
    // Cancelled flag, and the team names afterwards.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("teams");
    QTest::addColumn<int>("teamNo");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("topics");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QStringList>("teamsAfter");

    const QStringList teams { QStringLiteral("Arsenal"), QStringLiteral("Bravo"),
                              QString::fromUtf8("\xC3\x96ster") };
    const int add = TAddEditTeamForm::AddTeam;
    const int rename = TAddEditTeamForm::RenameTeam;
    // A blank name is refused with its blanks left in the edit. A refused duplicate is shown
    // trimmed instead: the next row expects "ARSENAL" without its surrounding spaces.
    QTest::newRow("add empty") << add << teams << 0 << QStringLiteral("   ") << QList<int> { 43 }
                               << QStringLiteral("   ") << true << teams;
    QTest::newRow("add duplicate ignoring ASCII case")
        << add << teams << 0 << QStringLiteral("  ARSENAL ") << QList<int> { 44 }
        << QStringLiteral("ARSENAL") << true << teams;
    // An accepted new name is stored trimmed and appended as team 4 after the three existing
    // teams. Cancelled is false because the league changed.
    QTest::newRow("add trims") << add << teams << 0 << QStringLiteral("  Chelsea  ")
                               << QList<int> {} << QString() << false
                               << teams + QStringList { QStringLiteral("Chelsea") };
    // The duplicate check ignores letter case beyond ASCII as well, so the lower-case form of the
    // third team's name is refused.
    QTest::newRow("add duplicate ignoring non-ASCII case")
        << add << teams << 0 << QString::fromUtf8("\xC3\xB6ster") << QList<int> { 44 }
        << QString::fromUtf8("\xC3\xB6ster") << true << teams;
    // Unlike an add, a rename stores the text as typed, leading and trailing blanks included.
    QTest::newRow("rename keeps blanks")
        << rename << teams << 2 << QStringLiteral(" Bravo FC ") << QList<int> {} << QString()
        << false << QStringList { teams[0], QStringLiteral(" Bravo FC "), teams[2] };
    // A name that matches only the renamed team itself, in another case, is no duplicate and is
    // stored.
    QTest::newRow("rename to another case of itself")
        << rename << teams << 2 << QStringLiteral("BRAVO") << QList<int> {} << QString() << false
        << QStringList { teams[0], QStringLiteral("BRAVO"), teams[2] };
    // OK on an unchanged name closes the form without a message but leaves Cancelled true, so
    // callers see nothing changed.
    QTest::newRow("rename unchanged") << rename << teams << 2 << QStringLiteral("Bravo")
                                      << QList<int> {} << QString() << true << teams;
    // After trimming, "arsenal " collides with team 1 while team 2 is being renamed. The edit then
    // shows the trimmed text.
    QTest::newRow("rename onto another team")
        << rename << teams << 2 << QStringLiteral("arsenal ") << QList<int> { 44 }
        << QStringLiteral("arsenal") << true << teams;
    // Blanks alone are refused in rename mode as in add mode, and are left as typed.
    QTest::newRow("rename to blanks") << rename << teams << 1 << QStringLiteral(" ")
                                      << QList<int> { 43 } << QStringLiteral(" ") << true << teams;
}

void TEditDialogsTest::teamDialog()
{
    QFETCH(int, mode);
    QFETCH(QStringList, teams);
    QFETCH(int, teamNo);
    QFETCH(QString, typed);
    QFETCH(QList<int>, topics);
    QFETCH(QString, textAfter);
    QFETCH(bool, cancelled);
    QFETCH(QStringList, teamsAfter);

    // The form is built on the stack and shown without a modal loop. Return then triggers OK
    // directly, with no event loop of its own to wait on.
    TAddEditTeamForm form;
    form.DialogMode = quint8(mode);
    form.League = LeagueOf(teams);
    form.TeamNo = teamNo;
    ShowAndActivate(form);
    QLineEdit *edit = form.findChild<QLineEdit *>(QStringLiteral("TeamNameLabeledEdit"));
    QVERIFY(edit);
    // The name edit must hold the focus as soon as the dialog opens, so typing goes straight into
    // it.
    QCOMPARE(QApplication::focusWidget(), edit);
    TypeInto(edit, typed);
    // Return acts as OK here. The form closes only when no message was raised, which the next two
    // checks tie together.
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(ShownTopics(), topics);
    QCOMPARE(form.isVisible(), !topics.isEmpty());
    // After a refused OK the edit keeps the focus with all its text selected, so the user can
    // retype at once. textAfter shows whether the text was trimmed first.
    if (!topics.isEmpty()) {
        QCOMPARE(TMessageBoxes::Shown().constFirst().Kind, QMessageBox::Critical);
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), textAfter);
        QCOMPARE(edit->selectedText(), textAfter);
    }
    // Cancelled is true both for a refused OK and for an unchanged rename. It is false only when
    // the league was really changed.
    QCOMPARE(form.Cancelled, cancelled);
    // Names are read from slot 1 to TeamCount, matching how LeagueOf filled them.
    QStringList names;
    for (int t = 1; t <= form.League.TeamCount; ++t)
        names.append(form.League.Teams[t].Name);
    QCOMPARE(names, teamsAfter);
}

void TEditDialogsTest::teamDialogShowsTheNameToRename()
{
    // Two names that differ only in the case of a non-ASCII letter, and one
    // the 8-bit code page cannot hold: the second team is the one renamed and
    // the Unicode name survives an unchanged OK.
    const QString polish = QString::fromUtf8("\xC5\x81\xC3\xB3\x64\xC5\xBA");
    TAddEditTeamForm form;
    form.DialogMode = TAddEditTeamForm::RenameTeam;
    form.League = LeagueOf(
        { QString::fromUtf8("\xC3\x96ster"), QString::fromUtf8("\xC3\xB6ster"), polish });
    // Team 3 first, then team 2. Each opens with its own name shown and fully selected, and an
    // unchanged OK leaves Cancelled set and team 3's name intact.
    for (int team : { 3, 2 }) {
        form.TeamNo = team;
        ShowAndActivate(form);
        QCOMPARE(form.windowTitle(), QStringLiteral("Edit Team"));
        QCOMPARE(form.TeamNameLabeledEdit->text(), form.League.Teams[team].Name);
        QCOMPARE(form.TeamNameLabeledEdit->selectedText(), form.League.Teams[team].Name);
        QTest::keyClick(form.TeamNameLabeledEdit, Qt::Key_Return);
        QVERIFY(!form.isVisible());
        QVERIFY(form.Cancelled);
        QCOMPARE(form.League.Teams[3].Name, polish);
    }
    // Reopens on team 2, the last one the loop set. End drops the selection, so " IF" is appended
    // to the name instead of replacing it.
    ShowAndActivate(form);
    QTest::keyClick(form.TeamNameLabeledEdit, Qt::Key_End);
    QTest::keyClicks(form.TeamNameLabeledEdit, QStringLiteral(" IF"));
    QTest::keyClick(form.TeamNameLabeledEdit, Qt::Key_Return);
    QVERIFY(!form.Cancelled);
    // Team 1's name differs from team 2's old name only in case. It is left alone, so the change
    // went to the numbered team only.
    QCOMPARE(form.League.Teams[1].Name, QString::fromUtf8("\xC3\x96ster"));
    QCOMPARE(form.League.Teams[2].Name, QString::fromUtf8("\xC3\xB6ster IF"));
    // No message across all three OKs: neither the unchanged names nor the extended one counted as
    // a duplicate.
    QVERIFY(TMessageBoxes::Shown().isEmpty());
}

void TEditDialogsTest::longTextsFromAFileStayWhole()
{
    // 130 characters is longer than the 100 that typing allows, as the add part below shows.
    const QString longName = QString(130, QLatin1Char('n'));
    TAddEditTeamForm team;
    team.DialogMode = TAddEditTeamForm::RenameTeam;
    team.League = LeagueOf({ longName });
    team.TeamNo = 1;
    ShowAndActivate(team);
    // A name longer than the typing limit is shown whole when it comes from the league.
    QCOMPARE(team.TeamNameLabeledEdit->text(), longName);
    QTest::keyClick(team.TeamNameLabeledEdit, Qt::Key_Return);
    // An unchanged OK on the long name is no change at all, so the stored name keeps its 130
    // characters.
    QVERIFY(team.Cancelled);
    QCOMPARE(team.League.Teams[1].Name, longName);
    // A new team is held to the limit.
    team.DialogMode = TAddEditTeamForm::AddTeam;
    ShowAndActivate(team);
    // Typing 120 characters stops at 100: the limit applies to typed input even though a loaded
    // text may be longer.
    QTest::keyClicks(team.TeamNameLabeledEdit, QString(120, QLatin1Char('x')));
    QCOMPARE(team.TeamNameLabeledEdit->text().size(), 100);

    TLeagueSetupForm setup;
    setup.League = LeagueOf(Names({ "A", "B" }));
    setup.League.Name = longName;
    // 150 characters, again more than the memo lets a user type.
    setup.League.Description = QString(150, QLatin1Char('d'));
    ShowAndActivate(setup);
    QCOMPARE(setup.NameLabeledEdit->text(), longName);
    setup.LeagueDescrMemo->setFocus();
    // Entering the memo selects all of it first.
    QTRY_COMPARE(setup.LeagueDescrMemo->textCursor().selectedText().size(), 150);
    // Ctrl+End drops the selection and puts the cursor at the end. The typed X is then refused
    // because the text is already over the limit, while Backspace still shortens it.
    QTest::keyClick(setup.LeagueDescrMemo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(setup.LeagueDescrMemo, Qt::Key_X);
    QCOMPARE(setup.LeagueDescrMemo->toPlainText().size(), 150);
    QTest::keyClick(setup.LeagueDescrMemo, Qt::Key_Backspace);
    // Both texts are stored as they stand. The name keeps 130 characters and the description drops
    // to 149, one fewer than loaded.
    QTest::mouseClick(setup.OkButton, Qt::LeftButton);
    QVERIFY(!setup.Cancelled);
    QCOMPARE(setup.League.Name, longName);
    QCOMPARE(setup.League.Description, QString(149, QLatin1Char('d')));
}

void TEditDialogsTest::teamDialogEscapeAndHelp_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("topic");
    // Each mode opens help at its own topic and has its own window title.
    QTest::newRow("add") << int(TAddEditTeamForm::AddTeam) << QStringLiteral("Add Team") << 7;
    QTest::newRow("rename") << int(TAddEditTeamForm::RenameTeam) << QStringLiteral("Edit Team")
                            << 8;
}

void TEditDialogsTest::teamDialogEscapeAndHelp()
{
    QFETCH(int, mode);
    QFETCH(QString, caption);
    QFETCH(int, topic);
    TAddEditTeamForm form;
    form.DialogMode = quint8(mode);
    form.League = LeagueOf({ QStringLiteral("Arsenal") });
    form.TeamNo = 1;
    ShowAndActivate(form);
    QCOMPARE(form.windowTitle(), caption);
    QCOMPARE(form.OkButton->text(), QStringLiteral("OK"));
    QCOMPARE(form.HelpButton->text(), QStringLiteral("&Help"));
    // F1 from the name edit opens help at the mode's topic. HelpWindow() is checked for a window
    // before its topic is read.
    QTest::keyClick(form.TeamNameLabeledEdit, Qt::Key_F1);
    QVERIFY(HelpWindow());
    QCOMPARE(HelpWindow()->CurrentTopic(), topic);
    CloseAllHelp();
    // Shown and activated again after help is closed, so the following keys go to the form.
    ShowAndActivate(form);
    TypeInto(form.TeamNameLabeledEdit, QStringLiteral("Chelsea"));
    // Escape discards the typed name. The team count stays 1 and team 1 keeps its original name.
    QTest::keyClick(form.TeamNameLabeledEdit, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    QVERIFY(form.Cancelled);
    QCOMPARE(form.League.TeamCount, quint16(1));
    QCOMPARE(form.League.Teams[1].Name, QStringLiteral("Arsenal"));
}

// ---- Match entry dialog ----

namespace {

// Builds a match form over a TSmallLeague. The form's MatchList points at the fixture's own
// Small.Matches, so duplicate checks see that list. Small is declared first, so it is built before
// Form and destroyed after it, and the pointer never outlives the list.
struct TMatchFixture
{
    TSmallLeague Small;
    TAddEditMatchForm Form;

    // noDraws goes to TSmallLeague. An editedIndex of -1 means an add; otherwise Entry is a copy
    // of that list entry and EditedEntry points at the original in the list.
    explicit TMatchFixture(int mode, bool noDraws = false, int editedIndex = -1)
        : Small(noDraws)
    {
        Form.DialogMode = quint8(mode);
        Form.League = Small.League;
        Form.MatchList = &Small.Matches;
        // A fixed today, which the add rows of matchDefaults expect as the date picker's starting
        // date.
        Form.Today = QDate(2004, 2, 29);
        if (editedIndex >= 0) {
            // std::advance steps the iterator one entry at a time, so this works whatever iterator
            // TMatchList has. editedIndex must be smaller than the list's size.
            auto it = Small.Matches.begin();
            std::advance(it, editedIndex);
            Form.Entry = *it;
            Form.EditedEntry = &*it;
        }
    }

    // Finds a spin box by object name. Returns nullptr when no child has that name.
    TSpinEdit *Edit(const char *name) const
    {
        return Form.findChild<TSpinEdit *>(QString::fromLatin1(name));
    }
};

// Indexes into the small league's list: a played match and a forecast entry.
constexpr int PlayedIndex = 2; // round 2, Bravo v Charlie, 2:0, 07.01.2004
constexpr int ForecastIndex = 4; // round 3, alpha v Charlie, 15.01.2004, 45/30/25

} // namespace

// Columns are the dialog mode, the league's no-draw flag, the three typed texts, the expected
// topic (-1 for an accepted OK), the spin box that should get the focus, and the end of the
// message text.
void TEditDialogsTest::matchValidation_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("noDraws");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("round");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("messageEnd");

    const int addScore = TAddEditMatchForm::AddScore;
    const int editScore = TAddEditMatchForm::EditScore;
    const int editForecast = TAddEditMatchForm::EditForecast;
    // One row per call, with the literal C strings turned into QStrings in the column order above.
    const auto row = [](const char *name, int mode, bool noDraws, const char *home,
                        const char *away, const char *round, int topic, const char *focus,
                        const char *end) {
        QTest::newRow(name) << mode << noDraws << QString::fromLatin1(home)
                            << QString::fromLatin1(away) << QString::fromLatin1(round) << topic
                            << QString::fromLatin1(focus) << QString::fromLatin1(end);
    };
    const char *home = "HomeScoreEdit";
    const char *away = "AwayScoreEdit";
    const char *round = "RoundLabeledEdit";
    // Forecast rows end their message with the note about an unknown result. Rows for other faults
    // ask the user to re-enter.
    const char *note = "to indicate an unknown result.";
    const char *reenter = "Please re-enter it!";
    // Home faults use topic 33 and away faults topic 35, each sending the cursor to its own box. A
    // non-number, a negative value and 9999 are all refused, while the "most goals" row accepts
    // 9998.
    row("home not a number", addScore, false, "x", "1", "2", 33, home, reenter);
    row("home 9999", addScore, false, "9999", "1", "2", 33, home, reenter);
    row("home negative", addScore, false, "-1", "1", "2", 33, home, reenter);
    row("home empty", editScore, false, "", "1", "2", 33, home, reenter);
    row("away 9999", addScore, false, "3", "9999", "2", 35, away, reenter);
    // In a forecast a single empty score is refused with its own topic. The "forecast both empty"
    // row shows that two empty scores are accepted.
    row("forecast home empty", editForecast, false, "", "2", "2", 34, home, note);
    row("forecast away empty", editForecast, false, "2", "", "2", 36, away, note);
    // With no draws allowed, a 1:1 score is refused and the focus goes to the home score.
    row("no draws", addScore, true, "1", "1", "2", 55, home, "either home or away score!");
    // Rounds must lie between 1 and 3600: 0, empty and 3601 are refused, while the "highest round"
    // row accepts 3600.
    row("round 0", addScore, false, "1", "0", "0", 37, round, reenter);
    row("round empty", addScore, false, "1", "0", "", 37, round, reenter);
    row("round above the model", addScore, false, "1", "0", "3601", 37, round, reenter);
    row("highest round", addScore, false, "1", "0", "3600", -1, "", "");
    row("most goals", addScore, false, "9998", "0", "1", -1, "", "");
    row("forecast both empty", editForecast, true, "", "", "3", -1, "", "");
    // A forecast may be saved with a score; here it is a draw in a league that allows draws.
    row("forecast gets a draw", editForecast, false, "1", "1", "3", -1, "", "");
}

void TEditDialogsTest::matchValidation()
{
    QFETCH(int, mode);
    QFETCH(bool, noDraws);
    QFETCH(QString, home);
    QFETCH(QString, away);
    QFETCH(QString, round);
    QFETCH(int, topic);
    QFETCH(QString, focus);
    QFETCH(QString, messageEnd);

    // Edits open on a fixed entry of the small league: forecast edits on ForecastIndex, score
    // edits on PlayedIndex. Adds open on nothing.
    const int edited = mode == TAddEditMatchForm::EditForecast ? ForecastIndex
        : mode == TAddEditMatchForm::EditScore                 ? PlayedIndex
                                                               : -1;
    TMatchFixture f(mode, noDraws, edited);
    ShowAndActivate(f.Form);
    // Copied before typing, so a refused OK can be checked to leave Entry untouched.
    const TMatchEntry before = f.Form.Entry;
    // Another date, so that an edited entry is no duplicate of itself only by
    // being skipped.
    f.Form.DatePicker->setDate(QDate(2005, 3, 1));
    // Typed in the order home, away, round. The rows put their fault in one of these and keep the
    // others valid, so one OK raises exactly one message.
    TypeInto(f.Edit("HomeScoreEdit"), home);
    TypeInto(f.Edit("AwayScoreEdit"), away);
    TypeInto(f.Edit("RoundLabeledEdit"), round);
    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);

    // Accepted path: the form closes without a message. An empty score is stored as UnknownGoals,
    // and the date chosen above is written into the entry's year, month and day.
    if (topic < 0) {
        QVERIFY(TMessageBoxes::Shown().isEmpty());
        QVERIFY(!f.Form.isVisible());
        QVERIFY(!f.Form.Cancelled);
        const TMatchEntry &e = f.Form.Entry;
        QCOMPARE(e.HomeGoals, home.isEmpty() ? UnknownGoals : quint16(home.toInt()));
        QCOMPARE(e.AwayGoals, away.isEmpty() ? UnknownGoals : quint16(away.toInt()));
        QCOMPARE(e.Round, quint16(round.toInt()));
        QCOMPARE(QDate(e.Year, e.Month, e.Day), QDate(2005, 3, 1));
        return;
    }
    // Refused path: exactly one message with the row's topic and ending, the form still open,
    // Cancelled still set, and Entry unchanged.
    QCOMPARE(ShownTopics(), QList<int> { topic });
    QVERIFY(TMessageBoxes::Shown().constFirst().Text.endsWith(messageEnd));
    QVERIFY(f.Form.isVisible());
    QVERIFY(f.Form.Cancelled);
    QCOMPARE(f.Form.Entry, before);
    QVERIFY(QApplication::focusWidget());
    // The focus is in the spin box's own edit box.
    auto *spin = f.Edit(focus.toLatin1().constData());
    QVERIFY(spin);
    QVERIFY(spin->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == spin);
    QCOMPARE(spin->SelectedText(), spin->text());
}

void TEditDialogsTest::matchOdds_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("opening");
    QTest::addColumn<QStringList>("closing");
    // The box the message sends the cursor to; empty when OK takes the odds.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QList<double>>("stored");

    const int addScore = TAddEditMatchForm::AddScore;
    const int addForecast = TAddEditMatchForm::AddForecast;
    const int editScore = TAddEditMatchForm::EditScore;
    // Three empty prices. The stored rows show that empty odds are stored as 0.
    const QStringList none { QString(), QString(), QString() };
    const auto prices = [](const char *h, const char *d, const char *a) {
        return QStringList { QLatin1String(h), QLatin1String(d), QLatin1String(a) };
    };
    // Opening odds alone are enough; the empty closing odds are stored as 0.
    QTest::newRow("opening only") << addScore << prices("2.1", "3.4", "3.6") << none << QString()
                                  << QList<double> { 2.1, 3.4, 3.6, 0, 0, 0 };
    // A comma is taken as the decimal point as well: "2,5" is stored as 2.5.
    QTest::newRow("both, decimal comma")
        << editScore << prices("2,5", "3", "2.9") << prices("2.4", "3.1", "3.05") << QString()
        << QList<double> { 2.5, 3, 2.9, 2.4, 3.1, 3.05 };
    QTest::newRow("forecast") << addForecast << prices("1.5", "4", "7") << none << QString()
                              << QList<double> { 1.5, 4, 7, 0, 0, 0 };
    QTest::newRow("none") << addScore << none << none << QString()
                          << QList<double> { 0, 0, 0, 0, 0, 0 };
    // A price of 1.0 is refused and the cursor goes to that box.
    QTest::newRow("a price of 1.0") << addForecast << prices("1.0", "3", "4") << none
                                    << QStringLiteral("OpeningOddsHomeEdit") << QList<double> {};
    // A set of three prices that is only partly filled is refused, with the cursor sent to its
    // empty box.
    QTest::newRow("two of three") << addScore << prices("2", "", "3") << none
                                  << QStringLiteral("OpeningOddsDrawEdit") << QList<double> {};
    // A non-number among the closing odds is refused at that box, here the away price.
    QTest::newRow("not a number") << editScore << none << prices("2", "3", "x")
                                  << QStringLiteral("ClosingOddsAwayEdit") << QList<double> {};
    // A price above 1000 is refused.
    QTest::newRow("beyond 1000") << addScore << prices("1001", "3", "4") << none
                                 << QStringLiteral("OpeningOddsHomeEdit") << QList<double> {};
}

void TEditDialogsTest::matchOdds()
{
    QFETCH(int, mode);
    QFETCH(QStringList, opening);
    QFETCH(QStringList, closing);
    QFETCH(QString, focus);
    QFETCH(QList<double>, stored);

    // Only score edits open on an existing entry; both adds start empty.
    TMatchFixture f(mode, false, mode == TAddEditMatchForm::EditScore ? PlayedIndex : -1);
    ShowAndActivate(f.Form);
    // The closing odds boxes are shown, and so typed into, in every mode except AddForecast.
    const bool scores = mode != TAddEditMatchForm::AddForecast;
    const char *const outcomes[] = { "HomeEdit", "DrawEdit", "AwayEdit" };
    for (int o = 0; o < 3; ++o) {
        // Builds object names such as OpeningOddsHomeEdit from a kind and the current outcome.
        const auto edit = [&f, &o, &outcomes](const char *kind) {
            return f.Form.findChild<QLineEdit *>(QLatin1String(kind) + QLatin1String(outcomes[o]));
        };
        QVERIFY(edit("OpeningOdds")->isVisible());
        // A match to come has no closing odds to type.
        QCOMPARE(edit("ClosingOdds")->isVisible(), scores);
        TypeInto(edit("OpeningOdds"), opening[o]);
        if (scores)
            TypeInto(edit("ClosingOdds"), closing[o]);
    }
    // Drops any message raised while typing, so the counts below are for the OK click alone.
    TMessageBoxes::ClearShown();
    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
    // A refused OK shows exactly one odds message, keeps the form open and Cancelled set, and puts
    // the focus on the row's box, checked by its object name.
    if (!focus.isEmpty()) {
        QCOMPARE(TMessageBoxes::Shown().size(), 1);
        QVERIFY(TMessageBoxes::Shown().constFirst().Text.startsWith(
            QStringLiteral("The odds you entered appear to be invalid.")));
        QVERIFY(f.Form.isVisible());
        QVERIFY(f.Form.Cancelled);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        return;
    }
    // Accepted odds must raise no message. The six values are compared as stored, in the order
    // stored lists them.
    QVERIFY(TMessageBoxes::Shown().isEmpty());
    QVERIFY(!f.Form.Cancelled);
    const TMatchEntry &e = f.Form.Entry;
    const QList<double> got { e.OpeningOdds.Home, e.OpeningOdds.Draw, e.OpeningOdds.Away,
                              e.ClosingOdds.Home, e.ClosingOdds.Draw, e.ClosingOdds.Away };
    QCOMPARE(got, stored);
}

void TEditDialogsTest::matchKeepsOddsItDoesNotTouch()
{
    for (const int mode :
         { int(TAddEditMatchForm::EditScore), int(TAddEditMatchForm::EditForecast) }) {
        TMatchFixture f(mode, false,
                        mode == TAddEditMatchForm::EditScore ? PlayedIndex : ForecastIndex);
        // More digits than the boxes show, and closing odds a forecast entry hides.
        const TOdds opening { 2.123456789012345, 3.3, 3.75 };
        const TOdds closing { 2.05, 3.25, 3.9 };
        // Set on Entry before the form is shown, so the form loads these values into its boxes.
        f.Form.Entry.OpeningOdds = opening;
        f.Form.Entry.ClosingOdds = closing;
        ShowAndActivate(f.Form);
        // Only the round is changed. The odds boxes are left alone, as a user who never touches
        // them would.
        TypeInto(f.Edit("RoundLabeledEdit"), QStringLiteral("7"));
        QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
        QVERIFY(!f.Form.Cancelled);
        QCOMPARE(int(f.Form.Entry.Round), 7);
        // Exact equality: values the user did not change must come back unchanged, not rounded
        // through the text the boxes show.
        QVERIFY(f.Form.Entry.OpeningOdds == opening);
        QVERIFY(f.Form.Entry.ClosingOdds == closing);
    }
}

void TEditDialogsTest::matchMessagesComeInOrder()
{
    // An add over the small league, with no edited index.
    TMatchFixture f(TAddEditMatchForm::AddForecast);
    // Left over from an earlier edit of the entry this one duplicates: an add
    // must not skip it.
    f.Form.EditedEntry = &*f.Small.Matches.begin();
    ShowAndActivate(f.Form);
    // The existing score entry alpha v Bravo of 31.12.2003, round 1.
    f.Form.DatePicker->setDate(QDate(2003, 12, 31));
    // Round 0 is an error, and it is reported before the duplicate check runs.
    TypeInto(f.Edit("RoundLabeledEdit"), QStringLiteral("0"));
    QCOMPARE(f.Form.HomeComboBox->currentText(), QStringLiteral("alpha"));
    QCOMPARE(f.Form.AwayComboBox->currentText(), QStringLiteral("Bravo"));
    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
    // Only the round message appears. The entry would also be a duplicate, but the round is
    // checked first.
    QCOMPARE(ShownTopics(), QList<int> { 37 });

    // With round 1 the entry matches the existing score entry on both teams, day and round. That
    // gives the second message, so a forecast can duplicate a score entry.
    TypeInto(f.Edit("RoundLabeledEdit"), QStringLiteral("1"));
    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
    QCOMPARE(ShownTopics(), (QList<int> { 37, 38 }));
    QCOMPARE(TMessageBoxes::Shown().constLast().Text,
             QStringLiteral("Such entry already does exist in this league.\n\nA couple of teams "
                            "cannot play more than one match within the same day and round.\n"
                            "Please return to editing and either change the entry and try again "
                            "or cancel the operation."));
    // After the duplicate message the focus goes back to the home team box.
    QCOMPARE(QApplication::focusWidget(), f.Form.HomeComboBox);

    // Home and away swapped is another match. Each box lacks the team the
    // other shows, so Bravo first leaves the away side.
    QTest::keyClick(f.Form.AwayComboBox, Qt::Key_End);
    QTest::keyClick(f.Form.HomeComboBox, Qt::Key_B);
    QTest::keyClick(f.Form.AwayComboBox, Qt::Key_A);
    QCOMPARE(f.Form.HomeComboBox->currentText(), QStringLiteral("Bravo"));
    QCOMPARE(f.Form.AwayComboBox->currentText(), QStringLiteral("alpha"));
    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
    // Still two messages: the swapped pair is a different match and is accepted.
    QCOMPARE(TMessageBoxes::Shown().size(), 2);
    QVERIFY(!f.Form.Cancelled);
    const TMatchEntry &e = f.Form.Entry;
    // The entry holds team numbers, here Bravo as 2 at home and alpha as 1 away, stored as a
    // forecast on the chosen date.
    QCOMPARE(e.HomeTeam, quint16(2));
    QCOMPARE(e.AwayTeam, quint16(1));
    QVERIFY(e.IsForecast());
    QCOMPARE(QDate(e.Year, e.Month, e.Day), QDate(2003, 12, 31));
    QVERIFY(!e.HasPercentages());
}

void TEditDialogsTest::matchComboKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("home");

    // Sorted: "2nd Team", "alpha" (shown away), "bolton", "Bravo", "Charlie", "Delta".
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << QStringLiteral("2nd Team");
    QTest::newRow("End") << int(Qt::Key_End) << 0 << QStringLiteral("Delta");
    QTest::newRow("letter") << int(Qt::Key_B) << 0 << QStringLiteral("bolton");
    QTest::newRow("capital") << int(Qt::Key_B) << int(Qt::ShiftModifier)
                             << QStringLiteral("bolton");
    QTest::newRow("second letter") << int(Qt::Key_C) << 0 << QStringLiteral("Charlie");
    // A digit key picks the team whose name starts with that digit, just as a letter does.
    QTest::newRow("digit") << int(Qt::Key_2) << 0 << QStringLiteral("2nd Team");
    // A letter whose only team sits in the other box leaves the home box where End put it.
    QTest::newRow("letter of the other side") << int(Qt::Key_A) << 0 << QStringLiteral("Delta");
    QTest::newRow("letter of no team") << int(Qt::Key_Z) << 0 << QStringLiteral("Delta");
}

void TEditDialogsTest::matchComboKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, home);

    TAddEditMatchForm form;
    form.DialogMode = TAddEditMatchForm::AddScore;
    form.League = LeagueOf({ QStringLiteral("alpha"), QStringLiteral("Bravo"),
                             QStringLiteral("Charlie"), QStringLiteral("Delta"),
                             QStringLiteral("bolton"), QStringLiteral("2nd Team") });
    // On open, the home box takes the first team in sorted order and the away box the first of the
    // rest, so neither box lists the other's team.
    ShowAndActivate(form);
    QCOMPARE(form.HomeComboBox->currentText(), QStringLiteral("2nd Team"));
    QCOMPARE(form.AwayComboBox->currentText(), QStringLiteral("alpha"));
    // Home lists five of the six teams: alpha is missing because the away box shows it.
    QCOMPARE(Items(form.HomeComboBox),
             Names({ "2nd Team", "bolton", "Bravo", "Charlie", "Delta" }));
    // Start from the last team so that every key has something to change.
    QTest::keyClick(form.HomeComboBox, Qt::Key_End);
    QTest::keyClick(form.HomeComboBox, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form.HomeComboBox->currentText(), home);
    QCOMPARE(form.AwayComboBox->currentText(), QStringLiteral("alpha"));
    // Whatever key was pressed, the team picked at home never shows up in the away list.
    QVERIFY(!Items(form.AwayComboBox).contains(home));
    // LastHomeTeam follows the team number of the current home item.
    QCOMPARE(form.LastHomeTeam,
             TAddEditMatchForm::TeamOf(form.HomeComboBox, form.HomeComboBox->currentIndex()));
}

void TEditDialogsTest::matchListsNeverShareATeam()
{
    TAddEditMatchForm form;
    form.DialogMode = TAddEditMatchForm::AddForecast;
    // Five numbered teams, so each box always lists four: every team except the one the other box
    // shows.
    form.League = MakeNumberedLeague(5);
    ShowAndActivate(form);
    // Ten steps alternating between the home and away boxes, with Down on steps 0, 3, 6 and 9 and
    // End on the others. Step 0 moves home down one, step 1 sends away to its last item, and so
    // on.
    for (int step = 0; step < 10; ++step) {
        QComboBox *box = step % 2 == 0 ? form.HomeComboBox : form.AwayComboBox;
        QTest::keyClick(box, step % 3 == 0 ? Qt::Key_Down : Qt::Key_End);
        const int home
            = TAddEditMatchForm::TeamOf(form.HomeComboBox, form.HomeComboBox->currentIndex());
        const int away
            = TAddEditMatchForm::TeamOf(form.AwayComboBox, form.AwayComboBox->currentIndex());
        // Neither box is ever left without a team, and the two teams always differ.
        QVERIFY(home != 0 && away != 0);
        QVERIFY(home != away);
        QCOMPARE(form.HomeComboBox->count(), 4);
        QCOMPARE(form.AwayComboBox->count(), 4);
        // Each box's items leave out the team the other box currently shows.
        QVERIFY(!ItemTeams(form.HomeComboBox).contains(away));
        QVERIFY(!ItemTeams(form.AwayComboBox).contains(home));
    }
}

void TEditDialogsTest::matchTeamsComeFromTheItemsNotTheirText()
{
    // "Öster" and "öster" are two teams; a lookup by shown text would find
    // the first for both.
    TLeague league = LeagueOf({ QString::fromUtf8("\xC3\x96ster"), QStringLiteral("Bravo"),
                                QString::fromUtf8("\xC3\xB6ster") });
    // The single entry has team 3 at home and team 1 away, as the checks below read back.
    TMatchList list = MakeList({ Upcoming(2, 3, 1) });
    TAddEditMatchForm form;
    form.DialogMode = TAddEditMatchForm::EditForecast;
    form.League = league;
    form.MatchList = &list;
    form.Entry = *list.begin();
    form.EditedEntry = &*list.begin();
    // The team font is applied to both team boxes, as the loop below checks.
    form.TeamFont = QFont(QStringLiteral("Serif"), 15, QFont::Bold);
    ShowAndActivate(form);
    // Team 3 and team 1 are shown under their own names, although the two names differ only in
    // letter case.
    QCOMPARE(form.HomeComboBox->currentText(), QString::fromUtf8("\xC3\xB6ster"));
    QCOMPARE(form.AwayComboBox->currentText(), QString::fromUtf8("\xC3\x96ster"));
    for (const QComboBox *box : { form.HomeComboBox, form.AwayComboBox }) {
        QCOMPARE(box->font().pointSize(), 15);
        QVERIFY(box->font().bold());
    }
    // An unchanged OK keeps team numbers 3 and 1, so the teams were taken from the items' team
    // numbers and the entry equals the stored one.
    QTest::mouseClick(form.OkButton, Qt::LeftButton);
    QVERIFY(TMessageBoxes::Shown().isEmpty());
    QVERIFY(!form.Cancelled);
    QCOMPARE(form.Entry.HomeTeam, quint16(3));
    QCOMPARE(form.Entry.AwayTeam, quint16(1));
    QCOMPARE(form.Entry, *list.begin());
}

void TEditDialogsTest::matchDefaults_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("edited");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("round");
    QTest::addColumn<QDate>("date");

    const auto row = [](const char *name, int mode, int edited, const char *caption,
                        const char *home, const char *away, const char *round, QDate date) {
        QTest::newRow(name) << mode << edited << QString::fromLatin1(caption)
                            << QString::fromLatin1(home) << QString::fromLatin1(away)
                            << QString::fromLatin1(round) << date;
    };
    // Add Score: the highest round of any entry (4), not one more. Add
    // Forecast: the round after the last one played (2).
    row("add score", TAddEditMatchForm::AddScore, -1, "Add Score Entry", "0", "0", "4",
        QDate(2004, 2, 29));
    row("add forecast", TAddEditMatchForm::AddForecast, -1, "Add Forecast Entry", "0", "0", "3",
        QDate(2004, 2, 29));
    row("edit score", TAddEditMatchForm::EditScore, PlayedIndex, "Edit Score Entry", "2", "0", "2",
        QDate(2004, 1, 7));
    row("edit forecast", TAddEditMatchForm::EditForecast, ForecastIndex, "Edit Forecast Entry", "",
        "", "3", QDate(2004, 1, 15));
}

void TEditDialogsTest::matchDefaults()
{
    QFETCH(int, mode);
    QFETCH(int, edited);
    QFETCH(QString, caption);
    QFETCH(QString, home);
    QFETCH(QString, away);
    QFETCH(QString, round);
    QFETCH(QDate, date);

    TMatchFixture f(mode, false, edited);
    ShowAndActivate(f.Form);
    QCOMPARE(f.Form.windowTitle(), caption);
    QCOMPARE(f.Edit("HomeScoreEdit")->text(), home);
    QCOMPARE(f.Edit("AwayScoreEdit")->text(), away);
    QCOMPARE(f.Edit("RoundLabeledEdit")->text(), round);
    QCOMPARE(f.Form.DatePicker->date(), date);
    // The picker always shows the day.month.year format, whatever the locale.
    QCOMPARE(f.Form.DatePicker->displayFormat(), QStringLiteral("dd.MM.yyyy"));
    // Every mode opens with the focus on the home team box.
    QCOMPARE(QApplication::focusWidget(), f.Form.HomeComboBox);
    // Cancelled is set before any button is pressed. Only an accepted OK clears it.
    QVERIFY(f.Form.Cancelled);

    // OK without a change: edits give back the entry as it was, the
    // percentages of an edited forecast entry included.
    const TMatchEntry before = f.Form.Entry;
    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
    // An edit with no change gives back the same entry without any message.
    if (edited >= 0) {
        QVERIFY(TMessageBoxes::Shown().isEmpty());
        QCOMPARE(f.Form.Entry, before);
    } else {
        QVERIFY(!f.Form.isVisible());
        QCOMPARE(QString::number(f.Form.Entry.Round), round);
        QCOMPARE(f.Form.Entry.IsForecast(), mode == TAddEditMatchForm::AddForecast);
        QVERIFY(!f.Form.Entry.HasPercentages());
    }
}

void TEditDialogsTest::matchLayoutWithoutScores()
{
    // Index 0 holds the height with scores (AddScore), index 1 without them (AddForecast).
    int heights[2] = {};
    for (const int mode :
         { int(TAddEditMatchForm::AddScore), int(TAddEditMatchForm::AddForecast) }) {
        TMatchFixture f(mode);
        ShowAndActivate(f.Form);
        const bool scores = mode == TAddEditMatchForm::AddScore;
        // Score boxes and the colon between them show only when scores are entered.
        QCOMPARE(f.Edit("HomeScoreEdit")->isVisible(), scores);
        QCOMPARE(f.Edit("AwayScoreEdit")->isVisible(), scores);
        QCOMPARE(f.Form.findChild<QLabel *>(QStringLiteral("ScoreColonLabel"))->isVisible(),
                 scores);
        // The width must not drop below 338 in either mode.
        QVERIFY(f.Form.width() >= 338);
        heights[scores ? 0 : 1] = f.Form.height();
        // The date line sits right below the team boxes without the scores.
        const int gap
            = f.Form.DatePicker->geometry().top() - f.Form.HomeComboBox->geometry().bottom();
        if (scores)
            QVERIFY(gap > f.Edit("HomeScoreEdit")->height());
        else
            QVERIFY(gap < f.Edit("HomeScoreEdit")->sizeHint().height());
    }
    // The form without scores is shorter; the message carries both heights if it is not.
    QVERIFY2(heights[1] < heights[0],
             qPrintable(QStringLiteral("%1 vs %2").arg(heights[1]).arg(heights[0])));
    QVERIFY(heights[0] >= 188);
    QVERIFY(heights[1] >= 156);
}

void TEditDialogsTest::matchKeepsAnInvalidStoredDateUntilTouched()
{
    // 31.02. came from a CSV file; round 1500 is beyond what three digits hold.
    TLeague league = MakeNumberedLeague(3);
    TMatchList list = MakeList({ Dated(Played(1500, 1, 2, 2, 1), 31, 2, 2004) });
    for (const bool touch : { false, true }) {
        TAddEditMatchForm form;
        form.DialogMode = TAddEditMatchForm::EditScore;
        form.League = league;
        form.MatchList = &list;
        form.Entry = *list.begin();
        form.EditedEntry = &*list.begin();
        ShowAndActivate(form);
        // The picker cannot hold 31 February and shows 29.02.2004 instead. The round of 1500 is
        // shown in full.
        QCOMPARE(form.DatePicker->date(), QDate(2004, 2, 29));
        QCOMPARE(form.RoundLabeledEdit->text(), QStringLiteral("1500"));
        // Down on the focused picker changes its date, so in the second pass the user has touched
        // the date.
        if (touch) {
            form.DatePicker->setFocus();
            QTest::keyClick(form.DatePicker, Qt::Key_Down);
        }
        QTest::mouseClick(form.OkButton, Qt::LeftButton);
        QVERIFY(!form.Cancelled);
        QCOMPARE(form.Entry.Round, quint16(1500));
        const QDate stored(form.Entry.Year, form.Entry.Month, form.Entry.Day);
        // A touched date is stored as the picker shows it. An untouched one keeps the stored 31.02
        // and leaves the whole entry equal to the stored one.
        if (touch) {
            QCOMPARE(stored, form.DatePicker->date());
            QVERIFY(stored != QDate(2004, 2, 29));
        } else {
            QCOMPARE(form.Entry.Day, quint16(31));
            QCOMPARE(form.Entry.Month, quint16(2));
            QCOMPARE(form.Entry, *list.begin());
        }
    }
}

void TEditDialogsTest::matchHelpTopics_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("topic");
    // Each mode opens help at its own topic.
    QTest::newRow("add score") << int(TAddEditMatchForm::AddScore) << 12;
    QTest::newRow("add forecast") << int(TAddEditMatchForm::AddForecast) << 13;
    QTest::newRow("edit score") << int(TAddEditMatchForm::EditScore) << 11;
    QTest::newRow("edit forecast") << int(TAddEditMatchForm::EditForecast) << 14;
}

void TEditDialogsTest::matchHelpTopics()
{
    QFETCH(int, mode);
    QFETCH(int, topic);
    // Edits open on the fixed entry for their kind; adds open on none.
    const bool edit
        = mode == TAddEditMatchForm::EditScore || mode == TAddEditMatchForm::EditForecast;
    TMatchFixture f(mode, false,
                    edit ? (mode == TAddEditMatchForm::EditScore ? PlayedIndex : ForecastIndex)
                         : -1);
    ShowAndActivate(f.Form);
    // F1 on the home team box opens help at the mode's topic.
    QTest::keyClick(f.Form.HomeComboBox, Qt::Key_F1);
    QVERIFY(HelpWindow());
    QCOMPARE(HelpWindow()->CurrentTopic(), topic);
    CloseAllHelp();
    // Activated again after help is closed, so Escape reaches the form. Escape then closes it with
    // Cancelled set.
    ShowAndActivate(f.Form);
    QTest::keyClick(f.Form.HomeComboBox, Qt::Key_Escape);
    QVERIFY(!f.Form.isVisible());
    QVERIFY(f.Form.Cancelled);
}

// ---- League setup ----

namespace {

// Holds only the form. The league is copied into Form.League, and FlagBitmap starts as the given
// image, a null QImage by default.
struct TSetupFixture
{
    TLeagueSetupForm Form;

    explicit TSetupFixture(const TLeague &league, const QImage &flag = QImage())
    {
        Form.League = league;
        Form.FlagBitmap = flag;
    }

    TSpinEdit *Edit(const char *name) const
    {
        return Form.findChild<TSpinEdit *>(QString::fromLatin1(name));
    }

    // Column 1 holds the team names in list order and column 0 the place numbers.
    QStringList StandingsNames() const
    {
        QStringList names;
        for (int r = 0; r < Form.StandingsListView->rowCount(); ++r)
            names.append(Form.StandingsListView->item(r, 1)->text());
        return names;
    }

    QStringList StandingsPlaces() const
    {
        QStringList places;
        for (int r = 0; r < Form.StandingsListView->rowCount(); ++r)
            places.append(Form.StandingsListView->item(r, 0)->text());
        return places;
    }
};

// True when the focus is on the widget or on any child of it, such as the line edit inside a spin
// box. False when no widget has the focus.
bool FocusIn(QWidget *widget)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

} // namespace

void TEditDialogsTest::setupMessagesComeInOrder()
{
    TSetupFixture f(TSmallLeague().League);
    ShowAndActivate(f.Form);
    QCOMPARE(f.Form.windowTitle(), QStringLiteral("League Setup"));
    // The form opens with the focus in its page tree.
    QVERIFY(FocusIn(f.Form.TreeView));
    // Four faults at once: a blank name, a non-number win, a negative draw and an empty loss.
    TypeInto(f.Form.NameLabeledEdit, QStringLiteral("   "));
    TypeInto(f.Edit("WinPointsLabeledEdit"), QStringLiteral("x"));
    TypeInto(f.Edit("DrawPointsLabeledEdit"), QStringLiteral("-1"));
    TypeInto(f.Edit("LosePointsLabeledEdit"), QStringLiteral(""));
    // Starting on the standings page means each message must bring its own page back to view.
    f.Form.SwitchTo(TLeagueSetupForm::StandingsPage);

    // One expected message: its topic, the panel that must show, the field that must get the focus
    // and be fully selected, and the input that mends that field.
    struct TStep
    {
        int Topic;
        QWidget *Panel;
        QWidget *Focus;
        std::function<void()> Mend;
    };
    // The checks run in this order: name, win points, draw points, then loss points. So the draw
    // message comes before the loss message.
    const TStep steps[] = {
        { 39, f.Form.GeneralPanel, f.Form.NameLabeledEdit,
          [&] { TypeInto(f.Form.NameLabeledEdit, QStringLiteral("  Liga  ")); } },
        { 40, f.Form.PointsPanel, f.Edit("WinPointsLabeledEdit"),
          [&] { TypeInto(f.Edit("WinPointsLabeledEdit"), QStringLiteral("2")); } },
        { 42, f.Form.PointsPanel, f.Edit("DrawPointsLabeledEdit"),
          [&] { TypeInto(f.Edit("DrawPointsLabeledEdit"), QStringLiteral("0")); } },
        { 41, f.Form.PointsPanel, f.Edit("LosePointsLabeledEdit"),
          [&] { TypeInto(f.Edit("LosePointsLabeledEdit"), QStringLiteral("99")); } },
    };
    QList<int> topics;
    // Each OK raises exactly the next message, shows that field's page and selects the field. Mend
    // then fixes it, so the next OK reaches the next check.
    for (const TStep &step : steps) {
        QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
        topics.append(step.Topic);
        QCOMPARE(ShownTopics(), topics);
        QVERIFY(f.Form.isVisible());
        QVERIFY(step.Panel->isVisible());
        QVERIFY(FocusIn(step.Focus));
        if (auto *line = qobject_cast<QLineEdit *>(step.Focus))
            QCOMPARE(line->selectedText(), line->text());
        else
            QCOMPARE(static_cast<TSpinEdit *>(step.Focus)->SelectedText(),
                     static_cast<TSpinEdit *>(step.Focus)->text());
        step.Mend();
    }
    QCOMPARE(TMessageBoxes::Shown().at(0).Text,
             QStringLiteral("The league name should be at least one character long.\nPlease "
                            "re-enter it!"));
    // After the fourth fix no new message appears. The name is stored trimmed and also shown
    // trimmed, and 99 loss points are accepted.
    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
    QCOMPARE(TMessageBoxes::Shown().size(), 4);
    QVERIFY(!f.Form.isVisible());
    QVERIFY(!f.Form.Cancelled);
    QCOMPARE(f.Form.League.Name, QStringLiteral("Liga"));
    QCOMPARE(f.Form.NameLabeledEdit->text(), QStringLiteral("Liga"));
    QCOMPARE(f.Form.League.WinPoints, quint16(2));
    QCOMPARE(f.Form.League.DrawPoints, quint16(0));
    QCOMPARE(f.Form.League.LosePoints, quint16(99));
}

void TEditDialogsTest::setupPoints_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("topic");
    const auto row = [](const char *name, const char *field, const char *text, int topic) {
        QTest::newRow(name) << QString::fromLatin1(field) << QString::fromLatin1(text) << topic;
    };
    // Point fields hold at most two characters. Typing "100" leaves "10", which is accepted, while
    // "-5" fits and is refused.
    row("win 0", "WinPointsLabeledEdit", "0", -1);
    row("win 99", "WinPointsLabeledEdit", "99", -1);
    row("win three digits cut", "WinPointsLabeledEdit", "100", -1);
    row("win negative", "WinPointsLabeledEdit", "-5", 40);
    // Letters and an empty text are refused for draw points with that field's topic.
    row("draw letters", "DrawPointsLabeledEdit", "ab", 42);
    row("draw empty", "DrawPointsLabeledEdit", "", 42);
    row("lose negative", "LosePointsLabeledEdit", "-1", 41);
    row("lose 7", "LosePointsLabeledEdit", "7", -1);
}

void TEditDialogsTest::setupPoints()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, topic);
    TSetupFixture f(TSmallLeague().League);
    ShowAndActivate(f.Form);
    TSpinEdit *edit = f.Edit(field.toLatin1().constData());
    TypeInto(edit, text);
    // No typed text may go past two characters; the third character of "100" never arrives.
    QVERIFY(edit->text().size() <= 2);
    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
    // A refused value keeps the form open on the points page with the focus in the field.
    if (topic >= 0) {
        QCOMPARE(ShownTopics(), QList<int> { topic });
        QVERIFY(f.Form.PointsPanel->isVisible());
        QVERIFY(FocusIn(edit));
        QVERIFY(f.Form.Cancelled);
        return;
    }
    QVERIFY(TMessageBoxes::Shown().isEmpty());
    QVERIFY(!f.Form.Cancelled);
    // The stored value is the number shown, and it equals the first two typed characters read as a
    // number. For "100" that gives 10.
    const quint16 value = quint16(edit->text().toInt());
    const quint16 stored = field.startsWith(QLatin1String("Win")) ? f.Form.League.WinPoints
        : field.startsWith(QLatin1String("Draw"))                 ? f.Form.League.DrawPoints
                                                                  : f.Form.League.LosePoints;
    QCOMPARE(stored, value);
    QCOMPARE(value, quint16(text.left(2).toInt()));
}

void TEditDialogsTest::setupNoDrawKeepsTheDrawPoints()
{
    TSetupFixture f(TSmallLeague().League);
    ShowAndActivate(f.Form);
    TSpinEdit *draw = f.Edit("DrawPointsLabeledEdit");
    QVERIFY(draw->isEnabled());
    f.Form.SwitchTo(TLeagueSetupForm::PointsPage);
    // Ticking no-draw disables the draw field but keeps its text. OK then stores NoDraws and
    // leaves DrawPoints at 1.
    QTest::mouseClick(f.Form.NoDrawCheckBox, Qt::LeftButton);
    QVERIFY(f.Form.NoDrawCheckBox->isChecked());
    QVERIFY(!draw->isEnabled());
    QCOMPARE(draw->text(), QStringLiteral("1"));
    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
    QVERIFY(!f.Form.Cancelled);
    QVERIFY(f.Form.League.NoDraws);
    QCOMPARE(f.Form.League.DrawPoints, quint16(1));

    // A disabled draw field is checked all the same.
    TSetupFixture g(TSmallLeague(true).League);
    ShowAndActivate(g.Form);
    QVERIFY(g.Form.NoDrawCheckBox->isChecked());
    QVERIFY(!g.Edit("DrawPointsLabeledEdit")->isEnabled());
    // SetText puts text into the disabled field without typing.
    g.Edit("DrawPointsLabeledEdit")->SetText(QStringLiteral("x"));
    QTest::mouseClick(g.Form.OkButton, Qt::LeftButton);
    // The draw field's message is still raised, and the points page is brought up.
    QCOMPARE(ShownTopics(), QList<int> { 42 });
    QVERIFY(g.Form.PointsPanel->isVisible());
    QVERIFY(g.Form.Cancelled);
}

void TEditDialogsTest::setupStandingsListEveryTeamOnce()
{
    // Places as a file may hold them: 0, repeated and beyond the team count;
    // two names that differ only in the case of a non-ASCII letter.
    TLeague league = LeagueOf(Names({ "A", "\xC3\xB6ster", "C", "\xC3\x96ster", "E" }));
    // Stored places by team number: A 2, second team 2, C 9, fourth team 1, E 0.
    const quint16 places[] = { 2, 2, 9, 1, 0 };
    for (int t = 1; t <= 5; ++t)
        league.Teams[t].Position = places[t - 1];
    TSetupFixture f(league);
    ShowAndActivate(f.Form);
    // The list reads the fourth team (place 1), then A and the second team (both 2, in team
    // order), then C (9) and E (0).
    QCOMPARE(f.StandingsNames(), Names({ "\xC3\x96ster", "A", "\xC3\xB6ster", "C", "E" }));
    // Places are renumbered 1 to 5 by row, whatever the stored numbers were.
    QCOMPARE(f.StandingsPlaces(), Names({ "1", "2", "3", "4", "5" }));
    // Ticked because the league held places. The first row is current, so Up is off and Down is
    // on.
    QVERIFY(f.Form.UseStandingsCheckBox->isChecked());
    QCOMPARE(f.Form.StandingsListView->currentRow(), 0);
    QVERIFY(!f.Form.UpButton->isEnabled());
    QVERIFY(f.Form.DownButton->isEnabled());
    // The list is not yet entered; StandingsEntered turns true only once it gets the focus.
    QVERIFY(!f.Form.StandingsEntered);

    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
    QVERIFY(!f.Form.Cancelled);
    // OK stores each team's row as its place: A 2, second team 3, C 4, fourth team 1, E 5.
    const quint16 expected[] = { 2, 3, 4, 1, 5 };
    for (int t = 1; t <= 5; ++t)
        QCOMPARE(f.Form.League.Teams[t].Position, expected[t - 1]);

    // Without standings: the teams by number, the box unchecked.
    TSetupFixture g(LeagueOf(Names({ "A", "B", "C" })));
    ShowAndActivate(g.Form);
    QCOMPARE(g.StandingsNames(), Names({ "A", "B", "C" }));
    QVERIFY(!g.Form.UseStandingsCheckBox->isChecked());
}

void TEditDialogsTest::setupUpAndDown()
{
    TLeague league = LeagueOf(Names({ "A", "B", "C", "D" }));
    // The same moves run twice: once ticking Use Standings before OK and once leaving it unticked.
    for (const bool use : { true, false }) {
        TSetupFixture f(league);
        ShowAndActivate(f.Form);
        f.Form.SwitchTo(TLeagueSetupForm::StandingsPage);
        // Focusing the list sets StandingsEntered.
        f.Form.StandingsListView->setFocus();
        QVERIFY(f.Form.StandingsEntered);
        // Down three times walks A to the bottom, where Down stops.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(f.Form.DownButton, Qt::LeftButton);
        QCOMPARE(f.StandingsNames(), Names({ "B", "C", "D", "A" }));
        QCOMPARE(f.Form.StandingsListView->currentRow(), 3);
        QVERIFY(!f.Form.DownButton->isEnabled());
        QVERIFY(f.Form.UpButton->isEnabled());
        // Down at the bottom changes nothing.
        QTest::mouseClick(f.Form.DownButton, Qt::LeftButton);
        QCOMPARE(f.StandingsNames(), Names({ "B", "C", "D", "A" }));
        // Then the last team up to the top, where Up stops.
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(f.Form.UpButton, Qt::LeftButton);
        QCOMPARE(f.StandingsNames(), Names({ "A", "B", "C", "D" }));
        QCOMPARE(f.Form.StandingsListView->currentRow(), 0);
        QVERIFY(!f.Form.UpButton->isEnabled());
        QVERIFY(f.Form.DownButton->isEnabled());
        // Place numbers stay with the rows, not with the teams that move between them.
        QCOMPARE(f.StandingsPlaces(), Names({ "1", "2", "3", "4" }));
        // Selecting a row by keyboard sets the buttons too.
        QTest::keyClick(f.Form.StandingsListView, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(f.Form.StandingsListView->currentRow(), 3);
        QTest::mouseClick(f.Form.UpButton, Qt::LeftButton);
        QCOMPARE(f.StandingsNames(), Names({ "A", "B", "D", "C" }));
        // Moving teams does not tick the Use Standings box by itself.
        QVERIFY(!f.Form.UseStandingsCheckBox->isChecked());
        if (use)
            QTest::mouseClick(f.Form.UseStandingsCheckBox, Qt::LeftButton);
        QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
        QVERIFY(!f.Form.Cancelled);
        // With the box ticked, places are A 1, B 2, C 4, D 3. Without it every team's place is
        // stored as 0.
        const quint16 expected[] = { 1, 2, 4, 3 };
        for (int t = 1; t <= 4; ++t)
            QCOMPARE(f.Form.League.Teams[t].Position, use ? expected[t - 1] : quint16(0));
    }
}

void TEditDialogsTest::setupOddRowsAndHighlight()
{
    TSetupFixture f(LeagueOf(Names({ "A", "B", "C" })));
    ShowAndActivate(f.Form);
    f.Form.SwitchTo(TLeagueSetupForm::StandingsPage);
    QTableWidget *list = f.Form.StandingsListView;
    // Samples a point 3 pixels inside the left edge of column 0, halfway down the row.
    const auto pixelOfRow = [&](int row) {
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        return PixelAt(list->viewport(), cell.topLeft() + QPoint(3, cell.height() / 2));
    };
    const QColor base = list->palette().color(QPalette::Base);
    // The colour the test expects for odd rows.
    const QColor odd(221, 255, 255);
    // Row 0 is current and selected but not highlighted before the list is entered.
    QCOMPARE(pixelOfRow(0), base);
    QCOMPARE(pixelOfRow(1), odd);
    QCOMPARE(pixelOfRow(2), base);
    list->setFocus();
    QVERIFY(f.Form.StandingsEntered);
    // Once the list is entered, the current row is painted in the active highlight colour, and the
    // odd row keeps its own colour.
    QCOMPARE(pixelOfRow(0), list->palette().color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(pixelOfRow(1), odd);
    // Moving a team keeps the colours with the rows.
    QTest::mouseClick(f.Form.DownButton, Qt::LeftButton);
    QCOMPARE(pixelOfRow(0), base);
    QCOMPARE(pixelOfRow(1), list->palette().color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(pixelOfRow(2), base);
}

void TEditDialogsTest::setupWithOneTeam()
{
    TLeague league = LeagueOf(Names({ "Solo" }));
    // The lone team is given place 1, which OK stores as 0 below.
    league.Teams[1].Position = 1;
    TSetupFixture f(league);
    ShowAndActivate(f.Form);
    QCOMPARE(f.StandingsNames(), Names({ "Solo" }));
    // With one team the list, the Use Standings box and both move buttons are disabled, and the
    // box is unticked.
    QVERIFY(!f.Form.StandingsListView->isEnabled());
    QVERIFY(!f.Form.UseStandingsCheckBox->isEnabled());
    QVERIFY(!f.Form.UseStandingsCheckBox->isChecked());
    QVERIFY(!f.Form.UpButton->isEnabled());
    QVERIFY(!f.Form.DownButton->isEnabled());
    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
    QCOMPARE(f.Form.League.Teams[1].Position, quint16(0));

    // A league with no teams: the list has no rows, and OK with a name is accepted.
    TSetupFixture empty(NewLeague());
    ShowAndActivate(empty.Form);
    QCOMPARE(empty.Form.StandingsListView->rowCount(), 0);
    TypeInto(empty.Form.NameLabeledEdit, QStringLiteral("New"));
    QTest::mouseClick(empty.Form.OkButton, Qt::LeftButton);
    QVERIFY(!empty.Form.Cancelled);
}

void TEditDialogsTest::setupPicture()
{
    // A new league: no picture, Clean enabled; OK gives a white 90 x 45 flag.
    TSetupFixture f(TSmallLeague().League);
    // A null FlagBitmap does not count as white.
    QVERIFY(!f.Form.LeagueBitmapWhite());
    ShowAndActivate(f.Form);
    QVERIFY(f.Form.CleanImageButton->isEnabled());
    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
    // OK on a league without a picture stores a 90 x 45 flag that is all white.
    QCOMPARE(f.Form.FlagBitmap.size(), QSize(90, 45));
    QVERIFY(f.Form.LeagueBitmapWhite());

    // Shown again with its white flag: nothing to clean.
    ShowAndActivate(f.Form);
    QVERIFY(!f.Form.CleanImageButton->isEnabled());

    // Load a picture larger than the panel: centred and cut.
    QImage picture(100, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.setPixel(5, 10, qRgb(0, 0, 255));
    // Placed at (-5, 12) on the flag: that pixel lands on (0, 22).
    const QString file = Folder.filePath(QStringLiteral("flag.png"));
    QVERIFY(picture.save(file, "PNG"));
    // Queues the name the scripted file dialog returns for the next Load.
    TFileDialogs::SetNextFileName(file);
    QTest::mouseClick(f.Form.LoadImageButton, Qt::LeftButton);
    QVERIFY(TMessageBoxes::Shown().isEmpty());
    QVERIFY(f.Form.CleanImageButton->isEnabled());
    QVERIFY(f.Form.LoadImage->isVisible());
    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
    QCOMPARE(f.Form.FlagBitmap.size(), QSize(90, 45));
    // Row 11 lies above the picture, which starts at row 12, and row 32 lies just below it, since
    // 12 + 20 = 32. Both stay white.
    QCOMPARE(QColor(f.Form.FlagBitmap.pixel(0, 22)), QColor(0, 0, 255));
    QCOMPARE(QColor(f.Form.FlagBitmap.pixel(45, 22)), QColor(Qt::red));
    QCOMPARE(QColor(f.Form.FlagBitmap.pixel(45, 11)), QColor(Qt::white));
    QCOMPARE(QColor(f.Form.FlagBitmap.pixel(45, 32)), QColor(Qt::white));

    // Clean: all white, the picture hidden, Clean disabled.
    ShowAndActivate(f.Form);
    QVERIFY(f.Form.CleanImageButton->isEnabled());
    QTest::mouseClick(f.Form.CleanImageButton, Qt::LeftButton);
    QVERIFY(!f.Form.CleanImageButton->isEnabled());
    QVERIFY(!f.Form.LoadImage->isVisible());
    // Cancel keeps the flag as it was.
    QTest::mouseClick(f.Form.CancelButton, Qt::LeftButton);
    QVERIFY(f.Form.Cancelled);
    // Cancel keeps the loaded picture: its red centre is still there.
    QCOMPARE(QColor(f.Form.FlagBitmap.pixel(45, 22)), QColor(Qt::red));
    ShowAndActivate(f.Form);
    // Clean followed by OK stores an all-white flag.
    QTest::mouseClick(f.Form.CleanImageButton, Qt::LeftButton);
    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
    QVERIFY(f.Form.LeagueBitmapWhite());
}

void TEditDialogsTest::setupPictureThatCannotBeLoaded()
{
    // A green flag, so any change to it shows at its corners.
    QImage flag(90, 45, QImage::Format_RGB32);
    flag.fill(Qt::green);
    TSetupFixture f(TSmallLeague().League, flag);
    ShowAndActivate(f.Form);
    const QString damaged = Folder.filePath(QStringLiteral("damaged.bmp"));
    {
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Bytes the test expects the image reader to reject.
        static const char bytes[] = "BM\x36\x00\x00\x00 not a picture";
        file.write(bytes, sizeof bytes - 1);
    }
    TFileDialogs::SetNextFileName(damaged);
    QTest::mouseClick(f.Form.LoadImageButton, Qt::LeftButton);
    // A failed load gives one critical message under topic 1 that names the file.
    QCOMPARE(ShownTopics(), QList<int> { 1 });
    QCOMPARE(TMessageBoxes::Shown().constFirst().Kind, QMessageBox::Critical);
    QVERIFY(TMessageBoxes::Shown().constFirst().Text.contains(damaged));
    // The reader's own account follows the file name.
    QVERIFY(TMessageBoxes::Shown().constFirst().Text.section(QLatin1Char('\n'), 1).size() > 0);
    // A cancelled pick changes nothing either.
    TFileDialogs::SetNextFileName(QString());
    QTest::mouseClick(f.Form.LoadImageButton, Qt::LeftButton);
    // A cancelled pick (an empty name) raises no further message.
    QCOMPARE(TMessageBoxes::Shown().size(), 1);
    // After both failed loads, OK keeps the green 90 x 45 flag.
    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
    QVERIFY(!f.Form.Cancelled);
    QCOMPARE(f.Form.FlagBitmap.size(), QSize(90, 45));
    QCOMPARE(QColor(f.Form.FlagBitmap.pixel(0, 0)), QColor(Qt::green));
    QCOMPARE(QColor(f.Form.FlagBitmap.pixel(89, 44)), QColor(Qt::green));
}

void TEditDialogsTest::setupWithoutCancel()
{
    TSetupFixture f(TSmallLeague().League);
    // With CancelAllowed false the Cancel button is disabled and Escape leaves the form open. F1
    // still opens help at topic 1.
    f.Form.CancelAllowed = false;
    ShowAndActivate(f.Form);
    QVERIFY(!f.Form.CancelButton->isEnabled());
    QTest::keyClick(f.Form.NameLabeledEdit, Qt::Key_Escape);
    QVERIFY(f.Form.isVisible());
    QTest::keyClick(f.Form.NameLabeledEdit, Qt::Key_F1);
    QVERIFY(HelpWindow());
    QCOMPARE(HelpWindow()->CurrentTopic(), 1);
    CloseAllHelp();

    TSetupFixture g(TSmallLeague().League);
    ShowAndActivate(g.Form);
    // Cancel is allowed by default. Escape discards the typed name and keeps the league's original
    // one.
    QVERIFY(g.Form.CancelButton->isEnabled());
    TypeInto(g.Form.NameLabeledEdit, QStringLiteral("Other"));
    QTest::keyClick(g.Form.NameLabeledEdit, Qt::Key_Escape);
    QVERIFY(!g.Form.isVisible());
    QVERIFY(g.Form.Cancelled);
    QCOMPARE(g.Form.League.Name, QStringLiteral("Test League"));
}

void TEditDialogsTest::setupKeepsNameAndDescription()
{
    // Names outside the 8-bit code page and a description with a stored
    // CR LF survive an OK that changed nothing.
    TLeague league = TSmallLeague().League;
    league.Name = QString::fromUtf8("\xC5\x81\x6F\x64\x7A \xE2\x80\x93 Ekstraklasa");
    league.Description = QStringLiteral("line one\r\nline two");
    TSetupFixture f(league);
    ShowAndActivate(f.Form);
    // The name is shown whole even though it has characters an 8-bit code page cannot hold.
    QCOMPARE(f.Form.NameLabeledEdit->text(), league.Name);
    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
    QVERIFY(!f.Form.Cancelled);
    QCOMPARE(f.Form.League.Name, league.Name);
    // An unchanged OK keeps the name and the description, CR LF included, exactly as loaded.
    QCOMPARE(f.Form.League.Description, league.Description);

    // A typed description is stored exactly as typed, the focus selecting it all first.
    ShowAndActivate(f.Form);
    f.Form.LeagueDescrMemo->setFocus();
    QTRY_COMPARE(f.Form.LeagueDescrMemo->textCursor().selectedText().size(),
                 f.Form.LeagueDescrMemo->toPlainText().size());
    // Typing replaces the selected description and keeps its blanks.
    QTest::keyClicks(f.Form.LeagueDescrMemo, QStringLiteral("  new text "));
    QTest::mouseClick(f.Form.OkButton, Qt::LeftButton);
    QCOMPARE(f.Form.League.Description, QStringLiteral("  new text "));

    // At most 100 characters.
    ShowAndActivate(f.Form);
    f.Form.LeagueDescrMemo->setFocus();
    QTest::keyClicks(f.Form.LeagueDescrMemo, QString(120, QLatin1Char('x')));
    // Typing 120 characters stops at 100.
    QCOMPARE(f.Form.LeagueDescrMemo->toPlainText().size(), 100);
}

void TEditDialogsTest::setupPagesFollowTheTree()
{
    TSetupFixture f(TSmallLeague().League);
    ShowAndActivate(f.Form);
    QVERIFY(f.Form.GeneralPanel->isVisible());
    // Down in the page tree switches the panel, and the previous panel is hidden.
    QTest::keyClick(f.Form.TreeView, Qt::Key_Down);
    QVERIFY(f.Form.PointsPanel->isVisible());
    QVERIFY(!f.Form.GeneralPanel->isVisible());
    QTest::keyClick(f.Form.TreeView, Qt::Key_Down);
    QVERIFY(f.Form.StandingsPanel->isVisible());
    // SwitchTo with 7 leaves the standings page showing.
    f.Form.SwitchTo(7);
    QVERIFY(f.Form.StandingsPanel->isVisible());
    f.Form.SwitchTo(TLeagueSetupForm::GeneralPage);
    QVERIFY(f.Form.GeneralPanel->isVisible());
    // SwitchTo also moves the tree's current item to the page it shows.
    QCOMPARE(f.Form.TreeView->currentItem(), f.Form.TreeView->topLevelItem(0));
}

// Creates the QApplication and runs the private slots in their declared order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TEditDialogsTest)
#include "edit_dialogs_test.moc"
