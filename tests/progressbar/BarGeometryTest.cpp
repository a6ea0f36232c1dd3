/*
 * Checks the arithmetic that places a progress bar's fill, blocks, bands and caption by passing
 * plain numbers to free functions, so no window or drawing surface is needed. Simple functions are
 * checked call by call, while the fill layout and the two-tone caption split run through tables
 * whose rows are compared by one parameterized body each. Boxes are written left, top, right,
 * bottom. Several expected values hold only because halves round to the even neighbour.
 */
#include "progressbar/BarGeometry.h"
#include "progressbar/BarState.h"

#include <gtest/gtest.h>

#include <limits>

using namespace progressbar;

namespace {

// A double beyond the range of int has no defined conversion in C++, so 1e12 and -1e12 must end at
// the int limits instead.
TEST(ProgressBarGeometry, CoordinatesRoundHalvesToEvenAndSaturate)
{
    EXPECT_EQ(roundCoord(12.5), 12);
    EXPECT_EQ(roundCoord(13.5), 14);
    EXPECT_EQ(roundCoord(-2.5), -2);
    EXPECT_EQ(roundCoord(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(roundCoord(-1e12), std::numeric_limits<int>::min());
}

// Negative positions pass through unchanged, so the code that uses the result has to cope with
// them, as the layout and caption cases below do.
TEST(ProgressBarGeometry, PositionIsCappedAt100WithNoLowerBound)
{
    EXPECT_EQ(cappedPosition(150), 100);
    EXPECT_EQ(cappedPosition(100), 100);
    EXPECT_EQ(cappedPosition(-10), -10);
}

struct LayoutCase {
    const char* what;
    int width;
    int height;
    int position;
    int scrolling;
    // The table uses both 1 and 7 for a vertical bar; 7 has to be laid out by the same rule as 1.
    int orientation;
    Box fill;
};

class ProgressBarLayoutFill : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ProgressBarLayoutFill, PutsTheFillEndOnTheStepGrid)
{
    const LayoutCase& c = GetParam();
    const FillLayout layout = layoutFill(c.width, c.height, c.position, c.scrolling, c.orientation);
    // The client box starts at x = 3 but keeps the full width as its right edge, which is why the
    // horizontal cases scale 197 for a width of 200.
    EXPECT_EQ(layout.client, (Box{3, 0, c.width, c.height}));
    EXPECT_EQ(layout.fill, c.fill) << c.what;
}

// At position -40 the formula alone gives round(197 * -40 / 98 + 3) = -77, so the fill end has to
// be held at 3, an empty fill. Vertical fills keep their bottom at the height and move the top.
// There the remainder is negative or zero, as in C++, so subtracting it moves the top down onto
// the grid.
INSTANTIATE_TEST_SUITE_P(
    ProgressBarEdgeCases, ProgressBarLayoutFill,
    ::testing::Values(
        // x = round(197 * 100 / 98 + 3) = 204; 204 - (201 mod 8) = 203: past the far end.
        LayoutCase{"blocks at 100", 200, 17, 100, kBlocks, kHorizontal, {3, 0, 203, 17}},
        LayoutCase{"blocks at 0", 200, 17, 0, kBlocks, kHorizontal, {3, 0, 3, 17}},
        // x = round(197 * 50 / 98 + 3) = 104; 104 - (101 mod 2) = 103.
        LayoutCase{"smooth at 50", 200, 17, 50, kSmooth, kHorizontal, {3, 0, 103, 17}},
        // x = round(197 * 30 / 98 + 3) = 63; 63 - (60 mod 8) = 59.
        LayoutCase{"blocks at 30", 200, 17, 30, kBlocks, kHorizontal, {3, 0, 59, 17}},
        LayoutCase{"negative position", 200, 17, -40, kSmooth, kHorizontal, {3, 0, 3, 17}},
        LayoutCase{"vertical smooth at 0", 20, 60, 0, kSmooth, 1, {3, 60, 20, 60}},
        // y = round(100 * (1 - 50 / 98)) = 49; 49 - ((49 - 100) mod 8) = 52, on the grid 100, 92, ...
        LayoutCase{"vertical blocks at 50", 20, 100, 50, kBlocks, 1, {3, 52, 20, 100}},
        // y = round(17 * (1 - 100 / 98)) = 0; 0 - ((0 - 17) mod 2) = 1.
        LayoutCase{"vertical smooth at 100", 20, 17, 100, kSmooth, 7, {3, 1, 20, 17}}));

TEST(ProgressBarGeometry, BlockStylesUseSixPixelBlocksOnlyForBlocks)
{
    // A step of 8 is six filled pixels and a gap of two. The unknown style 42 gets the same step
    // of 2 as smooth.
    EXPECT_EQ(layoutFill(200, 17, 50, kBlocks, kHorizontal).step(), 8);
    EXPECT_EQ(layoutFill(200, 17, 50, kSmooth, kHorizontal).step(), 2);
    EXPECT_EQ(layoutFill(200, 17, 50, kMarquee, kHorizontal).step(), 2);
    EXPECT_EQ(layoutFill(200, 17, 50, 42, kHorizontal).step(), 2);
}

TEST(ProgressBarGeometry, ShortHorizontalFillIsRaisedTo12)
{
    EXPECT_EQ(raisedFillRight(3), 12);
    // The limit lies between 14 and 15: an end of 14 also becomes 12, although that moves it left.
    EXPECT_EQ(raisedFillRight(14), 12);
    EXPECT_EQ(raisedFillRight(15), 15);
}

TEST(ProgressBarGeometry, BandPullsInItsRightEdgeNearTheFarEnd)
{
    // For a width of 200, an end of 196 is used as it is, while 197 and 203 lose 4 pixels and give
    // 193 and 199. The band is therefore shorter at 197 than at 196.
    EXPECT_EQ(horizontalBand(203, 200, 17), (Box{4, 8, 199, 9}));
    EXPECT_EQ(horizontalBand(196, 200, 17), (Box{4, 8, 196, 9}));
    EXPECT_EQ(horizontalBand(197, 200, 17), (Box{4, 8, 193, 9}));
    EXPECT_EQ(verticalBand(30, 20, 60), (Box{9, 30, 12, 60}));
}

TEST(ProgressBarGeometry, MarqueeStands45PixelsBehindAtZeroAndReachesTheEndAt100)
{
    // The left edge is the fill end plus 12 per block, less 45 pixels scaled by the part still
    // missing to 100. At position 0 that is 12 + 0 - 45 = -33; at 100 nothing is subtracted.
    EXPECT_EQ(marqueeBlockLeft(12, 0, 0), -33);
    EXPECT_EQ(marqueeBlockLeft(12, 1, 0), -21);
    EXPECT_EQ(marqueeBlockLeft(12, 2, 0), -9);
    EXPECT_EQ(marqueeBlockLeft(203, 0, 100), 203);
    // 103 + 12 - 22.5 = 92.5 rounds to the even 92.
    EXPECT_EQ(marqueeBlockLeft(103, 1, 50), 92);
}

TEST(ProgressBarGeometry, SingleStepStylesScaleTheWidthByTheirDivisor)
{
    // Computed as extent * position / divisor, here 202 * 100 / 101 = 200. A negative position
    // gives a negative extent, so callers can't rely on a result of at least 0.
    EXPECT_EQ(scaledExtent(202, 100, 101), 200);
    EXPECT_EQ(scaledExtent(200, 50, 100), 100);
    EXPECT_EQ(scaledExtent(195, 100, 100), 195);
    EXPECT_EQ(scaledExtent(200, -10, 100), -20);
}

TEST(ProgressBarGeometry, GlossyBandsAreHalfTheInnerHeight)
{
    // The inner height is the height less 3, so 20 gives 17 / 2 = 8.5.
    EXPECT_EQ(glossyBandHeight(20), 8);  // round(8.5)
    EXPECT_EQ(glossyBandHeight(17), 7);
    EXPECT_EQ(glossyBandHeight(22), 10); // round(9.5)
}

TEST(ProgressBarGeometry, CaptionTextIsThePositionOrSearching)
{
    EXPECT_EQ(captionText(kSmooth, 25), "25 %");
    EXPECT_EQ(captionText(kGlossy, -10), "-10 %");
    EXPECT_EQ(captionText(kMarquee, 25), "Searching..");
    EXPECT_TRUE(isTwoTone(kDark));
    EXPECT_TRUE(isTwoTone(kGlossy));
    EXPECT_FALSE(isTwoTone(kSmooth));
}

TEST(ProgressBarGeometry, CaptionIsCentredWithHalvesToEven)
{
    EXPECT_EQ(centerCaption(20, 10, 7, 4), (Box{6, 3, 13, 7}));  // round(6.5) = 6
    EXPECT_EQ(centerCaption(20, 10, 9, 5), (Box{6, 2, 15, 7}));  // round(5.5) = 6, round(2.5) = 2
    EXPECT_EQ(centerCaption(200, 17, 30, 14), (Box{85, 2, 115, 16}));
}

struct SplitCase {
    const char* what;
    int position;
    bool twoTone;
    bool drawBase;
    bool drawOverlay;
    // Compared only when drawOverlay is set; the rows without an overlay just hold 0.
    int overlayRight;
};

class ProgressBarCaptionSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ProgressBarCaptionSplit, RepaintsOnlyThePartOverTheFill)
{
    const SplitCase& c = GetParam();
    const Box caption{84, 2, 114, 16};
    // The edge is the position's share of the full bar width, not of the caption: position 42 of a
    // 200-pixel bar gives 84.
    const CaptionSplit split = splitCaption(caption, fillEdge(c.position, 200), c.twoTone);
    EXPECT_EQ(split.drawBase, c.drawBase) << c.what;
    EXPECT_EQ(split.drawOverlay, c.drawOverlay) << c.what;
    if (c.drawOverlay) {
        EXPECT_EQ(split.overlay, (Box{84, 2, c.overlayRight, 16})) << c.what;
    }
}

// Both comparisons with the caption, which spans 84 to 114, include equality: an edge of 84
// already draws the overlay and an edge of 114 still draws the base. The overlay's right side is
// the fill edge itself and isn't cut to the caption, hence 200 at position 100.
INSTANTIATE_TEST_SUITE_P(
    ProgressBarTwoTone, ProgressBarCaptionSplit,
    ::testing::Values(SplitCase{"two-tone at 100: overlay only", 100, true, false, true, 200},
                      SplitCase{"two-tone at 0: base only", 0, true, true, false, 0},
                      SplitCase{"two-tone at 50: both, split at the middle", 50, true, true, true, 100},
                      SplitCase{"edge on the caption's left edge still overlays", 42, true, true, true, 84},
                      SplitCase{"edge on the caption's right edge keeps the base", 57, true, true, true, 114},
                      SplitCase{"one colour at 100: base only", 100, false, true, false, 0}));

} // namespace
