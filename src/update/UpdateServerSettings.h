// Where the update information file lies and what the server asks for, with the values built into
// the program; the settings store may name others (section AutomaticUpdate\Server: URL, UN, PW),
// which is how a test or a company mirror points the program elsewhere.
#pragma once

#include <QByteArray>
#include <QString>

class TReg;

struct TUpdateServerSettings {
    QString Address; // of the update information file
    QString UserName;
    QString Password;
};

namespace SettingsSection
{
inline const QString UpdateServer = QStringLiteral("AutomaticUpdate\\Server");
}

TUpdateServerSettings BuiltInUpdateServerSettings();
TUpdateServerSettings LoadUpdateServerSettings(const TReg &store);

// The public key (32 raw bytes) that the information files of our releases are signed for.
QByteArray BuiltInUpdatePublicKey();

// True in the build for a distribution package (the build option PLENMARK_PACKAGE_BUILD): the
// package manager owns the program's files, so the automatic update only tells the user about a
// newer version and never installs one.
bool PackageManagedBuild();
