#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/main_form_layout.h"
#include "app/main/search_form.h"
#include "app/main/view_model.h"
#include "core/model/model_constants.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTreeView>

#include <set>

namespace kelvora {

using detail::ViewIndex;

void TMainForm::LoadScoreModel()
{
    const TLoaded<TModelConstants> loaded = LoadModelConstants(ModelConstantsPath);
    if (loaded.Ok()) {
        LeagueSession->SetModelConstants(loaded.Value());
        ModelUnavailable.clear();
    } else {
        LeagueSession->SetModelConstants(std::nullopt);
        // The core's message names the file and what is wrong with it.
        ModelUnavailable = tr("Model Forecast is unavailable: %1").arg(loaded.Error().Text());
    }
    // The switch shows the preference only while there is a model to show.
    QAction *action = Action(TCommand::ModelForecast);
    action->setChecked(Prefs.ShowModelForecast && LeagueSession->ModelConstants());
    // The status line tells once at start-up; the disabled item keeps telling
    // when pointed at.
    action->setToolTip(ModelUnavailable);
    ViewMenu->setToolTipsVisible(!ModelUnavailable.isEmpty());
    UpdateCommands();
}

bool TMainForm::ModelColumnsShown() const
{
    return Action(TCommand::ModelForecast)->isChecked() && LeagueSession->ModelConstants();
}

void TMainForm::AddModelCells(std::vector<TViewRow> &rows) const
{
    // The session refits on first use after each refresh, so this is the fit
    // of the data the rows show.
    const TModelFit *fit = LeagueSession->ModelFit();
    if (!fit)
        return;
    for (TViewRow &row : rows) {
        if (row.Entry)
            row.Cells += ModelRowCells(League(), *row.Entry, *fit);
    }
}

void TMainForm::ModelForecastClick()
{
    // Qt has already inverted the check mark.
    const bool on = Action(TCommand::ModelForecast)->isChecked();
    Prefs.ShowModelForecast = on;
    if (LeagueOpen())
        RefillForecastsView();
}

void TMainForm::RefillForecastsView()
{
    // The same rows come back, so the selection and the current row are kept.
    std::vector<TViewRow> rows = LeagueSession->Rows(TViewKind::Forecasts);
    const bool modelColumns = ModelColumnsShown();
    if (modelColumns)
        AddModelCells(rows);
    ViewsArea->SetRows(TViewKind::Forecasts, std::move(rows), League(), modelColumns, true);
    // Search results name rows of the view as it was.
    CurrentResult = 0;
    SearchForm->ClearResults();
    UpdateCommands();
}

} // namespace kelvora
