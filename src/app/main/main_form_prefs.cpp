// Bringing the desktop's files in line with the preferences, and the tip of
// the day at start-up: the window's calls into its Preferences and About
// commands.
#include "app/about/about_commands.h"
#include "app/main/main_form.h"
#include "app/prefs/preferences_commands.h"

namespace kelvora {

void TMainForm::ApplySystemIntegration()
{
    PrefsCommands->ApplySystemIntegration();
}

void TMainForm::StartTipTimer()
{
    if (TipOfTheDay)
        About->StartTipTimer();
}

} // namespace kelvora
