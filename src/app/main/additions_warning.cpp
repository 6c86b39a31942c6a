/*
 * Shows a warning box with an OK button that gives the load error's text and tells the user the
 * league opened without its odds and tips, which a save would drop.
 */
#include "app/main/additions_warning.h"

#include "app/main/message_box.h"

#include <QCoreApplication>

namespace kelvora {

void ShowAdditionsProblem(QWidget *parent, const TLoadError &problem)
{
    // The text is translated in the main window's context, so it shares that window's
    // translations.
    ShowMessageBox(parent,
                   QCoreApplication::translate(
                       "kelvora::TMainForm",
                       "The league has been opened, but its odds and tips could not be read "
                       "and are left out:\n%1\nSaving the league writes it without them; keep a "
                       "copy of the file if you want to recover them.")
                       .arg(problem.Text()),
                   QMessageBox::Warning, QMessageBox::Ok);
}

} // namespace kelvora
