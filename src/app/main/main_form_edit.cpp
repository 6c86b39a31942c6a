// The editing commands: teams, score and forecast entries, League Setup, File >
// New, undo and redo. Dialogs collect the input; the session changes the league
// (one undo step per command); the views are refreshed from the session.
#include "app/analysis/analysis_commands.h"
#include "app/edit/add_edit_match_form.h"
#include "app/edit/add_edit_team_form.h"
#include "app/edit/league_setup_form.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/main_form_layout.h"
#include "app/main/message_box.h"
#include "app/main/search_form.h"
#include "app/main/view_model.h"
#include "core/league/edit_rules.h"
#include "core/league/league_edits.h"

#include <QAction>
#include <QMenu>
#include <QTreeView>

namespace kelvora {

using detail::ViewIndex;

// Sets the captions that depend on state: the Edit menu's Add, Edit and Delete items for the view
// shown, the team pop-up's Edit/Compare switch, the full-league tips, and the Undo and Redo texts
// taken from the session's undo stack.
void TMainForm::UpdateEditCaptions()
{
    const bool open = LeagueOpen();
    // Zero when no league is open, so the full-league tip never shows then.
    const int teamCount = open ? League().TeamCount : 0;

    // The Edit menu's items name what the view shown holds.
    struct TCaptions
    {
        const char *Add;
        const char *Edit;
        const char *Delete;
    };
    // Rows are looked up by ViewIndex, so their order must match its numbering of the three views.
    // QT_TR_NOOP only marks the strings for translation; tr translates them where they are used.
    static const TCaptions captions[] = {
        { QT_TR_NOOP("&Add Team..."), QT_TR_NOOP("&Edit Team..."), QT_TR_NOOP("&Delete Team") },
        { QT_TR_NOOP("&Add Score..."), QT_TR_NOOP("&Edit Score..."), QT_TR_NOOP("&Delete Score") },
        { QT_TR_NOOP("&Add Forecast..."), QT_TR_NOOP("&Edit Forecast..."),
          QT_TR_NOOP("&Delete Forecast") },
    };
    const TCaptions &shown = captions[ViewIndex(ViewsArea->Shown())];
    // The three AddTeam, EditTeam and DeleteTeam actions serve every view. Only their text changes
    // here, and AddMenuClick, EditMenuMClick and DeleteMenuClick route them by the view shown.
    Action(TCommand::AddTeam)->setText(tr(shown.Add));
    Action(TCommand::EditTeam)->setText(tr(shown.Edit));
    Action(TCommand::DeleteTeam)->setText(tr(shown.Delete));

    // Edit with two teams selected compares them.
    const int teamsSelected = open ? int(ViewsArea->SelectedRows(TViewKind::Teams).size()) : 0;
    QAction *editTeam = Action(TCommand::EditTeamPopup);
    // Exactly two selected teams give Compare with no shortcut; any other count, such as none or
    // three, gives Edit... on F2.
    if (teamsSelected == 2) {
        editTeam->setText(tr("&Compare"));
        editTeam->setShortcut(QKeySequence());
    } else {
        editTeam->setText(tr("&Edit..."));
        editTeam->setShortcut(QKeySequence(Qt::Key_F2));
    }
    // A full league is the one reason Add Team is off that the user cannot see.
    const QString fullLeague = teamCount >= MaxTeams
        ? tr("A league holds at most %1 teams; delete a team to add another.").arg(MaxTeams)
        : QString();
    Action(TCommand::AddTeamPopup)->setToolTip(fullLeague);
    Action(TCommand::AddTeamPopup)->setStatusTip(fullLeague);
    // The main-menu Add carries the tip only while Teams is shown, because in the other views it
    // adds an entry and the team limit does not apply.
    const QString addTip = ViewsArea->Shown() == TViewKind::Teams ? fullLeague : QString();
    Action(TCommand::AddTeam)->setToolTip(addTip);
    Action(TCommand::AddTeam)->setStatusTip(addTip);

    const QUndoStack &undo = LeagueSession->UndoStack();
    // With a step on the stack the caption names it, for example "Undo" followed by that step's
    // undo text; with none it is plain.
    Action(TCommand::Undo)
        ->setText(undo.canUndo() ? tr("&Undo %1").arg(undo.undoText()) : tr("&Undo"));
    Action(TCommand::Redo)
        ->setText(undo.canRedo() ? tr("&Redo %1").arg(undo.redoText()) : tr("&Redo"));
}

void TMainForm::EditMenuClick()
{
    // Refreshes the command states so the items match the moment the menu opens.
    UpdateCommands();
}

void TMainForm::TeamsPopupMenuPopup()
{
    UpdateCommands();
}

void TMainForm::ScoresPopupMenuPopup()
{
    UpdateCommands();
}

void TMainForm::AddMenuClick()
{
    // One dispatch per view kind; there is no default, so a kind outside these three does nothing.
    switch (ViewsArea->Shown()) {
    case TViewKind::Teams:
        AddTeamMenuClick();
        break;
    case TViewKind::Scores:
        AddScoreMenuClick();
        break;
    case TViewKind::Forecasts:
        AddForecastMenuClick();
        break;
    }
}

void TMainForm::EditMenuMClick()
{
    switch (ViewsArea->Shown()) {
    case TViewKind::Teams:
        EditTeamMenuClick();
        break;
    case TViewKind::Scores:
        EditScoreMenuClick();
        break;
    case TViewKind::Forecasts:
        EditForecastMenuClick();
        break;
    }
}

void TMainForm::DeleteMenuClick()
{
    switch (ViewsArea->Shown()) {
    case TViewKind::Teams:
        DeleteTeamMenuClick();
        break;
    case TViewKind::Scores:
        DeleteScoreMenuClick();
        break;
    case TViewKind::Forecasts:
        DeleteForecastMenuClick();
        break;
    }
}

// Teams.

void TMainForm::AddTeamMenuClick()
{
    // Checked on entry rather than relying only on the action's enabled state.
    if (!LeagueOpen() || Busy())
        return;
    TAddEditTeamForm form(this);
    form.DialogMode = TAddEditTeamForm::AddTeam;
    // The dialog edits a copy of the league. The new team's name is read at index TeamCount of
    // that copy, and only the session call below changes the real league.
    form.League = League();
    form.exec();
    if (form.Cancelled)
        return;
    int team = 0;
    try {
        // Returns the new team's number; when it throws ELeagueLimit, the error box is shown and
        // nothing is focused.
        team = LeagueSession->AddTeam(form.League.Teams[form.League.TeamCount].Name);
    } catch (const ELeagueLimit &error) {
        ShowMessageBox(this, error.Message, QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    // The team number goes through RowOfTeam because view rows and team numbers need not match.
    ViewsArea->FocusRow(TViewKind::Teams, ViewsArea->RowOfTeam(team));
    ShowStatus(tr("Team has been added successfully"), TStatusKind::Information);
}

void TMainForm::EditTeamMenuClick()
{
    if (!LeagueOpen() || Busy())
        return;
    const std::vector<int> rows = ViewsArea->SelectedRows(TViewKind::Teams);
    // Two selected teams are compared instead of renamed, matching the Compare caption on the
    // pop-up.
    if (rows.size() == 2) {
        Analysis->CompareSelectedTeams();
        return;
    }
    // No team selected, or three or more, does nothing.
    if (rows.size() != 1)
        return;
    const int team = ViewsArea->Model(TViewKind::Teams)->Row(rows.front()).Team;
    TAddEditTeamForm form(this);
    form.DialogMode = TAddEditTeamForm::RenameTeam;
    form.League = League();
    form.TeamNo = team;
    form.exec();
    // When RenameTeam returns false, there is no focus change and no status message.
    if (form.Cancelled || !LeagueSession->RenameTeam(team, form.League.Teams[team].Name))
        return;
    ViewsArea->FocusRow(TViewKind::Teams, ViewsArea->RowOfTeam(team));
    ShowStatus(tr("Team name has been changed successfully"), TStatusKind::Information);
}

void TMainForm::DeleteTeamMenuClick()
{
    if (!LeagueOpen() || Busy())
        return;
    const std::vector<int> rows = ViewsArea->SelectedRows(TViewKind::Teams);
    const int n = int(rows.size());
    if (n == 0)
        return;
    // Confirmation depends on the DelTConfirm preference; only Ok goes on, while Cancel, Help or
    // closing the box returns.
    if (Prefs.DelTConfirm) {
        const QString text = n == 1
            ? tr("Are you sure you wish to permanently remove this team from the league?\n"
                 "All associated score and forecast entries will be removed as well!")
            : tr("Are you sure you wish to permanently remove these %1 teams from the "
                 "league?\nAll associated score and forecast entries will be removed as "
                 "well!")
                  .arg(n);
        if (ShowMessageBox(this, text, QMessageBox::Question,
                           QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help,
                           THelpTopic::DeleteTeams)
            != QMessageBox::Ok)
            return;
    }
    // Rows are turned into team numbers before the delete, because the model's rows change once
    // the teams go.
    std::vector<int> teams;
    for (int r : rows)
        teams.push_back(ViewsArea->Model(TViewKind::Teams)->Row(r).Team);
    LeagueSession->DeleteTeams(teams);
    // The current index moves to the first row without selecting it (NoUpdate); this is skipped
    // when no team remains.
    if (ViewsArea->Model(TViewKind::Teams)->rowCount() > 0) {
        ViewsArea->View(TViewKind::Teams)
            ->selectionModel()
            ->setCurrentIndex(ViewsArea->Model(TViewKind::Teams)->index(0, 0),
                              QItemSelectionModel::NoUpdate);
    }
    ShowStatus(n == 1 ? tr("Team has been deleted successfully")
                      : tr("%1 teams have been deleted successfully").arg(n),
               TStatusKind::Information);
}

void TMainForm::TeamsListViewDblClick()
{
    // A double-click with no current row is ignored; EditTeamMenuClick still decides by selection,
    // so two selected teams are compared.
    if (LeagueOpen() && ViewsArea->View(TViewKind::Teams)->currentIndex().isValid())
        EditTeamMenuClick();
}

void TMainForm::TeamsListViewKeyDown(int key)
{
    // Only a single selected team is edited on Enter; a two-team Enter is not handled here.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter)
        && ViewsArea->SelectedRows(TViewKind::Teams).size() == 1)
        EditTeamMenuClick();
}

// Score and forecast entries.

void TMainForm::ShowAnalysisMenuAfterEdit(bool forecastCommand)
{
    // After a score command the Analysis menu shows only if score rows exist; after a forecast
    // command it shows if either list has rows. With no scores and one forecast, a forecast
    // command shows the menu and a score command hides it.
    const bool scoreRows = ViewsArea->Model(TViewKind::Scores)->rowCount() > 0;
    const bool forecastRows = ViewsArea->Model(TViewKind::Forecasts)->rowCount() > 0;
    ShowMenu(AnalysisMenu, forecastCommand ? (scoreRows || forecastRows) : scoreRows);
}

void TMainForm::AddEntryCommand(bool score)
{
    if (!LeagueOpen() || Busy())
        return;
    // The dialog gets the league copy and the session's match list to check the new entry against.
    TAddEditMatchForm form(this);
    form.DialogMode = score ? TAddEditMatchForm::AddScore : TAddEditMatchForm::AddForecast;
    form.League = League();
    form.MatchList = &Matches();
    form.TeamFont = ViewsArea->View(TViewKind::Teams)->font();
    form.exec();
    // A cancelled dialog still falls through to the Analysis menu update at the end.
    if (!form.Cancelled) {
        try {
            LeagueSession->AddEntry(form.Entry);
        } catch (const ELeagueLimit &error) {
            ShowMessageBox(this, error.Message, QMessageBox::Critical, QMessageBox::Ok);
            // The menu is re-evaluated on failure too, before returning.
            ShowAnalysisMenuAfterEdit(!score);
            return;
        }
        // The view is chosen from the saved entry, not from which command ran, so an entry saved
        // as the other kind is focused in the view that holds it.
        const TViewKind kind = form.Entry.IsForecast() ? TViewKind::Forecasts : TViewKind::Scores;
        ViewsArea->FocusRow(kind, ViewsArea->RowOfEntry(kind, form.Entry));
        ShowStatus(score ? tr("Score entry has been added successfully")
                         : tr("Forecast entry has been added successfully"),
                   TStatusKind::Information);
    }
    ShowAnalysisMenuAfterEdit(!score);
}

void TMainForm::AddScoreMenuClick()
{
    AddEntryCommand(true);
}

void TMainForm::AddForecastMenuClick()
{
    AddEntryCommand(false);
}

// Returns true only when the dialog was confirmed and the session reports a change. "after" gets
// the new entry in that case and a copy of the old one otherwise.
bool TMainForm::EditEntryInDialog(TViewKind kind, int row, TMatchEntry &after)
{
    const TMatchEntry *entry = ViewsArea->Model(kind)->Row(row).Entry;
    // Filled before the dialog runs, so a caller that reads it after a false return sees the
    // unchanged entry.
    after = *entry;
    TAddEditMatchForm form(this);
    form.DialogMode = kind == TViewKind::Scores ? TAddEditMatchForm::EditScore
                                                : TAddEditMatchForm::EditForecast;
    form.League = League();
    form.MatchList = &Matches();
    form.Entry = *entry;
    form.EditedEntry = entry;
    form.TeamFont = ViewsArea->View(TViewKind::Teams)->font();
    form.exec();
    if (form.Cancelled)
        return false;
    try {
        // The session receives both the pointer to the stored entry and the new value; a false
        // return means nothing changed.
        if (!LeagueSession->EditEntry(entry, form.Entry))
            return false;
    } catch (const ELeagueLimit &error) {
        ShowMessageBox(this, error.Message, QMessageBox::Critical, QMessageBox::Ok);
        return false;
    }
    after = form.Entry;
    return true;
}

void TMainForm::EditScoreMenuClick()
{
    if (!LeagueOpen() || Busy())
        return;
    const std::vector<int> rows = ViewsArea->SelectedRows(TViewKind::Scores);
    if (rows.size() != 1)
        return;
    TMatchEntry after;
    const bool changed = EditEntryInDialog(TViewKind::Scores, rows.front(), after);
    // Unchanged, the row that was chosen stays chosen: a twin with the same
    // key must not take its place. A changed entry's key is unique (the dialog
    // refuses duplicates), and the refresh may have moved it within the list.
    ViewsArea->FocusRow(TViewKind::Scores,
                        changed ? ViewsArea->RowOfEntry(TViewKind::Scores, after) : rows.front());
    if (changed)
        ShowStatus(tr("Score entry has been changed successfully"), TStatusKind::Information);
}

void TMainForm::EditForecastMenuClick()
{
    if (!LeagueOpen() || Busy())
        return;
    const std::vector<int> rows = ViewsArea->SelectedRows(TViewKind::Forecasts);
    if (rows.size() != 1)
        return;
    TMatchEntry now;
    const bool changed = EditEntryInDialog(TViewKind::Forecasts, rows.front(), now);
    // A forecast has at least one goal count equal to UnknownGoals. Once both counts are known,
    // for example 2–1, the entry has become a score and has left this view.
    const bool stillForecast = now.HomeGoals == UnknownGoals || now.AwayGoals == UnknownGoals;
    TViewModel *model = ViewsArea->Model(TViewKind::Forecasts);
    if (stillForecast) {
        ViewsArea->FocusRow(TViewKind::Forecasts,
                            changed ? ViewsArea->RowOfEntry(TViewKind::Forecasts, now)
                                    : rows.front());
    } else if (model->rowCount() > 0) {
        ViewsArea->FocusRow(TViewKind::Forecasts, 0);
    } else {
        // With no forecast rows left, nothing is focused and the method ends here.
        return;
    }
    if (changed) {
        ShowStatus(stillForecast
                       ? tr("Forecast entry has been changed successfully, unforecast forced")
                       : tr("Forecast entry has been changed successfully and moved to the "
                            "scores view"),
                   TStatusKind::Information);
    }
    ShowAnalysisMenuAfterEdit(true);
}

void TMainForm::DeleteEntriesCommand(TViewKind kind)
{
    if (!LeagueOpen() || Busy())
        return;
    // Any kind other than Scores is handled as forecasts.
    const bool scores = kind == TViewKind::Scores;
    const std::vector<int> rows = ViewsArea->SelectedRows(kind);
    const int n = int(rows.size());
    if (n == 0)
        return;
    // Each kind has its own confirmation preference and help topic.
    if (scores ? Prefs.DelSConfirm : Prefs.DelFConfirm) {
        QString text;
        if (scores) {
            text = n == 1 ? tr("Are you sure you wish to permanently remove this score entry?")
                          : tr("Are you sure you wish to permanently remove these %1 score "
                               "entries?")
                                .arg(n);
        } else {
            text = n == 1
                ? tr("Are you sure you wish to permanently remove this forecast entry?")
                : tr("Are you sure you wish to permanently remove these %1 forecast entries?")
                      .arg(n);
        }
        if (ShowMessageBox(this, text, QMessageBox::Question,
                           QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help,
                           scores ? THelpTopic::DeleteScores : THelpTopic::DeleteForecasts)
            != QMessageBox::Ok)
            return;
    }
    // Entry pointers are collected before the delete, because the model's rows shift once the
    // entries go.
    std::vector<const TMatchEntry *> entries;
    for (int r : rows)
        entries.push_back(ViewsArea->Model(kind)->Row(r).Entry);
    LeagueSession->DeleteEntries(entries);
    TViewModel *model = ViewsArea->Model(kind);
    // The current index moves to the first remaining row without selecting it.
    if (model->rowCount() > 0) {
        ViewsArea->View(kind)->selectionModel()->setCurrentIndex(model->index(0, 0),
                                                                 QItemSelectionModel::NoUpdate);
    }
    if (scores) {
        ShowStatus(n == 1 ? tr("Score entry has been deleted successfully")
                          : tr("%1 score entries have been deleted successfully").arg(n),
                   TStatusKind::Information);
    } else {
        ShowStatus(n == 1 ? tr("Forecast entry has been deleted successfully")
                          : tr("%1 forecast entries have been deleted successfully").arg(n),
                   TStatusKind::Information);
    }
    ShowAnalysisMenuAfterEdit(!scores);
}

void TMainForm::DeleteScoreMenuClick()
{
    DeleteEntriesCommand(TViewKind::Scores);
}

void TMainForm::DeleteForecastMenuClick()
{
    DeleteEntriesCommand(TViewKind::Forecasts);
}

// League setup, new league.

void TMainForm::LeagueDataEditMenuClick()
{
    if (!LeagueOpen() || Busy())
        return;
    TLeagueSetupForm form(this);
    form.League = League();
    form.FlagBitmap = FlagPicture();
    form.CancelAllowed = true;
    // The dialog gets the number of drawn results currently in the match list.
    form.DrawnResults = DrawnResultCount(LeagueSession->Matches());
    form.exec();
    if (form.Cancelled)
        return;
    // The previous-season file is remembered so a change can be detected after the setup is
    // applied.
    const QString previousBefore = League().PreviousSeasonFile;
    LeagueSession->ApplySetup(form.League, form.FlagBitmap);
    // A problem with the previous season shows a warning. Otherwise a changed file clears the
    // status line, and an unchanged one leaves it as it was.
    if (const auto &problem = LeagueSession->PreviousSeasonProblem())
        ShowStatus(*problem, TStatusKind::Warning);
    else if (League().PreviousSeasonFile != previousBefore)
        ShowStatus(QString(), TStatusKind::None);
    FlagImageRealign();
    SetFormConstraints();
    SetLeagueCaption();
}

void TMainForm::NewLeagueClick()
{
    // Does nothing while busy or when the user declines to discard the open league; CreateConfirm
    // is the preference passed to ConfirmDiscard.
    if (Busy() || !ConfirmDiscard(Prefs.CreateConfirm))
        return;
    // Starts from the open league's settings when there is one, then clears the name, description
    // and teams and sets points to 3/1/0 for a win, draw and loss.
    TLeague fresh = LeagueOpen() ? League() : TLeague {};
    fresh.Name.clear();
    fresh.Description.clear();
    fresh.WinPoints = 3;
    fresh.DrawPoints = 1;
    fresh.LosePoints = 0;
    fresh.TeamCount = 0;
    fresh.Teams = {};
    TLeagueSetupForm form(this);
    form.League = fresh;
    // A new league always starts with no flag.
    form.FlagBitmap = QImage();
    form.CancelAllowed = true;
    form.exec();
    if (form.Cancelled)
        return;
    StartNewLeague(form.League, form.FlagBitmap);
}

void TMainForm::StartNewLeague(const TLeague &league, const QImage &picture, TMatchList matches)
{
    // Search results are reset before the session is replaced, since they refer to the old league.
    CurrentResult = 0;
    SearchForm->ClearResults();
    // ShowLeague, the flag placement and the command update follow, so the views, header and menus
    // show the new league.
    LeagueSession->New(league, std::move(matches), picture);
    ShowLeague();
    FlagImageRealign();
    UpdateCommands();
}

// Undo and redo.

void TMainForm::UndoMenuClick()
{
    if (!LeagueOpen() || Busy() || !LeagueSession->UndoStack().canUndo())
        return;
    // Read before undo(), because afterwards undoText names the step before it; undoing "Add Team"
    // would otherwise report the wrong step.
    const QString step = LeagueSession->UndoStack().undoText();
    LeagueSession->UndoStack().undo();
    ShowUndoStatus(tr("Undone: %1").arg(step));
}

void TMainForm::ShowUndoStatus(const QString &message)
{
    // The message of the change itself ("... added successfully") no longer holds.
    ShowStatus(QString(), TStatusKind::None);
    ShowStatus(message, TStatusKind::Information);
}

void TMainForm::RedoMenuClick()
{
    if (!LeagueOpen() || Busy() || !LeagueSession->UndoStack().canRedo())
        return;
    // Read before redo() for the same reason as in undo.
    const QString step = LeagueSession->UndoStack().redoText();
    LeagueSession->UndoStack().redo();
    ShowUndoStatus(tr("Redone: %1").arg(step));
}

void TMainForm::SessionDataRestored()
{
    FlagImageRealign();
    SetFormConstraints();
    SetLeagueCaption();
    // The shown view picks the rule: with Forecasts shown, either list's rows keep the Analysis
    // menu visible.
    ShowAnalysisMenuAfterEdit(ViewsArea->Shown() == TViewKind::Forecasts);
}

} // namespace kelvora
