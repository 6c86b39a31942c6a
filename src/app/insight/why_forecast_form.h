#pragma once

#include "core/forecast/match_forecast.h"
#include "core/model/score_model.h"

#include <QDialog>

#include <optional>

class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace kelvora {

class TLeagueSession;

// "Why This Forecast?": how the engine arrives at the percentages of one
// forecast entry, told in words and shown figure by figure. Every figure comes
// from one trace of the engine, so the window never disagrees with a forecast.
// Beside it the score model's view of the match, from the session's fit, when
// the session has model constants.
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
    // The score model's forecast of the entry (null without model constants).
    const TModelForecast *ModelForecast() const { return CurrentModel ? &*CurrentModel : nullptr; }
    // The story of the forecast in plain words.
    QString Story() const;
    // Everything the window shows, as text: the story, then the tables with
    // tab-separated columns.
    QString ReportText() const;

    void CopyClick();
    void HelpClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString TeamName(int team) const;
    QString FormWords(const TTeamStats &stats) const;
    void FillNearest();
    void FillForm();
    void FillSteps();
    void FillChart();
    void FillModel();
    QString ModelStory() const;
    QString ScoresText() const;

    const TLeagueSession &Session;
    const THistoryAccess &History;
    const TProfileTable &Profiles;
    TMatchEntry Entry;
    TForecastTrace CurrentTrace;
    std::optional<TModelFit> CurrentFit;
    std::optional<TModelForecast> CurrentModel;

    QLabel *StoryLabel = nullptr;
    QLabel *PercentLabel = nullptr;
    QLabel *ModelPercentLabel = nullptr;
    // The market's margin-free probabilities; hidden for an entry without odds.
    QLabel *MarketLabel = nullptr;
    QTabWidget *Tabs = nullptr;
    QWidget *ModelPage = nullptr;
    QLabel *ModelStoryLabel = nullptr;
    QTableWidget *StrengthsTable = nullptr;
    QLabel *StrengthsCaption = nullptr;
    QLabel *ScoresCaption = nullptr;
    QTableWidget *ScoresTable = nullptr;
    QTableWidget *NearestTable = nullptr;
    QChartView *OutcomeChart = nullptr;
    QTableWidget *FormTable = nullptr;
    QTableWidget *StepsTable = nullptr;
    QPushButton *CopyButton = nullptr;
    QPushButton *HelpButton = nullptr;
    QPushButton *CloseButton = nullptr;
};

} // namespace kelvora
