#pragma once

namespace kelvora {

class TCommandRegistry;

// The Help menu's pages: the contents, technical support, the questions
// asked most, the license agreement, and the program's web site.
class THelpCommands final
{
public:
    explicit THelpCommands(TCommandRegistry &registry);

private:
    static void HelpContentsClick();
    static void TechnicalSupportClick();
    static void FrequentlyAskedQuestionsClick();
    static void LicenseAgreementClick();
    static void KelvoraWebClick();
};

} // namespace kelvora
