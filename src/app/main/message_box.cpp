/*
 * Sends every message box through one routine that takes its answer from a script, from test mode,
 * or from the user. AskOnce records the pass and then takes the front scripted answer, or the
 * escape button in test mode, or shows a modal TMessageDialog. RunLoop repeats AskOnce while Help
 * is pressed on a box that has Help, opening the topic beside the box's last frame. The scripted
 * answers, the shown list and the test flag are function-local statics shared by all calls, so
 * ClearShown empties both lists between tests.
 */
#include "app/main/message_box.h"

#include "app/main/help.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <deque>

namespace kelvora {

namespace {

std::deque<QMessageBox::StandardButton> &ScriptedAnswers()
{
    static std::deque<QMessageBox::StandardButton> answers;
    return answers;
}

QList<TShownMessage> &ShownMessages()
{
    static QList<TShownMessage> shown;
    return shown;
}

bool &TestModeFlag()
{
    static bool on = false;
    return on;
}

// Picks Cancel, then No, else Ok; for example Yes|No gives No. Test mode answers with the same
// button that Escape presses.
QMessageBox::StandardButton EscapeButtonOf(QMessageBox::StandardButtons buttons)
{
    if (buttons.testFlag(QMessageBox::Cancel))
        return QMessageBox::Cancel;
    if (buttons.testFlag(QMessageBox::No))
        return QMessageBox::No;
    return QMessageBox::Ok;
}

// Tells a close by the frame's close button from the Escape key.
class TMessageDialog final : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    // Set only for a spontaneous close, one that comes from the window system, so AskOnce reports
    // Cancel for it.
    bool ClosedByFrame = false;
    // Set on the passes after Help: the help window goes back in front once
    // the box is up, since the reader asked for it.
    bool HelpInFront = false;

protected:
    bool event(QEvent *event) override
    {
        // Cleared on the first activation, so help is raised once per pass; the zero-delay timer
        // raises it after the box's own activation has been handled.
        if (event->type() == QEvent::WindowActivate && HelpInFront) {
            HelpInFront = false;
            QTimer::singleShot(0, this, &BringHelpToFront);
        }
        return QMessageBox::event(event);
    }

    void closeEvent(QCloseEvent *event) override
    {
        if (event->spontaneous())
            ClosedByFrame = true;
        QMessageBox::closeEvent(event);
    }
};

QString HeadingOf(QMessageBox::Icon kind)
{
    switch (kind) {
    case QMessageBox::Warning:
        return QCoreApplication::translate("kelvora::TMessageBoxes", "Warning");
    case QMessageBox::Critical:
        return QCoreApplication::translate("kelvora::TMessageBoxes", "Error");
    case QMessageBox::Question:
        return QCoreApplication::translate("kelvora::TMessageBoxes", "Confirm");
    default:
        return QCoreApplication::translate("kelvora::TMessageBoxes", "Information");
    }
}

// One pass of a box: a scripted answer, the test-mode answer, or the box shown
// (its frame, for the help to open beside, goes to `shownAt`).
QMessageBox::StandardButton AskOnce(QWidget *centreOver, const QString &text,
                                    QMessageBox::Icon kind, QMessageBox::StandardButtons buttons,
                                    std::optional<THelpTopic> helpTopic, const QString &detail,
                                    bool helpInFront, QRect *shownAt)
{
    // Recorded before any answer is chosen, so scripted and test-mode passes also appear in
    // Shown().
    ShownMessages().append(
        TShownMessage { text, kind, buttons, helpTopic ? TopicNumber(*helpTopic) : -1, detail });
    // A scripted answer is returned as queued, first in, first out.
    if (!ScriptedAnswers().empty()) {
        const QMessageBox::StandardButton answer = ScriptedAnswers().front();
        ScriptedAnswers().pop_front();
        return answer;
    }
    if (TestModeFlag())
        return EscapeButtonOf(buttons);

    TMessageDialog box(kind, HeadingOf(kind), text, buttons, centreOver);
    box.setObjectName(QStringLiteral("MessageBox"));
    // Text from a file is shown as it stands, never as markup.
    box.setTextFormat(Qt::PlainText);
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    box.setEscapeButton(box.button(EscapeButtonOf(buttons)));
    box.HelpInFront = helpInFront;
    // With no window to centre over, the box is sized first so that frameGeometry is final, and
    // then centred on the primary screen.
    if (!centreOver) {
        box.adjustSize();
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = box.frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            box.move(frame.topLeft());
        }
    }
    const int result = box.exec();
    // Where the box stood when it closed; RunLoop opens the help beside it.
    if (shownAt)
        *shownAt = box.frameGeometry();
    // A frame close gives Cancel even when the box has no Cancel button.
    if (box.ClosedByFrame)
        return QMessageBox::Cancel;
    return QMessageBox::StandardButton(result);
}

QMessageBox::StandardButton RunLoop(QWidget *centreOver, const QString &text,
                                    QMessageBox::Icon kind, QMessageBox::StandardButtons buttons,
                                    std::optional<THelpTopic> helpTopic, const QString &detail = {})
{
    bool helpInFront = false;
    QRect shownAt;
    for (;;) {
        const QMessageBox::StandardButton result
            = AskOnce(centreOver, text, kind, buttons, helpTopic, detail, helpInFront, &shownAt);
        // A box without Help takes exactly one pass.
        if (!buttons.testFlag(QMessageBox::Help))
            return result;
        if (result == QMessageBox::Help) {
            // The box has closed; the help opens beside where it was and
            // where it comes back.
            ShowHelpTopic(helpTopic.value_or(THelpTopic::Welcome), shownAt);
            // On the next pass the help window goes back in front once the box is up again.
            helpInFront = true;
            continue;
        }
        // Only the box's own buttons end the loop; a box without Cancel that
        // was closed by its frame comes back.
        if (buttons.testFlag(result))
            return result;
    }
}

} // namespace

void TMessageBoxes::SetNextAnswer(QMessageBox::StandardButton answer)
{
    ScriptedAnswers().push_back(answer);
}

void TMessageBoxes::SetTestMode(bool on)
{
    TestModeFlag() = on;
}

bool TMessageBoxes::TestMode()
{
    return TestModeFlag();
}

const QList<TShownMessage> &TMessageBoxes::Shown()
{
    return ShownMessages();
}

void TMessageBoxes::ClearShown()
{
    // Unused scripted answers are dropped too, so they cannot answer the next test's boxes.
    ShownMessages().clear();
    ScriptedAnswers().clear();
}

QMessageBox::StandardButton TMessageBoxes::Ask(QWidget *centreOver, const QString &text,
                                               QMessageBox::Icon kind,
                                               QMessageBox::StandardButtons buttons,
                                               std::optional<THelpTopic> helpTopic,
                                               const QString &detail)
{
    // A single pass: there is no help loop, and the frame is not kept.
    return AskOnce(centreOver, text, kind, buttons, helpTopic, detail, false, nullptr);
}

QMessageBox::StandardButton ShowMessageBox(QWidget *mainWindow, const QString &text,
                                           QMessageBox::Icon kind,
                                           QMessageBox::StandardButtons buttons,
                                           std::optional<THelpTopic> helpTopic,
                                           const QString &detail)
{
    return RunLoop(mainWindow, text, kind, buttons, helpTopic, detail);
}

QMessageBox::StandardButton ShowMessageBoxOnScreen(const QString &text, QMessageBox::Icon kind,
                                                   QMessageBox::StandardButtons buttons,
                                                   std::optional<THelpTopic> helpTopic)
{
    // A null centreOver makes AskOnce centre the box on the primary screen.
    return RunLoop(nullptr, text, kind, buttons, helpTopic);
}

} // namespace kelvora
