#include "app/main/file_dialog.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/main_form_layout.h"
#include "app/main/message_box.h"
#include "app/main/open_progress_form.h"
#include "app/main/search_form.h"
#include "app/main/view_model.h"
#include "core/error.h"
#include "core/session/league_file_name.h"
#include "core/settings/recent_files.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QTreeView>

#include <algorithm>

namespace kelvora {

using detail::ViewIndex;

void TMainForm::ExitApplicationClick()
{
    close();
}

bool TMainForm::ConfirmDiscard(bool confirmPreference)
{
    if (!Modified() || !confirmPreference)
        return true;
    const QMessageBox::StandardButton answer = ShowMessageBox(
        this,
        tr("League data has been modified since the last save.\n"
           "Would you like to proceed and lose all the changes permanently?"),
        QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help,
        THelpTopic::UnsavedChanges);
    return answer == QMessageBox::Ok;
}

void TMainForm::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void TMainForm::SetLeagueCaption()
{
    // "[*]" is where the window shows "*" while the league is modified; a
    // "[*]" of the league's own name is doubled so that it shows as it stands.
    QString name = League().Name;
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    SetCaption(tr("%1[*] - Kelvora").arg(name));
    setWindowModified(Modified());
}

QString TMainForm::Caption() const
{
    const QString title = windowTitle();
    QString shown;
    bool marked = false;
    for (qsizetype i = 0; i < title.size();) {
        if (QStringView(title).mid(i, 6) == QLatin1String("[*][*]")) {
            shown += QStringLiteral("[*]");
            i += 6;
        } else if (!marked && QStringView(title).mid(i, 3) == QLatin1String("[*]")) {
            if (isWindowModified())
                shown += QLatin1Char('*');
            marked = true;
            i += 3;
        } else {
            shown += title[i++];
        }
    }
    return shown;
}

void TMainForm::ShowModifiedPanel()
{
    ModifiedPanel->setText(Modified() ? tr("Modified") : QString());
    // The mark needs the caption's place for it, which "Kelvora" alone lacks
    // (a new league's state changes before its caption is set).
    if (windowTitle().contains(QStringLiteral("[*]")) || !Modified())
        setWindowModified(Modified());
}

void TMainForm::SessionStateChanged()
{
    ShowModifiedPanel();
    UpdateCommands();
}

bool TMainForm::OpenLeagueFile(const QString &path)
{
    const bool showProgress = ShowOpenProgress && (!Prefs.AlwaysMinimize || !StartupOpen);
    if (showProgress)
        OpenProgressForm->ShowNow();
    auto hideProgress = [&] {
        if (showProgress)
            OpenProgressForm->hide();
        StartupOpen = false;
    };

    TOpenOptions options;
    options.ConvertTeamNames = Prefs.ConvertTeamNames;
    QString conversionReport;
    try {
        conversionReport = TeamNameConversionReport(LeagueSession->OpenFile(path, options));
    } catch (const EKelvora &error) {
        // The loading window stays on top: it must be gone before the message.
        hideProgress();
        ShowMessageBox(this,
                       tr("An error has been encountered while trying to load the league "
                          "file.\nPossibly, the file is corrupted and cannot be used.\n"
                          "If you downloaded the file, try again!"),
                       QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                       THelpTopic::LeagueNotLoaded, error.Message);
        return false;
    }

    ShowLeague();
    AddRecentFile(Prefs, path, League().Name);

    const QDateTime modifiedAt = QFileInfo(path).lastModified();
    const qint64 days = modifiedAt.secsTo(QDateTime::currentDateTime()) / 86400;
    if (days > 14 && ViewsArea->Model(TViewKind::Forecasts)->rowCount() > 0)
        ShowStatus(
            tr("This league may be out of date! It has not been updated for %1 days.").arg(days),
            TStatusKind::Warning);
    // Names changed on open are said, so that a save does not change them unseen.
    if (!conversionReport.isEmpty())
        ShowStatus(conversionReport, TStatusKind::Warning);
    if (const auto &problem = LeagueSession->PreviousSeasonProblem())
        ShowStatus(*problem, TStatusKind::Warning);
    hideProgress();
    UpdateCommands();
    ScheduleAutoUpdate();
    return true;
}

void TMainForm::ShowLeague()
{
    const bool showStats = Action(TCommand::LeagueStatistics)->isChecked();
    HeaderPanel->setVisible(showStats);
    HeaderBevel->setVisible(showStats);
    LeftPanel->show();
    ShowMenu(ViewMenu, true);
    ShowMenu(EditMenu, true);
    EditMenu->setEnabled(true);

    ShowStatus(QString(), TStatusKind::None);
    SetLeagueCaption();

    SwitchToView(TViewKind(std::min<int>(Prefs.DefaultView, 2)));
    DisplayLeagueStats();
    SetFormConstraints();
}

void TMainForm::CloseLeague()
{
    ViewsArea->HideAll();
    LeftPanel->hide();
    HeaderPanel->hide();
    HeaderBevel->hide();
    // The views no longer show the league, so no search result stays current.
    CurrentResult = 0;
    SearchForm->ClearResults();
    LeagueSession->Close();
    ShowMenu(ViewMenu, false);
    ShowMenu(SearchMenu, false);
    ShowMenu(AnalysisMenu, false);
    ShowStatus(QString(), TStatusKind::None);
    SetCaption(tr("Kelvora"));
    UpdateCommands();
}

void TMainForm::FileMenuClick()
{
    UpdateCommands();
    for (QAction *action : RecentActions) {
        FileMenu->removeAction(action);
        action->deleteLater();
    }
    RecentActions.clear();
    if (Prefs.MRUDepth == 0)
        return;
    RecentSeparator->setVisible(true);
    const QList<QAction *> actions = FileMenu->actions();
    const qsizetype at = actions.indexOf(RecentSeparator);
    QAction *before = at + 1 < actions.size() ? actions.at(at + 1) : nullptr;
    for (int k = 1; k <= std::min<int>(Prefs.MRUDepth, MaxMRUItems); ++k) {
        QString name = Prefs.MRU[std::size_t(k)].LeagueName;
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // "&1".."&9": the item is chosen by its digit while the menu is open.
        auto *action = new QAction(QStringLiteral("&%1 %2").arg(k).arg(name), FileMenu);
        action->setObjectName(QStringLiteral("RecentFile%1").arg(k));
        connect(action, &QAction::triggered, this, [this, k] { RecentFileClick(k); });
        // Opening another league waits until the web update or forecast is done.
        action->setEnabled(!Busy());
        FileMenu->insertAction(before, action);
        RecentActions.append(action);
    }
}

void TMainForm::RecentFileClick(int k)
{
    if (k < 1 || k > Prefs.MRUDepth || Busy())
        return;
    if (!ConfirmDiscard(Prefs.OpenConfirm))
        return;
    const QString path = Prefs.MRU[std::size_t(k)].FileName;
    if (QFileInfo(path).isFile()) {
        OpenLeagueFile(path);
        return;
    }
    ShowMessageBox(this,
                   tr("The file you are attempting to open does not exist anymore.\n"
                      "It will be removed from the most recently used files list."),
                   QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                   THelpTopic::RecentLeagueMissing);
    RemoveRecentFile(Prefs, k);
}

void TMainForm::OpenLeagueClick()
{
    if (Busy() || !ConfirmDiscard(Prefs.OpenConfirm))
        return;
    const QString path = TFileDialogs::GetOpenFileName(this, tr("Open League"),
                                                       tr("Kelvora Leagues (*.kvl);;All Files (*)"),
                                                       THelpTopic::OpenLeague);
    if (!path.isEmpty())
        OpenLeagueFile(path);
}

void TMainForm::SaveTo(const QString &path, bool asNewName)
{
    try {
        if (asNewName)
            LeagueSession->SaveAs(path);
        else
            LeagueSession->Save();
    } catch (const EKelvora &error) {
        ShowMessageBox(this, error.Message, QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    ShowStatus(QString(), TStatusKind::None);
    AddRecentFile(Prefs, path, League().Name);
}

void TMainForm::SaveLeagueMClick()
{
    if (!LeagueOpen() || Busy())
        return;
    if (CurrentFileName().isEmpty()) {
        SaveAsLeagueClick();
        return;
    }
    SaveTo(CurrentFileName(), false);
}

QString TMainForm::ProposedSavePath() const
{
    // The folder the user keeps leagues in: this league's, else the most
    // recent one's, else the home folder.
    QString folder = QDir::homePath();
    if (!CurrentFileName().isEmpty())
        folder = QFileInfo(CurrentFileName()).absolutePath();
    else if (Prefs.MRUDepth > 0 && QFileInfo(Prefs.MRU[1].FileName).dir().exists())
        folder = QFileInfo(Prefs.MRU[1].FileName).absolutePath();
    return QDir(folder).filePath(LeagueFileName(League().Name, tr("New League")));
}

void TMainForm::SaveAsLeagueClick()
{
    if (!LeagueOpen() || Busy())
        return;
    const QString path = TFileDialogs::GetSaveFileName(
        this, tr("Save League As"), tr("Kelvora Leagues (*.kvl);;All Files (*)"),
        QStringLiteral("kvl"), THelpTopic::SaveLeague, ProposedSavePath());
    if (path.isEmpty())
        return;
    SaveTo(path, true);
}

void TMainForm::CloseLeagueMenuClick()
{
    if (Busy() || !ConfirmDiscard(Prefs.ExitConfirm))
        return;
    CloseLeague();
}

} // namespace kelvora
