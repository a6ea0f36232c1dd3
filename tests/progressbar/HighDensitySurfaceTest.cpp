// The surface at device-pixel ratios above 1: logical pixels drawn as the device pixels
// they cover.
#include "PixelGrid.h"
#include "TestBar.h"
#include "progressbar/HatchPattern.h"

#include <gtest/gtest.h>

using namespace progressbar;
using pixeltest::checkerTile;
using pixeltest::doubled;
using pixeltest::filledSurface;

namespace {

constexpr Color kPaper = kWhite;
constexpr Color kInk(0x202020);
constexpr Color kBlue(0x00EA8847);

// Both surfaces of a comparison resolve system colours through this one table. An index that is
// not listed gives 0, which is black.
class HighDensitySurface : public ::testing::Test {
protected:
    // The 3-D colours: shadow, highlight, dark shadow and light.
    const runtime::SystemColors colors =
        pixeltest::systemColors({{16, 0x808080}, {20, 0xFFFFFF}, {21, 0x404040}, {22, 0xE0E0E0}});
};

// The brush style and the picture are set whatever the style, so the styles that need them have
// something to draw. The two bars differ only in their ratio.
TEST_F(HighDensitySurface, AtRatioTwoEveryStyleDrawsTheRatioOnePictureWithEachPixelAsATwoByTwoBlock)
{
    for (int orientation : {kHorizontal, 1})
        for (int style = kBlocks; style <= kGlossy; ++style) {
            TestBar one(60, 20, style, 45, kBlue, colors);
            TestBar two(60, 20, style, 45, kBlue, colors, 2);
            for (TestBar* bar : {&one, &two}) {
                bar->state.orientation = orientation;
                bar->state.brushStyle = 2;
                bar->state.image = checkerTile();
                bar->draw();
            }
            ASSERT_EQ(two.surface.pixels().width(), 120);
            ASSERT_EQ(two.surface.pixels().height(), 40);
            EXPECT_EQ(two.surface.pixels(), doubled(one.surface.pixels()))
                << "style " << style << ", orientation " << orientation;
        }
}

TEST_F(HighDensitySurface, AtRatioTwoHatchAndPatternKeepTheirLogicalPixels)
{
    RasterSurface one = filledSurface(12, 6, kPaper, colors);
    RasterSurface two = filledSurface(12, 6, kPaper, colors, 2);
    for (RasterSurface* s : {&one, &two}) {
        // The hatch fills the left half and the tile the right, then one pixel is set in the last
        // corner, which at ratio 2 must cover device columns 22 and 23 in rows 10 and 11.
        s->fillHatch({0, 0, 6, 6}, HatchPattern::standard(2).value(), kInk);
        s->fillPattern({6, 0, 12, 6}, checkerTile());
        s->setPixel(11, 5, Color(0x0000FF));
    }
    EXPECT_EQ(two.pixels(), doubled(one.pixels()));
}

// Both boxes must round their shared edge the same way. With split 1 the edge is 1.5, rounded to
// 2: red takes device columns 0 and 1, green 2 to 13. An odd split lands on a half, an even one on
// a whole pixel.
TEST(HighDensitySurfaceRatio, AtAFractionalRatioNeighbouringBoxesShareNoDevicePixelAndLeaveNoGap)
{
    for (int split = 1; split < 9; ++split) {
        RasterSurface s = filledSurface(9, 2, kPaper, 1.5);
        s.fillRect({0, 0, split, 2}, Color(0x0000FF));
        s.fillRect({split, 0, 9, 2}, Color(0x00FF00));
        const runtime::PixelBuffer& pixels = s.pixels();
        ASSERT_EQ(pixels.width(), 14); // 9 * 1.5, rounded
        for (int x = 0; x < pixels.width(); ++x)
            EXPECT_EQ(runtime::PixelBuffer::colorOf(pixels.at(x, 1)),
                      x < int(std::round(split * 1.5)) ? runtime::rgb(255, 0, 0) : runtime::rgb(0, 255, 0))
                << "split at " << split << ", device column " << x;
    }
}

} // namespace
