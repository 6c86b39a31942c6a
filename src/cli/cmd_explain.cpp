/*
 * Implements the explain command: it opens a league, picks one forecast entry by its --entry
 * index, loads reference data and replays that entry's forecast with TraceForecast, then prints
 * one JSON object that records each stage of the forecast. The helpers in the anonymous namespace
 * turn votes, team form, step kinds and model strengths into JSON pieces, and RunExplain assembles
 * them. The entry is checked before reference data is loaded, and TraceForecast runs only after
 * LoadReferenceData has filled the history it reads. When model output is requested, the score
 * model is fitted over the league and its view is added under the key model.
 */
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/forecast/match_forecast.h"
#include "core/forecast/reference_data.h"
#include "core/model/score_model.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <iterator>

namespace kelvora::cli {
namespace {

// Maps the three vote counts to home, draw and away keys; it serves the trace tally, each step's
// votes before and after, and the final votes.
QJsonObject VotesJson(const TVotes &votes)
{
    return QJsonObject { { QStringLiteral("home"), votes.HomeVotes },
                         { QStringLiteral("draw"), votes.DrawVotes },
                         { QStringLiteral("away"), votes.AwayVotes } };
}

// Describes one team's recent form as the trace saw it; played and winRate are derived from the
// stats by MatchesPlayed and WinRate, and the Results bytes are read as Latin-1 text.
QJsonObject FormJson(const TTeamStats &s)
{
    return QJsonObject {
        { QStringLiteral("played"), MatchesPlayed(s) },
        { QStringLiteral("winRate"), WinRate(s) },
        { QStringLiteral("winSequence"), s.WinSequence },
        { QStringLiteral("drawSequence"), s.DrawSequence },
        { QStringLiteral("lossSequence"), s.LossSequence },
        { QStringLiteral("sinceWin"), s.SinceWin },
        { QStringLiteral("results"), QString::fromLatin1(s.Results) },
    };
}

QString StepName(TForecastStepKind kind)
{
    switch (kind) {
    case TForecastStepKind::Profile:
        return QStringLiteral("profile");
    case TForecastStepKind::HomeWinRuns:
        return QStringLiteral("homeWinRuns");
    case TForecastStepKind::AwayWinRuns:
        return QStringLiteral("awayWinRuns");
    case TForecastStepKind::HomeLossRuns:
        return QStringLiteral("homeLossRuns");
    case TForecastStepKind::AwayLossRuns:
        return QStringLiteral("awayLossRuns");
    case TForecastStepKind::GoalRatios:
        return QStringLiteral("goalRatios");
    case TForecastStepKind::DrawSplit:
        return QStringLiteral("drawSplit");
    }
    // Reached only for a value that no case lists; such a step is then named by an empty string.
    return {};
}

QJsonObject StrengthJson(const TModelFit &fit, int team)
{
    return QJsonObject { { QStringLiteral("attack"), fit.Teams[std::size_t(team)].Attack },
                         { QStringLiteral("defence"), fit.Teams[std::size_t(team)].Defence },
                         { QStringLiteral("priorAttack"), fit.Prior[std::size_t(team)].Attack },
                         { QStringLiteral("priorDefence"), fit.Prior[std::size_t(team)].Defence } };
}

// What the trace window's model part shows: the fit of both teams, the
// probabilities and the grid of scores up to ExplainedGoals each.
QJsonObject ModelViewJson(const TModelFit &fit, int home, int away)
{
    // Caps the grid at 0..5 goals per side, so scores holds 6 rows of 6 values, with row h for the
    // home goals and column a for the away goals; forecast.Scores must be at least that large.
    constexpr int ExplainedGoals = 5;
    const TModelForecast forecast = ForecastWithModel(fit, home, away);
    // Turns the three probabilities into whole percentages for the Pct keys; the raw probabilities
    // are written beside them.
    const std::array<quint16, 3> percent = ModelPercentages(forecast.Probabilities);
    QJsonArray scores;
    for (int h = 0; h <= ExplainedGoals; ++h) {
        QJsonArray row;
        for (int a = 0; a <= ExplainedGoals; ++a)
            row.append(forecast.Scores[std::size_t(h)][std::size_t(a)]);
        scores.append(row);
    }
    return QJsonObject {
        { QStringLiteral("home"), forecast.Probabilities[0] },
        { QStringLiteral("draw"), forecast.Probabilities[1] },
        { QStringLiteral("away"), forecast.Probabilities[2] },
        { QStringLiteral("homeWinPct"), percent[0] },
        { QStringLiteral("drawPct"), percent[1] },
        { QStringLiteral("awayWinPct"), percent[2] },
        { QStringLiteral("homeGoals"), forecast.HomeGoals },
        { QStringLiteral("awayGoals"), forecast.AwayGoals },
        { QStringLiteral("homeTeam"), StrengthJson(fit, home) },
        { QStringLiteral("awayTeam"), StrengthJson(fit, away) },
        { QStringLiteral("intercept"), fit.Intercept },
        { QStringLiteral("homeAdvantage"), fit.HomeAdvantage },
        { QStringLiteral("matchesUsed"), fit.MatchesUsed },
        { QStringLiteral("usedPlaces"), fit.UsedPlaces },
        { QStringLiteral("usedPrevious"), fit.UsedPrevious },
        { QStringLiteral("previousMatchesUsed"), fit.PreviousMatchesUsed },
        { QStringLiteral("scores"), scores },
    };
}

} // namespace

int RunExplain(const TArguments &arguments)
{
    // The league file name and --entry are both checked before the file is opened, so a usage
    // error costs no file reading.
    const QString input = arguments.RequirePositional(1, 0, QStringLiteral("league file name"));
    if (!arguments.Has(QStringLiteral("--entry")))
        throw EUsage(QStringLiteral("give the entry to explain with --entry K"));

    const TOpenedLeague opened = OpenLeague(input, &arguments);
    // An empty list is rejected here because the --entry range below would otherwise be 0..-1.
    if (opened.Matches.empty())
        throw EKelvora(QStringLiteral("The league %1 has no match entries.").arg(input));
    // Limits --entry to 0..size-1; with 10 entries that is 0 through 9, counted from the head of
    // the list.
    const int index
        = arguments.IntValue(QStringLiteral("--entry"), 0, int(opened.Matches.size()) - 1);
    // std::advance walks from the head of the list, which works for any iterator kind.
    auto entry = opened.Matches.begin();
    std::advance(entry, index);
    // Played and partial entries hold no forecast to trace, so only forecast entries get past this
    // check.
    if (!entry->IsForecast())
        throw EKelvora(
            QStringLiteral(
                "Entry %1 holds a score; only forecast entries have a forecast to explain.")
                .arg(index));

    const QString reference
        = arguments.Value(QStringLiteral("--reference"), DefaultReferenceDataPath());
    THistoryAccess history;
    const TLoaded<TReferenceLoadSummary> loaded = history.LoadReferenceData(reference);
    // A failed load ends the command with the loader's error text; a load with a warning still
    // goes on, and the warning goes to standard error.
    if (!loaded)
        throw EKelvora(loaded.Error().Text());
    if (!loaded->Warning.isEmpty())
        std::fprintf(stderr, "kelvora-cli: %s\n", loaded->Warning.toLocal8Bit().constData());
    const TProfileTable profiles;

    // Replays the forecast of this one entry against the whole league and its matches, recording
    // the nearest reference records, the tally, the profile shares and the votes around each step.
    const TForecastTrace trace
        = TraceForecast(history, profiles, opened.League, opened.Matches, *entry);

    QJsonArray nearest;
    // Each nearest reference record keeps its number, rating difference, distance and final score.
    for (const TNearestRecord &r : trace.Nearest)
        nearest.append(QJsonObject { { QStringLiteral("record"), r.Number },
                                     { QStringLiteral("ratingDiff"), r.RatingDiff },
                                     { QStringLiteral("distance"), r.Distance },
                                     { QStringLiteral("homeGoals"), r.HomeGoals },
                                     { QStringLiteral("awayGoals"), r.AwayGoals } });
    QJsonArray steps;
    // Steps stay in the order the trace recorded them, each with the votes before and after it.
    for (const TForecastStep &step : trace.Steps)
        steps.append(QJsonObject { { QStringLiteral("step"), StepName(step.Kind) },
                                   { QStringLiteral("before"), VotesJson(step.Before) },
                                   { QStringLiteral("after"), VotesJson(step.After) } });

    // The percentages here are taken from the trace, not from the values stored in the entry.
    QJsonObject out {
        { QStringLiteral("index"), index },
        { QStringLiteral("round"), entry->Round },
        { QStringLiteral("home"), entry->HomeTeam },
        { QStringLiteral("away"), entry->AwayTeam },
        { QStringLiteral("ratingDiff"), trace.RatingDiff },
        { QStringLiteral("nearest"), nearest },
        { QStringLiteral("tally"), VotesJson(trace.Result.Tally) },
        { QStringLiteral("homeForm"), FormJson(trace.Home) },
        { QStringLiteral("awayForm"), FormJson(trace.Away) },
        { QStringLiteral("profileRow"), trace.Result.ProfileRow },
        { QStringLiteral("profileShares"),
          QJsonObject { { QStringLiteral("home"), trace.Shares.HomeShare },
                        { QStringLiteral("draw"), trace.Shares.DrawShare },
                        { QStringLiteral("away"), trace.Shares.AwayShare } } },
        { QStringLiteral("steps"), steps },
        { QStringLiteral("finalVotes"), VotesJson(trace.FinalVotes) },
        { QStringLiteral("noReferenceData"), trace.Result.NoReferenceData },
        { QStringLiteral("homeWinPct"), trace.HomeWinPct },
        { QStringLiteral("drawPct"), trace.DrawPct },
        { QStringLiteral("awayWinPct"), trace.AwayWinPct },
    };
    if (WantsModel(arguments)) {
        // The fit uses the whole match list, plus the opened league's previous season when there
        // is one and a null pointer otherwise.
        const TModelFit fit
            = FitScoreModel(opened.League, opened.Matches, ModelConstantsOption(arguments),
                            MaxRound + 1, nullptr, opened.Previous ? &*opened.Previous : nullptr);
        out.insert(QStringLiteral("model"), ModelViewJson(fit, entry->HomeTeam, entry->AwayTeam));
    }
    // Prints the object and returns 0; every failure before this point leaves by an exception.
    PrintJson(out);
    return 0;
}

} // namespace kelvora::cli
