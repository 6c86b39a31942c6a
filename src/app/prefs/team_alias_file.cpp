/*
 * Finds, reads, parses and writes the user's team alias file. Loading turns a missing file into an
 * empty alias set, and turns each read or parse problem into a TLoadError that names the file.
 * Saving creates the folder first and then replaces the file as a whole.
 */
#include "app/prefs/team_alias_file.h"

#include "core/io/file_access.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace kelvora {

namespace {

// Far more than any user types; a bound keeps a wrong file from being read whole.
constexpr qint64 MaxAliasFileSize = 1024 * 1024;

} // namespace

QString TeamAliasFileBeside(const QSettings &settings)
{
    return QFileInfo(settings.fileName()).dir().filePath(QStringLiteral("team-aliases.txt"));
}

TLoaded<TTeamAliases> LoadTeamAliasFile(const QString &fileName)
{
    // An empty name or an absent file is not an error: the result is simply no aliases.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return TTeamAliases {};
    QByteArray bytes;
    try {
        bytes = ReadWholeFile(fileName, MaxAliasFileSize,
                              QCoreApplication::translate("kelvora", "a team alias file"));
    } catch (const EFileAccess &error) {
        return TLoadError { error.Message, {} };
    }
    TLoaded<TTeamAliases> aliases = TTeamAliases::Parse(QString::fromUtf8(bytes));
    if (!aliases)
        return TLoadError { QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName),
                                                         aliases.Error().Text()),
                            {} };
    return aliases;
}

void SaveTeamAliasFile(const QString &fileName, const TTeamAliases &aliases)
{
    // The folder beside the settings file may not exist yet, so it is created before the write.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    WriteFileAtomically(fileName, aliases.ToText().toUtf8());
}

} // namespace kelvora
