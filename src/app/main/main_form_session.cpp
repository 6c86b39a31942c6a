#include "app/main/file_dialog.h"
#include "app/main/main_form.h"
#include "app/main/main_form_layout.h"
#include "app/main/message_box.h"
#include "app/main/open_progress_form.h"
#include "app/main/search_form.h"
#include "app/main/view_model.h"
#include "core/error.h"
#include "core/league/league_file.h"

#include <QAction>
#include <QDateTime>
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
    if (!IsModified || !confirmPreference)
        return true;
    const QMessageBox::StandardButton answer = ShowMessageBox(
        this,
        tr("League data has been modified since the last save.\n"
           "Would you like to proceed and lose all the changes permanently?"),
        QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help, 31);
    return answer == QMessageBox::Ok;
}

void TMainForm::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void TMainForm::ShowModifiedPanel()
{
    ModifiedPanel->setText(IsModified ? tr("Modified") : QString());
}

void TMainForm::SetModified(bool userEdit)
{
    IsModified = true;
    if (userEdit)
        IsUserEdited = true;
    ShowModifiedPanel();
}

TMRUItem &TMainForm::MRUItem(int k)
{
    return Prefs.MRU[std::size_t(k)];
}

bool TMainForm::OpenLeagueFile(const QString &path, TLeague *previous)
{
    const bool showProgress = ShowOpenProgress && (!Prefs.AlwaysMinimize || !StartupOpen);
    if (showProgress)
        OpenProgressForm->ShowNow();
    auto hideProgress = [&] {
        if (showProgress)
            OpenProgressForm->hide();
        StartupOpen = false;
    };

    TLeague read;
    TMatchList list;
    QImage picture;
    try {
        ReadLeagueFile(read, list, picture, path);
        if (Prefs.ConvertTeamNames)
            ConvertTeamNamesToAscii(read);
    } catch (const EKelvora &) {
        ShowMessageBox(this,
                       tr("An error has been encountered while trying to load the league "
                          "file.\nPossibly, the file is corrupted and cannot be used.\n"
                          "If you downloaded the file, try again!"),
                       QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help, 27);
        hideProgress();
        return false;
    }
    if (previous) {
        // A web update keeps the league's own settings and takes the new teams.
        previous->DownloadDay = read.DownloadDay;
        previous->DownloadMonth = read.DownloadMonth;
        previous->DownloadYear = read.DownloadYear;
        previous->TeamCount = read.TeamCount;
        previous->Teams = read.Teams;
        picture = previous->KeptPicture ? *previous->KeptPicture : QImage();
        read = *previous;
        read.KeptPicture = nullptr;
    }

    const bool showStats = Action(QStringLiteral("LeagueStatisticsCheck"))->isChecked();
    HeaderPanel->setVisible(showStats);
    HeaderBevel->setVisible(showStats);
    LeftPanel->show();
    ShowMenu(ViewMenu, true);
    ViewMenu->setEnabled(true);
    ShowMenu(EditMenu, true);
    EditMenu->setEnabled(true);
    EnableCommand(QStringLiteral("SaveLeagueM"), true);
    EnableCommand(QStringLiteral("SaveAsLeague"), true);
    ExportMenu->setEnabled(true);
    SearchMenu->setEnabled(true);
    AnalysisMenu->setEnabled(true);
    EnableCommand(QStringLiteral("LeagueSetupMenu"), true);
    EnableCommand(QStringLiteral("UpdateNow"), read.UpdateId != 0);
    EnableCommand(QStringLiteral("SelectAll"), true);

    FreeMatchList(MatchList);
    MatchList = std::move(list);
    LeagueRecord = std::move(read);
    Picture = std::move(picture);
    LeagueOpen = true;
    IsModified = false;
    IsUserEdited = false;
    ShowModifiedPanel();
    ShowStatus(QString(), TStatusKind::None);
    FileName = path;
    SetCaption(LeagueRecord.Name + tr(" - Kelvora"));

    ResetSortOrder = true;
    DisplayData();
    SwitchToView(TViewKind(std::min<int>(Prefs.DefaultView, 2)));
    DisplayLeagueStats();
    SetFormConstraints();
    AddRecentFile(path, LeagueRecord.Name);

    const QDateTime modifiedAt = QFileInfo(path).lastModified();
    const qint64 days = modifiedAt.secsTo(QDateTime::currentDateTime()) / 86400;
    if (days > 14 && Models[ViewIndex(TViewKind::Forecasts)]->rowCount() > 0)
        ShowStatus(
            tr("This league may be out of date! It has not been updated for %1 days.").arg(days),
            TStatusKind::Warning);
    IsUnnamedLeague = false;
    hideProgress();
    return true;
}

void TMainForm::CloseLeague()
{
    for (QTreeView *view : Views)
        view->hide();
    LeftPanel->hide();
    HeaderPanel->hide();
    HeaderBevel->hide();
    FileName.clear();
    IsModified = false;
    IsUserEdited = false;
    LeagueOpen = false;
    ShowMenu(ViewMenu, false);
    ShowMenu(SearchMenu, false);
    ShowMenu(AnalysisMenu, false);
    for (const char *name : { "SaveLeagueM", "SaveAsLeague", "UpdateNow", "LeagueSetupMenu",
                              "AddMenu", "EditMenuM", "DeleteMenu", "SelectAll" })
        EnableCommand(QLatin1String(name), false);
    ExportMenu->setEnabled(false);
    ViewMenu->setEnabled(false);
    SearchMenu->setEnabled(false);
    AnalysisMenu->setEnabled(false);
    ShowModifiedPanel();
    ShowStatus(QString(), TStatusKind::None);
    SetCaption(tr("Kelvora"));
    IsUnnamedLeague = false;
    // The views no longer show the league, so no search result stays current.
    CurrentResult = 0;
    SearchForm->ClearResults();
}

void TMainForm::AddRecentFile(const QString &path, const QString &leagueName)
{
    int found = 0;
    for (int k = 1; k <= Prefs.MRUDepth; ++k) {
        if (MRUItem(k).FileName.compare(path, Qt::CaseInsensitive) == 0) {
            found = k;
            break;
        }
    }
    if (found == 0) {
        const int c = Prefs.MRUDepth;
        const int d = std::min<int>(Prefs.MRUMax, MaxMRUItems);
        int n = 0;
        if (c == 0 && d == 0)
            n = 0;
        else if (c < d)
            n = c;
        else
            n = c - 1;
        for (int k = n; k >= 1; --k)
            MRUItem(k + 1) = MRUItem(k);
        Prefs.MRUDepth = quint16(std::min(d, c + 1));
        MRUItem(1).FileName = path;
    } else if (found > 1) {
        const TMRUItem item = MRUItem(found);
        for (int k = found; k > 1; --k)
            MRUItem(k) = MRUItem(k - 1);
        MRUItem(1) = item;
    }
    MRUItem(1).LeagueName = leagueName;
}

void TMainForm::FileMenuClick()
{
    EnableCommand(QStringLiteral("SaveLeagueM"), IsModified);
    EnableCommand(QStringLiteral("CloseLeagueMenu"), !FileName.isEmpty() || IsUnnamedLeague);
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
        QString name = MRUItem(k).LeagueName;
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto *action = new QAction(QString::number(k) + QLatin1Char(' ') + name, FileMenu);
        action->setObjectName(QStringLiteral("RecentFile%1").arg(k));
        connect(action, &QAction::triggered, this, [this, k] { RecentFileClick(k); });
        FileMenu->insertAction(before, action);
        RecentActions.append(action);
    }
}

void TMainForm::RecentFileClick(int k)
{
    if (k < 1 || k > Prefs.MRUDepth)
        return;
    if (!ConfirmDiscard(Prefs.OpenConfirm == 1))
        return;
    const QString path = MRUItem(k).FileName;
    if (QFileInfo(path).isFile()) {
        OpenLeagueFile(path);
        return;
    }
    ShowMessageBox(this,
                   tr("The file you are attempting to open does not exist anymore.\n"
                      "It will be removed from the most recently used files list."),
                   QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help, 30);
    for (int i = k; i < Prefs.MRUDepth; ++i)
        MRUItem(i) = MRUItem(i + 1);
    MRUItem(Prefs.MRUDepth) = TMRUItem {};
    --Prefs.MRUDepth;
}

void TMainForm::NewLeagueClick()
{
    // The league setup dialog that creates a league is not part of the program yet.
}

void TMainForm::OpenLeagueClick()
{
    if (!ConfirmDiscard(Prefs.OpenConfirm == 1))
        return;
    const QString path = TFileDialogs::GetOpenFileName(
        this, tr("Open League"), tr("Kelvora Leagues (*.kvl);;All Files (*)"), 9);
    if (!path.isEmpty())
        OpenLeagueFile(path);
}

void TMainForm::SaveTo(const QString &path)
{
    LeagueRecord.EditedAfterDownload = IsUserEdited;
    try {
        WriteLeagueFile(LeagueRecord, MatchList, Picture, false, false, path);
    } catch (const EKelvora &error) {
        ShowMessageBox(this, error.Message, QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    IsModified = false;
    IsUserEdited = false;
    ShowModifiedPanel();
    ShowStatus(QString(), TStatusKind::None);
    AddRecentFile(path, LeagueRecord.Name);
    IsUnnamedLeague = false;
}

void TMainForm::SaveLeagueMClick()
{
    if (!LeagueOpen)
        return;
    if (FileName.isEmpty()) {
        SaveAsLeagueClick();
        return;
    }
    SaveTo(FileName);
}

void TMainForm::SaveAsLeagueClick()
{
    if (!LeagueOpen)
        return;
    const QString path = TFileDialogs::GetSaveFileName(this, tr("Save League As"),
                                                       tr("Kelvora Leagues (*.kvl);;All Files (*)"),
                                                       QStringLiteral("kvl"), 23);
    if (path.isEmpty())
        return;
    FileName = path;
    SaveTo(FileName);
}

void TMainForm::CloseLeagueMenuClick()
{
    if (!ConfirmDiscard(Prefs.ExitConfirm == 1))
        return;
    CloseLeague();
}

} // namespace kelvora
