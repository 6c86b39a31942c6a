/*
 * Maps character-set numbers to the translated names the Preferences dialog shows, and builds a
 * font family's script list. CharSetTable is the one table both lookups scan. CharSetsOf turns a
 * writing system from QFontDatabase into table numbers, and ScriptNames chains it with CharSetName
 * into distinct, capped display names. Names are kept untranslated and translated at each lookup,
 * so they follow the current language.
 */
#include "core/settings/font_scripts.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

// Counts distinct set numbers taken; once twenty are seen, every further number is skipped.
constexpr int MaxScripts = 20;

} // namespace

const QList<TCharSetName> &CharSetTable()
{
    // Built on the first call only; QT_TRANSLATE_NOOP merely marks each name for translation and
    // leaves the English text in Name.
    static const QList<TCharSetName> table = {
        { 0, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Default") },
        { 2, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Symbol") },
        { 128, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Japanese Industry Standard") },
        { 134, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Simplified Chinese") },
        { 129, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Korean (Hangul)") },
        { 136, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Traditional Chinese") },
        { 255, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "OEM") },
        { 130, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Korean (Johab)") },
        { 177, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Hebrew") },
        { 178, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Arabic") },
        { 161, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Greek") },
        { 162, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Turkish") },
        { 222, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Thai") },
        { 238, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Eastern European") },
        { 204, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Cyrillic") },
        { 77, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Macintosh") },
        { 186, QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Baltic") },
    };
    return table;
}

QString CharSetName(quint8 number)
{
    for (const TCharSetName &row : CharSetTable()) {
        if (row.Number == number)
            return QCoreApplication::translate("kelvora::TPreferencesForm", row.Name);
    }
    return {};
}

std::optional<quint8> CharSetNumber(const QString &name)
{
    for (const TCharSetName &row : CharSetTable()) {
        // Compares with the translated name, so `name` must be in the current language; the first
        // matching row wins.
        if (QCoreApplication::translate("kelvora::TPreferencesForm", row.Name)
                .compare(name, Qt::CaseInsensitive)
            == 0)
            return row.Number;
    }
    return std::nullopt;
}

QList<quint8> CharSetsOf(QFontDatabase::WritingSystem system)
{
    switch (system) {
    case QFontDatabase::Latin:
        return { 238, 162, 186 };
    case QFontDatabase::Greek:
        return { 161 };
    case QFontDatabase::Cyrillic:
        return { 204 };
    case QFontDatabase::Hebrew:
        return { 177 };
    case QFontDatabase::Arabic:
        return { 178 };
    case QFontDatabase::Thai:
        return { 222 };
    case QFontDatabase::SimplifiedChinese:
        return { 134 };
    case QFontDatabase::TraditionalChinese:
        return { 136 };
    case QFontDatabase::Japanese:
        return { 128 };
    case QFontDatabase::Korean:
        return { 129, 130 };
    case QFontDatabase::Symbol:
        return { 2 };
    default:
        return {};
    }
}

QStringList ScriptNames(const QList<QFontDatabase::WritingSystem> &systems)
{
    // "Default" leads even when no system maps to a set; set 0 is skipped below so it never
    // appears twice.
    QStringList names { CharSetName(0) };
    QList<quint8> seen;
    for (const QFontDatabase::WritingSystem system : systems) {
        for (const quint8 number : CharSetsOf(system)) {
            // Example: Latin then Korean gives 238, 162, 186, 129, 130 in that order; a second
            // Latin system adds nothing, as its numbers are already seen.
            if (number == 0 || seen.contains(number) || seen.size() >= MaxScripts)
                continue;
            seen.append(number);
            const QString name = CharSetName(number);
            if (!name.isEmpty())
                names.append(name);
        }
    }
    return names;
}

} // namespace kelvora
