/*
 * Chooses the interface locale from the stored language choice and swaps the program's and Qt's
 * translators in and out of the application. One process-wide record keeps the installed
 * translators and the language code. Each InstallTranslations call first removes what the previous
 * call installed, so it can be called again when the choice changes. HelpLanguageFolder reads the
 * code that the last call left behind.
 */
#include "app/main/ui_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include <memory>

namespace kelvora {

namespace {

// Kelvora's own translations are built into the program.
const QString KelvoraTranslations = QStringLiteral(":/translations");

// Owns the translators installed now; the application keeps only raw pointers to them, so they
// must stay alive until they are removed.
struct TInstalled
{
    std::unique_ptr<QTranslator> Kelvora;
    std::unique_ptr<QTranslator> Qt;
    QString Language;
};

TInstalled &Installed()
{
    static TInstalled installed;
    return installed;
}

void Remove(std::unique_ptr<QTranslator> &translator)
{
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

// Qt's translations of its own dialogs: beside the program first (a
// relocated install), then where Qt keeps them.
std::unique_ptr<QTranslator> LoadQtTranslation(const QLocale &locale)
{
    auto translator = std::make_unique<QTranslator>();
    const QStringList folders {
        QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
    };
    for (const QString &folder : folders) {
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
            return translator;
    }
    return nullptr;
}

} // namespace

QLocale UiLocale(const QString &choice, const QLocale &system)
{
    if (choice == EnglishLanguage)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    // A German system locale is kept as it is, so Austrian or Swiss formats survive; any other
    // system locale is replaced by de_DE.
    if (choice == GermanLanguage)
        return system.language() == QLocale::German ? system
                                                    : QLocale(QLocale::German, QLocale::Germany);
    return system;
}

QString StoredLanguageChoice(QSettings &settings)
{
    const QString choice = settings.value(QStringLiteral("Language")).toString();
    return choice == EnglishLanguage || choice == GermanLanguage ? choice : SystemLanguage;
}

bool InstallTranslations(const QLocale &locale)
{
    TInstalled &installed = Installed();
    Remove(installed.Kelvora);
    Remove(installed.Qt);
    installed.Language.clear();
    QLocale::setDefault(locale);
    // English and the C locale need no translator; the old ones are already removed, so the
    // interface falls back to its source texts.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return false;

    auto kelvora = std::make_unique<QTranslator>();
    // Without a Kelvora translation nothing is installed, not even Qt's, and Language stays empty.
    if (!kelvora->load(locale, QStringLiteral("kelvora"), QStringLiteral("_"), KelvoraTranslations))
        return false;
    installed.Qt = LoadQtTranslation(locale);
    if (installed.Qt)
        QCoreApplication::installTranslator(installed.Qt.get());
    installed.Kelvora = std::move(kelvora);
    QCoreApplication::installTranslator(installed.Kelvora.get());
    installed.Language = QLocale::languageToCode(locale.language());
    return true;
}

QString HelpLanguageFolder()
{
    return Installed().Language;
}

} // namespace kelvora
