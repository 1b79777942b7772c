// A place for secrets outside the settings file: the desktop's secret store in the program, a
// stand-in in tests.
#pragma once

#include <QString>

class TSecretStore
{
  public:
    enum class TResult { Done, NotFound, Unavailable };

    virtual ~TSecretStore() = default;
    virtual TResult Read(const QString &key, QString &secret) = 0;
    // An empty secret removes the entry.
    virtual TResult Write(const QString &key, const QString &secret) = 0;
};
