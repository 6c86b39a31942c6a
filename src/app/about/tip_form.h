#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kelvora {

// The sixteen tips, in the order "Next" shows them.
QStringList TipTexts();

// "Tip of the Day": one tip at a time, "Next" goes on to the following one
// and from the last back to the first.
class TTipForm final : public QDialog
{
    Q_OBJECT

public:
    // Opens on tip `first` (taken modulo the count); a negative `first`
    // chooses one at random.
    explicit TTipForm(const QStringList &tips = TipTexts(), int first = -1,
                      QWidget *parent = nullptr);

    int CurrentTip() const { return Current; }
    bool ShowTipsChecked() const;
    void SetShowTipsChecked(bool on);

    void NextButtonClick();

private:
    void ShowTip(int index);

    QStringList Tips;
    int Current = 0;
    QLabel *TipLabel = nullptr;
    QCheckBox *ShowTipsCheckBox = nullptr;
    QPushButton *NextButton = nullptr;
    QPushButton *CloseButton = nullptr;
};

} // namespace kelvora
