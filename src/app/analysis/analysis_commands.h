#pragma once

#include <QObject>

class QDialog;
class QMenu;
class QWidget;

namespace kelvora {

class TCommandRegistry;
class TCompareForm;
class TGoalsForm;
class TLeagueSession;
class TLeagueViews;
class TScoresForm;
struct TMatchEntry;
enum class THistoryChart;

// The Analysis menu's windows: Compare Teams (and the popup menus' Compare),
// Goals, Scores and the History charts. Each window is made on first use and
// kept; Enter and double click in the Teams and Scores views compare too.
class TAnalysisCommands final : public QObject
{
public:
    TAnalysisCommands(TCommandRegistry &registry, TLeagueSession &session, TLeagueViews &views,
                      QWidget *parent);

    // Compares the Teams view's two selected rows; nothing unless exactly two
    // are selected (Edit Team with two teams selected).
    void CompareSelectedTeams();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RegisterCommands();
    void CreateHistoryMenu();
    bool Idle() const;
    void CompareTeamsMenuClick();
    void ScoresCompareMenuClick();
    void ForecastsCompareMenuClick();
    void CompareEntry(const TMatchEntry *entry);
    void CompareTwoTeams(int teamA, int teamB);
    void GoalsMenuClick();
    void ScoreStatisticsMenuClick();
    // Opens the history window on `chart` for the selection of the view shown.
    void OpenHistory(THistoryChart chart);

    TCommandRegistry &Registry;
    TLeagueSession &Session;
    TLeagueViews &Views;
    QWidget *Parent;
    TCompareForm *CompareForm = nullptr;
    TGoalsForm *GoalsForm = nullptr;
    TScoresForm *ScoresForm = nullptr;
    QDialog *HistoryForm = nullptr;
    QMenu *HistorySubmenu = nullptr;
};

} // namespace kelvora
