#include "app/odds/odds_figures.h"

namespace kelvora {

QString SignedAmount(double amount)
{
    return QString::asprintf("%+.2f", amount);
}

QString Amount(double amount)
{
    return QString::number(amount, 'f', 2);
}

QString Share(double share)
{
    return QStringLiteral("%1 %").arg(QString::number(share * 100.0, 'f', 1));
}

QString SignedShare(double share)
{
    return QStringLiteral("%1 %").arg(QString::asprintf("%+.1f", share * 100.0));
}

} // namespace kelvora
