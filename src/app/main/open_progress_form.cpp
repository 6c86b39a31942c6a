/*
 * Shows a small frameless, always-on-top tool window while a league file is read, and decides
 * whether an open shows it at all. ShowNow centres the window on its owner, paints it and runs the
 * pending non-input events, so the window is on screen before the reading that follows holds up
 * the event loop.
 */
#include "app/main/open_progress_form.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QWindow>

namespace kelvora {

TOpenProgressForm::TOpenProgressForm(QWidget *mainWindow)
    : QFrame(mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("OpenProgressForm"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    auto *label = new QLabel(tr("Loading league file, please stand by..."), this);
    label->setObjectName(QStringLiteral("LoadingLabel"));
    label->setAlignment(Qt::AlignCenter);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(label);
    // 233 x 42 is the design size, grown if the label needs more room.
    resize(QSize(233, 42).expandedTo(sizeHint()));
}

void TOpenProgressForm::ShowNow()
{
    if (QWidget *owner = parentWidget()) {
        QRect frame = geometry();
        frame.moveCenter(owner->geometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    repaint();
    // User input is excluded, so clicks are not acted on in the middle of an open.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool OpenShowsProgressWindow(const QWidget *mainWindow, qint64 fileBytes)
{
    const QWindow *window = mainWindow->windowHandle();
    // A window that is not yet exposed shows progress only at 4 MiB or more; for example, a 1 MiB
    // file opened at start-up shows none.
    const bool onScreen = window && window->isExposed();
    return onScreen || fileBytes >= SlowOpenFileBytes;
}

} // namespace kelvora
