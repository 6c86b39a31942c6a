#include "core/integration/desktop_integration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace kelvora {
namespace {

// Every file written here carries this line (in a form its format allows),
// so that switching off never removes a file the user or a package made.
constexpr char DesktopMark[] = "X-Kelvora-Written=true";
constexpr char XmlMark[] = "<!-- X-Kelvora-Written -->";

QString Translate(const char *text)
{
    return QCoreApplication::translate("kelvora::TDesktopIntegration", text);
}

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A folder the desktop did not name (no home, say) must not turn into a path
// relative to wherever the program happens to run.
bool Usable(const QString &base)
{
    return !base.isEmpty() && QDir::isAbsolutePath(base);
}

TIntegrationResult NoFolder(const QString &kind)
{
    TIntegrationResult result;
    result.Error = Translate("The desktop names no folder for %1.").arg(kind);
    return result;
}

// Writes `content` unless the file holds exactly that already.
TIntegrationResult WriteIfDifferent(const QString &path, const QByteArray &content)
{
    TIntegrationResult result;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.size() == content.size()
        && existing.readAll() == content)
        return result;
    existing.close();

    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        result.Error = Translate("The folder %1 could not be created.").arg(Native(folder));
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()
        || !file.commit()) {
        result.Error
            = Translate("%1 could not be written: %2").arg(Native(path), file.errorString());
        return result;
    }
    result.Changed = true;
    return result;
}

// Removes the file when this program wrote it.
TIntegrationResult RemoveOwn(const QString &path, const char *mark)
{
    TIntegrationResult result;
    QFile file(path);
    if (!file.exists())
        return result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.Error = Translate("%1 could not be read: %2").arg(Native(path), file.errorString());
        return result;
    }
    const bool own = file.readAll().contains(mark);
    file.close();
    if (!own)
        return result;
    if (!file.remove()) {
        result.Error
            = Translate("%1 could not be removed: %2").arg(Native(path), file.errorString());
        return result;
    }
    result.Changed = true;
    return result;
}

void Merge(TIntegrationResult &total, const TIntegrationResult &step)
{
    total.Changed = total.Changed || step.Changed;
    if (!step.Error.isEmpty()) {
        if (!total.Error.isEmpty())
            total.Error += QLatin1Char('\n');
        total.Error += step.Error;
    }
}

} // namespace

void TDesktopIntegration::RunToolDetached(const QString &program, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return;
    // The files are in place whatever the tool says: the desktop reads them
    // on its next scan at the latest, so a failed refresh is no error, and
    // nothing waits for the tool (update-mime-database takes a good part of a
    // second on a cold cache).
    QProcess process;
    // Their remarks (such as a folder outside XDG_DATA_DIRS) are no concern of
    // the user's.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setProgram(path);
    process.setArguments(arguments);
    process.startDetached();
}

TDesktopPaths TDesktopPaths::FromEnvironment()
{
    return { QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
             QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) };
}

TDesktopIntegration::TDesktopIntegration(TDesktopPaths paths, QString executable)
    : Paths(std::move(paths))
    , Executable(std::move(executable))
    , RunTool(RunToolDetached)
{ }

QString TDesktopIntegration::AutostartFile() const
{
    return Paths.ConfigHome + QStringLiteral("/autostart/kelvora.desktop");
}

QString TDesktopIntegration::MimeTypeFile() const
{
    return Paths.DataHome + QStringLiteral("/mime/packages/org.orvanti.Kelvora.xml");
}

QString TDesktopIntegration::AssociationFile() const
{
    return Paths.DataHome + QStringLiteral("/applications/org.orvanti.Kelvora.League.desktop");
}

QString TDesktopIntegration::ExecValue(const QString &program, const QString &fieldCode)
{
    // Inside double quotes an Exec line reserves " ` $ and \.
    QString quoted;
    quoted.reserve(program.size() + 2);
    quoted += QLatin1Char('"');
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    if (!fieldCode.isEmpty())
        quoted += QLatin1Char(' ') + fieldCode;
    // The whole value is a string of the file, where \ escapes again; a line
    // break would end the entry.
    QString value;
    for (const QChar c : quoted) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QStringLiteral("\\n");
        else
            value += c;
    }
    return value;
}

TIntegrationResult TDesktopIntegration::SetAutoLaunch(bool on)
{
    if (!Usable(Paths.ConfigHome))
        return NoFolder(QStringLiteral("autostart entries ($XDG_CONFIG_HOME)"));
    if (!on)
        return RemoveOwn(AutostartFile(), DesktopMark);
    const QString entry
        = QStringLiteral("[Desktop Entry]\n"
                         "Type=Application\n"
                         "Name=Kelvora\n"
                         "Comment=Keep football leagues and forecast their matches\n"
                         "Exec=%1\n"
                         "Icon=org.orvanti.Kelvora\n"
                         "Terminal=false\n"
                         "X-GNOME-Autostart-enabled=true\n"
                         "%2\n")
              .arg(ExecValue(Executable), QLatin1String(DesktopMark));
    return WriteIfDifferent(AutostartFile(), entry.toUtf8());
}

TIntegrationResult TDesktopIntegration::SetAssociation(bool on)
{
    if (!Usable(Paths.DataHome))
        return NoFolder(QStringLiteral("file types ($XDG_DATA_HOME)"));
    TIntegrationResult result;
    if (on) {
        const QString mime
            = QStringLiteral(
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "%1\n"
                  "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                  "  <mime-type type=\"%2\">\n"
                  "    <comment>Kelvora League</comment>\n"
                  "    <glob pattern=\"*.kvl\"/>\n"
                  "    <icon name=\"org.orvanti.Kelvora\"/>\n"
                  "  </mime-type>\n"
                  "</mime-info>\n")
                  .arg(QLatin1String(XmlMark), QLatin1String(LeagueMimeType));
        const QString launcher
            = QStringLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Kelvora League\n"
                             "Exec=%1\n"
                             "Icon=org.orvanti.Kelvora\n"
                             "MimeType=%2;\n"
                             "NoDisplay=true\n"
                             "Terminal=false\n"
                             "%3\n")
                  .arg(ExecValue(Executable, QStringLiteral("%f")), QLatin1String(LeagueMimeType),
                       QLatin1String(DesktopMark));
        Merge(result, WriteIfDifferent(MimeTypeFile(), mime.toUtf8()));
        Merge(result, WriteIfDifferent(AssociationFile(), launcher.toUtf8()));
    } else {
        Merge(result, RemoveOwn(MimeTypeFile(), XmlMark));
        Merge(result, RemoveOwn(AssociationFile(), DesktopMark));
    }
    if (result.Changed && RunTool) {
        RunTool(QStringLiteral("update-mime-database"),
                { Paths.DataHome + QStringLiteral("/mime") });
        RunTool(QStringLiteral("update-desktop-database"),
                { Paths.DataHome + QStringLiteral("/applications") });
    }
    return result;
}

} // namespace kelvora
