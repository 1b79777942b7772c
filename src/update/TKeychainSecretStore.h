// The desktop's secret store (through qtkeychain: the Secret Service of GNOME or KWallet). Each
// operation waits for its answer, keeping the window responsive meanwhile. Where no secret store
// runs, every operation answers Unavailable; nothing is ever written to a file instead.
#pragma once

#include "TSecretStore.h"

class TKeychainSecretStore : public TSecretStore
{
  public:
    explicit TKeychainSecretStore(const QString &service);

    TResult Read(const QString &key, QString &secret) override;
    TResult Write(const QString &key, const QString &secret) override;

  private:
    QString m_service;
};
