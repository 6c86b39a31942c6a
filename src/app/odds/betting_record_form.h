#pragma once

#include "core/betting/betting_record.h"

#include <QDialog>

class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kelvora {

// "Betting Record": the user's tips of the open league, open, won or lost
// (settled when the match has its result), with hit rate, profit, yield, the
// longest losing run, the profit round by round as a chart, and an export to
// CSV. The figures are the core's, as `kelvora-cli tips` prints them.
class TBettingRecordForm final : public QDialog
{
    Q_OBJECT

public:
    TBettingRecordForm(const TLeague &league, const TMatchList &matches, QWidget *parent = nullptr);

    const TBettingRecord &Record() const { return Result; }
    // Asks for a file name and writes the record there; false when cancelled
    // or the file could not be written (the user was told).
    bool ExportClick();

private:
    void FillSummary();
    void FillTips();
    void FillChart();

    const TLeague &League;
    TBettingRecord Result;
    QLabel *SummaryLabel = nullptr;
    QTableWidget *TipsTable = nullptr;
    QChartView *ProfitChart = nullptr;
    QPushButton *ExportButton = nullptr;
};

} // namespace kelvora
