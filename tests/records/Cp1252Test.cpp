/*
 * Checks the Windows-1252 conversions: fromCp1252 and toCp1252 on whole texts, cp1252Char and
 * cp1252Code on single characters, bytes that round trip, and characters that have no byte.
 */
#include "records/Cp1252.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// All 256 bytes must decode to 256 characters and encode back unchanged, so no two bytes share a
// character.
TEST(Cp1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int code = 0; code < 256; ++code)
        all.append(char(code));
    const QString text = fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), all);
    for (int code = 0; code < 256; ++code) {
        const QChar c = cp1252Char(static_cast<unsigned char>(code));
        ASSERT_TRUE(cp1252Code(c).has_value()) << code;
        EXPECT_EQ(*cp1252Code(c), code);
    }
}

TEST(Cp1252, CharactersOfTheCodePage) {
    struct Case {
        int code;
        char16_t character;
    };
    const Case cases[] = {
        {0x41, u'A'},      {0x7F, 0x007F},    {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A},
        {0x8A, 0x0160},    {0x8D, 0x008D},    {0x8F, 0x008F}, {0x90, 0x0090}, {0x93, 0x201C},
        {0x96, 0x2013},    {0x99, 0x2122},    {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0},
        {0xC9, u'\u00c9'}, {0xE9, u'\u00e9'}, {0xFF, 0x00FF},
    };
    // Each listed pair is checked both ways, byte to character and back.
    for (const Case& c : cases) {
        EXPECT_EQ(cp1252Char(static_cast<unsigned char>(c.code)), QChar(c.character)) << c.code;
        EXPECT_EQ(cp1252Code(QChar(c.character)), c.code) << c.code;
    }
}

// Characters with no byte give no code, and toCp1252 writes one '?' for each; a surrogate pair
// counts as one character, and so does a lone surrogate.
TEST(Cp1252, CharactersTheCodePageLacksBecomeQuestionMarks) {
    for (const char16_t missing : {char16_t(0x0080), char16_t(0x0085), char16_t(0x009F),
                                   char16_t(0x0100), char16_t(0x4E2D), char16_t(0xFFFD)})
        EXPECT_FALSE(cp1252Code(QChar(missing)).has_value()) << int(missing);

    EXPECT_EQ(toCp1252(u"a\u4e2d\u20ac"), QByteArray("a?\x80"));
    EXPECT_EQ(toCp1252(u"\U0001F697!"), QByteArray("?!")) << "a surrogate pair is one character";
    EXPECT_EQ(toCp1252(QStringView(u"\xD800x")), QByteArray("?x")) << "a lone surrogate";
}

} // namespace
} // namespace vantrel
