#pragma once

#include "core/forecast/match_forecast.h"

#include <QDialog>

class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kelvora {

inline constexpr quint16 WhyForecastFormHelpTopic = 90;

class TLeagueSession;

// "Why This Forecast?": how the engine arrives at the percentages of one
// forecast entry, told in words and shown figure by figure. Every figure comes
// from one trace of the engine, so the window never disagrees with a forecast.
class TWhyForecastForm final : public QDialog
{
    Q_OBJECT

public:
    TWhyForecastForm(const TLeagueSession &session, const THistoryAccess &history,
                     const TProfileTable &profiles, QWidget *parent = nullptr);

    // Traces the forecast of `entry`, a forecast entry of the session's match
    // list, and fills the window with it.
    void ShowEntry(const TMatchEntry *entry);

    const TForecastTrace &Trace() const { return CurrentTrace; }
    // The story of the forecast in plain words.
    QString Story() const;
    // Everything the window shows, as text: the story, then the tables with
    // tab-separated columns.
    QString ReportText() const;

    void CopyClick();

private:
    QString TeamName(int team) const;
    QString FormWords(const TTeamStats &stats) const;
    void FillNearest();
    void FillForm();
    void FillSteps();
    void FillChart();

    const TLeagueSession &Session;
    const THistoryAccess &History;
    const TProfileTable &Profiles;
    TMatchEntry Entry;
    TForecastTrace CurrentTrace;

    QLabel *StoryLabel = nullptr;
    QLabel *PercentLabel = nullptr;
    QTableWidget *NearestTable = nullptr;
    QChartView *OutcomeChart = nullptr;
    QTableWidget *FormTable = nullptr;
    QTableWidget *StepsTable = nullptr;
    QPushButton *CopyButton = nullptr;
    QPushButton *HelpButton = nullptr;
    QPushButton *CloseButton = nullptr;
};

} // namespace kelvora
