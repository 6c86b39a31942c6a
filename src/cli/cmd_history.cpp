/*
 * Implements the history command: it computes one team's series over the league and prints them as
 * JSON written key by key through TJsonWriter, so the keys come out in a fixed ascending order.
 * Draw series are left out for leagues without draws, and points and position have only an overall
 * view.
 */
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/analysis/team_history.h"

namespace kelvora::cli {

namespace {

// Writes the series values as a plain JSON array of numbers.
void Values(TJsonWriter &json, const THistorySeries &series)
{
    json.BeginArray();
    for (double value : series.Values)
        json.Value(value);
    json.EndArray();
}

// The three views of one chart kind, keys in the order Qt would write them.
void Views(TJsonWriter &json, const char *name, const TTeamHistory &history, THistoryKind kind)
{
    json.Key(name);
    json.BeginObject();
    json.Key("away");
    Values(json, history.Of(kind, THistoryView::Away));
    json.Key("home");
    Values(json, history.Of(kind, THistoryView::Home));
    json.Key("overall");
    Values(json, history.Of(kind, THistoryView::Overall));
    json.EndObject();
}

void OverallOnly(TJsonWriter &json, const char *name, const THistorySeries &series)
{
    json.Key(name);
    json.BeginObject();
    json.Key("overall");
    Values(json, series);
    json.EndObject();
}

} // namespace

int RunHistory(const TArguments &arguments)
{
    const QString input = arguments.RequirePositional(1, 0, QStringLiteral("league file name"));
    // --team is checked before the file is opened.
    if (!arguments.Has(QStringLiteral("--team")))
        throw EUsage(QStringLiteral("history needs --team"));
    const TOpenedLeague opened = OpenLeague(input);
    // A league with no teams is rejected because the --team range below would be 1..0.
    if (opened.League.TeamCount == 0)
        throw EKelvora(QStringLiteral("The league %1 has no teams.").arg(input));
    // Team numbers start at 1 and are capped at MaxTeams even when TeamCount is larger; in a
    // 20-team league, 1 through 20 are accepted.
    const int team = arguments.IntValue(QStringLiteral("--team"), 1,
                                        std::min<int>(opened.League.TeamCount, MaxTeams));
    const TTeamHistory history = ComputeTeamHistory(opened.League, opened.Matches, team);

    // Keys in ascending order, as every other command's JSON.
    TJsonWriter json;
    json.BeginObject();
    json.Key("series");
    json.BeginObject();
    // Leaving draws out keeps the remaining keys in ascending order, since draws sorts first.
    if (!opened.League.NoDraws)
        Views(json, "draws", history, THistoryKind::Draws);
    Views(json, "form", history, THistoryKind::Form);
    Views(json, "goalDifference", history, THistoryKind::GoalDifference);
    Views(json, "losses", history, THistoryKind::Losses);
    OverallOnly(json, "points", history.Points);
    OverallOnly(json, "position", history.Position);
    Views(json, "wins", history, THistoryKind::Wins);
    json.EndObject();
    json.Field("team", team);
    // valueCount is taken from the overall wins series.
    json.Field("valueCount", history.Of(THistoryKind::Wins, THistoryView::Overall).ValueCount);
    json.EndObject();
    PrintJson(json);
    return 0;
}

} // namespace kelvora::cli
