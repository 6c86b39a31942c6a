/*
 * Numbers the help pages the program can open; TopicNumber turns a topic into the N of
 * help/topic-N.html. The values are the page names, so changing one sends the program to another
 * page. The list has gaps: no entry uses 6, 45 to 48, 68 to 89 or 95.
 */
#pragma once

#include <QtGlobal>

namespace kelvora {

// Every help page the program opens, by its number: help/topic-N.html.
// tools/check_help.py reads this list, so one entry per line, "Name = N,".
enum class THelpTopic : quint16
{
    // The underlying type is quint16, so any value must lie in 0 to 65535.
    Welcome = 0,
    LeagueSetup = 1,
    HelpContents = 2,
    TechnicalSupport = 3,
    FrequentlyAskedQuestions = 4,
    LicenseAgreement = 5,
    AddTeam = 7,
    RenameTeam = 8,
    OpenLeague = 9,
    DeleteScores = 10,
    EditScore = 11,
    AddScore = 12,
    AddForecast = 13,
    EditForecast = 14,
    Search = 15,
    CompareTeams = 16,
    GeneralPreferences = 17,
    FontPreferences = 18,
    ConfirmationPreferences = 19,
    ForecastPreferences = 20,
    AssistancePreferences = 21,
    RecalculateForecasts = 22,
    SaveLeague = 23,
    ExportView = 24,
    DeleteTeams = 25,
    DeleteForecasts = 26,
    LeagueNotLoaded = 27,
    PreferencesNotSaved = 28,
    PreferencesNotLoaded = 29,
    RecentLeagueMissing = 30,
    UnsavedChanges = 31,
    NothingFound = 32,
    InvalidHomeScore = 33,
    InvalidHomeForecastScore = 34,
    InvalidAwayScore = 35,
    InvalidAwayForecastScore = 36,
    InvalidRound = 37,
    DuplicateMatch = 38,
    LeagueNameMissing = 39,
    InvalidWinPoints = 40,
    InvalidLosePoints = 41,
    InvalidDrawPoints = 42,
    TeamNameMissing = 43,
    DuplicateTeamName = 44,
    GoalStatistics = 49,
    ScoreStatistics = 50,
    HistoryCharts = 51,
    AutoLaunchNotChanged = 52,
    AssociationNotChanged = 53,
    AdvancedPreferences = 54,
    DrawsNotPermitted = 55,
    UpdateModifiedLeague = 56,
    LeagueUpToDate = 57,
    WebUpdateFailed = 58,
    WebUpdatePreferences = 59,
    DataFileMissing = 60,
    SoftwareUpdateAvailable = 61,
    NetworkPreferences = 62,
    SoftwareUpdateCheckFailed = 63,
    NoSoftwareUpdates = 64,
    ImportCSV = 65,
    InputFileNotOpened = 66,
    ImportLineMalformed = 67,
    WhyForecast = 90,
    ForecastAccuracy = 91,
    OddsView = 92,
    BettingRecord = 93,
    ValueStrategy = 94,
    TeamAliasPreferences = 96,
};

// The page number, as help/topic-N.html and the help window's links name it.
constexpr int TopicNumber(THelpTopic topic)
{
    // A plain cast keeps the number unchanged, since every quint16 fits in an int: OddsView gives
    // 92, so help/topic-92.html.
    return static_cast<int>(topic);
}

} // namespace kelvora
