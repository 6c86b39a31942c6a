#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/forecast/match_forecast.h"
#include "core/league/league_file.h"
#include "core/model/score_model.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <map>
#include <optional>

namespace kelvora::cli {
namespace {

QJsonObject ForecastJson(int index, const TMatchEntry &e, const TForecastResult &result)
{
    return QJsonObject {
        { QStringLiteral("index"), index },
        { QStringLiteral("round"), e.Round },
        { QStringLiteral("home"), e.HomeTeam },
        { QStringLiteral("away"), e.AwayTeam },
        { QStringLiteral("homeWinPct"), e.HomeWinPct },
        { QStringLiteral("drawPct"), e.DrawPct },
        { QStringLiteral("awayWinPct"), e.AwayWinPct },
        { QStringLiteral("tally"),
          QJsonObject { { QStringLiteral("home"), result.Tally.HomeVotes },
                        { QStringLiteral("draw"), result.Tally.DrawVotes },
                        { QStringLiteral("away"), result.Tally.AwayVotes } } },
        { QStringLiteral("profileRow"), result.ProfileRow },
        { QStringLiteral("noReferenceData"), result.NoReferenceData },
    };
}

QJsonObject ModelJson(const TModelFit &fit, const TMatchEntry &e)
{
    const TModelOutcome p = ForecastWithModel(fit, e.HomeTeam, e.AwayTeam).Probabilities;
    return QJsonObject { { QStringLiteral("home"), p[0] },
                         { QStringLiteral("draw"), p[1] },
                         { QStringLiteral("away"), p[2] } };
}

void PrintNote(const QString &text)
{
    std::fprintf(stderr, "kelvora-cli: %s\n", text.toLocal8Bit().constData());
}

} // namespace

int RunForecast(const TArguments &arguments)
{
    const QString input = arguments.RequirePositional(1, 0, QStringLiteral("league file name"));
    const bool all = arguments.Has(QStringLiteral("--all"));
    const bool recalculate = arguments.Has(QStringLiteral("--recalculate"));
    if (all && recalculate)
        throw EUsage(QStringLiteral("give either --all or --recalculate"));
    const QString output = arguments.Value(QStringLiteral("--output"));
    if (arguments.Has(QStringLiteral("--output")) && output.isEmpty())
        throw EUsage(QStringLiteral("the output file name is empty"));

    TOpenedLeague opened = OpenLeague(input);
    std::optional<TModelFit> fit;
    if (arguments.Has(QStringLiteral("--model")) || arguments.Has(QStringLiteral("--model-file")))
        fit = FitScoreModel(opened.League, opened.Matches, ModelConstantsOption(arguments));

    const QString reference
        = arguments.Value(QStringLiteral("--reference"), DefaultReferenceDataPath());
    THistoryAccess history;
    const TLoaded<TReferenceLoadSummary> loaded = history.LoadReferenceData(reference);
    if (!loaded)
        throw EKelvora(loaded.Error().Text());
    if (!loaded->Warning.isEmpty())
        PrintNote(loaded->Warning);
    const TProfileTable profiles;

    // Entries are reported by their place from the head of the list.
    std::map<const TMatchEntry *, int> indexOf;
    int index = 0;
    for (const TMatchEntry &e : opened.Matches)
        indexOf[&e] = index++;

    QJsonArray touched;
    int noData = 0;
    auto report = [&](const TMatchEntry &e, const TForecastResult &result) {
        QJsonObject forecast = ForecastJson(indexOf.at(&e), e, result);
        if (fit)
            forecast.insert(QStringLiteral("model"), ModelJson(*fit, e));
        touched.append(forecast);
        noData += result.NoReferenceData ? 1 : 0;
    };
    if (recalculate) {
        ForecastAll(history, profiles, opened.League, opened.Matches, nullptr, report);
    } else {
        for (TMatchEntry &e : opened.Matches) {
            if (!e.IsForecast() || (!all && e.HasPercentages()))
                continue;
            report(e, ForecastEntry(history, profiles, opened.League, opened.Matches, e));
        }
    }
    if (noData > 0)
        PrintNote(QStringLiteral("%1 of %2 entries got no forecast: no reference data.")
                      .arg(noData)
                      .arg(touched.size()));

    if (!output.isEmpty()) {
        // As the program's Save: forecasting is an edit of the league.
        opened.League.EditedAfterDownload = !touched.isEmpty();
        WriteLeagueOutput(opened.League, opened.Matches, opened.Picture, output);
    }
    // Standard output holds the league file alone when it is the output.
    if (!IsStandardOutput(output))
        PrintJson(touched);
    return 0;
}

} // namespace kelvora::cli
