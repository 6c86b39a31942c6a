/*
 * Registers the Help menu's five commands with the command registry. Each comes from a definition
 * that gives the command, its object name, its translatable text and, for Help Contents, the F1
 * shortcut. Four handlers open a help topic through ShowHelpTopic; the web command calls
 * OpenWebSite instead.
 */
#include "app/main/help_commands.h"

#include "app/about/about_form.h"
#include "app/main/command_registry.h"
#include "app/main/help.h"

namespace kelvora {

namespace {

// Kept equal to the context written into HELP_TEXT, which only marks the texts for extraction and
// does not translate them.
constexpr const char *Context = "kelvora::THelpCommands";

#define HELP_TEXT(text) QT_TRANSLATE_NOOP("kelvora::THelpCommands", text)

const TCommandDefinition HelpContents { TCommand::HelpContents, "HelpContents",
                                        HELP_TEXT("&Help Contents"), Qt::Key_F1 };
const TCommandDefinition TechnicalSupport { TCommand::TechnicalSupport, "TechnicalSupport",
                                            HELP_TEXT("&Technical Support") };
const TCommandDefinition FrequentlyAskedQuestions { TCommand::FrequentlyAskedQuestions,
                                                    "FrequentlyAskedQuestions",
                                                    HELP_TEXT("&Frequently Asked Questions") };
const TCommandDefinition KelvoraWeb { TCommand::KelvoraWeb, "KelvoraWeb",
                                      HELP_TEXT("Kelvora on the &Web") };
const TCommandDefinition LicenseAgreement { TCommand::LicenseAgreement, "LicenseAgreement",
                                            HELP_TEXT("End-User &License Agreement") };

#undef HELP_TEXT

} // namespace

THelpCommands::THelpCommands(TCommandRegistry &registry)
{
    // The handlers are static and use no member state, so nothing here depends on this object
    // staying alive after construction.
    registry.Register(Context, HelpContents, &THelpCommands::HelpContentsClick);
    registry.Register(Context, TechnicalSupport, &THelpCommands::TechnicalSupportClick);
    registry.Register(Context, FrequentlyAskedQuestions,
                      &THelpCommands::FrequentlyAskedQuestionsClick);
    registry.Register(Context, KelvoraWeb, &THelpCommands::KelvoraWebClick);
    registry.Register(Context, LicenseAgreement, &THelpCommands::LicenseAgreementClick);
}

void THelpCommands::HelpContentsClick()
{
    ShowHelpTopic(THelpTopic::HelpContents);
}

void THelpCommands::TechnicalSupportClick()
{
    ShowHelpTopic(THelpTopic::TechnicalSupport);
}

void THelpCommands::FrequentlyAskedQuestionsClick()
{
    ShowHelpTopic(THelpTopic::FrequentlyAskedQuestions);
}

void THelpCommands::LicenseAgreementClick()
{
    ShowHelpTopic(THelpTopic::LicenseAgreement);
}

void THelpCommands::KelvoraWebClick()
{
    OpenWebSite();
}

} // namespace kelvora
