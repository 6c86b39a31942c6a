// The entry point of the chart windows' module: what the commands open.
#include "app/analysis/history_form.h"
#include "app/charts/chart_windows.h"
#include "app/insight/forecast_accuracy_form.h"
#include "app/insight/why_forecast_form.h"
#include "app/odds/betting_record_form.h"

namespace kelvora {

namespace {

// The window gets parent as its Qt parent; the caller keeps it and shows it again through
// ShowHistory.
QDialog *MakeHistory(TLeagueSession &session, QWidget *parent)
{
    return new THistoryForm(session, parent);
}

// The cast relies on history having come from MakeHistory. The int that THistoryForm::ShowHistory
// returns is dropped.
void ShowHistory(QDialog *history, int firstTeam, int secondTeam, THistoryChart chart)
{
    static_cast<THistoryForm *>(history)->ShowHistory(firstTeam, secondTeam, chart);
}

void ShowWhyForecast(const TLeagueSession &session, const THistoryAccess &history,
                     const TProfileTable &profiles, const TMatchEntry &entry, QWidget *parent)
{
    // Each call builds a fresh form on the stack, and the form is destroyed when exec returns.
    TWhyForecastForm form(session, history, profiles, parent);
    form.ShowEntry(&entry);
    form.exec();
}

void ShowForecastAccuracy(const TLeagueSession &session, const THistoryAccess &history,
                          const TProfileTable &profiles, QWidget *parent)
{
    TForecastAccuracyForm form(session, history, profiles, parent);
    // The figures are computed before exec, so they are ready when the window first shows.
    form.Compute();
    form.exec();
}

void ShowBettingRecord(const TLeague &league, const TMatchList &matches, QWidget *parent)
{
    TBettingRecordForm form(league, matches, parent);
    form.exec();
}

} // namespace

} // namespace kelvora

// This is the name the loader resolves and the one the program's weak declaration points to when
// the module is linked in. The table is built once and stays valid while the module is loaded. Its
// initializers must follow the member order of TChartWindows.
extern "C" Q_DECL_EXPORT const kelvora::TChartWindows *kelvora_chart_windows()
{
    static const kelvora::TChartWindows windows {
        kelvora::MakeHistory,          kelvora::ShowHistory,       kelvora::ShowWhyForecast,
        kelvora::ShowForecastAccuracy, kelvora::ShowBettingRecord,
    };
    return &windows;
}
