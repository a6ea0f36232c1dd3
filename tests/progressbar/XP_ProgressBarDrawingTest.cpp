/*
 * Checks the Qt control around the painter: how large its off-screen surface gets, which changes
 * compose and repaint it, and that the widget shows the same pixels with a surface as without one.
 * The fixture puts a fake desktop with known system colours in place before a test creates a bar.
 * Because a surface that is large enough is kept, tests that need an exact size call
 * ReleaseSurface(), resize() and setHdc(nullptr) in that order.
 */
#include "PixelGrid.h"
#include "platform/fake/FakeDesktop.h"
#include "progressbar/qt/XP_ProgressBar.h"
#include "runtime/qt/QtPixels.h"
#include "support/PaintCounter.h"

#include <QPainter>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

using pixeltest::checkerTile;

class ProgressBarControlDrawing : public ::testing::Test {
protected:
    ProgressBarControlDrawing()
    {
        fake.colors[13] = 0x00D77800;
        fake.colors[16] = 0x000010;
        fake.colors[20] = 0x000020;
        fake.colors[21] = 0x000021;
        fake.colors[22] = 0x000022;
    }
    // The order of these two matters: scoped is built from fake, so fake has to exist first and is
    // destroyed last.
    platform::FakeDesktop fake;
    platform::ScopedDesktop scoped{fake};
};

// A control whose off-screen surface can never be had.
class SurfacelessBar : public XP_ProgressBar {
protected:
    // The empty buffer stands for a failed allocation and leaves hdc() and surface() null. A base
    // class constructor does not reach this override, so tests call ReleaseSurface() first to drop
    // a surface made during construction.
    runtime::PixelBuffer allocateSurface(int, int, double) override { return {}; }
};

// Format_RGB32 carries no alpha, so comparisons with the result depend on colour alone.
QImage shown(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Gives bars identical settings, so that two of them can be compared pixel for pixel. Without the
// release, 60 x 20 would fit into the larger surface of a new top-level widget and that one would
// stay.
void configure(XP_ProgressBar& bar, int style)
{
    bar.ReleaseSurface();
    bar.resize(60, 20);
    bar.setHdc(nullptr);
    bar.setColor(0x00EA8847);
    bar.setBrushStyle(2);
    // copy() gives the image pixels of its own, independent of the buffer checkerTile() returned.
    bar.setImage(runtime::imageOf(checkerTile()).copy());
    bar.setScrolling(style);
    bar.setValue(60);
}

TEST_F(ProgressBarControlDrawing, SurfaceOnlyGrows)
{
    XP_ProgressBar bar;
    bar.ReleaseSurface(); // a top-level widget starts at 640 x 480
    bar.resize(100, 20);
    bar.setHdc(nullptr);
    EXPECT_EQ(bar.surfaceSize(), QSize(100, 20));
    // 50 x 10 fits into 100 x 20, so the surface stays; 150 further down exceeds the width and
    // forces a new one.
    bar.resize(50, 10);
    bar.setHdc(nullptr);
    EXPECT_EQ(bar.surfaceSize(), QSize(100, 20));
    bar.resize(150, 20);
    bar.setHdc(nullptr);
    EXPECT_EQ(bar.surfaceSize(), QSize(150, 20));
}

TEST_F(ProgressBarControlDrawing, ResizeOfAShownControlPreparesTheSurface)
{
    QWidget window;
    window.resize(400, 100);
    auto* bar = new XP_ProgressBar(&window);
    EXPECT_EQ(bar->surfaceSize(), QSize(100, 30)) << "a child widget starts at 100 x 30";
    window.show();
    bar->resize(240, 30);
    EXPECT_EQ(bar->surfaceSize(), QSize(240, 30));
    // The old width is not carried over: 240 x 30 becomes 50 x 40, not 240 x 40.
    bar->resize(50, 40);
    EXPECT_EQ(bar->surfaceSize(), QSize(50, 40)) << "taller: a new surface of the new size";
}

TEST_F(ProgressBarControlDrawing, EnsureSurfaceNeedsBothSizesAndReleaseForgetsTheSize)
{
    XP_ProgressBar bar;
    bar.ReleaseSurface();
    EXPECT_EQ(bar.surfaceSize(), QSize(0, 0));
    EXPECT_EQ(bar.EnsureSurface(0, 10), nullptr);
    EXPECT_EQ(bar.EnsureSurface(10, 0), nullptr);
    EXPECT_NE(bar.EnsureSurface(10, 5), nullptr);
    EXPECT_EQ(bar.surfaceSize(), QSize(10, 5));
}

TEST_F(ProgressBarControlDrawing, PaintShowsTheComposedSurface)
{
    XP_ProgressBar bar;
    configure(bar, 1);
    bar.setShowText(true);
    EXPECT_EQ(shown(bar), runtime::imageOf(bar.surface()->pixels()).copy(0, 0, 60, 20));
}

struct BarChange {
    const char* what;
    std::function<void(XP_ProgressBar&)> apply;
    // Stands for both effects, composing the surface and repainting the widget, which the test
    // expects together or not at all.
    bool redraws;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// object's bytes.
void PrintTo(const BarChange& change, std::ostream* os)
{
    *os << change.what;
}

class BarRedraw : public ProgressBarControlDrawing, public testing::WithParamInterface<BarChange> {};

// A mark on the surface stays while nothing composes over it.
TEST_P(BarRedraw, OnlyAChangeOfWhatTheBarShowsComposesAndRepaintsIt)
{
    XP_ProgressBar bar;
    bar.resize(60, 20);
    bar.setShowText(true);
    bar.setValue(40);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    PaintCounter counter{&bar};
    // Lets the paints of the first showing pass, so that they are not counted as a result of the
    // change.
    counter.settle();
    const progressbar::Color mark(0x123456);
    bar.hdc()->fillRect({0, 0, 1, 1}, mark);

    GetParam().apply(bar);

    EXPECT_EQ(counter.settle() > 0, GetParam().redraws);
    EXPECT_EQ(bar.surface()->pixel(0, 0) != mark, GetParam().redraws);
}

// The cases without a redraw include a direct DrawProgressBar(): even an explicit call composes
// nothing while the bar's state is unchanged.
INSTANTIATE_TEST_SUITE_P(
    Changes, BarRedraw,
    testing::Values(BarChange{"the same value", [](XP_ProgressBar& b) { b.setValue(40); }, false},
                    BarChange{"a redraw alone", [](XP_ProgressBar& b) { b.DrawProgressBar(); }, false},
                    BarChange{"the same colour", [](XP_ProgressBar& b) { b.setColor(b.Color()); }, false},
                    BarChange{"another value", [](XP_ProgressBar& b) { b.setValue(41); }, true},
                    BarChange{"another colour", [](XP_ProgressBar& b) { b.setColor(0x0000FF); }, true},
                    BarChange{"no caption", [](XP_ProgressBar& b) { b.setShowText(false); }, true},
                    BarChange{"another style", [](XP_ProgressBar& b) { b.setScrolling(3); }, true},
                    BarChange{"a narrower bar", [](XP_ProgressBar& b) { b.resize(50, 20); }, true}));

TEST_F(ProgressBarControlDrawing, WithoutASurfaceTheControlDrawsTheSamePixelsStraightOnItself)
{
    for (const int style : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        XP_ProgressBar reference;
        configure(reference, style);
        SurfacelessBar bar;
        configure(bar, style);
        // If the bar had a surface after all, the comparison below would pass without testing
        // direct drawing, so this is asserted first.
        ASSERT_EQ(bar.hdc(), nullptr);
        ASSERT_EQ(bar.surface(), nullptr);
        EXPECT_EQ(shown(bar), runtime::imageOf(reference.surface()->pixels()).copy(0, 0, 60, 20)) << "style " << style;
    }
}

TEST_F(ProgressBarControlDrawing, WithoutASurfaceTheRedrawStillCapsThePosition)
{
    SurfacelessBar bar;
    bar.ReleaseSurface();
    bar.setHdc(nullptr);
    // The cap belongs to the redraw, not to the setter's conversion, so the redraw has to apply it
    // even though it has no surface to draw on.
    bar.setValue(150);
    EXPECT_EQ(bar.position(), 100);
    EXPECT_EQ(bar.Value(), 100);
}

TEST_F(ProgressBarControlDrawing, CopyOfZeroSizeCopiesTheWholeSurface)
{
    XP_ProgressBar bar;
    configure(bar, 5);
    QImage screen(80, 40, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    // Width and height 0 select the whole 60 x 20 surface. Placed at (5, 7) it ends at (64, 26),
    // so (4, 7) and (65, 27) lie just outside and stay white.
    bar.pDraw(painter, 0, 0, 0, 0, 5, 7);
    painter.end();
    EXPECT_EQ(screen.copy(5, 7, 60, 20), runtime::imageOf(bar.surface()->pixels()));
    EXPECT_EQ(screen.pixel(4, 7), qRgb(255, 255, 255));
    EXPECT_EQ(screen.pixel(65, 27), qRgb(255, 255, 255));
}

TEST_F(ProgressBarControlDrawing, HighDensityScreenGetsEachPixelScaledWithoutSmoothing)
{
    XP_ProgressBar bar;
    configure(bar, 9);
    bar.setShowText(true);
    QImage screen(120, 40, QImage::Format_RGB32);
    screen.setDevicePixelRatio(2);
    QPainter painter(&screen);
    bar.pDraw(painter, 0, 0, 60, 20, 0, 0);
    painter.end();
    const QImage& surface = runtime::imageOf(bar.surface()->pixels());
    // One surface pixel covers a block of 2 x 2 device pixels: x = 6 and x = 7 both show surface
    // column 3. Smoothing would blend the block borders and fail here.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(screen.pixel(x, y), surface.pixel(x / 2, y / 2)) << x << ", " << y;
}

TEST_F(ProgressBarControlDrawing, DrawingSizeComesFromTheWindowInHwnd)
{
    XP_ProgressBar bar;
    bar.ReleaseSurface();
    bar.resize(40, 10);
    bar.setHdc(nullptr);
    bar.setScrolling(1);
    EXPECT_EQ(bar.surface()->pixel(39, 5), runtime::Color(0x686868));
    auto wider = std::make_unique<QWidget>();
    wider->resize(80, 10);
    // Only the drawing size follows this window; the surface keeps its 40 columns, so the right
    // part of an 80-pixel bar is cut off.
    bar.setHwnd(wider.get());
    bar.DrawProgressBar();
    EXPECT_EQ(bar.surface()->pixel(39, 5), runtime::Color(0xFFFFFF)) << "the frame now lies at x = 79, past the surface";
    // Deleting the window must leave hwnd() null and not dangling, since the bar outlives it here.
    wider.reset();
    EXPECT_EQ(bar.hwnd(), nullptr);
}

TEST_F(ProgressBarControlDrawing, PaintWithAStyleErrorShowsWhatWasDrawnBeforeIt)
{
    XP_ProgressBar bar;
    bar.ReleaseSurface();
    bar.resize(60, 20);
    bar.setHdc(nullptr);
    bar.setValue(80);
    bar.setBrushStyle(70000);
    // 70000 does not fit into 16 bits, but that matters only once style 7 uses the brush style, so
    // the error belongs to setScrolling().
    try {
        bar.setScrolling(7);
    } catch (const std::exception&) {
    }
    const QImage screen = shown(bar);
    EXPECT_EQ(screen.pixel(0, 0), qRgb(0x22, 0, 0)) << "the bumped edge";
    // At value 80 the fill would end at round(60 * 80 / 101) = 48, so x = 20 would be inside it;
    // white shows that the error came before the fill.
    EXPECT_EQ(screen.pixel(20, 10), qRgb(255, 255, 255)) << "no fill";
}

TEST_F(ProgressBarControlDrawing, ControlsLineAndGradientRoutinesDrawOnTheGivenTarget)
{
    XP_ProgressBar bar;
    progressbar::RasterSurface target = pixeltest::filledSurface(10, 4, progressbar::kWhite);
    bar.DrawLine(0, 0, 10, 0, target, 0x8000000D);
    // A variable and not a literal, because DrawGradient writes the translated colour back:
    // 0x8000000D, system colour 13, returns as 0x00D77800.
    std::uint32_t first = 0x8000000D;
    std::uint32_t last = 0x000000;
    bool vertical = true;
    // With vertical set, the lines stand upright and the colour changes with x, from first at x =
    // 0 to last at x = 2, which is included; x = 3 stays white.
    bar.DrawGradient(first, last, 0, 1, 2, 4, target, vertical);
    EXPECT_EQ(target.pixel(9, 0), runtime::Color(0x00D77800));
    EXPECT_EQ(first, 0x00D77800u);
    EXPECT_EQ(target.pixel(0, 3), runtime::Color(0x00D77800));
    EXPECT_EQ(target.pixel(2, 3), progressbar::kBlack);
    EXPECT_EQ(target.pixel(3, 3), progressbar::kWhite);
}

} // namespace
