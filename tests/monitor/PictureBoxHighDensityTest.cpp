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
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, box.image().convertToFormat(QImage::Format_RGB32));
}

TEST_F(HighDensitySurface, UserUnitsReachTheLastDevicePixelAndLinesKeepTheirWeight)
{
    box.Line(0, 50, 100, 50, kRed);
    const int row = qRound(50.0 * 59 / 100); // 29.5 rounds to the even 30
    for (int x : {0, 1, 50, 98, 99}) {
        int red = 0;
        for (int y = 0; y < 60; ++y)
            red += at(x, y) == rgb(kRed);
        EXPECT_EQ(red, 2) << "a line two device pixels wide at column " << x;
        EXPECT_EQ(at(x, row), rgb(kRed)) << "column " << x;
    }
    box.Cls();
    box.Line(100, 0, 100, 100, kRed);
    EXPECT_EQ(at(99, 0), rgb(kRed)) << "the last column keeps its weight inside the picture";
    EXPECT_EQ(at(98, 59), rgb(kRed));
    EXPECT_EQ(at(97, 30), rgb(kNavy));
}

TEST_F(HighDensitySurface, ABoxOverTheWholeScaleFillsEveryDevicePixel)
{
    box.Box(0, 0, 100, 100, kRed);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(at(x, y), rgb(kRed)) << x << ", " << y;
}

} // namespace
