/*
 * Tests the help window: how help addresses map to topic numbers, where the window is placed
 * beside a dialog, how its Back, Forward and Contents buttons follow the history, and whether it
 * still takes clicks while a message box, a file dialog or nested modal dialogs are open. A
 * blocking call runs its own event loop, so a TModalDriver is queued with steps and started before
 * the call, and its timer acts from inside that loop. The click helpers send events through the
 * window handle, so a modal window blocks them the way it blocks a user. Each test gets a freshly
 * shown main window in init, and cleanup closes every help window.
 */
#include "app/main/file_dialog.h"
#include "app/main/help.h"
#include "app/main/message_box.h"
#include "app_fixtures.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <deque>
#include <functional>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// Drives the windows that a blocking call puts up: each step waits, polling
// the event loop, until its condition holds and then acts. Once a check has
// failed or the time has run out, every modal window still open is closed, so
// that a failing test ends instead of hanging.
class TModalDriver final
{
public:
    // Queues a step behind the earlier ones. Steps run strictly in order, at most one per tick,
    // and a step's action runs only once its condition returns true.
    void Then(std::function<bool()> ready, std::function<void()> act)
    {
        Steps.push_back({ std::move(ready), std::move(act) });
    }

    // Must be called before the blocking call, because the timer fires only from inside that
    // call's event loop. The timeout is counted from here and the condition is polled every 10 ms.
    void Start(int timeoutMs = 10000)
    {
        TimeoutMs = timeoutMs;
        Clock.start();
        QObject::connect(&Timer, &QTimer::timeout, [this] { Tick(); });
        Timer.start(10);
    }

    // Every step ran, in time.
    bool Done() const { return Steps.empty(); }

private:
    // One queued step: the condition that is polled, and the action run once when the condition
    // holds.
    struct TStep
    {
        std::function<bool()> Ready;
        std::function<void()> Act;
    };

    // The step is moved out and popped before it acts. Actions that wait (qWaitForWindowExposed,
    // QTRY macros) spin the event loop and re-enter Tick, and those nested ticks must see the next
    // step instead of running this one again.
    void Tick()
    {
        // A failed QVERIFY inside an action returns only from that lambda, not from the test
        // function, so the failure is read here through currentTestFailed.
        if (!Closing && !QTest::currentTestFailed() && Clock.elapsed() < TimeoutMs) {
            if (!Steps.empty() && Steps.front().Ready()) {
                TStep step = std::move(Steps.front());
                Steps.pop_front();
                step.Act();
            }
            return;
        }
        // A step failed or time is up: end the blocking call.
        Closing = true;
        // Closing stays set, so each later tick closes whichever modal window is now on top.
        // Nested boxes and dialogs therefore unwind one per tick until the blocking call returns.
        QWidget *modal = QApplication::activeModalWidget();
        // A message box is ended by clicking its escape button, or its first button if it has
        // none, so that its exec returns.
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            QAbstractButton *button = box->escapeButton();
            if (!button && !box->buttons().isEmpty())
                button = box->buttons().constFirst();
            if (button)
                button->click();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        }
    }

    // Steps still waiting here when the call returns make Done report false.
    std::deque<TStep> Steps;
    QTimer Timer;
    QElapsedTimer Clock;
    int TimeoutMs = 10000;
    bool Closing = false;
};

// Null when no modal widget is active or the active one is of another type.
template<class T> T *ModalOf()
{
    return qobject_cast<T *>(QApplication::activeModalWidget());
}

QTextBrowser *BrowserOf(QWidget *help)
{
    return help->findChild<QTextBrowser *>(QStringLiteral("HelpBrowser"));
}

bool HelpShown()
{
    // HelpWindow is checked first because it can be null before any help has been shown or after
    // it has been closed.
    return HelpWindow() && HelpWindow()->isVisible();
}

// Clicks as the user does: through the window, so that the click is dropped
// when a modal window blocks it.
void ClickInWindow(QWidget *widget, QPoint pos)
{
    // mapTo gives the position in the top-level window's coordinates, which the QWindow overload
    // of mouseClick needs.
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::KeyboardModifiers(),
                      widget->mapTo(window, pos));
}

void ClickButton(QWidget *help, const char *name)
{
    auto *button = help->findChild<QToolButton *>(QLatin1String(name));
    // On failure this returns only from the helper, but it marks the test failed, which the driver
    // then sees.
    QVERIFY2(button, name);
    ClickInWindow(button, button->rect().center());
}

// Clicks the first link to another topic that lies in view and returns its
// address (empty when there is none).
QUrl ClickFirstTopicLink(QWidget *help)
{
    QTextBrowser *browser = BrowserOf(help);
    QTextDocument *document = browser->document();
    const QUrl base = browser->source();
    // Walks every text fragment and skips anything that is not an anchor, any link not starting
    // with "topic-", and links that resolve to the page already shown (same path, for example an
    // anchor within it).
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (!fragment.charFormat().isAnchor() || !href.startsWith(QStringLiteral("topic-"))
                || base.resolved(QUrl(href)).path() == base.path())
                continue;
            QTextCursor cursor(document);
            // Aims at the middle of the link text, away from its edges, where the neighbouring
            // text could be hit instead.
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            const QPoint pos = browser->cursorRect(cursor).center();
            // A link scrolled out of view, or a point where anchorAt finds a different link, would
            // miss, so such links are skipped.
            if (!browser->viewport()->rect().contains(pos) || browser->anchorAt(pos) != href)
                continue;
            ClickInWindow(browser->viewport(), pos);
            // Resolved against the current source, so callers can compare it with the browser's
            // source path and pass it to HelpTopicOfUrl.
            return base.resolved(QUrl(href));
        }
    }
    return QUrl();
}

} // namespace

class THelpTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void topicOfUrl_data();
    void topicOfUrl();
    void placesHelpBesideDialog_data();
    void placesHelpBesideDialog();
    void toolBarFollowsHistory();
    void messageBoxHelpIsUsableWhileBoxShowsAgain();
    void fileDialogHelpIsUsableWhileDialogStaysOpen();
    void helpStaysUsableThroughNestedModalDialogs();

private:
    // Parent of the boxes and dialogs under test; recreated for each test by init.
    std::unique_ptr<QWidget> MainWindow;
};

void THelpTest::initTestCase()
{
    FilterOffscreenMessages();
    // The boxes here are shown for real, never answered by script.
    TMessageBoxes::SetTestMode(false);
    // Topic 9 and the contents topic are opened by most tests below, so without those pages the
    // whole test case is skipped.
    if (!QFile::exists(HelpTopicPath(9)) || !QFile::exists(HelpTopicPath(THelpForm::ContentsTopic)))
        QSKIP("the program was built without its help pages");
}

void THelpTest::init()
{
    // Clears the recorded boxes, so Shown() counts only the boxes shown by the current test.
    TMessageBoxes::ClearShown();
    TFileDialogs::ClearScript();
    MainWindow = std::make_unique<QWidget>();
    MainWindow->setWindowTitle(QStringLiteral("Main"));
    MainWindow->setGeometry(40, 40, 500, 300);
    MainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainWindow.get()));
}

void THelpTest::cleanup()
{
    // Closing every help window here keeps HelpShown false at the start of the next test.
    CloseAllHelp();
    MainWindow.reset();
}

void THelpTest::topicOfUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("topic");
    // The expected numbers come from a qrc:/help page named topic-<number>.html; a fragment after
    // it is ignored.
    QTest::newRow("page") << "qrc:/help/topic-9.html" << 9;
    QTest::newRow("anchor") << "qrc:/help/topic-31.html#options" << 31;
    QTest::newRow("start-up page") << "qrc:/help/topic-0.html" << 0;
    // Every other file name, an empty number, a different suffix or a non-qrc address is expected
    // to give -1.
    QTest::newRow("other file") << "qrc:/help/index.txt" << -1;
    QTest::newRow("no number") << "qrc:/help/topic-.html" << -1;
    QTest::newRow("other suffix") << "qrc:/help/topic-9.htm" << -1;
    QTest::newRow("web page") << "https://example.org/help/topic-9.html" << -1;
}

void THelpTest::topicOfUrl()
{
    QFETCH(QString, url);
    QFETCH(int, topic);
    QCOMPARE(HelpTopicOfUrl(QUrl(url)), topic);
}

void THelpTest::placesHelpBesideDialog_data()
{
    QTest::addColumn<QRect>("dialog");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 1280, 800);
    const QSize help(656, 552);
    // The expected place starts at 848, 8 pixels past the dialog's right edge (440 + 400 = 840),
    // and is narrowed to 432 so that it ends at the screen edge (848 + 432 = 1280).
    QTest::newRow("narrowed on the right of a centred box")
        << QRect(440, 325, 400, 150) << help << screen << QRect(848, 123, 432, 552);
    QTest::newRow("full width right of a dialog at the left edge")
        << QRect(0, 0, 300, 200) << help << screen << QRect(308, 0, 656, 552);
    QTest::newRow("left of a dialog at the right edge")
        << QRect(980, 100, 300, 200) << help << screen << QRect(316, 0, 656, 552);
    QTest::newRow("full width on the left, which has room")
        << QRect(700, 300, 500, 200) << help << screen << QRect(36, 123, 656, 552);
    QTest::newRow("narrowed on the left, which has more room")
        << QRect(500, 300, 700, 200) << help << screen << QRect(0, 123, 492, 552);
    // Here the right side leaves 1280 - (328 + 624 + 8) = 320 pixels, and that width is still
    // expected to be used.
    QTest::newRow("narrowed to the least readable width")
        << QRect(328, 201, 624, 412) << help << screen << QRect(960, 130, 320, 552);
    QTest::newRow("over the left of a dialog with no room beside it")
        << QRect(100, 50, 1080, 700) << help << screen << QRect(0, 123, 656, 552);
    QTest::newRow("over the right when the right has more room")
        << QRect(0, 50, 1100, 700) << help << screen << QRect(624, 123, 656, 552);
    // Centred on the screen: (1280 - 656) / 2 = 312 and (800 - 552) / 2 = 124.
    QTest::newRow("centred on the screen without a dialog")
        << QRect() << help << screen << QRect(312, 124, 656, 552);
    // A size larger than the screen is expected to be cut down to the whole screen.
    QTest::newRow("no larger than the screen")
        << QRect() << QSize(1000, 700) << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
    // Coordinates are global: 1300 + 300 + 8 = 1608 lies on the second screen, which starts at x =
    // 1280.
    QTest::newRow("second screen") << QRect(1300, 100, 300, 200) << help
                                   << QRect(1280, 0, 1024, 768) << QRect(1608, 0, 656, 552);
    // The bottom is expected at 208 + 552 = 760, the bottom of the available area, even though the
    // dialog itself ends at 760.
    QTest::newRow("kept above the task bar")
        << QRect(0, 500, 300, 260) << help << QRect(0, 0, 1280, 760) << QRect(308, 208, 656, 552);
}

void THelpTest::placesHelpBesideDialog()
{
    QFETCH(QRect, dialog);
    QFETCH(QSize, size);
    QFETCH(QRect, screen);
    QFETCH(QRect, expected);
    const QRect place = PlaceHelpWindow(dialog, size, screen);
    QCOMPARE(place, expected);
    // Checked for every row, independently of the exact expected rectangle.
    QVERIFY(screen.contains(place));
}

void THelpTest::toolBarFollowsHistory()
{
    THelpForm help;
    QVERIFY(help.ShowTopic(9));
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    help.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&help));

    QVERIFY(QFile::exists(QStringLiteral(":/icons/kelvora.png")));
    QCOMPARE(help.windowIcon().pixmap(32).toImage(),
             QIcon(QStringLiteral(":/icons/kelvora.png")).pixmap(32).toImage());
    QCOMPARE(help.windowTitle(), QStringLiteral("Opening a League - Kelvora Help"));
    auto *back = help.findChild<QAction *>(QStringLiteral("BackAction"));
    auto *forward = help.findChild<QAction *>(QStringLiteral("ForwardAction"));
    QVERIFY(back && forward);
    // A window that has shown just one topic has no history yet, so both actions start disabled.
    QVERIFY(!back->isEnabled());
    QVERIFY(!forward->isEnabled());

    const QUrl link = ClickFirstTopicLink(&help);
    QVERIFY(link.isValid());
    const int linked = HelpTopicOfUrl(link);
    QVERIFY(linked >= 0 && linked != 9);
    QCOMPARE(help.CurrentTopic(), linked);
    QCOMPARE(BrowserOf(&help)->source().path(), link.path());
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());

    struct TClick
    {
        const char *Button;
        int Topic;
        bool Back;
        bool Forward;
    };
    // Back returns to 9 and enables Forward, and Forward returns to the linked topic. Contents
    // pushes a new entry and clears Forward. Back then returns to the linked topic with both
    // directions open.
    const TClick clicks[] = {
        { "BackButton", 9, false, true },
        { "ForwardButton", linked, true, false },
        { "ContentsButton", THelpForm::ContentsTopic, true, false },
        { "BackButton", linked, true, true },
    };
    for (const TClick &click : clicks) {
        ClickButton(&help, click.Button);
        QCOMPARE(help.CurrentTopic(), click.Topic);
        QCOMPARE(back->isEnabled(), click.Back);
        QCOMPARE(forward->isEnabled(), click.Forward);
    }
    // After the clicks, the title still follows the shown page's document title.
    QCOMPARE(help.windowTitle(),
             BrowserOf(&help)->documentTitle() + QStringLiteral(" - Kelvora Help"));

    // Escape closes the window.
    QTest::keyClick(help.windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!help.isVisible(), 2000);
}

void THelpTest::messageBoxHelpIsUsableWhileBoxShowsAgain()
{
    const QString text = QStringLiteral("League data has been modified since the last save.");
    TModalDriver driver;
    // First step: the box is up and no help is shown yet, so its Help button is clicked.
    driver.Then([] { return ModalOf<QMessageBox>() != nullptr; },
                [] {
                    QVERIFY(!HelpShown());
                    QTest::mouseClick(ModalOf<QMessageBox>()->button(QMessageBox::Help),
                                      Qt::LeftButton);
                });
    // The help comes up and the box comes back.
    driver.Then([] { return HelpShown() && ModalOf<QMessageBox>(); },
                [&] {
                    THelpForm *help = HelpWindow();
                    QMessageBox *box = ModalOf<QMessageBox>();
                    // The topic passed as UnsavedChanges is expected to open as 31.
                    QCOMPARE(help->CurrentTopic(), 31);
                    QCOMPARE(box->text(), text);
                    QCOMPARE(TMessageBoxes::Shown().size(), 2);
                    QVERIFY(QTest::qWaitForWindowExposed(help));
                    QVERIFY(QApplication::screenAt(help->frameGeometry().center()));
                    // The reader asked for help: it comes in front of the box.
                    QTRY_VERIFY_WITH_TIMEOUT(help->isActiveWindow(), 2000);

                    // The help takes clicks while the box is open.
                    const QUrl link = ClickFirstTopicLink(help);
                    QVERIFY(link.isValid());
                    QCOMPARE(help->CurrentTopic(), HelpTopicOfUrl(link));
                    ClickButton(help, "BackButton");
                    QCOMPARE(help->CurrentTopic(), 31);

                    // Closing the help must leave the same box modal, and Ok then ends the
                    // blocking call.
                    help->close();
                    QVERIFY(box->isVisible());
                    QCOMPARE(ModalOf<QMessageBox>(), box);
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                });
    driver.Start();
    // Blocks until a button is clicked, while the driver's steps run inside this call's event
    // loop.
    const QMessageBox::StandardButton result = ShowMessageBox(
        MainWindow.get(), text, QMessageBox::Question,
        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help, THelpTopic::UnsavedChanges);
    // False when a step's condition never held before the timeout.
    QVERIFY(driver.Done());
    QCOMPARE(result, QMessageBox::Ok);
    QCOMPARE(TMessageBoxes::Shown().size(), 2);
    QVERIFY(!HelpShown());
    QVERIFY(!QApplication::activeModalWidget());
}

void THelpTest::fileDialogHelpIsUsableWhileDialogStaysOpen()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file that the dialog step selects and accepts.
    const QString league = TSmallLeague().Write(dir.filePath(QStringLiteral("small.kvl")));

    TModalDriver driver;
    driver.Then([] { return ModalOf<QFileDialog>() != nullptr; },
                [&] {
                    QFileDialog *dialog = ModalOf<QFileDialog>();
                    auto *helpButton
                        = dialog->findChild<QAbstractButton *>(QStringLiteral("HelpButton"));
                    QVERIFY(helpButton);
                    // Unlike the message box, the file dialog stays open while the help is shown.
                    QTest::mouseClick(helpButton, Qt::LeftButton);
                    QVERIFY(HelpShown());
                    THelpForm *help = HelpWindow();
                    // OpenLeague is expected to open as topic 9.
                    QCOMPARE(help->CurrentTopic(), 9);
                    QVERIFY(QTest::qWaitForWindowExposed(help));
                    const QRect screen = dialog->screen()->availableGeometry();
                    QVERIFY(screen.contains(help->frameGeometry()));

                    const QUrl link = ClickFirstTopicLink(help);
                    QVERIFY(link.isValid());
                    QCOMPARE(help->CurrentTopic(), HelpTopicOfUrl(link));
                    ClickButton(help, "ContentsButton");
                    QCOMPARE(help->CurrentTopic(), THelpForm::ContentsTopic);

                    help->close();
                    QVERIFY(dialog->isVisible());
                    QCOMPARE(ModalOf<QFileDialog>(), dialog);
                    dialog->selectFile(league);
                    static_cast<QDialog *>(dialog)->accept();
                });
    driver.Start();
    const QString chosen = TFileDialogs::GetOpenFileName(
        MainWindow.get(), QStringLiteral("Open League"),
        QStringLiteral("Kelvora Leagues (*.kvl);;All Files (*)"), THelpTopic::OpenLeague);
    QVERIFY(driver.Done());
    QCOMPARE(QFileInfo(chosen).canonicalFilePath(), QFileInfo(league).canonicalFilePath());
    QVERIFY(!HelpShown());
}

void THelpTest::helpStaysUsableThroughNestedModalDialogs()
{
    // Parented to the main window, so that its exec makes it the active modal widget that the
    // first step waits for.
    QDialog outer(MainWindow.get());
    outer.setWindowTitle(QStringLiteral("Outer"));
    outer.resize(300, 200);
    bool innerDone = false;
    QUrl link;

    TModalDriver driver;
    driver.Then([&] { return QApplication::activeModalWidget() == &outer; },
                [&] {
                    // As a dialog's Help button or F1 does.
                    ShowHelpTopic(THelpTopic::OpenLeague);
                    QVERIFY(HelpShown());
                    QVERIFY(QTest::qWaitForWindowExposed(HelpWindow()));
                    link = ClickFirstTopicLink(HelpWindow());
                    QVERIFY(link.isValid());
                    QCOMPARE(HelpWindow()->CurrentTopic(), HelpTopicOfUrl(link));
                    // Queued so that this action returns before the inner box's exec starts its
                    // own event loop.
                    QTimer::singleShot(0, &outer, [&] {
                        ShowMessageBox(&outer, QStringLiteral("Inner"), QMessageBox::Warning,
                                       QMessageBox::Ok);
                        innerDone = true;
                    });
                });
    // Inside the inner box: the help still takes clicks even though two modal windows are stacked.
    driver.Then([] { return ModalOf<QMessageBox>() != nullptr; },
                [] {
                    ClickButton(HelpWindow(), "BackButton");
                    QCOMPARE(HelpWindow()->CurrentTopic(), 9);
                    QTest::mouseClick(ModalOf<QMessageBox>()->button(QMessageBox::Ok),
                                      Qt::LeftButton);
                });
    // Waits until the inner box has returned and the outer dialog is modal again.
    driver.Then([&] { return innerDone && QApplication::activeModalWidget() == &outer; },
                [&] {
                    ClickButton(HelpWindow(), "ForwardButton");
                    QCOMPARE(HelpWindow()->CurrentTopic(), HelpTopicOfUrl(link));
                    outer.accept();
                });
    driver.Start();
    // exec runs the event loop in which every step acts; accept from the last step ends it.
    QCOMPARE(outer.exec(), int(QDialog::Accepted));
    QVERIFY(driver.Done());
    // With no modal dialog left the help still takes clicks.
    ClickButton(HelpWindow(), "ContentsButton");
    QCOMPARE(HelpWindow()->CurrentTopic(), THelpForm::ContentsTopic);
}

int main(int argc, char *argv[])
{
    // Qt wants a private runtime folder; keep it out of the user's.
    QTemporaryDir runtime;
    // Points the runtime folder at a temporary directory that is removed when main returns.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication app(argc, argv);
    THelpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "help_test.moc"
