// The window's side of the forecast recalculation policy: which policy applies
// now (the preference, or the user's answer for "Ask"), the progress window
// that runs the session's recalculation, and what is said afterwards.
#include "app/forecast/forecast_recalc_form.h"
#include "app/forecast/forecast_recalc_progress_form.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "core/forecast/match_forecast.h"
#include "core/session/recalc_policy.h"

namespace kelvora {

// Bundles the callbacks used for a forecast recalculation: choosing the policy, running the
// progress dialog, and reporting afterwards. History and Profiles are passed by address, so the
// handler must not outlive the window.
TRecalcHandler TMainForm::RecalcHandler()
{
    TRecalcHandler handler;
    handler.History = &HistoryAccess;
    handler.Profiles = &Profiles;
    handler.ChoosePolicy = [this] { return ChooseRecalcPolicy(); };
    handler.RunRecalculation = [this](const TRecalcJob &job) {
        // The reference data is made available before every job.
        EnsureReferenceData();
        // Built on first use: the start does without it.
        if (!RecalcProgressForm)
            RecalcProgressForm = new TForecastRecalcProgressForm(this);
        RecalcProgressForm->SetJob(job);
        RecalcProgressForm->exec();
        // exec() is modal, so the result is read only after the progress window has closed.
        return RecalcProgressForm->Result();
    };
    handler.PolicyApplied = [this](TRecalcPolicy applied, const TForecastAllResult &result) {
        RecalcPolicyApplied(applied, result);
    };
    return handler;
}

TRecalcPolicy TMainForm::ChooseRecalcPolicy()
{
    // Cleared on every call and set only when the user is actually asked; RecalcPolicyApplied
    // reads it afterwards.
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
    // Any answer but Yes, including closing the box, clears the forecasts.
    return answer == QMessageBox::Yes ? TRecalcPolicy::Recalculate : TRecalcPolicy::Clear;
}

void TMainForm::RecalcPolicyApplied(TRecalcPolicy applied, const TForecastAllResult &result)
{
    const int lost = result.NoReferenceData;
    // Warns only after a recalculation that lost forecasts; three lost gives the plural message
    // with 3.
    if (applied == TRecalcPolicy::Recalculate && lost > 0)
        ShowStatus(lost == 1 ? tr("1 forecast could not be recalculated for lack of reference "
                                  "data and has been cleared.")
                             : tr("%1 forecasts could not be recalculated for lack of reference "
                                  "data and have been cleared.")
                                   .arg(lost),
                   TStatusKind::Warning);
    // The recalculation dialog follows only when the user was asked and the FCastRecalcFirst
    // preference is on; the flag is then reset for the next run.
    if (RecalcAsked && Prefs.FCastRecalcFirst)
        RecalcDialog()->exec();
    RecalcAsked = false;
}

} // namespace kelvora
