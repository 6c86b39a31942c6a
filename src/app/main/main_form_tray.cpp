// The notification-area icon: minimizing hides the window there while
// MinToTray is on. A desktop without a tray (offscreen, many Wayland and
// GNOME sessions) gets an ordinary minimize instead, or the window could not
// be brought back.
#include "app/main/main_form.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindowStateChangeEvent>

namespace kelvora {

void TMainForm::CreateTrayIcon()
{
    Tray = new QSystemTrayIcon(windowIcon(), this);
    Tray->setObjectName(QStringLiteral("TrayIcon"));
    TrayPopupMenu = new QMenu(this);
    TrayPopupMenu->setObjectName(QStringLiteral("TrayPopupMenu"));
    QAction *show = TrayPopupMenu->addAction(tr("&Show"));
    show->setObjectName(QStringLiteral("TrayShow"));
    TrayPopupMenu->setDefaultAction(show);
    TrayPopupMenu->addSeparator();
    QAction *exit = TrayPopupMenu->addAction(tr("E&xit"));
    exit->setObjectName(QStringLiteral("TrayExit"));
    Tray->setContextMenu(TrayPopupMenu);
    connect(show, &QAction::triggered, this, &TMainForm::TrayShowClick);
    connect(exit, &QAction::triggered, this, &TMainForm::TrayExitClick);
    connect(Tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    TrayShowClick();
            });
}

bool TMainForm::MinimizesToTray() const
{
    return Prefs.MinToTray && QSystemTrayIcon::isSystemTrayAvailable();
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    if (isMinimized() && !(change->oldState() & Qt::WindowMinimized) && MinimizesToTray())
        // Hidden once the state change has been handled: hiding inside it
        // leaves some window managers with a stale task-bar entry.
        QTimer::singleShot(0, this, &TMainForm::TrayIconMinimizeToTray);
}

void TMainForm::TrayIconMinimizeToTray()
{
    if (!isMinimized() || !MinimizesToTray())
        return;
    TrayIcon()->setToolTip(Caption());
    hide();
    Tray->show();
}

void TMainForm::TrayShowClick()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    if (Tray)
        Tray->hide();
}

void TMainForm::TrayExitClick()
{
    close();
}

void TMainForm::StartMinimized()
{
    if (!Prefs.AlwaysMinimize)
        return;
    // Queued: the window is being shown for the first time right now. With
    // a tray to go to, minimizing goes on into it (changeEvent).
    QTimer::singleShot(0, this, &QWidget::showMinimized);
}

} // namespace kelvora
