#pragma once

#include "app/main/commands.h"
#include "core/views/view_rows.h"

#include <QKeyCombination>
#include <QObject>

#include <array>
#include <functional>

class QAction;
class QWidget;

namespace kelvora {

class TLeagueSession;

// What the enable rules read: the window's state at the moment the commands
// are brought up to date.
struct TCommandState
{
    const TLeagueSession *Session = nullptr;
    bool Open = false;
    // Neither the Forecast command nor a web update holds the league.
    bool Idle = true;
    TViewKind Shown = TViewKind::Teams;
    // The selected rows of each view, shown or not; none without a league.
    std::array<int, 3> Selected {};
    // The search result the window is on; 0: none.
    int SearchResult = 0;
    // Some selected Forecasts row's entry has no forecast.
    bool AnySelectedUnforecast = false;
    // No selected Forecasts row's entry has a forecast.
    bool NoSelectedForecast = true;

    int SelectedIn(TViewKind kind) const;
    // A view's selection counts here only while that view is the one shown.
    int SelectedInShown(TViewKind kind) const;
    int TeamCount() const;
    bool Editable() const { return Open && Idle; }
};

// Whether a command can act now; null: always.
using TEnableRule = bool (*)(const TCommandState &);

// The rules many commands share: neither the Forecast command nor a web update
// holds the league; a league is open; both.
bool WhenIdle(const TCommandState &s);
bool WhenOpen(const TCommandState &s);
bool WhenEditable(const TCommandState &s);

// How a command shows in the menus and when it is enabled.
struct TCommandDefinition
{
    TCommand Id;
    // What tests and the menus find it by.
    const char *ObjectName;
    // Untranslated; translated in the context given at registration.
    const char *Text;
    QKeyCombination Shortcut {};
    TEnableRule Enabled = nullptr;
    bool Checkable = false;
    // An item of a view's popup menu: its key is shown there and works while
    // the menu is open; the main menu's item with the same key acts otherwise.
    bool InPopup = false;
};

// Every command of the main window, registered by id by the objects that
// handle them. The window builds its menus from the actions and brings their
// enabled state up to date through `Update`, so a shortcut acts exactly when
// its menu item would; it also tells the commands of its start-up and of
// changed preferences.
class TCommandRegistry final : public QObject
{
    Q_OBJECT

public:
    using TStateSource = std::function<TCommandState()>;

    // The actions belong to `owner`, whose menus and shortcuts show them.
    TCommandRegistry(QWidget *owner, TStateSource state);

    // Makes the command's action; `handler` runs when it is triggered (none:
    // an item that only opens a submenu). Each command is registered once.
    QAction *Register(const char *context, const TCommandDefinition &definition,
                      std::function<void()> handler = {});
    QAction *Action(TCommand id) const { return Actions[std::size_t(id)]; }
    // The action with this object name; null when there is none.
    QAction *Action(const QString &objectName) const;
    // Every command has been registered.
    bool Complete() const;
    TCommandState State() const { return Source(); }
    // Runs every command's enable rule on the window's state now.
    void Update();

signals:
    // The preferences were loaded at start-up or changed in the Preferences
    // dialog: commands that show one take it up.
    void PreferencesApplied();
    // The start-up is over (the last league opened, if any): a command's
    // start-up warning now stays in the status line.
    void StartupFinished();

private:
    QWidget *Owner;
    TStateSource Source;
    std::array<QAction *, CommandCount> Actions {};
    std::array<TEnableRule, CommandCount> Rules {};
};

} // namespace kelvora
