// Text for a terminal: every character of a value, none of them able to drive the terminal.
#pragma once

#include <QString>

#include <cstdio>

// The text with its control characters (C0, DEL and C1, a NUL included) shown as "\xHH", so that a
// name or a title read from a file prints whole and a terminal escape code in it stays inert.
QString PrintableText(const QString &text);

// Writes every byte of the text (in the local 8-bit encoding; a NUL does not end it). False when
// the stream refused a byte.
bool WriteText(std::FILE *stream, const QString &text);
