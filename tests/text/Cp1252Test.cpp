/*
 * Checks the Windows-1252 conversions in both directions: bytes to Unicode lose nothing, while
 * Unicode to bytes puts a question mark for what does not fit.
 */
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp1252, EveryByteRoundTripsThroughUtf8AndUtf16)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // The text starts with a zero byte, so this also shows that the conversions go by length and
    // do not stop at a terminator.
    EXPECT_EQ(text::utf8ToCp1252(text::cp1252ToUtf8(all)), all);
    EXPECT_EQ(text::utf16ToCp1252(text::cp1252ToUtf16(all)), all);
}

TEST(Cp1252, HighBytesReadAsTheirCharactersAndUnassignedOnesAsC1Controls)
{
    EXPECT_EQ(text::cp1252ToUtf8("\x80\xE9\x8C\x9F"), "€éŒŸ");
    EXPECT_EQ(text::cp1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    EXPECT_EQ(text::cp1252ToUtf16("\x80\xE9"), u"€é");
}

TEST(Cp1252, WhatTheCodePageCannotHoldBecomesOneQuestionMarkEach)
{
    const struct { const char* what; std::string utf8; std::string ansi; } cases[] = {
        {"a CJK letter", "a\xE4\xB8\xAD" "b", "a?b"},
        {"a byte that is not UTF-8", "a\xFF" "b", "a?b"},
        {"a cut sequence before ASCII", "a\xE2\x82" "b", "a?b"},
        {"an overlong form, byte by byte", "\xC0\x80", "??"},
        {"a character beyond the BMP", "\xF0\x9F\x98\x80", "?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::utf8ToCp1252(c.utf8), c.ansi) << c.what;
    // The lone surrogate D83D gives one mark without swallowing the b after it; 4E2D gives the
    // other.
    EXPECT_EQ(text::utf16ToCp1252(u"a\xD83D" "b\x4E2D"), "a?b?");
}

} // namespace
