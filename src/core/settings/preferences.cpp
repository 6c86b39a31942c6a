#include "core/settings/preferences.h"

#include "core/settings/password_cipher.h"
#include "core/settings/secret_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace kelvora {
namespace {

template<class T> using TMember = T TPreferences::*;

// A switch stored as a 16-bit number: on when 1, off for any other number.
struct TSwitchWord
{
    TMember<bool> Member;
};

using TField = std::variant<TMember<quint16>, TMember<qint32>, TMember<quint8>, TMember<bool>,
                            TSwitchWord, TMember<TRecalcPolicy>, TMember<QString>>;

// One stored value: its name, its field and, for numbers, the values that
// make sense for it; anything else counts as a mistyped value.
struct TStoredValue
{
    const char *Name;
    TField Field;
    qint64 Min = 0;
    qint64 Max = 0;
};

constexpr qint64 Word = std::numeric_limits<quint16>::max();
constexpr qint64 Byte = std::numeric_limits<quint8>::max();
constexpr qint64 IntMin = std::numeric_limits<qint32>::min();
constexpr qint64 IntMax = std::numeric_limits<qint32>::max();
constexpr qint64 AnyMin = std::numeric_limits<qint64>::min();
constexpr qint64 AnyMax = std::numeric_limits<qint64>::max();

// Every value but the list entries, in the order they are written.
const TStoredValue StoredValues[] = {
    { "MRUDepth", &TPreferences::MRUDepth, 0, Word },
    { "MRUMax", &TPreferences::MRUMax, 0, Word },
    { "WinPosX", &TPreferences::WinPosX, IntMin, IntMax },
    { "WinPosY", &TPreferences::WinPosY, IntMin, IntMax },
    { "WinSizeX", &TPreferences::WinSizeX, IntMin, IntMax },
    { "WinSizeY", &TPreferences::WinSizeY, IntMin, IntMax },
    { "ShowGrids", TSwitchWord { &TPreferences::ShowGrids }, 0, Word },
    { "ShowLeagueStats", TSwitchWord { &TPreferences::ShowLeagueStats }, 0, Word },
    { "ShowModelForecast", TSwitchWord { &TPreferences::ShowModelForecast }, 0, Word },
    { "ShowOddsColumns", TSwitchWord { &TPreferences::ShowOddsColumns }, 0, Word },
    { "OddsFairForecaster", &TPreferences::OddsFairForecaster, 0, 1 },
    { "OddsValueThreshold", &TPreferences::OddsValueThreshold, 0, 1000 },
    { "SaveWindow", TSwitchWord { &TPreferences::SaveWindow }, 0, Word },
    { "LoadOnStartup", TSwitchWord { &TPreferences::LoadOnStartup }, 0, Word },
    // Indexes the three views: any other number would select none of them.
    { "DefaultView", &TPreferences::DefaultView, 0, 2 },
    { "OpenConfirm", TSwitchWord { &TPreferences::OpenConfirm }, 0, Word },
    { "CreateConfirm", TSwitchWord { &TPreferences::CreateConfirm }, 0, Word },
    { "ExitConfirm", TSwitchWord { &TPreferences::ExitConfirm }, 0, Word },
    { "DelTConfirm", TSwitchWord { &TPreferences::DelTConfirm }, 0, Word },
    { "DelSConfirm", TSwitchWord { &TPreferences::DelSConfirm }, 0, Word },
    { "DelFConfirm", TSwitchWord { &TPreferences::DelFConfirm }, 0, Word },
    { "FontName", &TPreferences::FontName },
    { "FontBold", &TPreferences::FontBold, AnyMin, AnyMax },
    { "FontItalic", &TPreferences::FontItalic, AnyMin, AnyMax },
    { "FontStrikeout", &TPreferences::FontStrikeout, AnyMin, AnyMax },
    { "FontUnderline", &TPreferences::FontUnderline, AnyMin, AnyMax },
    { "FontCharSet", &TPreferences::FontCharSet, 0, Byte },
    { "FontSize", &TPreferences::FontSize, 0, Byte },
    // Selects one of three answers; any other number would select none.
    { "FCastRecalc", &TPreferences::FCastRecalc, 1, 3 },
    { "FCastRecalcFirst", &TPreferences::FCastRecalcFirst, AnyMin, AnyMax },
    { "ShowInfo", &TPreferences::ShowInfo, AnyMin, AnyMax },
    { "ShowWarn", &TPreferences::ShowWarn, AnyMin, AnyMax },
    { "ShowErr", &TPreferences::ShowErr, AnyMin, AnyMax },
    { "ShowSearch", &TPreferences::ShowSearch, AnyMin, AnyMax },
    { "InfoBlink", &TPreferences::InfoBlink, AnyMin, AnyMax },
    { "WarnBlink", &TPreferences::WarnBlink, AnyMin, AnyMax },
    { "ErrorBlink", &TPreferences::ErrorBlink, AnyMin, AnyMax },
    { "SearchBlink", &TPreferences::SearchBlink, AnyMin, AnyMax },
    { "ShowTips", &TPreferences::ShowTips, AnyMin, AnyMax },
    { "Association", &TPreferences::Association, AnyMin, AnyMax },
    { "AutoLaunch", &TPreferences::AutoLaunch, AnyMin, AnyMax },
    { "MinToTray", &TPreferences::MinToTray, AnyMin, AnyMax },
    { "AlwaysMinimize", &TPreferences::AlwaysMinimize, AnyMin, AnyMax },
    { "ConvertTeamNames", &TPreferences::ConvertTeamNames, AnyMin, AnyMax },
    { "ProxyServer", &TPreferences::ProxyServer },
    { "ProxyPort", &TPreferences::ProxyPort },
    { "UserName", &TPreferences::UserName },
    { "Password", &TPreferences::Password },
    { "UseProxy", &TPreferences::UseProxy, AnyMin, AnyMax },
    { "AutoUpdate", &TPreferences::AutoUpdate, AnyMin, AnyMax },
    { "ForceUpdate", &TPreferences::ForceUpdate, AnyMin, AnyMax },
    { "SoftUpdate", &TPreferences::SoftUpdate, AnyMin, AnyMax },
    { "SoftUpdateFail", &TPreferences::SoftUpdateFail, AnyMin, AnyMax },
    { "UpdateServerURL", &TPreferences::UpdateServerURL },
    { "Language", &TPreferences::Language },
};

using TGroup = std::vector<const char *>;

// Read as wholes: one failed value gives the whole group its defaults. The
// first two groups are read before the list entries, the rest after them.
const TGroup ListGroups[] = { { "MRUDepth" }, { "MRUMax" } };
const TGroup OtherGroups[] = {
    { "WinPosX", "WinPosY", "WinSizeX", "WinSizeY" },
    { "ShowGrids" },
    { "ShowLeagueStats" },
    { "ShowModelForecast" },
    { "ShowOddsColumns" },
    { "OddsFairForecaster", "OddsValueThreshold" },
    { "SaveWindow" },
    { "LoadOnStartup" },
    { "DefaultView" },
    { "OpenConfirm" },
    { "CreateConfirm" },
    { "ExitConfirm" },
    { "DelTConfirm" },
    { "DelSConfirm" },
    { "DelFConfirm" },
    { "FontName", "FontBold", "FontItalic", "FontStrikeout", "FontUnderline", "FontSize",
      "FontCharSet" },
    { "FCastRecalc", "FCastRecalcFirst" },
    { "ShowInfo", "ShowWarn", "ShowErr", "ShowSearch", "InfoBlink", "WarnBlink", "ErrorBlink",
      "SearchBlink" },
    { "ShowTips" },
    { "Association", "AutoLaunch", "MinToTray", "AlwaysMinimize", "ConvertTeamNames" },
    { "ProxyServer", "ProxyPort", "UserName", "Password", "AutoUpdate", "ForceUpdate" },
    { "SoftUpdate", "SoftUpdateFail", "UseProxy" },
    { "UpdateServerURL" },
    { "Language" },
};

const TStoredValue &Stored(const char *name)
{
    const auto found
        = std::find_if(std::begin(StoredValues), std::end(StoredValues),
                       [name](const TStoredValue &v) { return qstrcmp(v.Name, name) == 0; });
    Q_ASSERT(found != std::end(StoredValues));
    return *found;
}

QString EntryName(int entry, const char *part)
{
    return QStringLiteral("MRU%1%2").arg(entry, 2, 10, QLatin1Char('0')).arg(QLatin1String(part));
}

QString LoadFailure()
{
    return QCoreApplication::translate(
        "kelvora::Preferences",
        "There was a problem accessing system registry.\nPreferences could not be loaded, "
        "defaults will be used.");
}

QString SaveFailure()
{
    return QCoreApplication::translate(
        "kelvora::Preferences",
        "There was a problem accessing system registry.\nPreferences could not be saved and will "
        "be lost.\nNext time the program is started, the defaults will be used.");
}

QString ProtectFailure(const QString &fileName)
{
    return QCoreApplication::translate(
               "kelvora::Preferences",
               "The preferences have been saved, but the settings file could not be made readable "
               "by you alone:\n%1\nIt holds your proxy password. Please restrict its permissions.")
        .arg(QDir::toNativeSeparators(fileName));
}

enum class TReadResult
{
    Ok,
    Missing,
    Mistyped
};

// A stored number: settings files hold text, while values set in this run
// may still be held as numbers.
std::optional<qint64> ToInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString: {
        bool ok = false;
        const qint64 number = value.toString().toLongLong(&ok, 10);
        return ok ? std::optional<qint64>(number) : std::nullopt;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        if (value.toULongLong() > static_cast<quint64>(AnyMax)) {
            return std::nullopt;
        }
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}

// Looks values up by name without regard to case, as the names were once
// compared; an exact match wins.
class TValueReader
{
public:
    explicit TValueReader(QSettings &settings)
        : Settings(settings)
    {
        for (const QString &key : settings.childKeys()) {
            Keys.insert(key.toCaseFolded(), key);
        }
    }

    std::optional<QVariant> Find(const QString &name) const
    {
        if (Settings.contains(name)) {
            return Settings.value(name);
        }
        const auto key = Keys.constFind(name.toCaseFolded());
        if (key == Keys.constEnd()) {
            return std::nullopt;
        }
        return Settings.value(*key);
    }

    // A missing string reads as empty; a present one must be plain text.
    TReadResult ReadString(const QString &name, QString &text) const
    {
        const std::optional<QVariant> value = Find(name);
        if (!value) {
            text.clear();
            return TReadResult::Ok;
        }
        if (value->typeId() != QMetaType::QString) {
            return TReadResult::Mistyped;
        }
        text = value->toString();
        return TReadResult::Ok;
    }

    TReadResult Read(const TStoredValue &stored, TPreferences &preferences) const
    {
        const QString name = QLatin1String(stored.Name);
        if (const auto *text = std::get_if<TMember<QString>>(&stored.Field)) {
            // The server address keeps its default until the settings hold
            // one (settings written before it existed).
            if (*text == &TPreferences::UpdateServerURL && !Find(name)) {
                return TReadResult::Missing;
            }
            return ReadString(name, preferences.*(*text));
        }
        const std::optional<QVariant> value = Find(name);
        if (!value) {
            return TReadResult::Missing;
        }
        const std::optional<qint64> number = ToInteger(*value);
        if (!number || *number < stored.Min || *number > stored.Max) {
            return TReadResult::Mistyped;
        }
        std::visit(
            [&preferences, n = *number](auto member) {
                if constexpr (std::is_same_v<decltype(member), TSwitchWord>) {
                    preferences.*(member.Member) = n == 1;
                } else {
                    using T = std::remove_cvref_t<decltype(preferences.*member)>;
                    if constexpr (std::is_same_v<T, bool>) {
                        preferences.*member = n != 0;
                    } else if constexpr (!std::is_same_v<T, QString>) {
                        // Min and Max admit only the policy's own numbers.
                        preferences.*member = static_cast<T>(n);
                    }
                }
            },
            stored.Field);
        return TReadResult::Ok;
    }

    // True when every value of the group was read; then the record takes them
    // all, otherwise it keeps the group's defaults.
    bool ReadGroup(const TGroup &group, TPreferences &preferences) const
    {
        TPreferences read = preferences;
        for (const char *name : group) {
            if (Read(Stored(name), read) != TReadResult::Ok) {
                return false;
            }
        }
        preferences = read;
        return true;
    }

private:
    QSettings &Settings;
    QHash<QString, QString> Keys;
};

// An empty stored password means the last save handed the password to the
// secret store; a missing one means there is no password at all.
bool PointsAtTheStore(const TValueReader &reader)
{
    const std::optional<QVariant> value = reader.Find(QStringLiteral("Password"));
    return value && value->typeId() == QMetaType::QString && value->toString().isEmpty();
}

void Write(QSettings &settings, const TStoredValue &stored, const TPreferences &preferences)
{
    std::visit(
        [&](auto member) {
            if constexpr (std::is_same_v<decltype(member), TSwitchWord>) {
                settings.setValue(QLatin1String(stored.Name), preferences.*(member.Member) ? 1 : 0);
            } else if constexpr (std::is_same_v<std::remove_cvref_t<decltype(preferences.*member)>,
                                                QString>) {
                settings.setValue(QLatin1String(stored.Name), preferences.*member);
            } else {
                // Booleans as 0 or 1, every number as an integer value.
                settings.setValue(QLatin1String(stored.Name),
                                  static_cast<int>(preferences.*member));
            }
        },
        stored.Field);
}

// Whether the settings live in a file of their own (not in the Windows
// registry or a macOS property list), whose permissions then guard the
// enciphered password.
bool IsSettingsFile(const QSettings &settings)
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    if (settings.format() == QSettings::NativeFormat) {
        return false;
    }
#endif
    return !settings.fileName().isEmpty();
}

// Makes the settings file private before the password is first written into
// it; rewriting the file keeps its permissions, so no copy of the password is
// ever readable by others. A failure here shows in the sync or in the
// permission check after it.
void CreatePrivateFile(const QString &fileName)
{
    if (QFileInfo::exists(fileName)) {
        QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
        return;
    }
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFile::ReadOwner | QFile::WriteOwner)) {
        file.close();
    }
}

QString SaveTo(QSettings &settings, const TPreferences &preferences, const QString &password,
               bool passwordInStore)
{
    settings.clear();
    for (const TStoredValue &stored : StoredValues) {
        if (qstrcmp(stored.Name, "Password") == 0) {
            // Empty when the secret store holds the password: LoadPreferences
            // then asks the store. Otherwise the enciphered password.
            settings.setValue(QLatin1String(stored.Name), password);
            continue;
        }
        Write(settings, stored, preferences);
        if (qstrcmp(stored.Name, "MRUMax") == 0) {
            for (int entry = 1; entry <= preferences.MRUDepth; ++entry) {
                settings.setValue(EntryName(entry, "FileName"), preferences.MRU[entry].FileName);
                settings.setValue(EntryName(entry, "LeagueName"),
                                  preferences.MRU[entry].LeagueName);
            }
        }
    }

    const bool protect = !passwordInStore && IsSettingsFile(settings);
    if (protect) {
        CreatePrivateFile(settings.fileName());
    }
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        return SaveFailure();
    }
    if (protect
        && !QFile::setPermissions(settings.fileName(), QFile::ReadOwner | QFile::WriteOwner)) {
        return ProtectFailure(settings.fileName());
    }
    return {};
}

} // namespace

TPreferencesLoad LoadPreferences(QSettings &settings, TSecretStore *secrets)
{
    const TValueReader reader(settings);
    // A settings file that cannot be read or parsed: the values are not to
    // be trusted.
    if (settings.status() != QSettings::NoError) {
        return { TPreferences {}, LoadFailure() };
    }

    TPreferences preferences;
    for (const TGroup &group : ListGroups) {
        reader.ReadGroup(group, preferences);
    }
    // The list has room for MaxMRUItems entries only.
    preferences.MRUMax = std::min<quint16>(preferences.MRUMax, MaxMRUItems);
    preferences.MRUDepth = std::min<quint16>(preferences.MRUDepth, MaxMRUItems);
    preferences.MRUDepth = std::min(preferences.MRUDepth, preferences.MRUMax);
    for (int entry = 1; entry <= preferences.MRUDepth; ++entry) {
        TMRUItem &item = preferences.MRU[entry];
        if (reader.ReadString(EntryName(entry, "FileName"), item.FileName) != TReadResult::Ok
            || reader.ReadString(EntryName(entry, "LeagueName"), item.LeagueName)
                != TReadResult::Ok) {
            return { TPreferences {}, LoadFailure() };
        }
    }

    bool passwordRead = false;
    for (const TGroup &group : OtherGroups) {
        const bool read = reader.ReadGroup(group, preferences);
        if (std::find_if(group.begin(), group.end(),
                         [](const char *name) { return qstrcmp(name, "Password") == 0; })
            != group.end()) {
            passwordRead = read;
        }
    }

    TPasswordState passwordState = TPasswordState::Known;
    if (passwordRead && PointsAtTheStore(reader)) {
        const TSecretRead stored = secrets ? secrets->Read() : TSecretRead {};
        // A locked keyring that cannot be unlocked (the prompt dismissed or
        // not shown) answers "none stored" just like an empty one: only a
        // password found is known.
        if (stored.Answer == TSecretAnswer::Found) {
            preferences.Password = stored.Password;
        } else {
            passwordState = TPasswordState::Unknown;
        }
    } else if (std::optional<QString> password
               = DecipherPassword(preferences.Password, preferences.ProxyServer)) {
        preferences.Password = std::move(*password);
    }
    return { preferences, QString(), passwordState };
}

QString SavePreferences(QSettings &settings, const TPreferences &preferences,
                        const QRect &windowGeometry, TSecretStore *secrets,
                        TPasswordState *password)
{
    TPreferences saved = preferences;
    saved.WinPosX = windowGeometry.x();
    saved.WinPosY = windowGeometry.y();
    saved.WinSizeX = windowGeometry.width();
    saved.WinSizeY = windowGeometry.height();
    saved.MRUDepth = std::min<quint16>(saved.MRUDepth, MaxMRUItems);

    // The empty Password of a record whose password the store did not give
    // stands for "unknown", not for "none": leave the store alone and keep
    // the settings pointing at it.
    const bool keepStored
        = password && *password == TPasswordState::Unknown && saved.Password.isEmpty();
    bool passwordInStore = keepStored;
    QString stored;
    if (!keepStored) {
        if (secrets && !saved.Password.isEmpty()) {
            passwordInStore = secrets->Write(saved.Password);
        } else if (secrets && settings.status() == QSettings::NoError
                   && PointsAtTheStore(TValueReader(settings))) {
            // No password. The settings say so themselves, enciphered, since
            // a locked keyring reports removing what it still holds. The
            // store forgets the password it was given; a store that was given
            // none is not asked, so that a locked one does not prompt.
            secrets->Remove();
        }
        if (!passwordInStore) {
            try {
                stored = EncipherPassword(saved.Password, saved.ProxyServer);
            } catch (const EPasswordCipher &) {
                // The settings stay as they were rather than lose the password.
                return SaveFailure();
            }
        }
        if (password) {
            *password = TPasswordState::Known;
        }
    }

    // QSettings keeps the first error it met, also one from reading a damaged
    // file; a fresh object on the same store reports only this save.
    if (settings.status() != QSettings::NoError) {
        QSettings fresh(settings.fileName(), settings.format());
        return SaveTo(fresh, saved, stored, passwordInStore);
    }
    return SaveTo(settings, saved, stored, passwordInStore);
}

} // namespace kelvora
