/*
 * Loads the automatic-update notification values and proxy values from the settings store in one
 * call, and writes them back through three separate saves. The notification flag, the start key
 * and the proxy group can each be stored without touching the other two. The key texts and section
 * names used here must match between each load and its save, or a saved value is never read back.
 */
#include "AutomaticUpdateSettings.h"

#include "SettingsTable.h"

using namespace SettingsSection;

TAutomaticUpdateSettings LoadAutomaticUpdateSettings(const TReg &store)
{
    // Starts from the struct's defaults (notification on, port 8080); each read then overwrites
    // its field.
    TAutomaticUpdateSettings s;
    s.UpdateNotification = ReadFlagSetting(store, UpdateNotification, QStringLiteral("UpdateNotification"));
    s.FirstTimeStartID = ReadTextSetting(store, UpdateNotification, QStringLiteral("FirstTimeStartID"));
    s.UseProxy = ReadFlagSetting(store, ProxySettings, QStringLiteral("USE"));
    s.ProxyAddress = ReadTextSetting(store, ProxySettings, QStringLiteral("ADDR"));
    s.ProxyPort = ReadIntegerSetting(store, ProxySettings, QStringLiteral("PORT"));
    s.ProxyUserName = ReadTextSetting(store, ProxySettings, QStringLiteral("UN"));
    return s;
}

void SaveUpdateNotification(const TReg &store, bool enabled)
{
    WriteFlagSetting(store, UpdateNotification, QStringLiteral("UpdateNotification"), enabled, false);
}

void SaveFirstTimeStartID(const TReg &store, const QString &startKey)
{
    WriteTextSetting(store, UpdateNotification, QStringLiteral("FirstTimeStartID"), startKey, false);
}

// Writes all four proxy values together, so a caller changes one of them by passing a full
// settings struct, normally one from LoadAutomaticUpdateSettings.
void SaveProxySettings(const TReg &store, const TAutomaticUpdateSettings &settings)
{
    WriteFlagSetting(store, ProxySettings, QStringLiteral("USE"), settings.UseProxy, false);
    WriteTextSetting(store, ProxySettings, QStringLiteral("ADDR"), settings.ProxyAddress, false);
    WriteIntegerSetting(store, ProxySettings, QStringLiteral("PORT"), settings.ProxyPort, false);
    WriteTextSetting(store, ProxySettings, QStringLiteral("UN"), settings.ProxyUserName, false);
}
