#pragma once

#include "core/odds/odds.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QLineEdit;

namespace kelvora {

// Three boxes for a match's 1X2 decimal odds in the Add/Edit Score and
// Forecast dialogs. Empty boxes mean no odds; prices the user leaves as shown
// keep their stored value to the last digit.
class TOddsEdits final : public QWidget
{
    Q_OBJECT

public:
    // `namePrefix` names the boxes: "<prefix>HomeEdit", "...DrawEdit", "...AwayEdit".
    TOddsEdits(const QString &namePrefix, QWidget *parent = nullptr);

    void Show(const TOdds &odds);
    // The odds typed: all three empty is no odds (all zero); nothing when one
    // or two are empty or a price is no number above 1.0 (up to MaxDecimalOdds).
    std::optional<TOdds> Odds() const;
    // The box at fault for Odds(): the first empty or wrong one.
    QLineEdit *FirstWrongEdit() const;

    std::array<QLineEdit *, 3> Edits {};

private:
    std::optional<double> Price(int outcome) const;

    TOdds Shown;
    std::array<QString, 3> ShownTexts;
};

} // namespace kelvora
