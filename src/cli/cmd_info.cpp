#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/league/league_stats.h"
#include "core/text/json_text.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kelvora::cli {
namespace {

QString EntryKind(const TMatchEntry &entry)
{
    if (entry.IsForecast())
        return QStringLiteral("forecast");
    return entry.IsPlayed() ? QStringLiteral("played") : QStringLiteral("partial");
}

QJsonArray TeamsJson(const TLeague &league)
{
    QJsonArray teams;
    for (int k = 1; k <= league.TeamCount; ++k) {
        const TTeamEntry &team = league.Teams[k];
        teams.append(QJsonObject {
            { QStringLiteral("number"), k },
            { QStringLiteral("name"), team.Name },
            { QStringLiteral("position"), team.Position },
            { QStringLiteral("wins"), team.Wins },
            { QStringLiteral("draws"), team.Draws },
            { QStringLiteral("losses"), team.Losses },
            { QStringLiteral("points"), team.Points },
            { QStringLiteral("rating"), team.Rating },
        });
    }
    return teams;
}

// Written straight out, not built as a QJsonObject per entry: with 3600 entries
// building them would cost more than all the rest. Keys in ascending order.
void WriteEntries(TJsonWriter &json, const TMatchList &matches)
{
    json.BeginArray();
    for (const TMatchEntry &e : matches) {
        json.BeginObject();
        json.Key("away");
        json.Value(e.AwayTeam);
        json.Key("awayGoals");
        json.Value(e.AwayGoals);
        json.Key("awayWinPct");
        json.Value(e.AwayWinPct);
        json.Key("day");
        json.Value(e.Day);
        json.Key("drawPct");
        json.Value(e.DrawPct);
        json.Key("home");
        json.Value(e.HomeTeam);
        json.Key("homeGoals");
        json.Value(e.HomeGoals);
        json.Key("homeWinPct");
        json.Value(e.HomeWinPct);
        json.Key("kind");
        json.Value(EntryKind(e));
        json.Key("month");
        json.Value(e.Month);
        json.Key("ratingDiff");
        json.Value(e.RatingDiff);
        json.Key("round");
        json.Value(e.Round);
        json.Key("tail");
        json.Value(e.TailValue);
        json.Key("year");
        json.Value(e.Year);
        json.EndObject();
    }
    json.EndArray();
}

QJsonObject StatsJson(const TLeague &league, const TMatchList &matches)
{
    TLeagueStats stats;
    ComputeLeagueStats(league, matches, stats);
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

int RunInfo(const QStringList &args)
{
    const TArguments arguments(args, {}, {});
    const QString input = arguments.RequirePositional(1, 0, QStringLiteral("league file name"));
    const TOpenedLeague opened = OpenLeague(input);
    const TLeague &league = opened.League;

    const QJsonValue picture = opened.Picture.isNull()
        ? QJsonValue(QJsonValue::Null)
        : QJsonValue(QJsonObject { { QStringLiteral("width"), opened.Picture.width() },
                                   { QStringLiteral("height"), opened.Picture.height() } });
    TJsonWriter json;
    json.BeginObject();
    json.Key("description");
    json.Value(league.Description);
    json.Key("download");
    json.Value(QJsonObject { { QStringLiteral("day"), league.DownloadDay },
                             { QStringLiteral("month"), league.DownloadMonth },
                             { QStringLiteral("year"), league.DownloadYear } });
    json.Key("editedAfterDownload");
    json.Value(league.EditedAfterDownload);
    json.Key("entries");
    WriteEntries(json, opened.Matches);
    json.Key("name");
    json.Value(league.Name);
    json.Key("noDraws");
    json.Value(league.NoDraws);
    json.Key("picture");
    json.Value(picture);
    json.Key("points");
    json.Value(QJsonObject { { QStringLiteral("win"), league.WinPoints },
                             { QStringLiteral("draw"), league.DrawPoints },
                             { QStringLiteral("lose"), league.LosePoints } });
    json.Key("stats");
    json.Value(StatsJson(league, opened.Matches));
    json.Key("teams");
    json.Value(TeamsJson(league));
    json.Key("updateId");
    json.Value(league.UpdateId);
    json.EndObject();
    PrintJson(json);
    return 0;
}

} // namespace kelvora::cli
