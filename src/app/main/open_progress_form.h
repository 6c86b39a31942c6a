#pragma once

#include <QFrame>

namespace kelvora {

// The small borderless window shown while a league file is read.
class TOpenProgressForm final : public QFrame
{
    Q_OBJECT

public:
    explicit TOpenProgressForm(QWidget *mainWindow);

    // Centres itself over the main window and paints at once.
    void ShowNow();
};

} // namespace kelvora
