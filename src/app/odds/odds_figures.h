#pragma once

#include <QString>

class QFormLayout;
class QLabel;

namespace kelvora {

// How the betting windows show their figures, the same in every window, with
// the decimal sign of the user's language (examples in English).
// An amount in units, two decimals, its sign always shown: "+1.50", "-5.00".
QString SignedAmount(double amount);
// An amount without a sign: "15.00".
QString Amount(double amount);
// A share as a percentage with one decimal: 0.5 → "50.0 %".
QString Share(double share);
// A share with its sign: 0.0667 → "+6.7 %".
QString SignedShare(double share);
// "1", "X" or "2" for a home win, a draw or an away win (0, 1, 2).
QString OutcomeSign(int outcome);
// A selectable figure under `caption` in `form`, named for tests.
QLabel *AddFigure(QFormLayout *form, const QString &caption, const char *objectName);

} // namespace kelvora
