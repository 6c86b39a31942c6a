// The password store through QtKeychain. Never against the user's own store:
// either without any session bus, or (KELVORA_SECRET_STORE_SESSION=1, set by
// tests/support/with_keyring.sh) inside a throw-away session bus with its own
// unlocked keyring.
#include "core/settings/preferences.h"
#include "core/settings/secret_store.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace kelvora;

namespace {

const QString Password = QString::fromUtf8("hunter2-p\xC3\xA4ss");

// Every message Qt or QtKeychain prints while the store is used.
QStringList Messages;

void Collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    Messages << message;
}

bool InThrowAwaySession()
{
    return qEnvironmentVariable("KELVORA_SECRET_STORE_SESSION") == QStringLiteral("1");
}

class KeychainSecretStoreTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!InThrowAwaySession()) {
            // No bus at all: whatever the machine runs, the user's own secret
            // store stays out of reach.
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kelvora-test-bus");
        }
        static int argc = 1;
        static char name[] = "secret_store_test";
        static char *argv[] = { name, nullptr };
        App = std::make_unique<QCoreApplication>(argc, argv);
        qInstallMessageHandler(Collect);
    }

    static void TearDownTestSuite()
    {
        qInstallMessageHandler(nullptr);
        App.reset();
    }

    void SetUp() override { Messages.clear(); }

    void TearDown() override
    {
        for (const QString &message : Messages) {
            EXPECT_FALSE(message.contains(Password)) << message.toStdString();
        }
    }

    static std::unique_ptr<QCoreApplication> App;
};

std::unique_ptr<QCoreApplication> KeychainSecretStoreTest::App;

TEST_F(KeychainSecretStoreTest, WithoutASessionBusTheAnswerIsUnknownNotEmpty)
{
    if (InThrowAwaySession()) {
        GTEST_SKIP() << "runs outside the throw-away session";
    }
    TKeychainSecretStore store(QStringLiteral("KelvoraTest"), QStringLiteral("NoBus"));
    const TSecretRead read = store.Read();
    EXPECT_EQ(read.Answer, TSecretAnswer::NoAnswer);
    EXPECT_FALSE(store.LastError().isEmpty());
    EXPECT_FALSE(store.Write(Password));
    EXPECT_FALSE(store.LastError().contains(Password));
    EXPECT_FALSE(store.Remove());
}

TEST_F(KeychainSecretStoreTest, KeepsReadsAndForgetsThePassword)
{
    if (!InThrowAwaySession()) {
        GTEST_SKIP() << "needs the throw-away session of tests/support/with_keyring.sh";
    }
    TKeychainSecretStore store(QStringLiteral("KelvoraTest"), QStringLiteral("RoundTrip"));
    TSecretRead read = store.Read();
    EXPECT_EQ(read.Answer, TSecretAnswer::NoneStored) << store.LastError().toStdString();

    ASSERT_TRUE(store.Write(Password)) << store.LastError().toStdString();
    read = store.Read();
    EXPECT_EQ(read.Answer, TSecretAnswer::Found);
    EXPECT_EQ(read.Password, Password);

    // Another key of the same service is another secret.
    TKeychainSecretStore other(QStringLiteral("KelvoraTest"), QStringLiteral("Other"));
    EXPECT_EQ(other.Read().Answer, TSecretAnswer::NoneStored);

    EXPECT_TRUE(store.Remove());
    EXPECT_EQ(store.Read().Answer, TSecretAnswer::NoneStored);
    EXPECT_TRUE(store.Remove());
    EXPECT_TRUE(store.LastError().isEmpty());
}

TEST_F(KeychainSecretStoreTest, PreferencesKeepThePasswordInTheStore)
{
    if (!InThrowAwaySession()) {
        GTEST_SKIP() << "needs the throw-away session of tests/support/with_keyring.sh";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Kelvora.conf"));
    TKeychainSecretStore store(QStringLiteral("KelvoraTest"), QStringLiteral("Preferences"));
    TPreferences p;
    p.ProxyServer = QStringLiteral("proxy.example.org");
    p.Password = Password;
    {
        QSettings settings(path, QSettings::IniFormat);
        ASSERT_EQ(SavePreferences(settings, p, QRect(1, 2, 300, 200), &store), QString());
    }
    {
        QSettings settings(path, QSettings::IniFormat);
        EXPECT_EQ(settings.value(QStringLiteral("Password")).toString(), QString());
        const TPreferencesLoad loaded = LoadPreferences(settings, &store);
        EXPECT_EQ(loaded.Password, TPasswordState::Known);
        EXPECT_EQ(loaded.Preferences.Password, Password);
    }
    EXPECT_TRUE(store.Remove());
}

// A call to the secret store's own bus interface; its printed reply, or no
// value when the call failed.
std::optional<QByteArray> CallKeyring(const QString &object, const QStringList &call)
{
    QProcess send;
    send.start(QStringLiteral("dbus-send"),
               QStringList {
                   QStringLiteral("--session"), QStringLiteral("--dest=org.freedesktop.secrets"),
                   QStringLiteral("--type=method_call"), QStringLiteral("--print-reply"), object }
                   + call);
    if (!send.waitForFinished(10000) || send.exitStatus() != QProcess::NormalExit
        || send.exitCode() != 0) {
        return std::nullopt;
    }
    return send.readAllStandardOutput();
}

const QString LoginKeyring = QStringLiteral("/org/freedesktop/secrets/collection/login");

// The items of the login keyring (listed also while it is locked).
QByteArrayList KeyringItems()
{
    const std::optional<QByteArray> reply
        = CallKeyring(LoginKeyring,
                      { QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                        QStringLiteral("string:org.freedesktop.Secret.Collection"),
                        QStringLiteral("string:Items") });
    QByteArrayList items;
    for (const QByteArray &line : reply.value_or(QByteArray()).split('\n')) {
        if (line.contains("object path")) {
            items << line.trimmed();
        }
    }
    return items;
}

TEST_F(KeychainSecretStoreTest, ALockedKeyringLosesNoPassword)
{
    if (!InThrowAwaySession()) {
        GTEST_SKIP() << "needs the throw-away session of tests/support/with_keyring.sh";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Kelvora.conf"));
    TKeychainSecretStore store(QStringLiteral("KelvoraTest"), QStringLiteral("Locked"));
    TPreferences p;
    p.Password = Password;
    {
        QSettings settings(path, QSettings::IniFormat);
        ASSERT_EQ(SavePreferences(settings, p, QRect(), &store), QString());
    }
    const QByteArrayList before = KeyringItems();
    ASSERT_EQ(before.size(), 1);

    // Locked as the desktop locks it after a while. With no unlock prompt to
    // show, the store claims to hold nothing.
    ASSERT_TRUE(CallKeyring(QStringLiteral("/org/freedesktop/secrets"),
                            { QStringLiteral("org.freedesktop.Secret.Service.Lock"),
                              QStringLiteral("array:objpath:") + LoginKeyring }));
    EXPECT_EQ(store.Read().Answer, TSecretAnswer::NoneStored);

    // A run of the program meanwhile: the password is unknown, and saving
    // leaves both the store and the settings' pointer to it alone.
    {
        QSettings settings(path, QSettings::IniFormat);
        const TPreferencesLoad loaded = LoadPreferences(settings, &store);
        EXPECT_EQ(loaded.Password, TPasswordState::Unknown);
        EXPECT_EQ(loaded.Preferences.Password, QString());
        TPasswordState state = loaded.Password;
        ASSERT_EQ(SavePreferences(settings, loaded.Preferences, QRect(), &store, &state),
                  QString());
    }
    QSettings saved(path, QSettings::IniFormat);
    EXPECT_EQ(saved.value(QStringLiteral("Password")), QVariant(QString()));
    EXPECT_EQ(KeyringItems(), before);
}

} // namespace
