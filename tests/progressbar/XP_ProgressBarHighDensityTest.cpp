// The control on a screen of device-pixel ratio 2 (the test main sets the scale).
#include "platform/fake/FakeDesktop.h"
#include "progressbar/qt/XP_ProgressBar.h"
#include "runtime/qt/QtPixels.h"

#include <gtest/gtest.h>

namespace {

// Aligned 2 x 2 blocks of the image that are not one colour.
int splitBlocks(const QImage& image)
{
    int split = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            // The three comparisons are joined with || before the sum, so a block adds one however
            // many of its pixels differ from the top left one. An odd last row or column is left
            // out.
            const QRgb a = image.pixel(x, y);
            split += a != image.pixel(x + 1, y) || a != image.pixel(x, y + 1) || a != image.pixel(x + 1, y + 1);
        }
    return split;
}

class ProgressBarHighDensity : public ::testing::Test {
protected:
    ProgressBarHighDensity()
    {
        fake.colors[13] = 0x00D77800;
        bar.ReleaseSurface(); // a top-level widget starts at 640 x 480
        bar.resize(60, 20);
        bar.setHdc(nullptr);
        bar.setScrolling(1);
        bar.setValue(45);
    }
    // The desktop is installed before the bar is built and, since members are destroyed in reverse
    // order, is still there while the bar is torn down.
    platform::FakeDesktop fake;
    platform::ScopedDesktop scoped{fake};
    XP_ProgressBar bar;
};

TEST_F(ProgressBarHighDensity, SurfaceHasTheDevicePixelsAndIsShownOneToOne)
{
    ASSERT_EQ(bar.devicePixelRatioF(), 2.0);
    EXPECT_EQ(bar.surfaceSize(), QSize(60, 20));
    // 60 x 20 logical pixels at ratio 2 take 120 x 40 device pixels.
    ASSERT_EQ(runtime::imageOf(bar.surface()->pixels()).size(), QSize(120, 40));
    // QImage equality also compares the format, hence the conversion first.
    const QImage shown = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.size(), QSize(120, 40));
    EXPECT_EQ(shown, runtime::imageOf(bar.surface()->pixels()).copy(0, 0, 120, 40));
}

TEST_F(ProgressBarHighDensity, CaptionIsDrawnAtDeviceResolutionTheFillAtLogicalPixels)
{
    EXPECT_EQ(splitBlocks(runtime::imageOf(bar.surface()->pixels())), 0) << "without a caption every logical pixel is one block";
    bar.setShowText(true);
    const QImage shown = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Counting split blocks on the grabbed picture shows that the caption was not drawn small and
    // then doubled.
    EXPECT_GT(splitBlocks(shown), 10) << "the caption's glyphs have edges inside logical pixels";
}

} // namespace
