#include "app/main/help.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

namespace kelvora {

namespace {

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

} // namespace

THelpForm::THelpForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(tr("Kelvora Help"));
    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    Browser->setOpenExternalLinks(true);
    Browser->setSearchPaths({ QStringLiteral(":/help") });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser);
    resize(640, 520);
}

bool THelpForm::ShowTopic(int topic)
{
    const QString path = HelpTopicPath(topic);
    if (!QFile::exists(path))
        return false;
    Browser->setSource(QUrl(QStringLiteral("qrc") + path));
    Topic = topic;
    return true;
}

QString HelpTopicPath(int topic)
{
    return QStringLiteral(":/help/topic-%1.html").arg(topic);
}

void ShowHelpTopic(quint16 topic)
{
    THelpForm *form = EnsureHelpWindow();
    if (topic == 0)
        return;
    if (!form->ShowTopic(topic))
        return;
    form->show();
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

} // namespace kelvora
