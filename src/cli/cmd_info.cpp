/*
 * Implements the info command: it opens a league and prints it as one JSON object holding its
 * settings, download date, picture size, points, statistics, teams and every match entry. The
 * top-level object and the entries are written field by field through TJsonWriter in ascending key
 * order. The smaller parts are built as QJsonObject or QJsonArray values and passed as single
 * fields.
 */
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/league/league_stats.h"
#include "core/text/json_text.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kelvora::cli {
namespace {

// Forecast is checked first; any other entry is played, or partial when IsPlayed is false.
QString EntryKind(const TMatchEntry &entry)
{
    if (entry.IsForecast())
        return QStringLiteral("forecast");
    return entry.IsPlayed() ? QStringLiteral("played") : QStringLiteral("partial");
}

QJsonArray TeamsJson(const TLeague &league)
{
    QJsonArray teams;
    // Teams are numbered from 1, so Teams[0] is never listed; for TeamCount 3 the numbers are 1, 2
    // and 3.
    for (int k = 1; k <= league.TeamCount; ++k) {
        const TTeamEntry &team = league.Teams[k];
        teams.append(QJsonObject {
            { QStringLiteral("number"), k },
            { QStringLiteral("name"), team.Name },
            { QStringLiteral("position"), team.Position },
            { QStringLiteral("wins"), team.Wins },
            { QStringLiteral("draws"), team.Draws },
            { QStringLiteral("losses"), team.Losses },
            { QStringLiteral("points"), qint64(team.Points) },
            { QStringLiteral("rating"), team.Rating },
        });
    }
    return teams;
}

// Written straight out, not built as a QJsonObject per entry: with 3600 entries
// building them would cost more than all the rest. Keys in ascending order.
void WriteEntries(TJsonWriter &json, const TMatchList &matches)
{
    // Every entry, whatever its kind, gets the same fourteen fields in the same order.
    json.BeginArray();
    for (const TMatchEntry &e : matches) {
        json.BeginObject();
        json.Field("away", e.AwayTeam);
        json.Field("awayGoals", e.AwayGoals);
        json.Field("awayWinPct", e.AwayWinPct);
        json.Field("day", e.Day);
        json.Field("drawPct", e.DrawPct);
        json.Field("home", e.HomeTeam);
        json.Field("homeGoals", e.HomeGoals);
        json.Field("homeWinPct", e.HomeWinPct);
        json.Field("kind", EntryKind(e));
        json.Field("month", e.Month);
        json.Field("ratingDiff", e.RatingDiff);
        json.Field("round", e.Round);
        json.Field("tail", e.TailValue);
        json.Field("year", e.Year);
        json.EndObject();
    }
    json.EndArray();
}

QJsonObject StatsJson(const TLeagueStats &stats)
{
    // Goal total counts and top scores keep the order in which the stats hold them.
    QJsonArray totals;
    for (const quint16 count : stats.GoalTotalCounts)
        totals.append(count);
    QJsonArray scores;
    for (const auto &score : stats.TopScores) {
        scores.append(QJsonObject { { QStringLiteral("text"), score.ScoreText },
                                    { QStringLiteral("count"), score.ScoreCount } });
    }
    return QJsonObject {
        { QStringLiteral("playedCount"), stats.PlayedCount },
        { QStringLiteral("lastRound"), stats.LastRound },
        { QStringLiteral("homeWinCount"), stats.HomeWinCount },
        { QStringLiteral("drawCount"), stats.DrawCount },
        { QStringLiteral("awayWinCount"), stats.AwayWinCount },
        { QStringLiteral("averageGoals"), stats.AverageGoals },
        { QStringLiteral("underCount"), stats.UnderCount },
        { QStringLiteral("overCount"), stats.OverCount },
        { QStringLiteral("goalTotalCounts"), totals },
        { QStringLiteral("topScores"), scores },
    };
}

} // namespace

int RunInfo(const TArguments &arguments)
{
    const QString input = arguments.RequirePositional(1, 0, QStringLiteral("league file name"));
    const TOpenedLeague opened = OpenLeague(input);
    const TLeague &league = opened.League;

    // A file without a picture gives null; otherwise only the picture's width and height are
    // reported.
    const QJsonValue picture = opened.Picture.isNull()
        ? QJsonValue(QJsonValue::Null)
        : QJsonValue(QJsonObject { { QStringLiteral("width"), opened.Picture.width() },
                                   { QStringLiteral("height"), opened.Picture.height() } });
    // Field calls must come in ascending key order, because the writer emits them as called.
    TJsonWriter json;
    json.BeginObject();
    json.Field("description", league.Description);
    json.Field("download",
               QJsonObject { { QStringLiteral("day"), league.DownloadDay },
                             { QStringLiteral("month"), league.DownloadMonth },
                             { QStringLiteral("year"), league.DownloadYear } });
    json.Field("editedAfterDownload", league.EditedAfterDownload);
    // The entries array is streamed into the same writer between editedAfterDownload and name,
    // which keeps the key order.
    json.Key("entries");
    WriteEntries(json, opened.Matches);
    json.Field("name", league.Name);
    json.Field("noDraws", league.NoDraws);
    json.Field("picture", picture);
    json.Field("points",
               QJsonObject { { QStringLiteral("win"), league.WinPoints },
                             { QStringLiteral("draw"), league.DrawPoints },
                             { QStringLiteral("lose"), league.LosePoints } });
    // The stats are those computed when the league was opened.
    json.Field("stats", StatsJson(opened.Stats));
    json.Field("teams", TeamsJson(league));
    json.Field("updateId", league.UpdateId);
    json.EndObject();
    PrintJson(json);
    return 0;
}

} // namespace kelvora::cli
