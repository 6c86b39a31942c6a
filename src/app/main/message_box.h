#pragma once

#include "app/help_topic.h"

#include <QList>
#include <QMessageBox>
#include <QString>

#include <optional>

class QWidget;

namespace kelvora {

// One message as it was put to the user; tests read these back.
struct TShownMessage
{
    QString Text;
    QMessageBox::Icon Kind = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    // The topic's number, -1 for none.
    int HelpTopic = -1;
    // What the core said went wrong, shown under "Show Details...".
    QString Detail;
};

// Every message box of the program goes through here, so that tests can answer
// boxes without a person: a scripted answer is taken instead of showing the box,
// and in test mode a box without a scripted answer is answered with its
// cancel button rather than blocking.
class TMessageBoxes final
{
public:
    // The next box (one pass of a confirmation loop) returns this answer.
    static void SetNextAnswer(QMessageBox::StandardButton answer);
    // In test mode boxes are never shown.
    static void SetTestMode(bool on);
    static bool TestMode();
    // Every box put up since the last ClearShown, in order (one per pass).
    static const QList<TShownMessage> &Shown();
    static void ClearShown();

    // Shows one box and returns the button pressed: its escape button for the
    // Escape key, Cancel when it is closed by its frame.
    static QMessageBox::StandardButton Ask(QWidget *centreOver, const QString &text,
                                           QMessageBox::Icon kind,
                                           QMessageBox::StandardButtons buttons,
                                           std::optional<THelpTopic> helpTopic,
                                           const QString &detail = {});
};

// A modal box centred over `mainWindow`. A box with a Help button opens help
// topic `helpTopic` on Help and is shown again until another button is pressed.
// A non-empty `detail` (the core's own account of a failure) is the box's
// detailed text, under the message.
QMessageBox::StandardButton ShowMessageBox(QWidget *mainWindow, const QString &text,
                                           QMessageBox::Icon kind,
                                           QMessageBox::StandardButtons buttons,
                                           std::optional<THelpTopic> helpTopic = std::nullopt,
                                           const QString &detail = {});

// The same, centred on the screen: for the time the main window is not usable.
QMessageBox::StandardButton ShowMessageBoxOnScreen(const QString &text, QMessageBox::Icon kind,
                                                   QMessageBox::StandardButtons buttons,
                                                   std::optional<THelpTopic> helpTopic
                                                   = std::nullopt);

} // namespace kelvora
