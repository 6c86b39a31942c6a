#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace kelvora {

class THistoryAccess;
class TLeagueSession;
class TMatchList;
class TProfileTable;
struct TLeague;
struct TMatchEntry;

// The charts the history window offers, with the numbers its menu items pass.
enum class THistoryChart
{
    Form = 1,
    Wins = 2,
    Draws = 3,
    Losses = 4,
    GoalDifference = 5,
    Standings = 6,
};

// The windows that draw charts, as the commands open them. They live in a
// module of their own (Qt Charts and OpenGL with them), loaded when the first
// of them opens, so that a start does without those libraries.
struct TChartWindows
{
    // The team history window, kept by its caller and shown again.
    QDialog *(*MakeHistory)(TLeagueSession &session, QWidget *parent);
    // Computes the teams' series (secondTeam 0: one team) and shows the window.
    void (*ShowHistory)(QDialog *history, int firstTeam, int secondTeam, THistoryChart chart);
    // Why This Forecast? for a forecast entry, modal.
    void (*ShowWhyForecast)(const TLeagueSession &session, const THistoryAccess &history,
                            const TProfileTable &profiles, const TMatchEntry &entry,
                            QWidget *parent);
    // Forecast Accuracy, modal.
    void (*ShowForecastAccuracy)(const TLeagueSession &session, const THistoryAccess &history,
                                 const TProfileTable &profiles, QWidget *parent);
    // The betting record, modal.
    void (*ShowBettingRecord)(const TLeague &league, const TMatchList &matches, QWidget *parent);
};

struct TChartWindowsLoad
{
    // Null when the module could not be loaded.
    const TChartWindows *Windows = nullptr;
    // Why, for the user.
    QString Error;
};

// The chart windows: built into a program that links them (the tests), else
// from the module beside the program or in its library folder, loaded once.
TChartWindowsLoad ChartWindows();

// ChartWindows(), or null after telling the user why.
const TChartWindows *LoadChartWindows(QWidget *mainWindow);

// Where the module is looked for after the built-in folders: for a program
// started from elsewhere than the module (the module's own test).
void AddChartModuleFolder(const QString &folder);

} // namespace kelvora

// The module's entry point.
extern "C" const kelvora::TChartWindows *kelvora_chart_windows();
