/*
 * Reads and writes the score model's constants as JSON. The Fields and OptionalFields tables pair
 * each JSON key with a member of TModelConstants and with that member's bounds, so reading, range
 * checks, range messages and writing share one list. ParseModelConstants checks, in this order,
 * the syntax, repeated keys, the format number, the required fields, the optional fields, the
 * newcomer object and the place bands. It returns the first failure, with the file's name in front
 * of the message. ModelConstantsJson writes every member that the parser reads.
 */
#include "core/model/model_constants.h"

#include "core/forecast/reference_data.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kelvora {
namespace {

// A model file is a few kilobytes; anything much larger is not one.
constexpr qint64 MaxModelFileSize = 1 << 20;

// Each field with the range in which the model stays meaningful and its
// arithmetic finite: strengths and rates are logs of goal rates, so a bound of
// 2 already allows a factor of 7.
struct TField
{
    // The JSON key, also shown in error messages.
    const char *Name;
    // A pointer to member, so that one loop can read or write each field.
    double TModelConstants::*Member;
    double Low;
    double High;
    // When LowIncluded is true, the value may equal Low; otherwise it must lie above it. High is
    // always allowed.
    bool LowIncluded;
};

// All of these are required. Entries whose low end is excluded reject zero itself: a spread of 0
// fails.
const TField Fields[] = {
    { "intercept", &TModelConstants::Intercept, -2.0, 2.0, true },
    { "interceptSpread", &TModelConstants::InterceptSpread, 0.0, 2.0, false },
    { "homeAdvantage", &TModelConstants::HomeAdvantage, -1.0, 1.0, true },
    { "homeSpread", &TModelConstants::HomeSpread, 0.0, 2.0, false },
    { "attackSpread", &TModelConstants::AttackSpread, 0.0, 2.0, false },
    { "defenceSpread", &TModelConstants::DefenceSpread, 0.0, 2.0, false },
    { "strengthCorrelation", &TModelConstants::StrengthCorrelation, -0.99, 0.99, true },
    { "unplacedAttackSpread", &TModelConstants::UnplacedAttackSpread, 0.0, 2.0, false },
    { "unplacedDefenceSpread", &TModelConstants::UnplacedDefenceSpread, 0.0, 2.0, false },
    { "priorScale", &TModelConstants::PriorScale, 0.0, 10.0, false },
    { "decay", &TModelConstants::Decay, 0.0, 1.0, true },
    { "rho", &TModelConstants::Rho, -1.0, 1.0, true },
    { "drawFactor", &TModelConstants::DrawFactor, 0.0, 5.0, false },
};

// Settings added later: a file without them reads as before, with the
// previous season and shots left out.
const TField OptionalFields[] = {
    { "previousWeight", &TModelConstants::PreviousWeight, 0.0, 10.0, true },
    { "shotsWeight", &TModelConstants::ShotsWeight, 0.0, 10.0, true },
};

// Bounds of a place band's attack and defence, and of the number of bands.
constexpr double MaxBandStrength = 2.0;
// ParseModelConstants rejects a file with more bands than this.
constexpr int MaxPlaceBands = 100;

// Example message: "interceptSpread" must lie between 0 (excluded) and 2 (included).
QString RangeText(const TField &field)
{
    return QCoreApplication::translate("kelvora::ModelConstants",
                                       "\"%1\" must lie between %2 (%3) and %4 (included)")
        .arg(QString::fromLatin1(field.Name), QString::number(field.Low),
             field.LowIncluded ? QStringLiteral("included") : QStringLiteral("excluded"),
             QString::number(field.High));
}

// The first key that an object of the JSON text holds twice, or an empty
// string. Qt's reader keeps one of the two silently.
QString RepeatedKey(const QByteArray &json)
{
    // A light scanner that runs only after fromJson has accepted the text. It keeps a stack with
    // one key list per open brace or bracket, and isObject tells which entries are objects. Keys
    // are tracked per object, so {"a":{"a":1}} has no repeat.
    std::vector<std::vector<QByteArray>> objects;
    std::vector<bool> isObject;
    QByteArray lastString;
    bool stringEnded = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        // Reads up to the closing quote. Keys are compared as written, escapes included.
        if (c == '"') {
            QByteArray text;
            for (++i; i < json.size() && json[i] != '"'; ++i) {
                // Copies the backslash and the escaped character together, so an escaped quote
                // does not end the string.
                if (json[i] == '\\' && i + 1 < json.size())
                    text += json[i++];
                text += json[i];
            }
            lastString = text;
            // Marks a string as the last token, so a following ':' makes it a key. Whitespace
            // keeps the mark; any other character clears it.
            stringEnded = true;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        // Counts as a key only when the innermost open container is an object.
        if (c == ':' && stringEnded && !isObject.empty() && isObject.back()) {
            std::vector<QByteArray> &keys = objects.back();
            if (std::find(keys.begin(), keys.end(), lastString) != keys.end())
                return QString::fromUtf8(lastString);
            keys.push_back(lastString);
        }
        stringEnded = false;
        // Brackets are pushed too, so each closing character pops its own entry; an array's key
        // list stays empty.
        if (c == '{' || c == '[') {
            isObject.push_back(c == '{');
            objects.emplace_back();
        } else if ((c == '}' || c == ']') && !isObject.empty()) {
            isObject.pop_back();
            objects.pop_back();
        }
    }
    // No key is repeated.
    return {};
}

// Gives a message of the form "name: why".
TLoadError Failure(const QString &name, const QString &why)
{
    return { QStringLiteral("%1: %2").arg(name, why), {} };
}

// Fails on a missing key, on a value that is not a number and on a value that is not finite;
// `value` is written only on success.
bool ReadNumber(const QJsonObject &object, const QString &key, double &value)
{
    const QJsonValue v = object.value(key);
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        return false;
    value = v.toDouble();
    return true;
}

} // namespace

TLoaded<TModelConstants> ParseModelConstants(const QByteArray &json, const QString &name)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // The syntax is checked first, so RepeatedKey only ever scans valid JSON.
    if (parseError.error != QJsonParseError::NoError)
        return Failure(
            name,
            QCoreApplication::translate("kelvora::ModelConstants", "not a model file (%1)")
                .arg(parseError.errorString()));
    if (const QString key = RepeatedKey(json); !key.isEmpty())
        return Failure(
            name,
            QCoreApplication::translate("kelvora::ModelConstants", "\"%1\" is given more than once")
                .arg(key));
    // A root that is not an object reads as an empty object. A missing "format" then reads as 0
    // and fails the check.
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toInt() != ModelConstantsFormat)
        return Failure(
            name,
            QCoreApplication::translate("kelvora::ModelConstants", "unknown model file format"));

    TModelConstants constants;
    for (const TField &field : Fields) {
        const QString key = QString::fromLatin1(field.Name);
        // Writes straight into the member; on any failure the whole constants object is discarded.
        double &value = constants.*(field.Member);
        if (!ReadNumber(root, key, value))
            return Failure(name,
                           QCoreApplication::translate("kelvora::ModelConstants",
                                                       "\"%1\" is missing or not a number")
                               .arg(key));
        // Example: interceptSpread = 0 fails, because its low end is excluded (0 > 0 is false);
        // intercept = -2 passes, because its low end is included.
        const bool aboveLow = field.LowIncluded ? value >= field.Low : value > field.Low;
        if (!aboveLow || value > field.High)
            return Failure(name, RangeText(field));
    }
    // An absent optional key keeps the struct's default of 0, which leaves the previous season or
    // shots out.
    for (const TField &field : OptionalFields) {
        const QString key = QString::fromLatin1(field.Name);
        if (!root.contains(key))
            continue;
        double &value = constants.*(field.Member);
        if (!ReadNumber(root, key, value))
            return Failure(
                name,
                QCoreApplication::translate("kelvora::ModelConstants", "\"%1\" is not a number")
                    .arg(key));
        // Here both ends are included, whatever LowIncluded says.
        if (value < field.Low || value > field.High)
            return Failure(name, RangeText(field));
    }
    // A "newcomer" that is not an object reads as empty and fails below. All four values are
    // required together.
    if (root.contains(QStringLiteral("newcomer"))) {
        const QJsonObject newcomer = root.value(QStringLiteral("newcomer")).toObject();
        if (!ReadNumber(newcomer, QStringLiteral("attack"), constants.Newcomer.Attack)
            || !ReadNumber(newcomer, QStringLiteral("defence"), constants.Newcomer.Defence)
            || !ReadNumber(newcomer, QStringLiteral("attackSpread"), constants.NewcomerAttackSpread)
            || !ReadNumber(newcomer, QStringLiteral("defenceSpread"),
                           constants.NewcomerDefenceSpread))
            return Failure(
                name,
                QCoreApplication::translate("kelvora::ModelConstants",
                                            "\"newcomer\" lacks its attack, defence or a "
                                            "spread"));
        // Strengths must lie within -2..2; spreads must lie above 0 and at most 2.
        if (!(std::abs(constants.Newcomer.Attack) <= MaxBandStrength)
            || !(std::abs(constants.Newcomer.Defence) <= MaxBandStrength)
            || !(constants.NewcomerAttackSpread > 0.0 && constants.NewcomerAttackSpread <= 2.0)
            || !(constants.NewcomerDefenceSpread > 0.0 && constants.NewcomerDefenceSpread <= 2.0))
            return Failure(
                name,
                QCoreApplication::translate("kelvora::ModelConstants",
                                            "\"newcomer\" must hold strengths between -2 and "
                                            "2 and spreads above 0 and at most 2"));
        // Set only after all four values have passed.
        constants.HasNewcomers = true;
    }
    // A missing "places", or one that is not an array, gives no bands, which means no place prior.
    const QJsonArray places = root.value(QStringLiteral("places")).toArray();
    if (places.size() > MaxPlaceBands)
        return Failure(name,
                       QCoreApplication::translate("kelvora::ModelConstants",
                                                   "\"places\" holds more than %1 bands")
                           .arg(MaxPlaceBands));
    // Bands are kept in file order, first place first.
    for (qsizetype b = 0; b < places.size(); ++b) {
        // A band that is not an object reads as empty and fails the check below.
        const QJsonObject band = places[b].toObject();
        TPlacePrior prior;
        if (!ReadNumber(band, QStringLiteral("attack"), prior.Attack)
            || !ReadNumber(band, QStringLiteral("defence"), prior.Defence))
            return Failure(name,
                           QCoreApplication::translate("kelvora::ModelConstants",
                                                       "a place band lacks its attack or defence"));
        // The message numbers the bands from 1: the first band is band 1.
        for (const auto &[key, value] :
             { std::pair { "attack", prior.Attack }, std::pair { "defence", prior.Defence } }) {
            if (!(std::abs(value) <= MaxBandStrength))
                return Failure(name,
                               QCoreApplication::translate(
                                   "kelvora::ModelConstants",
                                   "\"%1\" of place band %2 must lie between -%3 and %3")
                                   .arg(QLatin1String(key))
                                   .arg(b + 1)
                                   .arg(MaxBandStrength));
        }
        constants.Places.push_back(prior);
    }
    // A missing "trainedOn" gives an empty string.
    constants.TrainedOn = root.value(QStringLiteral("trainedOn")).toString();
    return constants;
}

TLoaded<TModelConstants> LoadModelConstants(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(fileName, file.errorString());
    // Checked before reading, so an oversized file is never read into memory.
    if (file.size() > MaxModelFileSize)
        return Failure(
            fileName,
            QCoreApplication::translate("kelvora::ModelConstants", "too large for a model file"));
    return ParseModelConstants(file.readAll(), fileName);
}

QByteArray ModelConstantsJson(const TModelConstants &constants)
{
    QJsonObject root;
    root.insert(QStringLiteral("format"), ModelConstantsFormat);
    // Every required field is written, so the output passes ParseModelConstants' presence checks.
    for (const TField &field : Fields)
        root.insert(QString::fromLatin1(field.Name), constants.*(field.Member));
    QJsonArray places;
    for (const TPlacePrior &band : constants.Places) {
        places.append(QJsonObject { { QStringLiteral("attack"), band.Attack },
                                    { QStringLiteral("defence"), band.Defence } });
    }
    // Written even when empty; it reads back as no bands.
    root.insert(QStringLiteral("places"), places);
    // The optional fields are always written, so their values carry over even when they are 0.
    for (const TField &field : OptionalFields)
        root.insert(QString::fromLatin1(field.Name), constants.*(field.Member));
    // The newcomer object is written only when present; without it, HasNewcomers reads back false.
    if (constants.HasNewcomers) {
        root.insert(QStringLiteral("newcomer"),
                    QJsonObject {
                        { QStringLiteral("attack"), constants.Newcomer.Attack },
                        { QStringLiteral("defence"), constants.Newcomer.Defence },
                        { QStringLiteral("attackSpread"), constants.NewcomerAttackSpread },
                        { QStringLiteral("defenceSpread"), constants.NewcomerDefenceSpread },
                    });
    }
    root.insert(QStringLiteral("trainedOn"), constants.TrainedOn);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString DefaultModelConstantsPath()
{
    return FindDataFile(QStringLiteral("kelvora-model.json"));
}

} // namespace kelvora
