/*
 * Checks the drawing surface through its stored image, through what the widget shows and through
 * Qt's accessibility interface. The fixture gives the box a size at which grid units fall on whole
 * pixels, so a test can set a scale, draw and name the exact pixel to read. The accessibility
 * tests ask Qt for the box's interface, with and without meter mode.
 */
#include "monitor/qt/PictureBox.h"
#include "runtime/qt/QtColor.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kNavy = 0x00800000;

// The surfaces' system colour table: window text (8) only.
std::uint32_t windowTextOnly(int index)
{
    return index == 8 ? 0x00102030 : 0;
}

class Surface : public testing::Test {
protected:
    PictureBox box{windowTextOnly};

    void SetUp() override
    {
        box.resize(61, 111); // one pixel per unit on a 60 x 110 grid
        box.setBackColor(kNavy);
    }
    QRgb at(int x, int y) { return box.image().pixel(x, y); }
    static QRgb rgb(std::uint32_t c) { return runtime::toQRgb(runtime::Color(c)); }
};

TEST_F(Surface, ThePictureStaysWhenCoveredAndUncovered)
{
    box.Scale(6, 11);
    // A 6 by 11 scale on this size gives 10 pixels per unit, so the box spans x 10 to 50 and y 50
    // to 110. Pixel (30, 80) is its centre.
    box.Box(1, 5, 5, 11, kRed);
    box.show();
    const QImage before = box.grab().toImage();
    box.hide();
    box.show();
    box.repaint();
    EXPECT_EQ(box.grab().toImage(), before);
    EXPECT_EQ(before.pixel(30, 80), rgb(kRed));
}

TEST_F(Surface, GrowingKeepsThePictureAndShowsTheBackgroundInTheNewRoom)
{
    box.Scale(6, 11);
    box.Box(0, 0, 6, 11, kRed);
    box.resize(80, 120);
    // The last pixel of the old 61 by 111 picture; the next one checked lies beyond it in both
    // directions.
    EXPECT_EQ(at(60, 110), rgb(kRed));
    EXPECT_EQ(at(70, 115), rgb(kNavy));
}

TEST_F(Surface, ADrawingOnAnEmptySurfaceDoesNothing)
{
    // With no area there is no image, and the calls below must cope with that.
    box.resize(0, 0);
    box.Scale(6, 11);
    box.Box(0, 0, 6, 11, kRed);
    box.Line(0, 0, 6, 11, kRed);
    EXPECT_TRUE(box.image().isNull());
}

TEST_F(Surface, AMeterTellsItsLevelToAssistiveTechnology)
{
    box.setMeter(true);
    box.setAccessibleName(QStringLiteral("CPU utilisé"));
    QAccessibleInterface* meter = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->role(), QAccessible::ProgressBar);
    EXPECT_EQ(meter->text(QAccessible::Name), QStringLiteral("CPU utilisé"));
    ASSERT_NE(meter->valueInterface(), nullptr);
    // Until a level is set, a meter reports an invalid value instead of 0.
    EXPECT_FALSE(meter->valueInterface()->currentValue().isValid());

    box.setLevel(42);
    EXPECT_EQ(meter->valueInterface()->currentValue().toInt(), 42);
    EXPECT_EQ(meter->text(QAccessible::Value), QStringLiteral("42 %"));
}

TEST(SurfaceAccessibility, APlainSurfaceIsAGraphicWithoutValue)
{
    PictureBox graph{windowTextOnly};
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&graph);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Graphic);
    EXPECT_EQ(accessible->valueInterface(), nullptr);
}

} // namespace
