/*
 * Converts between Windows-1252 bytes and QString through one 32-entry table covering the bytes
 * 0x80..0x9F; every other byte is the character of the same number. Decoding is one lookup per
 * byte, while encoding checks the direct ranges first and otherwise searches the table for the
 * character's value, writing '?' when it is not there.
 */
#include "Cp1252.h"

namespace
{

// Characters of the bytes 0x80..0x9F; the undefined bytes map to the C1 control of the same number.
constexpr char16_t HighControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int encodeChar(char16_t c)
{
    // Below 0x80 and from 0xA0 to 0xFF a character is its own byte; any character of 0x80..0x9F or
    // above 0xFF has a byte only through the table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (HighControlRange[i] == c) return 0x80 + i;
    // -1 for any character the table lacks, including each half of a surrogate pair.
    return -1;
}

} // namespace

QString DecodeCp1252(QByteArrayView bytes)
{
    // One character per byte, so the size is known in advance and the loop writes every slot; an
    // empty view gives an empty string.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar(u >= 0x80 && u < 0xA0 ? HighControlRange[u - 0x80] : char16_t(u));
    }
    return text;
}

QByteArray EncodeCp1252(const QString &text, bool *lossless)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool allMapped = true;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const int b = encodeChar(c.unicode());
        if (b >= 0) {
            bytes.append(static_cast<char>(b));
            continue;
        }
        allMapped = false;
        bytes.append('?');
        // A valid pair stands for one character, so its low half is skipped and one '?' is
        // written; a lone surrogate gets its own '?'.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) ++i;
    }
    if (lossless) *lossless = allMapped;
    return bytes;
}
