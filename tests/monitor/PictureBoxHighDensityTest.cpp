// A drawing surface on a screen of device-pixel ratio 2 (the test main sets the scale).
#include "monitor/qt/PictureBox.h"
#include "runtime/qt/QtColor.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kNavy = 0x00800000;

class HighDensitySurface : public testing::Test {
protected:
    // Nothing here draws a system colour.
    PictureBox box{[](int) { return 0u; }};

    void SetUp() override
    {
        // 50 x 30 logical units give a picture of 100 x 60 device pixels at ratio 2; the scale of
        // 100 units then spans columns 0 to 99 and rows 0 to 59.
        box.resize(50, 30);
        box.setBackColor(kNavy);
        box.Scale(100, 100);
    }
    QRgb at(int x, int y) { return box.image().pixel(x, y); }
    static QRgb rgb(std::uint32_t c) { return runtime::toQRgb(runtime::Color(c)); }
};

TEST_F(HighDensitySurface, PictureHasTheDevicePixelsAndIsShownOneToOne)
{
    ASSERT_EQ(box.devicePixelRatioF(), 2.0);
    EXPECT_EQ(box.image().size(), QSize(100, 60));
    box.Line(0, 0, 100, 100, kRed);
    // Both sides are brought to one format, so that the comparison is about pixels and not about
    // how they are stored.
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, box.image().convertToFormat(QImage::Format_RGB32));
}

} // namespace
