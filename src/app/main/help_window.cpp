/*
 * A top-level help viewer made of a tool bar over a QTextBrowser that loads topic pages from
 * resources. ShowTopic resolves a page path and sets the browser's source. The browser's
 * sourceChanged signal then updates the current topic and title, and its history signals enable
 * Back and Forward. An application-wide event filter watches modal windows show and hide, and
 * moves the window's transient parent to the topmost modal one so that its input is not blocked.
 */
#include "app/main/help_window.h"

#include "app/main/help.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QKeySequence>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace kelvora {

THelpForm::THelpForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(tr("Kelvora Help"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/kelvora.png")));

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("HelpToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar->setFloatable(false);
    ToolBar->setMovable(false);

    // Builds one tool bar action. The object names get Action and Button suffixes, and the tool
    // tip drops the mnemonic ampersand and adds the native shortcut, so &Back gets the tip Back
    // followed by its shortcut in brackets.
    const auto addButton = [this](QAction *&action, const char *name, const QString &text,
                                  QStyle::StandardPixmap icon, const QKeySequence &shortcut,
                                  void (THelpForm::*click)()) {
        action = ToolBar->addAction(style()->standardIcon(icon), text);
        action->setObjectName(QLatin1String(name) + QStringLiteral("Action"));
        action->setShortcut(shortcut);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(
            QString(text).remove(QLatin1Char('&')), shortcut.toString(QKeySequence::NativeText)));
        connect(action, &QAction::triggered, this, click);
        ToolBar->widgetForAction(action)->setObjectName(QLatin1String(name)
                                                        + QStringLiteral("Button"));
    };
    addButton(BackAction, "Back", tr("&Back"), QStyle::SP_ArrowBack, QKeySequence::Back,
              &THelpForm::BackButtonClick);
    addButton(ForwardAction, "Forward", tr("&Forward"), QStyle::SP_ArrowForward,
              QKeySequence::Forward, &THelpForm::ForwardButtonClick);
    addButton(ContentsAction, "Contents", tr("&Contents"), QStyle::SP_DirHomeIcon,
              QKeySequence(Qt::ALT | Qt::Key_Home), &THelpForm::ContentsButtonClick);
    // These stay off until the browser reports history in that direction.
    BackAction->setEnabled(false);
    ForwardAction->setEnabled(false);

    // This action is not on the tool bar; it is added to the window itself so that Escape closes
    // it while it has focus.
    auto *closeAction = new QAction(this);
    closeAction->setObjectName(QStringLiteral("CloseAction"));
    closeAction->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    addAction(closeAction);

    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    Browser->setOpenExternalLinks(true);
    // Relative links inside the pages resolve against the help resources.
    Browser->setSearchPaths({ QStringLiteral(":/help") });
    connect(Browser, &QTextBrowser::backwardAvailable, BackAction, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardAction, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::sourceChanged, this, &THelpForm::BrowserSourceChanged);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    layout->addWidget(Browser);
    // Focus given to the window goes on to the browser, so the page takes the keyboard.
    setFocusProxy(Browser);
    resize(DefaultSize());

    // Modal dialogs come and go while the window is open; see eventFilter.
    qApp->installEventFilter(this);
}

bool THelpForm::ShowTopic(int topic)
{
    const QString path = HelpTopicPath(topic);
    // The check comes first, so a missing page leaves the current page, topic and history as they
    // were.
    if (!QFile::exists(path))
        return false;
    // The resource path starts with a colon, so prefixing qrc gives an address like
    // qrc:/help/topic-9.html, which HelpTopicOfUrl recognises.
    Browser->setSource(QUrl(QStringLiteral("qrc") + path));
    Topic = topic;
    return true;
}

void THelpForm::RideOn(QWidget *dialog)
{
    QWindow *own = windowHandle();
    // Before the first show there is no native window to attach, and showEvent calls this again
    // then.
    if (!own)
        return;
    QWindow *host = dialog ? dialog->window()->windowHandle() : nullptr;
    // Nothing is done when the dialog is this window or is already the transient parent, so
    // repeated events change nothing.
    if (host == own || own->transientParent() == host)
        return;
    // A window whose transient parent is the topmost modal window is not
    // blocked by it, and the window manager stacks it above that window.
    own->setTransientParent(host);
}

void THelpForm::BackButtonClick()
{
    Browser->backward();
}

void THelpForm::ForwardButtonClick()
{
    Browser->forward();
}

void THelpForm::ContentsButtonClick()
{
    ShowTopic(ContentsTopic);
}

void THelpForm::showEvent(QShowEvent *event)
{
    RideOn(QApplication::activeModalWidget());
    QWidget::showEvent(event);
}

bool THelpForm::eventFilter(QObject *watched, QEvent *event)
{
    // A modal dialog shown or hidden while the window is open: ride on the
    // modal dialog that is now topmost, or else the window would be blocked
    // until that dialog closes (as in the message box loop: the box comes back
    // after the help has been opened).
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType() && isVisible()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget != this && widget->isWindow() && widget->isModal()) {
            if (type == QEvent::Show) {
                RideOn(widget);
            } else {
                QWidget *next = QApplication::activeModalWidget();
                // On Hide the closing dialog may still count as the active modal widget; it is
                // then treated as no dialog.
                RideOn(next == widget ? nullptr : next);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void THelpForm::BrowserSourceChanged(const QUrl &source)
{
    // Links and history moves also arrive here, so the topic follows whatever page is displayed;
    // it is -1 for pages outside the topic pattern.
    Topic = HelpTopicOfUrl(source);
    const QString page = Browser->documentTitle();
    setWindowTitle(page.isEmpty() ? tr("Kelvora Help") : tr("%1 - Kelvora Help").arg(page));
}

int HelpTopicOfUrl(const QUrl &url)
{
    static const QRegularExpression pattern(
        QStringLiteral("^/help/(?:[a-z]{2}/)?topic-(\\d+)\\.html$"));
    if (url.scheme() != QLatin1String("qrc"))
        return -1;
    const QRegularExpressionMatch match = pattern.match(url.path());
    if (!match.hasMatch())
        return -1;
    bool ok = false;
    // For example, the path /help/de/topic-12.html gives 12; toInt fails only when the digits
    // overflow an int.
    const int topic = match.captured(1).toInt(&ok);
    return ok ? topic : -1;
}

} // namespace kelvora
