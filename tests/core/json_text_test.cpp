/*
 * Checks IndentedJson against Qt's own indented writer and requires the same bytes for numbers,
 * escaped strings, nested and empty containers, and random documents. Each case builds a
 * QJsonArray or QJsonObject, and ExpectLikeQt writes it both ways and compares the two texts.
 */
#include "core/text/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace kelvora {
namespace {

// The reference is Qt's own writer: the text must not change by a byte.
void ExpectLikeQt(const QJsonObject &object)
{
    EXPECT_EQ(IndentedJson(object).toStdString(),
              QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString());
}

void ExpectLikeQt(const QJsonArray &array)
{
    EXPECT_EQ(IndentedJson(array).toStdString(),
              QJsonDocument(array).toJson(QJsonDocument::Indented).toStdString());
}

TEST(IndentedJson, NumbersAsQtWritesThem)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Covers integers at the edge of exact doubles, both zeros, very large and very small
    // magnitudes, a denormal, both infinities and NaN.
    const QJsonArray numbers {
        0,
        -1,
        65535,
        qint64(1) << 53,
        std::numeric_limits<qint64>::min(),
        0.0,
        -0.0,
        1000.0,
        0.1,
        -1234.5678,
        1e6,
        1e21,
        1.5e-7,
        1e300,
        std::numeric_limits<double>::denorm_min(),
        inf,
        -inf,
        std::nan(""),
        2.0 / 3.0,
        -1900.0,
    };
    ExpectLikeQt(numbers);
    // Whole numbers without a fraction or exponent, others in the shortest form that
    // reads back the same, non-finite ones as null.
    EXPECT_EQ(IndentedJson(QJsonArray { 1e6, 0.1, inf, 3 }),
              "[\n    1000000,\n    0.1,\n    null,\n    3\n]\n");
}

TEST(IndentedJson, StringsEscapedAsQtEscapesThem)
{
    // The last three strings hold unpaired UTF-16 surrogates, which must be written as Qt writes
    // them. Each text is also used as an object key.
    const QString texts[] = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("quote \" backslash \\ slash /"),
        QStringLiteral("\b\f\n\r\t"),
        QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f),
        QStringLiteral("Köln, Málaga, Beşiktaş, Ħamrun, ∑ €"),
        QString::fromUcs4(U"\U0001F600 astral"),
        QString(QChar(0xd800)), // high surrogate at the end
        QString(QChar(0xd83d)) + QStringLiteral("x"), // high surrogate, no low one
        QString(QChar(0xdc00)) + QChar(0xd83d) + QChar(0xde00), // lone low, then a pair
    };
    QJsonObject keyed;
    QJsonArray values;
    for (const QString &text : texts) {
        values.append(text);
        keyed.insert(text, text);
    }
    ExpectLikeQt(values);
    ExpectLikeQt(keyed);
}

TEST(IndentedJson, NestingAndEmptyContainers)
{
    ExpectLikeQt(QJsonObject {});
    ExpectLikeQt(QJsonArray {});
    ExpectLikeQt(QJsonObject {
        { QStringLiteral("empty object"), QJsonObject {} },
        { QStringLiteral("empty array"), QJsonArray {} },
        { QStringLiteral("flags"), QJsonArray { true, false, QJsonValue() } },
        { QStringLiteral("deep"),
          QJsonArray { QJsonArray { QJsonObject { { QStringLiteral("a"), QJsonArray { 1 } } } } } },
        { QStringLiteral("picture"), QJsonValue(QJsonValue::Null) },
    });
}

// Random documents mixing every kind of value at every depth.
QJsonValue RandomValue(std::mt19937 &random, int depth)
{
    // Draws a uniform integer from lo to hi, both included.
    const auto pick
        = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // Past depth 3 only kinds 0 to 4 can be drawn, and none of them is a container, so the
    // recursion ends.
    switch (pick(0, depth > 3 ? 4 : 6)) {
    case 0:
        return pick(0, 1) == 1;
    case 1:
        return pick(-100000, 100000);
    case 2:
        // A value in [-1, 1) is scaled by 2 raised to a power from -60 to 80, which reaches far
        // beyond the integer range.
        return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random), pick(-60, 80));
    case 3: {
        QString text;
        for (int i = pick(0, 12); i > 0; --i)
            text.append(QChar(char16_t(pick(0, 3) == 0 ? pick(1, 0xffff) : pick(0x20, 0x7e))));
        return text;
    }
    case 4:
        return QJsonValue();
    case 5: {
        QJsonArray array;
        for (int i = pick(0, 5); i > 0; --i)
            array.append(RandomValue(random, depth + 1));
        return array;
    }
    default: {
        QJsonObject object;
        for (int i = pick(0, 5); i > 0; --i)
            object.insert(QString::number(pick(0, 999)), RandomValue(random, depth + 1));
        return object;
    }
    }
}

TEST(IndentedJson, RandomDocuments)
{
    std::mt19937 random(1729);
    // The loop stops after the first failing document, and SCOPED_TRACE names that document's
    // index in the report.
    for (int i = 0; i < 500 && !HasFailure(); ++i) {
        SCOPED_TRACE(i);
        QJsonArray array;
        QJsonObject object;
        for (int k = 0; k < 4; ++k) {
            array.append(RandomValue(random, 0));
            object.insert(QString::number(k), RandomValue(random, 0));
        }
        ExpectLikeQt(array);
        ExpectLikeQt(object);
    }
}

} // namespace
} // namespace kelvora
