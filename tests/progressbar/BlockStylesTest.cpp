/*
 * Draws the smooth, block and marquee styles into a memory surface and checks single pixels
 * against expected colours, together with the layout the drawing leaves in scratch. Each test
 * builds a bar from size, style, position and colour, changes its state if needed, and must call
 * draw() before it looks at the surface or scratch. The pixels are picked at edges, so a fill that
 * is off by one shows up as paper or frame colour.
 */
#include "TestBar.h"

#include "progressbar/GradientRamp.h"

#include <gtest/gtest.h>

using namespace progressbar;
using pixeltest::expectPixels;
using pixeltest::Pixel;

namespace {

// Red sits in the low byte, as in a Windows COLORREF.
constexpr Color kRed(0x0000FF);
constexpr Color kPaper = kWhite;

TEST(ProgressBarBlockStyles, FrameHasItsLinesAndTwentyFourCornerPixels)
{
    TestBar bar(20, 10, kSmooth, 0, kRed);
    bar.draw();
    // The four corners aren't mirror images, for example (0, 1) and (19, 1) differ, so each has
    // its own pixels listed. At 20 by 10 the outer border lies at x = 19 and y = 9.
    expectPixels(bar.surface, {
        // Lines: shade above and left, light inside, dark border.
        {8, 1, Color(0xBEBEBE)}, {1, 5, Color(0xBEBEBE)}, {8, 2, Color(0xEFEFEF)}, {2, 5, Color(0xEFEFEF)},
        {8, 8, Color(0xEFEFEF)}, {18, 5, Color(0xEFEFEF)}, {8, 0, Color(0x686868)}, {8, 9, Color(0x686868)},
        {0, 5, Color(0x686868)}, {19, 5, Color(0x686868)},
        // Rounded corners.
        {0, 0, Color(0xFFFFFF)}, {0, 1, Color(0xA6ABAC)}, {0, 2, Color(0x7D7E7F)}, {1, 0, Color(0xA7ABAC)},
        {1, 1, Color(0x777777)}, {2, 0, Color(0x7D7E7F)}, {2, 2, Color(0xBEBEBE)}, {0, 9, Color(0xFFFFFF)},
        {1, 9, Color(0xA6ABAC)}, {2, 9, Color(0x7D7E7F)}, {0, 7, Color(0x7D7E7F)}, {0, 8, Color(0xA7ABAC)},
        {1, 8, Color(0x777777)}, {19, 0, Color(0xFFFFFF)}, {19, 1, Color(0xBEBEBE)}, {19, 2, Color(0x7D7E7F)},
        {18, 2, Color(0xBEBEBE)}, {18, 1, Color(0x686868)}, {19, 9, Color(0xFFFFFF)}, {19, 8, Color(0xBEBEBE)},
        {19, 7, Color(0x7D7E7F)}, {18, 8, Color(0x777777)}, {18, 9, Color(0xBEBEBE)}, {17, 9, Color(0x7D7E7F)},
    });
    // The layout starts the client box at x = 3; drawing has to undo that before it ends.
    EXPECT_EQ(bar.scratch.client, (Box{0, 0, 20, 10})) << "the left edge goes back to 0";
}

TEST(ProgressBarBlockStyles, TubeIsShadedLightAtItsTopAndBottomEdges)
{
    TestBar bar(40, 20, kSmooth, 50, kRed);
    bar.draw();
    // Fill end: round(37 * 50 / 98 + 3) = 22, on the 2-pixel grid 21; lines cover x = 4 .. 20.
    const Color light = bar.L(150);
    // The upper ramp starts at y = 3, so y = 7 is its step 4, and it reaches plain red at y = 9.
    // The lower one starts at y = 10, so y = 11 is step 1 and y = 16 is step 6, the light end.
    expectPixels(bar.surface, {
        {10, 3, light},
        {10, 7, GradientRamp(light, kRed, 6).at(4)},
        {10, 9, kRed},
        {10, 10, kRed},
        {10, 11, GradientRamp(kRed, light, 6).at(1)},
        {10, 16, light},
        {4, 12, GradientRamp(kRed, light, 6).at(2)},
        {20, 12, GradientRamp(kRed, light, 6).at(2)},
        {21, 12, kPaper},
        {3, 12, kPaper},
    });
}

TEST(ProgressBarBlockStyles, BlocksAtZeroShowOneBlockAndOneGap)
{
    TestBar bar(20, 10, kBlocks, 0, kRed);
    bar.draw();
    for (int x = 3; x <= 17; ++x) {
        // The fill end at position 0 is 3, which is raised to 12, so columns 4 to 11 are drawn:
        // six for the block and the last two for the gap.
        const bool block = x >= 4 && x <= 9;
        if (block)
            EXPECT_NE(bar.at(x, 5), kPaper) << "x = " << x;
        else
            EXPECT_EQ(bar.at(x, 5), kPaper) << "x = " << x;
    }
}

TEST(ProgressBarBlockStyles, SmoothAtZeroShowsTheShortFill)
{
    TestBar bar(20, 10, kSmooth, 0, kRed);
    bar.draw();
    for (int x = 3; x <= 17; ++x) {
        // The same raised end of 12 without gaps fills columns 4 to 11.
        const bool fill = x >= 4 && x <= 11;
        if (fill)
            EXPECT_NE(bar.at(x, 5), kPaper) << "x = " << x;
        else
            EXPECT_EQ(bar.at(x, 5), kPaper) << "x = " << x;
    }
}

TEST(ProgressBarBlockStyles, BlocksAtFullRunPastTheEndUnderTheFrame)
{
    TestBar bar(200, 17, kBlocks, 100, kRed);
    bar.draw();
    EXPECT_EQ(bar.scratch.fill.right, 203);
    // The gaps repeat every 8 pixels from x = 10, so 10 + 23 * 8 = 194 starts the last one
    // checked. The next block would cover 196 to 201, but 198 and 199 show the frame, which
    // therefore has to be drawn after the fill.
    expectPixels(bar.surface, {
        {10, 8, kPaper}, {11, 8, kPaper}, {18, 8, kPaper}, {19, 8, kPaper}, {26, 8, kPaper},
        {194, 8, kPaper}, {195, 8, kPaper},
        // Row 7 is the first line of the lower shade, in the fill colour itself.
        {9, 7, kRed}, {12, 7, kRed}, {193, 7, kRed}, {197, 7, kRed},
        {198, 8, Color(0xEFEFEF)}, {199, 8, Color(0x686868)},
    });
    // The gaps run over the whole inner height.
    for (int y = 3; y <= 14; ++y)
        EXPECT_EQ(bar.at(10, y), kPaper) << "y = " << y;
}

// The fill top equals the bottom here, so nothing is drawn: the minimum length of horizontal fills
// doesn't apply to vertical ones.
TEST(ProgressBarBlockStyles, VerticalSmoothAtZeroShowsOnlyTheFrame)
{
    TestBar bar(20, 60, kSmooth, 0, kRed);
    bar.state.orientation = 1;
    bar.draw();
    for (int y = 3; y <= 56; ++y)
        for (int x = 3; x <= 16; ++x)
            ASSERT_EQ(bar.at(x, y), kPaper) << x << ", " << y;
}

TEST(ProgressBarBlockStyles, VerticalSmoothFillsFromTheBottomShadedLeftAndRight)
{
    TestBar bar(20, 60, kSmooth, 50, kRed);
    bar.state.orientation = 1;
    bar.draw();
    // round(60 * (1 - 50 / 98)) = 29, moved down to 30 on the 2-pixel grid counted from the
    // bottom. Row 30 is thus the first one filled and row 29 stays paper.
    EXPECT_EQ(bar.scratch.fill.top, 30);
    const Color light = bar.L(150);
    expectPixels(bar.surface, {
        {10, 30, kRed}, {10, 29, kPaper}, {10, 56, kRed},
        {4, 40, light}, {6, 40, GradientRamp(light, kRed, 4).at(2)}, {8, 40, kRed},
        {12, 40, kRed}, {16, 40, light}, {3, 40, kPaper},
    });
}

TEST(ProgressBarBlockStyles, VerticalBlocksHaveWhiteRowsCountedFromTheBottom)
{
    TestBar bar(20, 100, kBlocks, 50, kRed);
    bar.state.orientation = 1;
    bar.draw();
    // The top lies six steps of 8 above the bottom at 100, so the uppermost block, rows 52 to 57,
    // is a whole one.
    EXPECT_EQ(bar.scratch.fill.top, 52);
    expectPixels(bar.surface, {
        {10, 90, kPaper}, {10, 91, kPaper}, {10, 89, kRed}, {10, 84, kRed},
        {10, 58, kPaper}, {10, 59, kPaper}, {10, 57, kRed}, {10, 52, kRed}, {10, 51, kPaper},
    });
}

// The raised fill end of 12 puts the blocks at -33, -21 and -9. Each is 10 pixels wide, so even
// the last one ends at x = 0, left of the area checked.
TEST(ProgressBarBlockStyles, MarqueeAtZeroIsHiddenBehindTheStart)
{
    TestBar bar(200, 17, kMarquee, 0, kRed);
    bar.draw();
    for (int y = 3; y <= 13; ++y)
        for (int x = 3; x <= 196; ++x)
            ASSERT_EQ(bar.at(x, y), kPaper) << x << ", " << y;
}

TEST(ProgressBarBlockStyles, MarqueeShowsThreeBlocksDarkerToTheRight)
{
    TestBar bar(200, 17, kMarquee, 50, kRed);
    bar.draw();
    // Fill end 103; blocks at round(80.5) = 80, round(92.5) = 92, round(104.5) = 104.
    expectPixels(bar.surface, {
        {79, 8, kPaper}, {80, 8, bar.L(220)}, {89, 8, bar.L(200)}, {90, 8, kPaper},
        {92, 8, bar.L(180)}, {101, 8, bar.L(160)}, {104, 8, bar.L(140)}, {113, 8, bar.L(120)},
        {114, 8, kPaper}, {80, 3, bar.L(220)}, {80, 14, bar.L(220)},
    });
}

TEST(ProgressBarBlockStyles, VerticalMarqueeBlocksStartAtTheFillTop)
{
    TestBar bar(20, 100, kMarquee, 50, kRed);
    bar.state.orientation = 1;
    bar.draw();
    // Fill top on the 2-pixel grid: 50.
    EXPECT_EQ(bar.scratch.fill.top, 50);
    // Unlike the horizontal marquee, the blocks don't lag behind the fill: they start at its top
    // and follow every 12 rows, at 50, 62 and 74, each 10 rows high.
    expectPixels(bar.surface, {
        {10, 49, kPaper}, {3, 50, bar.L(220)}, {17, 50, bar.L(220)}, {10, 59, bar.L(200)},
        {10, 60, kPaper}, {10, 62, bar.L(180)}, {10, 74, bar.L(140)}, {10, 83, bar.L(120)},
        {10, 84, kPaper},
    });
}

TEST(ProgressBarBlockStyles, StylesOutsideZeroToNineDrawExactlyAsSmooth)
{
    for (const int style : {10, 42, -1}) {
        TestBar smooth(60, 17, kSmooth, 60, kRed);
        TestBar other(60, 17, style, 60, kRed);
        // The caption is switched on for both bars, so the comparison covers its drawing as well
        // as the fill.
        smooth.state.showText = other.state.showText = true;
        EXPECT_EQ(smooth.draw().surface.pixels(), other.draw().surface.pixels()) << "style " << style;
    }
}

TEST(ProgressBarBlockStyles, RedrawCapsThePositionAt100)
{
    TestBar over(60, 17, kSmooth, 150, kRed);
    TestBar full(60, 17, kSmooth, 100, kRed);
    over.draw();
    // Drawing writes the capped value back into the state, so the 150 is gone after the first
    // draw.
    EXPECT_EQ(over.state.position, 100);
    EXPECT_EQ(over.surface.pixels(), full.draw().surface.pixels());
}

} // namespace
