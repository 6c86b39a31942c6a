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

std::vector<TViewColumn> TMainForm::ShownColumnIds(TViewKind kind) const
{
    return ViewColumnIds(kind, League().NoDraws,
                         kind == TViewKind::Forecasts && ModelColumnsShown());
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
    const TViewKind kind = TViewKind::Forecasts;
    QTreeView *view = Views[ViewIndex(kind)];
    TViewModel *model = Models[ViewIndex(kind)];

    // The same rows come back, so the selection and the current row are kept
    // by the rows' fill order.
    std::set<int> selected;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (view->selectionModel()->isSelected(model->index(r, 0)))
            selected.insert(model->Row(r).FillIndex);
    }
    const QModelIndex current = view->currentIndex();
    const int currentFill = current.isValid() ? model->Row(current.row()).FillIndex : -1;

    std::vector<TViewRow> rows = LeagueSession->Rows(kind);
    const bool modelColumns = ModelColumnsShown();
    if (modelColumns)
        AddModelCells(rows);
    const std::vector<TViewColumn> columns = ShownColumnIds(kind);
    TSortState &state = Sorts[ViewIndex(kind)];
    // A model column sorted by hands over to the first column when it goes.
    if (std::find(columns.begin(), columns.end(), state.Column) == columns.end())
        state.Column = columns.front();
    const int column = SortColumn(kind);
    SortViewRows(kind, League().NoDraws, rows, column, state.Ascending[state.Column], modelColumns);
    AdjustingColumns = true;
    model->SetRows(std::move(rows), League().NoDraws, modelColumns);
    AdjustColumns(kind);
    AdjustingColumns = false;

    QItemSelection selection;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (selected.count(model->Row(r).FillIndex))
            selection.select(model->index(r, 0), model->index(r, model->columnCount() - 1));
    }
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const int currentRow = model->RowOfFillIndex(currentFill);
    if (currentRow >= 0)
        view->selectionModel()->setCurrentIndex(model->index(currentRow, 0),
                                                QItemSelectionModel::NoUpdate);
    // Search results name rows of the view as it was.
    CurrentResult = 0;
    SearchForm->ClearResults();
    UpdateCommands();
}

} // namespace kelvora
