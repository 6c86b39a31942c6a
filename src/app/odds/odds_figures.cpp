/*
 * Turns the betting windows' numbers into text in the user's locale, and adds read-only figure
 * labels to form layouts. Signed is the shared helper that puts a sign in front of every figure
 * that has one.
 */
#include "app/odds/odds_figures.h"

#include <QFormLayout>
#include <QLabel>
#include <QLocale>

#include <algorithm>

namespace kelvora {

namespace {

// In the user's language (a decimal comma in German), the sign always shown.
QString Signed(double value, int decimals)
{
    const QLocale locale;
    QString text = locale.toString(value, 'f', decimals);
    // QLocale writes a sign only for negative numbers, so the plus is added here; zero therefore
    // shows as "+0.00".
    if (!text.startsWith(locale.negativeSign()))
        text.prepend(locale.positiveSign());
    return text;
}

} // namespace

QString SignedAmount(double amount)
{
    return Signed(amount, 2);
}

QString Amount(double amount)
{
    return QLocale().toString(amount, 'f', 2);
}

QString Share(double share)
{
    // The share is a fraction, so it is scaled to percent first: 0.1234 becomes 12.34, shown as
    // "12.3 %".
    return QStringLiteral("%1 %").arg(QLocale().toString(share * 100.0, 'f', 1));
}

QString SignedShare(double share)
{
    return QStringLiteral("%1 %").arg(Signed(share * 100.0, 1));
}

QString OutcomeSign(int outcome)
{
    static const char *const signs[] = { "1", "X", "2" };
    // An out-of-range outcome is clamped rather than indexing past the table: -1 shows "1" and 5
    // shows "2".
    return QLatin1String(signs[std::clamp(outcome, 0, 2)]);
}

QLabel *AddFigure(QFormLayout *form, const QString &caption, const char *objectName)
{
    // The label is created without a parent; addRow reparents it to the form's widget, which then
    // owns it.
    auto *value = new QLabel;
    value->setObjectName(QString::fromLatin1(objectName));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(caption, value);
    return value;
}

} // namespace kelvora
