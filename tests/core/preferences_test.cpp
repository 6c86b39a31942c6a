/*
 * Tests how the TPreferences record is loaded from and saved to QSettings INI files in a temporary
 * folder, and how the password moves between the settings file and a secret store. Changed()
 * builds a record whose fields all differ from their defaults, and ChangedValues() builds the
 * matching file text. With, Without and Reset make one-case variants of these. The fixture writes
 * raw files, calls LoadPreferences and SavePreferences on a fresh QSettings, and reads results
 * back from a copy of the file. TFakeSecretStore is a TSecretStore whose answering can be switched
 * between calls, and it counts what it was asked.
 */
#include "core/settings/password_cipher.h"
#include "core/settings/preferences.h"
#include "core/settings/secret_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace kelvora;

namespace {

// The exact text LoadPreferences is expected to put in its Error field when the settings cannot be
// read. Tests compare it whole, so any wording change must be mirrored here.
const QString LoadError = QStringLiteral(
    "There was a problem accessing system registry.\nPreferences could not be loaded, defaults "
    "will be used.");
// The exact text SavePreferences is expected to return on failure. A successful save returns an
// empty string instead.
const QString SaveError = QStringLiteral(
    "There was a problem accessing system registry.\nPreferences could not be saved and will be "
    "lost.\nNext time the program is started, the defaults will be used.");

using TValues = std::vector<std::pair<QString, QString>>;

// A record in which every field differs from its default.
TPreferences Changed()
{
    // Each assignment below must stay different from the TPreferences default. Otherwise a test
    // that resets a group to defaults and compares could not tell a lost value from a read one.
    // The values must also match ChangedValues() field by field.
    TPreferences p;
    p.MRUDepth = 3;
    p.MRUMax = 5;
    p.MRU[1] = { QStringLiteral("/home/ann/leagues/premier.kvl"), QStringLiteral("Premier") };
    p.MRU[2] = { QStringLiteral("/home/ann/leagues/liga.kvl"), QStringLiteral("Liga") };
    p.MRU[3] = { QStringLiteral("/home/ann/leagues/serie a.kvl"), QStringLiteral("Serie A") };
    // These four window fields equal the global Geometry rectangle, so saving Changed() with
    // Geometry reloads to Changed() unchanged.
    p.WinPosX = -20;
    p.WinPosY = 30;
    p.WinSizeX = 800;
    p.WinSizeY = 600;
    p.DefaultView = 2;
    p.ShowGrids = false;
    p.ShowLeagueStats = false;
    p.ShowModelForecast = true;
    p.ShowOddsColumns = true;
    p.OddsFairForecaster = 1;
    p.OddsValueThreshold = 120;
    p.SaveWindow = false;
    p.LoadOnStartup = true;
    p.OpenConfirm = false;
    p.CreateConfirm = false;
    p.ExitConfirm = false;
    p.DelTConfirm = false;
    p.DelSConfirm = false;
    p.DelFConfirm = false;
    p.FontName = QStringLiteral("DejaVu Sans");
    p.FontCharSet = 186;
    p.FontBold = true;
    p.FontItalic = true;
    p.FontStrikeout = true;
    p.FontUnderline = true;
    p.FontSize = 12;
    // Written as 1 in ChangedValues(). The group test shows that 2 reads as Clear and that 0 or 4
    // fail.
    p.FCastRecalc = TRecalcPolicy::Recalculate;
    p.FCastRecalcFirst = false;
    p.ShowInfo = false;
    p.ShowWarn = false;
    p.ShowErr = false;
    p.ShowSearch = false;
    p.InfoBlink = true;
    p.WarnBlink = false;
    p.ErrorBlink = false;
    p.SearchBlink = true;
    p.ShowTips = false;
    p.Association = false;
    p.AutoLaunch = true;
    p.MinToTray = true;
    p.AlwaysMinimize = true;
    p.ConvertTeamNames = true;
    // The Password entry in the file is enciphered under this proxy server name, so the two must
    // change together.
    p.ProxyServer = QStringLiteral("proxy.example.org");
    p.ProxyPort = QStringLiteral("8080");
    p.UserName = QStringLiteral("tipster");
    p.Password = QStringLiteral("s3cret");
    p.UseProxy = true;
    p.AutoUpdate = false;
    p.ForceUpdate = true;
    p.SoftUpdate = false;
    p.SoftUpdateFail = true;
    p.UpdateServerURL = QStringLiteral("http://updates.example.net/kv/");
    p.Language = QStringLiteral("de");
    return p;
}

// The settings file that holds Changed(), written by hand.
TValues ChangedValues()
{
    // Builds one name/text pair from Latin-1 literals.
    const auto v = [](const char *name, const char *text) {
        return std::pair(QString::fromLatin1(name), QString::fromLatin1(text));
    };
    // Switches are written as 0 or 1 and FCastRecalc as its number. The Password entry is
    // EncipherPassword's output keyed on the proxy server, not plain text.
    return {
        v("MRUDepth", "3"),
        v("MRUMax", "5"),
        v("MRU01FileName", "/home/ann/leagues/premier.kvl"),
        v("MRU01LeagueName", "Premier"),
        v("MRU02FileName", "/home/ann/leagues/liga.kvl"),
        v("MRU02LeagueName", "Liga"),
        v("MRU03FileName", "/home/ann/leagues/serie a.kvl"),
        v("MRU03LeagueName", "Serie A"),
        v("WinPosX", "-20"),
        v("WinPosY", "30"),
        v("WinSizeX", "800"),
        v("WinSizeY", "600"),
        v("ShowGrids", "0"),
        v("ShowLeagueStats", "0"),
        v("ShowModelForecast", "1"),
        v("ShowOddsColumns", "1"),
        v("OddsFairForecaster", "1"),
        v("OddsValueThreshold", "120"),
        v("SaveWindow", "0"),
        v("LoadOnStartup", "1"),
        v("DefaultView", "2"),
        v("OpenConfirm", "0"),
        v("CreateConfirm", "0"),
        v("ExitConfirm", "0"),
        v("DelTConfirm", "0"),
        v("DelSConfirm", "0"),
        v("DelFConfirm", "0"),
        v("FontName", "DejaVu Sans"),
        v("FontBold", "1"),
        v("FontItalic", "1"),
        v("FontStrikeout", "1"),
        v("FontUnderline", "1"),
        v("FontCharSet", "186"),
        v("FontSize", "12"),
        v("FCastRecalc", "1"),
        v("FCastRecalcFirst", "0"),
        v("ShowInfo", "0"),
        v("ShowWarn", "0"),
        v("ShowErr", "0"),
        v("ShowSearch", "0"),
        v("InfoBlink", "1"),
        v("WarnBlink", "0"),
        v("ErrorBlink", "0"),
        v("SearchBlink", "1"),
        v("ShowTips", "0"),
        v("Association", "0"),
        v("AutoLaunch", "1"),
        v("MinToTray", "1"),
        v("AlwaysMinimize", "1"),
        v("ConvertTeamNames", "1"),
        v("ProxyServer", "proxy.example.org"),
        v("ProxyPort", "8080"),
        v("UserName", "tipster"),
        { QStringLiteral("Password"),
          EncipherPassword(QStringLiteral("s3cret"), QStringLiteral("proxy.example.org")) },
        v("UseProxy", "1"),
        v("AutoUpdate", "0"),
        v("ForceUpdate", "1"),
        v("SoftUpdate", "0"),
        v("SoftUpdateFail", "1"),
        v("UpdateServerURL", "http://updates.example.net/kv/"),
        v("Language", "de"),
    };
}

// Sets the fields to their defaults.
template<class... TMembers> void Reset(TPreferences &p, TMembers... members)
{
    // A default-constructed record supplies the values, and the fold expression assigns through
    // each member pointer in turn. For example, Reset(p, &TPreferences::MRUDepth,
    // &TPreferences::MRU) returns both the depth and the whole list array to defaults and leaves
    // every other field of p alone.
    const TPreferences defaults;
    ((p.*members = defaults.*members), ...);
}

// Takes the list by value and returns a copy with every pair of that name removed. The match is
// exact and case-sensitive, so a differently cased duplicate would survive.
TValues Without(TValues values, const QString &name)
{
    std::erase_if(values, [&](const auto &value) { return value.first == name; });
    return values;
}

// Replaces the text of the first pair with that name, keeping its place in the file, or appends a
// new pair when none exists. An empty text still yields a "name=" line, which differs from a
// missing value.
TValues With(TValues values, const QString &name, const QString &text)
{
    for (auto &value : values) {
        if (value.first == name) {
            value.second = text;
            return values;
        }
    }
    // Reached only when no pair matched, as for the "SomethingOld" key used in the save test.
    values.emplace_back(name, text);
    return values;
}

// A secret store that answers as told and remembers what it holds.
class TFakeSecretStore final : public TSecretStore
{
public:
    // Answers decides, for every later call, whether the store responds. Tests flip it between a
    // save and a load to model a store that came or went.
    explicit TFakeSecretStore(bool answers)
        : Answers(answers)
    { }

    // Reads is counted first, so unanswered reads show up too. A silent store returns a
    // default-constructed read, which the load tests treat as no answer. An answering store tells
    // "nothing stored" apart from a found password.
    TSecretRead Read() override
    {
        ++Reads;
        if (!Answers) {
            return {};
        }
        if (!Holds) {
            return { TSecretAnswer::NoneStored, QString() };
        }
        return { TSecretAnswer::Found, Held };
    }

    // Changes is counted whether or not the store answers, so a test can see that a write was
    // attempted even when the held password stayed as it was.
    bool Write(const QString &password) override
    {
        ++Changes;
        if (Answers) {
            Held = password;
            Holds = true;
        }
        return Answers;
    }

    // Like Write, a silent store leaves Held and Holds untouched and reports failure.
    bool Remove() override
    {
        ++Changes;
        if (Answers) {
            Held.clear();
            Holds = false;
        }
        return Answers;
    }

    // Puts a password in place without counting a change and regardless of Answers. Tests use it
    // to prepare a store state before the code under test runs.
    void Hold(const QString &password)
    {
        Held = password;
        Holds = true;
    }

    // False: every call gives up, as on a time-out.
    bool Answers;
    // A plain pair rather than an optional string: GCC 12 with the sanitizers
    // mistakes the latter for uninitialised.
    bool Holds = false;
    // Meaningful only while Holds is true. Remove clears it, so tests expecting nothing can
    // compare it with an empty string.
    QString Held;
    // Calls of Read, answered or not.
    int Reads = 0;
    // Calls of Write and Remove.
    int Changes = 0;
};

// Each test gets a new temporary folder. Path points at a file inside a subfolder that does not
// yet exist, so a first load sees no settings at all.
class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stops the test at once if no temporary folder could be made, since every path below
        // depends on it.
        ASSERT_TRUE(Dir.isValid());
        // Only the string is set; neither the subfolder nor the file is created here.
        // FirstRunGivesTheDefaultsQuietly relies on that.
        Path = Dir.filePath(QStringLiteral("Orvanti/Kelvora.conf"));
    }

    // Writes the settings file as a text editor would.
    void WriteFile(const TValues &values, const QByteArray &extra = {})
    {
        // QFile does not create missing folders, so the subfolder is made first. Its result is
        // ignored because the open below asserts anyway.
        QDir().mkpath(QFileInfo(Path).absolutePath());
        // Every pair goes under [General], which QSettings INI format maps to top-level keys.
        // Values are written without quoting or escaping. A comma therefore makes QSettings read a
        // list, and "@ByteArray(...)" reads as bytes; tests use this to feed wrongly typed values.
        QByteArray text = "[General]\n";
        for (const auto &[name, value] : values) {
            text += name.toUtf8() + '=' + value.toUtf8() + '\n';
        }
        // Raw bytes appended after the values, such as an unterminated section header that damages
        // the file.
        text += extra;
        QFile file(Path);
        // Truncate replaces any earlier contents when a test rewrites the same path.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // With no store given, the loader has only the settings file to go by for the password.
    TPreferencesLoad Load(TSecretStore *secrets = nullptr)
    {
        // A new QSettings object per call. QSettings can share cached contents between objects on
        // the same path within one process, so tests that rewrite a file between loads switch Path
        // to a new name.
        QSettings settings(Path, QSettings::IniFormat);
        return LoadPreferences(settings, secrets);
    }

    // secrets and password are optional. With a non-null password pointer, the state is read
    // before the save and updated by it, as the store tests check.
    QString Save(const TPreferences &p, const QRect &geometry, TSecretStore *secrets = nullptr,
                 TPasswordState *password = nullptr)
    {
        QSettings settings(Path, QSettings::IniFormat);
        return SavePreferences(settings, p, geometry, secrets, password);
    }

    // The settings as a later run of the program sees them: a copy of the
    // file, so that no copy cached in this process is read instead.
    std::unique_ptr<QSettings> OnDisk()
    {
        // Each copy gets a new numbered name because QFile::copy does not overwrite an existing
        // file.
        const QString copy = Dir.filePath(QStringLiteral("copy%1.conf").arg(++Copies));
        EXPECT_TRUE(QFile::copy(Path, copy));
        return std::make_unique<QSettings>(copy, QSettings::IniFormat);
    }

    // Returns nullopt for an absent key and the text otherwise. This lets a test tell a stored
    // empty password from no Password entry at all.
    std::optional<QString> StoredText(const QString &name)
    {
        const auto settings = OnDisk();
        if (!settings->contains(name)) {
            return std::nullopt;
        }
        return settings->value(name).toString();
    }

    // Keys of the [General] section as seen on disk, used to check what a save wrote and removed.
    QStringList StoredNames() { return OnDisk()->childKeys(); }

    QTemporaryDir Dir;
    QString Path;
    // Counter behind the copy file names; it only grows within one test.
    int Copies = 0;
};

// The same window as Changed(): x -20, y 30, width 800, height 600.
const QRect Geometry(-20, 30, 800, 600);

TEST_F(PreferencesTest, FirstRunGivesTheDefaultsQuietly)
{
    // Loading a path with no file gives an empty Error and the default record.
    const TPreferencesLoad loaded = Load();
    EXPECT_TRUE(loaded.Error.isEmpty());
    EXPECT_EQ(loaded.Preferences, TPreferences {});
    // Loading must not create the file; only a save writes one.
    EXPECT_FALSE(QFileInfo::exists(Path));

    // Spot checks of single defaults, so a change to the TPreferences initialisers is caught here
    // as well as through record equality.
    const TPreferences &p = loaded.Preferences;
    EXPECT_EQ(p.MRUMax, 4);
    EXPECT_EQ(p.MRUDepth, 0);
    EXPECT_EQ(p.FCastRecalc, TRecalcPolicy::Ask);
    EXPECT_TRUE(p.FCastRecalcFirst);
    EXPECT_TRUE(p.ShowInfo && p.ShowWarn && p.ShowErr && p.ShowSearch);
    EXPECT_FALSE(p.InfoBlink);
    EXPECT_TRUE(p.WarnBlink);
    EXPECT_TRUE(p.ErrorBlink);
    EXPECT_FALSE(p.SearchBlink);
    EXPECT_EQ(p.FontName, QStringLiteral("Microsoft Sans Serif"));
    EXPECT_EQ(p.FontSize, 8);
    EXPECT_EQ(p.FontCharSet, 0);
    EXPECT_TRUE(p.ShowGrids);
    EXPECT_TRUE(p.SaveWindow);
    EXPECT_TRUE(p.Association);
    EXPECT_TRUE(p.AutoUpdate);
    EXPECT_TRUE(p.SoftUpdate);
    EXPECT_TRUE(p.Password.isEmpty());
    // No update server until the user sets one: there is no public one.
    EXPECT_TRUE(p.UpdateServerURL.isEmpty());
}

TEST_F(PreferencesTest, ReadsEveryValueOfAFullFile)
{
    // A full hand-written file must load to Changed() with no error, covering every key name and
    // the enciphered Password.
    WriteFile(ChangedValues());
    const TPreferencesLoad loaded = Load();
    EXPECT_TRUE(loaded.Error.isEmpty());
    EXPECT_EQ(loaded.Preferences, Changed());
}

TEST_F(PreferencesTest, UpdateServerAddressKeepsItsDefaultUntilStored)
{
    // Settings written before the address existed.
    WriteFile(Without(ChangedValues(), QStringLiteral("UpdateServerURL")));
    // Without the key, the default address stays while every other field loads from the file.
    TPreferences expected = Changed();
    expected.UpdateServerURL = TPreferences {}.UpdateServerURL;
    EXPECT_EQ(Load().Preferences, expected);

    // A stored address, whatever it is, is the user's.
    WriteFile(With(ChangedValues(), QStringLiteral("UpdateServerURL"), QString()));
    // With the key present but empty, the empty text is taken as stored.
    expected.UpdateServerURL.clear();
    EXPECT_EQ(Load().Preferences, expected);
}

TEST_F(PreferencesTest, MatchesNamesWithoutRegardToCase)
{
    struct TCase
    {
        const char *Why;
        // Returns the key to write for a given key name.
        QString (*Rename)(const QString &);
    };
    const std::vector<TCase> cases = {
        { "lower case", [](const QString &n) { return n.toLower(); } },
        { "upper case", [](const QString &n) { return n.toUpper(); } },
        { "FontCharset",
          [](const QString &n) {
              // Only this one key changes, to a spelling that differs only in case.
              return n == QStringLiteral("FontCharSet") ? QStringLiteral("FontCharset") : n;
          } },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Why);
        // Keys are renamed and texts kept, so the load must still find every field, including the
        // enciphered Password.
        TValues values = ChangedValues();
        for (auto &value : values) {
            value.first = c.Rename(value.first);
        }
        QFile::remove(Path);
        WriteFile(values);
        const TPreferencesLoad loaded = Load();
        EXPECT_TRUE(loaded.Error.isEmpty());
        EXPECT_EQ(loaded.Preferences, Changed());
    }
}

namespace {

// The font group: face name, styles, size and character set.
void ResetFontGroup(TPreferences &p)
{
    // Together with the five fields reset below, six font fields return to their defaults as one
    // group.
    p.FontName = TPreferences().FontName;
    Reset(p, &TPreferences::FontBold, &TPreferences::FontItalic, &TPreferences::FontStrikeout,
          &TPreferences::FontUnderline, &TPreferences::FontSize, &TPreferences::FontCharSet);
}

} // namespace

TEST_F(PreferencesTest, AFailedValueGivesItsWholeGroupTheDefaults)
{
    // Each case changes one key. Expect then resets the fields the loader should give up on
    // together, and every other field must still load from the file.
    struct TCase
    {
        const char *Name;
        // No value: the value is left out.
        std::optional<const char *> Text;
        // Edits the expected record in place, starting from Changed().
        void (*Expect)(TPreferences &);
    };
    // An empty optional means the key is left out. This differs from "", which writes the key with
    // an empty value.
    const auto none = std::optional<const char *>();
    // Rejected texts include "-1" for MRUMax and "70000", which is above what 16 bits hold.
    // "3000000000" does not fit a 32-bit signed integer. "1.5", "yes", "on", "true", "-" and "0x1"
    // are not plain decimal whole numbers, and "a, b" or "Deja, Vu" read as lists. A missing
    // MRUDepth resets the list along with it but leaves MRUMax.
    const std::vector<TCase> cases = {
        { "MRUDepth", none,
          [](TPreferences &p) { Reset(p, &TPreferences::MRUDepth, &TPreferences::MRU); } },
        { "MRUMax", "-1", [](TPreferences &p) { Reset(p, &TPreferences::MRUMax); } },
        { "MRUMax", "70000", [](TPreferences &p) { Reset(p, &TPreferences::MRUMax); } },
        { "WinSizeY", none,
          [](TPreferences &p) {
              // Window position and size fail as one group of four.
              Reset(p, &TPreferences::WinPosX, &TPreferences::WinPosY, &TPreferences::WinSizeX,
                    &TPreferences::WinSizeY);
          } },
        { "WinPosX", "3000000000",
          [](TPreferences &p) {
              Reset(p, &TPreferences::WinPosX, &TPreferences::WinPosY, &TPreferences::WinSizeX,
                    &TPreferences::WinSizeY);
          } },
        { "ShowGrids", "1.5", [](TPreferences &p) { Reset(p, &TPreferences::ShowGrids); } },
        { "ShowLeagueStats", none,
          [](TPreferences &p) { Reset(p, &TPreferences::ShowLeagueStats); } },
        { "ShowModelForecast", "-1",
          [](TPreferences &p) { Reset(p, &TPreferences::ShowModelForecast); } },
        { "OddsFairForecaster", "2",
          [](TPreferences &p) {
              // The forecaster number and the value threshold go together: forecaster 2 or
              // threshold 1001 resets both.
              Reset(p, &TPreferences::OddsFairForecaster, &TPreferences::OddsValueThreshold);
          } },
        { "OddsValueThreshold", "1001",
          [](TPreferences &p) {
              Reset(p, &TPreferences::OddsFairForecaster, &TPreferences::OddsValueThreshold);
          } },
        { "SaveWindow", "yes", [](TPreferences &p) { Reset(p, &TPreferences::SaveWindow); } },
        { "LoadOnStartup", none, [](TPreferences &p) { Reset(p, &TPreferences::LoadOnStartup); } },
        { "DefaultView", "3", [](TPreferences &p) { Reset(p, &TPreferences::DefaultView); } },
        { "OpenConfirm", none, [](TPreferences &p) { Reset(p, &TPreferences::OpenConfirm); } },
        { "CreateConfirm", "", [](TPreferences &p) { Reset(p, &TPreferences::CreateConfirm); } },
        { "ExitConfirm", none, [](TPreferences &p) { Reset(p, &TPreferences::ExitConfirm); } },
        { "DelTConfirm", "-", [](TPreferences &p) { Reset(p, &TPreferences::DelTConfirm); } },
        { "DelSConfirm", none, [](TPreferences &p) { Reset(p, &TPreferences::DelSConfirm); } },
        { "DelFConfirm", "0x1", [](TPreferences &p) { Reset(p, &TPreferences::DelFConfirm); } },
        { "FontCharSet", none, ResetFontGroup },
        { "FontSize", "300", ResetFontGroup },
        { "FontBold", "true", ResetFontGroup },
        // A list where text is expected is of the wrong type.
        { "FontName", "Deja, Vu", ResetFontGroup },
        { "FCastRecalcFirst", none,
          [](TPreferences &p) {
              // FCastRecalc and FCastRecalcFirst form a pair. 0 and 4 are rejected, while 2,
              // further down, reads as Clear.
              Reset(p, &TPreferences::FCastRecalc, &TPreferences::FCastRecalcFirst);
          } },
        { "FCastRecalc", "4",
          [](TPreferences &p) {
              Reset(p, &TPreferences::FCastRecalc, &TPreferences::FCastRecalcFirst);
          } },
        { "FCastRecalc", "0",
          [](TPreferences &p) {
              Reset(p, &TPreferences::FCastRecalc, &TPreferences::FCastRecalcFirst);
          } },
        { "SearchBlink", none,
          [](TPreferences &p) {
              // All eight show and blink flags share one group, so a single missing flag resets
              // them all.
              Reset(p, &TPreferences::ShowInfo, &TPreferences::ShowWarn, &TPreferences::ShowErr,
                    &TPreferences::ShowSearch, &TPreferences::InfoBlink, &TPreferences::WarnBlink,
                    &TPreferences::ErrorBlink, &TPreferences::SearchBlink);
          } },
        { "ShowTips", "on", [](TPreferences &p) { Reset(p, &TPreferences::ShowTips); } },
        { "ConvertTeamNames", none,
          [](TPreferences &p) {
              // Association, AutoLaunch, MinToTray, AlwaysMinimize and ConvertTeamNames form a
              // group of five.
              Reset(p, &TPreferences::Association, &TPreferences::AutoLaunch,
                    &TPreferences::MinToTray, &TPreferences::AlwaysMinimize,
                    &TPreferences::ConvertTeamNames);
          } },
        { "ForceUpdate", "x",
          [](TPreferences &p) {
              // Proxy details, user name, password, AutoUpdate and ForceUpdate fail together, so
              // the password read from the file is lost too.
              Reset(p, &TPreferences::ProxyServer, &TPreferences::ProxyPort,
                    &TPreferences::UserName, &TPreferences::Password, &TPreferences::AutoUpdate,
                    &TPreferences::ForceUpdate);
          } },
        { "ProxyServer", "a, b",
          [](TPreferences &p) {
              Reset(p, &TPreferences::ProxyServer, &TPreferences::ProxyPort,
                    &TPreferences::UserName, &TPreferences::Password, &TPreferences::AutoUpdate,
                    &TPreferences::ForceUpdate);
          } },
        { "UseProxy", none,
          [](TPreferences &p) {
              // SoftUpdate, SoftUpdateFail and UseProxy form a separate group of three.
              Reset(p, &TPreferences::SoftUpdate, &TPreferences::SoftUpdateFail,
                    &TPreferences::UseProxy);
          } },
        // Missing text reads as empty and fails nothing.
        { "FontName", none, [](TPreferences &p) { p.FontName.clear(); } },
        { "UserName", none, [](TPreferences &p) { p.UserName.clear(); } },
        { "ProxyPort", none, [](TPreferences &p) { p.ProxyPort.clear(); } },
        // Any whole number is a boolean; surrounding blanks are not part of it.
        { "ShowTips", "2", [](TPreferences &p) { p.ShowTips = true; } },
        // A 16-bit switch is on only when it is 1.
        { "ShowGrids", " 1 ", [](TPreferences &p) { p.ShowGrids = true; } },
        { "ShowGrids", " 7 ", [](TPreferences &p) { p.ShowGrids = false; } },
        { "OpenConfirm", "2", [](TPreferences &p) { p.OpenConfirm = false; } },
        { "FCastRecalc", "2", [](TPreferences &p) { p.FCastRecalc = TRecalcPolicy::Clear; } },
    };
    // n names each case's file, so every load reads a file that no QSettings object has opened
    // before.
    int n = 0;
    for (const TCase &c : cases) {
        // Labels failures with the key and its text, or "(missing)" when the key was dropped.
        SCOPED_TRACE(std::string(c.Name) + " = " + (c.Text ? *c.Text : "(missing)"));
        const QString name = QString::fromLatin1(c.Name);
        // With replaces the text in place; Without drops the key entirely.
        TValues values = c.Text ? With(ChangedValues(), name, QString::fromLatin1(*c.Text))
                                : Without(ChangedValues(), name);
        // A fresh file each time, so that no cached copy is read.
        Path = Dir.filePath(QStringLiteral("case%1.conf").arg(++n));
        WriteFile(values);
        TPreferences expected = Changed();
        // Expected is Changed() with only the failed group reset, so the loss of any other field
        // would also fail the comparison.
        c.Expect(expected);
        const TPreferencesLoad loaded = Load();
        // A failed group is not an error; the message is kept for unreadable settings.
        EXPECT_TRUE(loaded.Error.isEmpty());
        EXPECT_EQ(loaded.Preferences, expected);
    }
}

TEST_F(PreferencesTest, FontWithoutItsCharacterSetIsTheWholeDefaultFont)
{
    // A file with only a face name and a size and no character set. The test expects every font
    // field at its default: the default face, size 8, character set 0 and no styles.
    WriteFile({ { QStringLiteral("FontName"), QStringLiteral("DejaVu Sans") },
                { QStringLiteral("FontSize"), QStringLiteral("14") } });
    const TPreferences p = Load().Preferences;
    EXPECT_EQ(p.FontName, QStringLiteral("Microsoft Sans Serif"));
    EXPECT_EQ(p.FontSize, 8);
    EXPECT_EQ(p.FontCharSet, 0);
    EXPECT_FALSE(p.FontBold || p.FontItalic || p.FontStrikeout || p.FontUnderline);
}

// Both list counts are given as text. Depth decides how many entries load, and Max is the other
// limit.
TEST_F(PreferencesTest, ListLengthsAreLimited)
{
    struct TCase
    {
        const char *Depth;
        const char *Max;
        quint16 ExpectedDepth;
        quint16 ExpectedMax;
    };
    // Depth 5 with max 2 gives 2/2. Depth and max 12 give 9/9, and depth 12 with max 7 gives 7/7.
    // Max 30 is capped at 9 with depth 4 kept, and depth 0 stays 0. So max is capped at 9, and
    // depth at the capped max.
    const std::vector<TCase> cases = {
        { "5", "2", 2, 2 },  { "2", "5", 2, 5 },  { "12", "12", 9, 9 },
        { "12", "7", 7, 7 }, { "4", "30", 4, 9 }, { "0", "9", 0, 9 },
    };
    int n = 0;
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.Depth) + "/" + c.Max);
        TValues values = { { QStringLiteral("MRUDepth"), QString::fromLatin1(c.Depth) },
                           { QStringLiteral("MRUMax"), QString::fromLatin1(c.Max) } };
        // Twelve entries are always written, more than the loader keeps, so it must ignore those
        // past the limit.
        for (int k = 1; k <= 12; ++k) {
            // Two-digit numbers from 01 to 12, as in the MRU key names.
            const QString number = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
            values.emplace_back(QStringLiteral("MRU%1FileName").arg(number),
                                QStringLiteral("/l/%1.kvl").arg(k));
            values.emplace_back(QStringLiteral("MRU%1LeagueName").arg(number),
                                QStringLiteral("League %1").arg(k));
        }
        Path = Dir.filePath(QStringLiteral("case%1.conf").arg(++n));
        WriteFile(values);
        const TPreferences p = Load().Preferences;
        EXPECT_EQ(p.MRUDepth, c.ExpectedDepth);
        EXPECT_EQ(p.MRUMax, c.ExpectedMax);
        for (int k = 1; k <= MaxMRUItems; ++k) {
            // Entries up to the expected depth must load. Later ones, though present in the file,
            // must be empty.
            const TMRUItem expected = k <= c.ExpectedDepth
                ? TMRUItem { QStringLiteral("/l/%1.kvl").arg(k),
                             QStringLiteral("League %1").arg(k) }
                : TMRUItem {};
            // The list is indexed here from 1.
            EXPECT_EQ(p.MRU[k], expected) << "entry " << k;
        }
    }
}

TEST_F(PreferencesTest, MissingListEntryReadsEmpty)
{
    // A missing text inside a list entry reads as empty and resets nothing else, unlike the
    // grouped values.
    WriteFile(Without(ChangedValues(), QStringLiteral("MRU02LeagueName")));
    TPreferences expected = Changed();
    expected.MRU[2].LeagueName.clear();
    const TPreferencesLoad loaded = Load();
    EXPECT_TRUE(loaded.Error.isEmpty());
    EXPECT_EQ(loaded.Preferences, expected);
}

// Unlike the group test, a wrongly typed list entry or a damaged file makes the whole load fail,
// with the message and the full default record.
TEST_F(PreferencesTest, UnreadableSettingsGiveAllDefaultsAndTheMessage)
{
    struct TCase
    {
        const char *Why;
        TValues Values;
        QByteArray Extra;
    };
    // "a.kvl, b.kvl" reads as a list and "@ByteArray(x)" as bytes, neither of them text. "[Broken"
    // lacks its closing bracket.
    const std::vector<TCase> cases = {
        { "list entry is a list",
          With(ChangedValues(), QStringLiteral("MRU02FileName"), QStringLiteral("a.kvl, b.kvl")),
          {} },
        { "list entry is bytes",
          With(ChangedValues(), QStringLiteral("MRU01LeagueName"), QStringLiteral("@ByteArray(x)")),
          {} },
        { "damaged file", ChangedValues(), "[Broken\nShowTips=1\n" },
    };
    int n = 0;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Why);
        Path = Dir.filePath(QStringLiteral("case%1.conf").arg(++n));
        WriteFile(c.Values, c.Extra);
        const TPreferencesLoad loaded = Load();
        EXPECT_EQ(loaded.Error, LoadError);
        EXPECT_EQ(loaded.Preferences, TPreferences {});
    }
}

TEST_F(PreferencesTest, SettingsPathThatIsAFolderGivesTheMessage)
{
    // The settings path itself is made a folder, so it exists but cannot be read as a file. The
    // load reports the error and falls back to defaults.
    ASSERT_TRUE(QDir().mkpath(Path));
    const TPreferencesLoad loaded = Load();
    EXPECT_EQ(loaded.Error, LoadError);
    EXPECT_EQ(loaded.Preferences, TPreferences {});
}

TEST_F(PreferencesTest, RoundTripsEveryField)
{
    TPreferences p = Changed();
    // Both list counts go to the maximum, so every entry is written and read back.
    p.MRUDepth = MaxMRUItems;
    p.MRUMax = MaxMRUItems;
    for (int k = 4; k <= MaxMRUItems; ++k) {
        // The file names carry a comma, quotes, brackets and an equals sign, and the league names
        // are built from UTF-8 bytes. All of these must survive the INI writer and read back as
        // the same text.
        p.MRU[k]
            = { QStringLiteral("/leagues/%1, \"quoted\" [x] = y.kvl").arg(k),
                QString::fromUtf8("\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 %1").arg(k) };
    }
    // @ and ; have meaning in QSettings INI files, so this name checks that they come back as
    // plain text.
    p.FontName = QStringLiteral("@Font; with ; semicolons");
    // Blanks around the port must survive, although numeric fields ignore surrounding blanks.
    p.ProxyPort = QStringLiteral(" 8080 ");
    // A comma, unless quoted on save, would turn the user name into a list.
    p.UserName = QStringLiteral("a,b");
    p.Password = QString::fromUtf8("p\xC3\xA4ss w\xC3\xB6rd, \xE2\x82\xAC");
    // The window's own geometry wins over the record's.
    const QRect geometry(-1920, 1080, 1024, 768);
    // An empty string means the save succeeded.
    ASSERT_EQ(Save(p, geometry), QString());

    // The record's own WinPos and WinSize are not saved. The geometry's x, y, width and height
    // take their place.
    TPreferences expected = p;
    expected.WinPosX = -1920;
    expected.WinPosY = 1080;
    expected.WinSizeX = 1024;
    expected.WinSizeY = 768;
    const TPreferencesLoad loaded = Load();
    EXPECT_TRUE(loaded.Error.isEmpty());
    EXPECT_EQ(loaded.Preferences, expected);

    // Another run of the program reads what is on disk, not an in-process copy.
    const auto onDisk = OnDisk();
    // Called without a store, so the password can only come from the enciphered value.
    EXPECT_EQ(LoadPreferences(*onDisk).Preferences, expected);
}

TEST_F(PreferencesTest, WritesNumbersAsIntegersAndSwitchesAsZeroOrOne)
{
    // Checks the literal text stored for a sample of keys. Integers are unpadded and signed,
    // switches are 0 or 1, FCastRecalc is its number, and strings are verbatim.
    ASSERT_EQ(Save(Changed(), Geometry), QString());
    const std::vector<std::pair<const char *, const char *>> expected = {
        { "MRUDepth", "3" },
        { "MRUMax", "5" },
        { "WinPosX", "-20" },
        { "WinSizeY", "600" },
        { "DefaultView", "2" },
        { "ShowGrids", "0" },
        { "LoadOnStartup", "1" },
        { "FontCharSet", "186" },
        { "FontSize", "12" },
        { "FontBold", "1" },
        { "FCastRecalc", "1" },
        { "FCastRecalcFirst", "0" },
        { "WarnBlink", "0" },
        { "SearchBlink", "1" },
        { "ProxyPort", "8080" },
        { "FontName", "DejaVu Sans" },
        { "MRU01FileName", "/home/ann/leagues/premier.kvl" },
        { "MRU03LeagueName", "Serie A" },
        { "SoftUpdateFail", "1" },
        { "UseProxy", "1" },
        { "UpdateServerURL", "http://updates.example.net/kv/" },
        { "Language", "de" },
    };
    // StoredText reads a fresh copy of the file, so the texts are what another run would see.
    for (const auto &[name, text] : expected) {
        EXPECT_EQ(StoredText(QString::fromLatin1(name)), std::optional(QString::fromLatin1(text)))
            << name;
    }
}

TEST_F(PreferencesTest, SaveReplacesEverythingAndWritesOnlyTheListInUse)
{
    // An unknown key is planted first. The save must drop it, so the file holds only what the save
    // wrote.
    WriteFile(With(ChangedValues(), QStringLiteral("SomethingOld"), QStringLiteral("1")));
    TPreferences p = Changed();
    p.MRUDepth = 5;
    p.MRUMax = 5;
    p.MRU[4] = { QStringLiteral("/l/4.kvl"), QStringLiteral("Four") };
    p.MRU[5] = { QStringLiteral("/l/5.kvl"), QStringLiteral("Five") };
    // With depth 5, the fifth entry is written.
    ASSERT_EQ(Save(p, Geometry), QString());
    EXPECT_TRUE(StoredNames().contains(QStringLiteral("MRU05LeagueName")));

    p.MRUDepth = 2;
    // Depth drops to 2 and the later entries are cleared, so stale MRU03 to MRU05 keys must
    // disappear from the file.
    p.MRU[3] = p.MRU[4] = p.MRU[5] = {};
    ASSERT_EQ(Save(p, Geometry), QString());
    const QStringList names = StoredNames();
    EXPECT_FALSE(names.contains(QStringLiteral("SomethingOld")));
    for (const char *name :
         { "MRU01FileName", "MRU01LeagueName", "MRU02FileName", "MRU02LeagueName" }) {
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    }
    for (const QString &name : names) {
        // mid(3, 2) takes the two digits after "MRU", so a name such as MRU03FileName is rejected
        // for its number 3.
        EXPECT_FALSE(name.startsWith(QStringLiteral("MRU0")) && name.mid(3, 2).toInt() > 2)
            << name.toStdString();
    }
    // 55 values and two list entries of two values each.
    EXPECT_EQ(names.size(), 55 + 4);
    // Reloads to p exactly, with MRUMax still 5 though only two entries remain.
    EXPECT_EQ(Load().Preferences, p);
}

TEST_F(PreferencesTest, PasswordIsStoredEnciphered)
{
    struct TCase
    {
        const char *Password;
        qsizetype StoredChars;
    };
    // Empty and seven-character passwords both give 12 stored characters, while eight give 24. The
    // stored length grows in steps, and even an empty password leaves a non-empty value.
    const std::vector<TCase> cases = { { "", 12 }, { "1234567", 12 }, { "12345678", 24 } };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Password);
        TPreferences p = Changed();
        p.Password = QString::fromLatin1(c.Password);
        ASSERT_EQ(Save(p, Geometry), QString());
        const std::optional<QString> stored = StoredText(QStringLiteral("Password"));
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->size(), c.StoredChars);
        // The password text must not appear inside the stored value. An empty password is skipped
        // because every string contains it.
        if (!p.Password.isEmpty()) {
            EXPECT_FALSE(stored->contains(p.Password));
        }
        // Deciphering on load must return the exact password.
        EXPECT_EQ(Load().Preferences.Password, p.Password);
    }
}

TEST_F(PreferencesTest, NewProxyServerReenciphersThePassword)
{
    TPreferences p = Changed();
    // The first save enciphers under the original proxy server name.
    ASSERT_EQ(Save(p, Geometry), QString());
    const std::optional<QString> before = StoredText(QStringLiteral("Password"));

    // Only the server changes; the password stays the same.
    p.ProxyServer = QStringLiteral("other-proxy.example.net");
    ASSERT_EQ(Save(p, Geometry), QString());
    const std::optional<QString> after = StoredText(QStringLiteral("Password"));
    ASSERT_TRUE(before && after);
    // The stored text changes, so the cipher depends on the server name.
    EXPECT_NE(*before, *after);
    // Deciphering under the new name yields the password, so a load that reads server and password
    // from the same file gets it back.
    EXPECT_EQ(DecipherPassword(*after, p.ProxyServer), std::optional(p.Password));

    const TPreferences loaded = Load().Preferences;
    EXPECT_EQ(loaded.ProxyServer, p.ProxyServer);
    EXPECT_EQ(loaded.Password, p.Password);
}

TEST_F(PreferencesTest, UndecipherablePasswordIsKeptAsRead)
{
    // Texts that do not decipher under the file's proxy server: plain text, a value enciphered
    // under another server, and a short text.
    const std::vector<QString> stored = {
        QStringLiteral("plain-text-password"),
        // Enciphered under another proxy server.
        EncipherPassword(QStringLiteral("s3cret"), QStringLiteral("old-proxy")),
        QStringLiteral("AAAA"),
    };
    int n = 0;
    for (const QString &text : stored) {
        SCOPED_TRACE(text.toStdString());
        Path = Dir.filePath(QStringLiteral("case%1.conf").arg(++n));
        WriteFile(With(ChangedValues(), QStringLiteral("Password"), text));
        const TPreferencesLoad loaded = Load();
        EXPECT_TRUE(loaded.Error.isEmpty());
        // No error is raised, and the stored text becomes the password as it is rather than being
        // dropped.
        EXPECT_EQ(loaded.Preferences.Password, text);
    }
}

TEST_F(PreferencesTest, FileWithEncipheredPasswordIsPrivate)
{
    // Together the two masks cover the six read and write bits of owner, group and others; execute
    // bits are not checked.
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const auto others = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther;

    // New file, and a file that others could read before.
    ASSERT_EQ(Save(Changed(), Geometry), QString());
    // A fresh save must leave read and write for the owner only.
    EXPECT_EQ(QFile::permissions(Path) & (ownerOnly | others), ownerOnly);

    // Group and others are given read access first, so the next save must take it away again.
    ASSERT_TRUE(QFile::setPermissions(Path, ownerOnly | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_EQ(Save(Changed(), Geometry), QString());
    EXPECT_EQ(QFile::permissions(Path) & (ownerOnly | others), ownerOnly);
}

TEST_F(PreferencesTest, SaveFailureIsReported)
{
    // The settings folder would have to be inside a plain file.
    QFile blocker(Dir.filePath(QStringLiteral("Orvanti")));
    // A plain file now sits where the settings folder should be, so no folder can be made for the
    // settings file.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The save reports the fixed failure text instead of an empty string.
    EXPECT_EQ(Save(Changed(), Geometry), SaveError);
}

TEST_F(PreferencesTest, SaveAfterADamagedFileSucceeds)
{
    // An unterminated section header follows the values.
    WriteFile(ChangedValues(), "[Broken\n");
    // The same QSettings object serves the failed load and the save, so a failed load must not
    // leave it unable to write.
    QSettings settings(Path, QSettings::IniFormat);
    ASSERT_EQ(LoadPreferences(settings).Error, LoadError);
    EXPECT_EQ(SavePreferences(settings, Changed(), Geometry), QString());
    // The reload equals Changed(), so the save replaced the damaged contents.
    EXPECT_EQ(Load().Preferences, Changed());
}

TEST_F(PreferencesTest, PasswordGoesToTheSecretStoreWhenItAnswers)
{
    TFakeSecretStore store(true);
    // An answering store takes the password on save.
    ASSERT_EQ(Save(Changed(), Geometry, &store), QString());
    EXPECT_TRUE(store.Holds);
    EXPECT_EQ(store.Held, Changed().Password);
    // The settings keep a Password key, but its text is empty.
    EXPECT_EQ(StoredText(QStringLiteral("Password")), std::optional(QString()));

    // Loading with the same store fills the password back in from it.
    const TPreferencesLoad loaded = Load(&store);
    EXPECT_TRUE(loaded.Error.isEmpty());
    EXPECT_EQ(loaded.Preferences, Changed());
}

TEST_F(PreferencesTest, EmptyPasswordIsKeptInTheSettingsAndRemovedFromTheStore)
{
    TFakeSecretStore store(true);
    ASSERT_EQ(Save(Changed(), Geometry, &store), QString());
    ASSERT_TRUE(store.Holds);
    TPreferences p = Changed();
    p.Password.clear();
    // This save removes the entry from the store and writes an enciphered empty password to the
    // settings.
    ASSERT_EQ(Save(p, Geometry, &store), QString());
    EXPECT_FALSE(store.Holds);
    const std::optional<QString> stored = StoredText(QStringLiteral("Password"));
    ASSERT_TRUE(stored.has_value());
    // Twelve characters, the same length as for an empty password without a store.
    EXPECT_EQ(stored->size(), 12);
    EXPECT_EQ(DecipherPassword(*stored, p.ProxyServer), std::optional(QString()));

    // Neither later saves nor loads ask the store about a password it was
    // never given: a locked store would prompt for nothing.
    store.Reads = store.Changes = 0;
    ASSERT_EQ(Save(p, Geometry, &store), QString());
    const TPreferencesLoad loaded = Load(&store);
    EXPECT_EQ(loaded.Preferences, p);
    EXPECT_EQ(loaded.Password, TPasswordState::Known);
    // The settings hold an enciphered value, so the store is neither read on load nor changed on
    // save.
    EXPECT_EQ(store.Reads + store.Changes, 0);
}

TEST_F(PreferencesTest, UnavailableSecretStoreFallsBackToTheEncipheredValue)
{
    TFakeSecretStore unavailable(false);
    TNoSecretStore none;
    // Three kinds of absence: a store that never answers, TNoSecretStore, and no store at all.
    for (TSecretStore *store : std::vector<TSecretStore *> { &unavailable, &none, nullptr }) {
        // Each case starts without a settings file, so one case's save cannot pass for another's.
        QFile::remove(Path);
        ASSERT_EQ(Save(Changed(), Geometry, store), QString());
        const std::optional<QString> stored = StoredText(QStringLiteral("Password"));
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(DecipherPassword(*stored, Changed().ProxyServer),
                  std::optional(Changed().Password));
        // The file written through the fallback holds the enciphered password and has no read bits
        // for group or others.
        EXPECT_EQ(QFile::permissions(Path) & (QFile::ReadOther | QFile::ReadGroup),
                  QFile::Permissions());
        // Loading through the same absent store gives the password back by deciphering.
        EXPECT_EQ(Load(store).Preferences, Changed());
    }
}

TEST_F(PreferencesTest, EncipheredValueWinsOverAnOlderStoredSecret)
{
    // Saved while the store was away; the store still holds an older password.
    TFakeSecretStore store(false);
    // Hold ignores Answers, so the silent store still holds "older".
    store.Hold(QStringLiteral("older"));
    // The store does not answer, so the save falls back to the enciphered value.
    ASSERT_EQ(Save(Changed(), Geometry, &store), QString());
    store.Answers = true;
    // The store now answers, yet the enciphered value in the file is what loads.
    EXPECT_EQ(Load(&store).Preferences.Password, Changed().Password);
    // The store is not read at all, because the settings already hold a value.
    EXPECT_EQ(store.Reads, 0);
}

TEST_F(PreferencesTest, PasswordTheStoreDidNotGiveIsNeverSavedOver)
{
    // Before each case the last save has put "old" into the store (or the
    // store has lost it since, for NoneStored); then the program loads, the
    // user sets a new password or not, and the program saves.
    const std::optional<const char *> unchanged;
    // unchanged means the user leaves the password as loaded. inStore means the settings value is
    // empty because the password lives in the store.
    const std::optional<const char *> inStore;
    struct TCase
    {
        const char *Why;
        TSecretAnswer AtLoad;
        std::optional<const char *> UserSets;
        bool AnswersAtSave;
        // Afterwards: what the store holds (none: nothing) ...
        std::optional<const char *> StoreHolds;
        // ... whether it was asked to change ...
        bool StoreChanged;
        // ... the settings' value, deciphered (none: empty, the store holds it) ...
        std::optional<const char *> Enciphered;
        // ... and the state the caller keeps for its next save.
        TPasswordState After;
    };
    using enum TSecretAnswer;
    // The states the loader reports and the saver updates through its pointer.
    const auto Known = TPasswordState::Known;
    const auto Unknown = TPasswordState::Unknown;
    // A store that answers "none stored" may just be locked: the password is
    // unknown then, too.
    const std::vector<TCase> cases = {
        { "found, kept", Found, unchanged, true, "old", true, inStore, Known },
        { "found, changed", Found, "new", true, "new", true, inStore, Known },
        { "found, cleared", Found, "", true, std::nullopt, true, "", Known },
        { "found, changed, silent at save", Found, "new", false, "old", true, "new", Known },
        { "found, cleared, silent at save", Found, "", false, "old", true, "", Known },
        { "none stored, kept", NoneStored, unchanged, true, std::nullopt, false, inStore, Unknown },
        { "none stored, set", NoneStored, "new", true, "new", true, inStore, Known },
        { "no answer, kept", NoAnswer, unchanged, true, "old", false, inStore, Unknown },
        { "no answer, kept, silent at save", NoAnswer, unchanged, false, "old", false, inStore,
          Unknown },
        { "no answer, changed", NoAnswer, "new", true, "new", true, inStore, Known },
        { "no answer, changed, silent at save", NoAnswer, "new", false, "old", true, "new", Known },
    };
    // Example, "found, changed, silent at save": the store holds "old" and answers at load, and
    // the user sets "new". The write fails, so the store keeps "old", the settings get "new"
    // enciphered, and the next load returns "new" because the enciphered value wins. By contrast,
    // "none stored, kept" leaves the store unasked, the settings empty and the state Unknown, so
    // the next load returns an empty password.
    int n = 0;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Why);
        // Each case uses its own file name.
        Path = Dir.filePath(QStringLiteral("case%1.conf").arg(++n));
        TFakeSecretStore store(true);
        TPreferences before = Changed();
        before.Password = QStringLiteral("old");
        // This save, with an answering store, puts "old" in the store and leaves the settings
        // value empty, as asserted next.
        ASSERT_EQ(Save(before, Geometry, &store), QString());
        ASSERT_EQ(StoredText(QStringLiteral("Password")), std::optional(QString()));
        // Remove counts as a change, but Changes is reset before the save under test.
        if (c.AtLoad == NoneStored) {
            store.Remove();
        }

        // Only NoAnswer silences the store during the load.
        store.Answers = c.AtLoad != NoAnswer;
        const TPreferencesLoad loaded = Load(&store);
        ASSERT_TRUE(loaded.Error.isEmpty());
        // Only a found password is known. A silent store and one reporting nothing stored both
        // leave it unknown and the loaded password empty.
        EXPECT_EQ(loaded.Password, c.AtLoad == Found ? Known : Unknown);
        EXPECT_EQ(loaded.Preferences.Password,
                  c.AtLoad == Found ? QStringLiteral("old") : QString());

        TPreferences edited = loaded.Preferences;
        if (c.UserSets) {
            edited.Password = QString::fromLatin1(*c.UserSets);
        }
        // The store's behaviour at save time is set independently of load time.
        store.Answers = c.AnswersAtSave;
        store.Changes = 0;
        // The state goes in by pointer, so SavePreferences can update it for the next save.
        TPasswordState state = loaded.Password;
        ASSERT_EQ(Save(edited, Geometry, &store, &state), QString());

        // Holds and Held together state what the store holds; an empty optional means nothing.
        EXPECT_EQ(store.Holds, c.StoreHolds.has_value());
        EXPECT_EQ(store.Held, QString::fromLatin1(c.StoreHolds.value_or("")));
        EXPECT_EQ(store.Changes > 0, c.StoreChanged);
        const std::optional<QString> stored = StoredText(QStringLiteral("Password"));
        ASSERT_TRUE(stored.has_value());
        // When an enciphered value is expected, it is deciphered under the unchanged proxy server.
        // Otherwise the settings text must be empty.
        if (c.Enciphered) {
            EXPECT_EQ(DecipherPassword(*stored, edited.ProxyServer),
                      std::optional(QString::fromLatin1(*c.Enciphered)));
        } else {
            EXPECT_EQ(*stored, QString());
        }
        EXPECT_EQ(state, c.After);

        // The next run, with the store answering, reads the password the user
        // meant to keep, and the rest of the record as saved.
        store.Answers = true;
        const TPreferencesLoad next = Load(&store);
        TPreferences expected = edited;
        // The enciphered value is used if there is one, else what the store holds, else empty. For
        // example, "no answer, kept" expects "old" from the store, and "found, cleared" expects ""
        // from the settings.
        expected.Password = QString::fromLatin1(c.Enciphered.value_or(c.StoreHolds.value_or("")));
        EXPECT_EQ(next.Preferences, expected);
        // Known when either source holds a value, Unknown otherwise.
        EXPECT_EQ(next.Password, c.Enciphered || c.StoreHolds ? Known : Unknown);
    }
}

TEST_F(PreferencesTest, WithoutAStoreThePasswordItHoldsIsKept)
{
    // Saved into a store; later runs have none, or none that answers.
    TFakeSecretStore store(true);
    // The password lands in the store, and the settings hold an empty value.
    ASSERT_EQ(Save(Changed(), Geometry, &store), QString());
    TNoSecretStore none;
    // Both kinds of absence: TNoSecretStore and a null pointer.
    for (TSecretStore *absent : std::vector<TSecretStore *> { &none, nullptr }) {
        const TPreferencesLoad loaded = Load(absent);
        EXPECT_EQ(loaded.Password, TPasswordState::Unknown);
        EXPECT_EQ(loaded.Preferences.Password, QString());
        TPasswordState state = loaded.Password;
        // Saving an empty password with an Unknown state must not write an enciphered empty value,
        // which would later win over the store.
        ASSERT_EQ(Save(loaded.Preferences, Geometry, absent, &state), QString());
        EXPECT_EQ(StoredText(QStringLiteral("Password")), std::optional(QString()));
        EXPECT_EQ(state, TPasswordState::Unknown);
    }
    // The store, back again, still supplies the original password.
    EXPECT_EQ(Load(&store).Preferences, Changed());
}

TEST_F(PreferencesTest, APasswordSetAfterAnUnansweredLoadIsKnownToLaterSaves)
{
    TFakeSecretStore store(true);
    ASSERT_EQ(Save(Changed(), Geometry, &store), QString());
    // The store answered at the first save but is silent during this load, so the password is
    // Unknown.
    store.Answers = false;
    TPreferencesLoad loaded = Load(&store);
    ASSERT_EQ(loaded.Password, TPasswordState::Unknown);
    store.Answers = true;

    // The user sets a password and saves, then clears it and saves again:
    // the second save must remove it, not keep it as an unknown one.
    TPasswordState state = loaded.Password;
    loaded.Preferences.Password = QStringLiteral("new");
    // An answering store takes "new", and the save switches the state to Known.
    ASSERT_EQ(Save(loaded.Preferences, Geometry, &store, &state), QString());
    EXPECT_EQ(store.Held, QStringLiteral("new"));
    EXPECT_EQ(state, TPasswordState::Known);
    loaded.Preferences.Password.clear();
    // With the state Known, an empty password is taken as a deliberate clear, and the store entry
    // is removed.
    ASSERT_EQ(Save(loaded.Preferences, Geometry, &store, &state), QString());
    EXPECT_FALSE(store.Holds);
    // The load then gives an empty password.
    EXPECT_EQ(Load(&store).Preferences.Password, QString());
}

TEST(KeychainSecretStore, WithoutAnApplicationItIsUnavailable)
{
    // Built with two names. The test expects every call on this store to fail in this test
    // process.
    TKeychainSecretStore store(QStringLiteral("KelvoraTest"), QStringLiteral("Never"));
    // Write fails, and LastError describes why without containing the password text.
    EXPECT_FALSE(store.Write(QStringLiteral("hunter2")));
    EXPECT_FALSE(store.LastError().isEmpty());
    EXPECT_FALSE(store.LastError().contains(QStringLiteral("hunter2")));
    // A read reports NoAnswer with an empty password, not NoneStored.
    const TSecretRead read = store.Read();
    EXPECT_EQ(read.Answer, TSecretAnswer::NoAnswer);
    EXPECT_EQ(read.Password, QString());
    // Remove fails as well.
    EXPECT_FALSE(store.Remove());
}

} // namespace
