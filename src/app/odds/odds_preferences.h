#pragma once

#include <QGroupBox>

class QComboBox;
class QDoubleSpinBox;

namespace kelvora {

struct TPreferences;

// The Preferences dialog's "Odds and value" group: whose probabilities give
// View > Odds its fair odds and value, and the value from which a Value cell
// is highlighted.
class TOddsPreferencesGroup final : public QGroupBox
{
    Q_OBJECT

public:
    explicit TOddsPreferencesGroup(QWidget *parent);

    void Show(const TPreferences &preferences);
    void Store(TPreferences &preferences) const;

private:
    QComboBox *ForecasterCombo = nullptr;
    QDoubleSpinBox *ThresholdEdit = nullptr;
};

} // namespace kelvora
