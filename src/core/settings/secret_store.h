#pragma once

#include <QString>

#include <chrono>

namespace kelvora {

// What a secret store said when asked for the password.
enum class TSecretAnswer
{
    // It holds a password.
    Found,
    // It answered that it holds none. QtKeychain says so also for a locked
    // keyring whose unlock prompt was dismissed or could not be shown.
    NoneStored,
    // It did not answer in time or failed (a locked wallet waiting to be
    // unlocked, a refused prompt, no store running): whether it holds a
    // password is unknown.
    NoAnswer,
};

struct TSecretRead
{
    TSecretAnswer Answer = TSecretAnswer::NoAnswer;
    // The password when Answer is Found, else empty.
    QString Password;
};

// Where the proxy password is kept outside the settings file. Every call
// blocks until the store answers or gives up; none of them ever puts the
// password into a message.
class TSecretStore
{
public:
    virtual ~TSecretStore() = default;

    // The stored password, or why there is none.
    virtual TSecretRead Read() = 0;
    // True when the store now holds `password`.
    virtual bool Write(const QString &password) = 0;
    // True when the store holds no password afterwards (also when it held none).
    virtual bool Remove() = 0;
};

// No secret store: the password stays in the settings, enciphered.
class TNoSecretStore final : public TSecretStore
{
public:
    TSecretRead Read() override { return {}; }
    bool Write(const QString &) override { return false; }
    bool Remove() override { return false; }
};

// The desktop's secret store (Secret Service or KWallet, Windows Credential
// Manager, macOS Keychain) through QtKeychain. Needs a running
// QCoreApplication; waits in a local event loop for at most `timeOut`.
class TKeychainSecretStore final : public TSecretStore
{
public:
    explicit TKeychainSecretStore(QString service = QStringLiteral("Kelvora"),
                                  QString key = QStringLiteral("ProxyPassword"),
                                  std::chrono::milliseconds timeOut = std::chrono::seconds(3));

    TSecretRead Read() override;
    bool Write(const QString &password) override;
    bool Remove() override;

    // Why the last call failed, empty after a success; for diagnostics only.
    QString LastError() const { return Error; }

private:
    QString Service;
    QString Key;
    std::chrono::milliseconds TimeOut;
    QString Error;
};

} // namespace kelvora
