/*
 * Edits one tip on a match entry: the outcome backed, the stake and the decimal odds taken. The
 * outcome combo stores 0 for home, 1 for draw and 2 for away as item data, and omits the draw in
 * leagues without draws. Combo index and outcome can therefore differ, which is why Outcome()
 * reads the data. The odds start at ShownOdds' price for the chosen outcome. OK is enabled only
 * while Tip() reports IsSet. League and Entry are held by reference and must outlive the dialog.
 */
#include "app/odds/mark_tip_form.h"

#include "app/help_topic.h"
#include "app/main/help.h"
#include "core/views/odds_cells.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// The price box shows nothing at its minimum: no odds typed yet.
constexpr double NoPrice = 1.0;

} // namespace

TMarkTipForm::TMarkTipForm(const TLeague &league, const TMatchEntry &entry, QWidget *parent)
    : QDialog(parent)
    , League(league)
    , Entry(entry)
{
    setObjectName(QStringLiteral("MarkTipForm"));
    setWindowTitle(tr("Mark Tip"));
    const QString home = league.Teams[entry.HomeTeam].Name;
    const QString away = league.Teams[entry.AwayTeam].Name;

    auto *match = new QLabel(tr("%1 v %2, round %3").arg(home, away).arg(entry.Round), this);
    match->setObjectName(QStringLiteral("MatchLabel"));

    OutcomeCombo = new QComboBox(this);
    OutcomeCombo->setObjectName(QStringLiteral("OutcomeCombo"));
    // The item data, not the row, carries the outcome. In a no-draw league the away item sits at
    // row 1 but still holds 2.
    OutcomeCombo->addItem(tr("1: %1 wins").arg(home), 0);
    if (!league.NoDraws)
        OutcomeCombo->addItem(tr("X: draw"), 1);
    OutcomeCombo->addItem(tr("2: %1 wins").arg(away), 2);

    StakeEdit = new QDoubleSpinBox(this);
    StakeEdit->setObjectName(QStringLiteral("StakeEdit"));
    StakeEdit->setDecimals(2);
    StakeEdit->setRange(0.0, MaxTipStake);
    // At the minimum of 0 the stake box shows blank instead of "0.00"; it starts at one unit.
    StakeEdit->setSpecialValueText(QStringLiteral(" "));
    StakeEdit->setValue(1.0);

    PriceEdit = new QDoubleSpinBox(this);
    PriceEdit->setObjectName(QStringLiteral("PriceEdit"));
    PriceEdit->setDecimals(2);
    PriceEdit->setRange(NoPrice, MaxDecimalOdds);
    PriceEdit->setSingleStep(0.05);
    // At NoPrice the box shows blank, which marks odds not yet known.
    PriceEdit->setSpecialValueText(QStringLiteral(" "));
    PriceNote = new QLabel(this);
    PriceNote->setObjectName(QStringLiteral("PriceNote"));
    PriceNote->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(tr("&Outcome:"), OutcomeCombo);
    form->addRow(tr("&Stake:"), StakeEdit);
    form->addRow(tr("Odds &taken:"), PriceEdit);

    auto *buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    OkButton = buttons->button(QDialogButtonBox::Ok);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("HelpButton"));
    // F1 opens the same page, as in the other dialogs.
    buttons->button(QDialogButtonBox::Help)->setShortcut(Qt::Key_F1);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { ShowHelpTopic(THelpTopic::BettingRecord, frameGeometry()); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(match);
    layout->addLayout(form);
    layout->addWidget(PriceNote);
    layout->addWidget(buttons);

    // An existing tip is restored as it was. findData returns -1 for an outcome missing from the
    // combo, such as a draw in a no-draw league, and max turns that into the first item.
    if (entry.Tip.IsSet()) {
        OutcomeCombo->setCurrentIndex(std::max(0, OutcomeCombo->findData(entry.Tip.Outcome)));
        StakeEdit->setValue(entry.Tip.Stake);
        PriceEdit->setValue(entry.Tip.Price);
    } else {
        // A new tip takes the match price of the first outcome.
        OutcomeChanged();
    }
    // These connections are made only after the initial values are set. Restoring a saved tip's
    // outcome therefore does not run OutcomeChanged and overwrite its saved price.
    connect(OutcomeCombo, &QComboBox::currentIndexChanged, this, &TMarkTipForm::OutcomeChanged);
    connect(StakeEdit, &QDoubleSpinBox::valueChanged, this, &TMarkTipForm::UpdateOkButton);
    connect(PriceEdit, &QDoubleSpinBox::valueChanged, this, &TMarkTipForm::UpdateOkButton);
    // Sets OK's first state, since no value change has fired yet.
    UpdateOkButton();
}

int TMarkTipForm::Outcome() const
{
    return OutcomeCombo->currentData().toInt();
}

void TMarkTipForm::OutcomeChanged()
{
    // The entry's price of the outcome is the odds most users take.
    const std::optional<TOdds> odds = ShownOdds(Entry);
    // Without odds the box falls back to NoPrice, which shows blank, and the note asks the user to
    // type the odds.
    PriceEdit->setValue(odds ? odds->Price(Outcome()) : NoPrice);
    PriceNote->setText(odds ? tr("The odds start at the match's price; type the odds you took "
                                 "if they differ.")
                            : tr("The match has no odds: type the decimal odds you took."));
}

void TMarkTipForm::UpdateOkButton()
{
    OkButton->setEnabled(Tip().IsSet());
}

TTip TMarkTipForm::Tip() const
{
    TTip tip;
    tip.Outcome = Outcome();
    tip.Stake = StakeEdit->value();
    tip.Price = PriceEdit->value();
    return tip;
}

} // namespace kelvora
