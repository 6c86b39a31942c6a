#pragma once

#include <cstddef>

namespace kelvora {

// Every command of the main window's menus. Each is registered once, by the
// window or by its area's commands object, with its object name, text,
// shortcut, enable rule and handler (command_registry.h).
enum class TCommand : std::size_t
{
    NewLeague,
    OpenLeague,
    SaveLeague,
    SaveAsLeague,
    CloseLeague,
    UpdateNow,
    ExportTeams,
    ExportScores,
    ExportForecasts,
    ImportLeague,
    ExitApplication,
    LeagueSetup,
    AddTeam,
    EditTeam,
    DeleteTeam,
    SelectAll,
    Preferences,
    TeamsView,
    ScoresView,
    ForecastsView,
    LeagueStatistics,
    Find,
    FindNext,
    CompareTeams,
    ForecastMain,
    Unforecast,
    Goals,
    ScoreStatistics,
    History,
    ForecastPopup,
    ForecastsCompare,
    AddForecast,
    EditForecast,
    DeleteForecast,
    HelpContents,
    TechnicalSupport,
    FrequentlyAskedQuestions,
    LicenseAgreement,
    KelvoraWeb,
    AboutKelvora,
    TipOfTheDay,
    // Editing: undo and redo, the Teams and Scores views' popup menus.
    Undo,
    Redo,
    EditTeamPopup,
    AddTeamPopup,
    DeleteTeamPopup,
    ScoresCompare,
    AddScore,
    EditScore,
    DeleteScore,
    // The charts of the Analysis > History submenu.
    FormHistory,
    WinsHistory,
    DrawsHistory,
    LossesHistory,
    GoalDifferenceHistory,
    StandingsHistory,
    // Forecast insight: why a forecast, how good the forecasts were.
    WhyForecast,
    ForecastAccuracy,
    // The score model's columns in the Forecasts view.
    ModelForecast,
    // Odds and value: the odds columns, tips, the betting record, the strategy.
    OddsView,
    MarkTip,
    RemoveTip,
    BettingRecord,
    ValueStrategy,
};

inline constexpr std::size_t CommandCount = std::size_t(TCommand::ValueStrategy) + 1;

} // namespace kelvora
