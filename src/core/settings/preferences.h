#pragma once

#include "core/session/recalc_policy.h"

#include <QRect>
#include <QString>
#include <QtGlobal>

#include <array>

class QSettings;

namespace kelvora {

class TSecretStore;

// The recently used list holds this many leagues.
inline constexpr int MaxMRUItems = 9;

// One entry of the recently used league list.
struct TMRUItem
{
    // Full path of the league file.
    QString FileName;
    // The league's Name when it was last opened or saved.
    QString LeagueName;

    friend bool operator==(const TMRUItem &, const TMRUItem &) = default;
};

// Every user setting. A default-constructed record holds the defaults; each
// field is stored under a settings value of the same name.
struct TPreferences
{
    // Entries now in the list, never more than MRUMax.
    quint16 MRUDepth = 0;
    // How many recently used leagues to remember, 0..9.
    quint16 MRUMax = 4;
    // Indexed 1..MaxMRUItems, entry 1 the most recent; element 0 is unused.
    std::array<TMRUItem, MaxMRUItems + 1> MRU {};
    // Main window geometry at the last exit.
    qint32 WinPosX = 0;
    qint32 WinPosY = 0;
    qint32 WinSizeX = 0;
    qint32 WinSizeY = 0;
    // View shown after a league is opened: 0 Teams, 1 Scores, 2 Forecasts.
    quint16 DefaultView = 0;
    // The switches below are stored as 16-bit numbers, on when 1 and off
    // for any other number.
    bool ShowGrids = true;
    bool ShowLeagueStats = true;
    // View > Model Forecast: the score model's columns in the Forecasts view.
    bool ShowModelForecast = false;
    // View > Odds: the odds columns in the Scores and Forecasts views; whose
    // probabilities give the fair prices and the value (0 classic, 1 model);
    // the value, in tenths of a percent, from which a Value cell is highlighted.
    bool ShowOddsColumns = false;
    quint16 OddsFairForecaster = 0;
    quint16 OddsValueThreshold = 50;
    bool SaveWindow = true;
    bool LoadOnStartup = false;
    bool OpenConfirm = true;
    bool CreateConfirm = true;
    bool ExitConfirm = true;
    bool DelTConfirm = true;
    bool DelSConfirm = true;
    bool DelFConfirm = true;
    // The data font of the views.
    QString FontName = QStringLiteral("Microsoft Sans Serif");
    // Windows character-set number.
    quint8 FontCharSet = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontStrikeout = false;
    bool FontUnderline = false;
    quint8 FontSize = 8;
    // Stored as its number: 1 recalculate all forecasts, 2 clear them all,
    // 3 ask every time.
    TRecalcPolicy FCastRecalc = TRecalcPolicy::Ask;
    // The recalculation question has not been answered yet.
    bool FCastRecalcFirst = true;
    // Status-line message kinds shown, and whether each may blink.
    bool ShowInfo = true;
    bool ShowWarn = true;
    bool ShowErr = true;
    bool ShowSearch = true;
    bool InfoBlink = false;
    bool WarnBlink = true;
    bool ErrorBlink = true;
    bool SearchBlink = false;
    bool ShowTips = true;
    bool Association = true;
    bool AutoLaunch = false;
    bool MinToTray = false;
    bool AlwaysMinimize = false;
    bool ConvertTeamNames = false;
    QString ProxyServer;
    // Proxy port as text, converted where it is used.
    QString ProxyPort;
    QString UserName;
    // Plain text in memory only.
    QString Password;
    bool UseProxy = false;
    bool AutoUpdate = true;
    bool ForceUpdate = false;
    bool SoftUpdate = true;
    bool SoftUpdateFail = false;
    // The folder of the update server's scripts ("upd.php", "updf.php",
    // "softupd.php", "download.php"); http or https. Empty until the user
    // sets one: there is no public server to default to.
    QString UpdateServerURL;

    // The language of the windows: "en", "de", or empty for the system's.
    // Read once at start-up.
    QString Language;
    friend bool operator==(const TPreferences &, const TPreferences &) = default;
};

// Whether a record's Password is the password.
enum class TPasswordState
{
    Known,
    // The secret store holds the password but did not answer when the
    // preferences were loaded: Password is empty for want of it, not because
    // there is none.
    Unknown,
};

struct TPreferencesLoad
{
    TPreferences Preferences;
    // Empty when the settings could be read; otherwise the message to show
    // (help topic 29), and Preferences holds the defaults.
    QString Error;
    // Keep it beside the record and hand it to SavePreferences, so that a
    // password the store did not give is not saved over with an empty one.
    TPasswordState Password = TPasswordState::Known;
};

// Reads the record from `settings` (values at its top level; the caller opens
// the store, e.g. QSettings("Orvanti", "Kelvora")). Values are read in groups;
// a group with a missing or mistyped value gets all its defaults, silently.
// Names are matched without regard to case. The password is taken from
// `secrets` when the last save put it there, otherwise it is deciphered from
// the settings (kept as read when that fails). When it is in the store and
// the store does not give it (no answer, "none stored" from a locked keyring,
// or `secrets` null), Password is empty and the result says it is Unknown.
TPreferencesLoad LoadPreferences(QSettings &settings, TSecretStore *secrets = nullptr);

// Replaces everything in `settings` with the record, the window position and
// size taken from `windowGeometry`. A password goes to `secrets` when it
// accepts it, else into the settings enciphered, and then a settings file is
// made readable by its owner only; an empty one is enciphered into the
// settings, and the store forgets the password it was given. Returns an empty
// string on success, else the message to show (help topic 28).
//
// `password` is the state LoadPreferences reported (null: Known). While it is
// Unknown and the record's Password is still empty, the user has not set a
// password: the store is not asked at all and the settings keep saying that
// the store holds it, so the password is found there again once the store
// answers. A password set meanwhile is saved as usual and `password` becomes
// Known.
QString SavePreferences(QSettings &settings, const TPreferences &preferences,
                        const QRect &windowGeometry, TSecretStore *secrets = nullptr,
                        TPasswordState *password = nullptr);

} // namespace kelvora
