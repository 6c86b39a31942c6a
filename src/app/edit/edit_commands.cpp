/*
 * Registers the Edit menu and view popup commands with the command registry, each with an enable
 * predicate over TCommandState and a private handler, and carries them out against the league
 * session. Each dialog handler copies the session's league (and, for entries, a pointer to its
 * match list) into a form and runs it modally. When the form is not cancelled, the result goes
 * through a TLeagueSession call, the changed row is focused and a status message is posted through
 * Window. The Edit menu's Add, Edit and Delete items dispatch on the view shown, and
 * UpdateCaptions renames them and the undo items to match. Enter and double clicks on the teams
 * view arrive through event filters, and DataRestored refreshes the setup and the Analysis menu.
 */
#include "app/edit/edit_commands.h"

#include "app/edit/add_edit_match_form.h"
#include "app/edit/add_edit_team_form.h"
#include "app/edit/league_setup_form.h"
#include "app/main/command_registry.h"
#include "app/main/help.h"
#include "app/main/league_views.h"
#include "app/main/message_box.h"
#include "app/main/status_line.h"
#include "app/main/view_model.h"
#include "core/league/edit_rules.h"
#include "core/league/league_edits.h"
#include "core/session/league_session.h"
#include "core/settings/preferences.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeView>
#include <QUndoStack>

namespace kelvora {

namespace {

// Must equal the context in EDIT_TEXT and in this class's tr, so every caption is looked up under
// one name.
constexpr const char *Context = "kelvora::TEditCommands";

// The Edit menu acts on the view that is shown, and only on what is selected.
bool CanAddInShownView(const TCommandState &s)
{
    // In the teams view Add needs room below MaxTeams; in the score and forecast views it needs at
    // least two teams. For example, with TeamCount 1 Add Score is off.
    const int teams = s.TeamCount();
    return s.Editable() && (s.Shown == TViewKind::Teams ? teams < MaxTeams : teams > 1);
}

bool OneSelectedInShownView(const TCommandState &s)
{
    return s.Editable() && s.SelectedIn(s.Shown) == 1;
}

bool AnySelectedInShownView(const TCommandState &s)
{
    return s.Editable() && s.SelectedIn(s.Shown) >= 1;
}

// Edit with two teams selected compares them.
bool CanEditTeamFromPopup(const TCommandState &s)
{
    // One selected team allows a rename and two allow a comparison; none or three or more turn the
    // popup item off.
    const int teams = s.SelectedIn(TViewKind::Teams);
    return s.Editable() && (teams == 1 || teams == 2);
}

bool CanAddTeam(const TCommandState &s)
{
    return s.Editable() && s.TeamCount() < MaxTeams;
}

bool AnyTeamSelected(const TCommandState &s)
{
    return s.Editable() && s.SelectedIn(TViewKind::Teams) >= 1;
}

bool CanAddEntry(const TCommandState &s)
{
    return s.Editable() && s.TeamCount() >= 2;
}

bool OneScoreSelected(const TCommandState &s)
{
    return s.Editable() && s.SelectedIn(TViewKind::Scores) == 1;
}

bool AnyScoreSelected(const TCommandState &s)
{
    return s.Editable() && s.SelectedIn(TViewKind::Scores) >= 1;
}

bool OneForecastSelected(const TCommandState &s)
{
    return s.Editable() && s.SelectedIn(TViewKind::Forecasts) == 1;
}

bool AnyForecastSelected(const TCommandState &s)
{
    return s.Editable() && s.SelectedIn(TViewKind::Forecasts) >= 1;
}

bool CanUndo(const TCommandState &s)
{
    // Undo and redo also need the general Editable test, not just a non-empty side of the stack.
    return s.Editable() && s.Session->UndoStack().canUndo();
}

bool CanRedo(const TCommandState &s)
{
    return s.Editable() && s.Session->UndoStack().canRedo();
}

struct TEditCommand
{
    TCommandDefinition Definition;
    // A pointer to member lets the table name private handlers; the registered lambda calls it on
    // this.
    void (TEditCommands::*Handler)();
};

} // namespace

// QT_TRANSLATE_NOOP only marks the literal for extraction under Context; the table keeps the
// untranslated text.
#define EDIT_TEXT(text) QT_TRANSLATE_NOOP("kelvora::TEditCommands", text)

// The table is here, not in the unnamed namespace: the handlers are private.
void TEditCommands::RegisterCommands()
{
    // The first seven entries are the Edit menu, whose Add, Edit and Delete items act on the shown
    // view and are renamed by UpdateCaptions. The rest are popup items that always act on one
    // view. Insert, F2 and Delete are shared between the two groups.
    const TEditCommand commands[] = {
        { { TCommand::Undo, "UndoMenu", EDIT_TEXT("&Undo"), Qt::CTRL | Qt::Key_Z, CanUndo },
          &TEditCommands::UndoMenuClick },
        { { TCommand::Redo, "RedoMenu", EDIT_TEXT("&Redo"), Qt::CTRL | Qt::SHIFT | Qt::Key_Z,
            CanRedo },
          &TEditCommands::RedoMenuClick },
        { { TCommand::LeagueSetup,
            "LeagueSetupMenu",
            EDIT_TEXT("&League Setup..."),
            {},
            WhenEditable },
          &TEditCommands::LeagueDataEditMenuClick },
        { { TCommand::AddTeam, "AddMenu", EDIT_TEXT("&Add Team..."), Qt::Key_Insert,
            CanAddInShownView },
          &TEditCommands::AddMenuClick },
        { { TCommand::EditTeam, "EditMenuM", EDIT_TEXT("&Edit Team..."), Qt::Key_F2,
            OneSelectedInShownView },
          &TEditCommands::EditMenuMClick },
        { { TCommand::DeleteTeam, "DeleteMenu", EDIT_TEXT("&Delete Team"), Qt::Key_Delete,
            AnySelectedInShownView },
          &TEditCommands::DeleteMenuClick },
        { { TCommand::SelectAll, "SelectAll", EDIT_TEXT("&Select All"), Qt::CTRL | Qt::Key_A,
            WhenOpen },
          &TEditCommands::SelectAllClick },
        // The views' popup menus.
        { { .Id = TCommand::EditTeamPopup,
            .ObjectName = "EditTeamMenu",
            .Text = EDIT_TEXT("&Edit..."),
            .Shortcut = Qt::Key_F2,
            .Enabled = CanEditTeamFromPopup,
            .InPopup = true },
          &TEditCommands::EditTeamMenuClick },
        { { .Id = TCommand::AddTeamPopup,
            .ObjectName = "AddTeamMenu",
            .Text = EDIT_TEXT("&Add..."),
            .Shortcut = Qt::Key_Insert,
            .Enabled = CanAddTeam,
            .InPopup = true },
          &TEditCommands::AddTeamMenuClick },
        { { .Id = TCommand::DeleteTeamPopup,
            .ObjectName = "DeleteTeamMenu",
            .Text = EDIT_TEXT("&Delete"),
            .Shortcut = Qt::Key_Delete,
            .Enabled = AnyTeamSelected,
            .InPopup = true },
          &TEditCommands::DeleteTeamMenuClick },
        { { .Id = TCommand::AddScore,
            .ObjectName = "AddScoreMenu",
            .Text = EDIT_TEXT("&Add..."),
            .Shortcut = Qt::Key_Insert,
            .Enabled = CanAddEntry,
            .InPopup = true },
          &TEditCommands::AddScoreMenuClick },
        { { .Id = TCommand::EditScore,
            .ObjectName = "EditScoreMenu",
            .Text = EDIT_TEXT("&Edit..."),
            .Shortcut = Qt::Key_F2,
            .Enabled = OneScoreSelected,
            .InPopup = true },
          &TEditCommands::EditScoreMenuClick },
        { { .Id = TCommand::DeleteScore,
            .ObjectName = "DeleteScoreMenu",
            .Text = EDIT_TEXT("&Delete"),
            .Shortcut = Qt::Key_Delete,
            .Enabled = AnyScoreSelected,
            .InPopup = true },
          &TEditCommands::DeleteScoreMenuClick },
        { { .Id = TCommand::AddForecast,
            .ObjectName = "AddForecastMenu",
            .Text = EDIT_TEXT("&Add..."),
            .Shortcut = Qt::Key_Insert,
            .Enabled = CanAddEntry,
            .InPopup = true },
          &TEditCommands::AddForecastMenuClick },
        { { .Id = TCommand::EditForecast,
            .ObjectName = "EditForecastMenu",
            .Text = EDIT_TEXT("&Edit..."),
            .Shortcut = Qt::Key_F2,
            .Enabled = OneForecastSelected,
            .InPopup = true },
          &TEditCommands::EditForecastMenuClick },
        { { .Id = TCommand::DeleteForecast,
            .ObjectName = "DeleteForecastMenu",
            .Text = EDIT_TEXT("&Delete"),
            .Shortcut = Qt::Key_Delete,
            .Enabled = AnyForecastSelected,
            .InPopup = true },
          &TEditCommands::DeleteForecastMenuClick },
    };
    // Each lambda captures this and its handler, so it must not be called after this object is
    // gone.
    for (const TEditCommand &command : commands)
        Registry.Register(Context, command.Definition,
                          [this, handler = command.Handler] { (this->*handler)(); });
}

#undef EDIT_TEXT

TEditCommands::TEditCommands(TCommandRegistry &registry, TLeagueSession &session,
                             TLeagueViews &views, const TPreferences &preferences,
                             TEditWindow window, QWidget *parent)
    : QObject(parent)
    , Registry(registry)
    , Session(session)
    , Views(views)
    , Prefs(preferences)
    , Window(std::move(window))
    , Parent(parent)
{
    setObjectName(QStringLiteral("EditCommands"));
    RegisterCommands();
    QTreeView *teams = Views.View(TViewKind::Teams);
    // Key presses reach the view but mouse clicks reach its viewport, so both get the filter, and
    // eventFilter tells them apart.
    teams->installEventFilter(this);
    teams->viewport()->installEventFilter(this);
    connect(&Session, &TLeagueSession::DataRestored, this, &TEditCommands::SessionDataRestored);
}

bool TEditCommands::CanEdit() const
{
    // Handlers repeat this test because a shortcut, double click or Enter can reach them without
    // going through the enable predicates.
    return Session.IsOpen() && Registry.State().Idle;
}

void TEditCommands::UpdateCaptions()
{
    const bool open = Session.IsOpen();
    const int teamCount = open ? Session.League().TeamCount : 0;

    // The Edit menu's items name what the view shown holds.
    struct TCaptions
    {
        const char *Add;
        const char *Edit;
        const char *Delete;
    };
    static const TCaptions captions[] = {
        { QT_TR_NOOP("&Add Team..."), QT_TR_NOOP("&Edit Team..."), QT_TR_NOOP("&Delete Team") },
        { QT_TR_NOOP("&Add Score..."), QT_TR_NOOP("&Edit Score..."), QT_TR_NOOP("&Delete Score") },
        { QT_TR_NOOP("&Add Forecast..."), QT_TR_NOOP("&Edit Forecast..."),
          QT_TR_NOOP("&Delete Forecast") },
    };
    // Indexed by the TViewKind value, so the rows of captions must stay in the order Teams,
    // Scores, Forecasts.
    const TCaptions &shown = captions[std::size_t(Views.Shown())];
    Registry.Action(TCommand::AddTeam)->setText(tr(shown.Add));
    Registry.Action(TCommand::EditTeam)->setText(tr(shown.Edit));
    Registry.Action(TCommand::DeleteTeam)->setText(tr(shown.Delete));

    // Edit with two teams selected compares them.
    const int teamsSelected = open ? int(Views.SelectedRows(TViewKind::Teams).size()) : 0;
    QAction *editTeam = Registry.Action(TCommand::EditTeamPopup);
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
    QAction *addTeam = Registry.Action(TCommand::AddTeamPopup);
    addTeam->setToolTip(fullLeague);
    addTeam->setStatusTip(fullLeague);
    // The menu's Add item carries the tip only in the teams view, where it means Add Team.
    const QString addTip = Views.Shown() == TViewKind::Teams ? fullLeague : QString();
    Registry.Action(TCommand::AddTeam)->setToolTip(addTip);
    Registry.Action(TCommand::AddTeam)->setStatusTip(addTip);

    const QUndoStack &undo = Session.UndoStack();
    // The undo text of the next step is appended to the caption; an empty stack shows the plain
    // caption.
    Registry.Action(TCommand::Undo)
        ->setText(undo.canUndo() ? tr("&Undo %1").arg(undo.undoText()) : tr("&Undo"));
    Registry.Action(TCommand::Redo)
        ->setText(undo.canRedo() ? tr("&Redo %1").arg(undo.redoText()) : tr("&Redo"));
}

// ---------------------------------------------------------------- the Edit menu

void TEditCommands::AddMenuClick()
{
    // Each target handler makes its own checks, so dispatching here needs none.
    switch (Views.Shown()) {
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

void TEditCommands::EditMenuMClick()
{
    switch (Views.Shown()) {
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

void TEditCommands::DeleteMenuClick()
{
    switch (Views.Shown()) {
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

void TEditCommands::SelectAllClick()
{
    // Selects every row of the shown view only.
    if (Session.IsOpen())
        Views.View(Views.Shown())->selectAll();
}

// ---------------------------------------------------------------- teams

void TEditCommands::AddTeamMenuClick()
{
    if (!CanEdit())
        return;
    TAddEditTeamForm form(Parent);
    form.DialogMode = TAddEditTeamForm::AddTeam;
    // The form edits its own copy; the session is changed only through AddTeam below.
    form.League = Session.League();
    form.exec();
    if (form.Cancelled)
        return;
    int team = 0;
    try {
        // The form appended the new team at Teams[TeamCount] of its copy, so only its name is
        // taken; the session returns the number used to find its row.
        team = Session.AddTeam(form.League.Teams[form.League.TeamCount].Name);
    } catch (const ELeagueLimit &error) {
        ShowMessageBox(Parent, error.Message, QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    Views.FocusRow(TViewKind::Teams, Views.RowOfTeam(team));
    Window.ShowStatus(tr("Team has been added successfully"), TStatusKind::Information);
}

void TEditCommands::EditTeamMenuClick()
{
    if (!CanEdit())
        return;
    const std::vector<int> rows = Views.SelectedRows(TViewKind::Teams);
    // Two selected teams are compared rather than renamed, matching the popup's Compare caption.
    if (rows.size() == 2) {
        Window.CompareSelectedTeams();
        return;
    }
    if (rows.size() != 1)
        return;
    // The team number is read from the model before the dialog runs; rows are positions in the
    // view, not team numbers.
    const int team = Views.Model(TViewKind::Teams)->Row(rows.front()).Team;
    TAddEditTeamForm form(Parent);
    form.DialogMode = TAddEditTeamForm::RenameTeam;
    form.League = Session.League();
    form.TeamNo = team;
    form.exec();
    // A false result from RenameTeam ends the command with no focus change and no status message.
    if (form.Cancelled || !Session.RenameTeam(team, form.League.Teams[team].Name))
        return;
    Views.FocusRow(TViewKind::Teams, Views.RowOfTeam(team));
    Window.ShowStatus(tr("Team name has been changed successfully"), TStatusKind::Information);
}

void TEditCommands::DeleteTeamMenuClick()
{
    if (!CanEdit())
        return;
    const std::vector<int> rows = Views.SelectedRows(TViewKind::Teams);
    const int n = int(rows.size());
    if (n == 0)
        return;
    // The question is asked only when the DelTConfirm preference is set; any answer but Ok stops
    // the deletion.
    if (Prefs.DelTConfirm) {
        const QString text = n == 1
            ? tr("Are you sure you wish to permanently remove this team from the league?\n"
                 "All associated score and forecast entries will be removed as well!")
            : tr("Are you sure you wish to permanently remove these %1 teams from the "
                 "league?\nAll associated score and forecast entries will be removed as "
                 "well!")
                  .arg(n);
        if (ShowMessageBox(Parent, text, QMessageBox::Question,
                           QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help,
                           THelpTopic::DeleteTeams)
            != QMessageBox::Ok)
            return;
    }
    // Rows are turned into team numbers before DeleteTeams changes the model.
    std::vector<int> teams;
    for (int r : rows)
        teams.push_back(Views.Model(TViewKind::Teams)->Row(r).Team);
    Session.DeleteTeams(teams);
    // The current index moves to the first row with NoUpdate, giving keyboard focus a place
    // without selecting anything; an emptied view is left as is.
    if (Views.Model(TViewKind::Teams)->rowCount() > 0) {
        Views.View(TViewKind::Teams)
            ->selectionModel()
            ->setCurrentIndex(Views.Model(TViewKind::Teams)->index(0, 0),
                              QItemSelectionModel::NoUpdate);
    }
    Window.ShowStatus(n == 1 ? tr("Team has been deleted successfully")
                             : tr("%1 teams have been deleted successfully").arg(n),
                      TStatusKind::Information);
}

void TEditCommands::TeamsListViewDblClick()
{
    // A double click acts only when the view has a current index; EditTeamMenuClick then goes by
    // the selection, so two selected teams are compared.
    if (Session.IsOpen() && Views.View(TViewKind::Teams)->currentIndex().isValid())
        EditTeamMenuClick();
}

void TEditCommands::TeamsListViewKeyDown(int key)
{
    // Enter edits only with exactly one team selected; unlike the menu, it never compares.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter)
        && Views.SelectedRows(TViewKind::Teams).size() == 1)
        EditTeamMenuClick();
}

bool TEditCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses and double clicks matter; nothing else is looked at
    // (the views' last events come while the window is being destroyed).
    if (event->type() == QEvent::KeyPress) {
        // On the teams view, Return and Enter are consumed even when nothing is edited, so the
        // view never acts on them itself; other keys and objects pass through.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched != Views.View(TViewKind::Teams)
            || (key != Qt::Key_Return && key != Qt::Key_Enter))
            return false;
        TeamsListViewKeyDown(key);
        return true;
    }
    // Left double clicks on the viewport are consumed, so the view's own double-click handling
    // does not also run.
    if (event->type() == QEvent::MouseButtonDblClick
        && watched == Views.View(TViewKind::Teams)->viewport()
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        TeamsListViewDblClick();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- score and forecast entries

void TEditCommands::ShowAnalysisMenuAfterEdit(bool forecastCommand)
{
    // After a forecast command the Analysis menu shows when either view has rows; after a score
    // command, only when scores exist.
    const bool scoreRows = Views.RowCount(TViewKind::Scores) > 0;
    const bool forecastRows = Views.RowCount(TViewKind::Forecasts) > 0;
    Window.ShowAnalysisMenu(forecastCommand ? (scoreRows || forecastRows) : scoreRows);
}

void TEditCommands::AddEntryCommand(bool score)
{
    if (!CanEdit())
        return;
    TAddEditMatchForm form(Parent);
    form.DialogMode = score ? TAddEditMatchForm::AddScore : TAddEditMatchForm::AddForecast;
    form.League = Session.League();
    // The form keeps a pointer into the session's match list; it is used only while exec runs.
    form.MatchList = &Session.Matches();
    form.TeamFont = Views.View(TViewKind::Teams)->font();
    form.exec();
    if (!form.Cancelled) {
        try {
            // On a limit error the message is shown and the Analysis menu is still refreshed
            // before returning.
            Session.AddEntry(form.Entry);
        } catch (const ELeagueLimit &error) {
            ShowMessageBox(Parent, error.Message, QMessageBox::Critical, QMessageBox::Ok);
            ShowAnalysisMenuAfterEdit(!score);
            return;
        }
        // The view to focus is judged from the stored entry, not from the command, so the entry
        // can land in the other view.
        const TViewKind kind = form.Entry.IsForecast() ? TViewKind::Forecasts : TViewKind::Scores;
        Views.FocusRow(kind, Views.RowOfEntry(kind, form.Entry));
        Window.ShowStatus(score ? tr("Score entry has been added successfully")
                                : tr("Forecast entry has been added successfully"),
                          TStatusKind::Information);
    }
    ShowAnalysisMenuAfterEdit(!score);
}

void TEditCommands::AddScoreMenuClick()
{
    AddEntryCommand(true);
}

void TEditCommands::AddForecastMenuClick()
{
    AddEntryCommand(false);
}

bool TEditCommands::EditEntryInDialog(TViewKind kind, int row, TMatchEntry &after)
{
    // The result is preset to the old values, so a false return still hands the caller the entry
    // as it was.
    const TMatchEntry *entry = Views.Model(kind)->Row(row).Entry;
    after = *entry;
    TAddEditMatchForm form(Parent);
    form.DialogMode = kind == TViewKind::Scores ? TAddEditMatchForm::EditScore
                                                : TAddEditMatchForm::EditForecast;
    form.League = Session.League();
    form.MatchList = &Session.Matches();
    form.Entry = *entry;
    // The entry's address lets the form's duplicate test skip the entry itself.
    form.EditedEntry = entry;
    form.TeamFont = Views.View(TViewKind::Teams)->font();
    form.exec();
    if (form.Cancelled)
        return false;
    try {
        // False from EditEntry means nothing was stored; it returns without a message.
        if (!Session.EditEntry(entry, form.Entry))
            return false;
    } catch (const ELeagueLimit &error) {
        ShowMessageBox(Parent, error.Message, QMessageBox::Critical, QMessageBox::Ok);
        return false;
    }
    after = form.Entry;
    return true;
}

void TEditCommands::EditScoreMenuClick()
{
    if (!CanEdit())
        return;
    const std::vector<int> rows = Views.SelectedRows(TViewKind::Scores);
    if (rows.size() != 1)
        return;
    TMatchEntry after;
    const bool changed = EditEntryInDialog(TViewKind::Scores, rows.front(), after);
    // Unchanged, the row that was chosen stays chosen: a twin with the same
    // key must not take its place. A changed entry's key is unique (the dialog
    // refuses duplicates), and the refresh may have moved it within the list.
    Views.FocusRow(TViewKind::Scores,
                   changed ? Views.RowOfEntry(TViewKind::Scores, after) : rows.front());
    if (changed)
        Window.ShowStatus(tr("Score entry has been changed successfully"),
                          TStatusKind::Information);
}

void TEditCommands::EditForecastMenuClick()
{
    if (!CanEdit())
        return;
    const std::vector<int> rows = Views.SelectedRows(TViewKind::Forecasts);
    if (rows.size() != 1)
        return;
    TMatchEntry now;
    const bool changed = EditEntryInDialog(TViewKind::Forecasts, rows.front(), now);
    // An entry with either goal count at UnknownGoals stays a forecast; with both known it has
    // moved to the scores view. Unchanged, it is still the old forecast.
    const bool stillForecast = now.HomeGoals == UnknownGoals || now.AwayGoals == UnknownGoals;
    TViewModel *model = Views.Model(TViewKind::Forecasts);
    if (stillForecast) {
        Views.FocusRow(TViewKind::Forecasts,
                       changed ? Views.RowOfEntry(TViewKind::Forecasts, now) : rows.front());
    } else if (model->rowCount() > 0) {
        Views.FocusRow(TViewKind::Forecasts, 0);
    } else {
        return;
    }
    if (changed) {
        Window.ShowStatus(
            stillForecast ? tr("Forecast entry has been changed successfully, unforecast forced")
                          : tr("Forecast entry has been changed successfully and moved to the "
                               "scores view"),
            TStatusKind::Information);
    }
    ShowAnalysisMenuAfterEdit(true);
}

void TEditCommands::DeleteEntriesCommand(TViewKind kind)
{
    if (!CanEdit())
        return;
    const bool scores = kind == TViewKind::Scores;
    // The selection is read before the question is asked.
    const std::vector<int> rows = Views.SelectedRows(kind);
    const int n = int(rows.size());
    if (n == 0)
        return;
    // Each kind has its own confirmation preference, and each its own help topic below.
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
        if (ShowMessageBox(Parent, text, QMessageBox::Question,
                           QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help,
                           scores ? THelpTopic::DeleteScores : THelpTopic::DeleteForecasts)
            != QMessageBox::Ok)
            return;
    }
    // Entry addresses are taken from the model before DeleteEntries changes it.
    std::vector<const TMatchEntry *> entries;
    for (int r : rows)
        entries.push_back(Views.Model(kind)->Row(r).Entry);
    Session.DeleteEntries(entries);
    TViewModel *model = Views.Model(kind);
    // As with teams, focus goes to the first row without selecting it; an empty view is left
    // alone.
    if (model->rowCount() > 0) {
        Views.View(kind)->selectionModel()->setCurrentIndex(model->index(0, 0),
                                                            QItemSelectionModel::NoUpdate);
    }
    if (scores) {
        Window.ShowStatus(n == 1 ? tr("Score entry has been deleted successfully")
                                 : tr("%1 score entries have been deleted successfully").arg(n),
                          TStatusKind::Information);
    } else {
        Window.ShowStatus(n == 1 ? tr("Forecast entry has been deleted successfully")
                                 : tr("%1 forecast entries have been deleted successfully").arg(n),
                          TStatusKind::Information);
    }
    ShowAnalysisMenuAfterEdit(!scores);
}

void TEditCommands::DeleteScoreMenuClick()
{
    DeleteEntriesCommand(TViewKind::Scores);
}

void TEditCommands::DeleteForecastMenuClick()
{
    DeleteEntriesCommand(TViewKind::Forecasts);
}

// ---------------------------------------------------------------- league setup

void TEditCommands::LeagueDataEditMenuClick()
{
    if (!CanEdit())
        return;
    TLeagueSetupForm form(Parent);
    form.League = Session.League();
    // The form gets the league's picture along with the league; both are handed back to
    // ApplySetup.
    form.FlagBitmap = Session.Picture();
    form.CancelAllowed = true;
    // The number of drawn results in the match list is passed to the form.
    form.DrawnResults = DrawnResultCount(Session.Matches());
    form.exec();
    if (form.Cancelled)
        return;
    // The previous-season file is kept so that the status line is cleared only when that file
    // changed and raised no problem.
    const QString previousBefore = Session.League().PreviousSeasonFile;
    Session.ApplySetup(form.League, form.FlagBitmap);
    // A previous season that cannot be used is said; a usable one clears the
    // last complaint.
    if (const auto &problem = Session.PreviousSeasonProblem())
        Window.ShowStatus(*problem, TStatusKind::Warning);
    else if (Session.League().PreviousSeasonFile != previousBefore)
        Window.ShowStatus(QString(), TStatusKind::None);
    // Parts of the window that depend on the setup are refreshed even when only the picture
    // changed.
    Window.LeagueSetupChanged();
}

// ---------------------------------------------------------------- undo and redo

void TEditCommands::UndoMenuClick()
{
    if (!CanEdit() || !Session.UndoStack().canUndo())
        return;
    // The step's text is read before undo, since afterwards undoText names the step before it.
    const QString step = Session.UndoStack().undoText();
    Session.UndoStack().undo();
    ShowUndoStatus(tr("Undone: %1").arg(step));
}

void TEditCommands::RedoMenuClick()
{
    if (!CanEdit() || !Session.UndoStack().canRedo())
        return;
    // The same holds for redo: after redo, redoText names the next step.
    const QString step = Session.UndoStack().redoText();
    Session.UndoStack().redo();
    ShowUndoStatus(tr("Redone: %1").arg(step));
}

void TEditCommands::ShowUndoStatus(const QString &message)
{
    // The message of the change itself ("... added successfully") no longer holds.
    Window.ShowStatus(QString(), TStatusKind::None);
    Window.ShowStatus(message, TStatusKind::Information);
}

void TEditCommands::SessionDataRestored()
{
    // Restored data can change the setup, so the same refresh runs as after League Setup; the
    // Analysis menu is judged as after a forecast command only when forecasts are shown.
    Window.LeagueSetupChanged();
    ShowAnalysisMenuAfterEdit(Views.Shown() == TViewKind::Forecasts);
}

} // namespace kelvora
