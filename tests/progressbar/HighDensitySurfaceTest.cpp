// The surface at device-pixel ratios above 1: logical pixels drawn as the device pixels
// they cover, captions at the device's resolution.
#include "PixelGrid.h"
#include "TestBar.h"
#include "progressbar/BarPersistence.h"
#include "progressbar/HatchPattern.h"

#include <gtest/gtest.h>

using namespace progressbar;
using pixeltest::checkerTile;
using pixeltest::filledSurface;

namespace {

constexpr Color kPaper = kWhite;
constexpr Color kInk(0x202020);
constexpr Color kBlue(0x00EA8847);

// Gives both surfaces of a comparison the same fixed system colours, so styles that use them don't
// vary with the desktop.
class HighDensitySurface : public ::testing::Test {
protected:
    // The 3-D colours: shadow, highlight, dark shadow and light.
    const runtime::SystemColors colors =
        pixeltest::systemColors({{16, 0x808080}, {20, 0xFFFFFF}, {21, 0x404040}, {22, 0xE0E0E0}});
};

// Builds the expected picture for ratio 2. Fast transformation copies the nearest pixel without
// blending, so each source pixel becomes an exact two-by-two block.
QImage doubled(const QImage& image)
{
    QImage scaled = image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    scaled.setDevicePixelRatio(2);
    return scaled;
}

TEST_F(HighDensitySurface, AtRatioTwoEveryStyleDrawsTheRatioOnePictureWithEachPixelAsATwoByTwoBlock)
{
    for (int orientation : {kHorizontal, 1})
        for (int style = kBlocks; style <= kGlossy; ++style) {
            // The bars differ only in the trailing ratio, which is 1 when left out.
            TestBar one(60, 20, style, 45, kBlue, colors);
            TestBar two(60, 20, style, 45, kBlue, colors, 2);
            for (TestBar* bar : {&one, &two}) {
                bar->state.orientation = orientation;
                // The brush style and image are set for all the styles in the loop, so those that
                // draw a hatch or a picture have one to draw.
                bar->state.brushStyle = 2;
                bar->state.image = checkerTile();
                bar->draw();
            }
            ASSERT_EQ(two.surface.image().size(), QSize(120, 40));
            EXPECT_EQ(two.surface.image(), doubled(one.surface.image()))
                << "style " << style << ", orientation " << orientation;
        }
}

TEST_F(HighDensitySurface, AtRatioTwoHatchAndPatternKeepTheirLogicalPixels)
{
    RasterSurface one = filledSurface(12, 6, kPaper, colors);
    RasterSurface two = filledSurface(12, 6, kPaper, colors, 2);
    // The same three calls run on both surfaces in logical coordinates. The single pixel comes
    // last because it lies inside the pattern's box and would otherwise be painted over.
    for (RasterSurface* s : {&one, &two}) {
        s->fillHatch({0, 0, 6, 6}, HatchPattern::standard(2).value(), kInk);
        s->fillPattern({6, 0, 12, 6}, checkerTile());
        s->setPixel(11, 5, Color(0x0000FF));
    }
    EXPECT_EQ(two.image(), doubled(one.image()));
}

TEST(HighDensitySurfaceRatio, AtAFractionalRatioNeighbouringBoxesShareNoDevicePixelAndLeaveNoGap)
{
    // Tries each inner split of a nine-pixel width, since at 1.5 odd splits fall on half a device
    // pixel and even ones do not.
    for (int split = 1; split < 9; ++split) {
        RasterSurface s = filledSurface(9, 2, kPaper, 1.5);
        s.fillRect({0, 0, split, 2}, Color(0x0000FF));
        s.fillRect({split, 0, 9, 2}, Color(0x00FF00));
        const QImage& image = s.image();
        ASSERT_EQ(image.width(), 14); // 9 * 1.5, rounded
        // Both boxes must round the shared edge alike: split 3 gives 4.5, so red covers device
        // columns 0 to 4 and green starts at 5. A white column would be a gap, and a green one too
        // early an overlap.
        for (int x = 0; x < image.width(); ++x)
            EXPECT_EQ(image.pixel(x, 1), x < qRound(split * 1.5) ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                << "split at " << split << ", device column " << x;
    }
}

TEST(HighDensitySurfaceRatio, AtRatioTwoACaptionIsDrawnAtDeviceResolutionInsideItsBox)
{
    const QString text = QStringLiteral("45 %");
    RasterSurface one = filledSurface(60, 20, kPaper);
    RasterSurface two = filledSurface(60, 20, kPaper, 2);
    for (RasterSurface* s : {&one, &two}) {
        s->selectFont(defaultFont());
        s->setTextColor(kInk);
        // With a transparent background just the glyphs leave marks, so the counts below measure
        // text and not a filled box.
        s->setBkMode(BackgroundMode::Transparent);
    }
    EXPECT_EQ(two.measureText(text), one.measureText(text)) << "measured in logical pixels at any ratio";
    const QSize extent = two.measureText(text);
    // The box is exactly the measured size, so text that outgrows its measurement shows up as ink
    // outside.
    const Box box{10, 3, 10 + extent.width(), 3 + extent.height()};
    two.drawText(box, text);

    const QImage& image = two.image();
    int inked = 0;
    int splitBlocks = 0;
    // Visits one logical pixel at a time as a block of two by two device pixels. x and y are
    // device coordinates, which is why the box edges are doubled for the inside test.
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb a = image.pixel(x, y);
            const bool inside = x >= 2 * box.left && x < 2 * box.right && y >= 2 * box.top && y < 2 * box.bottom;
            const bool uniform = a == image.pixel(x + 1, y) && a == image.pixel(x, y + 1) && a == image.pixel(x + 1, y + 1);
            if (!inside) {
                EXPECT_TRUE(uniform && a == qRgb(255, 255, 255)) << "ink outside the caption's box at " << x << ", " << y;
                continue;
            }
            // A block counts as inked if its pixels differ or if its common colour is not the
            // paper. The bool adds 0 or 1.
            inked += !uniform || a != qRgb(255, 255, 255);
            splitBlocks += !uniform;
        }
    // This minimum keeps the ratio check below from resting on a handful of blocks.
    EXPECT_GT(inked, 20) << "the caption is drawn";
    // Glyphs at the device's resolution have edges inside a logical pixel; an upscaled
    // logical caption would have none.
    EXPECT_GT(splitBlocks, inked / 4);
}

} // namespace
