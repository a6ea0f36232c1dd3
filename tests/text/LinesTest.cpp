/*
 * Checks the helpers that take text apart: trimming by a given set of blanks, splitting at line
 * feeds and reading one hexadecimal digit.
 */
#include "text/Lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Lines, TrimDropsTheGivenBlanksAtBothEndsOnly)
{
    // The set decides what goes: "a\r" keeps its CR under kSpaceAndTab, while " a \r" loses it
    // under kLineBlanks.
    const struct { std::string_view in, blanks, out; } cases[] = {
        {"  a b \t", text::kSpaceAndTab, "a b"},
        {"\t\t", text::kSpaceAndTab, ""},
        {"", text::kSpaceAndTab, ""},
        {"a\r", text::kSpaceAndTab, "a\r"},
        {" a \r", text::kLineBlanks, "a"},
        {"x", text::kLineBlanks, "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::trim(c.in, c.blanks), c.out) << c.in;
    EXPECT_EQ(text::trimLeft("  a  "), "a  ");
    EXPECT_EQ(text::trimRight("  a  "), "  a");
}

TEST(Lines, EachLineComesWithoutItsLineFeed)
{
    // A line feed ends a line and does not open another: "a\nb\n" gives two lines, as "a\nb" does,
    // and an empty text gives none. A CR stays with its line.
    const struct { std::string_view in; std::vector<std::string_view> lines; } cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"\n\nc", {"", "", "c"}},
        {"a\r\n", {"a\r"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string_view> lines;
        text::forEachLine(c.in, [&](std::string_view line) { lines.push_back(line); });
        EXPECT_EQ(lines, c.lines) << c.in;
    }
}

TEST(Lines, HexDigitsOfEitherCase)
{
    // '/' stands just before '0' in ASCII and 'g' just after 'f', so an off-by-one range would
    // show here.
    const struct { char c; int value; } cases[] = {
        {'0', 0}, {'9', 9}, {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15}, {'g', -1}, {'G', -1}, {' ', -1}, {'/', -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::hexDigit(c.c), c.value) << c.c;
}

} // namespace
