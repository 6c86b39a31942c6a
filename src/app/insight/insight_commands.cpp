/*
 * Registers the two forecast insight commands with the command registry and opens their windows
 * when they are run. Each registration pairs a command definition, whose predicate decides when
 * the menu item is enabled, with a click handler on this object. The handlers check again through
 * CanRun before acting, and Why This Forecast? also checks that exactly one forecasts row is
 * selected and that its entry is a forecast. The history callback is called only on the path that
 * shows a window, so the reference data is fetched only then. Windows come from the chart windows
 * loaded for the parent widget; when none load, nothing is shown.
 */
#include "app/insight/insight_commands.h"

#include "app/charts/chart_windows.h"
#include "app/main/command_registry.h"
#include "app/main/league_views.h"
#include "app/main/view_model.h"
#include "core/session/league_session.h"

namespace kelvora {

namespace {

// Given with each registration; it is the same context string the menu texts below are marked
// with.
constexpr const char *Context = "kelvora::TInsightCommands";

// One forecast entry to explain.
const TCommandDefinition WhyForecast {
    TCommand::WhyForecast,
    "WhyForecastMenu",
    QT_TRANSLATE_NOOP("kelvora::TInsightCommands", "&Why This Forecast?"),
    {},
    [](const TCommandState &s) { return s.Idle && s.SelectedInShown(TViewKind::Forecasts) == 1; }
};
// A league to score.
const TCommandDefinition ForecastAccuracy { TCommand::ForecastAccuracy,
                                            "ForecastAccuracyMenu",
                                            QT_TRANSLATE_NOOP("kelvora::TInsightCommands",
                                                              "Forecast &Accuracy..."),
                                            {},
                                            WhenEditable };

} // namespace

TInsightCommands::TInsightCommands(TCommandRegistry &registry, const TLeagueSession &session,
                                   const TLeagueViews &views,
                                   std::function<const THistoryAccess &()> history,
                                   const TProfileTable &profiles, QWidget *parent)
    : QObject(parent)
    , Registry(registry)
    , Session(session)
    , Views(views)
    , History(std::move(history))
    , Profiles(profiles)
    , Parent(parent)
{
    Registry.Register(Context, WhyForecast, [this] { WhyForecastMenuClick(); });
    Registry.Register(Context, ForecastAccuracy, [this] { ForecastAccuracyMenuClick(); });
}

bool TInsightCommands::CanRun() const
{
    // Both conditions must hold: a league is open and the registry reports no other work running.
    return Session.IsOpen() && Registry.State().Idle;
}

void TInsightCommands::WhyForecastMenuClick()
{
    if (!CanRun())
        return;
    // Anything other than exactly one selected forecast row does nothing.
    const std::vector<int> rows = Views.SelectedRows(TViewKind::Forecasts);
    if (rows.size() != 1)
        return;
    const TMatchEntry *entry = Views.Model(TViewKind::Forecasts)->Row(rows.front()).Entry;
    // A row without an entry, or whose entry is not a forecast, is ignored.
    if (!entry || !entry->IsForecast())
        return;
    // When the chart windows cannot be loaded, the click does nothing.
    if (const TChartWindows *windows = LoadChartWindows(Parent))
        windows->ShowWhyForecast(Session, History(), Profiles, *entry, Parent);
}

void TInsightCommands::ForecastAccuracyMenuClick()
{
    if (!CanRun())
        return;
    if (const TChartWindows *windows = LoadChartWindows(Parent))
        windows->ShowForecastAccuracy(Session, History(), Profiles, Parent);
}

} // namespace kelvora
