#pragma once

#include <QObject>

#include <functional>

class QString;
class QWidget;

namespace kelvora {

class TCommandRegistry;
class TLeagueSession;
class TLeagueViews;
struct TMatchEntry;
struct TPreferences;
enum class TStatusKind;
enum class TViewKind;

// What the editing commands ask of the window they work in.
struct TEditWindow
{
    // Says in the status line what a command did.
    std::function<void(const QString &message, TStatusKind kind)> ShowStatus;
    // The league's name, picture or draw rule may have changed (League Setup,
    // undo, redo): the header and the caption follow.
    std::function<void()> LeagueSetupChanged;
    // Shows or hides the Analysis menu.
    std::function<void(bool visible)> ShowAnalysisMenu;
    // Compares the Teams view's two selected rows (Edit with two teams selected).
    std::function<void()> CompareSelectedTeams;
};

// The Edit menu and the editing items of the views' popup menus: teams, score
// and forecast entries, League Setup, Select All, undo and redo; Enter and
// double click in the Teams view edit the team. Dialogs collect the input and
// the session makes the change, one undo step per command.
class TEditCommands final : public QObject
{
    Q_OBJECT

public:
    // Installs its filter on the Teams view: make it before the objects whose
    // filters must see the view's keys first (Enter with two teams compares).
    TEditCommands(TCommandRegistry &registry, TLeagueSession &session, TLeagueViews &views,
                  const TPreferences &preferences, TEditWindow window, QWidget *parent);

    // The Edit menu's and the Teams popup menu's texts for the view shown and
    // the selection; Undo and Redo name their step. Runs whenever the
    // commands are brought up to date.
    void UpdateCaptions();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RegisterCommands();
    bool CanEdit() const;
    void AddMenuClick();
    void EditMenuMClick();
    void DeleteMenuClick();
    void SelectAllClick();
    void AddTeamMenuClick();
    void EditTeamMenuClick();
    void DeleteTeamMenuClick();
    void TeamsListViewDblClick();
    void TeamsListViewKeyDown(int key);
    void AddScoreMenuClick();
    void EditScoreMenuClick();
    void DeleteScoreMenuClick();
    void AddForecastMenuClick();
    void EditForecastMenuClick();
    void DeleteForecastMenuClick();
    void AddEntryCommand(bool score);
    // The Edit Score / Edit Forecast dialog for the entry of `row` of `kind`'s
    // view, and the change it asks for. Returns whether the entry changed;
    // `after` is the entry as it now is (or was, when unchanged).
    bool EditEntryInDialog(TViewKind kind, int row, TMatchEntry &after);
    void DeleteEntriesCommand(TViewKind kind);
    void ShowAnalysisMenuAfterEdit(bool forecastCommand);
    void LeagueDataEditMenuClick();
    void UndoMenuClick();
    void RedoMenuClick();
    // After Undo or Redo: says which step it was.
    void ShowUndoStatus(const QString &message);
    void SessionDataRestored();

    TCommandRegistry &Registry;
    TLeagueSession &Session;
    TLeagueViews &Views;
    const TPreferences &Prefs;
    TEditWindow Window;
    QWidget *Parent;
};

} // namespace kelvora
