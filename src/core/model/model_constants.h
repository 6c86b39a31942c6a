#pragma once

#include "core/error.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace kelvora {

// Prior means of a team's attack and defence for one band of the previous
// season's table (the bands split relative places 0..1 evenly, first place first).
struct TPlacePrior
{
    double Attack = 0.0;
    double Defence = 0.0;
};

// The league-wide constants the score model starts every league from. Learned
// from match history by `kelvora-cli make-model`; the strengths are logs of goal
// rates.
struct TModelConstants
{
    // Log of the goals an average away side scores against an average home side.
    double Intercept = 0.0;
    double InterceptSpread = 0.0;
    // Log of the home side's goal factor.
    double HomeAdvantage = 0.0;
    double HomeSpread = 0.0;
    // How far a team's strengths stray from the mean of its place band (standard
    // deviations of the prior).
    double AttackSpread = 0.0;
    double DefenceSpread = 0.0;
    // Correlation of a team's attack and defence around their prior means: a
    // side that scores more than its place says tends to concede less, too.
    double StrengthCorrelation = 0.0;
    // Used instead when the league has no places.
    double UnplacedAttackSpread = 0.0;
    double UnplacedDefenceSpread = 0.0;
    // Multiplies both spreads: how firmly the prior holds against the league's
    // own matches.
    double PriorScale = 1.0;
    // Weight of a match k rounds before the latest one: exp(-Decay * k).
    double Decay = 0.0;
    // Low-score correction of the Dixon-Coles model.
    double Rho = 0.0;
    // Multiplies every drawn score's probability before normalising.
    double DrawFactor = 1.0;
    // Bands by previous place, first place first; empty means no place prior.
    std::vector<TPlacePrior> Places;
    // With the previous season given: the weight of its matches at the break
    // (they weigh PreviousWeight * exp(-Decay * rounds back) across it); 0
    // leaves them out.
    double PreviousWeight = 0.0;
    // Where a team the previous season did not have (promoted, say) starts:
    // mean and spread of such teams' strengths, learned like the bands. Without
    // them a newcomer starts from its place, as every team does.
    bool HasNewcomers = false;
    TPlacePrior Newcomer;
    double NewcomerAttackSpread = 0.0;
    double NewcomerDefenceSpread = 0.0;
    // Shots on target as a second, noisier measure of attack and defence: each
    // side's shots on target count with this weight beside its goals; 0 leaves
    // them out.
    double ShotsWeight = 0.0;
    // Where the constants came from, for the record.
    QString TrainedOn;
};

inline constexpr int ModelConstantsFormat = 1;

// Reads the constants from their JSON file. A missing field, a value that is not
// finite or lies outside the field's range, or a key given twice is an error
// naming the field; every message starts with the file's name (`name`).
TLoaded<TModelConstants> LoadModelConstants(const QString &fileName);
TLoaded<TModelConstants> ParseModelConstants(const QByteArray &json, const QString &name);
// JSON text that ParseModelConstants reads back to the same values exactly.
QByteArray ModelConstantsJson(const TModelConstants &constants);

// "kelvora-model.json" beside the program, in ../share/kelvora/ or in the data
// folders, as for the reference data.
QString DefaultModelConstantsPath();

} // namespace kelvora
