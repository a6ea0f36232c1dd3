/*
 * Checks the UTF-8 decoder from both sides: ill-formed bytes become U+FFFD by a fixed count, and
 * well-formed bytes come back as they were. Counting and cutting are then checked on a text that
 * mixes characters of one to four bytes.
 */
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string R = "\xEF\xBF\xBD"; // U+FFFD

// Each row: bytes, and what they read as. The replacements follow the maximal ill-formed
// subparts: the longest start of a well-formed sequence is one U+FFFD, a byte that starts
// none is one of its own, and the byte that broke a sequence is read afresh.
TEST(Utf8Decoding, IllFormedInputGivesOneReplacementPerMaximalSubpart)
{
    // The first row splits as 61, F1 80 80, E1 80, C2, 62, 80, 63, 80, BF, 64: three cut sequences
    // give three replacements before the b, then each stray continuation byte gives its own. Some
    // literals are split in two because a hex escape would take a following A or b as another
    // digit.
    const struct { const char* what; std::string bytes; std::string read; } cases[] = {
        {"the standard's own example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         "a" + R + R + R + "b" + R + "c" + R + R + "d"},
        {"a cut sequence, then ASCII", "\xE2\x82" "A", R + "A"},
        {"a cut sequence at the end", "a\xF0\x9F\x98", "a" + R},
        {"a lead byte, then another lead", "\xC3\xC3\xA9", R + "\xC3\xA9"},
        {"a stray continuation byte", "a\x80" "b", "a" + R + "b"},
        {"overlong two bytes: C0 and C1 start nothing", "\xC0\x80\xC1\xBF", R + R + R + R},
        {"overlong three bytes: E0 needs A0..BF next", "\xE0\x80\x80", R + R + R},
        {"overlong four bytes: F0 needs 90..BF next", "\xF0\x80\x80\x80", R + R + R + R},
        {"a surrogate: ED needs 80..9F next", "\xED\xA0\x80", R + R + R},
        {"past U+10FFFF: F4 needs 80..8F next", "\xF4\x90\x80\x80", R + R + R + R},
        {"F5 and above start nothing", "\xF5\x80\xFF", R + R + R},
        {"a good character after bad bytes is kept", "\xFF\xE2\x82\xAC", R + "\xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::wellFormedUtf8(c.bytes), c.read) << c.what;
        EXPECT_FALSE(text::isValidUtf8(c.bytes)) << c.what;
    }
}

TEST(Utf8Decoding, WellFormedInputReadsAsItIsUpToEachBoundary)
{
    // The rows stand at the edges where the sequence length changes, at both sides of the
    // surrogate gap (D7FF and E000) and at the last code point, 10FFFF.
    const struct { std::string bytes; char32_t c; } cases[] = {
        {"\x7F", 0x7F}, {"\xC2\x80", 0x80}, {"\xDF\xBF", 0x7FF}, {"\xE0\xA0\x80", 0x800},
        {"\xED\x9F\xBF", 0xD7FF}, {"\xEE\x80\x80", 0xE000}, {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x90\x80\x80", 0x10000}, {"\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const auto& c : cases) {
        std::size_t pos = 0;
        // False at the start, so decodeUtf8 has to set it; pos likewise has to move from 0 to the
        // end of the sequence.
        bool valid = false;
        EXPECT_EQ(text::decodeUtf8(c.bytes, pos, valid), c.c);
        EXPECT_TRUE(valid);
        EXPECT_EQ(pos, c.bytes.size());
        std::string written;
        text::appendUtf8(written, c.c);
        EXPECT_EQ(written, c.bytes);
        EXPECT_TRUE(text::isValidUtf8(c.bytes));
        EXPECT_EQ(text::wellFormedUtf8(c.bytes), c.bytes);
    }
}

TEST(Utf8Characters, CountAndCutGoByCharactersNotBytes)
{
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"; // a é € 😀 z
    EXPECT_EQ(text::characterCount(text), 5u);
    // The text has 1 + 2 + 3 + 4 + 1 = 11 bytes. A count of 4 keeps the first ten, and 9, more
    // than there are, gives the whole text.
    const struct { std::size_t count; std::string cut; } cases[] = {
        {0, ""}, {1, "a"}, {2, "a\xC3\xA9"}, {4, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"}, {5, text}, {9, text},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::leadingCharacters(text, c.count), c.cut) << c.count;
}

} // namespace
