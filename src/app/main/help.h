#pragma once

#include "app/help_topic.h"
#include "app/main/help_window.h"

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace kelvora {

// The resource path of topic N's page: in the language in use where it
// exists, else in English.
QString HelpTopicPath(int topic);

// Opens topic N in the help window and brings it to the front, usable while
// the modal dialog that asked for it stays open. A window that was closed
// opens beside the frame `beside` (a dialog that has closed and comes back
// there), else beside the active modal dialog, else beside the active window.
// Topic 0 is the start-up call: it does nothing, so that start-up does not
// build the help window (the first real topic does). A missing page shows
// nothing.
void ShowHelpTopic(THelpTopic topic, const QRect &beside = QRect());

// Raises the help window, if it is open, over the other windows and gives it
// the keyboard.
void BringHelpToFront();

// Closes the help window if it is open.
void CloseAllHelp();

// The help window, or null before the first topic is shown.
THelpForm *HelpWindow();

// Where a help window of frame size `size` goes next to the dialog whose frame
// is `dialog`, on the screen area `screen`: beside the dialog (on the right
// when it fits there), narrowed to no less than a readable width if need be;
// with no room beside the dialog, against the screen's edge on the side with
// more room; centred on the screen when there is no dialog. Always inside
// `screen` as far as the size allows.
QRect PlaceHelpWindow(const QRect &dialog, const QSize &size, const QRect &screen);

} // namespace kelvora
