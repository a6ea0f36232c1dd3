/*
 * Checks how a font is turned into one line of text for saving and read back. The text holds six
 * comma-separated fields: face, size, weight, then italic, underline and strikeout. Reading
 * returns an empty optional for damaged text, so a caller can tell it from a valid font.
 */
#include "progressbar/BarPersistence.h"

#include <gtest/gtest.h>

using namespace progressbar;

namespace {

TEST(ProgressBarPersistence, DefaultFontIsArial825)
{
    const FontDescription font = defaultFont();
    EXPECT_EQ(font.face, "Arial");
    EXPECT_DOUBLE_EQ(font.points, 8.25);
    EXPECT_EQ(font.weight, 400);
    EXPECT_FALSE(font.italic || font.underline || font.strikeout);
}

TEST(ProgressBarPersistence, FontTextRoundTrips)
{
    FontDescription font;
    font.face = "Liberation Serif";
    font.points = 10.5;
    font.weight = 700;
    font.italic = true;
    font.strikeout = true;
    // Flags are written as -1 for true and 0 for false. Weight 700 survives the trip unchanged,
    // which the equality check below needs.
    EXPECT_EQ(fontToText(font), "Liberation Serif,10.5,700,-1,0,-1");
    const auto back = fontFromText(fontToText(font));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, font);
}

TEST(ProgressBarPersistence, FontTextWritesSizesShortAndWeightsAsNormalOrBold)
{
    FontDescription font = defaultFont();
    EXPECT_EQ(fontToText(font), "Arial,8.25,400,0,0,0");
    font.points = 1.0 / 3;
    // Weights from 600 up are written as 700 and lower ones as 400, so 600 comes out bold and 500
    // normal. Sizes keep at most six significant digits.
    font.weight = 600;
    EXPECT_EQ(fontToText(font), "Arial,0.333333,700,0,0,0");
    font.points = 12;
    font.weight = 500;
    EXPECT_EQ(fontToText(font), "Arial,12,400,0,0,0");
}

TEST(ProgressBarPersistence, FontTextReadsWeightsAndFlagsAsSaved)
{
    const auto saved = fontFromText("Arial,8.25,0,0,0,0");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->face, "Arial");
    EXPECT_DOUBLE_EQ(saved->points, 8.25);
    EXPECT_EQ(saved->weight, 400);
    EXPECT_EQ(fontFromText("Arial,9,600,1,0,0")->weight, 700);
    EXPECT_EQ(fontFromText("Arial,9,599,0,0,0")->weight, 400);
    EXPECT_TRUE(fontFromText("Arial,9,400,1,0,0")->italic);
    EXPECT_TRUE(fontFromText("Arial,9,400,0,3,0")->underline);
    // A face may contain commas itself, so the five fields after it have to be counted from the
    // end of the text.
    EXPECT_EQ(fontFromText("Face, with comma,9,400,0,0,0")->face, "Face, with comma");
    // Blanks around fields and a leading plus sign are accepted.
    EXPECT_EQ(fontFromText(" Arial , +9 ,400, 0,0,-1")->face, "Arial");
    EXPECT_DOUBLE_EQ(fontFromText(" Arial , +9 ,400, 0,0,-1")->points, 9);
}

TEST(ProgressBarPersistence, DamagedFontTextIsRefused)
{
    // One bad field refuses the whole font rather than giving a partly filled one. The rows cover
    // missing fields, an empty face or flag, sizes that are zero, negative, too large or not a
    // number, trailing characters, and a weight too big for a 32-bit int.
    for (const char* text : {"", "Arial", "Arial,8.25", ",8.25,400,0,0,0", "Arial,big,400,0,0,0", "Arial,0,400,0,0,0",
                             "Arial,-3,400,0,0,0", "Arial,99999,400,0,0,0", "Arial,8.25,heavy,0,0,0",
                             "Arial,8.25,400,0,x,0", "Arial,8.25x,400,0,0,0", "Arial,nan,400,0,0,0",
                             "Arial,8.25,99999999999,0,0,0", "Arial,8.25,400,,0,0"})
        EXPECT_FALSE(fontFromText(text).has_value()) << '"' << text << '"';
}

} // namespace
