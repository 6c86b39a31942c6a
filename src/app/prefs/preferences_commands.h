#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace kelvora {

class TCommandRegistry;
class TDesktopIntegration;
class TLeagueViews;
class TPreferencesForm;
struct TPreferences;

// Edit > Preferences, and bringing the desktop's autostart entry and league
// file type in line with the preferences.
class TPreferencesCommands final : public QObject
{
    Q_OBJECT

public:
    // `dialog` builds the Preferences window on first use; `applied` runs
    // after the dialog closes, for what the window draws from the
    // preferences (the data font, the status line). `integration` may be
    // null: the desktop's files are then left alone.
    TPreferencesCommands(TCommandRegistry &registry, TPreferences &preferences, TLeagueViews &views,
                         TDesktopIntegration *integration,
                         std::function<TPreferencesForm *()> dialog, std::function<void()> applied,
                         QWidget *parent);

    // Brings autostart and the league file type in line with the preferences;
    // a failure shows its message and the preference keeps its value. The
    // tray switch needs nothing: minimizing reads MinToTray.
    void ApplySystemIntegration();

private:
    void PreferencesMenuClick();

    TPreferences &Prefs;
    TLeagueViews &Views;
    TDesktopIntegration *Integration;
    std::function<TPreferencesForm *()> Dialog;
    std::function<void()> Applied;
    QWidget *Parent;
};

} // namespace kelvora
