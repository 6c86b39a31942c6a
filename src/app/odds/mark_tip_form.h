#pragma once

#include "core/league/league.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace kelvora {

// "Mark Tip": the outcome backed, the stake and the decimal odds taken on one
// forecast entry. The odds start at the entry's price of the outcome chosen;
// an entry that has a tip already starts with it.
class TMarkTipForm final : public QDialog
{
    Q_OBJECT

public:
    TMarkTipForm(const TLeague &league, const TMatchEntry &entry, QWidget *parent = nullptr);

    // The tip as the dialog holds it now.
    TTip Tip() const;

private:
    void OutcomeChanged();
    void UpdateOkButton();
    int Outcome() const;

    const TLeague &League;
    const TMatchEntry &Entry;
    QComboBox *OutcomeCombo = nullptr;
    QDoubleSpinBox *StakeEdit = nullptr;
    QDoubleSpinBox *PriceEdit = nullptr;
    QLabel *PriceNote = nullptr;
    QPushButton *OkButton = nullptr;
};

} // namespace kelvora
