/*
 * Checks the Windows-1252 conversion both ways: every byte decodes to one character and encodes
 * back to the same byte. A character the code page cannot hold is encoded as "?", which is
 * reported through the optional flag and by RepresentableWindows1252.
 */
#include "core/platform/cp1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, EveryByteRoundTrips)
{
    QByteArray tous;
    for (int b = 0; b < 256; ++b)
        tous.append(static_cast<char>(b));
    const QString texte = DecodeWindows1252(tous);
    ASSERT_EQ(texte.size(), 256);
    // The flag starts true so that the test shows the encoder clearing it when nothing is lost.
    bool perte = true;
    EXPECT_EQ(EncodeWindows1252(texte, &perte), tous);
    EXPECT_FALSE(perte);
    EXPECT_TRUE(RepresentableWindows1252(texte));
}

TEST(Windows1252, MapsTheUpperControlRangeToItsCharacters)
{
    // Most bytes from 0x80 to 0x9F decode to other characters; the ones listed with the same
    // value, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, keep their own code point. The last four pairs check
    // the range outside it.
    const struct { unsigned char octet; char16_t car; } cas[] = {
        {0x80, 0x20AC}, {0x85, 0x2026}, {0x87, 0x2021}, {0x8C, 0x0152}, {0x99, 0x2122}, {0x9F, 0x0178},
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
        {0xA4, 0x00A4}, {0xB7, 0x00B7}, {0xE9, 0x00E9}, {0x41, 0x0041},
    };
    for (const auto& c : cas) {
        // Each pair is checked both ways: the byte decodes to the character, and the character
        // encodes back to the byte.
        EXPECT_EQ(DecodeWindows1252(QByteArray(1, static_cast<char>(c.octet))), QString(QChar(c.car)))
            << int(c.octet);
        EXPECT_EQ(EncodeWindows1252(QString(QChar(c.car))), QByteArray(1, static_cast<char>(c.octet)))
            << int(c.octet);
    }
}

TEST(Windows1252, ReportsCharactersItCannotHold)
{
    // The flag starts false here, so the true value comes from the encoder.
    bool perte = false;
    // Ω (U+03A9) and an emoji outside the basic plane: each becomes one "?".
    EXPECT_EQ(EncodeWindows1252(QString::fromUtf8("a\u03A9b\U0001F600c"), &perte), QByteArray("a?b?c"));
    EXPECT_TRUE(perte);
    EXPECT_FALSE(RepresentableWindows1252(QString::fromUtf8("\u03A9")));
    // Latin-1 positions whose code-page byte holds another character.
    EXPECT_FALSE(RepresentableWindows1252(QString(QChar(0x0080))));
}
