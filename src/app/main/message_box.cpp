#include "app/main/message_box.h"

#include "app/main/help.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <memory>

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
    bool ClosedByFrame = false;

protected:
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

// One pass of a box: a scripted answer, the test-mode answer, or `box` shown
// (made on the first pass that shows it and shown again on the passes after
// Help, where it comes back the same and in the same place). After Help the
// help window is put back in front of the box.
QMessageBox::StandardButton AskOnce(std::unique_ptr<TMessageDialog> &box, QWidget *centreOver,
                                    const QString &text, QMessageBox::Icon kind,
                                    QMessageBox::StandardButtons buttons, int helpTopic,
                                    bool helpInFront)
{
    ShownMessages().append(TShownMessage { text, kind, buttons, helpTopic });
    if (!ScriptedAnswers().empty()) {
        const QMessageBox::StandardButton answer = ScriptedAnswers().front();
        ScriptedAnswers().pop_front();
        return answer;
    }
    if (TestModeFlag())
        return EscapeButtonOf(buttons);

    if (!box) {
        box = std::make_unique<TMessageDialog>(kind, HeadingOf(kind), text, buttons, centreOver);
        box->setObjectName(QStringLiteral("MessageBox"));
        box->setEscapeButton(box->button(EscapeButtonOf(buttons)));
        if (!centreOver) {
            box->adjustSize();
            if (const QScreen *screen = QGuiApplication::primaryScreen()) {
                QRect frame = box->frameGeometry();
                frame.moveCenter(screen->availableGeometry().center());
                box->move(frame.topLeft());
            }
        }
    }
    box->ClosedByFrame = false;
    if (helpInFront)
        QTimer::singleShot(0, box.get(), &BringHelpToFront);
    const int result = box->exec();
    if (box->ClosedByFrame)
        return QMessageBox::Cancel;
    return QMessageBox::StandardButton(result);
}

QMessageBox::StandardButton RunLoop(QWidget *centreOver, const QString &text,
                                    QMessageBox::Icon kind, QMessageBox::StandardButtons buttons,
                                    int helpTopic)
{
    std::unique_ptr<TMessageDialog> box;
    bool helpInFront = false;
    for (;;) {
        const QMessageBox::StandardButton result
            = AskOnce(box, centreOver, text, kind, buttons, helpTopic, helpInFront);
        if (!buttons.testFlag(QMessageBox::Help))
            return result;
        if (result == QMessageBox::Help) {
            ShowHelpTopic(quint16(helpTopic < 0 ? 0 : helpTopic), box.get());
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
    ShownMessages().clear();
    ScriptedAnswers().clear();
}

QMessageBox::StandardButton TMessageBoxes::Ask(QWidget *centreOver, const QString &text,
                                               QMessageBox::Icon kind,
                                               QMessageBox::StandardButtons buttons, int helpTopic)
{
    std::unique_ptr<TMessageDialog> box;
    return AskOnce(box, centreOver, text, kind, buttons, helpTopic, false);
}

QMessageBox::StandardButton ShowMessageBox(QWidget *mainWindow, const QString &text,
                                           QMessageBox::Icon kind,
                                           QMessageBox::StandardButtons buttons, int helpTopic)
{
    return RunLoop(mainWindow, text, kind, buttons, helpTopic);
}

QMessageBox::StandardButton ShowMessageBoxOnScreen(const QString &text, QMessageBox::Icon kind,
                                                   QMessageBox::StandardButtons buttons,
                                                   int helpTopic)
{
    return RunLoop(nullptr, text, kind, buttons, helpTopic);
}

} // namespace kelvora
