/*
 * Builds the market paragraph for an entry: a header naming the odds, their overround, then two
 * lines of margin-free probabilities, by the proportional rule and by Shin's method. Leagues
 * without draws leave out the draw price and the draw probability.
 */
#include "app/odds/market_text.h"

#include "core/views/odds_cells.h"

#include <QCoreApplication>
#include <QLocale>

namespace kelvora {

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("kelvora::MarketText", text);
}

QString Percent(double probability)
{
    // Turns a probability into a percentage with one decimal in the user's locale, so 0.523
    // becomes "52.3".
    return QLocale().toString(probability * 100.0, 'f', 1);
}

QString Price(double price)
{
    return QLocale().toString(price, 'f', 2);
}

// Indexes 0, 1 and 2 are home, draw and away, and the no-draw text skips index 1.
QString Probabilities(const TOutcomeProbabilities &p, bool noDraws)
{
    if (noDraws)
        return Tr("Home win %1 %   Away win %2 %").arg(Percent(p[0]), Percent(p[2]));
    return Tr("Home win %1 %   Draw %2 %   Away win %3 %")
        .arg(Percent(p[0]), Percent(p[1]), Percent(p[2]));
}

} // namespace

QString MarketText(const TMatchEntry &entry, bool noDraws)
{
    const std::optional<TOdds> odds = ShownOdds(entry);
    if (!odds)
        return {};
    // The text says opening odds whenever the entry's opening odds are known, otherwise closing
    // odds.
    const QString which = entry.OpeningOdds.IsKnown() ? Tr("opening odds") : Tr("closing odds");
    const QString prices = noDraws
        ? QStringLiteral("%1 / %2").arg(Price(odds->Home), Price(odds->Away))
        : QStringLiteral("%1 / %2 / %3")
              .arg(Price(odds->Home), Price(odds->Draw), Price(odds->Away));
    const auto proportional = ImpliedProbabilities(*odds, TMarginRemoval::Proportional);
    const auto shin = ImpliedProbabilities(*odds, TMarginRemoval::Shin);
    return Tr("Market (%1 %2, overround %3 %), the bookmaker's margin removed:")
               .arg(which, prices, Percent(Overround(*odds)))
        + QLatin1Char('\n') + Tr("Proportional: %1").arg(Probabilities(*proportional, noDraws))
        + QLatin1Char('\n') + Tr("Shin: %1").arg(Probabilities(*shin, noDraws));
}

} // namespace kelvora
