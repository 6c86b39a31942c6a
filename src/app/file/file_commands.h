#pragma once

#include "app/main/status_line.h"

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace kelvora {

class TCommandRegistry;
class TLeagueSession;
struct TPreferences;

// The File menu's commands on league files: New, Open, Save, Save As, Close,
// Exit and the recently used leagues.
class TFileCommands final : public QObject
{
    Q_OBJECT

public:
    // What the window does for these commands.
    struct TFrame
    {
        // The New League dialog (league setup on an empty league).
        std::function<void()> NewLeague;
        // Opens a league file, as the command line and a drop do.
        std::function<bool(const QString &path)> OpenLeagueFile;
        std::function<void()> CloseLeague;
        // Asks whether unsaved changes may go; the argument says whether the
        // user wants to be asked at all.
        std::function<bool(bool confirmPreference)> ConfirmDiscard;
        std::function<void(const QString &, TStatusKind)> ShowStatus;
    };

    TFileCommands(TCommandRegistry &registry, TLeagueSession &session, TPreferences &preferences,
                  TFrame frame, QWidget *parent);

    // The File menu is about to open: its recently used leagues, after
    // `separator`, as the preferences list them now.
    void ShowRecentFiles(QMenu *fileMenu, QAction *separator);

private:
    void NewLeagueClick();
    void OpenLeagueClick();
    void SaveLeagueClick();
    void SaveAsLeagueClick();
    void CloseLeagueMenuClick();
    void ExitApplicationClick();
    void RecentFileClick(int k);
    void SaveTo(const QString &path, bool asNewName);
    // Where Save As starts: the league's name in the folder of its file.
    QString ProposedSavePath() const;
    bool Idle() const;

    TCommandRegistry &Registry;
    TLeagueSession &Session;
    TPreferences &Prefs;
    TFrame Frame;
    QWidget *Parent;
    QList<QAction *> RecentActions;
};

} // namespace kelvora
