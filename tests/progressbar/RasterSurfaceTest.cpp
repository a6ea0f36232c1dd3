/*
 * Pins down which pixels the raster surface touches when it fills, frames, draws lines, edges,
 * hatches, tiles and text. Most tests draw on a small white surface and compare it with rows of
 * symbols, where an unexpected colour turns into '?' and fails the match. Boxes are given as left,
 * top, right and bottom, with right and bottom left out. Colours, background mode and font are
 * state of the surface, so they are set before the call that uses them.
 */
#include "PixelGrid.h"
#include "progressbar/HatchPattern.h"
#include "progressbar/RasterSurface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFontMetrics>

using namespace progressbar;
using pixeltest::filledSurface;
using pixeltest::grid;
using runtime::rgb;
using ::testing::ElementsAre;

namespace {

constexpr Color kInk(0x0000FF);
constexpr Color kPaper = kWhite;
constexpr Color kGreen(0x00FF00);
// Green has no symbol here, so a green pixel appears as '?'. Tests use that to notice a background
// that was painted, or left, where it should not be.
const pixeltest::Symbols kInkOnPaper = {{kInk, '#'}, {kPaper, '.'}};

TEST(ProgressBarSurface, FilledBoxExcludesItsRightAndBottomEdges)
{
    RasterSurface s = filledSurface(8, 5, kPaper);
    // Covers x = 2 .. 4 and y = 1 .. 3, a block of 3 x 3 pixels.
    s.fillRect({2, 1, 5, 4}, kInk);
    EXPECT_THAT(grid(s, kInkOnPaper), ElementsAre("........",
                                                  "..###...",
                                                  "..###...",
                                                  "..###...",
                                                  "........"));
}

TEST(ProgressBarSurface, EmptyOrInvertedBoxesFillNothing)
{
    RasterSurface s = filledSurface(8, 5, kPaper);
    // Three ways for a box to hold no pixel: left equals right, right lies before left, and bottom
    // lies above top. An inverted box is not turned round and filled.
    s.fillRect({4, 1, 4, 4}, kInk);
    s.fillRect({5, 1, 2, 4}, kInk);
    s.fillRect({1, 4, 6, 1}, kInk);
    EXPECT_THAT(grid(s, kInkOnPaper), ::testing::Each(std::string("........")));
}

TEST(ProgressBarSurface, DrawingIsClippedToTheSurface)
{
    RasterSurface s = filledSurface(6, 4, kPaper);
    // Of this box only x = 0 .. 1, y = 0 .. 1 lies on the surface; of the next one only the corner
    // pixel (5, 3) does.
    s.fillRect({-5, -5, 2, 2}, kInk);
    s.fillRect({5, 3, 100, 100}, kInk);
    // The two pixels lie one step outside the left and right sides, and are dropped.
    s.setPixel(-1, 0, kInk);
    s.setPixel(6, 0, kInk);
    s.line(-10, 2, 1000, 2, kInk);
    EXPECT_THAT(grid(s, kInkOnPaper), ElementsAre("##....",
                                                  "##....",
                                                  "######",
                                                  ".....#"));
}

TEST(ProgressBarSurface, FrameLiesOnTheOutermostPixels)
{
    RasterSurface s = filledSurface(8, 6, kPaper);
    // The right side is drawn at x = 7 - 1 = 6 and the bottom at y = 5 - 1 = 4, so the frame stays
    // inside the box that fillRect would cover.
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
    // Start and end are the same pixel, and the end is left out, so nothing remains.
    s.line(2, 2, 2, 2, kInk);
    EXPECT_THAT(grid(s, kInkOnPaper), ::testing::Each(std::string("....")));
}

TEST(ProgressBarSurface, SlantedLineStepsAlongItsLongerAxisWithoutItsEnd)
{
    RasterSurface s = filledSurface(6, 4, kPaper);
    // The x distance of 4 is the longer one, so there is one pixel for each x = 0 .. 3. The exact
    // y values are 0, 0.5, 1 and 1.5; the halves go down the surface, which gives rows 0, 1, 1 and
    // 2.
    s.line(0, 0, 4, 2, kInk);
    EXPECT_THAT(grid(s, kInkOnPaper), ElementsAre("#.....",
                                                  ".##...",
                                                  "...#..",
                                                  "......"));
    RasterSurface d = filledSurface(5, 5, kPaper);
    // Both distances are 4, so each step moves one pixel left and one down, from (4, 0) to (1, 3).
    // The end (0, 4) is left out.
    d.line(4, 0, 0, 4, kInk);
    EXPECT_THAT(grid(d, kInkOnPaper), ElementsAre("....#",
                                                  "...#.",
                                                  "..#..",
                                                  ".#...",
                                                  "....."));
}

TEST(ProgressBarSurface, SlantedLineFarOutsideTheSurfaceDrawsOnlyItsVisiblePart)
{
    RasterSurface s = filledSurface(4, 4, kPaper);
    // The distance on each axis is 4,000,000,000, beyond a 32-bit int. The visible part must still
    // hit the exact diagonal, (0, 0) to (3, 3).
    s.line(-2000000000, -2000000000, 2000000000, 2000000000, kInk);
    EXPECT_THAT(grid(s, kInkOnPaper), ElementsAre("#...", ".#..", "..#.", "...#"));
}

// The four 3-D colours of the surface's colour table get symbols of their own.
class ProgressBarEdge : public ::testing::Test {
protected:
    // Draws one kind of edge around a whole 6 x 5 surface and returns its picture. The four table
    // colours differ from each other, so a symbol tells which system colour was used at that
    // pixel.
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

TEST_F(ProgressBarEdge, SunkenOuterIsShadowAboveAndHighlightBelow)
{
    // The right and bottom sides own the shared corners: top right and bottom left are highlight,
    // and the shadow sides stop one pixel short of them.
    EXPECT_THAT(edge(kSunkenOuter), ElementsAre("sssssh",
                                                "s....h",
                                                "s....h",
                                                "s....h",
                                                "hhhhhh"));
}

TEST_F(ProgressBarEdge, EtchedIsASunkenRingAroundARaisedOne)
{
    // The inner ring lies one pixel further in, at x = 1 .. 4 and y = 1 .. 3, with the same two
    // colours swapped: highlight above and left, shadow below and right.
    EXPECT_THAT(edge(kEdgeEtched), ElementsAre("sssssh",
                                               "shhhsh",
                                               "sh..sh",
                                               "sssssh",
                                               "hhhhhh"));
}

TEST_F(ProgressBarEdge, BumpIsARaisedRingAroundASunkenOne)
{
    // Built like the etched edge but from the other pair of colours, light and dark shadow, with
    // light above and left on the outer ring.
    EXPECT_THAT(edge(kEdgeBump), ElementsAre("llllld",
                                             "ldddld",
                                             "ld..ld",
                                             "llllld",
                                             "dddddd"));
}

// One hatch style number with the 8 x 8 picture expected of it.
struct HatchCase {
    int style;
    std::vector<std::string> tile;
};

class ProgressBarHatch : public ::testing::TestWithParam<HatchCase> {};

TEST_P(ProgressBarHatch, StandardPatternWithOpaqueBackground)
{
    // The surface starts green, so white between the lines can only come from the hatch fill
    // itself painting its opaque background.
    RasterSurface s = filledSurface(8, 8, kGreen);
    s.setBkColor(kPaper);
    s.setBkMode(BackgroundMode::Opaque);
    // standard() gives an optional that is empty outside 0 .. 5; the cases stay within that range,
    // so it can be dereferenced directly.
    s.fillHatch({0, 0, 8, 8}, *HatchPattern::standard(GetParam().style), kInk);
    EXPECT_EQ(grid(s, kInkOnPaper), GetParam().tile);
}

// Styles 4 and 5 are unions of earlier ones: 4 has the row of style 0 and the column of style 1,
// and 5 has both diagonals, of styles 2 and 3.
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

TEST(ProgressBarSurface, HatchIsAnchoredAtTheSurfaceOriginAndTransparentModeKeepsTheBackground)
{
    RasterSurface s = filledSurface(12, 6, kPaper);
    s.setBkColor(kGreen);
    s.setBkMode(BackgroundMode::Transparent);
    // The line is at x = 4 of an 8-pixel period counted from the surface's own left side. Counted
    // from the box it would be at 3 + 4 = 7. Green background paint would show as '?'.
    s.fillHatch({3, 1, 11, 5}, *HatchPattern::standard(HatchPattern::kVertical), kInk);
    EXPECT_THAT(grid(s, kInkOnPaper), ElementsAre("............",
                                                  "....#.......",
                                                  "....#.......",
                                                  "....#.......",
                                                  "....#.......",
                                                  "............"));
}

TEST(ProgressBarSurface, PatternIsTiledFromTheSurfaceOrigin)
{
    QImage tile(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tile.setPixel(x, y, qRgb(10 * x, 100 + y, 0));
    RasterSurface s = filledSurface(10, 6, kPaper);
    // The tile's red tells the column and its green the row. Pixel (2, 1), the first in the box,
    // must take tile pixel (2, 1), rgb(20, 101, 0), and not tile pixel (0, 0).
    s.fillPattern({2, 1, 8, 5}, tile);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 8 && y >= 1 && y < 5;
            EXPECT_EQ(s.pixel(x, y), inside ? rgb(10 * (x % 3), 100 + y % 2, 0) : kPaper) << x << ", " << y;
        }
}

TEST(ProgressBarSurface, TextIsClippedToItsBox)
{
    RasterSurface s = filledSurface(60, 24, kPaper);
    s.selectFont(QFont(QStringLiteral("Liberation Sans"), 14));
    s.setBkMode(BackgroundMode::Transparent);
    s.setTextColor(kBlack);
    // Only 16 x 10 pixels, too small for six wide letters at 14 points, so the text has to be cut
    // off.
    const Box box{4, 2, 20, 12};
    s.drawText(box, QStringLiteral("WWWWWW"));
    // Counts changed pixels inside the box, since a surface with no text at all would also pass
    // the check outside it.
    int inked = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            if (!inside)
                EXPECT_EQ(s.pixel(x, y), kPaper) << x << ", " << y;
            else if (s.pixel(x, y) != kPaper)
                ++inked;
        }
    EXPECT_GT(inked, 0);
}

TEST(ProgressBarSurface, OpaqueTextFillsItsCellWithTheBackgroundColour)
{
    RasterSurface s = filledSurface(80, 30, kPaper);
    s.setBkColor(kGreen);
    s.setBkMode(BackgroundMode::Opaque);
    const QSize extent = s.measureText(QStringLiteral("25 %"));
    // With an empty extent the edge positions computed below would mean nothing, so the test stops
    // here.
    ASSERT_GT(extent.width(), 0);
    ASSERT_GT(extent.height(), 0);
    s.drawText({5, 3, 70, 28}, QStringLiteral("25 %"));
    // The background cell starts at the box's top left corner and is exactly as large as the
    // measured extent. The box itself is larger, and its remainder keeps the paper colour.
    EXPECT_EQ(s.pixel(5, 3), kGreen);
    EXPECT_EQ(s.pixel(5 + extent.width() - 1, 3), kGreen);
    EXPECT_EQ(s.pixel(5 + extent.width(), 3), kPaper);
    EXPECT_EQ(s.pixel(5, 3 + extent.height()), kPaper);
}

TEST(ProgressBarSurface, TextIsMeasuredAsTheFontsAdvanceAndLineHeight)
{
    RasterSurface s = filledSurface(4, 4, kPaper);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    s.selectFont(font);
    // The metrics are taken for the surface's image, so that both sides of the comparison use the
    // same resolution.
    const QFontMetrics metrics(font, &s.image());
    for (const QString& text : {QStringLiteral("0 %"), QStringLiteral("25 %"), QStringLiteral("100 %"),
                                QStringLiteral("-10 %"), QStringLiteral("Searching..")}) {
        EXPECT_EQ(s.measureText(text), QSize(metrics.horizontalAdvance(text), metrics.height())) << text.toStdString();
        // Repeating the call checks that the answer does not depend on whether the text was
        // measured before.
        EXPECT_EQ(s.measureText(text), QSize(metrics.horizontalAdvance(text), metrics.height())) << "measured again";
    }
    // The larger font must change the measured height at once, even for a text measured under the
    // old font.
    s.selectFont(QFont(QStringLiteral("Liberation Serif"), 20));
    EXPECT_GT(s.measureText(QStringLiteral("0 %")).height(), metrics.height()) << "a new font is measured anew";
}

TEST(ProgressBarSurface, FontSelectionReturnsTheFontItReplaces)
{
    RasterSurface s = filledSurface(4, 4, kPaper);
    const QFont first(QStringLiteral("Liberation Sans"), 9);
    s.selectFont(first);
    // The replaced font is handed back, so a caller can select it again after drawing.
    const QFont kept = s.selectFont(QFont(QStringLiteral("Liberation Serif"), 20));
    EXPECT_EQ(kept, first);
}

} // namespace
