/*
 * Derives the odds cells of the Scores and Forecasts views from an entry's prices and a forecast
 * of either forecaster. ShownOdds picks the prices, ClassicProbabilities or ModelProbabilities
 * supply the probabilities, BestValue picks the outcome, and OddsRowCells lays all of it out in
 * the odds-column order of ViewColumnIds.
 */
#include "core/views/odds_cells.h"

namespace kelvora {

namespace {

// Indexed by outcome: 0 home, 1 draw, 2 away.
const char *const OutcomeSigns[] = { "1", "X", "2" };

QString FormatValue(const TValuePick &pick)
{
    // A value of 0.123 on the away outcome gives "+12.3% (2)"; -0.04 on the draw gives "-4.0%
    // (X)", the sign always written.
    return QStringLiteral("%1% (%2)")
        .arg(QString::asprintf("%+.1f", pick.Value * 100.0),
             QLatin1String(OutcomeSigns[pick.Outcome]));
}

} // namespace

std::optional<TOdds> ShownOdds(const TMatchEntry &entry)
{
    if (entry.OpeningOdds.IsKnown())
        return entry.OpeningOdds;
    if (entry.ClosingOdds.IsKnown())
        return entry.ClosingOdds;
    return std::nullopt;
}

std::optional<TOutcomeProbabilities> ClassicProbabilities(const TMatchEntry &entry)
{
    if (!entry.IsForecast() || !entry.HasPercentages())
        return std::nullopt;
    return TOutcomeProbabilities { entry.HomeWinPct / 100.0, entry.DrawPct / 100.0,
                                   entry.AwayWinPct / 100.0 };
}

std::optional<TOutcomeProbabilities>
ModelProbabilities(const TLeague &league, const TMatchEntry &entry, const TModelFit &fit)
{
    // The same team check as ModelRowCells, so the cells and the probabilities agree on which
    // entries the model forecasts.
    const bool validTeams = entry.HomeTeam >= 1 && entry.HomeTeam <= league.TeamCount
        && entry.AwayTeam >= 1 && entry.AwayTeam <= league.TeamCount
        && entry.HomeTeam <= fit.TeamCount && entry.AwayTeam <= fit.TeamCount;
    if (entry.IsPlayed() || !validTeams)
        return std::nullopt;
    return ForecastWithModel(fit, entry.HomeTeam, entry.AwayTeam).Probabilities;
}

TValuePick BestValue(const TOutcomeProbabilities &probabilities, const TOdds &odds, bool noDraws)
{
    // Starts from home and switches only on a strictly larger value, so ties keep the earlier
    // outcome, and the pick can be negative. Probabilities 0.5, 0.3, 0.2 at prices 2.10, 3.20,
    // 4.00 give 0.05, -0.04, -0.20: home.
    TValuePick best { 0, ExpectedValue(probabilities[0], odds.Price(0)) };
    for (int k = 1; k < 3; ++k) {
        if (noDraws && k == 1)
            continue;
        const double value = ExpectedValue(probabilities[std::size_t(k)], odds.Price(k));
        if (value > best.Value)
            best = { k, value };
    }
    return best;
}

std::optional<TValuePick> EntryValue(const TLeague &league, const TMatchEntry &entry,
                                     const std::optional<TOutcomeProbabilities> &forecast)
{
    const std::optional<TOdds> odds = ShownOdds(entry);
    if (!odds || !forecast)
        return std::nullopt;
    return BestValue(*forecast, *odds, league.NoDraws);
}

QString FormatPrice(double price)
{
    return QString::number(price, 'f', 2);
}

QStringList OddsRowCells(TViewKind kind, const TLeague &league, const TMatchEntry &entry,
                         const std::optional<TOutcomeProbabilities> &forecast)
{
    const std::optional<TOdds> odds = ShownOdds(entry);
    QStringList cells;
    for (int k = 0; k < 3; ++k) {
        // Without draws the draw price is left out, not left empty, matching the columns
        // ViewColumnIds gives.
        if (!league.NoDraws || k != 1)
            cells.append(odds ? FormatPrice(odds->Price(k)) : QString());
    }
    if (kind != TViewKind::Forecasts)
        return cells;
    for (int k = 0; k < 3; ++k) {
        if (league.NoDraws && k == 1)
            continue;
        const double fair = forecast ? FairOdds((*forecast)[std::size_t(k)]) : 0.0;
        cells.append(odds && fair > 0.0 ? FormatPrice(fair) : QString());
    }
    const std::optional<TValuePick> value = EntryValue(league, entry, forecast);
    cells.append(value ? FormatValue(*value) : QString());
    return cells;
}

} // namespace kelvora
