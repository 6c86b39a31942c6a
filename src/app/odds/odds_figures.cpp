#include "app/odds/odds_figures.h"

#include <QFormLayout>
#include <QLabel>

#include <algorithm>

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

QString OutcomeSign(int outcome)
{
    static const char *const signs[] = { "1", "X", "2" };
    return QLatin1String(signs[std::clamp(outcome, 0, 2)]);
}

QLabel *AddFigure(QFormLayout *form, const QString &caption, const char *objectName)
{
    auto *value = new QLabel;
    value->setObjectName(QString::fromLatin1(objectName));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(caption, value);
    return value;
}

} // namespace kelvora
