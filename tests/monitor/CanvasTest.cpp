// The monitor's drawing on a plain picture, at ratio 1 and at a high density.
#include "monitor/Canvas.h"
#include "monitor/mdMisc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using runtime::PixelBuffer;

// Colours hold red in the low byte and blue in the third, so 0x00800000 is a dark blue. With the
// high bit set, the low part is an index into the system colours instead.
constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kNavy = 0x00800000;
constexpr std::uint32_t kWindowText = 0x80000008;

// The canvases' system colour table: window text (8) only.
std::uint32_t windowTextOnly(int index)
{
    return index == 8 ? 0x00102030 : 0;
}

// Expected colours go through the picture's own conversion, so the tests compare stored pixels
// whatever their byte layout.
std::uint32_t pixel(std::uint32_t color)
{
    return PixelBuffer::pixelOf(runtime::Color(color));
}

// Gives each test a navy canvas one pixel larger each way than 60 x 110 units: both end
// coordinates of a scale have a pixel of their own.
class CanvasTest : public testing::Test {
protected:
    Canvas canvas{windowTextOnly};

    void SetUp() override
    {
        canvas.fit(61, 111, 1); // one pixel per unit on a 60 x 110 grid
        canvas.setBackColor(kNavy);
    }
    std::uint32_t at(int x, int y) const { return canvas.pixels().at(x, y); }
};

TEST_F(CanvasTest, UserUnitsStretchFromTheFirstToTheLastPixel)
{
    canvas.Scale(6, 11);
    // Each unit is 10 pixels here: x 1 to 5 covers columns 10 to 50 and y 5 to 11 covers rows 50
    // to 110, both ends included.
    canvas.Box(1, 5, 5, 11, kRed);
    EXPECT_EQ(at(10, 50), pixel(kRed));
    EXPECT_EQ(at(50, 110), pixel(kRed));
    EXPECT_EQ(at(9, 60), pixel(kNavy));
    EXPECT_EQ(at(51, 60), pixel(kNavy));
    EXPECT_EQ(at(0, 100), pixel(kNavy));
    EXPECT_EQ(at(30, 49), pixel(kNavy));
}

TEST_F(CanvasTest, ALineJoinsItsEndPoints)
{
    canvas.Scale(60, 110);
    canvas.Line(0, 110, 60, 0, kRed);
    EXPECT_EQ(at(0, 110), pixel(kRed));
    EXPECT_EQ(at(60, 0), pixel(kRed));
    EXPECT_EQ(at(0, 0), pixel(kNavy));
}

TEST_F(CanvasTest, ClsFillsWithTheBackgroundAndABackgroundChangeErases)
{
    canvas.Scale(6, 11);
    canvas.Box(0, 0, 6, 11, kRed);
    canvas.Cls();
    EXPECT_EQ(at(30, 50), pixel(kNavy));

    canvas.Box(0, 0, 6, 11, kRed);
    // The property gives back the system colour as set, while the picture is filled with the
    // colour it resolves to.
    canvas.setBackColor(kWindowText);
    EXPECT_EQ(canvas.backColor(), kWindowText);
    EXPECT_EQ(at(30, 50), pixel(0x00102030));
}

TEST_F(CanvasTest, ADrawingOutsideTheSurfaceIsCutOff)
{
    canvas.Scale(6, 110);
    canvas.Box(1, -15, 5, 105, kRed);
    // Coordinates this large fit no integer type, so they must be cut to the surface before they
    // become pixel positions.
    canvas.Box(1, -1e300, 5, 1e300, kRed);
    EXPECT_EQ(at(30, 0), pixel(kRed));
}

TEST_F(CanvasTest, ALinePartlyOutsideIsDrawnUpToTheEdge)
{
    canvas.Scale(60, 110);
    canvas.Line(-30, 55, 90, 55, kRed);
    canvas.Line(30, -20, 30, 50, kRed);
    canvas.Line(-10, -10, -1, 200, kRed); // wholly outside
    for (int x = 0; x <= 60; ++x)
        EXPECT_EQ(at(x, 55), pixel(kRed)) << x;
    for (int y = 0; y <= 50; ++y)
        EXPECT_EQ(at(30, y), pixel(kRed)) << y;
    EXPECT_EQ(at(30, 51), pixel(kNavy));
    EXPECT_EQ(at(0, 100), pixel(kNavy));
}

TEST_F(CanvasTest, EveryDrawingThatReachesThePictureIsTold)
{
    int told = 0;
    canvas.setOnChange([&] { ++told; });
    canvas.Scale(60, 110);
    canvas.Line(-10, -10, -1, 200, kRed); // wholly outside
    EXPECT_EQ(told, 0);
    canvas.Line(0, 0, 60, 110, kRed);
    canvas.Box(0, 0, 6, 11, kRed);
    canvas.Cls();
    // One notice each for the line, the box and the clearing; the line outside added none.
    EXPECT_EQ(told, 3);
}

TEST_F(CanvasTest, FittingKeepsThePictureAtTheTopLeftAndShowsTheBackgroundInTheNewRoom)
{
    canvas.Scale(6, 11);
    canvas.Box(0, 0, 6, 11, kRed);
    canvas.fit(80, 120, 1);
    EXPECT_EQ(at(60, 110), pixel(kRed));
    EXPECT_EQ(at(70, 115), pixel(kNavy));
    EXPECT_EQ(at(61, 50), pixel(kNavy));
    // The 61 x 111 red pixels double to 122 x 222, so row 221 is the last red one.
    canvas.fit(122, 240, 2);
    EXPECT_EQ(canvas.pixels().ratio(), 2);
    EXPECT_EQ(at(121, 221), pixel(kRed)) << "a new density shows the picture at its logical size";
    EXPECT_EQ(at(121, 223), pixel(kNavy));
}

TEST_F(CanvasTest, ADrawingOnAnEmptyCanvasDoesNothing)
{
    canvas.fit(0, 0, 1);
    canvas.Scale(6, 11);
    canvas.Box(0, 0, 6, 11, kRed);
    canvas.Line(0, 0, 6, 11, kRed);
    canvas.Cls();
    EXPECT_TRUE(canvas.pixels().isNull());
}

TEST_F(CanvasTest, DrawUsageDrawsTheBarAndTheGraphOfTheNewSample)
{
    Canvas usage{windowTextOnly};
    usage.fit(7, 111, 1); // one pixel per unit of the 6 x 110 usage box
    usage.setBackColor(kNavy);
    canvas.fit(101, 101, 1); // one pixel per sample and percent
    // The history outlives the test, so samples left by another would alter the graph; it is
    // emptied before and after.
    mdMisc::ClearCpuHistory();
    mdMisc::DrawUsage(40, usage, canvas, mdMisc::kCpuHistory, kRed);
    // The bar stands on 105 and rises one row per percent: 40 gives a top at 105 - 40 = 65.
    EXPECT_EQ(usage.pixels().at(3, 65), pixel(kRed)) << "the bar's top";
    EXPECT_EQ(usage.pixels().at(3, 64), pixel(kNavy));
    EXPECT_EQ(usage.pixels().at(3, 106), pixel(kNavy)) << "the bottom margin";
    EXPECT_EQ(usage.pixels().at(0, 80), pixel(kNavy));
    EXPECT_EQ(at(0, 100), pixel(kRed)) << "the history of zeros on the bottom row";
    // Percent counts up from the bottom, so 40 lies on row 100 - 40 = 60; the newest of the 100
    // samples is at column 99.
    EXPECT_EQ(at(99, 60), pixel(kRed)) << "the new sample";
    EXPECT_EQ(at(100, 100), pixel(kNavy));
    mdMisc::ClearCpuHistory();
}

// One canvas draws at once, the other holds until the end: the pictures must match, over
// graphs, a change of background and of size, a box, and more drawings than it keeps.
TEST(HeldCanvas, ReleasedDrawingsEndInThePictureOfDrawingsMadeAtOnce)
{
    Canvas atOnce{windowTextOnly};
    Canvas held{windowTextOnly};
    held.setHeld(true);
    const auto both = [&](auto&& draw) {
        draw(atOnce);
        draw(held);
    };
    both([](Canvas& c) { c.fit(160, 60, 1); });
    mdMisc::ClearCpuHistory();
    mdMisc::ClearMemHistory();
    for (int sample = 0; sample < 30; ++sample) {
        // The same samples in each history, some outside 0..100.
        const std::int32_t value = (sample * 37) % 130 - 10;
        // Each canvas has a history of its own: with a shared one, every sample would be added
        // twice and the graphs would differ. Values run from -10 at sample 0 to 119 at sample 7.
        mdMisc::DrawUsage(value, atOnce, atOnce, mdMisc::kCpuHistory, kRed);
        mdMisc::DrawUsage(value, held, held, mdMisc::kMemHistory, kRed);
        if (sample == 10)
            both([](Canvas& c) { c.setBackColor(kWindowText); });
    }
    both([](Canvas& c) {
        c.fit(100, 40, 2); // the last graph stretched to the new pixels
        c.Scale(10, 10);
        c.Box(2, 2, 6, 7, kNavy);
        // Each line has its own colour, so one lost or drawn out of order can show in the final
        // picture.
        for (int i = 0; i < 1500; ++i)
            c.Line(i % 10, 0, 10 - i % 10, 10, kRed + (std::uint32_t(i) << 8));
    });
    EXPECT_NE(held.pixels(), atOnce.pixels()) << "the last drawings are still kept";
    held.setHeld(false);
    EXPECT_EQ(held.pixels(), atOnce.pixels());
    mdMisc::ClearCpuHistory();
    mdMisc::ClearMemHistory();
}

// At a device-pixel ratio of 2, as on a high-density screen.
class HighDensityCanvas : public testing::Test {
protected:
    // Nothing here draws a system colour.
    Canvas canvas{[](int) { return 0u; }};

    void SetUp() override
    {
        canvas.fit(100, 60, 2);
        canvas.setBackColor(kNavy);
        canvas.Scale(100, 100);
    }
    std::uint32_t at(int x, int y) const { return canvas.pixels().at(x, y); }
};

TEST_F(HighDensityCanvas, UserUnitsReachTheLastDevicePixelAndLinesKeepTheirWeight)
{
    canvas.Line(0, 50, 100, 50, kRed);
    const int row = int(std::nearbyint(50.0 * 59 / 100)); // 29.5 rounds to the even 30
    for (int x : {0, 1, 50, 98, 99}) {
        // Counts red over the whole column, since the second pixel of the line may lie on either
        // side of the row.
        int red = 0;
        for (int y = 0; y < 60; ++y)
            red += at(x, y) == pixel(kRed);
        EXPECT_EQ(red, 2) << "a line two device pixels wide at column " << x;
        EXPECT_EQ(at(x, row), pixel(kRed)) << "column " << x;
    }
    canvas.Cls();
    // Unit 100 falls on column 99, so the line's second pixel must go to 98 rather than past the
    // edge.
    canvas.Line(100, 0, 100, 100, kRed);
    EXPECT_EQ(at(99, 0), pixel(kRed)) << "the last column keeps its weight inside the picture";
    EXPECT_EQ(at(98, 59), pixel(kRed));
    EXPECT_EQ(at(97, 30), pixel(kNavy));
}

TEST_F(HighDensityCanvas, ABoxOverTheWholeScaleFillsEveryDevicePixel)
{
    canvas.Box(0, 0, 100, 100, kRed);
    // ASSERT ends the test at the first wrong pixel instead of reporting up to 6000.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(at(x, y), pixel(kRed)) << x << ", " << y;
}

} // namespace
