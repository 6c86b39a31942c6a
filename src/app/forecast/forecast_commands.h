#pragma once

#include <QObject>

#include <functional>

class QString;
class QWidget;

namespace kelvora {

class TCommandRegistry;
class TFCastProgressForm;
class THistoryAccess;
class TLeagueSession;
class TLeagueViews;
class TProfileTable;
enum class TStatusKind;

// Some selected Forecasts row's entry has no forecast.
bool AnySelectedUnforecast(const TLeagueViews &views);
// No selected Forecasts row's entry has a forecast.
bool NoSelectedForecast(const TLeagueViews &views);

// What the forecasting commands ask of the window they work in.
struct TForecastWindow
{
    // Says in the status line what a command did.
    std::function<void(const QString &message, TStatusKind kind)> ShowStatus;
    // The Forecast command holds the league (on) or has let it go (off):
    // nothing may change or close the league meanwhile.
    std::function<void(bool on)> SetForecasting;
    // The reference data, loaded when it is not yet.
    std::function<const THistoryAccess &()> History;
};

// Forecast and Unforecast of the selected Forecasts rows (the Analysis menu
// and the Forecasts view's popup menu); Enter and double click in the
// Forecasts view forecast the selection. The Forecast command is one undo step
// and shows its progress window while it works through the entries.
class TForecastCommands final : public QObject
{
    Q_OBJECT

public:
    TForecastCommands(TCommandRegistry &registry, TLeagueSession &session, TLeagueViews &views,
                      const TProfileTable &profiles, TForecastWindow window, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool CanRun() const;
    void ForecastMenuClick();
    void ForecastMainMenuClick();
    void UnforecastMenuClick();
    // Forecasts the selection, or says that it is forecast already.
    void ForecastSelectionOrWarn();
    void ForecastsListViewDblClick();
    void ForecastsListViewKeyDown(int key);

    TCommandRegistry &Registry;
    TLeagueSession &Session;
    TLeagueViews &Views;
    const TProfileTable &Profiles;
    TForecastWindow Window;
    QWidget *Parent;
    TFCastProgressForm *ProgressForm = nullptr;
};

} // namespace kelvora
