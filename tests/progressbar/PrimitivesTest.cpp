#include "PixelGrid.h"
#include "platform/fake/FakeDesktop.h"
#include "progressbar/ColorMath.h"
#include "progressbar/Primitives.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace progressbar;
using pixeltest::filledSurface;
using pixeltest::grid;
using ::testing::ElementsAre;

namespace {

constexpr std::uint32_t kPaper = 0xFFFFFF;

class ProgressBarPrimitives : public ::testing::Test {
protected:
    ProgressBarPrimitives() { fake.colors[13] = 0x00D77800; }
    platform::FakeDesktop fake;
    platform::ScopedDesktop scoped{fake};
};

TEST_F(ProgressBarPrimitives, DrawLineGoesUpToButNotIncludingItsEndPoint)
{
    RasterSurface s = filledSurface(8, 12, kPaper);
    DrawLine(5, 2, 5, 10, s, 0x0000FF);
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(s.pixel(5, y), y >= 2 && y < 10 ? 0x0000FFu : kPaper) << "y = " << y;
}

TEST_F(ProgressBarPrimitives, DrawLineAndFillBoxResolveSystemColours)
{
    RasterSurface s = filledSurface(4, 4, kPaper);
    DrawLine(0, 0, 4, 0, s, 0x8000000D);
    FillBox({0, 2, 4, 4}, 0x8000000D, s);
    EXPECT_EQ(s.pixel(3, 0), 0x00D77800u);
    EXPECT_EQ(s.pixel(3, 3), 0x00D77800u);
    EXPECT_EQ(s.pixel(3, 1), kPaper);
}

TEST_F(ProgressBarPrimitives, FrameBoxFramesTheOutermostPixels)
{
    RasterSurface s = filledSurface(5, 4, kPaper);
    FrameBox({0, 0, 5, 4}, 0x000000, s);
    EXPECT_THAT(grid(s, {{0x000000, '#'}, {kPaper, '.'}}), ElementsAre("#####", "#...#", "#...#", "#####"));
}

TEST_F(ProgressBarPrimitives, VerticalGradientDrawsNPlusOneLinesSteppingRight)
{
    RasterSurface s = filledSurface(12, 6, kPaper);
    std::uint32_t first = 0x000000;
    std::uint32_t last = rgb(200, 0, 0);
    bool vertical = true;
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
    RasterSurface s = filledSurface(6, 10, kPaper);
    std::uint32_t first = LightenColor(0x0000FF, 150);
    std::uint32_t last = 0x0000FF;
    bool vertical = false;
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
    RasterSurface s = filledSurface(8, 3, kPaper);
    std::uint32_t first = 0x000000;
    std::uint32_t last = 0x000000;
    bool vertical = false;
    DrawGradient(first, last, 6, 1, 2, 0, s, vertical);
    EXPECT_THAT(grid(s, {{0x000000, '#'}, {kPaper, '.'}}), ElementsAre("........", "...####.", "........"));
}

TEST_F(ProgressBarPrimitives, GradientOfZeroStepsIsOneLineInTheEndColour)
{
    RasterSurface s = filledSurface(6, 4, kPaper);
    std::uint32_t first = 0x0000FF;
    std::uint32_t last = 0x00FF00;
    bool vertical = true;
    DrawGradient(first, last, 2, 0, 0, 4, s, vertical);
    EXPECT_THAT(grid(s, {{0x0000FF, '#'}, {kPaper, '.'}}), ElementsAre("..#...", "..#...", "..#...", "..#..."));
}

TEST_F(ProgressBarPrimitives, GradientOfNegativeStepsDrawsNothing)
{
    RasterSurface s = filledSurface(6, 4, kPaper);
    std::uint32_t first = 0x0000FF;
    std::uint32_t last = 0x00FF00;
    bool vertical = false;
    DrawGradient(first, last, 0, 0, 6, -1, s, vertical);
    EXPECT_THAT(grid(s, {{kPaper, '.'}}), ::testing::Each(std::string("......")));
}

TEST_F(ProgressBarPrimitives, GradientHandsBackItsColoursResolved)
{
    RasterSurface s = filledSurface(4, 4, kPaper);
    std::uint32_t first = 0x8000000D;
    std::uint32_t last = 0x00EA8847;
    bool vertical = true;
    DrawGradient(first, last, 0, 0, 1, 4, s, vertical);
    EXPECT_EQ(first, 0x00D77800u);
    EXPECT_EQ(last, 0x00EA8847u);
    EXPECT_EQ(s.pixel(0, 0), 0x00D77800u);
    EXPECT_EQ(s.pixel(1, 0), 0x00EA8847u);
}

TEST_F(ProgressBarPrimitives, GradientFarOutsideTheSurfaceKeepsItsColourSteps)
{
    // Lines before x = 0 are skipped, but each visible line keeps the colour of its step.
    RasterSurface s = filledSurface(4, 2, kPaper);
    std::uint32_t first = 0x000000;
    std::uint32_t last = rgb(0, 0, 200);
    bool vertical = true;
    DrawGradient(first, last, -98, 0, 100, 2, s, vertical);
    EXPECT_EQ(s.pixel(0, 0), rgb(0, 0, 196));
    EXPECT_EQ(s.pixel(2, 1), rgb(0, 0, 200));
    EXPECT_EQ(s.pixel(3, 1), kPaper);
    DrawGradient(first, last, 2000000000, 0, 2000000000, 2, s, vertical);
    EXPECT_EQ(s.pixel(3, 1), kPaper);
}

} // namespace
