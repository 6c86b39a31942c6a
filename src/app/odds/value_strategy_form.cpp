/*
 * Runs a backtest dialog over the session's league. On the first Run it forecasts the played
 * rounds through ComputeLeagueAccuracy, showing a cancellable progress window, and keeps that
 * result in Accuracy. Each Run, that one and every later one, feeds it to RunValueStrategy with
 * the strategy the controls describe, and the result goes into Bets. Fill then writes the figures,
 * a summary that explains an empty result, and one table row per bet. The session, history and
 * profiles are held by reference and must outlive the dialog.
 */
#include "app/odds/value_strategy_form.h"

#include "app/help_topic.h"
#include "app/main/help.h"
#include "app/odds/odds_figures.h"
#include "core/session/league_session.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kelvora {

// Builds every control, then calls StakeRuleChanged and Fill, so the Kelly fraction starts in line
// with the stake rule and the empty result shows the introductory summary.
TValueStrategyForm::TValueStrategyForm(const TLeagueSession &session, const THistoryAccess &history,
                                       const TProfileTable &profiles, QWidget *parent)
    : QDialog(parent)
    , Session(session)
    , History(history)
    , Profiles(profiles)
{
    setObjectName(QStringLiteral("ValueStrategyForm"));
    setWindowTitle(tr("Value Strategy"));
    setSizeGripEnabled(true);

    ForecasterCombo = new QComboBox(this);
    ForecasterCombo->setObjectName(QStringLiteral("ForecasterCombo"));
    // The item data holds the TForecaster value, which Strategy reads back, so the order of the
    // items does not matter to it.
    ForecasterCombo->addItem(tr("Classic"), int(TForecaster::Classic));
    ForecasterCombo->addItem(tr("Model"), int(TForecaster::Model));
    if (!Session.ModelConstants()) {
        // Without the model's file there is no model to backtest.
        ForecasterCombo->setItemData(1, false, Qt::UserRole - 1);
        ForecasterCombo->setItemData(1, tr("The score model's file is missing"), Qt::ToolTipRole);
    }
    OddsCombo = new QComboBox(this);
    OddsCombo->setObjectName(QStringLiteral("OddsCombo"));
    OddsCombo->addItem(tr("Opening odds"));
    OddsCombo->addItem(tr("Closing odds"));
    // The edge is entered in percent; Strategy divides by 100, so the default 5.0 becomes a
    // minimum edge of 0.05.
    MinEdgeEdit = new QDoubleSpinBox(this);
    MinEdgeEdit->setObjectName(QStringLiteral("MinEdgeEdit"));
    MinEdgeEdit->setRange(0.0, 100.0);
    MinEdgeEdit->setDecimals(1);
    MinEdgeEdit->setSuffix(QStringLiteral(" %"));
    MinEdgeEdit->setValue(5.0);
    StakeCombo = new QComboBox(this);
    StakeCombo->setObjectName(QStringLiteral("StakeCombo"));
    StakeCombo->addItem(tr("Flat: one unit a bet"));
    StakeCombo->addItem(tr("Kelly: a fraction of the Kelly stake"));
    KellyFractionEdit = new QDoubleSpinBox(this);
    KellyFractionEdit->setObjectName(QStringLiteral("KellyFractionEdit"));
    // The Kelly fraction has a lower limit of 0.01, so a Kelly stake can never be set to zero.
    KellyFractionEdit->setRange(0.01, 1.0);
    KellyFractionEdit->setDecimals(2);
    KellyFractionEdit->setSingleStep(0.05);
    KellyFractionEdit->setValue(0.25);
    RunButton = new QPushButton(tr("&Run"), this);
    RunButton->setObjectName(QStringLiteral("RunButton"));
    RunButton->setDefault(true);

    auto *settings = new QGroupBox(tr("Strategy"), this);
    auto *settingsForm = new QFormLayout(settings);
    settingsForm->addRow(tr("&Forecaster:"), ForecasterCombo);
    settingsForm->addRow(tr("&Odds:"), OddsCombo);
    settingsForm->addRow(tr("Minimum &edge:"), MinEdgeEdit);
    settingsForm->addRow(tr("&Stake:"), StakeCombo);
    settingsForm->addRow(tr("&Kelly fraction:"), KellyFractionEdit);
    settingsForm->addRow(QString(), RunButton);

    auto *results = new QGroupBox(tr("Results"), this);
    auto *resultsForm = new QFormLayout(results);
    BetsValue = AddFigure(resultsForm, tr("Bets:"), "BetsValue");
    HitRateValue = AddFigure(resultsForm, tr("Hit rate:"), "HitRateValue");
    StakedValue = AddFigure(resultsForm, tr("Staked:"), "StakedValue");
    ProfitValue = AddFigure(resultsForm, tr("Profit:"), "ProfitValue");
    YieldValue = AddFigure(resultsForm, tr("Yield:"), "YieldValue");
    DrawdownValue = AddFigure(resultsForm, tr("Maximum drawdown:"), "DrawdownValue");
    IntervalValue = AddFigure(resultsForm, tr("Yield, 95 % interval:"), "IntervalValue");

    SummaryLabel = new QLabel(this);
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    SummaryLabel->setWordWrap(true);
    auto *note = new QLabel(tr("<b>A past yield is no promise of a future one.</b> The interval "
                               "shows how far the yield could have fallen by luck alone."),
                            this);
    note->setObjectName(QStringLiteral("NoteLabel"));
    note->setWordWrap(true);

    BetsTable = new QTableWidget(this);
    BetsTable->setObjectName(QStringLiteral("BetsTable"));
    BetsTable->verticalHeader()->hide();
    // Rows a line of text high, as in the program's other lists.
    const int rowHeight = BetsTable->fontMetrics().height() + 6;
    BetsTable->verticalHeader()->setMinimumSectionSize(rowHeight);
    BetsTable->verticalHeader()->setDefaultSectionSize(rowHeight);
    BetsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    BetsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("CloseButton"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("HelpButton"));
    // F1 opens the same page, as in the other dialogs.
    buttons->button(QDialogButtonBox::Help)->setShortcut(Qt::Key_F1);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { ShowHelpTopic(THelpTopic::ValueStrategy, frameGeometry()); });
    connect(RunButton, &QPushButton::clicked, this, [this] { RunClick(); });
    // Enables the Kelly fraction only while the Kelly rule is chosen.
    connect(StakeCombo, &QComboBox::currentIndexChanged, this,
            &TValueStrategyForm::StakeRuleChanged);

    auto *top = new QHBoxLayout;
    top->addWidget(settings);
    top->addWidget(results);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SummaryLabel);
    layout->addWidget(note);
    // The stretch factor of 1 gives the bet table all the extra height when the dialog grows.
    layout->addWidget(BetsTable, 1);
    layout->addWidget(buttons);
    StakeRuleChanged();
    Fill();
    resize(820, 600);
}

void TValueStrategyForm::StakeRuleChanged()
{
    // Index 1 is the Kelly entry, in the order the stake items were added.
    KellyFractionEdit->setEnabled(StakeCombo->currentIndex() == 1);
}

// Reads all four controls at the moment of the call. The Kelly fraction is copied even under the
// flat rule, where it is disabled.
TValueStrategy TValueStrategyForm::Strategy() const
{
    TValueStrategy strategy;
    strategy.Forecaster = TForecaster(ForecasterCombo->currentData().toInt());
    strategy.MinEdge = MinEdgeEdit->value() / 100.0;
    strategy.Stake = StakeCombo->currentIndex() == 1 ? TStakeRule::Kelly : TStakeRule::Flat;
    strategy.KellyFraction = KellyFractionEdit->value();
    return strategy;
}

bool TValueStrategyForm::ClosingOdds() const
{
    // Index 1 is "Closing odds"; both RunClick and AnyPlayedMatchHasOdds choose the prices by it.
    return OddsCombo->currentIndex() == 1;
}

bool TValueStrategyForm::RunClick()
{
    // The forecasts do not depend on the strategy, so they are computed once and reused; later
    // runs with other settings skip straight to RunValueStrategy.
    if (!Accuracy) {
        QProgressDialog progress(tr("Forecasting the played rounds..."), tr("Cancel"), 0, 1000,
                                 this);
        progress.setObjectName(QStringLiteral("StrategyProgress"));
        progress.setWindowTitle(tr("Value Strategy"));
        progress.setWindowModality(Qt::ApplicationModal);
        // The progress window stays hidden unless the forecasting takes longer than ProgressDelay
        // milliseconds, 300 by default.
        progress.setMinimumDuration(ProgressDelay);
        // Without auto-reset, reaching 1000 does not hide and reset the window before
        // progress.close() runs.
        progress.setAutoReset(false);
        progress.setValue(0);
        TLeagueAccuracy accuracy = ComputeLeagueAccuracy(
            Session.League(), Session.Matches(), History, Profiles,
            [&progress](double fraction) {
                // The forecaster reports a fraction from 0 to 1, which is scaled to the dialog's
                // 0–1000 range: 0.37 shows as 370.
                progress.setValue(int(fraction * 1000.0));
                // Lets the progress window repaint and see a press of Cancel. Returning false asks
                // the forecaster to stop.
                QCoreApplication::processEvents();
                return !progress.wasCanceled();
            },
            Session.ModelConstants());
        progress.close();
        // After a cancel, Accuracy stays empty, so the next Run starts the forecasting again from
        // the beginning. The figures and table from any earlier run are left as they were.
        if (accuracy.Cancelled) {
            SummaryLabel->setText(tr("Stopped: run again to forecast the rounds."));
            return false;
        }
        Accuracy = std::move(accuracy);
    }
    // Closing odds are applied by passing the matches through WithClosingPrices; opening odds use
    // the session's matches as they stand.
    Bets = ClosingOdds()
        ? RunValueStrategy(*Accuracy, WithClosingPrices(Session.Matches()), Strategy())
        : RunValueStrategy(*Accuracy, Session.Matches(), Strategy());
    Fill();
    return true;
}

bool TValueStrategyForm::AnyPlayedMatchHasOdds() const
{
    // Returns true at the first played match that has known prices of the chosen kind. This lets
    // Fill tell "no odds" apart from "no value found".
    for (const TMatchEntry &entry : Session.Matches()) {
        const TOdds &odds = ClosingOdds() ? entry.ClosingOdds : entry.OpeningOdds;
        if (entry.IsPlayed() && odds.IsKnown())
            return true;
    }
    return false;
}

void TValueStrategyForm::Fill()
{
    // Before the first completed run, every figure label is blanked, so the zeros of the default
    // result are never shown.
    const bool ran = Accuracy.has_value();
    const auto show
        = [ran](QLabel *label, const QString &text) { label->setText(ran ? text : QString()); };
    show(BetsValue, QString::number(Bets.Count()));
    show(HitRateValue, Share(Bets.HitRate()));
    show(StakedValue, Amount(Bets.Staked));
    show(ProfitValue, SignedAmount(Bets.Profit));
    show(YieldValue, SignedShare(Bets.Yield()));
    show(DrawdownValue, Amount(Bets.MaxDrawdown));
    show(IntervalValue,
         tr("%1 to %2").arg(SignedShare(Bets.YieldLow), SignedShare(Bets.YieldHigh)));
    // The checks run in order of cause. A league too short to forecast is reported before missing
    // odds, and missing odds before "no bet reached the edge". Only when none of these apply is
    // the bet count shown.
    if (!ran) {
        SummaryLabel->setText(tr("Choose the strategy and press Run. Every played round from "
                                 "round 2 on is forecast from the earlier rounds only, and the "
                                 "strategy bets where the forecast finds value at the odds."));
    } else if (Accuracy->TooShort()) {
        SummaryLabel->setText(tr("The league has no played match after its first round yet, so "
                                 "there is nothing to bet on."));
    } else if (!AnyPlayedMatchHasOdds()) {
        SummaryLabel->setText(ClosingOdds() ? tr("No played match has closing odds to bet at.")
                                            : tr("No played match has opening odds to bet at."));
    } else if (Bets.Bets.empty()) {
        SummaryLabel->setText(tr("No bet: no played match with these odds reached the minimum "
                                 "edge."));
    } else {
        SummaryLabel->setText(
            tr("%n bet(s) on the played matches from round 2 on.", nullptr, Bets.Count()));
    }

    const QStringList headers { tr("Round"),       tr("Home Team"), tr("Away Team"), tr("Bet"),
                                tr("Probability"), tr("Odds"),      tr("Edge"),      tr("Stake"),
                                tr("State"),       tr("Profit") };
    // clear() drops the header labels along with the items, which is why the headers are set again
    // on every fill.
    BetsTable->clear();
    BetsTable->setColumnCount(int(headers.size()));
    BetsTable->setHorizontalHeaderLabels(headers);
    BetsTable->setRowCount(int(Bets.Bets.size()));
    const TLeague &league = Session.League();
    for (int r = 0; r < int(Bets.Bets.size()); ++r) {
        // Team names are looked up by index in the league's team list, in the order
        // RunValueStrategy produced the bets.
        const TValueBet &bet = Bets.Bets[std::size_t(r)];
        const QStringList cells { QString::number(bet.Round),
                                  league.Teams[bet.HomeTeam].Name,
                                  league.Teams[bet.AwayTeam].Name,
                                  OutcomeSign(bet.Outcome),
                                  Share(bet.Probability),
                                  Amount(bet.Price),
                                  SignedShare(bet.Edge),
                                  QLocale().toString(bet.Stake, 'f', 3),
                                  bet.Won ? tr("won") : tr("lost"),
                                  SignedAmount(bet.Profit) };
        for (int c = 0; c < int(cells.size()); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            BetsTable->setItem(r, c, item);
        }
    }
    // Columns are sized after all rows are filled, so each one fits its widest cell.
    BetsTable->resizeColumnsToContents();
}

} // namespace kelvora
