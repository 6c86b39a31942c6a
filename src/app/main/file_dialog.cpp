/*
 * Routes every open and save prompt through one queue of scripted answers. Each call first takes
 * the oldest scripted name. Only when none is queued and test mode is off does it build and run a
 * widget-based QFileDialog. The queue and the last proposed save path are function-local statics
 * shared by all calls, so a script set up with SetNextFileName is used up one name per dialog, in
 * call order.
 */
#include "app/main/file_dialog.h"

#include "app/main/help.h"
#include "app/main/message_box.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

#include <deque>
#include <optional>

namespace kelvora {

namespace {

std::deque<QString> &ScriptedNames()
{
    static std::deque<QString> names;
    return names;
}

QString &ProposedPath()
{
    static QString path;
    return path;
}

// There are three outcomes: a queued name (possibly empty, which callers read as cancel), an empty
// string in test mode with nothing queued, or nullopt, meaning the real dialog is to be shown.
std::optional<QString> TakeScripted()
{
    if (!ScriptedNames().empty()) {
        QString name = ScriptedNames().front();
        ScriptedNames().pop_front();
        return name;
    }
    if (TMessageBoxes::TestMode())
        return QString();
    return std::nullopt;
}

QString RunDialog(QFileDialog &dialog, std::optional<THelpTopic> helpTopic)
{
    // Qt's own dialog, so that it can carry the Help button.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The button box is looked up among the dialog's children, which exist because the non-native
    // dialog was chosen above; with no topic or no box found, no Help button is added.
    auto *box = helpTopic ? dialog.findChild<QDialogButtonBox *>() : nullptr;
    if (box) {
        QPushButton *help = box->addButton(QDialogButtonBox::Help);
        help->setText(QFileDialog::tr("&Help"));
        help->setObjectName(QStringLiteral("HelpButton"));
        QObject::connect(box, &QDialogButtonBox::helpRequested, &dialog,
                         [topic = *helpTopic] { ShowHelpTopic(topic); });
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

void TFileDialogs::SetNextFileName(const QString &fileName)
{
    ScriptedNames().push_back(fileName);
}

void TFileDialogs::ClearScript()
{
    ScriptedNames().clear();
}

QString TFileDialogs::GetOpenFileName(QWidget *parent, const QString &caption,
                                      const QString &filter, std::optional<THelpTopic> helpTopic)
{
    if (const std::optional<QString> scripted = TakeScripted())
        return *scripted;
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunDialog(dialog, helpTopic);
}

QString TFileDialogs::GetOpenPictureFileName(QWidget *parent, const QString &caption,
                                             const QString &filter)
{
    return GetOpenFileName(parent, caption, filter, std::nullopt);
}

QString TFileDialogs::GetSaveFileName(QWidget *parent, const QString &caption,
                                      const QString &filter, const QString &defaultSuffix,
                                      THelpTopic helpTopic, const QString &proposedPath)
{
    // Recorded before the script is checked, so LastProposedPath reports the path even when a
    // scripted name answers the call.
    ProposedPath() = proposedPath;
    if (const std::optional<QString> scripted = TakeScripted())
        return *scripted;
    QFileDialog dialog(parent, caption, proposedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    return RunDialog(dialog, helpTopic);
}

QString TFileDialogs::LastProposedPath()
{
    return ProposedPath();
}

QString TFileDialogs::GetSaveFileNameIn(QWidget *parent, const QString &caption,
                                        const QString &filter, const QString &defaultSuffix,
                                        THelpTopic helpTopic, const QString &folder)
{
    const QString chosen
        = GetSaveFileName(parent, caption, filter, defaultSuffix, helpTopic, folder);
    // The dialog answers with a whole path; a scripted bare name is taken as typed there.
    if (chosen.isEmpty() || folder.isEmpty() || !QFileInfo(chosen).isRelative())
        return chosen;
    // For example, folder /home/u/leagues and the scripted name cup give /home/u/leagues/cup; an
    // absolute answer, an empty answer or an empty folder is returned unchanged.
    return QDir(folder).filePath(chosen);
}

} // namespace kelvora
