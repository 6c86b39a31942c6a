/*
 * Two Analysis commands each open a modal insight dialog built on the league session, its history
 * and the profiles, doing nothing when no league is open or while busy. The why-forecast dialog
 * needs exactly one selected row in the Forecasts view, and the accuracy dialog computes before it
 * is shown.
 */
#include "app/insight/forecast_accuracy_form.h"
#include "app/insight/why_forecast_form.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/main_form_layout.h"
#include "app/main/view_model.h"

#include <QTreeView>

namespace kelvora {

using detail::ViewIndex;

void TMainForm::WhyForecastMenuClick()
{
    if (!LeagueOpen() || Busy())
        return;
    const std::vector<int> rows = ViewsArea->SelectedRows(TViewKind::Forecasts);
    if (rows.size() != 1)
        return;
    const TMatchEntry *entry = ViewsArea->Model(TViewKind::Forecasts)->Row(rows.front()).Entry;
    // A row may carry no entry, or an entry that is not a forecast; either has nothing to explain.
    if (!entry || !entry->IsForecast())
        return;
    TWhyForecastForm form(*LeagueSession, History(), Profiles, this);
    form.ShowEntry(entry);
    form.exec();
}

void TMainForm::ForecastAccuracyMenuClick()
{
    if (!LeagueOpen() || Busy())
        return;
    TForecastAccuracyForm form(*LeagueSession, History(), Profiles, this);
    form.Compute();
    form.exec();
}

} // namespace kelvora
