/*
 * Checks the drawing primitives of the plain surface: boxes, frames, lines, 3-D edges, hatches,
 * tiled patterns and font selection. Most tests draw on a small paper-coloured surface and compare
 * the result, turned into rows of symbols, with a picture written out in the test. Boxes exclude
 * their right and bottom edges, lines exclude their end point, and patterns start from the
 * surface's origin and not from the box.
 */
#include "PixelGrid.h"
#include "progressbar/HatchPattern.h"
#include "progressbar/RasterSurface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace progressbar;
using pixeltest::filledSurface;
using pixeltest::grid;
using runtime::rgb;
using ::testing::ElementsAre;

namespace {

constexpr Color kInk(0x0000FF);
constexpr Color kPaper = kWhite;
constexpr Color kGreen(0x00FF00);
// Any other colour shows as '?', so a stray colour fails a comparison as well as a misplaced
// pixel.
const pixeltest::Symbols kInkOnPaper = {{kInk, '#'}, {kPaper, '.'}};

TEST(ProgressBarSurface, FilledBoxExcludesItsRightAndBottomEdges)
{
    RasterSurface s = filledSurface(8, 5, kPaper);
    s.fillRect({2, 1, 5, 4}, kInk);
    EXPECT_THAT(grid(s, kInkOnPaper), ElementsAre("........",
                                                  "..###...",
                                                  "..###...",
                                                  "..###...",
                                                  "........"));
}

// The three boxes have no width, left beyond right, and top beyond bottom. Inverted sides are not
// swapped; such a box is simply empty.
TEST(ProgressBarSurface, EmptyOrInvertedBoxesFillNothing)
{
    RasterSurface s = filledSurface(8, 5, kPaper);
    s.fillRect({4, 1, 4, 4}, kInk);
    s.fillRect({5, 1, 2, 4}, kInk);
    s.fillRect({1, 4, 6, 1}, kInk);
    EXPECT_THAT(grid(s, kInkOnPaper), ::testing::Each(std::string("........")));
}

// The first box leaves only columns and rows 0 and 1, the second only the pixel at (5, 3). The two
// single pixels lie just outside and are dropped.
TEST(ProgressBarSurface, DrawingIsClippedToTheSurface)
{
    RasterSurface s = filledSurface(6, 4, kPaper);
    s.fillRect({-5, -5, 2, 2}, kInk);
    s.fillRect({5, 3, 100, 100}, kInk);
    s.setPixel(-1, 0, kInk);
    s.setPixel(6, 0, kInk);
    s.line(-10, 2, 1000, 2, kInk);
    EXPECT_THAT(grid(s, kInkOnPaper), ElementsAre("##....",
                                                  "##....",
                                                  "######",
                                                  ".....#"));
}

// The frame is drawn inside the box: with right 7 and bottom 5 the last column is 6 and the last
// row 4.
TEST(ProgressBarSurface, FrameLiesOnTheOutermostPixels)
{
    RasterSurface s = filledSurface(8, 6, kPaper);
    s.frameRect({1, 1, 7, 5}, kInk);
    EXPECT_THAT(grid(s, kInkOnPaper), ElementsAre("........",
                                                  ".######.",
                                                  ".#....#.",
                                                  ".#....#.",
                                                  ".######.",
                                                  "........"));
}

TEST(ProgressBarSurface, LinesExcludeTheirEndPointInEitherDirection)
{
    RasterSurface s = filledSurface(8, 12, kPaper);
    // The end at y = 10 is left out, so the last inked pixel is y = 9.
    s.line(5, 2, 5, 10, kInk);
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(s.pixel(5, y), y >= 2 && y <= 9 ? kInk : kPaper) << "y = " << y;

    RasterSurface r = filledSurface(8, 3, kPaper);
    r.line(6, 1, 2, 1, kInk); // leftwards: 6 down to 3
    EXPECT_THAT(grid(r, kInkOnPaper), ElementsAre("........", "...####.", "........"));
}

TEST(ProgressBarSurface, ZeroLengthLineDrawsNothing)
{
    RasterSurface s = filledSurface(4, 4, kPaper);
    s.line(2, 2, 2, 2, kInk);
    EXPECT_THAT(grid(s, kInkOnPaper), ::testing::Each(std::string("....")));
}

TEST(ProgressBarSurface, SlantedLineStepsAlongItsLongerAxisWithoutItsEnd)
{
    RasterSurface s = filledSurface(6, 4, kPaper);
    // One pixel per column, with y at half of x and halves going up: x = 1 gives 0.5 and row 1, x
    // = 3 gives 1.5 and row 2. The end at (4, 2) is not drawn.
    s.line(0, 0, 4, 2, kInk);
    EXPECT_THAT(grid(s, kInkOnPaper), ElementsAre("#.....",
                                                  ".##...",
                                                  "...#..",
                                                  "......"));
    RasterSurface d = filledSurface(5, 5, kPaper);
    d.line(4, 0, 0, 4, kInk);
    EXPECT_THAT(grid(d, kInkOnPaper), ElementsAre("....#",
                                                  "...#.",
                                                  "..#..",
                                                  ".#...",
                                                  "....."));
}

// The ends are 4,000,000,000 apart, more than a 32-bit int can hold, so the distance needs wider
// arithmetic, and the line still has to pass exactly through the diagonal of the surface.
TEST(ProgressBarSurface, SlantedLineFarOutsideTheSurfaceDrawsOnlyItsVisiblePart)
{
    RasterSurface s = filledSurface(4, 4, kPaper);
    s.line(-2000000000, -2000000000, 2000000000, 2000000000, kInk);
    EXPECT_THAT(grid(s, kInkOnPaper), ElementsAre("#...", ".#..", "..#.", "...#"));
}

// The four 3-D colours of the surface's colour table get symbols of their own.
class ProgressBarEdge : public ::testing::Test {
protected:
    // Draws the given kind of edge around the whole 6 x 5 surface and returns it as symbols: s for
    // shadow, h for highlight, d for dark shadow, l for light.
    std::vector<std::string> edge(int kind)
    {
        // Shadow, highlight, dark shadow and light.
        RasterSurface s = filledSurface(6, 5, kPaper,
                                        pixeltest::systemColors({{16, 0x000010}, {20, 0x000020}, {21, 0x000021}, {22, 0x000022}}));
        s.drawEdge({0, 0, 6, 5}, kind);
        return grid(s, {{Color(0x000010), 's'}, {Color(0x000020), 'h'}, {Color(0x000021), 'd'}, {Color(0x000022), 'l'},
                        {kPaper, '.'}});
    }
};

// The right and bottom sides own the shared corners: the top row ends in h and the left column
// ends in h.
TEST_F(ProgressBarEdge, SunkenOuterIsShadowAboveAndHighlightBelow)
{
    EXPECT_THAT(edge(kSunkenOuter), ElementsAre("sssssh",
                                                "s....h",
                                                "s....h",
                                                "s....h",
                                                "hhhhhh"));
}

// The inner ring lies one pixel in, with highlight above and left and shadow below and right, the
// reverse of the outer ring. On 6 x 5 that leaves two untouched pixels in the middle.
TEST_F(ProgressBarEdge, EtchedIsASunkenRingAroundARaisedOne)
{
    EXPECT_THAT(edge(kEdgeEtched), ElementsAre("sssssh",
                                               "shhhsh",
                                               "sh..sh",
                                               "sssssh",
                                               "hhhhhh"));
}

// Uses light and dark shadow where the etched edge uses highlight and shadow, with the inner ring
// again reversed.
TEST_F(ProgressBarEdge, BumpIsARaisedRingAroundASunkenOne)
{
    EXPECT_THAT(edge(kEdgeBump), ElementsAre("llllld",
                                             "ldddld",
                                             "ld..ld",
                                             "llllld",
                                             "dddddd"));
}

// The tile is the full 8 x 8 picture of the pattern from the surface's origin, '#' for ink and '.'
// for background.
struct HatchCase {
    int style;
    std::vector<std::string> tile;
};

class ProgressBarHatch : public ::testing::TestWithParam<HatchCase> {};

TEST_P(ProgressBarHatch, StandardPatternWithOpaqueBackground)
{
    // The surface starts green, which has no symbol, so a gap that the opaque mode failed to fill
    // with the background colour shows as '?'.
    RasterSurface s = filledSurface(8, 8, kGreen);
    s.setBkColor(kPaper);
    s.setBkMode(BackgroundMode::Opaque);
    // The optional can be dereferenced because the styles listed below are 0 to 5, the ones that
    // have a pattern.
    s.fillHatch({0, 0, 8, 8}, *HatchPattern::standard(GetParam().style), kInk);
    EXPECT_EQ(grid(s, kInkOnPaper), GetParam().tile);
}

// Style 4 is 0 and 1 laid over each other, and style 5 is 2 and 3, so a change to a simple pattern
// should be matched in its crossed one.
INSTANTIATE_TEST_SUITE_P(
    ProgressBarStandardPatterns, ProgressBarHatch,
    ::testing::Values(
        HatchCase{0, {"........", "........", "........", "........", "........", "........", "........", "########"}},
        HatchCase{1, {"....#...", "....#...", "....#...", "....#...", "....#...", "....#...", "....#...", "....#..."}},
        HatchCase{2, {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.", ".......#"}},
        HatchCase{3, {".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#......."}},
        HatchCase{4, {"....#...", "....#...", "....#...", "....#...", "....#...", "....#...", "....#...", "########"}},
        HatchCase{5, {"#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.", "#......#"}}));

TEST(ProgressBarSurface, NoHatchPatternOutsideTheStandardSix)
{
    EXPECT_FALSE(HatchPattern::standard(-1).has_value());
    EXPECT_FALSE(HatchPattern::standard(6).has_value());
    EXPECT_TRUE(HatchPattern::standard(5).has_value());
}

// The vertical line is column 4 of the tile. Counted from the surface it falls at x = 4; counted
// from the box's left side it would be at x = 7. The green background colour must not appear, as
// it would show as '?'.
TEST(ProgressBarSurface, HatchIsAnchoredAtTheSurfaceOriginAndTransparentModeKeepsTheBackground)
{
    RasterSurface s = filledSurface(12, 6, kPaper);
    s.setBkColor(kGreen);
    s.setBkMode(BackgroundMode::Transparent);
    s.fillHatch({3, 1, 11, 5}, *HatchPattern::standard(HatchPattern::kVertical), kInk);
    EXPECT_THAT(grid(s, kInkOnPaper), ElementsAre("............",
                                                  "....#.......",
                                                  "....#.......",
                                                  "....#.......",
                                                  "....#.......",
                                                  "............"));
}

// The six tile pixels all differ, so any shift is seen. The box's first pixel (2, 1) must show
// tile pixel (2, 1), which is rgb(20, 101, 0), and not the tile's corner.
TEST(ProgressBarSurface, PatternIsTiledFromTheSurfaceOrigin)
{
    runtime::PixelBuffer tile(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tile.row(y)[x] = runtime::PixelBuffer::pixelOf(rgb(10 * x, 100 + y, 0));
    RasterSurface s = filledSurface(10, 6, kPaper);
    s.fillPattern({2, 1, 8, 5}, tile);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 8 && y >= 1 && y < 5;
            EXPECT_EQ(s.pixel(x, y), inside ? rgb(10 * (x % 3), 100 + y % 2, 0) : kPaper) << x << ", " << y;
        }
}

// A caller relies on this return value to put the earlier font back when it has finished drawing.
TEST(ProgressBarSurface, FontSelectionReturnsTheFontItReplaces)
{
    RasterSurface s = filledSurface(4, 4, kPaper);
    FontDescription first;
    first.face = "Liberation Sans";
    first.points = 9;
    FontDescription second = first;
    second.face = "Liberation Serif";
    s.selectFont(first);
    const FontDescription kept = s.selectFont(second);
    EXPECT_EQ(kept, first);
}

} // namespace
