// Windows-1252, the 8-bit code page of the program's text data files (drive catalog, project files).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Every byte decodes to one character. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) decode to the control characters of the same number, as Windows does, so that
// decoding and encoding again gives back the original bytes.
QString DecodeCp1252(QByteArrayView bytes);

// A character the code page cannot hold becomes '?' (one per character, also for a surrogate pair);
// `lossless`, when given, tells whether no such character was met.
QByteArray EncodeCp1252(const QString &text, bool *lossless = nullptr);
