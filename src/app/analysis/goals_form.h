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
    // Label1 .. Label23 as designed.
    QLabel *Label(int n) const { return Labels[std::size_t(n)]; }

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
    std::array<QLabel *, 24> Labels {};
    QFrame *Bevel1 = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *HelpButton = nullptr;
};

} // namespace kelvora
