#include <gtest/gtest.h>

#include <string>

#include "files/text_codec.h"

namespace stavrex {
namespace {

TEST(TextCodec, Windows1252RoundTripsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string utf8 = DecodeWindows1252(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    bool replaced = false;
    EXPECT_EQ(EncodeWindows1252(utf8, &replaced), all);
    EXPECT_FALSE(replaced);
}

TEST(TextCodec, KnownCharacters) {
    EXPECT_EQ(DecodeWindows1252("S\xF8yle 1"), "S\xC3\xB8yle 1");
    EXPECT_EQ(DecodeWindows1252("\x80"), "\xE2\x82\xAC");  // euro sign
    EXPECT_EQ(DecodeWindows1252("\x9C"), "\xC5\x93");      // oe ligature
    EXPECT_EQ(EncodeWindows1252("\xC3\x86\xC3\x98\xC3\x85"), "\xC6\xD8\xC5");
}

TEST(TextCodec, UnencodableCharactersBecomeQuestionMarks) {
    struct Case {
        const char* utf8;
        const char* expected;
    };
    const Case cases[] = {
        {"\xCE\xB1=1", "?=1"},               // Greek alpha
        {"\xE4\xB8\xAD\xE6\x96\x87", "??"},  // two CJK characters
        {"\xF0\x9F\x98\x80x", "?x"},         // an emoji
        {"a\xFF"
         "b",
         "a?b"},        // not UTF-8 at all
        {"\xC3", "?"},  // cut sequence
    };
    for (const Case& c : cases) {
        bool replaced = false;
        EXPECT_EQ(EncodeWindows1252(c.utf8, &replaced), c.expected) << c.utf8;
        EXPECT_TRUE(replaced) << c.utf8;
    }
}

TEST(TextCodec, DecodeTextPrefersValidUtf8) {
    TextEncoding enc = TextEncoding::Windows1252;
    EXPECT_EQ(DecodeText("S\xC3\xB8yle", &enc), "S\xC3\xB8yle");
    EXPECT_EQ(enc, TextEncoding::Utf8);
    EXPECT_EQ(DecodeText("S\xF8yle", &enc), "S\xC3\xB8yle");
    EXPECT_EQ(enc, TextEncoding::Windows1252);
    // Overlong forms and surrogates are not valid UTF-8.
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));
    EXPECT_TRUE(IsValidUtf8(""));
}

}  // namespace
}  // namespace stavrex
