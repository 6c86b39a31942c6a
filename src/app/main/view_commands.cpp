/*
 * Registers the view-switching, statistics and search commands with the command registry and
 * carries them out through the window's TFrame callbacks. The three view actions share an
 * exclusive action group, so checking one unchecks the others. A search runs the Find form and
 * then steps through its results one at a time. CurrentResult is the 1-based number of the result
 * shown, or 0 when none is. Each change to it is followed by CommandsChanged, because Find Next's
 * enabled state reads it.
 */
#include "app/main/view_commands.h"

#include "app/main/command_registry.h"
#include "app/main/league_views.h"
#include "app/main/message_box.h"
#include "app/main/search_form.h"
#include "app/main/view_model.h"
#include "core/session/league_session.h"
#include "core/settings/preferences.h"

#include <QAction>
#include <QActionGroup>
#include <QTreeView>

namespace kelvora {

namespace {

constexpr const char *Context = "kelvora::TViewCommands";

// Marks the texts for translation extraction under the same context string as Context; the macro
// itself only returns its argument.
#define VIEW_TEXT(text) QT_TRANSLATE_NOOP("kelvora::TViewCommands", text)

bool CanFindNext(const TCommandState &s)
{
    // Find Next is offered only while a search result is shown, that is, while the result number
    // is nonzero.
    return s.Editable() && s.SearchResult != 0;
}

const TCommandDefinition TeamsView { .Id = TCommand::TeamsView,
                                     .ObjectName = "TeamsView",
                                     .Text = VIEW_TEXT("&Teams"),
                                     .Shortcut = Qt::CTRL | Qt::ALT | Qt::Key_T,
                                     .Enabled = WhenOpen,
                                     .Checkable = true };
const TCommandDefinition ScoresView { .Id = TCommand::ScoresView,
                                      .ObjectName = "ScoresView",
                                      .Text = VIEW_TEXT("&Scores"),
                                      .Shortcut = Qt::CTRL | Qt::ALT | Qt::Key_S,
                                      .Enabled = WhenOpen,
                                      .Checkable = true };
const TCommandDefinition ForecastsView { .Id = TCommand::ForecastsView,
                                         .ObjectName = "ForecastsView",
                                         .Text = VIEW_TEXT("&Forecasts"),
                                         .Shortcut = Qt::CTRL | Qt::ALT | Qt::Key_F,
                                         .Enabled = WhenOpen,
                                         .Checkable = true };
const TCommandDefinition LeagueStatistics { .Id = TCommand::LeagueStatistics,
                                            .ObjectName = "LeagueStatisticsCheck",
                                            .Text = VIEW_TEXT("&League Statistics"),
                                            .Checkable = true };
const TCommandDefinition Find { TCommand::Find, "FindMenu", VIEW_TEXT("&Find..."),
                                Qt::CTRL | Qt::Key_F, WhenEditable };
const TCommandDefinition FindNext { TCommand::FindNext, "FindNextMenu", VIEW_TEXT("Find &Next"),
                                    Qt::Key_F3, CanFindNext };

#undef VIEW_TEXT

} // namespace

TViewCommands::TViewCommands(TCommandRegistry &registry, const TLeagueSession &session,
                             TLeagueViews &views, TPreferences &preferences,
                             std::function<TSearchForm &()> searchForm, TFrame frame,
                             QWidget *parent)
    : QObject(parent)
    , Registry(registry)
    , Session(session)
    , Views(views)
    , Prefs(preferences)
    , Search(std::move(searchForm))
    , Frame(std::move(frame))
    , Parent(parent)
{
    auto *shown = new QActionGroup(this);
    shown->addAction(Registry.Register(Context, TeamsView, [this] { TeamsViewClick(); }));
    shown->addAction(Registry.Register(Context, ScoresView, [this] { ScoresViewClick(); }));
    shown->addAction(Registry.Register(Context, ForecastsView, [this] { ForecastsViewClick(); }));
    // The statistics header is a separate toggle, outside the exclusive group.
    Registry.Register(Context, LeagueStatistics, [this] { LeagueStatisticsCheckClick(); });
    Registry.Register(Context, Find, [this] { FindMenuClick(); });
    Registry.Register(Context, FindNext, [this] { FindNextMenuClick(); });
    // Rebuilt rows invalidate the fill indexes the results name, so the results and the shown
    // number are dropped.
    connect(&Views, &TLeagueViews::RowsReplaced, this, &TViewCommands::ForgetSearchResults);
}

void TViewCommands::ForgetSearchResults()
{
    CurrentResult = 0;
    Search().ClearResults();
}

void TViewCommands::TeamsViewClick()
{
    Frame.SwitchTo(TViewKind::Teams);
}

void TViewCommands::ScoresViewClick()
{
    Frame.SwitchTo(TViewKind::Scores);
}

void TViewCommands::ForecastsViewClick()
{
    Frame.SwitchTo(TViewKind::Forecasts);
}

void TViewCommands::LeagueStatisticsCheckClick()
{
    // The check mark already holds the new state, so it is both stored in the preferences and
    // applied to the window.
    const bool on = Registry.Action(TCommand::LeagueStatistics)->isChecked();
    Prefs.ShowLeagueStats = on;
    Frame.ShowStatistics(on);
}

void TViewCommands::FindMenuClick()
{
    if (!Session.IsOpen())
        return;
    // The search reads every view's rows.
    Views.FillPendingViews();
    TSearchForm &search = Search();
    const int answer = search.exec();
    // This is reset even when the form is cancelled, so any earlier walk through results ends and
    // Find Next is disabled.
    CurrentResult = 0;
    Frame.CommandsChanged();
    if (answer != QDialog::Accepted)
        return;
    if (!search.Results().empty()) {
        // Results are numbered from 1, and the first one is shown at once.
        CurrentResult = 1;
        ShowSearchResult(CurrentResult);
        return;
    }
    ShowMessageBox(Parent, tr("No entries were found that matched your search criteria."),
                   QMessageBox::Information, QMessageBox::Ok | QMessageBox::Help,
                   THelpTopic::NothingFound);
}

void TViewCommands::ShowSearchResult(int n)
{
    const std::vector<TSearchResult> &results = Search().Results();
    const int total = int(results.size());
    // n runs from 1 to total, so result n sits at index n - 1.
    const TSearchResult &result = results[std::size_t(n - 1)];
    // The view is switched first, so the row is selected in the view that is on screen.
    Frame.SwitchTo(result.View);
    QTreeView *view = Views.View(result.View);
    const TViewModel *model = Views.Model(result.View);
    const int row = model->RowOfFillIndex(result.FillIndex);
    view->clearSelection();
    // A row that is missing from the model (-1) leaves the view with nothing selected.
    if (row >= 0) {
        const QModelIndex index = model->index(row, 0);
        view->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->scrollTo(index);
    }
    QString message
        = tr("Searching done, result %1 of %2 is currently highlighted. ").arg(n).arg(total);
    // With 3 results, results 1 and 2 add the F3 hint and result 3 does not.
    if (n < total)
        message += tr("Hit F3 for the next result.");
    Frame.ShowStatus(message, TStatusKind::Search);
    Frame.CommandsChanged();
}

void TViewCommands::FindNextMenuClick()
{
    ++CurrentResult;
    // Example with 3 results: stepping from 3 to 4 exceeds the count, so the walk ends, the number
    // returns to 0 and the status line is cleared.
    if (CurrentResult <= int(Search().Results().size())) {
        ShowSearchResult(CurrentResult);
        return;
    }
    // Past the last result the search is over.
    CurrentResult = 0;
    Frame.ShowStatus(QString(), TStatusKind::None);
    Frame.CommandsChanged();
}

} // namespace kelvora
