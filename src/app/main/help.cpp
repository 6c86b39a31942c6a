#include "app/main/help.h"

#include "app/main/ui_language.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QThread>

#include <algorithm>

namespace kelvora {

namespace {

// Room left between the help window and the dialog it opens beside.
constexpr int HelpGap = 8;
// Narrower than this, the pages wrap too much to be read beside a dialog
// (and the tool bar no longer fits).
constexpr int ReadableWidth = 320;

QPointer<THelpForm> &HelpFormPointer()
{
    static QPointer<THelpForm> form;
    return form;
}

THelpForm *EnsureHelpWindow()
{
    QPointer<THelpForm> &form = HelpFormPointer();
    if (!form) {
        form = new THelpForm;
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, form.data(), &QObject::deleteLater);
    }
    return form.data();
}

QMargins FrameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return { inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
             frame.bottom() - inner.bottom() };
}

QRect KeptInside(QRect place, const QRect &screen)
{
    if (place.right() > screen.right())
        place.moveRight(screen.right());
    if (place.bottom() > screen.bottom())
        place.moveBottom(screen.bottom());
    if (place.left() < screen.left())
        place.moveLeft(screen.left());
    if (place.top() < screen.top())
        place.moveTop(screen.top());
    return place;
}

// Sizes and places a help window that is about to open.
void PlaceBeside(THelpForm *form, QRect dialog)
{
    QWidget *anchor = QApplication::activeModalWidget();
    if (!anchor && QApplication::activeWindow() != form)
        anchor = QApplication::activeWindow();
    if (!dialog.isValid() && anchor)
        dialog = anchor->frameGeometry();
    QScreen *screen = dialog.isValid() ? QGuiApplication::screenAt(dialog.center()) : nullptr;
    if (!screen && anchor)
        screen = anchor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Before its first showing the window's frame is unknown; another
    // window's frame is the best guess.
    QMargins frame = FrameMargins(form);
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (!frame.isNull())
            break;
        if (window->isVisible())
            frame = FrameMargins(window);
    }
    const QRect place = PlaceHelpWindow(dialog, THelpForm::DefaultSize().grownBy(frame),
                                        screen->availableGeometry());
    form->resize(place.size().shrunkBy(frame));
    form->move(place.topLeft());
}

} // namespace

QString HelpTopicPath(int topic)
{
    // The page in the language in use where there is one, else the English.
    const QString page = QStringLiteral("topic-%1.html").arg(topic);
    const QString language = HelpLanguageFolder();
    if (!language.isEmpty()) {
        const QString translated = QStringLiteral(":/help/%1/%2").arg(language, page);
        if (QFile::exists(translated))
            return translated;
    }
    return QStringLiteral(":/help/") + page;
}

void ShowHelpTopic(THelpTopic topic, const QRect &beside)
{
    // Topic 0 only prepares help; the window itself is made when a topic is
    // first shown, not during start-up.
    if (topic == THelpTopic::Welcome)
        return;
    THelpForm *form = EnsureHelpWindow();
    if (!form->ShowTopic(TopicNumber(topic)))
        return;
    // An open window stays where the user has put it.
    if (!form->isVisible())
        PlaceBeside(form, beside);
    form->show();
    BringHelpToFront();
}

void BringHelpToFront()
{
    THelpForm *form = HelpFormPointer().data();
    if (!form || !form->isVisible())
        return;
    form->raise();
    form->activateWindow();
}

void CloseAllHelp()
{
    if (THelpForm *form = HelpFormPointer().data())
        form->close();
    QThread::yieldCurrentThread();
}

THelpForm *HelpWindow()
{
    return HelpFormPointer().data();
}

QRect PlaceHelpWindow(const QRect &dialog, const QSize &size, const QRect &screen)
{
    QRect place(QPoint(0, 0), size.boundedTo(screen.size()));
    if (!dialog.isValid()) {
        place.moveCenter(screen.center());
        return KeptInside(place, screen);
    }
    place.moveTop(dialog.center().y() - place.height() / 2);
    const int rightRoom = screen.x() + screen.width() - (dialog.x() + dialog.width()) - HelpGap;
    const int leftRoom = dialog.x() - HelpGap - screen.x();
    const bool right
        = rightRoom >= place.width() || (leftRoom < place.width() && rightRoom >= leftRoom);
    const int room = right ? rightRoom : leftRoom;
    if (room >= std::min(ReadableWidth, place.width())) {
        place.setWidth(std::min(place.width(), room));
        place.moveLeft(right ? dialog.x() + dialog.width() + HelpGap
                             : dialog.x() - HelpGap - place.width());
        return KeptInside(place, screen);
    }
    // No room beside the dialog: against the screen's edge on the side with
    // more room, covering as little of the dialog as can be. On a tie the
    // left side, since dialogs keep their buttons on the right.
    if (leftRoom >= rightRoom)
        place.moveLeft(screen.left());
    else
        place.moveRight(screen.right());
    return KeptInside(place, screen);
}

} // namespace kelvora
