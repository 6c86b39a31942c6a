#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace kelvora {

class TCommandRegistry;
class THistoryAccess;
class TLeagueSession;
class TLeagueViews;
class TProfileTable;

// Forecast insight: why the selected forecast is what it is (Why This
// Forecast?), and how good the engine's forecasts were in the open league
// (Forecast Accuracy).
class TInsightCommands final : public QObject
{
public:
    // `history` gives the reference data, loading it when it is not yet.
    TInsightCommands(TCommandRegistry &registry, const TLeagueSession &session,
                     const TLeagueViews &views, std::function<const THistoryAccess &()> history,
                     const TProfileTable &profiles, QWidget *parent);

private:
    bool CanRun() const;
    void WhyForecastMenuClick();
    void ForecastAccuracyMenuClick();

    TCommandRegistry &Registry;
    const TLeagueSession &Session;
    const TLeagueViews &Views;
    std::function<const THistoryAccess &()> History;
    const TProfileTable &Profiles;
    QWidget *Parent;
};

} // namespace kelvora
