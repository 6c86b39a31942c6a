/*
 * Builds three boxes for a match's 1X2 decimal odds and reads them back. Show fills the boxes and
 * keeps both the odds and the exact texts it wrote. Price compares each box's trimmed text with
 * that saved text and returns the stored price when they match, so display rounding never changes
 * a price the user left alone. Odds and FirstWrongEdit both read each box through Price.
 */
#include "app/edit/odds_edits.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

namespace kelvora {

TOddsEdits::TOddsEdits(const QString &namePrefix, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const char *const names[] = { "HomeEdit", "DrawEdit", "AwayEdit" };
    const QString outcomes[] = { tr("1"), tr("X"), tr("2") };
    for (int o = 0; o < 3; ++o) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(namePrefix + QLatin1String(names[o]));
        edit->setPlaceholderText(outcomes[o]);
        edit->setToolTip(tr("Decimal odds of outcome %1, above 1.0; leave all three empty for "
                            "none.")
                             .arg(outcomes[o]));
        edit->setMaxLength(20);
        // Wide enough for a price such as 000.000 in the box's own font, plus a margin of 12
        // pixels.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000.000"))
                              + 12);
        layout->addWidget(edit, 1);
        Edits[std::size_t(o)] = edit;
    }
}

void TOddsEdits::Show(const TOdds &odds)
{
    Shown = odds;
    // The user's decimal sign (read back either way); no group separator, as
    // a price may reach 1000.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    for (int o = 0; o < 3; ++o) {
        QLineEdit *edit = Edits[std::size_t(o)];
        // 'g' with 12 significant digits: a price of 2.5 shows as "2.5", or "2,5" where the
        // decimal sign is a comma. Unknown odds leave all three boxes empty.
        edit->setText(odds.IsKnown() ? locale.toString(odds.Price(o), 'g', 12) : QString());
        // What the box holds is what "left as shown" compares with.
        ShownTexts[std::size_t(o)] = edit->text();
    }
}

std::optional<double> TOddsEdits::Price(int outcome) const
{
    const QString text = Edits[std::size_t(outcome)]->text().trimmed();
    // A box still holding its shown text returns the stored price exactly, not a value re-read
    // from at most 12 digits.
    if (text == ShownTexts[std::size_t(outcome)] && Shown.IsKnown())
        return Shown.Price(outcome);
    // A decimal comma reads as the point.
    QString number = text;
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double price = number.toDouble(&ok);
    // Refuses a text that is no number, infinity or NaN, and any price of 1.0 or less or above
    // MaxDecimalOdds. Both "1" and "1,0" fail.
    if (!ok || !std::isfinite(price) || price <= 1.0 || price > MaxDecimalOdds)
        return std::nullopt;
    return price;
}

std::optional<TOdds> TOddsEdits::Odds() const
{
    // Counts blank boxes. Three means no odds; one or two mean an incomplete entry, which is
    // refused before any price is read.
    int empty = 0;
    for (QLineEdit *edit : Edits)
        empty += edit->text().trimmed().isEmpty();
    if (empty == 3)
        return TOdds {};
    if (empty != 0)
        return std::nullopt;
    const std::optional<double> home = Price(0);
    const std::optional<double> draw = Price(1);
    const std::optional<double> away = Price(2);
    if (!home || !draw || !away)
        return std::nullopt;
    return TOdds { *home, *draw, *away };
}

QLineEdit *TOddsEdits::FirstWrongEdit() const
{
    for (int o = 0; o < 3; ++o) {
        if (Edits[std::size_t(o)]->text().trimmed().isEmpty() || !Price(o))
            return Edits[std::size_t(o)];
    }
    // Reached only when every box reads as a price; the first box is then returned.
    return Edits[0];
}

} // namespace kelvora
