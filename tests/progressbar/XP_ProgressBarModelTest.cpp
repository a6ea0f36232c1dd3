/*
 * Checks a progress bar's properties against a fake desktop: how a written value becomes a
 * position and is read back, which writes notify the host, and which ones repaint. The picture is
 * judged by comparing copies of the drawing surface taken before and after a write, with no event
 * loop run in between. Tables of cases pair a property with a lambda that writes it, and two
 * parameterised suites run such tables, one counting signals and one comparing pictures. Failing
 * writes are checked for what they leave behind as well as for the error.
 */
#include "ValueConversions.h"

#include "platform/fake/FakeDesktop.h"
#include "progressbar/qt/XP_ProgressBar.h"
#include "runtime/qt/QtPixels.h"
#include "runtime/RunTimeError.h"

#include <QAccessible>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr std::uint32_t kHighlight = 0x00D77800;

class ProgressBarModel : public ::testing::Test {
protected:
    ProgressBarModel()
    {
        fake.colors[13] = kHighlight;
        // The highlight colour is set before the bar is made, because a fresh bar is expected to
        // hold that colour as its default.
        bar = std::make_unique<XP_ProgressBar>();
        bar->ReleaseSurface();
        bar->resize(60, 20);
        bar->setHdc(nullptr);
    }
    // The deep copy keeps the snapshot apart from the surface, so a later redraw cannot change the
    // picture it is compared with.
    QImage drawing() const { return runtime::imageOf(bar->surface()->pixels()).copy(); }

    // The bar comes last so that it is destroyed first, while the fake desktop is still installed.
    platform::FakeDesktop fake;
    platform::ScopedDesktop scoped{fake};
    std::unique_ptr<XP_ProgressBar> bar;
};

TEST_F(ProgressBarModel, StartsWithTheDefaultsOfInitialize)
{
    EXPECT_EQ(bar->Max(), 100);
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->position(), 0);
    EXPECT_EQ(bar->Orientation(), 0);
    EXPECT_EQ(bar->Scrolling(), 0);
    EXPECT_FALSE(bar->ShowText());
    EXPECT_EQ(bar->Color(), kHighlight);
    EXPECT_TRUE(bar->Image().isNull());
    EXPECT_EQ(bar->Font().family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(bar->Font().pointSizeF(), 8.25);
    EXPECT_EQ(bar->hwnd(), bar.get());
    EXPECT_EQ(bar->hdc(), bar->surface());
}

class ProgressBarValue : public ProgressBarModel, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ProgressBarValue, ConvertsBothWaysRoundingHalvesToEven)
{
    const ConversionCase& c = GetParam();
    // Max has to be written before Value: the position is worked out with the Max in force at the
    // time of the write, and a later change of Max does not move it.
    bar->setMax(c.max);
    bar->setMin(c.min);
    bar->setValue(c.written);
    EXPECT_EQ(bar->position(), c.position) << c.what;
    EXPECT_EQ(bar->Value(), c.read) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    ProgressBarEdgeCases, ProgressBarValue,
    ::testing::ValuesIn(kConversionCases));

TEST_F(ProgressBarModel, ValueWhoseProductLeaves32BitsFailsAndChangesNothing)
{
    bar->setValue(30);
    const QImage before = drawing();
    // The write multiplies by 100 before it divides by Max: 21474837 * 100 = 2147483700 is past
    // the 32-bit limit of 2147483647, while 21474836 * 100 = 2147483600 still fits and is then
    // clipped to position 100.
    expectOverflow([&] { bar->setValue(21474837); });
    expectOverflow([&] { bar->setValue(-21474837); });
    EXPECT_EQ(bar->position(), 30);
    EXPECT_EQ(drawing(), before);
    bar->setValue(21474836); // the largest whose product fits
    EXPECT_EQ(bar->position(), 100);
}

TEST_F(ProgressBarModel, MaxZeroFailsTheWriteAndReadsZero)
{
    bar->setValue(40);
    bar->setMax(0);
    // The position is Value * 100 / Max, so a Max of 0 fails even for a Value of 0. Reading
    // multiplies by Max instead, and 40 * 0 / 100 gives 0 without an error.
    expectOverflow([&] { bar->setValue(5); });
    expectOverflow([&] { bar->setValue(0); });
    EXPECT_EQ(bar->position(), 40);
    EXPECT_EQ(bar->Value(), 0);
}

TEST_F(ProgressBarModel, MaxWrittenAfterValueRescalesTheReadNotTheDrawing)
{
    bar->setValue(25);
    const QImage before = drawing();
    // Only the position is stored. It stays 25, and reading it gives 25 * 200 / 100 = 50. The
    // write of Max does not repaint, so the picture stays as it was.
    bar->setMax(200);
    EXPECT_EQ(bar->position(), 25);
    EXPECT_EQ(bar->Value(), 50);
    EXPECT_EQ(drawing(), before);
}

TEST_F(ProgressBarModel, ColourIsStoredResolved)
{
    // The high bit marks a reference to a system colour and the low byte, 0x0D, is its index 13,
    // the entry the fixture filled. Reading gives the colour found there, not the reference.
    bar->setColor(0x8000000D);
    EXPECT_EQ(bar->Color(), kHighlight);
    bar->setColor(0x00EA8847);
    EXPECT_EQ(bar->Color(), 0x00EA8847u);
}

// One write and what is expected of it. The redraw suite uses the same type but does not look at
// the notice.
struct NoticeCase {
    const char* property;
    std::function<void(XP_ProgressBar&)> write;
    const char* notice; // nullptr: none
};

class ProgressBarNotice : public ProgressBarModel, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(ProgressBarNotice, WritesNotifyTheHostWithThePropertysName)
{
    // The spy is attached after the fixture's own set-up, so it counts the signals of this one
    // write.
    QSignalSpy spy(bar.get(), &XP_ProgressBar::propertyChanged);
    GetParam().write(*bar);
    if (GetParam().notice) {
        ASSERT_EQ(spy.count(), 1) << GetParam().property;
        EXPECT_EQ(spy.at(0).at(0).toString(), QString::fromLatin1(GetParam().notice));
    } else {
        EXPECT_EQ(spy.count(), 0) << GetParam().property;
    }
}

QImage tile()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(0, 128, 0));
    return image;
}

INSTANTIATE_TEST_SUITE_P(
    ProgressBarProperties, ProgressBarNotice,
    ::testing::Values(NoticeCase{"BrushStyle", [](XP_ProgressBar& b) { b.setBrushStyle(3); }, "BrushStyle"},
                      NoticeCase{"Color", [](XP_ProgressBar& b) { b.setColor(0xFF); }, nullptr},
                      NoticeCase{"Font", [](XP_ProgressBar& b) { b.setFontObject(QFont()); }, nullptr},
                      NoticeCase{"Image", [](XP_ProgressBar& b) { b.setImage(tile()); }, "Image"},
                      NoticeCase{"Min", [](XP_ProgressBar& b) { b.setMin(1); }, "Min"},
                      NoticeCase{"Max", [](XP_ProgressBar& b) { b.setMax(50); }, "Max"},
                      NoticeCase{"Orientation", [](XP_ProgressBar& b) { b.setOrientation(1); }, "Orientation"},
                      NoticeCase{"Scrolling", [](XP_ProgressBar& b) { b.setScrolling(5); }, "Scrolling"},
                      NoticeCase{"ShowText", [](XP_ProgressBar& b) { b.setShowText(true); }, "ShowText"},
                      NoticeCase{"Value", [](XP_ProgressBar& b) { b.setValue(60); }, nullptr}));

class ProgressBarRedraw : public ProgressBarModel, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(ProgressBarRedraw, RedrawingWritesComposeBeforeTheyReturn)
{
    // The bar starts half filled so that a new colour or direction has a fill to show in.
    bar->setScrolling(1);
    bar->setValue(50);
    const QImage before = drawing();
    GetParam().write(*bar);
    EXPECT_NE(drawing(), before) << GetParam().property;
}

INSTANTIATE_TEST_SUITE_P(
    ProgressBarProperties, ProgressBarRedraw,
    ::testing::Values(NoticeCase{"Color", [](XP_ProgressBar& b) { b.setColor(0xFF); }, nullptr},
                      NoticeCase{"Image", [](XP_ProgressBar& b) {
                                     // Switching to style 8 changes the picture by itself, so the
                                     // comparison in the test body would pass without the image.
                                     // The lambda therefore makes its own comparison around
                                     // setImage.
                                     b.setScrolling(8);
                                     const QImage plain = runtime::imageOf(b.surface()->pixels()).copy();
                                     b.setImage(tile());
                                     EXPECT_NE(runtime::imageOf(b.surface()->pixels()), plain);
                                 }, nullptr},
                      NoticeCase{"Orientation", [](XP_ProgressBar& b) { b.setOrientation(1); }, nullptr},
                      NoticeCase{"Scrolling", [](XP_ProgressBar& b) { b.setScrolling(3); }, nullptr},
                      NoticeCase{"ShowText", [](XP_ProgressBar& b) { b.setShowText(true); }, nullptr},
                      NoticeCase{"Value", [](XP_ProgressBar& b) { b.setValue(90); }, nullptr}));

TEST_F(ProgressBarModel, BrushStyleShowsOnlyAtTheNextRedraw)
{
    bar->setScrolling(7);
    bar->setValue(100);
    const QImage before = drawing();
    bar->setBrushStyle(1);
    EXPECT_EQ(drawing(), before);
    // Writing the brush style notifies the host but does not repaint; the new style waits for a
    // call that draws.
    bar->DrawProgressBar();
    EXPECT_NE(drawing(), before);
}

TEST_F(ProgressBarModel, FontShowsOnlyAtTheNextRedraw)
{
    bar->setShowText(true);
    // The caption has to be visible in both pictures, or a change of font could not be seen.
    bar->setValue(50);
    const QImage before = drawing();
    QFont large(QStringLiteral("Liberation Serif"));
    large.setPointSize(14);
    large.setBold(true);
    bar->setFontObject(large);
    EXPECT_EQ(drawing(), before);
    EXPECT_EQ(bar->Font(), large);
    bar->DrawProgressBar();
    EXPECT_NE(drawing(), before);
}

TEST_F(ProgressBarModel, StyleErrorOfARedrawReachesTheWriterAfterTheWrite)
{
    // The setter accepts 70000 because it does not draw. The error appears when a later write
    // paints with that style.
    bar->setBrushStyle(70000);
    // Created after the write of BrushStyle, which sends a notice of its own, so the single signal
    // counted below belongs to Scrolling.
    QSignalSpy spy(bar.get(), &XP_ProgressBar::propertyChanged);
    expectOverflow([&] { bar->setScrolling(7); });
    // The new value is stored and the host told before the redraw throws, and the failure undoes
    // neither.
    EXPECT_EQ(bar->Scrolling(), 7);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(ProgressBarModel, AccessibleAsAProgressBarWhoseValueFollowsEveryWrite)
{
    // Qt's accessibility cache owns the interface, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar.get());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ProgressBar);
    ASSERT_NE(accessible->valueInterface(), nullptr);
    // Values above Max are clipped to position 100, but negative ones pass through: -10 is read
    // out as "-10 %".
    for (const auto& [written, shown] : std::vector<std::pair<int, int>>{{40, 40}, {150, 100}, {-10, -10}}) {
        bar->setValue(written);
        EXPECT_EQ(accessible->valueInterface()->currentValue().toInt(), shown);
        EXPECT_EQ(accessible->text(QAccessible::Value), QString::number(shown) + QStringLiteral(" %"));
    }
}

} // namespace
