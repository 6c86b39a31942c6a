#include "app/forecast/fcast_progress_form.h"
#include "app/forecast/forecast_recalc_form.h"
#include "app/forecast/forecast_recalc_progress_form.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/main_form_layout.h"
#include "app/main/message_box.h"
#include "app/main/view_model.h"
#include "core/forecast/elapsed_time.h"
#include "core/forecast/match_forecast.h"
#include "core/session/recalc_policy.h"

#include <QTime>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace kelvora {

using detail::ViewIndex;

bool TMainForm::AnySelectedUnforecast() const
{
    const std::vector<const TMatchEntry *> entries
        = ViewsArea->SelectedEntries(TViewKind::Forecasts);
    return std::any_of(entries.begin(), entries.end(),
                       [](const TMatchEntry *e) { return !e->HasPercentages(); });
}

bool TMainForm::NoSelectedForecast() const
{
    const std::vector<const TMatchEntry *> entries
        = ViewsArea->SelectedEntries(TViewKind::Forecasts);
    return std::none_of(entries.begin(), entries.end(),
                        [](const TMatchEntry *e) { return e->HasPercentages(); });
}

void TMainForm::SetForecasting(bool on)
{
    Forecasting = on;
    UpdateCommands();
}

void TMainForm::ForecastMenuClick()
{
    if (!LeagueOpen() || Busy())
        return;
    SetForecasting(true);
    QTreeView *view = ViewsArea->View(TViewKind::Forecasts);
    TViewModel *model = ViewsArea->Model(TViewKind::Forecasts);
    QItemSelectionModel *selection = view->selectionModel();
    const QTime start = QTime::currentTime();

    FCastProgressForm->show();
    FCastProgressForm->BeginProgress();

    const QModelIndex focused = view->currentIndex();
    const int focusedRow = focused.isValid() ? focused.row() : 0;
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    int n = 0;
    for (const TMatchEntry *entry : ViewsArea->SelectedEntries(TViewKind::Forecasts))
        n += entry->HasPercentages() ? 0 : 1;

    int i = 1;
    int failed = 0;
    LeagueSession->BeginChange(n == 1 ? tr("Forecast") : tr("Forecast %1 Entries").arg(n));
    for (int r = 0; r < model->rowCount(); ++r) {
        const TMatchEntry *entry = model->Row(r).Entry;
        if (!selection->isSelected(model->index(r, 0)) || !entry || entry->HasPercentages())
            continue;
        FCastProgressForm->ShowEntryProgress(i, n);
        selection->setCurrentIndex(model->index(r, 0), QItemSelectionModel::NoUpdate);
        if (LeagueSession->ForecastEntry(History(), Profiles, entry).NoReferenceData)
            ++failed;
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        ++i;
        if (FCastProgressForm->CancelRequested) {
            FCastProgressForm->CancelRequested = false;
            break;
        }
    }

    LeagueSession->EndChange();
    FCastProgressForm->EndProgress();
    if (focusedRow < model->rowCount())
        selection->setCurrentIndex(model->index(focusedRow, 0), QItemSelectionModel::NoUpdate);
    const QTime end = QTime::currentTime();
    SetForecasting(false);

    const QString time = ElapsedTimeText(ElapsedSeconds(start, end));
    const int done = i - 1 - failed;
    QString message = done == 1
        ? tr("1 entry was successfully forecasted%1").arg(time)
        : tr("%1 entries were successfully forecasted%2").arg(done).arg(time);
    if (failed == 0) {
        ShowStatus(message, TStatusKind::Information);
        return;
    }
    // An entry the engine could not forecast keeps its empty cells; say so.
    message = message.trimmed() + QStringLiteral(". ")
        + (failed == 1 ? tr("1 entry could not be forecasted: the reference data holds no "
                            "matches to compare it with.")
                       : tr("%1 entries could not be forecasted: the reference data holds no "
                            "matches to compare them with.")
                             .arg(failed));
    ShowStatus(message, TStatusKind::Warning);
}

void TMainForm::ForecastMainMenuClick()
{
    ForecastMenuClick();
}

void TMainForm::UnforecastMenuClick()
{
    if (!LeagueOpen() || Busy())
        return;
    // The rows' entries first: unforecasting rewrites the rows' cells.
    std::vector<const TMatchEntry *> entries = ViewsArea->SelectedEntries(TViewKind::Forecasts);
    std::erase_if(entries, [](const TMatchEntry *e) { return !e->HasPercentages(); });
    // The row's own entry: another entry with the same date, round and teams
    // keeps its forecast.
    int k = 0;
    LeagueSession->BeginChange(
        entries.size() == 1 ? tr("Unforecast") : tr("Unforecast %1 Entries").arg(entries.size()));
    for (const TMatchEntry *entry : entries) {
        if (LeagueSession->Unforecast(entry))
            ++k;
    }
    LeagueSession->EndChange();
    ShowStatus(k == 1 ? tr("1 entry was successfully unforecasted")
                      : tr("%1 entries were successfully unforecasted").arg(k),
               TStatusKind::Information);
}

void TMainForm::ForecastSelectionOrWarn()
{
    if (!LeagueOpen() || Busy())
        return;
    if (AnySelectedUnforecast()) {
        ForecastMenuClick();
        return;
    }
    ShowStatus(int(ViewsArea->SelectedRows(TViewKind::Forecasts).size()) == 1
                   ? tr("This item is forecasted already! No action taken.")
                   : tr("All of the selected items are forecasted already! No action taken."),
               TStatusKind::Warning);
}

void TMainForm::ForecastsListViewDblClick()
{
    ForecastSelectionOrWarn();
}

void TMainForm::ForecastsListViewKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        ForecastSelectionOrWarn();
}

void TMainForm::ForecastsPopupMenuPopup()
{
    UpdateCommands();
}

void TMainForm::AnalysisMenuClick()
{
    UpdateCommands();
}

TRecalcHandler TMainForm::RecalcHandler()
{
    TRecalcHandler handler;
    handler.History = &HistoryAccess;
    handler.Profiles = &Profiles;
    handler.ChoosePolicy = [this] { return ChooseRecalcPolicy(); };
    handler.RunRecalculation = [this](const TRecalcJob &job) {
        EnsureReferenceData();
        RecalcProgressForm->SetJob(job);
        RecalcProgressForm->exec();
        return RecalcProgressForm->Result();
    };
    handler.PolicyApplied = [this](TRecalcPolicy applied, const TForecastAllResult &result) {
        RecalcPolicyApplied(applied, result);
    };
    return handler;
}

TRecalcPolicy TMainForm::ChooseRecalcPolicy()
{
    RecalcAsked = false;
    const TRecalcPolicy policy = Prefs.FCastRecalc;
    if (policy != TRecalcPolicy::Ask)
        return policy;
    RecalcAsked = true;
    const QMessageBox::StandardButton answer = ShowMessageBox(
        this,
        tr("Existing forecasts need to be recalculated now. Would you like to recalculate "
           "all the existing forecasts?\n\nNote that if you answer \"No\" all the existing "
           "forecasts will be deleted!\nYou will be able to reconstruct those later at any "
           "convenient moment."),
        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Help,
        THelpTopic::RecalculateForecasts);
    return answer == QMessageBox::Yes ? TRecalcPolicy::Recalculate : TRecalcPolicy::Clear;
}

void TMainForm::RecalcPolicyApplied(TRecalcPolicy applied, const TForecastAllResult &result)
{
    const int lost = result.NoReferenceData;
    if (applied == TRecalcPolicy::Recalculate && lost > 0)
        ShowStatus(lost == 1 ? tr("1 forecast could not be recalculated for lack of reference "
                                  "data and has been cleared.")
                             : tr("%1 forecasts could not be recalculated for lack of reference "
                                  "data and have been cleared.")
                                   .arg(lost),
                   TStatusKind::Warning);
    if (RecalcAsked && Prefs.FCastRecalcFirst)
        RecalcDialog()->exec();
    RecalcAsked = false;
}

} // namespace kelvora
