#include "core/model/model_constants.h"

#include "core/forecast/reference_data.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <functional>

namespace kelvora {
namespace {

// A model file is a few kilobytes; anything much larger is not one.
constexpr qint64 MaxModelFileSize = 1 << 20;

struct TField
{
    const char *Name;
    double TModelConstants::*Member;
    bool Spread; // must be above 0
};

const TField Fields[] = {
    { "intercept", &TModelConstants::Intercept, false },
    { "interceptSpread", &TModelConstants::InterceptSpread, true },
    { "homeAdvantage", &TModelConstants::HomeAdvantage, false },
    { "homeSpread", &TModelConstants::HomeSpread, true },
    { "attackSpread", &TModelConstants::AttackSpread, true },
    { "defenceSpread", &TModelConstants::DefenceSpread, true },
    { "strengthCorrelation", &TModelConstants::StrengthCorrelation, false },
    { "unplacedAttackSpread", &TModelConstants::UnplacedAttackSpread, true },
    { "unplacedDefenceSpread", &TModelConstants::UnplacedDefenceSpread, true },
    { "priorScale", &TModelConstants::PriorScale, true },
    { "decay", &TModelConstants::Decay, false },
    { "rho", &TModelConstants::Rho, false },
    { "drawFactor", &TModelConstants::DrawFactor, true },
};

TModelConstantsLoadResult Failure(const QString &name, const QString &why)
{
    TModelConstantsLoadResult result;
    result.Error = QStringLiteral("%1: %2").arg(name, why);
    return result;
}

bool ReadNumber(const QJsonObject &object, const QString &key, double &value)
{
    const QJsonValue v = object.value(key);
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        return false;
    value = v.toDouble();
    return true;
}

} // namespace

TModelConstantsLoadResult ParseModelConstants(const QByteArray &json, const QString &name)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Failure(name, QStringLiteral("not a model file (%1)").arg(parseError.errorString()));
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toInt() != ModelConstantsFormat)
        return Failure(name, QStringLiteral("unknown model file format"));

    TModelConstantsLoadResult result;
    for (const TField &field : Fields) {
        const QString key = QString::fromLatin1(field.Name);
        double &value = result.Constants.*(field.Member);
        if (!ReadNumber(root, key, value))
            return Failure(name, QStringLiteral("\"%1\" is missing or not a number").arg(key));
        if (field.Spread && !(value > 0.0))
            return Failure(name, QStringLiteral("\"%1\" must be above 0").arg(key));
        if (key == QLatin1String("decay") && value < 0.0)
            return Failure(name, QStringLiteral("\"decay\" must not be negative"));
        if (key == QLatin1String("strengthCorrelation") && !(std::abs(value) < 1.0))
            return Failure(name,
                           QStringLiteral("\"strengthCorrelation\" must lie between -1 and 1"));
    }
    const QJsonArray places = root.value(QStringLiteral("places")).toArray();
    for (const QJsonValue &band : places) {
        TPlacePrior prior;
        if (!ReadNumber(band.toObject(), QStringLiteral("attack"), prior.Attack)
            || !ReadNumber(band.toObject(), QStringLiteral("defence"), prior.Defence))
            return Failure(name, QStringLiteral("a place band lacks its attack or defence"));
        result.Constants.Places.push_back(prior);
    }
    result.Constants.TrainedOn = root.value(QStringLiteral("trainedOn")).toString();
    result.Ok = true;
    return result;
}

TModelConstantsLoadResult LoadModelConstants(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(fileName, file.errorString());
    if (file.size() > MaxModelFileSize)
        return Failure(fileName, QStringLiteral("too large for a model file"));
    return ParseModelConstants(file.readAll(), fileName);
}

QByteArray ModelConstantsJson(const TModelConstants &constants)
{
    QJsonObject root;
    root.insert(QStringLiteral("format"), ModelConstantsFormat);
    for (const TField &field : Fields)
        root.insert(QString::fromLatin1(field.Name), constants.*(field.Member));
    QJsonArray places;
    for (const TPlacePrior &band : constants.Places) {
        places.append(QJsonObject { { QStringLiteral("attack"), band.Attack },
                                    { QStringLiteral("defence"), band.Defence } });
    }
    root.insert(QStringLiteral("places"), places);
    root.insert(QStringLiteral("trainedOn"), constants.TrainedOn);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString DefaultModelConstantsPath()
{
    return FindDataFile(QStringLiteral("kelvora-model.json"));
}

} // namespace kelvora
