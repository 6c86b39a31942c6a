/*
 * Implements the spin box whose text is never checked or corrected while the user types. validate
 * accepts every text and fixup changes nothing, so only stepBy, stepEnabled and the later checks
 * through WholeNumber read the text as a number.
 */
#include "app/edit/spin_edit.h"

#include <QLineEdit>

#include <algorithm>

namespace kelvora {

TSpinEdit::TSpinEdit(int minimum, int maximum, int maxLength, QWidget *parent)
    : QAbstractSpinBox(parent)
    , Minimum(minimum)
    , Maximum(maximum)
{
    lineEdit()->setMaxLength(maxLength);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setAccelerated(true);
}

void TSpinEdit::SetText(const QString &text)
{
    lineEdit()->setText(text);
}

QString TSpinEdit::SelectedText() const
{
    return lineEdit()->selectedText();
}

QValidator::State TSpinEdit::validate(QString &, int &) const
{
    return QValidator::Acceptable;
}

void TSpinEdit::fixup(QString &) const
{ }

void TSpinEdit::stepBy(int steps)
{
    bool ok = false;
    const int value = text().trimmed().toInt(&ok);
    int next = 0;
    // A text that is no number jumps to an end of the range: up gives Minimum, down gives Maximum.
    // Otherwise the sum is taken in 64 bits, so a large step cannot overflow before clamping. With
    // range 0..10 and text "9", two steps up give 10.
    if (!ok)
        next = steps > 0 ? Minimum : Maximum;
    else
        next = int(std::clamp<qint64>(qint64(value) + steps, Minimum, Maximum));
    lineEdit()->setText(QString::number(next));
    selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    if (isReadOnly() || !isEnabled())
        return StepNone;
    bool ok = false;
    const int value = text().trimmed().toInt(&ok);
    // While the box holds no number both arrows stay active, so stepBy can still reach an end of
    // the range.
    if (!ok)
        return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (value < Maximum)
        enabled |= StepUpEnabled;
    if (value > Minimum)
        enabled |= StepDownEnabled;
    return enabled;
}

std::optional<int> WholeNumber(const QString &text, int minimum, int maximum)
{
    bool ok = false;
    // Base 10 only, so "0x10" is refused. With range 0..9, "  7 " gives 7 and "12" gives nothing.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

} // namespace kelvora
