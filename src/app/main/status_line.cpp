/*
 * Builds the status bar's message panel, an icon beside a plain-text label, and shows messages
 * filtered and blinked as the preferences say. Show drops a message whose kind is switched off;
 * otherwise it sets the icon and text and remembers the kind. BlinkStep, called by the owner on
 * each step, alternates that kind's icon with the blank one when the kind's blink preference is
 * on.
 */
#include "app/main/status_line.h"

#include "core/settings/preferences.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QWindow>

namespace kelvora {

TStatusLine::TStatusLine(QStatusBar *bar, const TPreferences &preferences, QWidget *window)
    : QObject(window)
    , Bar(bar)
    , Prefs(preferences)
    , Window(window)
{
    auto *panel = new QFrame(bar);
    panel->setObjectName(QStringLiteral("MessagePanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(3, 0, 3, 0);
    layout->setSpacing(4);
    Icon = new QLabel(panel);
    Icon->setObjectName(QStringLiteral("StatusIcon"));
    Icon->setFixedSize(16, 16);
    TextLabel = new QLabel(panel);
    TextLabel->setObjectName(QStringLiteral("StatusText"));
    // Messages are shown as text, never read as markup.
    TextLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(Icon);
    layout->addWidget(TextLabel, 1);
    // Stretch 1 lets the panel take the bar's spare width.
    bar->addWidget(panel, 1);
}

QString TStatusLine::Text() const
{
    return TextLabel->text();
}

void TStatusLine::Show(const QString &message, TStatusKind kind)
{
    switch (kind) {
    case TStatusKind::Information:
        // A message that is filtered out leaves the earlier text and ShownKind in place.
        if (!Prefs.ShowInfo)
            return;
        break;
    case TStatusKind::Warning:
        if (!Prefs.ShowWarn)
            return;
        break;
    case TStatusKind::Error:
        if (!Prefs.ShowErr)
            return;
        break;
    case TStatusKind::Search:
        if (!Prefs.ShowSearch)
            return;
        break;
    // None always passes, so an empty message with None clears the line.
    case TStatusKind::None:
        break;
    }
    Icon->setPixmap(Icons.Icon(kind));
    TextLabel->setText(message);
    // At once while long work keeps the event loop away; before the window is
    // on screen that would only paint it twice.
    if (Window->windowHandle() && Window->windowHandle()->isExposed())
        Bar->repaint();
    // BlinkStep reads this to choose the preference and the icon.
    ShownKind = kind;
}

void TStatusLine::BlinkStep()
{
    // None keeps blinks true, but it then swaps the blank icon for itself, so nothing visible
    // changes.
    bool blinks = true;
    switch (ShownKind) {
    case TStatusKind::Information:
        blinks = Prefs.InfoBlink;
        break;
    case TStatusKind::Warning:
        blinks = Prefs.WarnBlink;
        break;
    case TStatusKind::Error:
        blinks = Prefs.ErrorBlink;
        break;
    case TStatusKind::Search:
        blinks = Prefs.SearchBlink;
        break;
    case TStatusKind::None:
        break;
    }
    if (!blinks)
        return;
    // With Blink false, a step sets it to true and shows the kind's icon; the next step sets it
    // back and shows the blank icon.
    const bool wasOn = Blink;
    Blink = !Blink;
    Icon->setPixmap(wasOn ? Icons.Icon(TStatusKind::None) : Icons.Icon(ShownKind));
}

} // namespace kelvora
