#pragma once

#include <QAbstractSpinBox>

#include <optional>

namespace kelvora {

// An edit box with a spin button whose text is whatever the user typed: the
// dialogs check it on OK and name the field that is wrong, so nothing here
// corrects or clamps the text behind the user's back. The spin button steps a
// number within the range; a text that is no number steps from the range's
// nearest end.
class TSpinEdit final : public QAbstractSpinBox
{
    Q_OBJECT

public:
    TSpinEdit(int minimum, int maximum, int maxLength, QWidget *parent = nullptr);

    void SetText(const QString &text);
    // The selected part of the text (the edit box inside is not public).
    QString SelectedText() const;

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int Minimum;
    int Maximum;
};

// The text as a whole decimal number within minimum..maximum (blanks around
// it allowed), or nothing.
std::optional<int> WholeNumber(const QString &text, int minimum, int maximum);

} // namespace kelvora
