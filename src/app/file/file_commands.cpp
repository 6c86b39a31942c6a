/*
 * Registers the File menu's commands with the command registry and carries them out through the
 * window's TFrame callbacks and the league session. Each definition pairs a name, a translatable
 * menu text, a shortcut and a test for when the command is enabled. The handlers check Idle again
 * themselves before they act. Save and Save As both end in SaveTo, which shows session errors in a
 * message box; only on success does it clear the status line and record the file in the recently
 * used list. The recent-file items are rebuilt from the preferences each time ShowRecentFiles
 * runs.
 */
#include "app/file/file_commands.h"

#include "app/main/command_registry.h"
#include "app/main/file_dialog.h"
#include "app/main/message_box.h"
#include "core/error.h"
#include "core/session/league_file_name.h"
#include "core/session/league_session.h"
#include "core/settings/preferences.h"
#include "core/settings/recent_files.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace kelvora {

namespace {

// Passed with each definition to the registry; it is the same context under which FILE_TEXT marks
// the menu texts.
constexpr const char *Context = "kelvora::TFileCommands";

#define FILE_TEXT(text) QT_TRANSLATE_NOOP("kelvora::TFileCommands", text)

// Save is offered only when the league may be edited and has unsaved changes.
bool CanSave(const TCommandState &s)
{
    return s.Editable() && s.Session->Modified();
}

bool CanClose(const TCommandState &s)
{
    // Close needs an editable league that either has a file name or is reported by the session as
    // an unnamed league.
    return s.Editable() && (!s.Session->FileName().isEmpty() || s.Session->UnnamedLeague());
}

const TCommandDefinition NewLeagueCommand { TCommand::NewLeague, "NewLeague", FILE_TEXT("&New..."),
                                            Qt::CTRL | Qt::Key_N, WhenIdle };
const TCommandDefinition OpenLeagueCommand { TCommand::OpenLeague, "OpenLeague",
                                             FILE_TEXT("&Open..."), Qt::CTRL | Qt::Key_O,
                                             WhenIdle };
const TCommandDefinition SaveLeagueCommand { TCommand::SaveLeague, "SaveLeagueM",
                                             FILE_TEXT("&Save"), Qt::CTRL | Qt::Key_S, CanSave };
const TCommandDefinition SaveAsLeagueCommand {
    TCommand::SaveAsLeague, "SaveAsLeague", FILE_TEXT("Save &As..."), {}, WhenEditable
};
const TCommandDefinition CloseLeagueCommand { TCommand::CloseLeague, "CloseLeagueMenu",
                                              FILE_TEXT("&Close"), Qt::CTRL | Qt::Key_F4,
                                              CanClose };
const TCommandDefinition ExitApplicationCommand { TCommand::ExitApplication, "ExitApplication",
                                                  FILE_TEXT("E&xit") };

#undef FILE_TEXT

} // namespace

TFileCommands::TFileCommands(TCommandRegistry &registry, TLeagueSession &session,
                             TPreferences &preferences, TFrame frame, QWidget *parent)
    : QObject(parent)
    , Registry(registry)
    , Session(session)
    , Prefs(preferences)
    , Frame(std::move(frame))
    , Parent(parent)
{
    Registry.Register(Context, NewLeagueCommand, [this] { NewLeagueClick(); });
    Registry.Register(Context, OpenLeagueCommand, [this] { OpenLeagueClick(); });
    Registry.Register(Context, SaveLeagueCommand, [this] { SaveLeagueClick(); });
    Registry.Register(Context, SaveAsLeagueCommand, [this] { SaveAsLeagueClick(); });
    Registry.Register(Context, CloseLeagueCommand, [this] { CloseLeagueMenuClick(); });
    Registry.Register(Context, ExitApplicationCommand, [this] { ExitApplicationClick(); });
}

bool TFileCommands::Idle() const
{
    return Registry.State().Idle;
}

void TFileCommands::NewLeagueClick()
{
    Frame.NewLeague();
}

void TFileCommands::ExitApplicationClick()
{
    Parent->close();
}

void TFileCommands::ShowRecentFiles(QMenu *fileMenu, QAction *separator)
{
    // Items from the previous opening are taken out and freed through the event loop rather than
    // at once.
    for (QAction *action : RecentActions) {
        fileMenu->removeAction(action);
        action->deleteLater();
    }
    RecentActions.clear();
    // With a depth of zero no items are added, and the separator's visibility is left as it was.
    if (Prefs.MRUDepth == 0)
        return;
    separator->setVisible(true);
    const QList<QAction *> actions = fileMenu->actions();
    const qsizetype at = actions.indexOf(separator);
    // New items go right after the separator: before the action that follows it, or at the menu's
    // end when the separator is last.
    QAction *before = at + 1 < actions.size() ? actions.at(at + 1) : nullptr;
    // The list is read from index 1 up to MRUDepth, never past MaxMRUItems.
    for (int k = 1; k <= std::min<int>(Prefs.MRUDepth, MaxMRUItems); ++k) {
        QString name = Prefs.MRU[std::size_t(k)].LeagueName;
        // A '&' in a league name is doubled so it shows as itself instead of marking a shortcut
        // key.
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // "&1".."&9": the item is chosen by its digit while the menu is open.
        auto *action = new QAction(QStringLiteral("&%1 %2").arg(k).arg(name), fileMenu);
        action->setObjectName(QStringLiteral("RecentFile%1").arg(k));
        connect(action, &QAction::triggered, this, [this, k] { RecentFileClick(k); });
        // Opening another league waits until the web update or forecast is done.
        action->setEnabled(Idle());
        fileMenu->insertAction(before, action);
        RecentActions.append(action);
    }
}

void TFileCommands::RecentFileClick(int k)
{
    // The menu can be out of date: an index past the current depth, or a busy program, does
    // nothing.
    if (k < 1 || k > Prefs.MRUDepth || !Idle())
        return;
    if (!Frame.ConfirmDiscard(Prefs.OpenConfirm))
        return;
    const QString path = Prefs.MRU[std::size_t(k)].FileName;
    if (QFileInfo(path).isFile()) {
        Frame.OpenLeagueFile(path);
        return;
    }
    ShowMessageBox(Parent,
                   tr("The file you are attempting to open does not exist anymore.\n"
                      "It will be removed from the most recently used files list."),
                   QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                   THelpTopic::RecentLeagueMissing);
    // The entry is dropped only after the message, and only when its path is no longer a file.
    RemoveRecentFile(Prefs, k);
}

void TFileCommands::OpenLeagueClick()
{
    // Unsaved changes are settled before the file dialog opens, so if the user keeps them the
    // dialog never appears.
    if (!Idle() || !Frame.ConfirmDiscard(Prefs.OpenConfirm))
        return;
    const QString path = TFileDialogs::GetOpenFileName(Parent, tr("Open League"),
                                                       tr("Kelvora Leagues (*.kvl);;All Files (*)"),
                                                       THelpTopic::OpenLeague);
    if (!path.isEmpty())
        Frame.OpenLeagueFile(path);
}

void TFileCommands::SaveTo(const QString &path, bool asNewName)
{
    try {
        if (asNewName)
            Session.SaveAs(path);
        else
            Session.Save();
    } catch (const EKelvora &error) {
        // After a failed save the status line and the recent list stay as they were.
        ShowMessageBox(Parent, error.Message, QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    Frame.ShowStatus(QString(), TStatusKind::None);
    // Records the path saved to under the league's current name; for a plain Save this is the
    // session's existing file name.
    AddRecentFile(Prefs, path, Session.League().Name);
}

void TFileCommands::SaveLeagueClick()
{
    if (!Session.IsOpen() || !Idle())
        return;
    // A league that has never been saved has no file name, so Save turns into Save As.
    if (Session.FileName().isEmpty()) {
        SaveAsLeagueClick();
        return;
    }
    SaveTo(Session.FileName(), false);
}

QString TFileCommands::ProposedSavePath() const
{
    // The folder the user keeps leagues in: this league's, else the most
    // recent one's, else the home folder.
    QString folder = QDir::homePath();
    // The most recent file's folder is taken only while it still exists; otherwise the home folder
    // stays.
    if (!Session.FileName().isEmpty())
        folder = QFileInfo(Session.FileName()).absolutePath();
    else if (Prefs.MRUDepth > 0 && QFileInfo(Prefs.MRU[1].FileName).dir().exists())
        folder = QFileInfo(Prefs.MRU[1].FileName).absolutePath();
    // The file name comes from LeagueFileName, given the league's name and the translated "New
    // League".
    return QDir(folder).filePath(LeagueFileName(Session.League().Name, tr("New League")));
}

void TFileCommands::SaveAsLeagueClick()
{
    if (!Session.IsOpen() || !Idle())
        return;
    const QString path = TFileDialogs::GetSaveFileName(
        Parent, tr("Save League As"), tr("Kelvora Leagues (*.kvl);;All Files (*)"),
        QStringLiteral("kvl"), THelpTopic::SaveLeague, ProposedSavePath());
    if (path.isEmpty())
        return;
    SaveTo(path, true);
}

void TFileCommands::CloseLeagueMenuClick()
{
    // Close asks using the exit-confirmation preference, not the open one.
    if (!Idle() || !Frame.ConfirmDiscard(Prefs.ExitConfirm))
        return;
    Frame.CloseLeague();
}

} // namespace kelvora
