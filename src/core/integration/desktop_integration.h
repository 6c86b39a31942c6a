#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kelvora {

// The MIME type of league files.
inline constexpr char LeagueMimeType[] = "application/x-kelvora-league";

// The two base folders of the desktop's per-user files.
struct TDesktopPaths
{
    // $XDG_CONFIG_HOME, else ~/.config.
    QString ConfigHome;
    // $XDG_DATA_HOME, else ~/.local/share.
    QString DataHome;

    // The folders the environment names, as the desktop finds them.
    static TDesktopPaths FromEnvironment();
};

// What one change of the desktop's files did.
struct TIntegrationResult
{
    // Some file was written or removed.
    bool Changed = false;
    // Empty on success; otherwise which file could not be changed and why.
    QString Error;

    explicit operator bool() const { return Error.isEmpty(); }
};

// Starting with the session and opening league files, done through the
// per-user files that freedesktop.org desktops read:
//  - autostart: ConfigHome/autostart/kelvora.desktop;
//  - the league file type: DataHome/mime/packages/org.orvanti.Kelvora.xml and
//    the hidden launcher DataHome/applications/org.orvanti.Kelvora.League.desktop
//    that opens it.
// Each file is written only when its content differs from what is there, and
// carries a mark so that switching off removes only files this program wrote.
class TDesktopIntegration
{
public:
    // Runs a desktop database tool (program, arguments) when it is installed.
    using TToolRunner = std::function<void(const QString &, const QStringList &)>;

    // `executable`: the program's absolute path, as the desktop should start it.
    TDesktopIntegration(TDesktopPaths paths, QString executable);

    QString AutostartFile() const;
    QString MimeTypeFile() const;
    QString AssociationFile() const;

    // Brings the autostart entry in line with `on`. Off with no entry there is
    // success; an entry someone else wrote is left alone.
    TIntegrationResult SetAutoLaunch(bool on);
    // Brings the league file type and its launcher in line with `on`, and
    // refreshes the desktop's MIME and launcher databases after a change.
    TIntegrationResult SetAssociation(bool on);

    // Replaces how the database tools run (tests record the calls; the
    // program holds them back until its window is painted); the default is
    // RunToolDetached.
    void SetToolRunner(TToolRunner runner) { RunTool = std::move(runner); }

    // Starts update-mime-database or update-desktop-database, when it is on
    // the PATH, as a process of its own that nobody waits for.
    static void RunToolDetached(const QString &program, const QStringList &arguments);

    // The Exec value that starts `program`: quoted as desktops expect of an
    // Exec line, then escaped as a string value of the file.
    static QString ExecValue(const QString &program, const QString &fieldCode = {});

private:
    TDesktopPaths Paths;
    QString Executable;
    TToolRunner RunTool;
};

} // namespace kelvora
