#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/league/league_stats.h"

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

QJsonArray EntriesJson(const TMatchList &matches)
{
    QJsonArray entries;
    for (const TMatchEntry &e : matches) {
        entries.append(QJsonObject {
            { QStringLiteral("day"), e.Day },
            { QStringLiteral("month"), e.Month },
            { QStringLiteral("year"), e.Year },
            { QStringLiteral("round"), e.Round },
            { QStringLiteral("home"), e.HomeTeam },
            { QStringLiteral("away"), e.AwayTeam },
            { QStringLiteral("homeGoals"), e.HomeGoals },
            { QStringLiteral("awayGoals"), e.AwayGoals },
            { QStringLiteral("homeWinPct"), e.HomeWinPct },
            { QStringLiteral("drawPct"), e.DrawPct },
            { QStringLiteral("awayWinPct"), e.AwayWinPct },
            { QStringLiteral("ratingDiff"), e.RatingDiff },
            { QStringLiteral("tail"), e.TailValue },
            { QStringLiteral("kind"), EntryKind(e) },
        });
    }
    return entries;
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
    PrintJson(QJsonObject {
        { QStringLiteral("name"), league.Name },
        { QStringLiteral("description"), league.Description },
        { QStringLiteral("updateId"), league.UpdateId },
        { QStringLiteral("editedAfterDownload"), league.EditedAfterDownload },
        { QStringLiteral("noDraws"), league.NoDraws },
        { QStringLiteral("points"),
          QJsonObject { { QStringLiteral("win"), league.WinPoints },
                        { QStringLiteral("draw"), league.DrawPoints },
                        { QStringLiteral("lose"), league.LosePoints } } },
        { QStringLiteral("download"),
          QJsonObject { { QStringLiteral("day"), league.DownloadDay },
                        { QStringLiteral("month"), league.DownloadMonth },
                        { QStringLiteral("year"), league.DownloadYear } } },
        { QStringLiteral("picture"), picture },
        { QStringLiteral("teams"), TeamsJson(league) },
        { QStringLiteral("entries"), EntriesJson(opened.Matches) },
        { QStringLiteral("stats"), StatsJson(league, opened.Matches) },
    });
    return 0;
}

} // namespace kelvora::cli
