/*
 * Registers the Edit > Preferences command and runs its dialog against the shared TPreferences
 * record, held by reference. After the dialog closes, the record's view settings are pushed to the
 * league views, and the applied callback redraws whatever else depends on them. When the dialog is
 * accepted, ApplySystemIntegration also updates the desktop autostart entry and file association
 * through the optional integration object.
 */
#include "app/prefs/preferences_commands.h"

#include "app/main/command_registry.h"
#include "app/main/league_views.h"
#include "app/main/message_box.h"
#include "app/prefs/preferences_form.h"
#include "core/integration/desktop_integration.h"
#include "core/settings/preferences.h"

#include <QTreeView>

#include <algorithm>

namespace kelvora {

namespace {

// The translation context matches the class's own, so the registry's translation of the menu text
// finds the same entry that tr() would.
const TCommandDefinition Preferences { TCommand::Preferences, "PreferencesMenu",
                                       QT_TRANSLATE_NOOP("kelvora::TPreferencesCommands",
                                                         "&Preferences...") };

} // namespace

TPreferencesCommands::TPreferencesCommands(TCommandRegistry &registry, TPreferences &preferences,
                                           TLeagueViews &views, TDesktopIntegration *integration,
                                           std::function<TPreferencesForm *()> dialog,
                                           std::function<void()> applied, QWidget *parent)
    : QObject(parent)
    , Prefs(preferences)
    , Views(views)
    , Integration(integration)
    , Dialog(std::move(dialog))
    , Applied(std::move(applied))
    , Parent(parent)
{
    registry.Register("kelvora::TPreferencesCommands", Preferences,
                      [this] { PreferencesMenuClick(); });
}

void TPreferencesCommands::ApplySystemIntegration()
{
    // The tray switch is the preference itself, read at each minimizing.
    if (!Integration)
        return;
    // Autostart and the file type are tried independently, so a failure of the first still lets
    // the second be attempted. Each failure shows its own message.
    if (const TIntegrationResult autostart = Integration->SetAutoLaunch(Prefs.AutoLaunch);
        !autostart)
        ShowMessageBox(Parent,
                       tr("There was a problem changing the desktop's autostart entry.\n"
                          "Auto launch settings could not be changed."),
                       QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                       THelpTopic::AutoLaunchNotChanged, autostart.Error);
    if (const TIntegrationResult association = Integration->SetAssociation(Prefs.Association);
        !association)
        ShowMessageBox(Parent,
                       tr("There was a problem changing the desktop's file types.\n"
                          "Association settings could not be changed."),
                       QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                       THelpTopic::AssociationNotChanged, association.Error);
}

void TPreferencesCommands::PreferencesMenuClick()
{
    // The factory decides whether the window is built anew or reused. Either way, it is given a
    // fresh copy of the record before being shown.
    TPreferencesForm *dialog = Dialog();
    dialog->SetPreferences(Prefs);
    // The record is replaced only on OK; Cancel leaves it untouched, and the desktop is left
    // alone.
    if (dialog->exec() == QDialog::Accepted) {
        Prefs = dialog->Preferences();
        ApplySystemIntegration();
    }

    // These steps run after Cancel too; they reapply the record as it now stands.
    Views.SetShowGrid(Prefs.ShowGrids);
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts })
        Views.View(kind)->viewport()->update();
    // Caps the recent-files depth at the new maximum: a depth of 7 with a maximum of 4 becomes 4.
    Prefs.MRUDepth = std::min(Prefs.MRUDepth, Prefs.MRUMax);
    Applied();
}

} // namespace kelvora
