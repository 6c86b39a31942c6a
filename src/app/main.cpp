#include "app/main/main_form.h"
#include "core/settings/secret_store.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvanti"));
    QApplication::setApplicationName(QStringLiteral("Kelvora"));
    QApplication::setApplicationVersion(QStringLiteral(KELVORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.orvanti.Kelvora"));

    kelvora::TKeychainSecretStore secrets;
    kelvora::TMainFormOptions options;
    options.Secrets = &secrets;
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        options.CommandLineLeague = arguments.at(1);

    kelvora::TMainForm form(options);
    form.show();
    return QApplication::exec();
}
