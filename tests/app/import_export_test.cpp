// File > Import and File > Export as a user reaches them: the wizard's pages
// driven with clicks and keys, the export of sorted views, and files dropped
// on the main window.
#include "app/edit/league_setup_form.h"
#include "app/import/import_wizard_form.h"
#include "app/main/file_dialog.h"
#include "app/main/help.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/main/ui_language.h"
#include "app/main/view_model.h"
#include "app_fixtures.h"
#include "core/csv/csv_import.h"
#include "core/csv/public_results.h"
#include "core/league/league_file.h"
#include "core/views/view_rows.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// Drives File > Import, the export commands and drag-and-drop on the main window through simulated
// clicks, keys and events, then checks the files written and the session left behind. Before each
// test, init makes a fresh folder holding a small league and a comma-separated season file, shows
// the main window and starts a timer that answers League Setup with OK; cleanup stops that timer
// before tearing the window down. RunImport queues a zero-delay callback before triggering Import,
// because the trigger returns only after the wizard closes, so the callback must act from inside
// the wizard's event loop. ImportFile builds a full three-page walk on top of RunImport. Message
// boxes and file dialogs are scripted through TMessageBoxes and TFileDialogs, with each answer
// queued before the action that shows the dialog. TLeagueState and ShownRows capture what the user
// sees, so a failed or cancelled action can be compared with the state before it.
QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened reads as empty, so callers cannot tell a missing file from an
    // empty one by the result alone.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate drops any longer old content, so no stale tail survives. The result is true only if the
// open worked and the full byte count was written, so a short write counts as a failure.
bool WriteAll(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

// What the user sees of a league, to tell whether anything changed.
struct TLeagueState
{
    QString FileName;
    QString Name;
    int TeamCount = 0;
    std::vector<TMatchEntry> Entries;
    bool Modified = false;
    QString Caption;

    // The defaulted comparison compares every member in declaration order, including each match
    // entry. A change in the file name, the matches, the modified flag or the window caption
    // therefore fails a QCOMPARE of two snapshots.
    bool operator==(const TLeagueState &) const = default;
};

TLeagueState StateOf(const TMainForm &form)
{
    // The matches are copied into a vector, so the snapshot keeps its values when the session is
    // edited or replaced later.
    return { form.Session().FileName(),
             form.Session().League().Name,
             form.Session().League().TeamCount,
             std::vector<TMatchEntry>(form.Session().Matches().begin(),
                                      form.Session().Matches().end()),
             form.Session().Modified(),
             form.Caption() };
}

// The rows of a view as its model shows them, cell by cell, in display order.
QList<QStringList> ShownRows(const TViewModel &model)
{
    // Each cell is read with the default display role and turned into text, so a cell without text
    // becomes an empty string. Rows come in the model's own row order, and the export tests rely
    // on the model reordering itself when the view is sorted.
    QList<QStringList> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells.append(model.data(model.index(r, c)).toString());
        rows.append(cells);
    }
    return rows;
}

// Checks file access as an unprivileged user while it lives: the root user
// would write into a read-only folder. Linux keeps this per thread.
class TUnprivilegedFiles
{
public:
    // Only a process whose effective user is root switches, and only its filesystem uid changes.
    // The effective uid stays root, while permission checks on files see an ordinary user.
    TUnprivilegedFiles()
    {
        if (::geteuid() == 0)
            ::setfsuid(65534);
    }
    // This puts the filesystem uid back to root under the same condition, so file work after the
    // scope runs with the original rights again.
    ~TUnprivilegedFiles()
    {
        if (::geteuid() == 0)
            ::setfsuid(0);
    }
    // Copying is removed because a copy's destructor would restore the uid a second time, possibly
    // while the original scope still expects the lowered rights.
    TUnprivilegedFiles(const TUnprivilegedFiles &) = delete;
    TUnprivilegedFiles &operator=(const TUnprivilegedFiles &) = delete;
};

} // namespace

// The fixture is inherited privately and supplies Form, Dir, StartFolder, ShowMainWindow and
// Finish. QTest runs the private slots in declaration order and calls init before each one and
// cleanup after it.
class TImportExportTest final : public QObject, private TMainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wizardPagesMoveAndCheckTheFile();
    void previewFollowsSeparatorAndHeader();
    void importGoesThroughSetupToAnUnnamedLeague();
    void unsavedChangesAreAskedAboutFirst();
    void failedImportsChangeNothing_data();
    void failedImportsChangeNothing();
    void teamLimitIsNamedFlaggedAndRetried();
    void plainHeaderLineIsDetected();
    void previewColumnsFit();
    void publicFormatIsRecognisedWithItsOddsAndAliases();
    void otherLayoutIsMappedColumnByColumn();
    void publicPageGivesItsControlsRoom_data();
    void publicPageGivesItsControlsRoom();
    void exportWritesEachViewAsShown_data();
    void exportWritesEachViewAsShown();
    void exportFollowsMovedColumns();
    void cancelledExportWritesNothing();
    void exportIntoAReadOnlyFolderKeepsTheOldFile();
    void exportedScoresImportBack();
    void oddsGoThroughExportAndImport();
    void damagedOddsBlockOpensTheLeagueWithAWarning();
    void droppedFilesOpenOrImport();

private:
    // Runs File > Import; `drive` acts on the wizard once it is up.
    void RunImport(const std::function<void(TImportWizardForm *)> &drive);
    // The whole import of a file with the given options, Finish included.
    void ImportFile(const QString &fileName, QRadioButton *(*separator)(TImportWizardForm *),
                    bool header);
    // After the scripted name is used, the session must report that exact path, so a refused or
    // failed open stops the calling test at this point.
    void Open(const QString &path);
    // The lookup by object name takes any QAbstractButton, so push buttons, radio buttons and
    // check boxes all work. A hidden or disabled button fails with its name instead of being
    // clicked without effect.
    void Click(QWidget *parent, const char *name);
    // A write failure calls qFatal, which stops the whole run rather than only the current test.
    QString WriteFile(const QString &name, const QByteArray &bytes);
    void Drop(const QString &path, bool expectAccepted);

    // Answers League Setup at the end of an import with OK, and counts it.
    std::unique_ptr<QTimer> SetupAnswer;
    // This counts the League Setup dialogs the timer has answered since the last init.
    int SetupsSeen = 0;
    // This holds whether Cancel was enabled on the last League Setup the timer answered; it is
    // read before OK closes the dialog.
    bool SetupCancelEnabled = false;
    QString LeaguePath;
    QString SeasonPath;
};

namespace {

// The signature matches the separator parameter of ImportFile, so the function can be passed there
// as a plain function pointer.
QRadioButton *Comma(TImportWizardForm *wizard)
{
    return wizard->findChild<QRadioButton *>(QStringLiteral("CommaRB"));
}

// Clicks the check box on its box: the widget is wider than its box and text.
void ClickHeaderRowBox(TImportWizardForm *wizard)
{
    // The box is found by object name.
    auto *box = wizard->findChild<QCheckBox *>(QStringLiteral("HeaderRowCB"));
    const bool before = box->isChecked();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    // A click that lands outside the indicator leaves the state unchanged and fails here, instead
    // of misleading the checks that follow.
    QVERIFY(box->isChecked() != before);
}

// Like Comma, this has the function-pointer signature that ImportFile expects for its separator.
QRadioButton *Semicolon(TImportWizardForm *wizard)
{
    return wizard->findChild<QRadioButton *>(QStringLiteral("SemicolonRB"));
}

// Four played matches and two to come between three teams, comma separated
// with a header line.
const QByteArray Season = "Date,Round,Home,Away,HG,AG\n"
                          "01.08.2014,1,Alpha,Bravo,2,1\n"
                          "02.08.2014,1,Charlie,Alpha,0,0\n"
                          "08.08.2014,2,Bravo,Charlie,1,3\n"
                          "09.08.2014,2,Alpha,Charlie,4,0\n"
                          "15.08.2014,3,Bravo,Alpha,,\n"
                          "16.08.2014,3,Charlie,Bravo,,\n";

} // namespace

// This runs once, before the first test and before any init.
void TImportExportTest::initTestCase()
{
    StartTestProgram();
}

void TImportExportTest::init()
{
    // Each test gets a folder of its own, so files written by one test cannot affect the next.
    QVERIFY(StartFolder());
    LeaguePath = TSmallLeague().Write(Dir->filePath(QStringLiteral("small.kvl")));
    // The space in the name is kept; the imported league's name is later expected to be this file
    // name without its extension.
    SeasonPath = WriteFile(QStringLiteral("Season 2014.csv"), Season);
    QVERIFY(ShowMainWindow());

    // The counters are reset here because the timer's lambda only ever adds to them.
    SetupsSeen = 0;
    SetupCancelEnabled = false;
    SetupAnswer = std::make_unique<QTimer>();
    // League Setup opens from the wizard's Finish inside nested event loops. A repeating timer
    // keeps firing in those loops, whereas a one-off callback would have to guess when the dialog
    // appears.
    SetupAnswer->setInterval(20);
    // With Form as the context object, the connection is dropped automatically if the window is
    // destroyed.
    connect(SetupAnswer.get(), &QTimer::timeout, Form.get(), [this] {
        auto *setup = Form->findChild<TLeagueSetupForm *>();
        // Most ticks find no visible League Setup and do nothing.
        if (!setup || !setup->isVisible())
            return;
        ++SetupsSeen;
        // The state of Cancel is recorded before OK is clicked, because the dialog closes after
        // OK.
        SetupCancelEnabled
            = setup->findChild<QPushButton *>(QStringLiteral("CancelButton"))->isEnabled();
        QTest::mouseClick(setup->findChild<QPushButton *>(QStringLiteral("OkButton")),
                          Qt::LeftButton);
    });
    SetupAnswer->start();
}

void TImportExportTest::cleanup()
{
    // The answering timer is stopped and deleted before Finish, so no tick runs against a window
    // that is being shut down.
    SetupAnswer.reset();
    Finish();
}

QString TImportExportTest::WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = Dir->filePath(name);
    if (!WriteAll(path, bytes))
        qFatal("cannot write a test file");
    return path;
}

void TImportExportTest::Open(const QString &path)
{
    // The next file dialog returns this path instead of asking the user.
    TFileDialogs::SetNextFileName(path);
    Form->Action(TCommand::OpenLeague)->trigger();
    QCOMPARE(Form->Session().FileName(), path);
}

void TImportExportTest::Click(QWidget *parent, const char *name)
{
    // The lookup searches all descendants of the parent, not only its direct children.
    auto *button = parent->findChild<QAbstractButton *>(QLatin1String(name));
    QVERIFY2(button && button->isVisible() && button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TImportExportTest::RunImport(const std::function<void(TImportWizardForm *)> &drive)
{
    // QVERIFY inside the lambda returns only from the lambda. The flag stays false in that case,
    // and the check after the trigger then stops the test function as well.
    bool driven = false;
    // The zero-delay call is queued first, and it runs once the wizard's own event loop starts
    // processing events during the trigger.
    QTimer::singleShot(0, Form.get(), [&] {
        // The wizard is looked up among the main window's children.
        auto *wizard = Form->findChild<TImportWizardForm *>();
        QVERIFY(wizard && wizard->isVisible());
        drive(wizard);
        driven = true;
        // A failed check above leaves the wizard up: close it so the test ends.
        if (wizard->isVisible())
            wizard->reject();
    });
    // This returns only after the wizard has closed, so every step of `drive` has already run by
    // then.
    Form->Action(TCommand::ImportLeague)->trigger();
    QVERIFY(driven);
}

void TImportExportTest::ImportFile(const QString &fileName,
                                   QRadioButton *(*separator)(TImportWizardForm *), bool header)
{
    RunImport([&](TImportWizardForm *wizard) {
        auto *edit = wizard->findChild<QLineEdit *>(QStringLiteral("FileEdit"));
        // The keys are typed one by one into the empty edit box, as a user would type them.
        QTest::keyClicks(edit, fileName);
        Click(wizard, "NextButton");
        QCOMPARE(wizard->PageNo(), 2);
        // The separator is set before the header box, because choosing a separator can check the
        // header box by itself.
        QTest::mouseClick(separator(wizard), Qt::LeftButton);
        // The box is clicked only if its state differs from the wanted one, since each click
        // toggles it.
        if (wizard->findChild<QCheckBox *>(QStringLiteral("HeaderRowCB"))->isChecked() != header)
            ClickHeaderRowBox(wizard);
        Click(wizard, "NextButton");
        QCOMPARE(wizard->PageNo(), 3);
        // On the third page Next reads Finish. The init timer answers League Setup during it, and
        // after that the wizard must be hidden.
        Click(wizard, "NextButton");
        QVERIFY(!wizard->isVisible());
    });
}

// ---------------------------------------------------------------- wizard

void TImportExportTest::wizardPagesMoveAndCheckTheFile()
{
    RunImport([&](TImportWizardForm *wizard) {
        QCOMPARE(wizard->windowTitle(), QStringLiteral("Import League"));
        auto *heading1 = wizard->findChild<QLabel *>(QStringLiteral("Heading1Label"));
        auto *heading2 = wizard->findChild<QLabel *>(QStringLiteral("Heading2Label"));
        auto *edit = wizard->findChild<QLineEdit *>(QStringLiteral("FileEdit"));
        auto *back = wizard->findChild<QPushButton *>(QStringLiteral("BackButton"));
        auto *next = wizard->findChild<QPushButton *>(QStringLiteral("NextButton"));
        // The panels are named Panel1 to Panel3 and are fetched again on each call.
        auto panel = [wizard](int n) {
            return wizard->findChild<QWidget *>(QStringLiteral("Panel%1").arg(n));
        };
        struct Page
        {
            const char *heading;
            const char *subHeading;
            bool backEnabled;
            const char *next;
        };
        // Page n is entry n - 1 of this table. The "&" marks the keyboard mnemonic that is part of
        // the button text.
        const Page pages[] = {
            { "File name", "Browse for the file containing input data.", false, "&Next >" },
            { "Import options", "Tune import parameters.", true, "&Next >" },
            { "Final step", "Initiate import and edit league parameters.", true, "&Finish" },
        };
        // Besides the texts, exactly the panel of page n must be visible, and the other two must
        // be hidden.
        auto expectPage = [&](int n) {
            QCOMPARE(wizard->PageNo(), n);
            const Page &page = pages[n - 1];
            QCOMPARE(heading1->text(), QString::fromUtf8(page.heading));
            QCOMPARE(heading2->text(), QString::fromUtf8(page.subHeading));
            QCOMPARE(back->isEnabled(), page.backEnabled);
            QCOMPARE(next->text(), QString::fromUtf8(page.next));
            for (int p = 1; p <= 3; ++p)
                QCOMPARE(panel(p)->isVisible(), p == n);
        };
        expectPage(1);
        QVERIFY(heading1->font().bold());
        // The defaults on first showing are a comma separator and no header line.
        QVERIFY(wizard->findChild<QRadioButton *>(QStringLiteral("CommaRB"))->isChecked());
        QVERIFY(!wizard->findChild<QCheckBox *>(QStringLiteral("HeaderRowCB"))->isChecked());

        // No file, then a folder, then a missing file: the page stays, the
        // text is selected for typing over, and the message has its topic.
        for (const QString &text :
             { QString(), Dir->path(), Dir->filePath(QStringLiteral("missing.csv")) }) {
            // setText replaces the whole text, so each case starts from exactly its own value.
            edit->setText(text);
            TMessageBoxes::ClearShown();
            // Help opens the topic and the same box is shown again, so each refused Next adds two
            // entries to the list of shown boxes.
            TMessageBoxes::SetNextAnswer(QMessageBox::Help);
            Click(wizard, "NextButton");
            expectPage(1);
            QCOMPARE(TMessageBoxes::Shown().size(), 2);
            const TShownMessage &shown = TMessageBoxes::Shown().constLast();
            QVERIFY(shown.Text.startsWith(QStringLiteral(
                "An error has been encountered while trying to open the input file.\n")));
            QCOMPARE(shown.Kind, QMessageBox::Critical);
            QCOMPARE(shown.Buttons, QMessageBox::Ok | QMessageBox::Help);
            QCOMPARE(shown.HelpTopic, 66);
            // The whole text must be selected; for the empty case, the selection is empty too.
            QCOMPARE(edit->selectedText(), text);
            QCOMPARE(wizard->focusWidget(), edit);
        }

        // Browse fills the edit box.
        TFileDialogs::SetNextFileName(SeasonPath);
        Click(wizard, "BrowseButton");
        QCOMPARE(edit->text(), SeasonPath);
        // The list is cleared here, so the check after the page moves counts only boxes that those
        // moves showed.
        TMessageBoxes::ClearShown();
        Click(wizard, "NextButton");
        expectPage(2);
        Click(wizard, "NextButton");
        expectPage(3);
        Click(wizard, "BackButton");
        expectPage(2);
        Click(wizard, "BackButton");
        expectPage(1);
        QVERIFY(TMessageBoxes::Shown().isEmpty());

        // The help check runs only when the topic's file exists on disk; otherwise it is skipped
        // without failing.
        if (QFile::exists(HelpTopicPath(65))) {
            Click(wizard, "HelpButton");
            QVERIFY(HelpWindow() && HelpWindow()->isVisible());
            QCOMPARE(HelpWindow()->CurrentTopic(), 65);
        }
        Click(wizard, "CancelButton");
        QVERIFY(!wizard->isVisible());
        // Cancel on the first page must leave nothing imported.
        QVERIFY(wizard->NothingImported());
    });
    // The window started without a league, and a cancelled wizard must not open one.
    QVERIFY(!Form->Session().IsOpen());

    // The next showing starts afresh.
    RunImport([&](TImportWizardForm *wizard) {
        QCOMPARE(wizard->PageNo(), 1);
        QVERIFY(wizard->findChild<QLineEdit *>(QStringLiteral("FileEdit"))->text().isEmpty());
        // Calling the slot directly closes the wizard the same way a click on Cancel would.
        wizard->CancelButtonClick();
    });
}

void TImportExportTest::previewFollowsSeparatorAndHeader()
{
    // The line endings are CRLF, one team name is padded with spaces, and "\xFC" is a single byte
    // that is not valid UTF-8 on its own. The wizard is expected to report Windows-1252, show the
    // byte as ü and trim the padding.
    const QString path = WriteFile(QStringLiteral("semicolons.csv"),
                                   "Datum;Runde;Heim;Gast;H;G\r\n"
                                   "01.08.2014;1; Z\xFCrich ;Basel;2;1\r\n"
                                   "02.08.2014;1;Basel;Z\xFCrich;;\r\n");
    RunImport([&](TImportWizardForm *wizard) {
        QTest::keyClicks(wizard->findChild<QLineEdit *>(QStringLiteral("FileEdit")), path);
        Click(wizard, "NextButton");
        auto *list = wizard->findChild<QTreeWidget *>(QStringLiteral("PreviewList"));
        auto *encoding = wizard->findChild<QLabel *>(QStringLiteral("EncodingLabel"));
        auto *note = wizard->findChild<QLabel *>(QStringLiteral("PreviewNoteLabel"));
        QVERIFY(list->isVisible());
        // The encoding label names the encoding guessed from the file's bytes.
        QVERIFY(encoding->text().contains(QStringLiteral("Windows-1252")));

        // Comma and no header: the first line cannot be read.
        QCOMPARE(list->topLevelItemCount(), 1);
        QVERIFY(list->topLevelItem(0)->text(0).startsWith(
            QStringLiteral("Line 1 is not formatted correctly: the round (field 2)")));
        QVERIFY(note->text().contains(QStringLiteral("line 1")));

        // With semicolons the first line is plainly a header: the box checks itself.
        auto *header = wizard->findChild<QCheckBox *>(QStringLiteral("HeaderRowCB"));
        QVERIFY(!header->isChecked());
        QTest::mouseClick(Semicolon(wizard), Qt::LeftButton);
        QVERIFY(header->isChecked());
        QCOMPARE(list->topLevelItemCount(), 2);
        const QStringList expected[] = {
            { QStringLiteral("2"), QStringLiteral("01.08.2014"), QStringLiteral("1"),
              QStringLiteral("Z\u00fcrich"), QStringLiteral("Basel"), QStringLiteral("2"),
              QStringLiteral("1") },
            { QStringLiteral("3"), QStringLiteral("02.08.2014"), QStringLiteral("1"),
              QStringLiteral("Basel"), QStringLiteral("Z\u00fcrich"), QString(), QString() },
        };
        for (int r = 0; r < 2; ++r) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells.append(list->topLevelItem(r)->text(c));
            QCOMPARE(cells, expected[r]);
        }
        QCOMPARE(note->text(), QStringLiteral("2 matches to import."));

        // The user's choice stands, whatever the separator.
        ClickHeaderRowBox(wizard);
        QCOMPARE(list->topLevelItemCount(), 1);
        QVERIFY(list->topLevelItem(0)->text(0).contains(QStringLiteral("\"Runde\"")));
        // Switching the separator away and back does not re-run header detection once the user has
        // chosen.
        QTest::mouseClick(Comma(wizard), Qt::LeftButton);
        QTest::mouseClick(Semicolon(wizard), Qt::LeftButton);
        QVERIFY(!header->isChecked());
        wizard->CancelButtonClick();
    });

    // A UTF-8 file says so.
    RunImport([&](TImportWizardForm *wizard) {
        // The season file holds only ASCII text, which is also valid UTF-8, so the label reports
        // UTF-8.
        QTest::keyClicks(wizard->findChild<QLineEdit *>(QStringLiteral("FileEdit")), SeasonPath);
        Click(wizard, "NextButton");
        QCOMPARE(wizard->findChild<QLabel *>(QStringLiteral("EncodingLabel"))->text(),
                 QStringLiteral("Text encoding: UTF-8"));
        wizard->CancelButtonClick();
    });
}

void TImportExportTest::importGoesThroughSetupToAnUnnamedLeague()
{
    // A league is opened first, so the import has to replace an open league.
    Open(LeaguePath);
    // The league is copied so its NoDraws setting can be compared with the imported league's
    // setting.
    const TLeague before = Form->Session().League();
    ImportFile(SeasonPath, Comma, true);

    // League Setup comes last, without Cancel; its name starts from the file's.
    QCOMPARE(SetupsSeen, 1);
    QVERIFY(!SetupCancelEnabled);
    QVERIFY(Form->Session().IsOpen());
    QVERIFY(Form->Session().UnnamedLeague());
    QVERIFY(Form->Session().FileName().isEmpty());
    QVERIFY(Form->Session().Modified());
    QVERIFY(Form->Session().UserEdited());
    const TLeague &league = Form->Session().League();
    // The name comes from the file name "Season 2014.csv" with its extension removed.
    QCOMPARE(league.Name, QStringLiteral("Season 2014"));
    // The star in the caption marks unsaved changes.
    QCOMPARE(Form->Caption(), QStringLiteral("Season 2014* - Kelvora"));
    QVERIFY(league.Description.isEmpty());
    QCOMPARE(league.WinPoints, 3);
    QCOMPARE(league.DrawPoints, 1);
    QCOMPARE(league.LosePoints, 0);
    QCOMPARE(league.NoDraws, before.NoDraws);
    QCOMPARE(league.UpdateId, 0);
    QCOMPARE(league.TeamCount, 3);
    // Teams are numbered from 1 in order of first appearance in the file: Alpha, then Bravo, then
    // Charlie.
    QCOMPARE(league.Teams[1].Name, QStringLiteral("Alpha"));
    QCOMPARE(league.Teams[3].Name, QStringLiteral("Charlie"));
    // OK in League Setup gives the league its 90 x 45 picture, white without a loaded one.
    QCOMPARE(Form->Session().Picture().size(), QSize(90, 45));
    QCOMPARE(Form->Session().Picture().pixelColor(45, 22), QColor(Qt::white));
    // There are four played matches in the Scores view, two matches still to be played in
    // Forecasts, and three teams.
    QCOMPARE(Form->Views().Model(TViewKind::Scores)->rowCount(), 4);
    QCOMPARE(Form->Views().Model(TViewKind::Forecasts)->rowCount(), 2);
    QCOMPARE(Form->Views().Model(TViewKind::Teams)->rowCount(), 3);
    QVERIFY(Form->Views().View(Form->Views().Shown())->isVisible());
    QVERIFY(Form->Action(TCommand::CloseLeague)->isEnabled());
    QVERIFY(Form->Action(TCommand::SaveAsLeague)->isEnabled());
    QVERIFY(Form->Action(TCommand::ExportScores)->isEnabled());

    // Saving asks for a name, as for any unnamed league.
    const QString saved = Dir->filePath(QStringLiteral("imported.kvl"));
    // An unnamed league makes Save behave like Save As, so the scripted file dialog supplies the
    // name.
    TFileDialogs::SetNextFileName(saved);
    Form->Action(TCommand::SaveLeague)->trigger();
    QCOMPARE(Form->Session().FileName(), saved);
    QVERIFY(!Form->Session().UnnamedLeague());
}

void TImportExportTest::unsavedChangesAreAskedAboutFirst()
{
    Open(LeaguePath);
    // With this preference on, Import first asks about unsaved changes.
    Form->Preferences().CreateConfirm = true;
    // Renaming a team makes the session modified, which is what triggers the question.
    Form->Session().RenameTeam(1, QStringLiteral("Renamed"));
    const TLeagueState before = StateOf(*Form);

    // Cancel: no wizard at all.
    TMessageBoxes::ClearShown();
    TMessageBoxes::SetNextAnswer(QMessageBox::Cancel);
    // The trigger is called directly instead of through RunImport, because no wizard is expected
    // to appear.
    Form->Action(TCommand::ImportLeague)->trigger();
    QCOMPARE(TMessageBoxes::Shown().size(), 1);
    QCOMPARE(TMessageBoxes::Shown().constFirst().HelpTopic, 31);
    QCOMPARE(StateOf(*Form), before);

    // The preference off: no question.
    Form->Preferences().CreateConfirm = false;
    TMessageBoxes::ClearShown();
    // With the preference off, the modified league is replaced without any box being shown.
    ImportFile(SeasonPath, Comma, true);
    QVERIFY(TMessageBoxes::Shown().isEmpty());
    QCOMPARE(Form->Session().League().TeamCount, 3);
}

void TImportExportTest::failedImportsChangeNothing_data()
{
    // The columns are: file bytes; whether to grow the file past the size limit; whether to delete
    // it before Finish; the line expected to fail (0 for a failure to read the file at all); the
    // help topic; and a piece of the message's detail text.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("tooLarge");
    QTest::addColumn<bool>("deleteFirst");
    QTest::addColumn<int>("lineNo");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("detail");

    QTest::newRow("negative goals")
        << QByteArray("h\n01.08.2014,1,A,B,2,1\n01.08.2014,1,A,B,-1,0\n") << false << false << 3
        << 67 << QStringLiteral("the home goals (field 5) -1 is outside");
    QTest::newRow("round 0") << QByteArray("h\n01.08.2014,0,A,B,2,1\n") << false << false << 2 << 67
                             << QStringLiteral("the round (field 2) 0 is outside 1..3600");
    QTest::newRow("month 13") << QByteArray("h\n01.13.2014,1,A,B,2,1\n") << false << false << 2
                              << 67 << QStringLiteral("the month 13");
    QTest::newRow("blank line at the end")
        << QByteArray("h\n01.08.2014,1,A,B,2,1\n\n") << false << false << 3 << 67
        << QStringLiteral("the round (field 2) is empty");
    // The file starts empty and the test then grows it to one byte past MaxCSVFileSize.
    QTest::newRow("too large") << QByteArray() << true << false << 0 << 66
                               << QStringLiteral("more than the 16777216 bytes");
    // The file passes the preview and is then deleted before Finish tries to read it.
    QTest::newRow("gone before Finish")
        << QByteArray("h\n") << false << true << 0 << 66 << QStringLiteral("No such file");
}

void TImportExportTest::failedImportsChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, tooLarge);
    QFETCH(bool, deleteFirst);
    QFETCH(int, lineNo);
    QFETCH(int, topic);
    QFETCH(QString, detail);

    const QString path = WriteFile(QStringLiteral("bad.csv"), bytes);
    if (tooLarge)
        QVERIFY(QFile::resize(path, MaxCSVFileSize + 1));
    Open(LeaguePath);
    const TLeagueState before = StateOf(*Form);
    TMessageBoxes::ClearShown();

    RunImport([&](TImportWizardForm *wizard) {
        QTest::keyClicks(wizard->findChild<QLineEdit *>(QStringLiteral("FileEdit")), path);
        Click(wizard, "NextButton");
        auto *header = wizard->findChild<QCheckBox *>(QStringLiteral("HeaderRowCB"));
        // The header box is checked explicitly, so the "h" line is skipped whatever detection
        // decided.
        if (!header->isChecked())
            ClickHeaderRowBox(wizard);
        // This moves on to page 3, so the next Next is Finish.
        Click(wizard, "NextButton");
        // The file is deleted only after the preview has read it, so the failure happens at
        // Finish.
        if (deleteFirst)
            QVERIFY(QFile::remove(path));
        TMessageBoxes::SetNextAnswer(QMessageBox::Help);
        Click(wizard, "NextButton");
        // LineNo is 0 when the file could not be read at all, and otherwise it is the failing
        // line.
        QVERIFY(wizard->NothingImported());
        QCOMPARE(wizard->LineNo(), lineNo);
        // The wizard stays with the user's choices: on the file page when the
        // file could not be read, else on the preview.
        QVERIFY(wizard->isVisible());
        QCOMPARE(wizard->PageNo(), lineNo == 0 ? 1 : 2);
        QCOMPARE(wizard->FileName(), path);
        QVERIFY(header->isChecked());
        Click(wizard, "CancelButton");
        QVERIFY(!wizard->isVisible());
    });

    // The box came twice: Help opened the topic and asked again.
    QCOMPARE(TMessageBoxes::Shown().size(), 2);
    const TShownMessage &shown = TMessageBoxes::Shown().constLast();
    QCOMPARE(shown.HelpTopic, topic);
    QCOMPARE(shown.Kind, QMessageBox::Critical);
    QCOMPARE(shown.Buttons, QMessageBox::Ok | QMessageBox::Help);
    // A failure in a line names that line in a fixed text; a failure to read the file uses the
    // open-error text instead.
    if (lineNo != 0) {
        QCOMPARE(shown.Text,
                 QStringLiteral("An error has been encountered while trying to import line "
                                "number %1.\nThis particular line of the input file is not "
                                "formatted correctly.\nImport has been aborted.")
                     .arg(lineNo));
    } else {
        QVERIFY(shown.Text.startsWith(
            QStringLiteral("An error has been encountered while trying to open the input")));
    }
    QVERIFY2(shown.Detail.contains(detail), qPrintable(shown.Detail));
    // A failed import must leave the open league exactly as it was before.
    QCOMPARE(StateOf(*Form), before);
}

namespace {

// `lines` match lines; line k brings team k (line 1 plays team 1 against itself).
QByteArray TeamsFile(int lines)
{
    QByteArray bytes;
    for (int k = 1; k <= lines; ++k)
        bytes += QStringLiteral("01.08.2014,1,Team %1,Team 1,1,0\n").arg(k).toUtf8();
    return bytes;
}

} // namespace

void TImportExportTest::teamLimitIsNamedFlaggedAndRetried()
{
    // The file has no header line.
    const QString path = WriteFile(QStringLiteral("teams.csv"), TeamsFile(61));
    RunImport([&](TImportWizardForm *wizard) {
        QTest::keyClicks(wizard->findChild<QLineEdit *>(QStringLiteral("FileEdit")), path);
        Click(wizard, "NextButton");
        // Switching to semicolons and back leaves Comma set by a user's click; the check after the
        // failed Finish expects it still to be set.
        QTest::mouseClick(Semicolon(wizard), Qt::LeftButton);
        QTest::mouseClick(Comma(wizard), Qt::LeftButton);

        // The preview shows its first lines and flags line 61 beyond them.
        auto *list = wizard->findChild<QTreeWidget *>(QStringLiteral("PreviewList"));
        auto *note = wizard->findChild<QLabel *>(QStringLiteral("PreviewNoteLabel"));
        QCOMPARE(list->topLevelItemCount(), TImportWizardForm::PreviewLineCount + 1);
        QCOMPARE(list->topLevelItem(TImportWizardForm::PreviewLineCount)->text(0),
                 QStringLiteral("Line 61 cannot be imported: this line brings team number 61, "
                                "and a league holds at most 60 teams"));
        QCOMPARE(note->text(), QStringLiteral("Finish would stop at line 61 and import nothing."));

        // Finish names the limit in the message itself.
        Click(wizard, "NextButton");
        TMessageBoxes::ClearShown();
        Click(wizard, "NextButton");
        QCOMPARE(TMessageBoxes::Shown().size(), 1);
        const TShownMessage &shown = TMessageBoxes::Shown().constFirst();
        QCOMPARE(shown.Text,
                 QStringLiteral("An error has been encountered while trying to import line "
                                "number 61.\nThis line brings team number 61, and a league holds "
                                "at most 60 teams.\nImport has been aborted."));
        QCOMPARE(shown.HelpTopic, 67);

        // The wizard is still there with the choices made; a mended file imports.
        QVERIFY(wizard->isVisible());
        // A line failure returns the wizard to the preview page, page 2.
        QCOMPARE(wizard->PageNo(), 2);
        QVERIFY(Comma(wizard)->isChecked());
        // The file is rewritten while the wizard is open. Going Back and then Next reads it again.
        QVERIFY(WriteAll(path, TeamsFile(60)));
        Click(wizard, "BackButton");
        QCOMPARE(wizard->FileName(), path);
        Click(wizard, "NextButton");
        // The note compares the rows shown with all 60 matches in the file.
        QCOMPARE(note->text(), QStringLiteral("12 of 60 matches shown."));
        Click(wizard, "NextButton");
        Click(wizard, "NextButton");
        QVERIFY(!wizard->isVisible());
        QVERIFY(!wizard->NothingImported());
    });
    // The imported league is polled for up to two seconds instead of being checked once.
    QTRY_VERIFY_WITH_TIMEOUT(Form->Session().UnnamedLeague(), 2000);
    QCOMPARE(int(Form->Session().League().TeamCount), 60);
}

namespace {

// A made-up season in the public results format: out of date order, a match
// to come, two odds prefixes and the market's closing prices.
const QByteArray PublicSeason
    = "Div,Date,Time,HomeTeam,AwayTeam,FTHG,FTAG,B365H,B365D,B365A,AvgH,AvgD,AvgA,"
      "AvgCH,AvgCD,AvgCA\n"
      "E9,15/08/2020,15:00,Man Utd,Bravo,2,0,1.8,3.6,4.5,1.85,3.5,4.4,1.9,3.4,4.2\n"
      "E9,08/08/2020,15:00,Alpha,Man Utd,1,1,2.5,3.2,2.9,2.45,3.25,2.95,2.4,3.3,3.0\n"
      "E9,08/08/20,17:30,Bravo,Charlie,0,3,2.1,3.3,3.5,2.15,3.3,3.45,,,\n"
      "E9,22/08/2020,,Charlie,Alpha,,,2.2,3.4,3.2,2.25,3.35,3.15,,,\n";

// The matches of a list in date order (rounds breaking ties): the order the
// session keeps them in is its own.
std::vector<TMatchEntry> InDateOrder(const TMatchList &list)
{
    // The matches are copied, so the sort does not touch the session's own list.
    std::vector<TMatchEntry> entries(list.begin(), list.end());
    // A stable sort keeps the session's order among entries whose date and round are equal.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TMatchEntry &a, const TMatchEntry &b) {
                         // std::tie compares lexicographically: year first, then month, then day,
                         // and the round only when the dates are equal.
                         return std::tie(a.Year, a.Month, a.Day, a.Round)
                             < std::tie(b.Year, b.Month, b.Day, b.Round);
                     });
    return entries;
}

// What an import gives an entry: when, who, the score and the prices.
using TImportedMatch = std::tuple<int, int, int, int, int, int, int, int, double, double, double,
                                  double, double, double>;

std::vector<TImportedMatch> ImportedMatches(const TMatchList &list)
{
    // The matches are in date order, so two lists whose entries are stored in different orders
    // still compare equal entry by entry. The odds are compared exactly.
    std::vector<TImportedMatch> matches;
    for (const TMatchEntry &e : InDateOrder(list))
        matches.emplace_back(e.Year, e.Month, e.Day, e.Round, e.HomeTeam, e.AwayTeam, e.HomeGoals,
                             e.AwayGoals, e.OpeningOdds.Home, e.OpeningOdds.Draw,
                             e.OpeningOdds.Away, e.ClosingOdds.Home, e.ClosingOdds.Draw,
                             e.ClosingOdds.Away);
    return matches;
}

// The arrow keys move one item at a time, firing the combo's change signals as a user would. index
// must be an existing item, because the loops stop only when it is reached.
void ChooseByKeys(QComboBox *combo, int index)
{
    combo->setFocus();
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

} // namespace

void TImportExportTest::publicFormatIsRecognisedWithItsOddsAndAliases()
{
    // The file's header marks it as public results data.
    const QString path = WriteFile(QStringLiteral("E9_2020-21.csv"), PublicSeason);
    // The aliases the Team Aliases page keeps beside the settings.
    WriteFile(QStringLiteral("team-aliases.txt"), "Man Utd = Manchester United\n");
    RunImport([&](TImportWizardForm *wizard) {
        QTest::keyClicks(wizard->findChild<QLineEdit *>(QStringLiteral("FileEdit")), path);
        Click(wizard, "NextButton");
        QCOMPARE(wizard->PageNo(), 2);
        QCOMPARE(wizard->Layout(), TImportWizardForm::TLayout::Public);
        // The public layout hides the separator choice and the column mapping.
        QVERIFY(!wizard->findChild<QWidget *>(QStringLiteral("SeparatorBox"))->isVisible());
        QVERIFY(!wizard->findChild<QWidget *>(QStringLiteral("MappingPanel"))->isVisible());
        QCOMPARE(wizard->findChild<QLabel *>(QStringLiteral("OddsFoundLabel"))->text(),
                 QStringLiteral("The file is in the public results format. Odds columns found "
                                "(1, X and 2 each): B365, Avg, AvgC."));
        auto *opening = wizard->findChild<QComboBox *>(QStringLiteral("OpeningOddsCombo"));
        auto *closing = wizard->findChild<QComboBox *>(QStringLiteral("ClosingOddsCombo"));
        // The preselected prices are the averages for opening odds and the closing averages for
        // closing odds.
        QCOMPARE(opening->currentData().toString(), QStringLiteral("Avg"));
        QCOMPARE(closing->currentData().toString(), QStringLiteral("AvgC"));

        // The user takes Bet365's prices; the preview follows.
        ChooseByKeys(opening, opening->findData(QStringLiteral("B365")));
        auto *list = wizard->findChild<QTreeWidget *>(QStringLiteral("PreviewList"));
        QCOMPARE(list->topLevelItemCount(), 4);
        // Cells 0 to 3 hold the date, round, home and away teams; cell 6 holds the odds.
        const QStringList first { list->topLevelItem(0)->text(0), list->topLevelItem(0)->text(1),
                                  list->topLevelItem(0)->text(2), list->topLevelItem(0)->text(3),
                                  list->topLevelItem(0)->text(6) };
        // Although the file lists 15/08 first, the preview starts with 08/08. Man Utd appears
        // under its alias, and Bet365's prices 2.5, 3.2 and 2.9 are shown with two decimals.
        QCOMPARE(first,
                 QStringList({ FormatViewDate(8, 8, 2020), QStringLiteral("1"),
                               QStringLiteral("Alpha"), QStringLiteral("Manchester United"),
                               QStringLiteral("2.50 / 3.20 / 2.90") }));
        // Dated a week after round 2, Charlie v Alpha is each team's second match:
        // round 2, as the rule derives it, not the round of its date.
        QCOMPARE(list->topLevelItem(3)->text(1), QStringLiteral("2"));
        // All four rows carry B365 prices, but only the first two have closing averages.
        QVERIFY(wizard->findChild<QLabel *>(QStringLiteral("PreviewNoteLabel"))
                    ->text()
                    .contains(QStringLiteral("4 with opening odds, 2 with closing odds")));
        // The first Next goes to page 3, and the second one is Finish.
        Click(wizard, "NextButton");
        Click(wizard, "NextButton");
        QVERIFY(!wizard->isVisible());
    });
    QTRY_VERIFY_WITH_TIMEOUT(Form->Session().UnnamedLeague(), 2000);

    // The same league as the core's reading with the same choices, which the CLI makes.
    TPublicImportOptions options;
    options.OddsPrefix = QStringLiteral("B365");
    options.Aliases.Set(QStringLiteral("Man Utd"), QStringLiteral("Manchester United"));
    const TLoaded<TPublicImport> expected = ImportPublicResults(PublicSeason, options);
    QVERIFY(expected);
    QCOMPARE(int(Form->Session().League().TeamCount), 4);
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(Form->Session().League().Teams[k].Name, expected->TeamNames[k - 1]);
    QVERIFY(ImportedMatches(Form->Session().Matches()) == ImportedMatches(expected->Matches));
    const std::vector<TMatchEntry> entries = InDateOrder(Form->Session().Matches());
    // Man Utd v Bravo of 15/08: Bet365's opening price and the closing average.
    QCOMPARE(int(entries[2].Day), 15);
    // This is the B365H price from the file.
    QCOMPARE(entries[2].OpeningOdds.Home, 1.8);
    // This is the AvgCH price from the file.
    QCOMPARE(entries[2].ClosingOdds.Home, 1.9);
    // The match of 22/08 has empty AvgC cells, so it has no closing odds.
    QVERIFY(!entries[3].ClosingOdds.IsKnown());
}

void TImportExportTest::publicPageGivesItsControlsRoom_data()
{
    QTest::addColumn<bool>("german");
    QTest::newRow("English") << false;
    QTest::newRow("German") << true;
}

void TImportExportTest::publicPageGivesItsControlsRoom()
{
    QFETCH(bool, german);
    // The wizard is built on first use: in German when German is in use then.
    if (german)
        QVERIFY(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
    // The guard goes back to untranslated texts even when a check fails and the test returns
    // early.
    const auto backToEnglish = qScopeGuard([] { InstallTranslations(QLocale::c()); });
    // Eleven bookmakers, as in a downloaded season: the list of the odds
    // columns found takes more than one line.
    QByteArray header = "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG";
    QByteArray row = "E9,08/08/2020,Alpha,Bravo,1,0";
    for (const char *prefix :
         { "B365", "BW", "GB", "IW", "LB", "SB", "WH", "SJ", "VC", "BbMx", "BbAv" }) {
        for (const char *outcome : { "H", "D", "A" })
            header += QByteArray(",") + prefix + outcome;
        row += ",2.1,3.3,3.4";
    }
    const QString path = WriteFile(QStringLiteral("E9_many.csv"), header + '\n' + row + '\n');
    RunImport([&](TImportWizardForm *wizard) {
        QTest::keyClicks(wizard->findChild<QLineEdit *>(QStringLiteral("FileEdit")), path);
        Click(wizard, "NextButton");
        QCOMPARE(wizard->Layout(), TImportWizardForm::TLayout::Public);
        // Each widget's top-left corner is mapped into wizard coordinates; a missing widget gives
        // an empty rectangle.
        const auto placeOf = [wizard](const char *name) {
            const auto *widget = wizard->findChild<QWidget *>(QLatin1String(name));
            return widget ? QRect(widget->mapTo(wizard, QPoint(0, 0)), widget->size()) : QRect();
        };
        // Each control of the page whole, none drawn over another.
        const std::vector<const char *> inOrder { "LayoutCombo",      "OddsFoundLabel",
                                                  "OpeningOddsCombo", "ClosingOddsCombo",
                                                  "PreviewList",      "EncodingLabel",
                                                  "PreviewNoteLabel" };
        // Each control's bottom edge must lie above the next control's top edge. Since
        // QRect::bottom is top + height - 1, two controls that exactly touch still pass.
        const auto apart = [&] {
            for (std::size_t k = 0; k + 1 < inOrder.size(); ++k) {
                if (placeOf(inOrder[k]).bottom() >= placeOf(inOrder[k + 1]).top())
                    return false;
            }
            return true;
        };
        // The check is polled, so the layout can settle after pending resize events.
        QTRY_VERIFY_WITH_TIMEOUT(apart(), 2000);
        // The whole window, frame included, must fit in the screen's available area; on failure,
        // the message prints both sizes.
        QVERIFY2(wizard->screen()->availableGeometry().contains(wizard->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(wizard->frameGeometry().x())
                                .arg(wizard->frameGeometry().y())
                                .arg(wizard->frameGeometry().width())
                                .arg(wizard->frameGeometry().height())
                                .arg(wizard->screen()->availableGeometry().width())
                                .arg(wizard->screen()->availableGeometry().height())));
    });
}

void TImportExportTest::otherLayoutIsMappedColumnByColumn()
{
    // The separator is a semicolon, the date column is called "When" and the goal columns "G1" and
    // "G2", which the wizard does not recognise.
    const QByteArray file = "Home;Away;When;G1;G2;P1;PX;P2\n"
                            "Alpha;Bravo;01/08/2020;2;1;1.9;3.4;4.1\n"
                            "Charlie;Alpha;08/08/2020;0;0;2.6;3.1;2.8\n"
                            "Bravo;Charlie;15/08/2020;;;2.2;3.3;3.3\n";
    const QString path = WriteFile(QStringLiteral("other.csv"), file);
    TMessageBoxes::ClearShown();
    RunImport([&](TImportWizardForm *wizard) {
        QTest::keyClicks(wizard->findChild<QLineEdit *>(QStringLiteral("FileEdit")), path);
        Click(wizard, "NextButton");
        // The wizard first takes the file for its own layout; the user has to switch to the mapped
        // layout.
        QCOMPARE(wizard->Layout(), TImportWizardForm::TLayout::Kelvora);
        ChooseByKeys(wizard->findChild<QComboBox *>(QStringLiteral("LayoutCombo")),
                     int(TImportWizardForm::TLayout::Mapped));
        QVERIFY(wizard->findChild<QWidget *>(QStringLiteral("MappingPanel"))->isVisible());
        QTest::mouseClick(Semicolon(wizard), Qt::LeftButton);
        // With semicolons, the header line is detected on its own.
        QVERIFY(wizard->findChild<QCheckBox *>(QStringLiteral("HeaderRowCB"))->isChecked());
        const auto combo = [wizard](const char *name) {
            return wizard->findChild<QComboBox *>(QLatin1String(name));
        };
        // Named columns are guessed; the rest waits for the user.
        QCOMPARE(combo("HomeTeamColumnCombo")->currentText(), QStringLiteral("1: Home"));
        QCOMPARE(combo("AwayTeamColumnCombo")->currentText(), QStringLiteral("2: Away"));
        QCOMPARE(combo("DateColumnCombo")->currentText(), QStringLiteral("None"));
        auto *note = wizard->findChild<QLabel *>(QStringLiteral("PreviewNoteLabel"));
        QCOMPARE(note->text(),
                 QStringLiteral("Nothing can be read yet: no column is chosen for the date."));
        // Next is refused while no date column is chosen: one box is shown and the wizard stays on
        // page 2.
        Click(wizard, "NextButton");
        QCOMPARE(wizard->PageNo(), 2);
        QCOMPARE(TMessageBoxes::Shown().size(), 1);
        QCOMPARE(TMessageBoxes::Shown().constFirst().Text,
                 QStringLiteral("Choose the file's columns: no column is chosen for the date."));

        // Column n is item n of each list ("None" is item 0).
        ChooseByKeys(combo("DateColumnCombo"), 3);
        ChooseByKeys(combo("HomeGoalsColumnCombo"), 1); // a mistake: the team's name
        ChooseByKeys(combo("AwayGoalsColumnCombo"), 5);
        auto *list = wizard->findChild<QTreeWidget *>(QStringLiteral("PreviewList"));
        QCOMPARE(list->topLevelItem(0)->text(0),
                 QStringLiteral("Line 2 is not formatted correctly: the goal count \"Alpha\" in "
                                "the home goals column is not a whole number within 0..9998"));
        QCOMPARE(note->text(), QStringLiteral("Finish would stop at line 2 and import nothing."));
        ChooseByKeys(combo("HomeGoalsColumnCombo"), 4);
        ChooseByKeys(combo("OpeningHomeColumnCombo"), 6);
        ChooseByKeys(combo("OpeningDrawColumnCombo"), 7);
        ChooseByKeys(combo("OpeningAwayColumnCombo"), 8);
        QCOMPARE(list->topLevelItemCount(), 3);
        // No column gives the round, so the wizard derives it; the match of 08/08 comes out as
        // round 2.
        QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("2"));
        QCOMPARE(list->topLevelItem(2)->text(6), QStringLiteral("2.20 / 3.30 / 3.30"));
        Click(wizard, "NextButton");
        QCOMPARE(wizard->PageNo(), 3);
        Click(wizard, "NextButton");
        QVERIFY(!wizard->isVisible());
    });
    // The league is polled for up to two seconds after the wizard closes.
    QTRY_VERIFY_WITH_TIMEOUT(Form->Session().UnnamedLeague(), 2000);
    QCOMPARE(int(Form->Session().League().TeamCount), 3);
    const std::vector<TMatchEntry> entries = InDateOrder(Form->Session().Matches());
    QCOMPARE(entries.size(), std::size_t(3));
    QCOMPARE(int(entries[1].Round), 2);
    // Entry 1 is Charlie v Alpha of 08/08, a 0:0 draw with 3.1 as its draw price.
    QCOMPARE(int(entries[1].HomeGoals), 0);
    QCOMPARE(entries[1].OpeningOdds.Draw, 3.1);
    // Empty goal cells are imported as UnknownGoals.
    QCOMPARE(int(entries[2].HomeGoals), int(UnknownGoals));
}

void TImportExportTest::oddsGoThroughExportAndImport()
{
    TSmallLeague small;
    // i counts only played matches, so their home prices are distinct (1.9, 2.0 and so on), and
    // the sorted lists below pair them one to one.
    int i = 0;
    for (TMatchEntry &e : small.Matches) {
        if (e.IsPlayed())
            e.OpeningOdds = { 1.9 + 0.1 * i++, 3.4, 4.2 };
    }
    Open(small.Write(Dir->filePath(QStringLiteral("odds.kvl"))));
    const QString csv = Dir->filePath(QStringLiteral("scores.csv"));
    TFileDialogs::SetNextFileName(csv);
    // The Scores view is shown first, so the export works on the view it writes.
    Form->Action(TCommand::ScoresView)->trigger();
    Form->Action(TCommand::ExportScores)->trigger();
    const QByteArray exported = ReadAll(csv);
    // The lines end in CRLF, so the text up to the first line feed still ends in the carriage
    // return.
    QVERIFY2(exported.left(exported.indexOf('\n'))
                 .endsWith(",Home Score,Away Score,Odds 1,Odds X,Odds 2,Closing 1,Closing X,"
                           "Closing 2\r"),
             exported.constData());

    // The exported file is imported with commas and a header line.
    ImportFile(csv, Comma, true);
    QTRY_VERIFY_WITH_TIMEOUT(Form->Session().UnnamedLeague(), 2000);
    std::vector<double> before;
    // Only played matches got odds, and the exported scores are the only matches the import brings
    // back.
    for (const TMatchEntry &e : small.Matches) {
        if (e.IsPlayed())
            before.push_back(e.OpeningOdds.Home);
    }
    std::vector<double> after;
    for (const TMatchEntry &e : Form->Session().Matches())
        after.push_back(e.OpeningOdds.Home);
    // Both lists are sorted because the file's order and the session's order differ.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    // This stops two empty lists from passing the comparison below.
    QVERIFY(!before.empty());
    QVERIFY(before == after);
}

void TImportExportTest::damagedOddsBlockOpensTheLeagueWithAWarning()
{
    TSmallLeague small;
    // Every match gets odds, so the league file contains the odds block.
    for (TMatchEntry &e : small.Matches)
        e.OpeningOdds = { 2.0, 3.5, 3.8 };
    const QString path = small.Write(Dir->filePath(QStringLiteral("damaged.kvl")));
    QByteArray bytes = ReadAll(path);
    // The block's last byte belongs to its checksum.
    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x5A);
    QVERIFY(WriteAll(path, bytes));

    TMessageBoxes::ClearShown();
    // Open still succeeds, because it checks that the session took the path.
    Open(path);
    QCOMPARE(Form->Session().League().Name, small.League.Name);
    QCOMPARE(int(Form->Session().Matches().size()), int(small.Matches.size()));
    // The odds are left out of every match, while the matches themselves remain.
    for (const TMatchEntry &e : Form->Session().Matches())
        QVERIFY(!e.OpeningOdds.IsKnown());
    QCOMPARE(TMessageBoxes::Shown().size(), 1);
    const TShownMessage &shown = TMessageBoxes::Shown().constFirst();
    QCOMPARE(shown.Kind, QMessageBox::Warning);
    QVERIFY2(shown.Text.startsWith(QStringLiteral("The league has been opened, but its odds and "
                                                  "tips could not be read and are left out:\n")),
             qPrintable(shown.Text));

    // A sound file opens without a word.
    TMessageBoxes::ClearShown();
    // A freshly written league with the same odds opens without showing any box.
    Open(small.Write(Dir->filePath(QStringLiteral("sound.kvl"))));
    QVERIFY(TMessageBoxes::Shown().isEmpty());
}

void TImportExportTest::plainHeaderLineIsDetected()
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool header;
    };
    // In the third case, the first line's day and month lack their leading zeros. The header box
    // is expected to stay unchecked there, just as for plain data.
    const Case cases[] = {
        { "header", "Date,Round,Home,Away,HG,AG\n01.08.2014,1,A,B,2,1\n", true },
        { "data from the start", "01.08.2014,1,A,B,2,1\n02.08.2014,1,B,A,,\n", false },
        { "a malformed first line", "1.8.2014,1,A,B,2,1\n02.08.2014,1,B,A,,\n", false },
    };
    for (const Case &c : cases) {
        // Each case writes a file named after it.
        const QString path
            = WriteFile(QStringLiteral("%1.csv").arg(QLatin1String(c.name)), c.bytes);
        RunImport([&](TImportWizardForm *wizard) {
            QTest::keyClicks(wizard->findChild<QLineEdit *>(QStringLiteral("FileEdit")), path);
            Click(wizard, "NextButton");
            auto *header = wizard->findChild<QCheckBox *>(QStringLiteral("HeaderRowCB"));
            QVERIFY2(header->isChecked() == c.header, c.name);
            // Back and Next again: the user's own choice is kept.
            ClickHeaderRowBox(wizard);
            Click(wizard, "BackButton");
            Click(wizard, "NextButton");
            QVERIFY2(header->isChecked() == !c.header, c.name);
            wizard->CancelButtonClick();
        });
    }
}

void TImportExportTest::previewColumnsFit()
{
    // The starting font is kept so it can be restored after the loop.
    const QFont normal = QApplication::font();
    for (const double scale : { 1.0, 1.5 }) {
        QFont font = normal;
        font.setPointSizeF(normal.pointSizeF() * scale);
        // The application font applies to the wizard when it is shown in the next step.
        QApplication::setFont(font);
        RunImport([&](TImportWizardForm *wizard) {
            QTest::keyClicks(wizard->findChild<QLineEdit *>(QStringLiteral("FileEdit")),
                             SeasonPath);
            Click(wizard, "NextButton");
            auto *list = wizard->findChild<QTreeWidget *>(QStringLiteral("PreviewList"));
            // Pending events are processed so the header can lay out its sections before they are
            // measured.
            QCoreApplication::processEvents();
            const QHeaderView *header = list->header();
            const int last = header->count() - 1;
            // This file has no odds, so the goal column comes last.
            QCOMPARE(list->headerItem()->text(last), QStringLiteral("Away Goals"));
            for (int c = 0; c <= last; ++c) {
                // No section is narrower than its size hint, so no header text is cut off.
                QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                         qPrintable(list->headerItem()->text(c)));
            }
            // The last section's right edge lies inside the viewport, so all columns are visible
            // without scrolling.
            QVERIFY2(header->sectionViewportPosition(last) + header->sectionSize(last)
                         <= list->viewport()->width(),
                     qPrintable(QStringLiteral("scale %1").arg(scale)));
            wizard->CancelButtonClick();
        });
    }
    // The font is restored so later tests see the normal size.
    QApplication::setFont(normal);
}

// ---------------------------------------------------------------- export

void TImportExportTest::exportWritesEachViewAsShown_data()
{
    // The columns are: the view's number, the export command's name, the column to click, how
    // often to click it, whether the league has no draws, and the expected header line.
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("noDraws");
    QTest::addColumn<QString>("header");

    const QString teams = QStringLiteral("Team,Wins,Draws,Loses,Matches,Points");
    const QString scores = QStringLiteral("Date,Round,Home Team,Away Team,Home Score,Away Score");
    const QString forecasts
        = QStringLiteral("Date,Round,Home Team,Away Team,Home Win,Draw,Away Win");
    // One click sorts by the column, and a second click reverses the order.
    QTest::newRow("teams by name")
        << int(TViewKind::Teams) << "ExportTeams" << 0 << 1 << false << teams;
    QTest::newRow("teams by name, descending")
        << int(TViewKind::Teams) << "ExportTeams" << 0 << 2 << false << teams;
    // Without draws there is no Draws column, so column 4 is Points.
    QTest::newRow("teams without draws") << int(TViewKind::Teams) << "ExportTeams" << 4 << 1 << true
                                         << QStringLiteral("Team,Wins,Loses,Matches,Points");
    QTest::newRow("scores by home team")
        << int(TViewKind::Scores) << "ExportScores" << 2 << 1 << false << scores;
    // Column 4 of the Scores view is the result, which the export writes as two score columns.
    QTest::newRow("scores by result")
        << int(TViewKind::Scores) << "ExportScores" << 4 << 2 << false << scores;
    QTest::newRow("forecasts by home win")
        << int(TViewKind::Forecasts) << "ExportForecasts" << 4 << 1 << false << forecasts;
    // Without draws there is no Draw column, so column 5 is Away Win.
    QTest::newRow("forecasts without draws, by away win")
        << int(TViewKind::Forecasts) << "ExportForecasts" << 5 << 1 << true
        << QStringLiteral("Date,Round,Home Team,Away Team,Home Win,Away Win");
}

void TImportExportTest::exportWritesEachViewAsShown()
{
    QFETCH(int, view);
    QFETCH(QString, command);
    QFETCH(int, sortColumn);
    QFETCH(int, clicks);
    QFETCH(bool, noDraws);
    QFETCH(QString, header);

    // TSmallLeague(true) writes a league without draws.
    const QString path = noDraws
        ? TSmallLeague(true).Write(Dir->filePath(QStringLiteral("nodraws.kvl")))
        : LeaguePath;
    Open(path);
    const TViewKind kind = TViewKind(view);
    // The table is indexed by the view's number, so it follows TViewKind's values in the order
    // Teams, Scores, Forecasts.
    const TCommand viewCommands[]
        = { TCommand::TeamsView, TCommand::ScoresView, TCommand::ForecastsView };
    Form->Action(viewCommands[view])->trigger();
    QTreeView *listView = Form->Views().View(kind);
    const TViewModel *model = Form->Views().Model(kind);
    const QList<QStringList> initial = ShownRows(*model);
    for (int i = 0; i < clicks; ++i) {
        const QHeaderView *headerView = listView->header();
        // Each click lands in the middle of the section, in viewport coordinates.
        const QPoint at(headerView->sectionViewportPosition(sortColumn)
                            + headerView->sectionSize(sortColumn) / 2,
                        headerView->height() / 2);
        QTest::mouseClick(headerView->viewport(), Qt::LeftButton, {}, at);
    }
    QCOMPARE(Form->Views().SortColumn(kind), sortColumn);
    const QList<QStringList> shown = ShownRows(*model);
    QVERIFY(!shown.isEmpty());
    // This guards against a sort that leaves the rows unchanged and would prove nothing.
    QVERIFY2(shown != initial, "the sort changed nothing to test with");

    const QString target = Dir->filePath(QStringLiteral("export.csv"));
    // The 5000 'x' bytes make a write that left an old tail show up as a mismatch.
    QVERIFY(WriteAll(target, QByteArray(5000, 'x')));
    TFileDialogs::SetNextFileName(target);
    TMessageBoxes::ClearShown();
    // The action is looked up by its command name.
    Form->Action(command)->trigger();
    QVERIFY(TMessageBoxes::Shown().isEmpty());

    // The expected file, from what the view shows: only a Result cell splits.
    const int resultColumn = kind == TViewKind::Scores ? 4 : -1;
    QByteArray expected = header.toUtf8() + "\r\n";
    // The cells are copied, so the replacement does not touch the rows kept in shown.
    for (QStringList cells : shown) {
        if (resultColumn >= 0)
            cells[resultColumn].replace(QLatin1Char(':'), QLatin1Char(','));
        expected += cells.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    QCOMPARE(ReadAll(target), expected);
}

void TImportExportTest::exportFollowsMovedColumns()
{
    // A team name with ":" stays one field; the result still splits after the
    // columns were dragged into another order.
    TSmallLeague small;
    // A colon in a team name must not split that name into two fields.
    small.League.Teams[1].Name = QStringLiteral("FC 1:0");
    Open(small.Write(Dir->filePath(QStringLiteral("colon.kvl"))));
    Form->Action(TCommand::ScoresView)->trigger();
    QHeaderView *header = Form->Views().View(TViewKind::Scores)->header();
    // moveSection works on visual positions. Moving 4 to 0 puts the result first, then moving 3 to
    // 1 puts the home team second.
    header->moveSection(4, 0);
    header->moveSection(3, 1);

    const QString target = Dir->filePath(QStringLiteral("moved.csv"));
    TFileDialogs::SetNextFileName(target);
    Form->Action(TCommand::ExportScores)->trigger();
    // Splitting on line feeds leaves an empty piece after the final CRLF, hence rowCount + 2
    // pieces.
    const QList<QByteArray> lines = ReadAll(target).split('\n');
    // Visual order now: Result, Home Team, Date, Round, Away Team.
    QCOMPARE(lines.value(0), QByteArray("Home Score,Away Score,Home Team,Date,Round,Away Team\r"));
    const TViewModel *model = Form->Views().Model(TViewKind::Scores);
    QCOMPARE(lines.size(), model->rowCount() + 2);
    bool colonName = false;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells = ShownRows(*model).at(r);
        cells[4].replace(QLatin1Char(':'), QLatin1Char(','));
        // The logical cells are rearranged into the view's visual order.
        const QString line = QStringList({ cells[4], cells[2], cells[0], cells[1], cells[3] })
                                 .join(QLatin1Char(','))
            + QLatin1Char('\r');
        QCOMPARE(QString::fromUtf8(lines.at(r + 1)), line);
        // At least one line must contain the name with the colon, so that case really was written.
        colonName = colonName || line.contains(QStringLiteral("FC 1:0"));
    }
    QVERIFY(colonName);
}

void TImportExportTest::cancelledExportWritesNothing()
{
    Open(LeaguePath);
    const QStringList before = QDir(Dir->path()).entryList(QDir::Files);
    for (const char *command : { "ExportTeams", "ExportScores", "ExportForecasts" }) {
        // With an empty next name, each export must write no file and show no box.
        TFileDialogs::SetNextFileName(QString());
        Form->Action(QLatin1String(command))->trigger();
    }
    QCOMPARE(QDir(Dir->path()).entryList(QDir::Files), before);
    QVERIFY(TMessageBoxes::Shown().isEmpty());
    // Without a league there is nothing to export.
    Form->Preferences().ExitConfirm = false;
    Form->Action(TCommand::CloseLeague)->trigger();
    QVERIFY(!Form->Action(TCommand::ExportScores)->isEnabled());
}

void TImportExportTest::exportIntoAReadOnlyFolderKeepsTheOldFile()
{
    Open(LeaguePath);
    const QString folder = Dir->filePath(QStringLiteral("read-only"));
    QVERIFY(QDir().mkdir(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("scores.csv"));
    const QByteArray old("previous content");
    QVERIFY(WriteAll(target, old));
    // The parent folder lets an unprivileged user reach the folder inside it.
    QVERIFY(::chmod(QFile::encodeName(Dir->path()).constData(), 0755) == 0);
    // The file itself stays writable by anyone, so only the read-only folder can make the export
    // fail. The test expects the export to fail and keep the old bytes.
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0666) == 0);
    // Without write permission on the folder, nothing can be created in it.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);

    TMessageBoxes::ClearShown();
    TFileDialogs::SetNextFileName(target);
    {
        // File access is checked as an ordinary user only during the export.
        const TUnprivilegedFiles unprivileged;
        Form->Action(TCommand::ExportScores)->trigger();
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    // The folder was given write permission again before these checks, so the temporary folder can
    // be removed later.
    QCOMPARE(ReadAll(target), old);
    QCOMPARE(TMessageBoxes::Shown().size(), 1);
    const TShownMessage &shown = TMessageBoxes::Shown().constFirst();
    QCOMPARE(shown.Kind, QMessageBox::Critical);
    // The message must give both the system's reason and the path.
    QVERIFY2(shown.Text.contains(QStringLiteral("Permission denied")), qPrintable(shown.Text));
    QVERIFY2(shown.Text.contains(target), qPrintable(shown.Text));
}

void TImportExportTest::exportedScoresImportBack()
{
    TSmallLeague small;
    // The colon in the name must survive both the export and the import.
    small.League.Teams[2].Name = QStringLiteral("Inter: Milano");
    Open(small.Write(Dir->filePath(QStringLiteral("colon.kvl"))));
    // Sorted by home team, so that the file's order is not the list's.
    Form->Views().ClickColumn(TViewKind::Scores, 2);
    const QString exported = Dir->filePath(QStringLiteral("scores.csv"));
    TFileDialogs::SetNextFileName(exported);
    Form->Action(TCommand::ExportScores)->trigger();

    // Each played match becomes a line with team names instead of numbers. Sorting the lines makes
    // the comparison independent of match order and team numbering.
    auto played = [](const TMainForm &form) {
        QStringList matches;
        const TLeague &league = form.Session().League();
        for (const TMatchEntry &e : form.Session().Matches()) {
            if (e.IsPlayed()) {
                matches.append(
                    QStringLiteral("%1.%2.%3 %4 %5-%6 %7:%8")
                        .arg(e.Day)
                        .arg(e.Month)
                        .arg(e.Year)
                        .arg(e.Round)
                        .arg(league.Teams[e.HomeTeam].Name, league.Teams[e.AwayTeam].Name)
                        .arg(e.HomeGoals)
                        .arg(e.AwayGoals));
            }
        }
        matches.sort();
        return matches;
    };
    const QStringList before = played(*Form);
    QCOMPARE(before.size(), 4);
    ImportFile(exported, Comma, true);
    QVERIFY(Form->Session().UnnamedLeague());
    QCOMPARE(played(*Form), before);
    // The export holds only played matches, so the imported league has nothing in Forecasts.
    QCOMPARE(Form->Views().Model(TViewKind::Forecasts)->rowCount(), 0);
}

// ---------------------------------------------------------------- drag and drop

void TImportExportTest::Drop(const QString &path, bool expectAccepted)
{
    QMimeData mime;
    // The drag carries one local file URL.
    mime.setUrls({ QUrl::fromLocalFile(path) });
    const QPoint at = Form->rect().center();
    // Whether the window accepts the drag enter event decides whether a drop follows.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.get(), &enter);
    QCOMPARE(enter.isAccepted(), expectAccepted);
    if (!expectAccepted)
        return;
    // A drop is sent only after an accepted enter, as during a real drag.
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.get(), &drop);
    QVERIFY(drop.isAccepted());
}

void TImportExportTest::droppedFilesOpenOrImport()
{
    QVERIFY(Form->acceptDrops());
    // A text file is neither a league nor a CSV file.
    Drop(Dir->filePath(QStringLiteral("notes.txt")), false);

    Drop(LeaguePath, true);
    // Opening may finish after the drop event has returned, so the file name is polled.
    QTRY_COMPARE_WITH_TIMEOUT(Form->Session().FileName(), LeaguePath, 2000);

    // A changed league asks first; Cancel keeps it.
    Form->Preferences().OpenConfirm = true;
    Form->Session().RenameTeam(1, QStringLiteral("Renamed"));
    const TLeagueState before = StateOf(*Form);
    TMessageBoxes::ClearShown();
    TMessageBoxes::SetNextAnswer(QMessageBox::Cancel);
    // The extension is in upper case and the drop is still accepted.
    const QString other = TSmallLeague(true).Write(Dir->filePath(QStringLiteral("other.KVL")));
    Drop(other, true);
    QTRY_COMPARE_WITH_TIMEOUT(TMessageBoxes::Shown().size(), 1, 2000);
    // The remaining queued work runs before the state is compared.
    QCoreApplication::processEvents();
    QCOMPARE(StateOf(*Form), before);

    // A CSV file starts the wizard with the file chosen.
    Form->Preferences().CreateConfirm = false;
    bool wizardSeen = false;
    // The wizard opens after the drop returns and runs its own event loop, so a repeating timer
    // finds it there.
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, Form.get(), [&] {
        auto *wizard = Form->findChild<TImportWizardForm *>();
        if (!wizard || !wizard->isVisible())
            return;
        // The timer is stopped first, so its ticks during the wizard's nested loops do not drive
        // the wizard a second time.
        poll.stop();
        wizardSeen = true;
        QCOMPARE(wizard->PageNo(), 1);
        // The dropped file's path is already filled in on page 1.
        QCOMPARE(wizard->FileName(), SeasonPath);
        Click(wizard, "NextButton");
        // The header line is found by itself.
        QVERIFY(wizard->findChild<QCheckBox *>(QStringLiteral("HeaderRowCB"))->isChecked());
        // The first Next goes to page 3, and the second one is Finish, which the init timer
        // completes through League Setup.
        Click(wizard, "NextButton");
        Click(wizard, "NextButton");
        // After a failed check, the wizard is closed, so the drop's event loop can end.
        if (wizard->isVisible())
            wizard->reject();
    });
    poll.start();
    Drop(SeasonPath, true);
    QTRY_VERIFY_WITH_TIMEOUT(wizardSeen, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(Form->Session().UnnamedLeague(), 2000);
    QCOMPARE(Form->Session().League().TeamCount, 3);
}

int main(int argc, char *argv[])
{
    // Qt wants a private runtime folder; keep it out of the user's.
    QTemporaryDir runtime;
    // The variable is set before QApplication is built, so Qt uses this temporary folder as its
    // runtime folder.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication app(argc, argv);
    TImportExportTest test;
    // The return value of qExec becomes the process exit code; it is zero only when every test
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "import_export_test.moc"
