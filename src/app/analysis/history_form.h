#pragma once

#include "app/charts/chart_windows.h"
#include "core/analysis/chart_svg.h"
#include "core/analysis/team_history.h"

#include <QDialog>

class QChart;
class QChartView;
class QFrame;
class QGraphicsSimpleTextItem;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QTreeWidget;
class QValueAxis;

namespace kelvora {

class TLeagueSession;

// "History": how one or two teams developed round by round, as a line chart
// per group and view of its tree; the first team red, the second blue.
class THistoryForm final : public QDialog
{
    Q_OBJECT

public:
    THistoryForm(TLeagueSession &session, QWidget *parent);

    // Computes every series of the teams (secondTeam 0: one team) from the
    // open league and shows the window with `chart` selected.
    int ShowHistory(int firstTeam, int secondTeam, THistoryChart chart);

    const TTeamHistory &FirstHistory() const { return First; }
    const TTeamHistory &SecondHistory() const { return Second; }
    int SecondTeam() const { return SecondTeamNumber; }
    QTreeWidget *Tree() const { return TreeView; }
    QChart *Chart() const { return TheChart; }
    QLineSeries *Series(int n) const { return n == 1 ? Series1 : Series2; }
    QString Heading() const;
    // What the pointer resting on a point of a line shows.
    QString HoverText() const { return LastHover; }
    // The chart shown now, as SaveButton writes it as SVG.
    TChartPicture Picture() const;
    // The chart shown now as a picture on white, as Copy puts it on the clipboard.
    QImage ChartImage() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // One node of the tree: a group (View < 0) or one of its views.
    struct TNode
    {
        int Group = 0;
        int View = -1;
    };

    void FormShow();
    void FormClose();
    void BuildTree();
    void TreeViewChange();
    void DrawChart();
    void CopyButtonClick();
    void SaveButtonClick();
    void HelpButtonClick();
    void SeriesHovered(const QLineSeries *series, const QPointF &point, bool state);
    void PlaceHeading();
    // The groups shown, in tree order: chart numbers.
    std::vector<THistoryChart> Groups() const;
    const THistorySeries *SeriesOf(const TTeamHistory &history, THistoryChart chart,
                                   int view) const;
    TNode SelectedNode() const;

    TLeagueSession &Session;
    TTeamHistory First;
    TTeamHistory Second;
    int SecondTeamNumber = 0;
    THistoryChart ChartKind = THistoryChart::Form;
    bool NoDraws = false;
    int TeamCount = 0;
    QString FirstName;
    QString SecondName;
    QString LastHover;

    QTreeWidget *TreeView = nullptr;
    QChartView *ChartView = nullptr;
    QChart *TheChart = nullptr;
    QGraphicsSimpleTextItem *HeadingItem = nullptr;
    QLineSeries *Series1 = nullptr;
    QLineSeries *Series2 = nullptr;
    QValueAxis *AxisX = nullptr;
    QValueAxis *AxisY = nullptr;
    QLabel *SorryLabel1 = nullptr;
    QLabel *SorryLabel2 = nullptr;
    QLabel *WarningImage = nullptr;
    QFrame *HomeLine = nullptr;
    QFrame *AwayLine = nullptr;
    QLineEdit *HomeEdit = nullptr;
    QLineEdit *AwayEdit = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CopyButton = nullptr;
    QPushButton *SaveButton = nullptr;
    QPushButton *HelpButton = nullptr;
};

} // namespace kelvora
