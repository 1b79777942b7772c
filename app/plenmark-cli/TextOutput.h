// Text for a terminal: every character of a value, none of them able to drive the terminal.
#pragma once

#include <QString>
#include <QStringView>

#include <cstdio>

// The text with its control characters (C0, DEL and C1, a NUL included) shown as "\xHH", so that a
// name or a title read from a file prints whole and a terminal escape code in it stays inert.
QString PrintableText(const QString &text);
// The length of the printable text, without making it.
qsizetype PrintableLength(QStringView text);

// Writes every byte of the text (in the local 8-bit encoding; a NUL does not end it). False when
// the stream refused a byte.
bool WriteText(std::FILE *stream, const QString &text);

// Text going to a stream in the local 8-bit encoding a piece at a time: a text read from a file
// may be as long as the file, and is neither copied whole nor converted whole. The bytes are those
// of WriteText on all the pieces joined.
class TTextWriter
{
  public:
    explicit TTextWriter(std::FILE *stream);
    TTextWriter(const TTextWriter &) = delete;
    TTextWriter &operator=(const TTextWriter &) = delete;

    void Write(QStringView text);
    void Write(QChar c) { Write(QStringView(&c, 1)); }
    // The text as PrintableText shows it.
    void WritePrintable(QStringView text);
    void WriteSpaces(qsizetype count);

    // Writes what is left. False when any write to the stream failed: the text is not whole.
    bool Finish();

  private:
    void convert(bool all);

    std::FILE *m_stream;
    QString m_pending; // not yet converted; never much longer than a piece
    bool m_failed = false;
};
