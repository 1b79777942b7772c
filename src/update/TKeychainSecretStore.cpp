/*
 * Reads and writes secrets through qtkeychain jobs, each run to completion in a local event loop,
 * and maps the outcome to three results. Every job refuses qtkeychain's insecure fallback, and an
 * empty secret is written as a deletion.
 */
#include "TKeychainSecretStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace
{

TSecretStore::TResult resultOf(QKeychain::Error error)
{
    // Every error other than a missing entry counts as Unavailable.
    switch (error) {
    case QKeychain::NoError:
        return TSecretStore::TResult::Done;
    case QKeychain::EntryNotFound:
        return TSecretStore::TResult::NotFound;
    default:
        return TSecretStore::TResult::Unavailable;
    }
}

void runToEnd(QKeychain::Job &job)
{
    // Events keep being processed while waiting, so the window stays responsive until the job's
    // finished signal quits the loop.
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

} // namespace

TKeychainSecretStore::TKeychainSecretStore(const QString &service) : m_service(service)
{
}

TSecretStore::TResult TKeychainSecretStore::Read(const QString &key, QString &secret)
{
    QKeychain::ReadPasswordJob job(m_service);
    // The job is a local object, so it must not delete itself.
    job.setAutoDelete(false);
    // Never the plain-text file qtkeychain can fall back on.
    job.setInsecureFallback(false);
    job.setKey(key);
    runToEnd(job);
    const TResult result = resultOf(job.error());
    if (result == TResult::Done) secret = job.textData();
    return result;
}

TSecretStore::TResult TKeychainSecretStore::Write(const QString &key, const QString &secret)
{
    if (secret.isEmpty()) {
        QKeychain::DeletePasswordJob job(m_service);
        job.setAutoDelete(false);
        job.setInsecureFallback(false);
        job.setKey(key);
        runToEnd(job);
        const TResult result = resultOf(job.error());
        // Deleting an entry that is not there already gives the result that was asked for.
        return result == TResult::NotFound ? TResult::Done : result;
    }
    QKeychain::WritePasswordJob job(m_service);
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);
    job.setTextData(secret);
    runToEnd(job);
    return resultOf(job.error());
}
