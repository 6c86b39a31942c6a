#pragma once

#include "core/forecast/accuracy.h"

#include <QDialog>

class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace kelvora {

inline constexpr quint16 ForecastAccuracyFormHelpTopic = 91;

class TLeagueSession;

// "Forecast Accuracy": every played round of the open league from round 2 on
// forecast as the engine would have done before it was played, scored against
// the results and against the base rate of the reference data. When the session
// has model constants the score model, fitted on the same earlier rounds, is
// scored beside the classic engine.
class TForecastAccuracyForm final : public QDialog
{
    Q_OBJECT

public:
    TForecastAccuracyForm(const TLeagueSession &session, const THistoryAccess &history,
                          const TProfileTable &profiles, QWidget *parent = nullptr);

    // How long the work may take before its progress window shows.
    void SetProgressDelay(int milliseconds) { ProgressDelay = milliseconds; }

    // Scores the session's league, showing progress when that takes a while.
    // Returns false when the user stopped the work; the window then shows what
    // was scored before.
    bool Compute();

    const TLeagueAccuracy &Accuracy() const { return Result; }
    QString ReportText() const;
    void CopyClick();

private:
    QString TeamName(int team) const;
    QString ModelText() const;
    void Fill();
    void FillMeasures();
    void FillRoundChart();
    void FillCalibration();
    void FillMisses();

    const TLeagueSession &Session;
    const THistoryAccess &History;
    const TProfileTable &Profiles;
    TLeagueAccuracy Result;
    int ProgressDelay = 300;

    QLabel *SummaryLabel = nullptr;
    QLabel *ModelLabel = nullptr;
    QTableWidget *MeasuresTable = nullptr;
    QTabWidget *Tabs = nullptr;
    QChartView *RoundChart = nullptr;
    QChartView *CalibrationChart = nullptr;
    QTableWidget *CalibrationTable = nullptr;
    QTableWidget *MissesTable = nullptr;
    QPushButton *CopyButton = nullptr;
    QPushButton *HelpButton = nullptr;
    QPushButton *CloseButton = nullptr;
};

} // namespace kelvora
