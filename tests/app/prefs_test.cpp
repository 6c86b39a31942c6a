// The Preferences dialog, About, the tip of the day, the tray and the desktop
// files, driven as a user drives them.
#include "app/about/about_form.h"
#include "app/about/tip_form.h"
#include "app/main/help.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/prefs/preferences_form.h"
#include "app/prefs/team_alias_file.h"
#include "app_fixtures.h"
#include "core/integration/desktop_integration.h"
#include "core/integration/program_version.h"
#include "core/settings/font_scripts.h"
#include "kelvora_version.h"
#include "support/drip_server.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <functional>
#include <memory>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

using TField = bool TPreferences::*;

// Every check box of the dialog with its field.
const std::pair<const char *, TField> CheckBoxes[] = {
    { "ShowGridLinesCheckBox", &TPreferences::ShowGrids },
    { "ShowLeagueStatsCheckBox", &TPreferences::ShowLeagueStats },
    { "SaveWindowCheckBox", &TPreferences::SaveWindow },
    { "LoadOnStartupCheckBox", &TPreferences::LoadOnStartup },
    { "OpenConfCheckBox", &TPreferences::OpenConfirm },
    { "CreateConfCheckBox", &TPreferences::CreateConfirm },
    { "ExitConfCheckBox", &TPreferences::ExitConfirm },
    { "DelTCheckBox", &TPreferences::DelTConfirm },
    { "DelSCheckBox", &TPreferences::DelSConfirm },
    { "DelFCheckBox", &TPreferences::DelFConfirm },
    { "InfoCheckBox", &TPreferences::ShowInfo },
    { "WarnCheckBox", &TPreferences::ShowWarn },
    { "ErrCheckBox", &TPreferences::ShowErr },
    { "SearchCheckBox", &TPreferences::ShowSearch },
    { "InfoBlinkCheckBox", &TPreferences::InfoBlink },
    { "WarnBlinkCheckBox", &TPreferences::WarnBlink },
    { "ErrorBlinkCheckBox", &TPreferences::ErrorBlink },
    { "SearchBlinkCheckBox", &TPreferences::SearchBlink },
    { "TipsCheckBox", &TPreferences::ShowTips },
    { "AutoupdateCheckBox", &TPreferences::AutoUpdate },
    { "ForceWUCheckBox", &TPreferences::ForceUpdate },
    { "SoftUpdateCheckBox", &TPreferences::SoftUpdate },
    { "SoftFailWarningCheckBox", &TPreferences::SoftUpdateFail },
    { "AssociateCheckBox", &TPreferences::Association },
    { "AutoLaunchCheckBox", &TPreferences::AutoLaunch },
    { "MinToTrayCheckBox", &TPreferences::MinToTray },
    { "StartMinCheckBox", &TPreferences::AlwaysMinimize },
    { "ASCIIConvertCheckBox", &TPreferences::ConvertTeamNames },
};

// Reads the bool member a CheckBoxes entry points at, so one loop can compare every box with its
// own field of any record.
bool FieldOn(const TPreferences &p, TField field)
{
    return p.*field;
}

// Writes through the member pointer: used to set every listed field to one value before the dialog
// is filled, and to build the record expected after OK.
void SetField(TPreferences &p, TField field, bool on)
{
    p.*field = on;
}

// Clicks a check box or radio button on its indicator: a click in the
// middle of a wide box may fall beside its text, where it does nothing.
void ClickBox(QAbstractButton *button)
{
    // A null button fails this check and returns from ClickBox before its height is read.
    QVERIFY(button);
    // Six pixels in from the left edge, on the vertical middle, is where a left-to-right box draws
    // its indicator: a box 20 px high is clicked at (6, 10).
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

} // namespace

// Qt Test runs each private slot as one test, in the order declared, with init before and cleanup
// after each; the main window fixture supplies the Form, Settings and Dir members and the help and
// message box helpers used here.
class TPrefsTest final : public QObject, private TMainWindowFixture
{
    Q_OBJECT

private slots:
    // Runs once, before the first test.
    void initTestCase();
    // Runs before every test, so each test gets its own folder and a fresh integration object.
    void init();
    // Runs after every test, whether it passed or failed.
    void cleanup();
    // Declared first, so Qt Test runs the two alias tests before the dialog tests.
    void aliasTableIsEditedAndStoredBesideTheSettings();
    void aliasTableFaultsKeepTheDialogOpen();

    void everyCheckBoxShowsAndStoresItsField();
    void radioButtonsShowAndStoreTheirChoice();
    void treeShowsOnePageAndHelpOpensItsTopic();
    void mruChoiceOfZeroClearsAndDisablesLoadOnStartup();
    void blinkBoxesAndIconsFollowTheirKind();
    void proxyFieldsFollowTheChoice();
    void updateServerAddressIsCheckedAndStored();
    void checkNowReadsCheckingAndTakesNoClickWhileItRuns();
    void fontPageFallsBackAndStoresTheChoice();
    void cancelChangesNothingAndTouchesNoFile();
    void okAppliesListLengthAndDesktopFiles();
    void aFailedDesktopChangeIsShownAndThePreferenceKept();
    void startupReappliesSilently();
    void aboutShowsTheVersionWhateverItsForm();
    void aboutAndWebCommandsAreEnabled();
    void tipsFollowInOrderAndWrap();
    void tipTimerShowsTheTipAndStoresTheCheckBox();
    void minimizingWithoutATrayStaysAnOrdinaryMinimize();
    void trayIconShowsAndShowRestores();

private:
    // Builds and shows a main window; integration chooses between this test's TDesktopIntegration
    // and none, and tips switches the start-up tip of the day on.
    std::unique_ptr<TMainForm> MakeForm(bool integration, bool tips = false);
    // Shows the dialog as the Edit menu does, runs `drive` on it and returns
    // when it has closed.
    void RunPreferences(const std::function<void(TPreferencesForm *)> &drive);
    // Clicks the page's top-level tree row as a user would; the row index is also the page index
    // the dialog reports.
    void SelectPage(TPreferencesForm *dialog, int page);
    // Lets a test reach any control by its name without knowing which page holds it.
    void SelectPageOf(TPreferencesForm *dialog, QWidget *control);
    // Named child lookup: it warns with the name on a miss and returns null.
    template<class T> T *Child(QWidget *parent, const char *name);
    // Stores a record in the settings before a window is made, so that window loads it at
    // start-up.
    void WriteSettings(const std::function<void(TPreferences &)> &change);

    // Made fresh in each init over that test's folder; cleanup drops it only after the window.
    std::unique_ptr<TDesktopIntegration> Integration;
};

void TPrefsTest::initTestCase()
{
    // The fixture's one-time start for the whole run.
    StartTestProgram();
}

void TPrefsTest::init()
{
    // Each test gets a new folder; if it cannot be made, init stops here.
    QVERIFY(StartFolder());
    // The config and data roots lie inside the test's folder, so every autostart, association and
    // MIME file the tests look for is written there.
    Integration = std::make_unique<TDesktopIntegration>(
        TDesktopPaths { Dir->filePath(QStringLiteral("config")),
                        Dir->filePath(QStringLiteral("data")) },
        QStringLiteral("/opt/kelvora/bin/kelvora"));
    // The runner ignores its program and arguments, so no outside desktop tool runs while the
    // integration writes its files.
    Integration->SetToolRunner([](const QString &, const QStringList &) {});
}

void TPrefsTest::cleanup()
{
    // The window uses the integration until it goes.
    Form.reset();
    // Dropped after Form, because the window holds a raw pointer to it.
    Integration.reset();
    Finish();
}

std::unique_ptr<TMainForm> TPrefsTest::MakeForm(bool integration, bool tips)
{
    // Starts from the fixture's options and overrides only the integration and the tip of the day.
    TMainFormOptions options = FormOptions();
    // With false the window gets a null integration; the About, tip, tray and alias tests use it
    // that way.
    options.Integration = integration ? Integration.get() : nullptr;
    options.TipOfTheDay = tips;
    auto form = std::make_unique<TMainForm>(options);
    // Shown here; callers that need the window on screen still wait for it to be exposed.
    form->show();
    return form;
}

void TPrefsTest::WriteSettings(const std::function<void(TPreferences &)> &change)
{
    // Starts from a default record, so change edits only the fields the test depends on.
    TPreferences p;
    change(p);
    // SavePreferences returns an error text, and empty means it saved; an all-zero rectangle is
    // passed as the window geometry.
    QVERIFY(SavePreferences(*Settings, p, QRect(0, 0, 0, 0)).isEmpty());
    // Flushes to disk, so the window made next reads these values.
    Settings->sync();
}

template<class T> T *TPrefsTest::Child(QWidget *parent, const char *name)
{
    // findChild searches every level below parent by object name.
    T *child = parent->findChild<T *>(QLatin1String(name));
    if (!child)
        qWarning("no child %s", name);
    return child;
}

void TPrefsTest::RunPreferences(const std::function<void(TPreferencesForm *)> &drive)
{
    // Set only by the callback, so it shows that the dialog really ran its own modal loop.
    bool driven = false;
    // The zero-delay timer is queued before trigger: it can fire only inside the dialog's modal
    // event loop, which the action starts, and with Form as context it is dropped if the window
    // goes first.
    QTimer::singleShot(0, Form.get(), [&] {
        TPreferencesForm *dialog = Form->findChild<TPreferencesForm *>();
        // The dialog must be on screen and be the active modal widget, that is, opened modally as
        // the Edit menu does.
        QVERIFY(dialog->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        drive(dialog);
        driven = true;
        // Closes a dialog that drive left open, so the modal loop ends and trigger returns instead
        // of waiting for ever.
        if (dialog->isVisible())
            dialog->reject();
    });
    // Blocks in the dialog's modal loop until the dialog closes.
    ActionById(*Form, TCommand::Preferences)->trigger();
    // False here means trigger returned without the queued callback having run.
    QVERIFY(driven);
    // The dialog object stays a child of the window after it closes; only its visibility tells
    // that it closed.
    QVERIFY(!Form->findChild<TPreferencesForm *>()->isVisible());
}

void TPrefsTest::SelectPage(TPreferencesForm *dialog, int page)
{
    // Each top-level tree item stands for one page, in page order.
    auto *tree = Child<QTreeWidget>(dialog, "TreeView");
    QTreeWidgetItem *item = tree->topLevelItem(page);
    // Clicks the centre of the item's rectangle, given in viewport coordinates.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    // Checks that the click actually switched to the page.
    QCOMPARE(dialog->CurrentPage(), page);
}

void TPrefsTest::SelectPageOf(TPreferencesForm *dialog, QWidget *control)
{
    auto *pages = Child<QStackedWidget>(dialog, "Pages");
    // isAncestorOf holds at any depth, so a control nested in group boxes still maps to its page.
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->widget(i)->isAncestorOf(control)) {
            SelectPage(dialog, i);
            return;
        }
    }
    // Reached for a control that lies outside the stacked pages, such as the OK button.
    QFAIL("the control lies on no page");
}

// ---------------------------------------------------------------- the dialog

void TPrefsTest::everyCheckBoxShowsAndStoresItsField()
{
    // Two runs: every box starts off and is switched on, then every box starts on and is switched
    // off.
    for (const bool start : { false, true }) {
        TPreferencesForm dialog;
        TPreferences record;
        // A list length of zero disables LoadOnStartup (see the MRU test), so a nonzero length
        // keeps that box clickable.
        record.MRUMax = 4; // LoadOnStartup is usable
        for (const auto &[name, field] : CheckBoxes)
            SetField(record, field, start);
        // The record is set before show, the way the main window uses the dialog.
        dialog.SetPreferences(record);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // First every box must show its starting value.
        for (const auto &[name, field] : CheckBoxes) {
            auto *box = Child<QCheckBox>(&dialog, name);
            QVERIFY2(box, name);
            QVERIFY2(box->isChecked() == start, name);
        }
        // Blink boxes are usable only while their kind is shown: click the
        // kinds first when switching them on, last when switching them off.
        QList<QCheckBox *> order;
        // The order starts as the table's order; stable_partition keeps that order within each
        // group.
        for (const auto &[name, field] : CheckBoxes)
            order.append(Child<QCheckBox>(&dialog, name));
        // Switching on, the kind boxes go first and each blink box after them: InfoCheckBox comes
        // before InfoBlinkCheckBox. Switching off, the blink boxes go first, while their kinds are
        // still shown.
        if (!start)
            std::stable_partition(order.begin(), order.end(), [](QCheckBox *box) {
                return !box->objectName().contains(QStringLiteral("Blink"));
            });
        else
            std::stable_partition(order.begin(), order.end(), [](QCheckBox *box) {
                return box->objectName().contains(QStringLiteral("Blink"));
            });
        // Each click first brings up the box's page, since a box on a hidden page is not visible
        // and takes no click.
        for (QCheckBox *box : order) {
            SelectPageOf(&dialog, box);
            // A box disabled by some other rule fails here with its own name instead of silently
            // ignoring the click.
            QVERIFY2(box->isVisible() && box->isEnabled(), qPrintable(box->objectName()));
            ClickBox(box);
        }
        // OK must accept the dialog.
        QTest::mouseClick(Child<QPushButton>(&dialog, "OkButton"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Every listed field must now hold the opposite of its start.
        for (const auto &[name, field] : CheckBoxes)
            QVERIFY2(FieldOn(dialog.Preferences(), field) == !start, name);
        // The rest of the record came through unchanged.
        TPreferences expected = record;
        for (const auto &[name, field] : CheckBoxes)
            SetField(expected, field, !start);
        // The font page may put a fallback family in place of the record's name (see the font
        // test), so the name is taken from the dialog.
        expected.FontName = dialog.Preferences().FontName;
        // Comparing the whole record catches any other field that OK changed.
        QCOMPARE(dialog.Preferences(), expected);
    }
}

void TPrefsTest::radioButtonsShowAndStoreTheirChoice()
{
    // One radio button: the field its group stores, read by Get; the value that field must hold
    // after the click and OK; and what FCastRecalcFirst must be afterwards.
    struct TCase
    {
        const char *Button;
        std::function<int(const TPreferences &)> Get;
        int Value;
        bool FirstAfter;
    };
    const TCase cases[] = {
        { "TeamsRadioButton", [](const TPreferences &p) { return int(p.DefaultView); }, 0, true },
        { "ScoresRadioButton", [](const TPreferences &p) { return int(p.DefaultView); }, 1, true },
        { "ForecastsRadioButton", [](const TPreferences &p) { return int(p.DefaultView); }, 2,
          true },
        // Choosing to recalculate or to clear answers the question for good.
        { "RecalcRadioButton", [](const TPreferences &p) { return int(p.FCastRecalc); }, 1, false },
        { "DeleteRadioButton", [](const TPreferences &p) { return int(p.FCastRecalc); }, 2, false },
        { "InquireRadioButton", [](const TPreferences &p) { return int(p.FCastRecalc); }, 3, true },
    };
    // Each case gets a new dialog, so no earlier click carries over.
    for (const TCase &c : cases) {
        TPreferencesForm dialog;
        TPreferences record;
        // Start from another choice in each group.
        record.DefaultView = c.Value == 0 ? 2 : 0;
        // Only the Inquire case starts from Recalculate; the others start from Ask, so each
        // clicked recalc button starts unchecked.
        record.FCastRecalc = c.Value == 3 ? TRecalcPolicy::Recalculate : TRecalcPolicy::Ask;
        // Starts true: the view cases and Inquire leave it true, and Recalc or Delete must clear
        // it.
        record.FCastRecalcFirst = true;
        dialog.SetPreferences(record);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *button = Child<QRadioButton>(&dialog, c.Button);
        // The click must be the thing that checks the button.
        QVERIFY(!button->isChecked());
        SelectPageOf(&dialog, button);
        ClickBox(button);
        QVERIFY(button->isChecked());
        QTest::mouseClick(Child<QPushButton>(&dialog, "OkButton"), Qt::LeftButton);
        QVERIFY2(c.Get(dialog.Preferences()) == c.Value, c.Button);
        // After OK, FCastRecalcFirst matches the case's expected value.
        QVERIFY2(dialog.Preferences().FCastRecalcFirst == c.FirstAfter, c.Button);

        // Shown again from what was stored.
        dialog.SetPreferences(dialog.Preferences());
        // Hiding and showing again makes the dialog lay out the record afresh.
        dialog.hide();
        dialog.show();
        QVERIFY2(Child<QRadioButton>(&dialog, c.Button)->isChecked(), c.Button);
    }
}

void TPrefsTest::treeShowsOnePageAndHelpOpensItsTopic()
{
    // Object names of the page panels in tree order: index i is page i.
    const char *panels[] = { "GeneralPanel",   "FontPanel",       "ConfirmationsPanel",
                             "ForecastsPanel", "AssistancePanel", "NetworkPanel",
                             "WebUpdatePanel", "AdvancedPanel",   "AliasesPanel" };
    // The help topic page i must open, compared as the numbers stand.
    const int topics[] = { 17, 18, 19, 20, 21, 62, 59, 54, 96 };
    TPreferencesForm dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A new dialog opens on page 0 with the keyboard focus in the tree.
    QCOMPARE(dialog.CurrentPage(), 0);
    QVERIFY(Child<QTreeWidget>(&dialog, "TreeView")->hasFocus());
    // Walking from the last page down to 0 makes every click a real change, the first one being
    // away from page 0.
    for (int page = TPreferencesForm::PageCount - 1; page >= 0; --page) {
        SelectPage(&dialog, page);
        // Exactly one panel, the chosen one, is visible.
        for (int other = 0; other < TPreferencesForm::PageCount; ++other)
            QCOMPARE(Child<QWidget>(&dialog, panels[other])->isVisible(), other == page);
        // F1 from the page, then the Help button, open the page's topic.
        QTest::keyClick(&dialog, Qt::Key_F1);
        // F1 must have opened a help window.
        QVERIFY(HelpWindow());
        QCOMPARE(HelpWindow()->CurrentTopic(), topics[page]);
        // Closing all help between the two checks means the Help button has to open a window of
        // its own.
        CloseAllHelp();
        QTest::mouseClick(Child<QPushButton>(&dialog, "HelpButton"), Qt::LeftButton);
        QCOMPARE(HelpWindow()->CurrentTopic(), topics[page]);
        CloseAllHelp();
    }
    // "Check now!" waits for the software update check.
    QVERIFY(!Child<QPushButton>(&dialog, "CheckSoftwareUpdatesButton")->isEnabled());
    // Every showing starts on General.
    SelectPage(&dialog, 5);
    dialog.hide();
    dialog.show();
    QCOMPARE(dialog.CurrentPage(), 0);
}

void TPrefsTest::mruChoiceOfZeroClearsAndDisablesLoadOnStartup()
{
    TPreferencesForm dialog;
    TPreferences record;
    record.MRUMax = 4;
    record.LoadOnStartup = true;
    dialog.SetPreferences(record);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *combo = Child<QComboBox>(&dialog, "MRUComboBox");
    auto *load = Child<QCheckBox>(&dialog, "LoadOnStartupCheckBox");
    // Ten lengths, with item i reading i: from 4, Home gives 0 and two Down keys give 2, stored as
    // MRUMax 2.
    QCOMPARE(combo->count(), 10);
    QCOMPARE(combo->currentText(), QStringLiteral("4"));
    QVERIFY(load->isEnabled() && load->isChecked());

    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    QCOMPARE(combo->currentIndex(), 0);
    // A length of zero disables the box and clears its tick as well.
    QVERIFY(!load->isEnabled());
    QVERIFY(!load->isChecked());
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    // Moving off zero enables the box again but does not bring back the earlier tick.
    QVERIFY(load->isEnabled());
    QVERIFY(!load->isChecked());
    QTest::mouseClick(Child<QPushButton>(&dialog, "OkButton"), Qt::LeftButton);
    QCOMPARE(dialog.Preferences().MRUMax, quint16(2));
    // The cleared tick is what OK stores.
    QCOMPARE(dialog.Preferences().LoadOnStartup, false);
}

void TPrefsTest::blinkBoxesAndIconsFollowTheirKind()
{
    // One row per message kind: its show box, its blink box and its icon label.
    const std::array<std::array<const char *, 3>, 4> kinds { {
        { "InfoCheckBox", "InfoBlinkCheckBox", "InfoImage" },
        { "WarnCheckBox", "WarnBlinkCheckBox", "WarnImage" },
        { "ErrCheckBox", "ErrorBlinkCheckBox", "ErrImage" },
        { "SearchCheckBox", "SearchBlinkCheckBox", "SearchImage" },
    } };
    TPreferencesForm dialog;
    TPreferences record;
    // One kind starts hidden, so the loop sees both starting states; the rule checked holds
    // whatever the other kinds start from.
    record.ShowWarn = false;
    dialog.SetPreferences(record);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Page 4 is AssistancePanel in the tree order.
    SelectPage(&dialog, 4);
    for (const auto &[show, blink, icon] : kinds) {
        auto *showBox = Child<QCheckBox>(&dialog, show);
        auto *blinkBox = Child<QCheckBox>(&dialog, blink);
        auto *image = Child<QLabel>(&dialog, icon);
        // The icon as it looks in its starting state.
        const QImage colour = image->pixmap().toImage();
        // Two clicks per kind: after the first the pixels differ from the start, after the second
        // they are back, which round 1 allows.
        for (int round = 0; round < 2; ++round) {
            // At the start of each round the blink box and the icon are enabled exactly when the
            // kind is shown.
            QCOMPARE(blinkBox->isEnabled(), showBox->isChecked());
            QCOMPARE(image->isEnabled(), showBox->isChecked());
            ClickBox(showBox);
            // The icon turns grey and back: its pixels change with the state.
            QVERIFY(image->pixmap().toImage() != colour || round == 1);
        }
    }
}

void TPrefsTest::proxyFieldsFollowTheChoice()
{
    TPreferencesForm dialog;
    TPreferences record;
    // UseProxy keeps its default, which must show as a direct connection with these values held in
    // disabled fields.
    record.ProxyServer = QStringLiteral("proxy.example.org");
    record.ProxyPort = QStringLiteral("8080");
    record.UserName = QStringLiteral("ann");
    record.Password = QStringLiteral("secret");
    dialog.SetPreferences(record);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    SelectPage(&dialog, 5);
    const char *edits[] = { "ProxyServerEdit", "ProxyPortEdit", "UsernameEdit", "PasswordEdit" };
    auto *direct = Child<QRadioButton>(&dialog, "DirectConnectRadioButton");
    auto *proxy = Child<QRadioButton>(&dialog, "UseProxyRadioButton");
    // Direct connection is the starting choice, with all four proxy edits disabled.
    QVERIFY(direct->isChecked());
    for (const char *name : edits)
        QVERIFY2(!Child<QLineEdit>(&dialog, name)->isEnabled(), name);
    // The password is masked, yet the field still holds the stored text.
    QCOMPARE(Child<QLineEdit>(&dialog, "PasswordEdit")->echoMode(), QLineEdit::Password);
    QCOMPARE(Child<QLineEdit>(&dialog, "PasswordEdit")->text(), QStringLiteral("secret"));

    // Choosing the proxy enables all four edits and puts the focus in the server edit.
    ClickBox(proxy);
    for (const char *name : edits)
        QVERIFY2(Child<QLineEdit>(&dialog, name)->isEnabled(), name);
    QVERIFY(Child<QLineEdit>(&dialog, "ProxyServerEdit")->hasFocus());

    // The port takes digits only, five at most, and may be left empty.
    auto *port = Child<QLineEdit>(&dialog, "ProxyPortEdit");
    // Selecting everything and deleting it empties the field before typing.
    port->selectAll();
    QTest::keyClick(port, Qt::Key_Delete);
    // From "12a3:4-567" the letters and punctuation are refused and the digits are kept up to
    // five: 1, 2, 3, 4, 5 go in, and 6 and 7 would make six and seven digits.
    QTest::keyClicks(port, QStringLiteral("12a3:4-567"));
    QCOMPARE(port->text(), QStringLiteral("12345"));
    QTest::mouseClick(Child<QPushButton>(&dialog, "OkButton"), Qt::LeftButton);
    QVERIFY(dialog.Preferences().UseProxy);
    QCOMPARE(dialog.Preferences().ProxyPort, QStringLiteral("12345"));
    // Fields not edited pass through OK unchanged.
    QCOMPARE(dialog.Preferences().ProxyServer, record.ProxyServer);
    QCOMPARE(dialog.Preferences().Password, record.Password);

    // The same dialog object is shown again, so the port pointer taken earlier still refers to its
    // field.
    TPreferences emptyPort = dialog.Preferences();
    dialog.SetPreferences(emptyPort);
    dialog.show();
    SelectPage(&dialog, 5);
    port->selectAll();
    // Backspace over the full selection leaves the port empty; then going back to direct disables
    // the edits.
    QTest::keyClick(port, Qt::Key_Backspace);
    ClickBox(direct);
    for (const char *name : edits)
        QVERIFY2(!Child<QLineEdit>(&dialog, name)->isEnabled(), name);
    QTest::mouseClick(Child<QPushButton>(&dialog, "OkButton"), Qt::LeftButton);
    QVERIFY(!dialog.Preferences().UseProxy);
    // An empty port is accepted and stored as an empty string.
    QCOMPARE(dialog.Preferences().ProxyPort, QString());
}

void TPrefsTest::updateServerAddressIsCheckedAndStored()
{
    TPreferencesForm dialog;
    TPreferences record;
    // Earlier versions' placeholder on a reserved domain shows as no server.
    record.UpdateServerURL = QStringLiteral("https://update.orvanti.example/kelvora/");
    dialog.SetPreferences(record);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    SelectPage(&dialog, TPreferencesForm::WebUpdatePage);
    auto *edit = Child<QLineEdit>(&dialog, "UpdateServerEdit");
    QVERIFY(edit && edit->isVisible());
    // The old address is not shown in the edit at all.
    QCOMPARE(edit->text(), QString());

    // Each case: the text typed and whether OK takes it and closes the dialog. Refused are an ftp
    // address, one without a scheme and a plain http one on a reserved domain; taken are an https
    // address with spaces around it, and nothing.
    const struct
    {
        const char *Typed;
        bool Taken;
    } cases[] = {
        { "ftp://files.orvanti.com/kelvora/", false },
        { "updates.orvanti.com", false },
        { "http://updates.orvanti.example/", false },
        { "  https://updates.orvanti.com/kelvora/ ", true },
        { "", true },
    };
    // One dialog serves all the cases; after a taken entry it is hidden, and it is shown again
    // below.
    for (const auto &c : cases) {
        // Cleared per case, so Shown holds only this case's boxes.
        TMessageBoxes::ClearShown();
        // Showing starts on General, so the page is selected again after a reshow.
        if (!dialog.isVisible()) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            SelectPage(&dialog, TPreferencesForm::WebUpdatePage);
        }
        edit->setFocus();
        edit->selectAll();
        // Clears the old text before typing the case's text.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(c.Typed));
        QTest::mouseClick(Child<QPushButton>(&dialog, "OkButton"), Qt::LeftButton);
        // The dialog stays open exactly when the entry is refused.
        QVERIFY2(dialog.isVisible() != c.Taken, c.Typed);
        if (c.Taken) {
            QVERIFY2(TMessageBoxes::Shown().isEmpty(), c.Typed);
            // Stored trimmed: the spaced https entry loses its leading and trailing spaces, and
            // the empty entry stays empty.
            QCOMPARE(dialog.Preferences().UpdateServerURL, QString::fromLatin1(c.Typed).trimmed());
        } else {
            // A refusal shows one box whose topic, 59, is the topic the web update page's own help
            // opens; the dialog stays on that page with the focus back in the edit.
            QCOMPARE(TMessageBoxes::Shown().size(), 1);
            QCOMPARE(TMessageBoxes::Shown().front().HelpTopic, 59);
            QCOMPARE(dialog.CurrentPage(), int(TPreferencesForm::WebUpdatePage));
            QVERIFY(edit->hasFocus());
        }
    }
}

void TPrefsTest::checkNowReadsCheckingAndTakesNoClickWhileItRuns()
{
    using namespace std::chrono_literals;
    // The server hands out this version line slowly, at the pace given, so the 1500 ms deadline
    // set below ends the answer before it is complete.
    kelvora::testing::TDripServer dripping("1.0.0 Build 0001", 300ms);
    // No desktop integration is needed to check for updates.
    Form = MakeForm(false);
    THttpLimits limits;
    limits.DeadlineMs = 1500;
    // The deadline is set on the window's update checker, which the dialog's button uses.
    Form->Updates().SetWebLimits(limits);
    // Points the check at the local server.
    Form->Preferences().UpdateServerURL = dripping.BaseUrl();

    QString textWhileRunning;
    bool enabledWhileRunning = true;
    QString textAfter;
    bool enabledAfter = false;
    // drive runs inside the dialog's modal loop.
    RunPreferences([&](TPreferencesForm *dialog) {
        SelectPage(dialog, TPreferencesForm::WebUpdatePage);
        auto *button = Child<QPushButton>(dialog, "CheckSoftwareUpdatesButton");
        // The & marks the button's keyboard mnemonic.
        QCOMPARE(button->text(), QStringLiteral("Check &now!"));
        // The click below returns only when the check has ended, so this 300 ms timer has to fire
        // inside it, while the check is running.
        QTimer::singleShot(300, dialog, [&, button] {
            textWhileRunning = button->text();
            enabledWhileRunning = button->isEnabled();
            // Clicks meanwhile start nothing more.
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::mouseClick(button, Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        // Read right after the click returns, when the check is over.
        textAfter = button->text();
        enabledAfter = button->isEnabled();
    });
    QCOMPARE(textWhileRunning, QStringLiteral("Checking..."));
    QVERIFY(!enabledWhileRunning);
    QCOMPARE(textAfter, QStringLiteral("Check &now!"));
    QVERIFY(enabledAfter);
    // One check, one failure box: the deadline ended the dripping answer.
    QCOMPARE(TMessageBoxes::Shown().size(), 1);
    // The failure box carries this topic, compared as the number stands.
    QCOMPARE(TMessageBoxes::Shown().front().HelpTopic, 63);
    QCOMPARE(dripping.ConnectionCount(), 1);
}

void TPrefsTest::fontPageFallsBackAndStoresTheChoice()
{
    using W = QFontDatabase::WritingSystem;
    // These names are handed to the dialog in place of the installed fonts.
    const QStringList families { QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"),
                                 QStringLiteral("MS Sans Serif") };
    // DejaVu Sans is given three writing systems, and every other family only Latin.
    auto systems = [](const QString &family) {
        return family == QLatin1String("DejaVu Sans") ? QList<W> { W::Latin, W::Cyrillic, W::Greek }
                                                      : QList<W> { W::Latin };
    };
    // Input: family list, stored name, size and character set. Expected: the selected family
    // (empty for none), the size row and the script shown.
    struct TCase
    {
        QStringList Families;
        QString FontName;
        int FontSize;
        quint8 CharSet;
        QString Family;
        QString Size;
        QString Script;
    };
    // Case one: "dejavu sans" matches DejaVu Sans whatever the case, and its set shows as
    // Cyrillic. Case three keeps Arial at 72, but a set Arial lacks falls back to Default. Case
    // four: with only Arial listed, neither the name nor the fallback family is there, while size
    // 8 is still found.
    const TCase cases[] = {
        { families, QStringLiteral("dejavu sans"), 12, 204, QStringLiteral("DejaVu Sans"),
          QStringLiteral("12"), QStringLiteral("Cyrillic") },
        // An unknown family: "MS Sans Serif"; an unknown size: 8; a set the
        // family lacks: the first script.
        { families, QStringLiteral("Nonesuch"), 13, 204, QStringLiteral("MS Sans Serif"),
          QStringLiteral("8"), QStringLiteral("Default") },
        { families, QStringLiteral("Arial"), 72, 77, QStringLiteral("Arial"), QStringLiteral("72"),
          QStringLiteral("Default") },
        // Neither installed: no family is selected.
        { { QStringLiteral("Arial") },
          QStringLiteral("Nonesuch"),
          8,
          0,
          QString(),
          QStringLiteral("8"),
          QStringLiteral("Default") },
    };
    // Each case gets a new dialog with the same font sources.
    for (const TCase &c : cases) {
        TPreferencesForm dialog;
        // c is captured by reference; it stays valid for the whole loop body, where the dialog
        // lives.
        dialog.SetFontSources([&c] { return c.Families; }, systems);
        TPreferences record;
        record.FontName = c.FontName;
        record.FontSize = quint8(c.FontSize);
        record.FontCharSet = c.CharSet;
        record.FontBold = true;
        // Bold and underline are both set; the style row shows Underline, and after OK only
        // underline is stored.
        record.FontUnderline = true; // the later style wins
        dialog.SetPreferences(record);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Page 1 is FontPanel.
        SelectPage(&dialog, 1);
        auto *names = Child<QListWidget>(&dialog, "FontNameListBox");
        auto *sizes = Child<QListWidget>(&dialog, "FontSizeListBox");
        auto *styles = Child<QListWidget>(&dialog, "FontStyleListBox");
        auto *scripts = Child<QComboBox>(&dialog, "ScriptComboBox");
        auto *sample = Child<QLabel>(&dialog, "SampleLabel");
        const QList<QListWidgetItem *> selected = names->selectedItems();
        // No selection reads as an empty string, matching case four.
        QCOMPARE(selected.isEmpty() ? QString() : selected.first()->text(), c.Family);
        QCOMPARE(sizes->currentItem()->text(), c.Size);
        QCOMPARE(styles->currentItem()->text(), QStringLiteral("Underline"));
        QCOMPARE(scripts->currentText(), c.Script);
        QCOMPARE(scripts->itemText(0), QStringLiteral("Default"));
        QCOMPARE(sample->text(), QStringLiteral("AaBbCc0123456789"));
        // The sample's point size follows the chosen size row.
        QCOMPARE(sample->font().pointSize(), c.Size.toInt());
        QVERIFY(sample->font().underline());

        QTest::mouseClick(Child<QPushButton>(&dialog, "OkButton"), Qt::LeftButton);
        const TPreferences &stored = dialog.Preferences();
        // With no family selected the stored name stays the record's name; otherwise it is the
        // listed family, so "dejavu sans" is stored as "DejaVu Sans".
        QCOMPARE(stored.FontName, c.Family.isEmpty() ? c.FontName : c.Family);
        QCOMPARE(int(stored.FontSize), c.Size.toInt());
        QVERIFY(stored.FontUnderline && !stored.FontBold && !stored.FontItalic
                && !stored.FontStrikeout);
        // The stored set is whatever CharSetNumber gives for the script shown, "Default" included.
        QCOMPARE(stored.FontCharSet, *CharSetNumber(c.Script));
    }

    // Choosing by hand: another family refills the scripts, style and size
    // change the sample, and OK stores them.
    TPreferencesForm dialog;
    // No record is set: the dialog starts from defaults.
    dialog.SetFontSources([&families] { return families; }, systems);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    SelectPage(&dialog, 1);
    auto *names = Child<QListWidget>(&dialog, "FontNameListBox");
    auto *scripts = Child<QComboBox>(&dialog, "ScriptComboBox");
    // Finds the row with exactly this text, scrolls it into view so its rectangle lies inside the
    // viewport, then clicks its centre.
    auto clickRow = [](QListWidget *list, const QString &text) {
        QListWidgetItem *item = list->findItems(text, Qt::MatchExactly).value(0);
        QVERIFY(item);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
    };
    clickRow(names, QStringLiteral("DejaVu Sans"));
    QCOMPARE(scripts->count(), 6); // Default, three Latin sets, Cyrillic, Greek
    // Refilling the scripts puts the choice back on Default.
    QCOMPARE(scripts->currentIndex(), 0);
    clickRow(Child<QListWidget>(&dialog, "FontStyleListBox"), QStringLiteral("Italic"));
    clickRow(Child<QListWidget>(&dialog, "FontSizeListBox"), QStringLiteral("16"));
    scripts->setFocus();
    // End chooses the last script, Greek.
    QTest::keyClick(scripts, Qt::Key_End);
    QCOMPARE(scripts->currentText(), QStringLiteral("Greek"));
    auto *sample = Child<QLabel>(&dialog, "SampleLabel");
    QVERIFY(sample->font().italic());
    QCOMPARE(sample->font().pointSize(), 16);
    // The sample's family is compared with what QFont makes of the same name, not with the
    // literal.
    QCOMPARE(sample->font().family(), QFont(QStringLiteral("DejaVu Sans")).family());
    QTest::mouseClick(Child<QPushButton>(&dialog, "OkButton"), Qt::LeftButton);
    QCOMPARE(dialog.Preferences().FontName, QStringLiteral("DejaVu Sans"));
    QCOMPARE(dialog.Preferences().FontSize, quint8(16));
    QVERIFY(dialog.Preferences().FontItalic);
    // The Greek choice is stored as set number 161.
    QCOMPARE(dialog.Preferences().FontCharSet, quint8(161));
}

// ---------------------------------------------------------------- through the main window

void TPrefsTest::cancelChangesNothingAndTouchesNoFile()
{
    // Autostart on, the league type off. Start-up writes the autostart entry;
    // it is then removed behind the program's back, so any integration step
    // after Cancel would show by writing it again.
    WriteSettings([](TPreferences &p) {
        // AutoLaunch is on and Association is off.
        p.AutoLaunch = true;
        p.Association = false;
    });
    // With the integration, start-up writes the autostart entry.
    Form = MakeForm(true);
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    // The remove must succeed, which proves start-up wrote the file.
    QVERIFY(QFile::remove(Integration->AutostartFile()));
    // Snapshot for the comparisons after Cancel.
    const TPreferences before = Form->Preferences();

    RunPreferences([this](TPreferencesForm *dialog) {
        // Page 7 is AdvancedPanel, where the desktop and tray boxes are.
        SelectPage(dialog, 7);
        for (const char *name : { "AssociateCheckBox", "MinToTrayCheckBox" })
            ClickBox(Child<QCheckBox>(dialog, name));
        SelectPage(dialog, 0);
        ClickBox(Child<QCheckBox>(dialog, "ShowGridLinesCheckBox"));
        QTest::mouseClick(Child<QPushButton>(dialog, "CancelButton"), Qt::LeftButton);
    });
    // Cancel keeps the whole record as it was.
    QCOMPARE(Form->Preferences(), before);
    // No step of the integration ran: the removed entry has not come back, and neither league type
    // file was made.
    QVERIFY(!QFileInfo::exists(Integration->AutostartFile()));
    QVERIFY(!QFileInfo::exists(Integration->AssociationFile()));
    QVERIFY(!QFileInfo::exists(Integration->MimeTypeFile()));
    // Cancel shows no message either.
    QVERIFY(TMessageBoxes::Shown().isEmpty());

    // Escape is Cancel too.
    RunPreferences([this](TPreferencesForm *dialog) {
        SelectPage(dialog, 7);
        ClickBox(Child<QCheckBox>(dialog, "AssociateCheckBox"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QCOMPARE(Form->Preferences(), before);
    QVERIFY(!QFileInfo::exists(Integration->AutostartFile()));
    QVERIFY(!QFileInfo::exists(Integration->AssociationFile()));

    // OK with nothing changed applies the settings again.
    RunPreferences([this](TPreferencesForm *dialog) {
        QTest::mouseClick(Child<QPushButton>(dialog, "OkButton"), Qt::LeftButton);
    });
    QVERIFY(Form->Preferences().AutoLaunch);
    // The entry reappears, so OK ran the integration step although nothing had changed.
    QVERIFY(QFileInfo::exists(Integration->AutostartFile()));
}

void TPrefsTest::okAppliesListLengthAndDesktopFiles()
{
    WriteSettings([](TPreferences &p) {
        // The list is five long and holds five leagues, in slots 1 to 5.
        p.MRUMax = 5;
        p.MRUDepth = 5;
        for (int k = 1; k <= 5; ++k)
            p.MRU[std::size_t(k)]
                = { QStringLiteral("/leagues/%1.kvl").arg(k), QStringLiteral("League %1").arg(k) };
        p.AutoLaunch = false;
        p.Association = false;
    });
    Form = MakeForm(true);
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    // The window loaded all five.
    QCOMPARE(Form->Preferences().MRUDepth, quint16(5));

    RunPreferences([this](TPreferencesForm *dialog) {
        auto *combo = Child<QComboBox>(dialog, "MRUComboBox");
        combo->setFocus();
        // Three Up keys take the length from 5 to 2.
        QTest::keyClick(combo, Qt::Key_Up);
        QTest::keyClick(combo, Qt::Key_Up);
        QTest::keyClick(combo, Qt::Key_Up);
        SelectPage(dialog, 7);
        ClickBox(Child<QCheckBox>(dialog, "AssociateCheckBox"));
        ClickBox(Child<QCheckBox>(dialog, "AutoLaunchCheckBox"));
        QTest::mouseClick(Child<QPushButton>(dialog, "OkButton"), Qt::LeftButton);
    });
    // The length becomes 2, and the list held is cut to the same length.
    QCOMPARE(Form->Preferences().MRUMax, quint16(2));
    QCOMPARE(Form->Preferences().MRUDepth, quint16(2));
    QVERIFY(Form->Preferences().AutoLaunch);
    QVERIFY(Form->Preferences().Association);
    // Both switched on: the autostart entry, the association and the MIME type files all exist.
    QVERIFY(QFileInfo::exists(Integration->AutostartFile()));
    QVERIFY(QFileInfo::exists(Integration->AssociationFile()));
    QVERIFY(QFileInfo::exists(Integration->MimeTypeFile()));
    // Success is silent.
    QVERIFY(TMessageBoxes::Shown().isEmpty());

    // Switched off again: the files go.
    RunPreferences([this](TPreferencesForm *dialog) {
        SelectPage(dialog, 7);
        ClickBox(Child<QCheckBox>(dialog, "AssociateCheckBox"));
        ClickBox(Child<QCheckBox>(dialog, "AutoLaunchCheckBox"));
        QTest::mouseClick(Child<QPushButton>(dialog, "OkButton"), Qt::LeftButton);
    });
    QVERIFY(!QFileInfo::exists(Integration->AutostartFile()));
    QVERIFY(!QFileInfo::exists(Integration->AssociationFile()));
    QVERIFY(!QFileInfo::exists(Integration->MimeTypeFile()));
}

void TPrefsTest::aFailedDesktopChangeIsShownAndThePreferenceKept()
{
    WriteSettings([](TPreferences &p) {
        p.AutoLaunch = false;
        p.Association = false;
    });
    // Files where the folders should be: the autostart and MIME folders
    // cannot be made, whoever runs the test.
    for (const QString &blocked : { Dir->filePath(QStringLiteral("config/autostart")),
                                    Dir->filePath(QStringLiteral("data/mime")) }) {
        // Makes the parent folder, then a plain file with the name the folder needs; the file is
        // closed when QFile goes out of scope at the end of each pass.
        QDir().mkpath(QFileInfo(blocked).absolutePath());
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The box switched on, the help topic its failure box must carry, and the field that must stay
    // on.
    struct TCase
    {
        const char *Box;
        int Topic;
        bool TPreferences::*Field;
    };
    // Each case uses a new window with both preferences off and switches one on.
    for (const TCase &c : { TCase { "AutoLaunchCheckBox", 52, &TPreferences::AutoLaunch },
                            TCase { "AssociateCheckBox", 53, &TPreferences::Association } }) {
        Form = MakeForm(true);
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        // Both off: nothing to write, nothing to report.
        QVERIFY(TMessageBoxes::Shown().isEmpty());
        RunPreferences([this, &c](TPreferencesForm *dialog) {
            SelectPage(dialog, 7);
            ClickBox(Child<QCheckBox>(dialog, c.Box));
            QTest::mouseClick(Child<QPushButton>(dialog, "OkButton"), Qt::LeftButton);
        });
        // Exactly one critical box, with OK and Help buttons, whose detail names a path inside the
        // test's folder.
        QCOMPARE(TMessageBoxes::Shown().size(), 1);
        const TShownMessage &shown = TMessageBoxes::Shown().first();
        QCOMPARE(shown.HelpTopic, c.Topic);
        QCOMPARE(shown.Kind, QMessageBox::Critical);
        QCOMPARE(shown.Buttons, QMessageBox::Ok | QMessageBox::Help);
        QVERIFY2(shown.Detail.contains(Dir->path()), qPrintable(shown.Detail));
        // The preference stays on although its desktop change failed.
        QVERIFY(Form->Preferences().*c.Field);
        // Not saved at exit here: each case starts from both switched off.
        Form.reset();
        // Cleared, so the next case counts only its own boxes.
        TMessageBoxes::ClearShown();
    }
}

void TPrefsTest::startupReappliesSilently()
{
    WriteSettings([](TPreferences &p) {
        p.AutoLaunch = true;
        p.Association = true;
    });
    Form = MakeForm(true);
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    // Both on: start-up writes both files.
    QVERIFY(QFileInfo::exists(Integration->AutostartFile()));
    QVERIFY(QFileInfo::exists(Integration->AssociationFile()));
    // Start-up reports nothing.
    QVERIFY(TMessageBoxes::Shown().isEmpty());
    Form.reset();

    // Someone removed the autostart entry: the next start writes it again,
    // and switching off removes files there are none of without a word.
    QFile::remove(Integration->AutostartFile());
    Form = MakeForm(true);
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    // The removed entry is written again.
    QVERIFY(QFileInfo::exists(Integration->AutostartFile()));
    Form.reset();

    WriteSettings([](TPreferences &p) {
        p.AutoLaunch = false;
        p.Association = false;
    });
    // With both off, the first start removes the files left by the starts above and the second
    // finds nothing to remove; neither start shows a box.
    for (int start = 0; start < 2; ++start) {
        Form = MakeForm(true);
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        QVERIFY(!QFileInfo::exists(Integration->AutostartFile()));
        QVERIFY(!QFileInfo::exists(Integration->AssociationFile()));
        Form.reset();
    }
    QVERIFY(TMessageBoxes::Shown().isEmpty());
}

// ---------------------------------------------------------------- About and tips

void TPrefsTest::aboutShowsTheVersionWhateverItsForm()
{
    struct TCase
    {
        const char *FileVersion;
    };
    // A full version, an empty one, one part, letters, a leading dot and five parts: the title
    // must equal AboutTitle for each.
    for (const char *version : { "1.6.1.2829", "", "1", "x.y", ".0001", "1.2.3.4567.8" }) {
        TAboutForm about;
        about.SetVersionInfo(QStringLiteral("Kelvora"), QString::fromLatin1(version));
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.windowTitle(), QStringLiteral("About Kelvora"));
        auto *title = Child<QLabel>(&about, "TitleLabel");
        // The expected text comes from AboutTitle itself, so here only its use and the leading
        // program name are checked.
        QCOMPARE(title->text(),
                 AboutTitle(QStringLiteral("Kelvora"), QString::fromLatin1(version)));
        QVERIFY(title->font().bold());
        QVERIFY(title->text().startsWith(QStringLiteral("Kelvora")));
        auto *copyright = Child<QLabel>(&about, "CopyrightLabel");
        QVERIFY(copyright->text().contains(QStringLiteral("Orvanti")));
        QVERIFY(Child<QLabel>(&about, "LicenceLabel")
                    ->text()
                    .contains(QStringLiteral("GNU General Public License, version 3 or later")));
        QCOMPARE(Child<QFrame>(&about, "Bevel")->width(), copyright->sizeHint().width());
        QTest::mouseClick(Child<QPushButton>(&about, "LicenseButton"), Qt::LeftButton);
        QVERIFY(HelpWindow());
        // The licence button opens help topic 5.
        QCOMPARE(HelpWindow()->CurrentTopic(), 5);
        CloseAllHelp();
        // Escape closes About.
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
    }
    // The program's own line.
    TAboutForm about;
    about.show();
    QCOMPARE(Child<QLabel>(&about, "TitleLabel")->text(), ProgramVersionLine());
    QVERIFY(ProgramVersionLine().contains(QString::fromUtf8(ProgramVersion)));
}

void TPrefsTest::aboutAndWebCommandsAreEnabled()
{
    Form = MakeForm(false);
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    // Looked up by object name; each must be enabled.
    for (const char *name : { "PreferencesMenu", "KelvoraWeb", "AboutKelvora" })
        QVERIFY2(Form->Action(QLatin1String(name))->isEnabled(), name);
    // A secure address the desktop's browser can open.
    QVERIFY(WebSiteUrl().isValid());
    QCOMPARE(WebSiteUrl().scheme(), QStringLiteral("https"));
    QVERIFY(!WebSiteUrl().host().isEmpty());

    // The same queued-timer pattern as RunPreferences: the callback runs inside About's modal
    // loop.
    bool shown = false;
    QTimer::singleShot(0, Form.get(), [&] {
        shown = QApplication::activeModalWidget() == Form->findChild<TAboutForm *>();
        QTest::mouseClick(Child<QPushButton>(Form->findChild<TAboutForm *>(), "OkButton"),
                          Qt::LeftButton);
    });
    ActionById(*Form, TCommand::AboutKelvora)->trigger();
    QVERIFY(shown);
    // OK closed About, so trigger has returned.
    QVERIFY(!Form->findChild<TAboutForm *>()->isVisible());
}

void TPrefsTest::tipsFollowInOrderAndWrap()
{
    // The built-in tips: sixteen of them, checked by their first and last.
    const QStringList tips = TipTexts();
    QCOMPARE(tips.size(), 16);
    QVERIFY(tips.first().startsWith(QStringLiteral("You can launch multiple instances")));
    QVERIFY(tips.last().startsWith(QStringLiteral("You can enjoy the benefits of web update")));
    // Starting from the first, a middle one, the one before last and the last shows the wrap from
    // several places.
    for (const int first : { 0, 7, 14, 15 }) {
        TTipForm form(tips, first);
        form.show();
        auto *label = Child<QLabel>(&form, "TipLabel");
        auto *next = Child<QPushButton>(&form, "NextButton");
        QVERIFY(next->isEnabled());
        // size + 1 steps pass the end once: from 15 the tips go 15, 0, 1 and on back to 15.
        for (int step = 0; step <= tips.size(); ++step) {
            // Each step expects the next index modulo the count.
            const int expected = (first + step) % int(tips.size());
            QCOMPARE(form.CurrentTip(), expected);
            QCOMPARE(label->text(), tips.at(expected));
            QTest::mouseClick(next, Qt::LeftButton);
        }
    }
    // A random start lands on some tip, and not always the same one.
    QSet<int> starts;
    // Two hundred forms with a random start: each start lies in range, and more than one value
    // turns up.
    for (int i = 0; i < 200; ++i) {
        TTipForm form(tips);
        QVERIFY(form.CurrentTip() >= 0 && form.CurrentTip() < tips.size());
        starts.insert(form.CurrentTip());
    }
    QVERIFY(starts.size() > 1);

    // With one tip there is nothing to move to, so Next is disabled.
    TTipForm single({ QStringLiteral("Only one") });
    QVERIFY(!Child<QPushButton>(&single, "NextButton")->isEnabled());
    QCOMPARE(Child<QLabel>(&single, "TipLabel")->text(), QStringLiteral("Only one"));
}

void TPrefsTest::tipTimerShowsTheTipAndStoresTheCheckBox()
{
    // Shown once, 300 ms after start-up; unchecking the box switches the tips
    // off. The tip window runs modally from the timer, so it is driven from a
    // polling timer of the test's own.
    bool driven = false;
    QString title;
    bool checkedAtFirst = false;
    // Polls every 20 ms for a modal tip window; driven makes it act on the first one only.
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        // The cast is null when no modal widget is up, or when it is not the tip window.
        auto *tips = qobject_cast<TTipForm *>(QApplication::activeModalWidget());
        if (!tips || driven)
            return;
        driven = true;
        title = tips->windowTitle();
        auto *box = Child<QCheckBox>(tips, "ShowTipsCheckBox");
        checkedAtFirst = box->isChecked();
        // Unticks Show Tips, then closes the tip window.
        ClickBox(box);
        QTest::mouseClick(Child<QPushButton>(tips, "CloseButton"), Qt::LeftButton);
    });
    // Started before the window is made, so it is already running when the tip opens.
    poll.start();
    Form = MakeForm(false, true);
    // The window's tip timer waits 300 ms.
    QCOMPARE(Form->findChild<QTimer *>(QStringLiteral("TipTimer"))->interval(), 300);
    // QTRY keeps processing events while it waits, so the tip timer and the poll can both fire.
    QTRY_VERIFY_WITH_TIMEOUT(driven, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 3000);
    QCOMPARE(title, QStringLiteral("Tip of the Day"));
    QVERIFY(checkedAtFirst);
    // Unticking the box switched the tips off in the window's record.
    QVERIFY(!Form->Preferences().ShowTips);
    // The timer has gone off and is not running again.
    QVERIFY(!Form->findChild<QTimer *>(QStringLiteral("TipTimer"))->isActive());
    Form->close();
    Form.reset();
    // With the window gone, the settings on disk must hold ShowTips as 0.
    Settings->sync();
    QCOMPARE(Settings->value(QStringLiteral("ShowTips")).toInt(), 0);

    // With the tips off, nothing opens.
    driven = false;
    Form = MakeForm(false, true);
    // The timer stops without showing anything; the extra 100 ms gives a late tip time to appear.
    QTRY_VERIFY_WITH_TIMEOUT(!Form->findChild<QTimer *>(QStringLiteral("TipTimer"))->isActive(),
                             3000);
    QTest::qWait(100);
    QVERIFY(!driven);
    QVERIFY(!QApplication::activeModalWidget());
}

// ---------------------------------------------------------------- tray

void TPrefsTest::minimizingWithoutATrayStaysAnOrdinaryMinimize()
{
    // Only meaningful on a desktop with no tray.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("this desktop has a tray");
    WriteSettings([](TPreferences &p) {
        p.MinToTray = true;
        p.AlwaysMinimize = true;
    });
    Form = MakeForm(false);
    // Started minimized; without a tray the window stays reachable.
    QTRY_VERIFY_WITH_TIMEOUT(Form->isMinimized(), 3000);
    // A short wait, so a late hide would be seen.
    QTest::qWait(50);
    QVERIFY(Form->isVisible());
    QVERIFY(!Form->TrayIcon()->isVisible());
    // With no tray the window does not minimize to it, whatever the preference says.
    QVERIFY(!Form->MinimizesToTray());

    // Restoring and then minimizing by hand behaves the same way.
    Form->showNormal();
    QTRY_VERIFY_WITH_TIMEOUT(!Form->isMinimized(), 3000);
    Form->showMinimized();
    QTest::qWait(50);
    QVERIFY(Form->isVisible());
    QVERIFY(!Form->TrayIcon()->isVisible());
}

void TPrefsTest::trayIconShowsAndShowRestores()
{
    // Runs where a tray exists: tests/support/with_tray.sh starts Xvfb with
    // trayer and says so, and the tray may take a moment to come up.
    if (qEnvironmentVariableIntValue("KELVORA_EXPECT_TRAY") == 1)
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("no system tray on this desktop");
    WriteSettings([](TPreferences &p) { p.MinToTray = true; });
    Form = MakeForm(false);
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    // A tray is there and the preference is on.
    QVERIFY(Form->MinimizesToTray());
    // The icon is hidden while the window is shown.
    QVERIFY(!Form->TrayIcon()->isVisible());

    // Minimizing hides the window and shows the icon.
    Form->showMinimized();
    QTRY_VERIFY_WITH_TIMEOUT(!Form->isVisible(), 3000);
    QVERIFY(Form->TrayIcon()->isVisible());
    // The icon's tooltip is the window caption.
    QCOMPARE(Form->TrayIcon()->toolTip(), Form->Caption());
    QMenu *menu = Form->TrayIcon()->contextMenu();
    QVERIFY(menu);
    QAction *show = menu->findChild<QAction *>(QStringLiteral("TrayShow"));
    QVERIFY(show);
    // Show is the menu's default action.
    QCOMPARE(menu->defaultAction(), show);
    // Triggering Show restores the window and hides the icon again.
    show->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(Form->isVisible() && !Form->isMinimized(), 3000);
    QVERIFY(!Form->TrayIcon()->isVisible());

    // Switched off in the dialog: minimizing is ordinary again.
    RunPreferences([this](TPreferencesForm *dialog) {
        // Unticks minimizing to the tray on the Advanced page.
        SelectPage(dialog, 7);
        ClickBox(Child<QCheckBox>(dialog, "MinToTrayCheckBox"));
        QTest::mouseClick(Child<QPushButton>(dialog, "OkButton"), Qt::LeftButton);
    });
    Form->showMinimized();
    // Gives the window 200 ms to hide, which it must not do.
    QTest::qWait(200);
    QVERIFY(Form->isVisible());
    QVERIFY(!Form->TrayIcon()->isVisible());
}

// ---------------------------------------------------------------- team aliases

namespace {

// A missing or unreadable file yields empty bytes.
QByteArray FileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types into the cell being edited and commits it with Tab, as a user does.
void TypeCell(QTableWidget *table, const QString &text)
{
    // The open cell editor is a visible line edit inside the table; the last visible one found is
    // used.
    QLineEdit *editor = nullptr;
    for (QLineEdit *open : table->findChildren<QLineEdit *>()) {
        if (open->isVisible())
            editor = open;
    }
    QVERIFY(editor);
    QTest::keyClicks(editor, text);
    // Tab commits the cell and moves to the next.
    QTest::keyClick(editor, Qt::Key_Tab);
}

} // namespace

void TPrefsTest::aliasTableIsEditedAndStoredBesideTheSettings()
{
    Form = MakeForm(false);
    // The alias file lies in the settings file's folder.
    const QString aliasFile = TeamAliasFileBeside(*Settings);
    QCOMPARE(QFileInfo(aliasFile).dir(), QFileInfo(Settings->fileName()).dir());
    // Removed, so the table starts empty.
    QFile::remove(aliasFile);
    RunPreferences([&](TPreferencesForm *dialog) {
        SelectPage(dialog, TPreferencesForm::AliasesPageNo);
        auto *table = Child<QTableWidget>(dialog, "AliasTable");
        QVERIFY(table->isVisible());
        // No file means no rows.
        QCOMPARE(table->rowCount(), 0);
        // Two rows by the Add button and the keys; a third added and removed again.
        for (const auto &[alias, name] :
             { std::pair { "Man Utd", "Manchester United" }, std::pair { "Spurs", "Tottenham" } }) {
            // Add appends a row and opens its alias cell's editor, which TypeCell finds at once.
            QTest::mouseClick(Child<QPushButton>(dialog, "AddAliasButton"), Qt::LeftButton);
            // Tab takes the cursor to the team name, whose editor opens by itself.
            TypeCell(table, QLatin1String(alias));
            TypeCell(table, QLatin1String(name));
        }
        QTest::mouseClick(Child<QPushButton>(dialog, "AddAliasButton"), Qt::LeftButton);
        // The third row gets only its alias.
        TypeCell(table, QStringLiteral("Wolves"));
        // Makes the third row current; Remove deletes the current row.
        table->setCurrentCell(2, 0);
        QTest::mouseClick(Child<QPushButton>(dialog, "RemoveAliasButton"), Qt::LeftButton);
        QCOMPARE(table->rowCount(), 2);
        // OK writes the file and closes the dialog.
        QTest::mouseClick(Child<QPushButton>(dialog, "OkButton"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    });
    // The very file `kelvora-cli import --aliases` reads.
    QCOMPARE(FileBytes(aliasFile), QByteArray("Man Utd = Manchester United\nSpurs = Tottenham\n"));

    // Shown again next time; Cancel leaves the file alone.
    RunPreferences([&](TPreferencesForm *dialog) {
        SelectPage(dialog, TPreferencesForm::AliasesPageNo);
        auto *table = Child<QTableWidget>(dialog, "AliasTable");
        // The rows are read back from the file.
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Spurs"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Tottenham"));
        QTest::mouseClick(Child<QPushButton>(dialog, "AddAliasButton"), Qt::LeftButton);
        TypeCell(table, QStringLiteral("Boro"));
        QTest::mouseClick(Child<QPushButton>(dialog, "CancelButton"), Qt::LeftButton);
    });
    // Cancel dropped the added row and left the bytes untouched.
    QCOMPARE(FileBytes(aliasFile), QByteArray("Man Utd = Manchester United\nSpurs = Tottenham\n"));
}

void TPrefsTest::aliasTableFaultsKeepTheDialogOpen()
{
    Form = MakeForm(false);
    const QString aliasFile = TeamAliasFileBeside(*Settings);
    {
        // One row already in the file, so the added row is row 2 in the messages (counted from 1)
        // and row 1 for currentRow (counted from 0).
        QFile file(aliasFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Man Utd = Manchester United\n");
    }
    struct Case
    {
        const char *alias;
        const char *name;
        const char *message;
    };
    // An empty team name, an "=" in the alias, and an alias equal to the team name ignoring case.
    const Case cases[] = {
        { "Boro", "", "Row 2 needs both an alias and the team name it stands for." },
        { "A = B", "C", "Row 2: a team name or alias cannot hold \"=\"." },
        { "Spurs", "SPURS", "Row 2: the alias is the team name itself." },
    };
    for (const Case &c : cases) {
        TMessageBoxes::ClearShown();
        RunPreferences([&](TPreferencesForm *dialog) {
            SelectPage(dialog, TPreferencesForm::AliasesPageNo);
            auto *table = Child<QTableWidget>(dialog, "AliasTable");
            QTest::mouseClick(Child<QPushButton>(dialog, "AddAliasButton"), Qt::LeftButton);
            TypeCell(table, QLatin1String(c.alias));
            TypeCell(table, QLatin1String(c.name));
            // OK from another page: the dialog comes back to the table.
            SelectPage(dialog, 0);
            QTest::mouseClick(Child<QPushButton>(dialog, "OkButton"), Qt::LeftButton);
            // The refused OK keeps the dialog open, goes back to the aliases page with the bad row
            // current, and shows one box with the text and the alias help topic.
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->CurrentPage(), int(TPreferencesForm::AliasesPageNo));
            QCOMPARE(table->currentRow(), 1);
            QCOMPARE(TMessageBoxes::Shown().size(), 1);
            QCOMPARE(TMessageBoxes::Shown().constFirst().Text, QLatin1String(c.message));
            QCOMPARE(TMessageBoxes::Shown().constFirst().HelpTopic,
                     TopicNumber(THelpTopic::TeamAliasPreferences));
            // Cancel, so each case starts from the file again.
            QTest::mouseClick(Child<QPushButton>(dialog, "CancelButton"), Qt::LeftButton);
        });
        // A refused OK never wrote the file.
        QCOMPARE(FileBytes(aliasFile), QByteArray("Man Utd = Manchester United\n"));
    }
}

// Creates the application and runs the test slots; the moc include is needed for a Q_OBJECT class
// defined in a .cpp file.
QTEST_MAIN(TPrefsTest)
#include "prefs_test.moc"
