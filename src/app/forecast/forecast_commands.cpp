/*
 * Registers the main-menu Forecast, Unforecast and popup Forecast commands with the registry, and
 * turns Enter and left double clicks in the Forecasts view into the same forecasting path. A
 * command runs only when its enabling predicate holds and CanRun finds an open session and an idle
 * registry. Forecasting wraps every entry in one BeginChange/EndChange pair, walks the model's
 * rows in order, drives the progress window between entries, and reports the counts and the
 * elapsed time through the window's status callback. Unforecasting first collects the entries,
 * then removes their forecasts inside its own change pair.
 */
#include "app/forecast/forecast_commands.h"

#include "app/forecast/fcast_progress_form.h"
#include "app/main/command_registry.h"
#include "app/main/league_views.h"
#include "app/main/status_line.h"
#include "app/main/view_model.h"
#include "core/forecast/elapsed_time.h"
#include "core/forecast/match_forecast.h"
#include "core/session/league_session.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTime>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace kelvora {

namespace {

// Matches the context that tr() uses in this class and the literal in each QT_TRANSLATE_NOOP
// below, so the captions and messages share one translation context.
constexpr const char *Context = "kelvora::TForecastCommands";

// Main-menu Forecast needs at least one selected row counted by SelectedInShown and at least one
// selected entry still without percentages.
bool CanForecast(const TCommandState &s)
{
    return s.Idle && s.SelectedInShown(TViewKind::Forecasts) >= 1 && s.AnySelectedUnforecast;
}

// Unforecast needs the same selection, plus at least one selected entry that already has a
// forecast.
bool CanUnforecast(const TCommandState &s)
{
    return s.Idle && s.SelectedInShown(TViewKind::Forecasts) >= 1 && !s.NoSelectedForecast;
}

// Same as CanForecast, except that the selection is counted with SelectedIn instead of
// SelectedInShown.
bool CanForecastFromPopup(const TCommandState &s)
{
    return s.Idle && s.SelectedIn(TViewKind::Forecasts) >= 1 && s.AnySelectedUnforecast;
}

// ForecastMain and ForecastPopup share a caption and differ only in id, object name and enabling
// predicate.
const TCommandDefinition ForecastMain { TCommand::ForecastMain,
                                        "ForecastMainMenu",
                                        QT_TRANSLATE_NOOP("kelvora::TForecastCommands",
                                                          "&Forecast"),
                                        {},
                                        CanForecast };
const TCommandDefinition Unforecast { TCommand::Unforecast,
                                      "UnforecastMenu",
                                      QT_TRANSLATE_NOOP("kelvora::TForecastCommands",
                                                        "&Unforecast"),
                                      {},
                                      CanUnforecast };
const TCommandDefinition ForecastPopup { TCommand::ForecastPopup,
                                         "ForecastMenu",
                                         QT_TRANSLATE_NOOP("kelvora::TForecastCommands",
                                                           "&Forecast"),
                                         {},
                                         CanForecastFromPopup };

} // namespace

// With nothing selected the list is empty and the result is false.
bool AnySelectedUnforecast(const TLeagueViews &views)
{
    const std::vector<const TMatchEntry *> entries = views.SelectedEntries(TViewKind::Forecasts);
    return std::any_of(entries.begin(), entries.end(),
                       [](const TMatchEntry *e) { return !e->HasPercentages(); });
}

// With nothing selected this is true, so CanUnforecast stays off.
bool NoSelectedForecast(const TLeagueViews &views)
{
    const std::vector<const TMatchEntry *> entries = views.SelectedEntries(TViewKind::Forecasts);
    return std::none_of(entries.begin(), entries.end(),
                        [](const TMatchEntry *e) { return e->HasPercentages(); });
}

TForecastCommands::TForecastCommands(TCommandRegistry &registry, TLeagueSession &session,
                                     TLeagueViews &views, const TProfileTable &profiles,
                                     TForecastWindow window, QWidget *parent)
    : QObject(parent)
    , Registry(registry)
    , Session(session)
    , Views(views)
    , Profiles(profiles)
    , Window(std::move(window))
    , Parent(parent)
{
    setObjectName(QStringLiteral("ForecastCommands"));
    // The callbacks capture this, so they are valid only while this object lives.
    Registry.Register(Context, ForecastMain, [this] { ForecastMainMenuClick(); });
    Registry.Register(Context, Unforecast, [this] { UnforecastMenuClick(); });
    Registry.Register(Context, ForecastPopup, [this] { ForecastMenuClick(); });
    QTreeView *forecasts = Views.View(TViewKind::Forecasts);
    // Key presses arrive at the view itself and mouse double clicks at its viewport, so both need
    // the filter.
    forecasts->installEventFilter(this);
    forecasts->viewport()->installEventFilter(this);
}

bool TForecastCommands::CanRun() const
{
    // Checked again at run time because Enter and double click reach the commands through
    // eventFilter, not through the registry's enabling predicates.
    return Session.IsOpen() && Registry.State().Idle;
}

void TForecastCommands::ForecastMenuClick()
{
    if (!CanRun())
        return;
    // Switched on before any change and off only after EndChange and EndProgress; nothing returns
    // early in between.
    Window.SetForecasting(true);
    QTreeView *view = Views.View(TViewKind::Forecasts);
    TViewModel *model = Views.Model(TViewKind::Forecasts);
    QItemSelectionModel *selection = view->selectionModel();
    const QTime start = QTime::currentTime();

    // Built on first use: the start-up does not wait for it.
    if (!ProgressForm)
        ProgressForm = new TFCastProgressForm(Parent);
    ProgressForm->show();
    ProgressForm->BeginProgress();

    // The focused row is remembered (row 0 when there is none) and the current index is cleared;
    // NoUpdate moves only the focus and leaves the selection as it is.
    const QModelIndex focused = view->currentIndex();
    const int focusedRow = focused.isValid() ? focused.row() : 0;
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    // n counts the selected entries without a forecast. Example: 5 selected, 2 already forecast,
    // gives n = 3, the undo text "Forecast 3 Entries" and progress 1 of 3 to 3 of 3.
    int n = 0;
    for (const TMatchEntry *entry : Views.SelectedEntries(TViewKind::Forecasts))
        n += entry->HasPercentages() ? 0 : 1;

    int i = 1;
    int failed = 0;
    Session.BeginChange(n == 1 ? tr("Forecast") : tr("Forecast %1 Entries").arg(n));
    // Rows are visited in model order. Unselected rows, rows without an entry and entries that
    // already have percentages are skipped.
    for (int r = 0; r < model->rowCount(); ++r) {
        const TMatchEntry *entry = model->Row(r).Entry;
        if (!selection->isSelected(model->index(r, 0)) || !entry || entry->HasPercentages())
            continue;
        ProgressForm->ShowEntryProgress(i, n);
        // The focus rests on the entry being forecast and is cleared again afterwards.
        selection->setCurrentIndex(model->index(r, 0), QItemSelectionModel::NoUpdate);
        // The History callback may load the reference data on its first call. An entry that
        // reports NoReferenceData counts as failed but still advances i.
        if (Session.ForecastEntry(Window.History(), Profiles, entry).NoReferenceData)
            ++failed;
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        ++i;
        // Checked only after the entry in progress is finished. The flag is cleared because the
        // progress window is reused by the next run.
        if (ProgressForm->CancelRequested) {
            ProgressForm->CancelRequested = false;
            break;
        }
    }

    // Reached after a cancel as well, so the undo step is always closed.
    Session.EndChange();
    ProgressForm->EndProgress();
    // The old row is restored only if the model still has that many rows.
    if (focusedRow < model->rowCount())
        selection->setCurrentIndex(model->index(focusedRow, 0), QItemSelectionModel::NoUpdate);
    const QTime end = QTime::currentTime();
    Window.SetForecasting(false);

    const QString time = ElapsedTimeText(ElapsedSeconds(start, end));
    // i has moved one past the last attempted entry. Example: a cancel after 2 of 5 entries with 1
    // failure gives i = 3 and done = 3 - 1 - 1 = 1, so the singular message is used.
    const int done = i - 1 - failed;
    QString message = done == 1
        ? tr("1 entry was successfully forecasted%1").arg(time)
        : tr("%1 entries were successfully forecasted%2").arg(done).arg(time);
    if (failed == 0) {
        Window.ShowStatus(message, TStatusKind::Information);
        return;
    }
    // An entry the engine could not forecast keeps its empty cells; say so.
    message = message.trimmed() + QStringLiteral(". ")
        + (failed == 1 ? tr("1 entry could not be forecasted: the reference data holds no "
                            "matches to compare it with.")
                       : tr("%1 entries could not be forecasted: the reference data holds no "
                            "matches to compare them with.")
                             .arg(failed));
    Window.ShowStatus(message, TStatusKind::Warning);
}

void TForecastCommands::ForecastMainMenuClick()
{
    // Runs exactly what the popup command runs; only the enabling predicates differ.
    ForecastMenuClick();
}

void TForecastCommands::UnforecastMenuClick()
{
    if (!CanRun())
        return;
    // The rows' entries first: unforecasting rewrites the rows' cells.
    std::vector<const TMatchEntry *> entries = Views.SelectedEntries(TViewKind::Forecasts);
    // Entries without a forecast are dropped, so the undo text counts only entries that had one.
    std::erase_if(entries, [](const TMatchEntry *e) { return !e->HasPercentages(); });
    // The row's own entry: another entry with the same date, round and teams
    // keeps its forecast.
    int k = 0;
    Session.BeginChange(entries.size() == 1 ? tr("Unforecast")
                                            : tr("Unforecast %1 Entries").arg(entries.size()));
    for (const TMatchEntry *entry : entries) {
        // k counts only the entries that Session.Unforecast reports as done, so the message can
        // give fewer than were selected.
        if (Session.Unforecast(entry))
            ++k;
    }
    Session.EndChange();
    Window.ShowStatus(k == 1 ? tr("1 entry was successfully unforecasted")
                             : tr("%1 entries were successfully unforecasted").arg(k),
                      TStatusKind::Information);
}

void TForecastCommands::ForecastSelectionOrWarn()
{
    if (!CanRun())
        return;
    // With no selection nothing is unforecast, so the warning is shown in its plural form. The
    // singular or plural is chosen by the number of selected rows, not entries.
    if (AnySelectedUnforecast(Views)) {
        ForecastMenuClick();
        return;
    }
    Window.ShowStatus(
        int(Views.SelectedRows(TViewKind::Forecasts).size()) == 1
            ? tr("This item is forecasted already! No action taken.")
            : tr("All of the selected items are forecasted already! No action taken."),
        TStatusKind::Warning);
}

void TForecastCommands::ForecastsListViewDblClick()
{
    ForecastSelectionOrWarn();
}

void TForecastCommands::ForecastsListViewKeyDown(int key)
{
    // Both the main Return key and the keypad Enter key count.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        ForecastSelectionOrWarn();
}

bool TForecastCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses and double clicks matter; nothing else is looked at
    // (the views' last events come while the window is being destroyed).
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key presses on the viewport and any other key pass on unhandled.
        if (watched != Views.View(TViewKind::Forecasts)
            || (key != Qt::Key_Return && key != Qt::Key_Enter))
            return false;
        ForecastsListViewKeyDown(key);
        // Consuming the key stops the view from handling Enter as well.
        return true;
    }
    // Only a left double click on the viewport is consumed; other buttons fall through to the
    // view.
    if (event->type() == QEvent::MouseButtonDblClick
        && watched == Views.View(TViewKind::Forecasts)->viewport()
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        ForecastsListViewDblClick();
        return true;
    }
    return false;
}

} // namespace kelvora
