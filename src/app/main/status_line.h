#pragma once

#include "app/main/status_icons.h"

#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;

namespace kelvora {

struct TPreferences;

// Kinds of status line messages.
enum class TStatusKind
{
    Information = 0,
    Warning = 1,
    Error = 2,
    Search = 3,
    None = 4,
};

// The main window's message panel: an icon for the kind of message and its
// text. The preferences say which kinds are shown and which blink.
class TStatusLine final : public QObject
{
public:
    // Adds the panel to `bar`; `window` is the window the bar belongs to.
    TStatusLine(QStatusBar *bar, const TPreferences &preferences, QWidget *window);

    // Shows the message unless the preferences hide its kind.
    void Show(const QString &message, TStatusKind kind);
    QString Text() const;
    TStatusKind Kind() const { return ShownKind; }
    // Whether the icon is on in its blinking.
    bool BlinkPhase() const { return Blink; }
    // One step of the icon's blinking (every half second).
    void BlinkStep();
    // The kinds' icons, each drawn when first shown.
    const TStatusIcons &IconSet() const { return Icons; }

private:
    QStatusBar *Bar;
    const TPreferences &Prefs;
    QWidget *Window;
    QLabel *Icon = nullptr;
    QLabel *TextLabel = nullptr;
    TStatusIcons Icons;
    TStatusKind ShownKind = TStatusKind::None;
    bool Blink = true;
};

} // namespace kelvora
