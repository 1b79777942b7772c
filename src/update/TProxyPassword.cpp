/*
 * Keeps the proxy password in memory and mirrors it to a secret store under a key built from the
 * settings path, recording whether the store answered.
 */
#include "TProxyPassword.h"

#include "SettingsTable.h"
#include "TSecretStore.h"

TProxyPassword::TProxyPassword(TSecretStore &store) : m_store(store)
{
}

QString TProxyPassword::KeyName(const QString &settingsPath)
{
    return settingsPath + QLatin1Char('\\') + SettingsSection::ProxySettings + QStringLiteral("\\PW");
}

void TProxyPassword::Load(const QString &settingsPath)
{
    QString stored;
    switch (m_store.Read(KeyName(settingsPath), stored)) {
    case TSecretStore::TResult::Done:
        m_value = stored;
        m_memoryOnly = false;
        break;
    case TSecretStore::TResult::NotFound:
        // NotFound keeps any value already held in memory rather than clearing it.
        m_memoryOnly = false;
        break;
    case TSecretStore::TResult::Unavailable:
        m_memoryOnly = true;
        break;
    }
}

bool TProxyPassword::Save(const QString &settingsPath, const QString &password)
{
    m_value = password;
    // Only Unavailable counts as memory-only; a NotFound from some other store, for example on
    // deleting an absent entry, does not.
    m_memoryOnly = m_store.Write(KeyName(settingsPath), password) == TSecretStore::TResult::Unavailable;
    return !m_memoryOnly;
}
