/*
 * Checks the colour value: the byte order of its parts, the meaning of bit 31, the lookup of
 * system colours through a function passed in, and its printed form. The table function gives the
 * tests two known system colours and 0 for other indexes.
 */
#include "runtime/Color.h"

#include <gtest/gtest.h>

#include <sstream>

using runtime::Color;
using runtime::rgb;

namespace {

std::uint32_t table(int index)
{
    switch (index) {
    case 8: return 0x00112233;
    case 13: return 0x00D77800;
    default: return 0;
    }
}

TEST(Color, RedIsTheLowByteOfAnRgbValue)
{
    const Color color(0x00FF8040);
    EXPECT_EQ(color.red(), 0x40);
    EXPECT_EQ(color.green(), 0x80);
    EXPECT_EQ(color.blue(), 0xFF);
    EXPECT_EQ(rgb(0x40, 0x80, 0xFF), color);
    EXPECT_FALSE(color.isSystem());
}

TEST(Color, Bit31MakesAReferenceToTheSystemColourOfTheLow31Bits)
{
    const struct { std::uint32_t value; bool system; int index; } cases[] = {
        {0x80000008, true, 8}, {0x8000000D, true, 13}, {0x80000000, true, 0},
        {0xC0000008, true, 0x40000008}, {0x7FFFFFFF, false, 0x7FFFFFFF}, {0x00000008, false, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Color(c.value).isSystem(), c.system) << std::hex << c.value;
        // Bit 30 belongs to the index, and the index is masked out even when bit 31 is clear, so
        // 0x00000008 gives 8 without being a reference.
        EXPECT_EQ(Color(c.value).systemIndex(), c.index) << std::hex << c.value;
    }
    EXPECT_EQ(Color::system(13), Color(0x8000000D));
}

TEST(Color, ResolvingLooksUpReferencesAndKeepsEveryOtherValue)
{
    const struct { std::uint32_t value, resolved; } cases[] = {
        {0x8000000D, 0x00D77800}, {0x80000008, 0x00112233},
        {0x80000063, 0}, // an index the system does not have
        {0xC0000008, 0}, // index 0x40000008, not 8
        {0x00EA8847, 0x00EA8847}, {0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Color(c.value).resolved(table), Color(c.resolved)) << std::hex << c.value;
}

TEST(Color, PrintsAsItsEightHexDigits)
{
    std::ostringstream out;
    // The 42 shows that printing in hexadecimal does not leave the stream in that base.
    out << Color(0x8000000D) << ' ' << 42;
    EXPECT_EQ(out.str(), "0x8000000D 42");
}

} // namespace
