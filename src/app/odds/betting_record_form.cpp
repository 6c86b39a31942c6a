/*
 * Shows the betting record of the open league, computed once by ComputeBettingRecord in the
 * constructor's initialiser and only read afterwards. The constructor lays out a summary text, a
 * grid of captioned figures, a splitter holding the tips table and the cumulative profit chart,
 * and the button row, then calls FillSummary, FillTips and FillChart in that order. The table's
 * team names come from League, which is held by reference, so the league must outlive the dialog.
 * ExportClick writes BettingRecordCSV of the same record through a QSaveFile, so a failed write
 * leaves any existing file as it was.
 */
#include "app/odds/betting_record_form.h"

#include "app/help_topic.h"
#include "app/insight/chart_room.h"
#include "app/main/file_dialog.h"
#include "app/main/help.h"
#include "app/main/message_box.h"
#include "app/odds/odds_figures.h"
#include "core/views/view_rows.h"

#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// Makes a read-only table cell. The flags leave out Qt::ItemIsEditable, so rows can be selected
// but never edited. The given horizontal alignment is always combined with vertical centring.
QTableWidgetItem *Cell(const QString &text, Qt::Alignment alignment = Qt::AlignCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

// Result is filled in the member initialiser, before the body runs. Every figure, table row, chart
// point and CSV export of this form therefore comes from that one computation.
TBettingRecordForm::TBettingRecordForm(const TLeague &league, const TMatchList &matches,
                                       QWidget *parent)
    : QDialog(parent)
    , League(league)
    , Result(ComputeBettingRecord(matches))
{
    setObjectName(QStringLiteral("BettingRecordForm"));
    setWindowTitle(tr("Betting Record"));
    setSizeGripEnabled(true);

    SummaryLabel = new QLabel(this);
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    SummaryLabel->setWordWrap(true);

    auto *figures = new QFormLayout;
    // Binds the form layout, so each figure only needs a caption and an object name. AddFigure
    // hands back the value label for that caption, and the text is set on it just below.
    const auto figure = [&](const QString &caption, const char *name) {
        return AddFigure(figures, caption, name);
    };
    QLabel *settled = figure(tr("Settled tips:"), "SettledValue");
    QLabel *open = figure(tr("Open tips:"), "OpenValue");
    QLabel *hitRate = figure(tr("Hit rate:"), "HitRateValue");
    QLabel *staked = figure(tr("Staked:"), "StakedValue");
    QLabel *profit = figure(tr("Profit:"), "ProfitValue");
    QLabel *yield = figure(tr("Yield:"), "YieldValue");
    QLabel *run = figure(tr("Longest losing run:"), "LosingRunValue");
    // For example, 12 settled tips of which 7 won read "12 (7 won)". Open tips are counted
    // separately in the next row.
    settled->setText(tr("%1 (%2 won)").arg(Result.Settled).arg(Result.Won));
    open->setText(QString::number(Result.Pending));
    hitRate->setText(Share(Result.HitRate()));
    staked->setText(Amount(Result.Staked));
    profit->setText(SignedAmount(Result.Profit));
    yield->setText(SignedShare(Result.Yield()));
    run->setText(QString::number(Result.LongestLosingRun));

    TipsTable = new QTableWidget(this);
    TipsTable->setObjectName(QStringLiteral("TipsTable"));
    ProfitChart = new QChartView(this);
    ProfitChart->setObjectName(QStringLiteral("ProfitChart"));
    ProfitChart->setRenderHint(QPainter::Antialiasing);
    // Keeps the chart readable when the splitter or the dialog is made small.
    ProfitChart->setMinimumSize(260, 200);
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(TipsTable);
    split->addWidget(ProfitChart);
    // Neither the table nor the chart can be dragged shut to zero width.
    split->setChildrenCollapsible(false);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);
    // With ActionRole the button emits neither accepted nor rejected, so exporting leaves the
    // dialog open.
    ExportButton = buttons->addButton(tr("&Export CSV..."), QDialogButtonBox::ActionRole);
    ExportButton->setObjectName(QStringLiteral("ExportButton"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("CloseButton"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("HelpButton"));
    // F1 opens the same page, as in the other dialogs.
    buttons->button(QDialogButtonBox::Help)->setShortcut(Qt::Key_F1);
    connect(ExportButton, &QPushButton::clicked, this, [this] { ExportClick(); });
    // Close has the reject role, so clicking it closes the dialog through reject().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { ShowHelpTopic(THelpTopic::BettingRecord, frameGeometry()); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SummaryLabel);
    layout->addLayout(figures);
    // Stretch 1 gives all extra height to the splitter, while the summary, figures and buttons
    // keep their natural height.
    layout->addWidget(split, 1);
    layout->addWidget(buttons);

    FillSummary();
    FillTips();
    FillChart();
    resize(900, 560);
}

void TBettingRecordForm::FillSummary()
{
    // Without any tips, the summary explains how to create one instead of how the figures are
    // read.
    if (Result.Tips.empty()) {
        SummaryLabel->setText(tr("No tips yet. Mark a tip on a forecast with Mark Tip... (in the "
                                 "Forecasts view's menu); it is settled when the match's result "
                                 "is added."));
        return;
    }
    SummaryLabel->setText(tr("Tips are settled when their match has its result. Profit is "
                             "what the settled tips brought beyond their stakes; yield is "
                             "profit per unit staked. A past yield is no promise of a "
                             "future one."));
}

void TBettingRecordForm::FillTips()
{
    const QStringList headers { tr("Date"),   tr("Round"), tr("Home Team"), tr("Away Team"),
                                tr("Tip"),    tr("Stake"), tr("Odds"),      tr("State"),
                                tr("Result"), tr("Profit") };
    // The column count follows the headers. The cells list in the loop must keep the same ten
    // entries in the same order, or values land under the wrong heading.
    TipsTable->setColumnCount(int(headers.size()));
    TipsTable->setHorizontalHeaderLabels(headers);
    TipsTable->setRowCount(int(Result.Tips.size()));
    TipsTable->verticalHeader()->hide();
    TipsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < int(Result.Tips.size()); ++r) {
        const TTipLine &line = Result.Tips[std::size_t(r)];
        const TMatchEntry &e = *line.Entry;
        // A tip is "open" until settled, and only a settled tip is "won" or "lost".
        const QString state = !line.Settled ? tr("open") : (line.Won ? tr("won") : tr("lost"));
        // Gives a score such as "2:1" only for a played match; an unplayed match leaves the cell
        // empty.
        const QString result
            = e.IsPlayed() ? QStringLiteral("%1:%2").arg(e.HomeGoals).arg(e.AwayGoals) : QString();
        // The profit cell stays empty for open tips, since they have no profit yet.
        const QStringList cells { FormatViewDate(e.Day, e.Month, e.Year),
                                  QString::number(e.Round),
                                  League.Teams[e.HomeTeam].Name,
                                  League.Teams[e.AwayTeam].Name,
                                  OutcomeSign(e.Tip.Outcome),
                                  Amount(e.Tip.Stake),
                                  Amount(e.Tip.Price),
                                  state,
                                  result,
                                  line.Settled ? SignedAmount(line.Profit) : QString() };
        for (int c = 0; c < int(cells.size()); ++c)
            TipsTable->setItem(r, c, Cell(cells[c]));
    }
    // Runs once, after all rows are filled, so each column fits its widest cell.
    TipsTable->resizeColumnsToContents();
}

void TBettingRecordForm::FillChart()
{
    auto *line = new QLineSeries;
    line->setName(tr("Profit"));
    line->setPointsVisible(true);
    // Starting both bounds at zero keeps the zero line inside the value axis even when every
    // cumulative profit is positive, or every one negative.
    double low = 0.0;
    double high = 0.0;
    for (const TRoundProfit &r : Result.ProfitByRound) {
        line->append(r.Round, r.Cumulative);
        low = std::min(low, r.Cumulative);
        high = std::max(high, r.Cumulative);
    }
    auto *chart = new QChart;
    LocalizeChartNumbers(chart);
    chart->setTitle(tr("Profit after each round (units)"));
    chart->addSeries(line);
    chart->legend()->hide();
    auto *rounds = new QValueAxis(chart);
    rounds->setObjectName(QStringLiteral("RoundAxis"));
    rounds->setTitleText(tr("Round"));
    rounds->setLabelFormat(QStringLiteral("%.0f"));
    // The round axis never has zero width. With no rounds it spans 1 to 2. With a single round 5
    // it spans 5 to 6, because last is at least first + 1.
    const int first = Result.ProfitByRound.empty() ? 1 : Result.ProfitByRound.front().Round;
    const int last
        = std::max(Result.ProfitByRound.empty() ? 2 : Result.ProfitByRound.back().Round, first + 1);
    rounds->setRange(first, last);
    rounds->setTickType(QValueAxis::TicksDynamic);
    rounds->setTickAnchor(first);
    // Keeps to about ten ticks, at least one round apart. For rounds 1 to 34, ceil(33 / 10) = 4
    // gives ticks at 1, 5, 9 and so on, anchored at the first round.
    rounds->setTickInterval(std::max(1.0, std::ceil((last - first) / 10.0)));
    auto *amounts = new QValueAxis(chart);
    amounts->setObjectName(QStringLiteral("ProfitAxis"));
    amounts->setTitleText(tr("Profit"));
    // Adds a 10% margin above and below, at least one unit. For low -3 and high 12 the room is
    // 1.5, giving -4.5 to 13.5 before applyNiceNumbers adjusts the range to round tick values.
    const double room = std::max(1.0, (high - low) * 0.1);
    amounts->setRange(low - room, high + room);
    amounts->applyNiceNumbers();
    // Both axes are added to the chart before the series attaches to them, since attachAxis needs
    // axes the chart already owns.
    chart->addAxis(rounds, Qt::AlignBottom);
    chart->addAxis(amounts, Qt::AlignLeft);
    line->attachAxis(rounds);
    line->attachAxis(amounts);
    CompactChart(chart);
    // The view lets go of its chart without deleting it.
    QChart *old = ProfitChart->chart();
    ProfitChart->setChart(chart);
    // Deleted only after setChart, so the view never refers to a freed chart. On the first fill
    // this is the default chart the view made when it was constructed.
    delete old;
}

bool TBettingRecordForm::ExportClick()
{
    const QString fileName = TFileDialogs::GetSaveFileName(
        this, tr("Export Betting Record"), tr("CSV files (*.csv);;All files (*)"),
        QStringLiteral("csv"), THelpTopic::BettingRecord);
    // An empty name means the user cancelled: nothing is written and no message is shown.
    if (fileName.isEmpty())
        return false;
    QSaveFile file(fileName);
    const QByteArray bytes = BettingRecordCSV(League, Result).toUtf8();
    // The checks short-circuit in order, and a short write counts as a failure. Without commit()
    // the save file discards its temporary copy, so the target file is replaced only when every
    // step succeeded.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ShowMessageBox(this,
                       tr("The betting record could not be written to \"%1\": %2")
                           .arg(fileName, file.errorString()),
                       QMessageBox::Critical, QMessageBox::Ok);
        return false;
    }
    return true;
}

} // namespace kelvora
