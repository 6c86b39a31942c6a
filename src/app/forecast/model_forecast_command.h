#pragma once

#include "app/main/status_line.h"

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
// preferences. Without the constants the switch is off and disabled; the
// status line says why once the start-up is over, the item when pointed at.
class TModelForecastCommand final : public QObject
{
    Q_OBJECT

public:
    // Loads the constants from `constantsPath` (empty: the installed ones).
    TModelForecastCommand(TCommandRegistry &registry, TLeagueSession &session, TLeagueViews &views,
                          TPreferences &preferences, const QString &constantsPath,
                          std::function<void(const QString &, TStatusKind)> showStatus,
                          QObject *parent);

private:
    void Load(const QString &path);
    // The switch as the preferences have it, while there is a model to show.
    void ApplyPreferences();
    bool ColumnsShown() const;
    // The model's cells after each row's own: the fit of the data the rows show.
    void AddCells(std::vector<TViewRow> &rows) const;
    void ModelForecastClick();

    TCommandRegistry &Registry;
    TLeagueSession &Session;
    TLeagueViews &Views;
    TPreferences &Prefs;
    std::function<void(const QString &, TStatusKind)> ShowStatus;
    // Why the model is unavailable; empty when it is available.
    QString Unavailable;
};

} // namespace kelvora
