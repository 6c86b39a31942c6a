/*
 * Learns the league-wide model constants by fitting each season on its own matches under a weak
 * prior and summarising the fitted strengths across seasons. Every season's strengths are centred
 * on that season's mean. They then feed running moments for the intercept and home advantage, the
 * spreads of all teams, per-place-band means, and the strengths of teams the previous season
 * lacked. After the loop, the band deviations and the optional attack/defence correlation come
 * from the stored placed teams. The backtest-chosen settings are copied onto the result unchanged.
 */
#include "core/model/model_training.h"

#include "core/error.h"
#include "core/model/score_model.h"

#include <cmath>

namespace kelvora {
namespace {

// The whole-season fits lean on the matches, not on any prior.
TModelConstants WeakPrior()
{
    // The prior means are zero, with a spread of 10 on intercept and home advantage and 1 on each
    // strength, so the fit is driven by the season's matches rather than by earlier constants.
    TModelConstants weak;
    weak.Intercept = 0.0;
    weak.InterceptSpread = 10.0;
    weak.HomeAdvantage = 0.0;
    weak.HomeSpread = 10.0;
    weak.AttackSpread = 1.0;
    weak.DefenceSpread = 1.0;
    weak.UnplacedAttackSpread = 1.0;
    weak.UnplacedDefenceSpread = 1.0;
    return weak;
}

// Accumulates count, sum and sum of squares, so the mean and sample deviation come out in one pass
// with no stored values.
class TMoments
{
public:
    void Add(double x)
    {
        ++Count;
        Sum += x;
        SumOfSquares += x * x;
    }
    int Size() const { return Count; }
    double Mean() const { return Count ? Sum / Count : 0.0; }
    double Deviation() const
    {
        // One value gives no sample deviation, so 0 comes back and the callers' 0.01 floor takes
        // over.
        if (Count < 2)
            return 0.0;
        // This is the sample deviation with n - 1. For 1 and 3: Sum 4, SumOfSquares 10, (10 - 16 /
        // 2) / 1 = 2, sqrt ≈ 1.414. The max with 0 stops rounding from making the radicand
        // slightly negative.
        return std::sqrt(std::max(0.0, (SumOfSquares - Sum * Sum / Count) / (Count - 1)));
    }

private:
    int Count = 0;
    double Sum = 0.0;
    double SumOfSquares = 0.0;
};

bool HasPlaces(const TLeague &league)
{
    // Teams are numbered from 1. A zero Position on the first team means the league carries no
    // places, and one team gives no relative place.
    return league.TeamCount >= 2 && league.Teams[1].Position != 0;
}

} // namespace

TModelConstants LearnModelConstants(const std::vector<TSeason> &seasons,
                                    const TModelSettings &settings)
{
    // A PlaceBands of 0 or below is treated as one band, so every band index computed below stays
    // inside the vectors.
    const int bands = std::max(1, settings.PlaceBands);
    TMoments intercept;
    TMoments home;
    std::vector<TMoments> bandAttack(bands);
    std::vector<TMoments> bandDefence(bands);
    TMoments unplacedAttack;
    TMoments unplacedDefence;
    TMoments newcomerAttack;
    TMoments newcomerDefence;
    // Placed teams are kept individually because their spread is measured around their band mean,
    // and the band means are only known once all seasons are in.
    struct TPlaced
    {
        int Band;
        double Attack;
        double Defence;
    };
    std::vector<TPlaced> placed;
    int seasonsWithPlaces = 0;

    const TModelConstants weak = WeakPrior();
    for (const TSeason &season : seasons) {
        const TModelFit fit = FitScoreModel(season.League, season.Matches, weak);
        const int n = fit.TeamCount;
        // A season that adds nothing is skipped before any moment is touched, so intercept.Size()
        // is the count of seasons actually used.
        if (fit.MatchesUsed == 0 || n < 2)
            continue;
        double attackMean = 0.0;
        double defenceMean = 0.0;
        for (int k = 1; k <= n; ++k) {
            attackMean += fit.Teams[k].Attack / n;
            defenceMean += fit.Teams[k].Defence / n;
        }
        // The rate uses intercept + attack - defence. Shifting attacks by -attackMean and defences
        // by -defenceMean leaves every rate unchanged only if the intercept absorbs +attackMean -
        // defenceMean.
        intercept.Add(fit.Intercept + attackMean - defenceMean);
        home.Add(fit.HomeAdvantage);
        if (season.Previous) {
            const TLinkedSeason linked = LinkPreviousSeason(season.League, season.Previous->League,
                                                            season.Previous->Matches);
            for (int k = 1; k <= n; ++k) {
                // If the two seasons share no team, every team would count as a newcomer. Such
                // pairs are ignored so they do not teach the newcomer prior.
                if (linked.CommonTeams > 0 && linked.Newcomer[k]) {
                    newcomerAttack.Add(fit.Teams[k].Attack - attackMean);
                    newcomerDefence.Add(fit.Teams[k].Defence - defenceMean);
                }
            }
        }
        const bool withPlaces = HasPlaces(season.League);
        seasonsWithPlaces += withPlaces ? 1 : 0;
        for (int k = 1; k <= n; ++k) {
            const double attack = fit.Teams[k].Attack - attackMean;
            const double defence = fit.Teams[k].Defence - defenceMean;
            // Every team, placed or not, feeds the unplaced spreads around the season mean.
            unplacedAttack.Add(attack);
            unplacedDefence.Add(defence);
            const int position = season.League.Teams[k].Position;
            if (!withPlaces || position < 1 || position > n)
                continue;
            // Worked example with n = 20 and 10 bands: place 1 gives 0, so band 0. Place 11 gives
            // 10/19 ≈ 0.526, so band 5. Place 20 gives 1.0, which would be 10 and is held to band
            // 9 by the min.
            const double relative = double(position - 1) / double(n - 1);
            const int band = std::min(bands - 1, int(relative * bands));
            bandAttack[band].Add(attack);
            bandDefence[band].Add(defence);
            placed.push_back({ band, attack, defence });
        }
    }
    if (intercept.Size() == 0)
        throw EKelvora(QStringLiteral("none of the seasons has a played match to learn from"));

    TModelConstants constants;
    constants.Intercept = intercept.Mean();
    // Every spread is floored at 0.01 because the score model divides by its square to build prior
    // precisions, and a zero deviation would make that infinite.
    constants.InterceptSpread = std::max(intercept.Deviation(), 0.01);
    constants.HomeAdvantage = home.Mean();
    constants.HomeSpread = std::max(home.Deviation(), 0.01);
    constants.UnplacedAttackSpread = std::max(unplacedAttack.Deviation(), 0.01);
    constants.UnplacedDefenceSpread = std::max(unplacedDefence.Deviation(), 0.01);
    // Without any placed team, placed teams fall back to the spread around the season mean.
    constants.AttackSpread = constants.UnplacedAttackSpread;
    constants.DefenceSpread = constants.UnplacedDefenceSpread;
    if (!placed.empty()) {
        for (int b = 0; b < bands; ++b)
            constants.Places.push_back({ bandAttack[b].Mean(), bandDefence[b].Mean() });
        TMoments attackAround;
        TMoments defenceAround;
        double crossSum = 0.0;
        for (const TPlaced &p : placed) {
            const double attack = p.Attack - constants.Places[p.Band].Attack;
            const double defence = p.Defence - constants.Places[p.Band].Defence;
            attackAround.Add(attack);
            defenceAround.Add(defence);
            crossSum += attack * defence;
        }
        // These spreads measure how far teams stray from their own band's mean, not from the
        // season mean.
        constants.AttackSpread = std::max(attackAround.Deviation(), 0.01);
        constants.DefenceSpread = std::max(defenceAround.Deviation(), 0.01);
        if (settings.Correlated && placed.size() > 2) {
            const double covariance = crossSum / double(placed.size() - 1);
            // The clamp keeps the correlation well inside ±1, because the prior precision divides
            // by 1 - r².
            constants.StrengthCorrelation = std::clamp(
                covariance / (constants.AttackSpread * constants.DefenceSpread), -0.9, 0.9);
        }
    }
    // At least two newcomer strengths are needed for a sample deviation. With fewer, HasNewcomers
    // is not set here and newcomers take the ordinary prior.
    if (newcomerAttack.Size() >= 2) {
        constants.HasNewcomers = true;
        constants.Newcomer = { newcomerAttack.Mean(), newcomerDefence.Mean() };
        constants.NewcomerAttackSpread = std::max(newcomerAttack.Deviation(), 0.01);
        constants.NewcomerDefenceSpread = std::max(newcomerDefence.Deviation(), 0.01);
    }
    constants.PreviousWeight = settings.PreviousWeight;
    constants.ShotsWeight = settings.ShotsWeight;
    constants.PriorScale = settings.PriorScale;
    constants.Decay = settings.Decay;
    constants.Rho = settings.Rho;
    constants.DrawFactor = settings.DrawFactor;
    // Worked example: with 12 seasons used and 9 carrying places, this reads "12 seasons (9 with
    // previous places)".
    constants.TrainedOn = QStringLiteral("%1 seasons (%2 with previous places)")
                              .arg(intercept.Size())
                              .arg(seasonsWithPlaces);
    return constants;
}

} // namespace kelvora
