// The automatic update's values in the settings store (sections AutomaticUpdate\UpdateNotification
// and AutomaticUpdate\ProxySettings). The proxy password is not among them: it is kept apart so
// that it never lies in the settings file as typed.
#pragma once

#include "TReg.h"

struct TAutomaticUpdateSettings {
    bool UpdateNotification = true; // check for updates at start-up
    QString FirstTimeStartID;       // start key of the update choice already made
    bool UseProxy = false;
    QString ProxyAddress;
    qint32 ProxyPort = 8080;
    QString ProxyUserName;
};

TAutomaticUpdateSettings LoadAutomaticUpdateSettings(const TReg &store);
void SaveUpdateNotification(const TReg &store, bool enabled);
void SaveFirstTimeStartID(const TReg &store, const QString &startKey);
// USE, ADDR, PORT and UN.
void SaveProxySettings(const TReg &store, const TAutomaticUpdateSettings &settings);
