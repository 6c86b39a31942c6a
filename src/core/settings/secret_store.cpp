#include "core/settings/secret_store.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>

namespace kelvora {
namespace {

// Starts the job and waits for it in a local event loop. On time-out the job
// is released to delete itself whenever it finishes, and false is returned.
bool RunJob(std::unique_ptr<QKeychain::Job> &job, const QString &key,
            std::chrono::milliseconds timeOut, QString &error)
{
    if (!QCoreApplication::instance()) {
        error = QStringLiteral("The secret store needs a running application.");
        return false;
    }
    job->setAutoDelete(false);
    // Never QtKeychain's plain-text fallback: without a store the settings
    // keep the password enciphered instead.
    job->setInsecureFallback(false);
    job->setKey(key);

    QEventLoop loop;
    bool finished = false;
    QObject::connect(job.get(), &QKeychain::Job::finished, &loop, [&finished, &loop] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeOut, &loop, &QEventLoop::quit);
    job->start();
    if (!finished) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!finished) {
        job.release()->setAutoDelete(true);
        error = QStringLiteral("The secret store did not answer in time.");
        return false;
    }
    if (job->error() != QKeychain::NoError) {
        // QtKeychain's texts name the store and the key, never the secret.
        error = QStringLiteral("The secret store reported an error (%1): %2")
                    .arg(static_cast<int>(job->error()))
                    .arg(job->errorString());
    }
    return true;
}

} // namespace

TKeychainSecretStore::TKeychainSecretStore(QString service, QString key,
                                           std::chrono::milliseconds timeOut)
    : Service(std::move(service))
    , Key(std::move(key))
    , TimeOut(timeOut)
{ }

TSecretRead TKeychainSecretStore::Read()
{
    Error.clear();
    auto *read = new QKeychain::ReadPasswordJob(Service);
    std::unique_ptr<QKeychain::Job> job(read);
    if (!RunJob(job, Key, TimeOut, Error)) {
        return {};
    }
    switch (read->error()) {
    case QKeychain::NoError:
        return { TSecretAnswer::Found, read->textData() };
    case QKeychain::EntryNotFound:
        Error.clear();
        return { TSecretAnswer::NoneStored, QString() };
    default:
        // Access refused, no backend, a wallet that stayed locked: the
        // password may well be there.
        return {};
    }
}

bool TKeychainSecretStore::Write(const QString &password)
{
    Error.clear();
    auto *write = new QKeychain::WritePasswordJob(Service);
    write->setTextData(password);
    std::unique_ptr<QKeychain::Job> job(write);
    return RunJob(job, Key, TimeOut, Error) && job->error() == QKeychain::NoError;
}

bool TKeychainSecretStore::Remove()
{
    Error.clear();
    std::unique_ptr<QKeychain::Job> job(new QKeychain::DeletePasswordJob(Service));
    if (!RunJob(job, Key, TimeOut, Error)) {
        return false;
    }
    if (job->error() == QKeychain::EntryNotFound) {
        Error.clear();
        return true;
    }
    return job->error() == QKeychain::NoError;
}

} // namespace kelvora
