#include "Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteDecodesToOneCharacterAndEncodesBack)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = DecodeCp1252(all);
    ASSERT_EQ(text.size(), 256);
    bool lossless = false;
    EXPECT_EQ(EncodeCp1252(text, &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(Cp1252, MapsTheWindowsRange)
{
    const struct {
        unsigned char Byte;
        char16_t Char;
    } cases[] = {
        {0x41, u'A'},
        {0x80, 0x20AC},
        {0x85, 0x2026},
        {0x8A, 0x0160},
        {0x96, 0x2013},
        {0x99, 0x2122},
        {0x9F, 0x0178},
        {0xA3, 0x00A3},
        {0xE9, 0x00E9},
        {0xFF, 0x00FF},
        {0x81, 0x0081}, // undefined in the
                        // code page: kept as
                        // the control of the
                        // same number
        {0x9D, 0x009D},
    };
    for (const auto &c : cases) {
        const char byte = static_cast<char>(c.Byte);
        EXPECT_EQ(DecodeCp1252(QByteArrayView(&byte, 1)), QString(QChar(c.Char))) << int(c.Byte);
        EXPECT_EQ(EncodeCp1252(QString(QChar(c.Char))), QByteArray(1, byte)) << int(c.Byte);
    }
}

TEST(Cp1252, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    bool lossless = true;
    // U+0100 is not in the code page, nor is U+0080 (0x80 is the euro sign), nor the emoji pair.
    const QString text = QStringLiteral("a\u0100b\u0080c") + QString::fromUtf8("\xF0\x9F\x98\x80") + "d";
    EXPECT_EQ(EncodeCp1252(text, &lossless), QByteArray("a?b?c?d"));
    EXPECT_FALSE(lossless);
    EXPECT_EQ(EncodeCp1252(QString(QChar(0xD800)) + "x"), QByteArray("?x")); // a lone surrogate
    EXPECT_EQ(EncodeCp1252(QString(), &lossless), QByteArray());
    EXPECT_TRUE(lossless);
}
