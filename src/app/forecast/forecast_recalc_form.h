#pragma once

#include <QDialog>

class QKeyEvent;
class QPushButton;
class QRadioButton;

namespace kelvora {

struct TPreferences;

// "League data has changed": asked once, after the first recalculation
// question, what to do with existing forecasts the next time league data
// changes. OK stores the choice in the preferences and ends the one-time
// question; closing the window by its frame changes nothing.
class TForecastRecalcForm final : public QDialog
{
    Q_OBJECT

public:
    TForecastRecalcForm(TPreferences &preferences, QWidget *mainWindow);

    void OkButtonClick();
    void HelpButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormKeyDown(QKeyEvent *event);

    TPreferences &Prefs;
    QWidget *MainWindow = nullptr;
    QRadioButton *RecalcRadioButton = nullptr;
    QRadioButton *DeleteRadioButton = nullptr;
    QRadioButton *InquireRadioButton = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *HelpButton = nullptr;
};

} // namespace kelvora
