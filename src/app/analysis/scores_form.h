#pragma once

#include "core/league/league_stats.h"

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace kelvora {

// "Score Statistics": the ten most frequent results with their counts,
// percentages and bars.
class TScoresForm final : public QDialog
{
    Q_OBJECT

public:
    explicit TScoresForm(QWidget *parent);

    int ShowStats(const TLeagueStats &stats);
    const TLeagueStats &Stats() const { return LeagueStats; }
    // The result label ("ResultLabel<q>") and the value label ("ValueLabel<q>")
    // of place q (1..10).
    QLabel *ResultLabel(int q) const { return Results[std::size_t(q - 1)]; }
    QLabel *ValueLabel(int q) const { return Values[std::size_t(q - 1)]; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormPaint(QPainter &painter);
    void HelpButtonClick();

    TLeagueStats LeagueStats;
    std::array<QLabel *, TopScoreCount> Results {};
    std::array<QLabel *, TopScoreCount> Values {};
    QPushButton *OkButton = nullptr;
    QPushButton *HelpButton = nullptr;
};

} // namespace kelvora
