// The update information file: the version on offer, what is new in it and the files it brings,
// each with its size and SHA-256. It is signed as a whole (see UpdateSignature.h), so a file's
// checksum here is as trustworthy as the signature.
//
//   [Update]
//   Format=1
//   Version=2.0.0.4
//   [Files]
//   <sha256 in hex> <size in bytes> <x for an executable, - otherwise> <name inside the program folder>
//   [WhatsNew]
//   free text to the end of the file
//
// UTF-8, lines end with LF (a CR before it is dropped). The file is refused as a whole when a line
// is not understood, a name is not safe (UpdateFileNames.h) or named twice, or it lists no file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct TUpdateFile {
    QString Name;      // relative to the program folder, "/" between parts
    QByteArray Sha256; // 32 raw bytes
    qint64 Size = 0;
    bool Executable = false;
};

struct TUpdateInformation {
    QString Version;
    QString WhatsNew;
    std::vector<TUpdateFile> Files;

    QStringList FileNames() const;
    const TUpdateFile *FindFile(const QString &name) const;
};

// False with the reason in `error` when the text is not a usable information file; `information`
// is then left as it was.
bool ParseUpdateInformation(const QByteArray &text, TUpdateInformation &information, QString &error);

// The file text of `information`, as ParseUpdateInformation reads it back.
QByteArray FormatUpdateInformation(const TUpdateInformation &information);
