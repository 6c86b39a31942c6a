/*
 * Carries the open league through its life in the main window: asking before unsaved changes are
 * lost, opening a league file with an optional progress window and follow-up warnings, showing the
 * league, and closing it. The window title and the Modified panel follow the session's modified
 * state. SetLeagueCaption writes a "[*]" place for the modified mark, and Caption decodes the
 * title back into the text the user sees. SessionStateChanged refreshes the panel and the commands
 * together.
 */
#include "app/main/additions_warning.h"
#include "app/main/file_dialog.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/main_form_layout.h"
#include "app/main/message_box.h"
#include "app/main/open_progress_form.h"
#include "app/main/search_form.h"
#include "app/main/view_commands.h"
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

// True means go ahead. With nothing modified, or the confirm preference off, nothing is asked;
// otherwise only Ok proceeds, and Cancel, Help or closing the box give false.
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
    // A name "A[*]B" becomes "A[*][*]B", which Caption turns back into "A[*]B".
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    SetCaption(tr("%1[*] - Kelvora").arg(name));
    setWindowModified(Modified());
}

// Each "[*][*]" gives a literal "[*]"; only the first single "[*]" becomes "*" while modified, or
// nothing otherwise. A modified "A[*][*]B[*] - Kelvora" reads "A[*]B* - Kelvora".
QString TMainForm::Caption() const
{
    const QString title = windowTitle();
    QString shown;
    bool marked = false;
    for (qsizetype i = 0; i < title.size();) {
        // The pair is tested before the single marker, so a doubled one is never taken for the
        // modified mark.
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
    // Progress shows only when enabled, not for a start-up open while the window starts minimized,
    // and only for a file large enough.
    const bool showProgress = ShowOpenProgress && (!Prefs.AlwaysMinimize || !StartupOpen)
        && OpenShowsProgressWindow(this, QFileInfo(path).size());
    if (showProgress)
        OpenProgressWindow()->ShowNow();
    // Runs on both the failure and the success path, and clears StartupOpen so that only the first
    // open counts as start-up.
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
    // Whole days, truncated: 15 days and some hours gives 15 and warns, exactly 14 does not. It
    // warns only when there are forecasts.
    const qint64 days = modifiedAt.secsTo(QDateTime::currentDateTime()) / 86400;
    if (days > 14 && ViewsArea->RowCount(TViewKind::Forecasts) > 0)
        ShowStatus(
            tr("This league may be out of date! It has not been updated for %1 days.").arg(days),
            TStatusKind::Warning);
    // Names changed on open are said, so that a save does not change them unseen.
    if (!conversionReport.isEmpty())
        ShowStatus(conversionReport, TStatusKind::Warning);
    if (const auto &problem = LeagueSession->PreviousSeasonProblem())
        ShowStatus(*problem, TStatusKind::Warning);
    // As on the error path, the loading window goes before the additions message box can appear.
    hideProgress();
    if (const std::optional<TLoadError> &problem = LeagueSession->AdditionsProblem())
        ShowAdditionsProblem(this, *problem);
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

    // Stored values above 2 open view 2.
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
    ViewCommands->ForgetSearchResults();
    LeagueSession->Close();
    ShowMenu(ViewMenu, false);
    ShowMenu(SearchMenu, false);
    ShowMenu(AnalysisMenu, false);
    ShowStatus(QString(), TStatusKind::None);
    // The plain title has no "[*]", so ShowModifiedPanel will not set the mark until a league
    // caption is set.
    SetCaption(tr("Kelvora"));
    UpdateCommands();
}

} // namespace kelvora
