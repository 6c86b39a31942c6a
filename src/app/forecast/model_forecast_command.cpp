#include "app/forecast/model_forecast_command.h"

#include "app/main/command_registry.h"
#include "app/main/league_views.h"
#include "core/model/model_constants.h"
#include "core/session/league_session.h"
#include "core/settings/preferences.h"

#include <QAction>
#include <QMenu>

namespace kelvora {

namespace {

// Only with the model's constants; not while the Forecast command works
// through the view's rows.
bool CanShowModel(const TCommandState &s)
{
    return s.Idle && s.Session->ModelConstants() != nullptr;
}

// Qt inverts the check mark of a checkable action before the handler runs.
const TCommandDefinition ModelForecast { .Id = TCommand::ModelForecast,
                                         .ObjectName = "ModelForecastCheck",
                                         .Text = QT_TRANSLATE_NOOP("kelvora::TModelForecastCommand",
                                                                   "&Model Forecast"),
                                         .Shortcut = Qt::CTRL | Qt::ALT | Qt::Key_M,
                                         .Enabled = CanShowModel,
                                         .Checkable = true };

} // namespace

TModelForecastCommand::TModelForecastCommand(
    TCommandRegistry &registry, TLeagueSession &session, TLeagueViews &views,
    TPreferences &preferences, const QString &constantsPath,
    std::function<void(const QString &, TStatusKind)> showStatus, QObject *parent)
    : QObject(parent)
    , Registry(registry)
    , Session(session)
    , Views(views)
    , Prefs(preferences)
    , ShowStatus(std::move(showStatus))
{
    setObjectName(QStringLiteral("ModelForecastCommand"));
    Registry.Register("kelvora::TModelForecastCommand", ModelForecast,
                      [this] { ModelForecastClick(); });
    Views.SetModelCells([this](std::vector<TViewRow> &rows) {
        if (!ColumnsShown())
            return false;
        AddCells(rows);
        return true;
    });
    connect(&Registry, &TCommandRegistry::PreferencesApplied, this,
            &TModelForecastCommand::ApplyPreferences);
    // A missing model is no reason to stop; the status line says so.
    connect(&Registry, &TCommandRegistry::StartupFinished, this, [this] {
        if (!Unavailable.isEmpty())
            ShowStatus(Unavailable, TStatusKind::Warning);
    });
    Load(constantsPath.isEmpty() ? DefaultModelConstantsPath() : constantsPath);
}

void TModelForecastCommand::Load(const QString &path)
{
    const TLoaded<TModelConstants> loaded = LoadModelConstants(path);
    if (loaded.Ok()) {
        Session.SetModelConstants(loaded.Value());
        Unavailable.clear();
    } else {
        Session.SetModelConstants(std::nullopt);
        // The core's message names the file and what is wrong with it.
        Unavailable = tr("Model Forecast is unavailable: %1").arg(loaded.Error().Text());
    }
}

void TModelForecastCommand::ApplyPreferences()
{
    QAction *action = Registry.Action(TCommand::ModelForecast);
    action->setChecked(Prefs.ShowModelForecast && Session.ModelConstants());
    // The status line tells once at start-up; the disabled item keeps telling
    // when pointed at (the menus exist by now).
    action->setToolTip(Unavailable);
    for (QObject *shownIn : action->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(shownIn))
            menu->setToolTipsVisible(!Unavailable.isEmpty());
    }
    Registry.Update();
}

bool TModelForecastCommand::ColumnsShown() const
{
    return Registry.Action(TCommand::ModelForecast)->isChecked() && Session.ModelConstants();
}

void TModelForecastCommand::AddCells(std::vector<TViewRow> &rows) const
{
    // The session refits on first use after each refresh, so this is the fit
    // of the data the rows show.
    const TModelFit *fit = Session.ModelFit();
    if (!fit)
        return;
    for (TViewRow &row : rows) {
        if (row.Entry)
            row.Cells += ModelRowCells(Session.League(), *row.Entry, *fit);
    }
}

void TModelForecastCommand::ModelForecastClick()
{
    Prefs.ShowModelForecast = Registry.Action(TCommand::ModelForecast)->isChecked();
    if (!Session.IsOpen())
        return;
    // The same rows come back, so the selection and the current row are kept.
    Views.ShowRows(TViewKind::Forecasts, Session.Rows(TViewKind::Forecasts), Session.League(),
                   true);
    Registry.Update();
}

} // namespace kelvora
