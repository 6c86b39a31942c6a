#pragma once

#include <QObject>

#include <functional>

class QTimer;
class QWidget;

namespace kelvora {

class TAboutForm;
class TCommandRegistry;
struct TPreferences;

// Help > About Kelvora and Tip of the Day, and the tip shown once after
// start-up while "Show tips at startup" is on.
class TAboutCommands final : public QObject
{
public:
    // `aboutDialog` builds the About window on first use.
    TAboutCommands(TCommandRegistry &registry, TPreferences &preferences,
                   std::function<TAboutForm *()> aboutDialog, QWidget *parent);

    // Starts the short wait after which the tip of the day shows (object
    // name "TipTimer").
    void StartTipTimer();

private:
    void AboutKelvoraClick();
    // Help > Tip of the Day: the tips at any time, whatever "Show tips at
    // startup" says; the dialog's check box sets that preference.
    void TipOfTheDayClick();
    void TipTimerTimer();

    TPreferences &Prefs;
    std::function<TAboutForm *()> AboutDialog;
    QWidget *Parent;
    QTimer *TipTimer;
};

} // namespace kelvora
