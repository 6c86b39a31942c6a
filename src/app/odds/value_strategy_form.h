#pragma once

#include "core/evaluation/value_strategy.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kelvora {

class TLeagueSession;

// "Value Strategy": the backtest of the value strategy on the open league.
// Every played round from round 2 on is forecast from the earlier rounds only
// (as Forecast Accuracy does); a bet goes on the outcome of largest edge
// p × odds − 1 when it reaches the minimum edge, at the opening or closing
// odds, one unit or a fraction of the Kelly stake. The figures are the core's,
// as `kelvora-cli backtest` gives them for the same matches.
class TValueStrategyForm final : public QDialog
{
    Q_OBJECT

public:
    TValueStrategyForm(const TLeagueSession &session, const THistoryAccess &history,
                       const TProfileTable &profiles, QWidget *parent = nullptr);

    // How long the forecasting may take before its progress window shows.
    void SetProgressDelay(int milliseconds) { ProgressDelay = milliseconds; }

    // The strategy the controls describe.
    TValueStrategy Strategy() const;
    bool ClosingOdds() const;
    // Runs the strategy, forecasting the rounds first when that has not been
    // done yet. False when the user stopped the forecasting.
    bool RunClick();
    const TStrategyResult &Result() const { return Bets; }

private:
    void StakeRuleChanged();
    bool AnyPlayedMatchHasOdds() const;
    void Fill();

    const TLeagueSession &Session;
    const THistoryAccess &History;
    const TProfileTable &Profiles;
    // The rounds forecast once; every strategy is run on them.
    std::optional<TLeagueAccuracy> Accuracy;
    TStrategyResult Bets;
    int ProgressDelay = 300;

    QComboBox *ForecasterCombo = nullptr;
    QComboBox *OddsCombo = nullptr;
    QDoubleSpinBox *MinEdgeEdit = nullptr;
    QComboBox *StakeCombo = nullptr;
    QDoubleSpinBox *KellyFractionEdit = nullptr;
    QPushButton *RunButton = nullptr;
    QLabel *SummaryLabel = nullptr;
    QLabel *BetsValue = nullptr;
    QLabel *HitRateValue = nullptr;
    QLabel *StakedValue = nullptr;
    QLabel *ProfitValue = nullptr;
    QLabel *YieldValue = nullptr;
    QLabel *DrawdownValue = nullptr;
    QLabel *IntervalValue = nullptr;
    QTableWidget *BetsTable = nullptr;
};

} // namespace kelvora
