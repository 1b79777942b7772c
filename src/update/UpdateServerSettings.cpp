/*
 * Supplies the update server's address and login and the public key from values built into the
 * program; the settings store can override each login value on its own, each key being read with
 * the built-in value as its default. Whether this is a package build is fixed at compile time.
 */
#include "UpdateServerSettings.h"

#include "TReg.h"

TUpdateServerSettings BuiltInUpdateServerSettings()
{
    return {QStringLiteral(PLENMARK_UPDATE_ADDRESS), QStringLiteral(PLENMARK_UPDATE_USER),
            QStringLiteral(PLENMARK_UPDATE_PASSWORD)};
}

TUpdateServerSettings LoadUpdateServerSettings(const TReg &store)
{
    const TUpdateServerSettings builtIn = BuiltInUpdateServerSettings();
    using SettingsSection::UpdateServer;
    return {store.ReadString(UpdateServer, QStringLiteral("URL"), builtIn.Address),
            store.ReadString(UpdateServer, QStringLiteral("UN"), builtIn.UserName),
            store.ReadString(UpdateServer, QStringLiteral("PW"), builtIn.Password)};
}

QByteArray BuiltInUpdatePublicKey()
{
    return QByteArray::fromBase64(QByteArrayLiteral(PLENMARK_UPDATE_PUBLIC_KEY));
}

bool PackageManagedBuild()
{
#ifdef PLENMARK_PACKAGE_BUILD
    return true;
#else
    return false;
#endif
}
