#pragma once

#include "core/league/league_stats.h"

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace kelvora {

// "Goal Statistics": matches under and over 2.5 goals, with and without goals,
// and the number of matches per goal total, each as a count, a percentage and
// a bar drawn on the window itself.
class TGoalsForm final : public QDialog
{
    Q_OBJECT

public:
    // The window frame the design heights include.
    static constexpr int FrameHeight = 28;
    static constexpr int SplitBarHeight = 15;

    explicit TGoalsForm(QWidget *parent);

    // Shows the statistics modally.
    int ShowStats(const TLeagueStats &stats);
    const TLeagueStats &Stats() const { return LeagueStats; }
    // The captions and the shares of the two split lines, the heading over the
    // goal totals and, for total t (1..7, the last ">6"), its caption and share.
    QLabel *UnderLabel() const { return Under; }
    QLabel *OverLabel() const { return Over; }
    QLabel *UnderShareLabel() const { return UnderShare; }
    QLabel *OverShareLabel() const { return OverShare; }
    QLabel *GoalsLabel() const { return Goals; }
    QLabel *NoGoalsLabel() const { return NoGoals; }
    QLabel *GoalsShareLabel() const { return GoalsShare; }
    QLabel *NoGoalsShareLabel() const { return NoGoalsShare; }
    QLabel *GoalsScoredLabel() const { return GoalsScored; }
    QLabel *TotalCaptionLabel(int t) const { return TotalCaptions[std::size_t(t - 1)]; }
    QLabel *TotalShareLabel(int t) const { return TotalShares[std::size_t(t - 1)]; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow();
    void FormPaint(QPainter &painter);
    void HelpButtonClick();

    TLeagueStats LeagueStats;
    bool LayoutPending = false;
    bool HasGoals = false;
    QLabel *Under = nullptr;
    QLabel *Over = nullptr;
    QLabel *UnderShare = nullptr;
    QLabel *OverShare = nullptr;
    QLabel *Goals = nullptr;
    QLabel *NoGoals = nullptr;
    QLabel *GoalsShare = nullptr;
    QLabel *NoGoalsShare = nullptr;
    QLabel *GoalsScored = nullptr;
    std::array<QLabel *, 7> TotalCaptions {};
    std::array<QLabel *, 7> TotalShares {};
    QFrame *Bevel1 = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *HelpButton = nullptr;
};

} // namespace kelvora
