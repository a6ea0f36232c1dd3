/*
 * Checks the free line, box and gradient functions against exact pixel values. A test takes a
 * fresh white surface from the fixture, draws on it, then reads pixels back singly or as a picture
 * of symbols. The surface's colour table knows index 13 alone, so a system colour that resolves
 * shows up as kHighlight. Gradient colours are passed as variables because the function writes the
 * resolved values back into them.
 */
#include "PixelGrid.h"
#include "progressbar/ColorMath.h"
#include "progressbar/Primitives.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace progressbar;
using pixeltest::filledSurface;
using pixeltest::grid;
using runtime::rgb;
using ::testing::ElementsAre;

namespace {

constexpr Color kPaper = kWhite;
// Red sits in the low byte of a colour value, so 0x0000FF equals rgb(255, 0, 0).
constexpr Color kRed(0x0000FF);
constexpr Color kHighlight(0x00D77800);

class ProgressBarPrimitives : public ::testing::Test {
protected:
    RasterSurface surface(int width, int height) const
    {
        return filledSurface(width, height, kPaper, pixeltest::systemColors({{13, kHighlight.value()}}));
    }
};

TEST_F(ProgressBarPrimitives, DrawLineGoesUpToButNotIncludingItsEndPoint)
{
    RasterSurface s = surface(8, 12);
    DrawLine(5, 2, 5, 10, s, kRed);
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(s.pixel(5, y), y >= 2 && y < 10 ? kRed : kPaper) << "y = " << y;
}

TEST_F(ProgressBarPrimitives, DrawLineAndFillBoxResolveSystemColours)
{
    RasterSurface s = surface(4, 4);
    DrawLine(0, 0, 4, 0, s, Color::system(13));
    FillBox({0, 2, 4, 4}, Color::system(13), s);
    EXPECT_EQ(s.pixel(3, 0), kHighlight);
    EXPECT_EQ(s.pixel(3, 3), kHighlight);
    EXPECT_EQ(s.pixel(3, 1), kPaper);
}

TEST_F(ProgressBarPrimitives, FrameBoxFramesTheOutermostPixels)
{
    RasterSurface s = surface(5, 4);
    FrameBox({0, 0, 5, 4}, kBlack, s);
    EXPECT_THAT(grid(s, {{kBlack, '#'}, {kPaper, '.'}}), ElementsAre("#####", "#...#", "#...#", "#####"));
}

TEST_F(ProgressBarPrimitives, VerticalGradientDrawsNPlusOneLinesSteppingRight)
{
    RasterSurface s = surface(12, 6);
    Color first = kBlack;
    Color last = rgb(200, 0, 0);
    bool vertical = true;
    // In the vertical direction the third number counts steps and the fourth is the end of the
    // lines, which is left out. Four steps from x = 4 give five lines, x = 4 .. 8, over y = 1 ..
    // 4. Red grows by 200 / 4 = 50 a line, so x = 6 is rgb(100, 0, 0).
    DrawGradient(first, last, 4, 1, 4, 5, s, vertical);
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 6; ++y) {
            const bool drawn = x >= 4 && x <= 8 && y >= 1 && y < 5;
            EXPECT_EQ(s.pixel(x, y), drawn ? rgb(50 * (x - 4), 0, 0) : kPaper) << x << ", " << y;
        }
    EXPECT_TRUE(vertical);
}

TEST_F(ProgressBarPrimitives, HorizontalGradientMatchesTheWorkedExample)
{
    RasterSurface s = surface(6, 10);
    Color first = LightenColor(kRed, 150);
    Color last = kRed;
    bool vertical = false;
    // Here the fourth number counts the steps and the third is the excluded end x. Six steps from
    // y = 2 give seven lines, y = 2 .. 8, and green and blue fall by 150 / 6 = 25 a line.
    DrawGradient(first, last, 1, 2, 5, 6, s, vertical);
    const int greenBlue[] = {150, 125, 100, 75, 50, 25, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(s.pixel(1, 2 + i), rgb(255, greenBlue[i], greenBlue[i])) << "line " << i;
        EXPECT_EQ(s.pixel(4, 2 + i), rgb(255, greenBlue[i], greenBlue[i])) << "line " << i;
        EXPECT_EQ(s.pixel(5, 2 + i), kPaper) << "end point of line " << i;
    }
    EXPECT_EQ(s.pixel(1, 9), kPaper);
}

TEST_F(ProgressBarPrimitives, HorizontalGradientLinesRunLeftwardsWhenTheEndLiesLeft)
{
    RasterSurface s = surface(8, 3);
    Color first = kBlack;
    Color last = kBlack;
    bool vertical = false;
    DrawGradient(first, last, 6, 1, 2, 0, s, vertical);
    EXPECT_THAT(grid(s, {{kBlack, '#'}, {kPaper, '.'}}), ElementsAre("........", "...####.", "........"));
}

TEST_F(ProgressBarPrimitives, GradientOfZeroStepsIsOneLineInTheEndColour)
{
    RasterSurface s = surface(6, 4);
    Color first = kRed;
    Color last(0x00FF00);
    bool vertical = true;
    // The lone line takes the first colour passed; the green second colour would show as '?' in
    // the picture.
    DrawGradient(first, last, 2, 0, 0, 4, s, vertical);
    EXPECT_THAT(grid(s, {{kRed, '#'}, {kPaper, '.'}}), ElementsAre("..#...", "..#...", "..#...", "..#..."));
}

TEST_F(ProgressBarPrimitives, GradientOfNegativeStepsDrawsNothing)
{
    RasterSurface s = surface(6, 4);
    Color first = kRed;
    Color last(0x00FF00);
    bool vertical = false;
    DrawGradient(first, last, 0, 0, 6, -1, s, vertical);
    EXPECT_THAT(grid(s, {{kPaper, '.'}}), ::testing::Each(std::string("......")));
}

TEST_F(ProgressBarPrimitives, GradientHandsBackItsColoursResolved)
{
    RasterSurface s = surface(4, 4);
    Color first = Color::system(13);
    Color last(0x00EA8847);
    bool vertical = true;
    DrawGradient(first, last, 0, 0, 1, 4, s, vertical);
    EXPECT_EQ(first, kHighlight);
    EXPECT_EQ(last, Color(0x00EA8847));
    EXPECT_EQ(s.pixel(0, 0), kHighlight);
    EXPECT_EQ(s.pixel(1, 0), Color(0x00EA8847));
}

TEST_F(ProgressBarPrimitives, GradientFarOutsideTheSurfaceKeepsItsColourSteps)
{
    // Lines before x = 0 are skipped, but each visible line keeps the colour of its step.
    RasterSurface s = surface(4, 2);
    Color first = kBlack;
    Color last = rgb(0, 0, 200);
    bool vertical = true;
    // Blue rises by 200 / 100 = 2 a step from x = -98, so x = 0 is step 98 with blue 196, and x =
    // 2 is step 100, the last line.
    DrawGradient(first, last, -98, 0, 100, 2, s, vertical);
    EXPECT_EQ(s.pixel(0, 0), rgb(0, 0, 196));
    EXPECT_EQ(s.pixel(2, 1), rgb(0, 0, 200));
    EXPECT_EQ(s.pixel(3, 1), kPaper);
    // Start plus steps is 4,000,000,000, more than a 32-bit int holds, and pixel (3, 1) must still
    // stay white.
    DrawGradient(first, last, 2000000000, 0, 2000000000, 2, s, vertical);
    EXPECT_EQ(s.pixel(3, 1), kPaper);
}

} // namespace
