// The proxy password of the automatic update. It lives in the secret store under the name of the
// setting it stands for (AutomaticUpdate\ProxySettings\PW of the program's settings path) and
// never in the settings file; where no secret store runs it is kept only while the program runs.
#pragma once

#include <QString>

class TSecretStore;

class TProxyPassword
{
  public:
    // `store` outlives this object.
    explicit TProxyPassword(TSecretStore &store);

    // The name the password has in the secret store.
    static QString KeyName(const QString &settingsPath);

    // Takes the stored password (when the store has one); a password kept in memory stays.
    void Load(const QString &settingsPath);
    // Keeps the password and stores it; false when no secret store answered, the password is then
    // kept only in memory.
    bool Save(const QString &settingsPath, const QString &password);

    QString Value() const { return m_value; }
    // No secret store answered at the last load or save.
    bool MemoryOnly() const { return m_memoryOnly; }

  private:
    TSecretStore &m_store;
    QString m_value;
    bool m_memoryOnly = false;
};
