/*
 * Draws bars on small surfaces and compares chosen pixels with colours worked out from the bar's
 * own colour, which pins border, track, fill and edge of seven styles to exact coordinates. A test
 * gives size, style, position and colour to TestBar, changes bar.state if the style needs more,
 * and only then calls draw(), since the surface holds stale pixels until the bar is composed.
 * Expected gradient colours come from the same GradientRamp the styles are described by, indexed
 * by the distance from the ramp's first line.
 */
#include "TestBar.h"
#include "runtime/RunTimeError.h"

#include "progressbar/GradientRamp.h"

#include <gtest/gtest.h>

using namespace progressbar;
using pixeltest::expectPixels;
using runtime::rgb;

namespace {

// Colours hold blue in the high byte and red in the low one: 0xEA8847 is red 0x47, green 0x88,
// blue 0xEA.
constexpr Color kRed(0x0000FF);
constexpr Color kBlue(0xEA8847);
constexpr Color kPaper = kWhite;
// These four differ from one another, so an edge pixel tells which system colour was used for it;
// equal values would hide a swapped pair.
constexpr Color kShadow(0x000010);
constexpr Color kHighlight(0x000020);
constexpr Color kDarkShadow(0x000021);
constexpr Color kLight(0x000022);

class ProgressBarStyles : public ::testing::Test {
protected:
    const runtime::SystemColors colors = pixeltest::systemColors(
        {{16, kShadow.value()}, {20, kHighlight.value()}, {21, kDarkShadow.value()}, {22, kLight.value()}});
};

TEST_F(ProgressBarStyles, FlatIsATintedBorderAndALightFillUpToHalfTheWidth)
{
    // Half of 200 is 100, and the fill leaves that column out: x = 99 is still light, x = 100 is
    // paper.
    TestBar bar(200, 17, kFlat, 50, kBlue, colors);
    bar.draw();
    expectPixels(bar.surface, {
        {0, 0, bar.L(100)}, {0, 8, bar.L(100)}, {199, 16, bar.L(100)},
        {1, 1, bar.L(180)}, {99, 8, bar.L(180)}, {1, 15, bar.L(180)},
        {100, 8, kPaper}, {150, 8, kPaper},
    });
}

TEST_F(ProgressBarStyles, EtchedIsAnEtchedEdgeAndAGradientLighterToTheRight)
{
    // The ramp index is the distance from the fill's left side: x = 6 is step 6 - 2 = 4 of 8.
    TestBar bar(20, 10, kEtched, 50, kBlue, colors);
    bar.draw();
    // round(16 * 0.5) = 8 steps: x = 2 .. 10 over y = 2 .. 6.
    expectPixels(bar.surface, {
        {0, 0, kShadow}, {19, 0, kHighlight}, {0, 9, kHighlight}, {1, 1, kHighlight}, {18, 8, kShadow},
        {2, 2, bar.L(140)}, {6, 4, GradientRamp(bar.L(140), bar.L(200), 8).at(4)}, {10, 6, bar.L(200)},
        {11, 4, kPaper}, {2, 7, kPaper},
    });
}

TEST_F(ProgressBarStyles, EtchedFillCoversTheInnerEdgeAtFull)
{
    // At 100 the ramp has 16 steps from x = 2, so its last line is x = 18, where the inner edge
    // stood. The outer edge at x = 19 stays.
    TestBar bar(20, 10, kEtched, 100, kBlue, colors);
    bar.draw();
    EXPECT_EQ(bar.at(18, 4), bar.L(200));
    EXPECT_EQ(bar.at(19, 4), kHighlight);
}

TEST_F(ProgressBarStyles, ShadedHasATrackAFillFromAlmostWhiteAndAnEdgeLine)
{
    // Track and fill are separate ramps with different tops, 5 steps from y = 2 and 4 steps from y
    // = 3, so row 5 is step 3 in the track but step 2 in the fill.
    TestBar bar(20, 10, kShaded, 50, kBlue, colors);
    bar.draw();
    // Fill right round(20 * 50 / 101) = 10; track lines y = 2 .. 7, fill lines y = 3 .. 7.
    expectPixels(bar.surface, {
        {0, 0, bar.L(10)}, {19, 9, bar.L(10)},
        {2, 2, kBlue}, {2, 5, GradientRamp(kBlue, bar.L(100), 5).at(3)}, {17, 7, bar.L(100)},
        {18, 5, kPaper}, {11, 3, GradientRamp(kBlue, bar.L(100), 5).at(1)},
        {3, 3, bar.L(250)}, {9, 7, kBlue}, {5, 5, GradientRamp(bar.L(250), kBlue, 4).at(2)},
        {10, 2, bar.L(25)}, {10, 7, bar.L(25)}, {10, 8, kPaper},
    });
}

TEST_F(ProgressBarStyles, ShadedDividesBy101)
{
    // The width 202 makes the divisor visible: 202 * 100 / 101 = 200 puts the edge line at x =
    // 200, inside the border at 201. Dividing by 100 would give 202, past the last column.
    TestBar bar(202, 17, kShaded, 100, kBlue, colors);
    bar.draw();
    expectPixels(bar.surface, {
        {199, 5, GradientRamp(bar.L(250), kBlue, 11).at(2)}, {200, 5, bar.L(25)}, {201, 5, bar.L(10)},
    });
}

TEST_F(ProgressBarStyles, ShadedAtZeroRunsItsFillStubLeftwardsAndItsEdgeOverTheBorder)
{
    // The stub covers x = 3, 2 and 1, and x = 4 is track again. The edge line then replaces the
    // border at x = 0, but only in its own rows, so row 8 keeps the border's colour.
    TestBar bar(20, 10, kShaded, 0, kBlue, colors);
    bar.draw();
    // The fill lines go from x = 3 toward the end x = 0, which they leave out.
    expectPixels(bar.surface, {
        {3, 4, GradientRamp(bar.L(250), kBlue, 4).at(1)}, {1, 4, GradientRamp(bar.L(250), kBlue, 4).at(1)},
        {4, 4, GradientRamp(kBlue, bar.L(100), 5).at(2)}, {0, 4, bar.L(25)}, {0, 8, bar.L(10)},
    });
}

TEST_F(ProgressBarStyles, DarkRunsFromBlackOnABlackTrackInsideADarkBorder)
{
    TestBar bar(200, 17, kDark, 100, kBlue, colors);
    bar.draw();
    // The ramp ends in the bar's colour mixed with black and then lightened by 10. Line x = 100 is
    // 98 lines after x = 2, hence step 98.
    const Color end = LightenColor(bar.M(100), 10);
    // round(195 * 100 / 100) = 195 steps: 196 lines, x = 2 .. 197, y = 2 .. 14.
    expectPixels(bar.surface, {
        {0, 8, bar.M(200)}, {199, 0, bar.M(200)},
        {2, 8, kBlack}, {100, 8, GradientRamp(kBlack, end, 195).at(98)}, {197, 8, end}, {197, 14, end},
        {198, 8, kBlack}, {100, 15, kBlack}, {100, 1, kBlack},
    });
}

TEST_F(ProgressBarStyles, DarkBackgroundIsBlack)
{
    // At position 0 no fill reaches x = 10, so the black there is the background itself.
    TestBar bar(20, 10, kDark, 0, kBlue, colors);
    bar.draw();
    EXPECT_EQ(bar.at(10, 5), kBlack);
    EXPECT_EQ(bar.at(0, 0), bar.M(200));
}

TEST_F(ProgressBarStyles, HatchedFillsWithThePatternOverTheTintedBackground)
{
    // The fill's right side, 20, is scaled from the full width and makes no allowance for the
    // edge, so columns 18 and 19 are painted over. Its bottom, 8, is left out, which keeps the
    // edge in rows 8 and 9.
    TestBar bar(20, 10, kHatched, 100, kBlue, colors);
    bar.state.brushStyle = 1;
    bar.draw();
    // Fill {2, 2, round(20 * 100 / 101) = 20, 8}: vertical lines at x = 4 and 12, over the edge's right side.
    expectPixels(bar.surface, {
        {0, 0, kLight}, {1, 1, kDarkShadow}, {5, 8, kLight}, {5, 9, kDarkShadow},
        {4, 2, kBlue}, {4, 7, kBlue}, {12, 5, kBlue}, {5, 5, bar.L(140)}, {19, 5, bar.L(140)},
    });
}

TEST_F(ProgressBarStyles, HatchedFillEndsAtItsScaledWidth)
{
    TestBar bar(20, 10, kHatched, 50, kBlue, colors);
    bar.state.brushStyle = 0;
    bar.draw();
    // Fill right round(9.9) = 10; horizontal lines on row 7.
    expectPixels(bar.surface, {{9, 7, kBlue}, {9, 5, bar.L(140)}, {10, 5, kPaper}, {10, 7, kPaper}});
}

TEST_F(ProgressBarStyles, HatchedWithoutAStandardPatternDrawsOnlyItsEdge)
{
    // 32767 and -32768 are the limits of a signed 16-bit number: they still convert, and merely
    // name no pattern.
    for (const int style : {6, -1, 32767, -32768}) {
        TestBar bar(20, 10, kHatched, 100, kBlue, colors);
        bar.state.brushStyle = style;
        bar.draw();
        EXPECT_EQ(bar.at(5, 5), kPaper) << "BrushStyle " << style;
        EXPECT_EQ(bar.at(0, 0), kLight) << "BrushStyle " << style;
    }
}

TEST_F(ProgressBarStyles, HatchedBrushStyleOutside16BitsEndsTheRedrawWithOverflow)
{
    // 65537 has 1 in its low 16 bits, so a conversion that cut the number off would draw vertical
    // lines instead of raising the error.
    for (const int style : {32768, 65537, -32769}) {
        TestBar bar(20, 10, kHatched, 100, kBlue, colors);
        bar.state.brushStyle = style;
        bar.state.showText = true;
        try {
            bar.draw();
            ADD_FAILURE() << "no error for BrushStyle " << style;
        } catch (const runtime::RunTimeError& error) {
            EXPECT_EQ(error.code(), runtime::RunTimeError::Overflow);
        }
        EXPECT_EQ(bar.at(0, 0), kLight) << "the edge was drawn before the error";
    }
}

TEST_F(ProgressBarStyles, PictureIsTiledFromTheSurfaceOriginInsideASunkenEdge)
{
    TestBar bar(20, 10, kPicture, 50, kBlue, colors);
    // Each cell has its own red value, so a pixel names the cell it came from: x = 11 and y = 7
    // are both odd and show cell (1, 1), red 4.
    runtime::PixelBuffer tile(2, 2);
    tile.row(0)[0] = runtime::PixelBuffer::pixelOf(rgb(1, 0, 0));
    tile.row(0)[1] = runtime::PixelBuffer::pixelOf(rgb(2, 0, 0));
    tile.row(1)[0] = runtime::PixelBuffer::pixelOf(rgb(3, 0, 0));
    tile.row(1)[1] = runtime::PixelBuffer::pixelOf(rgb(4, 0, 0));
    bar.state.image = tile;
    bar.draw();
    // w = round(9.9) = 10: x = 2 .. 11, y = 2 .. 7.
    expectPixels(bar.surface, {
        {0, 0, kShadow}, {19, 9, kHighlight}, {1, 1, kPaper},
        {2, 2, rgb(1, 0, 0)}, {3, 2, rgb(2, 0, 0)}, {2, 3, rgb(3, 0, 0)}, {11, 7, rgb(4, 0, 0)},
        {12, 5, kPaper}, {5, 8, kPaper},
    });
}

TEST_F(ProgressBarStyles, PictureWithoutImageDrawsOnlyItsEdge)
{
    TestBar bar(20, 10, kPicture, 100, kBlue, colors);
    bar.draw();
    // The loop covers everything inside the one-pixel edge, so a fill drawn without an image fails
    // wherever it lies.
    for (int y = 1; y <= 8; ++y)
        for (int x = 1; x <= 18; ++x)
            ASSERT_EQ(bar.at(x, y), kPaper) << x << ", " << y;
    EXPECT_EQ(bar.at(0, 0), kShadow);
}

TEST_F(ProgressBarStyles, GlossyHasTwoBandsInTrackAndFillInsideTheRoundedFrame)
{
    TestBar bar(40, 20, kGlossy, 50, kBlue, colors);
    bar.draw();
    // Fill right round(36 * 0.5) = 18, h = round(8.5) = 8: upper bands y = 2 .. 10, lower y = 8 .. 16.
    const Color silver = kSilver;
    // The bands overlap in rows 8 to 10, where the lower one shows: row 9 is its step 1, not step
    // 7 of the upper. The fill's right side, 18, is left out, so x = 17 is fill and x = 18 track.
    expectPixels(bar.surface, {
        {10, 5, GradientRamp(bar.L(150), bar.M(180), 8).at(3)}, {17, 5, GradientRamp(bar.L(150), bar.M(180), 8).at(3)},
        {10, 9, GradientRamp(bar.M(190), kBlue, 8).at(1)}, {10, 16, kBlue}, {10, 17, kPaper},
        {20, 5, GradientRamp(kWhite, silver, 8).at(3)}, {18, 5, GradientRamp(kWhite, silver, 8).at(3)},
        {20, 9, silver}, {36, 16, silver}, {37, 9, kPaper},
        {10, 1, Color(0xBEBEBE)}, {1, 1, Color(0x777777)}, {39, 10, Color(0x686868)},
    });
}

} // namespace
