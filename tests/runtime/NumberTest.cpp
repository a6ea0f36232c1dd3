/*
 * Checks the number helpers: rounding halves to even, conversion to 32 bits with an overflow
 * error, two text formats with their reader, and twips to pixels. Two rounding rules live side by
 * side: the whole-number conversions take halves to the even neighbour, the text formats take them
 * away from zero. The separator is passed in, and text is read with the one it was written with.
 */
#include "runtime/NumberFormat.h"
#include "runtime/Rounding.h"
#include "runtime/RunTimeError.h"
#include "runtime/Twips.h"

#include <gtest/gtest.h>

#include <limits>

using namespace runtime;

TEST(Rounding, TiesGoToTheEvenNeighbour)
{
    const struct { double in, out; } cases[] = {
        {12.5, 12}, {13.5, 14}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
        {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {39.0625, 39}, {104.0, 104}, {8.5, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(Rounding, ConversionToInt32RaisesOverflowOutsideTheRange)
{
    // Rounding comes before the range check: 2147483647.4 becomes the largest value and fits,
    // while 2147483647.6 becomes 2147483648 and does not.
    EXPECT_EQ(toInt32(2147483647.4), 2147483647);
    EXPECT_EQ(toInt32(-2147483648.0), std::numeric_limits<std::int32_t>::min());
    for (double bad : {2147483647.6, -2147483649.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        try {
            toInt32(bad);
            FAIL() << bad;
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code(), RunTimeError::Overflow);
        }
    }
}

TEST(NumberFormat, WholeFormatRoundsHalvesAwayFromZero)
{
    // 2.5 gives 3 here but 2 in the even rounding. -0.4 loses its sign with its digits, and
    // 25769803776 shows that the format is not bound to 32 bits.
    const struct { double in; const char* out; } cases[] = {
        {512.488, "512"}, {0.5, "1"}, {1.5, "2"}, {2.5, "3"}, {-2.5, "-3"}, {0, "0"},
        {0.4, "0"}, {-0.4, "0"}, {24577.0, "24577"}, {25769803776.0, "25769803776"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatWhole(c.in), c.out) << c.in;
}

TEST(NumberFormat, TwoDecimalFormatDropsZerosButKeepsTheSeparator)
{
    // A whole part of zero is dropped as well, so 0.5 gives .5; a carry can lengthen the whole
    // part, as 9.999 becomes 10 with the separator kept.
    const struct { double in; const char* sep; const char* out; } cases[] = {
        {336.334336, ".", "336.33"},
        {412.5, ".", "412.5"},
        {200, ".", "200."},
        {0.5, ".", ".5"},
        {536334336, ".", "536334336."},
        {336.334336, ",", "336,33"},
        {200, ",", "200,"},
        {0.9, ",", ",9"},
        {1.005, ".", "1.01"},     // decimal rounding, not binary
        {0.125, ".", ".13"},
        {9.999, ".", "10."},
        {99.995, ".", "100."},
        {0.001, ".", "."},        // rounds to nothing on either side
        {-336.334336, ".", "-336.33"},
        {-0.001, ".", "."},
        {25769803776.0, ".", "25769803776."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatTwoDecimals(c.in, c.sep), c.out) << c.in << " with " << c.sep;
}

TEST(NumberFormat, ReadsBackInTheSameLocale)
{
    const struct { const char* text; const char* sep; double value; } good[] = {
        {"200.", ".", 200}, {".5", ".", 0.5}, {"336.33", ".", 336.33}, {"200,", ",", 200},
        {",5", ",", 0.5}, {"512", ",", 512}, {" 45", ".", 45}, {"-3.25", ".", -3.25},
        {"+7", ".", 7}, {"25769803776.", ".", 25769803776.0},
    };
    for (const auto& c : good) {
        const auto v = parseNumber(c.text, c.sep);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
    // A lone separator, which the format gives for 0.001, is not a number. The text 200. is
    // refused under a comma because the point is then a foreign character.
    const struct { const char* text; const char* sep; } bad[] = {
        {"", "."}, {"   ", "."}, {".", "."}, {",", ","}, {"-", "."}, {"abc", "."},
        {"12a", "."}, {"200.", ","}, {"1.2.3", "."}, {"1e5", "."}, {"0x10", "."},
    };
    for (const auto& c : bad)
        EXPECT_FALSE(parseNumber(c.text, c.sep).has_value()) << '"' << c.text << '"';
}

TEST(NumberFormat, ReadingANonNumberRaisesTypeMismatch)
{
    try {
        readNumber("", ".");
        FAIL();
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), RunTimeError::TypeMismatch);
    }
}

TEST(Twips, FifteenTwipsMakeOnePixel)
{
    EXPECT_EQ(twipsToPixelsRounded(7740), 516);
    EXPECT_EQ(twipsToPixelsRounded(4920), 328);
    EXPECT_EQ(twipsToPixelsRounded(7755), 517);
    EXPECT_EQ(twipsToPixelsRounded(22.5), 2); // 1.5 px, half to even
    // The plain conversion keeps the fraction: 1192.5 / 15 = 79.5.
    EXPECT_DOUBLE_EQ(twipsToPixels(1192.5), 79.5);
    EXPECT_DOUBLE_EQ(pixelsToTwips(334), 5010);
}
