/*
 * Builds the group box for the odds preferences and copies between its two controls and a
 * TPreferences record. Show fills the controls from the record and Store writes them back. The
 * owning dialog calls Show when it opens and Store on OK. The combo index is the stored forecaster
 * number, and the spin box shows in percent a threshold that is kept in tenths of a percent.
 */
#include "app/odds/odds_preferences.h"

#include "core/settings/preferences.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>

#include <cmath>

namespace kelvora {

TOddsPreferencesGroup::TOddsPreferencesGroup(QWidget *parent)
    : QGroupBox(tr(" Odds and value "), parent)
{
    setObjectName(QStringLiteral("OddsPreferencesGroup"));
    ForecasterCombo = new QComboBox(this);
    ForecasterCombo->setObjectName(QStringLiteral("FairForecasterCombo"));
    ForecasterCombo->addItem(tr("Classic forecast"));
    ForecasterCombo->addItem(tr("Score model"));
    ThresholdEdit = new QDoubleSpinBox(this);
    ThresholdEdit->setObjectName(QStringLiteral("ValueThresholdEdit"));
    // 0 to 100 % in tenths is 0 to 1000 when stored, which fits the quint16 field.
    ThresholdEdit->setRange(0.0, 100.0);
    ThresholdEdit->setDecimals(1);
    ThresholdEdit->setSingleStep(0.5);
    ThresholdEdit->setSuffix(QStringLiteral(" %"));
    auto *form = new QFormLayout(this);
    form->addRow(tr("&Fair odds and value from:"), ForecasterCombo);
    form->addRow(tr("&Highlight value from:"), ThresholdEdit);
}

void TOddsPreferencesGroup::Show(const TPreferences &preferences)
{
    // Only 1 selects the score model; any other stored number, including an unknown one, shows the
    // classic forecast.
    ForecasterCombo->setCurrentIndex(preferences.OddsFairForecaster == 1 ? 1 : 0);
    // Kept in tenths of a percent.
    ThresholdEdit->setValue(preferences.OddsValueThreshold / 10.0);
}

void TOddsPreferencesGroup::Store(TPreferences &preferences) const
{
    preferences.OddsFairForecaster = quint16(ForecasterCombo->currentIndex());
    // Rounded rather than truncated, so 5.5 % is stored as 55 even when the double is slightly
    // below 5.5 × 10.
    preferences.OddsValueThreshold = quint16(std::lround(ThresholdEdit->value() * 10.0));
}

} // namespace kelvora
