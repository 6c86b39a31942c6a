#pragma once

#include "app/help_topic.h"

#include <QString>

#include <optional>

class QWidget;

namespace kelvora {

// Every file dialog of the program goes through here, so that tests can choose
// files without a person: a scripted name is taken instead of showing the dialog
// (an empty name cancels), and in test mode an unscripted dialog is cancelled.
class TFileDialogs final
{
public:
    static void SetNextFileName(const QString &fileName);
    static void ClearScript();

    // An existing file in an existing folder, or empty when cancelled. The
    // dialog's Help button, when there is a topic, opens `helpTopic`.
    static QString GetOpenFileName(QWidget *parent, const QString &caption, const QString &filter,
                                   std::optional<THelpTopic> helpTopic);
    // An existing picture file, or empty when cancelled. No Help button.
    static QString GetOpenPictureFileName(QWidget *parent, const QString &caption,
                                          const QString &filter);
    // A file name to write; asks before overwriting an existing file. The
    // dialog starts on `proposedPath` when one is given.
    static QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &filter,
                                   const QString &defaultSuffix, THelpTopic helpTopic,
                                   const QString &proposedPath = QString());
    // The path the last save dialog started on (also when a script answered it).
    static QString LastProposedPath();
    // The same as GetSaveFileName, starting in `folder` (none: the dialog's own
    // choice). A scripted name without a folder is taken as in `folder`, as the
    // dialog takes a typed one.
    static QString GetSaveFileNameIn(QWidget *parent, const QString &caption, const QString &filter,
                                     const QString &defaultSuffix, THelpTopic helpTopic,
                                     const QString &folder);
};

} // namespace kelvora
