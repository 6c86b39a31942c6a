/*
 * Implements the forecast command: it opens a league in a session, forecasts chosen entries from
 * reference data, prints a JSON array with one object per forecast entry and can save the changed
 * league. Without --recalculate, it forecasts only forecast entries that lack percentages, or all
 * forecast entries with --all; with --recalculate, the session's recalculation picks the entries.
 * Each forecast result goes through one reporting lambda. When a model was fitted before the
 * forecasts ran, that lambda also adds the model's probabilities.
 */
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/forecast/match_forecast.h"
#include "core/league/league_file.h"
#include "core/model/score_model.h"
#include "core/session/league_session.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <map>
#include <optional>

namespace kelvora::cli {
namespace {

// Reads the percentages from the entry itself, as they stand when the report lambda runs after
// that entry was forecast; the tally and profile row come from the result.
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
    // Only the three outcome probabilities are reported here, not the score grid.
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
    // The two modes pick entries differently, so giving both options is refused.
    if (all && recalculate)
        throw EUsage(QStringLiteral("give either --all or --recalculate"));
    const QString output = arguments.Value(QStringLiteral("--output"));
    if (arguments.Has(QStringLiteral("--output")) && output.isEmpty())
        throw EUsage(QStringLiteral("the output file name is empty"));

    TLeagueSession session;
    session.OpenFile(input);
    std::optional<TModelFit> fit;
    if (WantsModel(arguments)) {
        // The previous-season option is applied to the session before fitting, because the fit
        // reads session.PreviousSeason().
        ApplyPreviousSeasonOption(arguments, session);
        fit = FitScoreModel(session.League(), session.Matches(), ModelConstantsOption(arguments),
                            MaxRound + 1, nullptr, session.PreviousSeason());
    }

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
    // Entries are keyed by address, so the session must not move them between this loop and the
    // reports; indexOf.at throws std::out_of_range for an address that is not in the map.
    int index = 0;
    for (const TMatchEntry &e : session.Matches())
        indexOf[&e] = index++;

    QJsonArray touched;
    int noData = 0;
    // Every forecast result passes through here in the order it is produced; noData counts the
    // results that had no reference data.
    auto report = [&](const TMatchEntry &e, const TForecastResult &result) {
        QJsonObject forecast = ForecastJson(indexOf.at(&e), e, result);
        if (fit)
            forecast.insert(QStringLiteral("model"), ModelJson(*fit, e));
        touched.append(forecast);
        noData += result.NoReferenceData ? 1 : 0;
    };
    if (recalculate) {
        session.RecalculateForecasts(history, profiles, report);
    } else {
        // The selection is fixed in a list of pointers before any entry is forecast.
        std::vector<const TMatchEntry *> entries;
        for (const TMatchEntry &e : session.Matches()) {
            if (e.IsForecast() && (all || !e.HasPercentages()))
                entries.push_back(&e);
        }
        // All forecasts of this run fall between BeginChange and EndChange as one change named
        // Forecast.
        session.BeginChange(QStringLiteral("Forecast"));
        for (const TMatchEntry *e : entries)
            report(*e, session.ForecastEntry(history, profiles, e));
        session.EndChange();
    }
    // With 2 of 10 reported entries lacking data, this prints "2 of 10 entries got no forecast: no
    // reference data."; touched.size() counts every reported entry.
    if (noData > 0)
        PrintNote(QStringLiteral("%1 of %2 entries got no forecast: no reference data.")
                      .arg(noData)
                      .arg(touched.size()));

    // An empty output, that is no --output, leaves the league unsaved.
    if (!output.isEmpty())
        SaveLeagueOutput(session, output);
    // Standard output holds the league file alone when it is the output.
    if (!IsStandardOutput(output))
        PrintJson(touched);
    return 0;
}

} // namespace kelvora::cli
