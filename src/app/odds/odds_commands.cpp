/*
 * Registers the five odds commands, each with its enabling rule, under one translation context. It
 * drives the odds columns by handing the views a per-row callback, RowCells, or an empty one to
 * hide them. RowCells reads the preferences on each call, so a changed fair-price forecaster or
 * value threshold shows the next time rows are filled. ApplyPreferences runs whenever the registry
 * emits PreferencesApplied. Each click handler checks CanRun again before acting, and tip changes
 * go to the session through SetTip.
 */
#include "app/odds/odds_commands.h"

#include "app/charts/chart_windows.h"
#include "app/main/command_registry.h"
#include "app/main/view_model.h"
#include "app/odds/mark_tip_form.h"
#include "app/odds/value_strategy_form.h"
#include "core/session/league_session.h"
#include "core/settings/preferences.h"
#include "core/views/odds_cells.h"

#include <QAction>

namespace kelvora {

namespace {

// Must match the context string inside each QT_TRANSLATE_NOOP below, or the menu texts are not
// found in the translations.
constexpr const char *Context = "kelvora::TOddsCommands";

// Enables a command only when the program is idle and exactly one row is selected in the shown
// Forecasts view.
bool OneForecastSelected(const TCommandState &s)
{
    return s.Idle && s.SelectedInShown(TViewKind::Forecasts) == 1;
}

const TCommandDefinition OddsView { .Id = TCommand::OddsView,
                                    .ObjectName = "OddsViewCheck",
                                    .Text = QT_TRANSLATE_NOOP("kelvora::TOddsCommands", "&Odds"),
                                    .Shortcut = Qt::CTRL | Qt::ALT | Qt::Key_O,
                                    .Enabled = WhenOpen,
                                    .Checkable = true };
// Positional fields in declaration order: id, object name, text, no shortcut, enabling rule.
const TCommandDefinition MarkTip { TCommand::MarkTip,
                                   "MarkTipMenu",
                                   QT_TRANSLATE_NOOP("kelvora::TOddsCommands", "Mark &Tip..."),
                                   {},
                                   OneForecastSelected };
const TCommandDefinition RemoveTip { TCommand::RemoveTip,
                                     "RemoveTipMenu",
                                     QT_TRANSLATE_NOOP("kelvora::TOddsCommands", "&Remove Tip"),
                                     {},
                                     OneForecastSelected };
const TCommandDefinition BettingRecord { TCommand::BettingRecord,
                                         "BettingRecordMenu",
                                         QT_TRANSLATE_NOOP("kelvora::TOddsCommands",
                                                           "&Betting Record..."),
                                         {},
                                         WhenEditable };
const TCommandDefinition ValueStrategy { TCommand::ValueStrategy,
                                         "ValueStrategyMenu",
                                         QT_TRANSLATE_NOOP("kelvora::TOddsCommands",
                                                           "&Value Strategy..."),
                                         {},
                                         WhenEditable };

} // namespace

TOddsCommands::TOddsCommands(TCommandRegistry &registry, TLeagueSession &session,
                             TLeagueViews &views, TPreferences &preferences,
                             std::function<const THistoryAccess &()> history,
                             const TProfileTable &profiles, QWidget *parent)
    : QObject(parent)
    , Registry(registry)
    , Session(session)
    , Views(views)
    , Prefs(preferences)
    , History(std::move(history))
    , Profiles(profiles)
    , Parent(parent)
{
    Registry.Register(Context, OddsView, [this] { OddsViewClick(); });
    Registry.Register(Context, MarkTip, [this] { MarkTipClick(); });
    Registry.Register(Context, RemoveTip, [this] { RemoveTipClick(); });
    Registry.Register(Context, BettingRecord, [this] { BettingRecordClick(); });
    Registry.Register(Context, ValueStrategy, [this] { ValueStrategyClick(); });
    connect(&Registry, &TCommandRegistry::PreferencesApplied, this,
            &TOddsCommands::ApplyPreferences);
}

void TOddsCommands::ApplyPreferences()
{
    // Sets the check mark to the stored preference, then fills or removes the columns to match it.
    Registry.Action(TCommand::OddsView)->setChecked(Prefs.ShowOddsColumns);
    ShowColumns(Prefs.ShowOddsColumns);
}

bool TOddsCommands::CanRun() const
{
    return Session.IsOpen() && Registry.State().Idle;
}

const TMatchEntry *TOddsCommands::SelectedForecast() const
{
    const std::vector<const TMatchEntry *> entries = Views.SelectedEntries(TViewKind::Forecasts);
    // Rejects three cases: no selection or more than one entry, a null entry, and an entry that is
    // not a forecast.
    if (entries.size() != 1 || !entries.front() || !entries.front()->IsForecast())
        return nullptr;
    return entries.front();
}

TOddsRowCells TOddsCommands::RowCells(TViewKind kind, const TMatchEntry &entry) const
{
    const TLeague &league = Session.League();
    std::optional<TOutcomeProbabilities> forecast;
    if (kind == TViewKind::Forecasts) {
        // A value of 1 chooses the fitted model's probabilities; any other value uses the classic
        // forecast.
        if (Prefs.OddsFairForecaster == 1) {
            // No model file: no fair prices rather than another forecaster's.
            if (const TModelFit *fit = Session.ModelFit())
                forecast = ModelProbabilities(league, entry, *fit);
        } else {
            forecast = ClassicProbabilities(entry);
        }
    }
    TOddsRowCells row;
    row.Cells = OddsRowCells(kind, league, entry, forecast);
    if (kind == TViewKind::Forecasts) {
        const std::optional<TValuePick> value = EntryValue(league, entry, forecast);
        // The threshold is kept in tenths of a percent.
        row.Highlight = value && value->Value * 1000.0 >= Prefs.OddsValueThreshold - 1e-6;
    }
    return row;
}

void TOddsCommands::ShowColumns(bool on)
{
    TOddsCellSource source;
    // An empty source hides the odds columns.
    if (on)
        source = [this](TViewKind kind, const TMatchEntry &entry) { return RowCells(kind, entry); };
    // With no league open, the views get a null league.
    Views.SetOddsCells(std::move(source), Session.IsOpen() ? &Session.League() : nullptr);
    // Refreshes the commands' enabled and checked states after the columns change.
    Registry.Update();
}

void TOddsCommands::OddsViewClick()
{
    // Qt has already inverted the check mark.
    Prefs.ShowOddsColumns = Registry.Action(TCommand::OddsView)->isChecked();
    ShowColumns(Prefs.ShowOddsColumns);
}

void TOddsCommands::MarkTipClick()
{
    if (!CanRun())
        return;
    const TMatchEntry *entry = SelectedForecast();
    if (!entry)
        return;
    // The entry pointer is used again after the modal dialog closes, to store the tip.
    TMarkTipForm form(Session.League(), *entry, Parent);
    if (form.exec() != QDialog::Accepted)
        return;
    Session.SetTip(entry, form.Tip());
}

void TOddsCommands::RemoveTipClick()
{
    if (!CanRun())
        return;
    // An empty TTip clears the entry's tip.
    if (const TMatchEntry *entry = SelectedForecast())
        Session.SetTip(entry, TTip {});
}

void TOddsCommands::BettingRecordClick()
{
    if (!CanRun())
        return;
    // Shows nothing if LoadChartWindows returns null.
    if (const TChartWindows *windows = LoadChartWindows(Parent))
        windows->ShowBettingRecord(Session.League(), Session.Matches(), Parent);
}

void TOddsCommands::ValueStrategyClick()
{
    if (!CanRun())
        return;
    // History() is called on each click, so the form gets the reference data as it stands then.
    // The dialog's result is ignored.
    TValueStrategyForm form(Session, History(), Profiles, Parent);
    form.exec();
}

} // namespace kelvora
