#pragma once

#include <QLocale>
#include <QString>

class QSettings;

namespace kelvora {

// The language choices of the preferences, as stored.
inline const QString SystemLanguage;
inline const QString EnglishLanguage = QStringLiteral("en");
inline const QString GermanLanguage = QStringLiteral("de");

// The locale the windows use for the stored choice: the system's for an
// empty or unknown choice, else that language's.
QLocale UiLocale(const QString &choice, const QLocale &system = QLocale::system());

// The choice stored in the settings, read before any window exists.
QString StoredLanguageChoice(QSettings &settings);

// Makes `locale` the default locale (numbers, dates) and installs Kelvora's
// and Qt's translations for it, when there are any. Returns whether a Kelvora
// translation was installed. Translations installed by an earlier call are
// replaced.
bool InstallTranslations(const QLocale &locale);

// The folder under :/help holding the pages in the language in use ("de"),
// or empty for English.
QString HelpLanguageFolder();

} // namespace kelvora
