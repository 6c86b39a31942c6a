#pragma once

#include "core/evaluation/accuracy.h"

#include <QDialog>
#include <QPointF>

#include <map>
#include <vector>

class QChartView;
class QLineSeries;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace kelvora {

class TLeagueSession;

// The size of a calibration chart's point that stands for `count` forecasts
// when the fullest bin holds `largest`.
qreal CalibrationPointSize(int count, int largest);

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
    // What the pointer resting on a calibration point shows.
    QString CalibrationHoverText() const { return CalibrationHover; }
    QString ReportText() const;
    void CopyClick();
    void HelpClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString TeamName(int team) const;
    QString ModelText() const;
    // The market's figures in words, or why there are none.
    QString MarketText() const;
    void Fill();
    void FillMeasures();
    void FillRoundChart();
    void FillCalibration();
    void FillMisses();
    void CalibrationHovered(const QLineSeries *series, const QPointF &point, bool state);

    const TLeagueSession &Session;
    const THistoryAccess &History;
    const TProfileTable &Profiles;
    TLeagueAccuracy Result;
    int ProgressDelay = 300;
    // The hover text of every point of the calibration chart's lines.
    std::map<const QLineSeries *, std::vector<QString>> CalibrationPoints;
    QString CalibrationHover;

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
