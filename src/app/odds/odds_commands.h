#pragma once

#include "app/main/league_views.h"

#include <QObject>

#include <functional>

class QWidget;

namespace kelvora {

class TCommandRegistry;
class THistoryAccess;
class TLeagueSession;
class TProfileTable;
struct TPreferences;

// Odds and value: the odds columns of the Scores and Forecasts views (View >
// Odds), the user's tips (Mark Tip, Remove Tip), the Betting Record and the
// value strategy's backtest of the open league.
class TOddsCommands final : public QObject
{
public:
    // `preferences` are the window's, read when the columns are filled and
    // written when View > Odds is switched; `history` gives the reference data.
    TOddsCommands(TCommandRegistry &registry, TLeagueSession &session, TLeagueViews &views,
                  TPreferences &preferences, std::function<const THistoryAccess &()> history,
                  const TProfileTable &profiles, QWidget *parent);

private:
    // Takes up the preferences as they stand now (loaded, or changed in the
    // Preferences dialog): the View > Odds check mark, the fair prices'
    // forecaster and the value threshold of the cells shown.
    void ApplyPreferences();
    bool CanRun() const;
    // The entry of the one selected Forecasts row; null without one.
    const TMatchEntry *SelectedForecast() const;
    TOddsRowCells RowCells(TViewKind kind, const TMatchEntry &entry) const;
    void ShowColumns(bool on);
    void OddsViewClick();
    void MarkTipClick();
    void RemoveTipClick();
    void BettingRecordClick();
    void ValueStrategyClick();

    TCommandRegistry &Registry;
    TLeagueSession &Session;
    TLeagueViews &Views;
    TPreferences &Prefs;
    std::function<const THistoryAccess &()> History;
    const TProfileTable &Profiles;
    QWidget *Parent;
};

} // namespace kelvora
