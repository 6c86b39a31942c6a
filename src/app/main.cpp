#include "app/main/deferred_tools.h"
#include "app/main/main_form.h"
#include "app/main/ui_language.h"
#include "core/integration/desktop_integration.h"
#include "core/integration/program_version.h"
#include "core/settings/secret_store.h"
#include "kelvora_version.h"

#include <QApplication>
#include <QSettings>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// With KELVORA_EXIT_AFTER_FIRST_PAINT=1 the program prints "first paint" as soon
// as the event during which the main window was first painted has been handled,
// and ends there, saving nothing: the start-up benchmark times whole processes
// with it, each starting from the same settings.
class TApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    void ReportFirstPaintOf(QWidget *window) { Watched = window; }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!Watched)
            return QApplication::notify(receiver, event);
        if (receiver == Watched && event->type() == QEvent::Paint)
            Painted = true;
        ++Depth;
        const bool result = QApplication::notify(receiver, event);
        --Depth;
        if (Depth == 0 && Painted) {
            std::fputs("first paint\n", stdout);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return result;
    }

private:
    QWidget *Watched = nullptr;
    int Depth = 0;
    bool Painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    // Answered before any window system is needed.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n", kelvora::ProgramVersionLine().toUtf8().constData());
        return 0;
    }
    TApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvanti"));
    QApplication::setApplicationName(QStringLiteral("Kelvora"));
    QApplication::setApplicationVersion(QString::fromUtf8(kelvora::ProgramVersion));
    QApplication::setDesktopFileName(QStringLiteral("org.orvanti.Kelvora"));
    {
        // The language is chosen once, before the first window: a change in
        // the preferences takes effect at the next start.
        QSettings settings(QStringLiteral("Orvanti"), QStringLiteral("Kelvora"));
        kelvora::InstallTranslations(kelvora::UiLocale(kelvora::StoredLanguageChoice(settings)));
    }

    kelvora::TKeychainSecretStore secrets;
    kelvora::TMainFormOptions options;
    options.Secrets = &secrets;
    kelvora::TDesktopIntegration integration(kelvora::TDesktopPaths::FromEnvironment(),
                                             QApplication::applicationFilePath());
    // The desktop's databases are refreshed after the window is up, not before.
    kelvora::TDeferredToolRunner databaseTools;
    integration.SetToolRunner(databaseTools.Runner());
    options.Integration = &integration;
    options.TipOfTheDay = true;
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        options.CommandLineLeague = arguments.at(1);

    kelvora::TMainForm form(options);
    if (qEnvironmentVariableIntValue("KELVORA_EXIT_AFTER_FIRST_PAINT") == 1)
        app.ReportFirstPaintOf(&form);
    databaseTools.ReleaseAfterFirstPaint(&form);
    form.show();
    return QApplication::exec();
}
