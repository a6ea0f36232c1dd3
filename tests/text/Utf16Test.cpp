/*
 * Checks UTF-16 against UTF-8 in both directions and against raw bytes in both byte orders.
 * Ill-formed input is still converted, with U+FFFD in place of each lone surrogate, and the
 * optional flag tells the caller about it.
 */
#include "text/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf16Decoding, ALoneSurrogateIsOneReplacementAndTheNextUnitReadsAfresh)
{
    const std::string R = "\xEF\xBF\xBD";
    const struct { const char* what; std::u16string units; std::string read; bool valid; } cases[] = {
        {"a pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80", true},
        {"a high surrogate at the end", u"a\xD83D", "a" + R, false},
        {"a high surrogate before a letter", u"\xD83D" "b", R + "b", false},
        {"two high surrogates, then the low", u"\xD83D\xD83D\xDE00", R + "\xF0\x9F\x98\x80", false},
        {"a low surrogate alone", u"\xDE00" "a", R + "a", false},
        {"a pair the wrong way round", u"\xDE00\xD83D", R + R, false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so a conversion that left the flag alone
        // would fail.
        bool ok = !c.valid;
        EXPECT_EQ(text::utf16ToUtf8(c.units, &ok), c.read) << c.what;
        EXPECT_EQ(ok, c.valid) << c.what;
    }
}

TEST(Utf16Decoding, Utf8RoundTripsThroughUtf16)
{
    const std::string text = "Mémoire € 日本 \xF0\x9F\x98\x80";
    bool ok = false;
    const std::u16string units = text::utf8ToUtf16(text, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(units, u"Mémoire € 日本 \xD83D\xDE00");
    EXPECT_EQ(text::utf16ToUtf8(units, &ok), text);
    EXPECT_TRUE(ok);

    // E2 82 lacks its third byte, so the flag, true from the call before, has to turn false.
    text::utf8ToUtf16("a\xE2\x82", &ok);
    EXPECT_FALSE(ok);
}

TEST(Utf16Bytes, UnitsComeInEitherByteOrderAndAnOddLastByteIsNoUnit)
{
    using text::ByteOrder;
    // The length is given because the literal holds a zero byte, at which a plain C string would
    // end.
    EXPECT_EQ(text::utf16FromBytes(std::string("a\0\xAC\x20", 4), ByteOrder::LittleEndian), u"a€");
    EXPECT_EQ(text::utf16FromBytes(std::string("\0a\x20\xAC", 4), ByteOrder::BigEndian), u"a€");
    EXPECT_EQ(text::utf16FromBytes(std::string("a\0b", 3), ByteOrder::LittleEndian), u"a");

    std::string little;
    std::string big;
    for (const char32_t c : {U'a', U'€', U'\U0001F600'}) {
        text::appendUtf16Bytes(little, c, ByteOrder::LittleEndian);
        text::appendUtf16Bytes(big, c, ByteOrder::BigEndian);
    }
    // U+1F600 less 0x10000 is F600: its top ten bits 3D give D83D and its low ten bits 200 give
    // DE00. Each unit has its own bytes swapped, but the high surrogate comes first in both
    // orders.
    EXPECT_EQ(little, std::string("a\0\xAC\x20\x3D\xD8\x00\xDE", 8));
    EXPECT_EQ(big, std::string("\0a\x20\xAC\xD8\x3D\xDE\x00", 8));
}

} // namespace
