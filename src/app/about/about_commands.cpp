/*
 * Wires the Help menu's About and Tip of the Day commands into the command registry and runs the
 * delayed start-up tip. StartTipTimer arms a single-shot timer. When it fires, the tip dialog
 * shows only if the ShowTips preference is on. Both that dialog and the menu command write the
 * dialog's check box back to that preference.
 */
#include "app/about/about_commands.h"

#include "app/about/about_form.h"
#include "app/about/tip_form.h"
#include "app/main/command_registry.h"
#include "core/settings/preferences.h"

#include <QTimer>

namespace kelvora {

namespace {

// Translation context. QT_TRANSLATE_NOOP below takes only literals, so it repeats this text and
// the two must agree.
constexpr const char *Context = "kelvora::TAboutCommands";
constexpr int TipDelayMs = 300;

const TCommandDefinition TipOfTheDay { TCommand::TipOfTheDay, "TipOfTheDay",
                                       QT_TRANSLATE_NOOP("kelvora::TAboutCommands",
                                                         "Tip of the &Day...") };
const TCommandDefinition AboutKelvora { TCommand::AboutKelvora, "AboutKelvora",
                                        QT_TRANSLATE_NOOP("kelvora::TAboutCommands",
                                                          "&About Kelvora...") };

} // namespace

TAboutCommands::TAboutCommands(TCommandRegistry &registry, TPreferences &preferences,
                               std::function<TAboutForm *()> aboutDialog, QWidget *parent)
    : QObject(parent)
    , Prefs(preferences)
    , AboutDialog(std::move(aboutDialog))
    , Parent(parent)
    , TipTimer(new QTimer(parent))
{
    // The handlers capture this, so they must not run after this object is gone.
    registry.Register(Context, TipOfTheDay, [this] { TipOfTheDayClick(); });
    registry.Register(Context, AboutKelvora, [this] { AboutKelvoraClick(); });
    TipTimer->setObjectName(QStringLiteral("TipTimer"));
    TipTimer->setInterval(TipDelayMs);
    TipTimer->setSingleShot(true);
    connect(TipTimer, &QTimer::timeout, this, &TAboutCommands::TipTimerTimer);
}

void TAboutCommands::StartTipTimer()
{
    TipTimer->start();
}

void TAboutCommands::TipTimerTimer()
{
    TipTimer->stop();
    if (!Prefs.ShowTips)
        return;
    // -1 asks for a random first tip.
    TTipForm tips(TipTexts(), -1, Parent);
    tips.SetShowTipsChecked(true);
    tips.exec();
    Prefs.ShowTips = tips.ShowTipsChecked();
}

void TAboutCommands::TipOfTheDayClick()
{
    TTipForm tips(TipTexts(), -1, Parent);
    tips.SetShowTipsChecked(Prefs.ShowTips);
    tips.exec();
    Prefs.ShowTips = tips.ShowTipsChecked();
}

void TAboutCommands::AboutKelvoraClick()
{
    AboutDialog()->exec();
}

} // namespace kelvora
