#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace kelvora {

class TCommandRegistry;
class TLeagueSession;
class TLeagueViews;
struct TPreferences;
struct TViewRow;

// View > Model Forecast: the score model's columns in the Forecasts view. It
// loads the model's constants into the session, adds the model's cells to the
// Forecasts rows while the switch is on, and keeps the switch in the
// preferences.
class TModelForecastCommand final : public QObject
{
    Q_OBJECT

public:
    // `rowsReplaced` runs after the switch has given the Forecasts view new
    // rows (search results that named the old ones no longer hold).
    TModelForecastCommand(TCommandRegistry &registry, TLeagueSession &session, TLeagueViews &views,
                          TPreferences &preferences, std::function<void()> rowsReplaced,
                          QObject *parent);

    // Loads the model's constants from `path`; without them the switch is off
    // and disabled, and says why when pointed at.
    void Load(const QString &path);
    // Why the model is unavailable (its file could not be loaded); empty when
    // it is available.
    const QString &Problem() const { return Unavailable; }
    // The model's columns are in the Forecasts view now.
    bool ColumnsShown() const;
    // The model's cells after each row's own: the fit of the data the rows show.
    void AddCells(std::vector<TViewRow> &rows) const;

private:
    void ModelForecastClick();
    void RefillForecastsView();

    TCommandRegistry &Registry;
    TLeagueSession &Session;
    TLeagueViews &Views;
    TPreferences &Prefs;
    std::function<void()> RowsReplaced;
    QString Unavailable;
};

} // namespace kelvora
