#pragma once

#include "app/main/status_line.h"
#include "core/views/view_rows.h"

#include <QObject>

#include <functional>

class QWidget;

namespace kelvora {

class TCommandRegistry;
class TLeagueSession;
class TLeagueViews;
class TSearchForm;
struct TPreferences;

// What the View and Search menus do: which view is
// shown, the statistics header on or off, and finding rows in the views.
class TViewCommands final : public QObject
{
    Q_OBJECT

public:
    // What the window does for these commands: shows a view with its frame
    // (the view buttons, the menus), the statistics header, a status message.
    struct TFrame
    {
        std::function<void(TViewKind)> SwitchTo;
        std::function<void(bool)> ShowStatistics;
        std::function<void(const QString &, TStatusKind)> ShowStatus;
        // The commands' enabled state depends on what changed.
        std::function<void()> CommandsChanged;
    };

    // `searchForm` is the Find window, built by the window.
    TViewCommands(TCommandRegistry &registry, const TLeagueSession &session, TLeagueViews &views,
                  TPreferences &preferences, std::function<TSearchForm &()> searchForm,
                  TFrame frame, QWidget *parent);

    // The number of the search result shown (0: none), which the commands'
    // state reads.
    int SearchResult() const { return CurrentResult; }
    // The results name rows that are gone (new rows, another league).
    void ForgetSearchResults();

private:
    void TeamsViewClick();
    void ScoresViewClick();
    void ForecastsViewClick();
    // Qt inverts the check mark of a checkable action before the handler runs.
    void LeagueStatisticsCheckClick();
    void FindMenuClick();
    void FindNextMenuClick();
    void ShowSearchResult(int n);

    TCommandRegistry &Registry;
    const TLeagueSession &Session;
    TLeagueViews &Views;
    TPreferences &Prefs;
    std::function<TSearchForm &()> Search;
    int CurrentResult = 0;
    TFrame Frame;
    QWidget *Parent;
};

} // namespace kelvora
