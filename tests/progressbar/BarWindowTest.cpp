/*
 * Drives the progress bar as a real Win32 child window while its system colours come from a fake
 * desktop. The fixture registers the window class and creates bars inside a host window; the tests
 * then set properties and look at the position, the notices, the saved property bag and the
 * composed pixels. A bar that was never painted composes at once, so tests that leave the host
 * hidden can read its pixels right after a setter. The last two tests show the host and compare
 * the screen with those pixels.
 */
#include "StyleDigests.h"
#include "ValueConversions.h"
#include "Win32Host.h"

#include "platform/fake/FakeDesktop.h"
#include "progressbar/win32/BarWindow.h"
#include "runtime/PropertyBag.h"
#include "runtime/RunTimeError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using progressbar::win32::BarWindow;
using progressbar::win32::barWindow;
using runtime::PropertyBag;
using ::testing::ElementsAre;

namespace {

// The colour a new bar reports, and the one it keeps when a saved colour can't be read.
constexpr std::uint32_t kHighlight = 0x00D77800;

class Win32Bar : public ::testing::Test {
protected:
    Win32Bar()
    {
        // The colours are set before any bar exists, so a new bar finds fixed values and its
        // pixels don't depend on the machine's theme. The class must likewise be registered before
        // make() asks for a window of it.
        fake.colors = styledigest::systemColors();
        progressbar::win32::registerBarClass(GetModuleHandleW(nullptr));
    }

    BarWindow& make(int width = styledigest::kWidth, int height = styledigest::kHeight)
    {
        HWND hwnd = host.child(L"XP_ProgressBar", width, height);
        // These checks don't stop the test, because gtest's ASSERT macros work only in functions
        // that return void.
        EXPECT_NE(hwnd, nullptr);
        BarWindow* bar = barWindow(hwnd);
        EXPECT_NE(bar, nullptr);
        return *bar;
    }
    static PropertyBag saved(const BarWindow& bar)
    {
        // A new bag each time, so it holds only what this bar writes; entries at their default are
        // left out.
        PropertyBag bag;
        bar.WriteProperties(bag);
        return bag;
    }

    // The order of these three matters. The scoped desktop is built from the fake one, and members
    // are destroyed in reverse, so the host goes first while the desktop is still in place.
    platform::FakeDesktop fake;
    platform::ScopedDesktop scoped{fake};
    win32test::Host host;
};

TEST_F(Win32Bar, IsTheBarOfItsWindowOnlyAndStartsWithTheDefaults)
{
    BarWindow& bar = make();
    // The host is a valid window of another class, so the lookup has to tell a bar from any other
    // handle and not just test for null.
    EXPECT_EQ(barWindow(host.hwnd()), nullptr);
    EXPECT_EQ(barWindow(nullptr), nullptr);
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.position(), 0);
    EXPECT_EQ(bar.Scrolling(), 0);
    EXPECT_EQ(bar.Color(), kHighlight);
    EXPECT_EQ(bar.Font().face, "Arial");
    EXPECT_EQ(bar.pixels().width(), styledigest::kWidth);
    EXPECT_EQ(bar.pixels().height(), styledigest::kHeight);
}

class Win32BarValue : public Win32Bar, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(Win32BarValue, ConvertsBothWaysRoundingHalvesToEven)
{
    const ConversionCase& c = GetParam();
    BarWindow& bar = make();
    // The limits go in before the value, because the position is worked out from the limits in
    // force at the time of the write.
    bar.setMax(c.max);
    bar.setMin(c.min);
    bar.setValue(c.written);
    EXPECT_EQ(bar.position(), c.position) << c.what;
    EXPECT_EQ(bar.Value(), c.read) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Win32BarEdgeCases, Win32BarValue,
    ::testing::ValuesIn(kConversionCases));

TEST_F(Win32Bar, OverflowingWritesFailAndChangeNeitherPositionNorPicture)
{
    BarWindow& bar = make();
    bar.setScrolling(1);
    bar.setValue(30);
    const runtime::PixelBuffer before = bar.pixels();
    // The value is multiplied by 100 before it is divided by Max: 21474837 * 100 = 2147483700,
    // just above the 32-bit limit of 2147483647. The negative value passes the lower limit in the
    // same way.
    expectOverflow([&] { bar.setValue(21474837); });
    expectOverflow([&] { bar.setValue(-21474837); });
    // With Max 0 a write fails too, yet the stored position stays 30; reading scales it by Max and
    // so gives 0.
    bar.setMax(0);
    expectOverflow([&] { bar.setValue(5); });
    EXPECT_EQ(bar.position(), 30);
    EXPECT_EQ(bar.pixels(), before);
    EXPECT_EQ(bar.Value(), 0) << "Max 0 reads 0";
}

TEST_F(Win32Bar, WritesNotifyByName)
{
    BarWindow& bar = make();
    std::vector<std::string> notices;
    bar.setOnPropertyChanged([&](const std::string& name) { notices.push_back(name); });
    bar.setBrushStyle(3);
    bar.setColor(0xFF);
    bar.setMin(1);
    bar.setMax(50);
    bar.setOrientation(1);
    bar.setScrolling(5);
    bar.setShowText(true);
    bar.setValue(60);
    // The colour and value writes give no notice, so a listener can't use this callback to follow
    // the bar's progress.
    EXPECT_THAT(notices, ElementsAre("BrushStyle", "Min", "Max", "Orientation", "Scrolling", "ShowText"));
}

TEST_F(Win32Bar, SavedBarReloadsToTheSameStateAndPicture)
{
    BarWindow& original = make();
    original.setFont({"Tahoma", 9.5, 400, true, false, false});
    original.setBrushStyle(2);
    original.setColor(0x00EA8847);
    // Max has to be set before Value: 50 of 200 is stored as position 25, whereas with the default
    // Max of 100 it would be 50.
    original.setMax(200);
    original.setOrientation(1);
    original.setScrolling(5);
    original.setShowText(true);
    original.setValue(50);
    // The bag goes through its text form, so the test also covers what is lost or changed when it
    // is written out and parsed.
    const PropertyBag bag = PropertyBag::fromText(saved(original).toText());
    std::vector<std::string> names;
    for (const auto& entry : bag.entries())
        names.push_back(entry.first);
    EXPECT_THAT(names, ElementsAre("Font", "BrushStyle", "Color", "Max", "Orientation", "Scrolling", "ShowText", "Value"))
        << "no picture, Min at its default";

    BarWindow& copy = make();
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.position(), 25);
    EXPECT_EQ(copy.Value(), 50);
    EXPECT_EQ(copy.Font(), original.Font());
    EXPECT_EQ(saved(copy).entries(), saved(original).entries());
    EXPECT_EQ(copy.pixels(), original.pixels());
}

TEST_F(Win32Bar, DamagedBagIsReadAsFarAsItCanBeAndAnUnreadablePictureEntryIsKept)
{
    // Each entry fails on its own: the bad font and colour leave the defaults, and the entries
    // after them are still read. The value is a proper number, but 30000000 * 100 overflows, so
    // the position stays 0 and the error must not leave ReadProperties.
    const PropertyBag bag = PropertyBag::fromText("Font=garbage\n"
                                                  "BrushStyle=70000\n"
                                                  "Color=blue\n"
                                                  "Image=iVBORw0KGgo=\n"
                                                  "Scrolling=7\n"
                                                  "ShowText=-1\n"
                                                  "Value=30000000\n");
    BarWindow& bar = make();
    EXPECT_NO_THROW(bar.ReadProperties(bag));
    EXPECT_EQ(bar.Font().face, "Arial");
    EXPECT_EQ(bar.Color(), kHighlight);
    EXPECT_EQ(bar.Scrolling(), 7);
    EXPECT_TRUE(bar.ShowText());
    EXPECT_EQ(bar.position(), 0);
    // The picture text is written back exactly as it was read, so loading and saving a bar doesn't
    // drop an entry it couldn't use.
    EXPECT_EQ(saved(bar).raw("Image"), "iVBORw0KGgo=");
}

TEST_F(Win32Bar, EveryStyleWithoutCaptionIsTheLinuxPicture)
{
    for (const auto& [style, expected] : styledigest::expected()) {
        // A new bar for each style, so nothing from the style before can reach the digest.
        BarWindow& bar = make();
        bar.setBrushStyle(2);
        bar.setColor(styledigest::kColor);
        bar.setScrolling(style);
        bar.setValue(styledigest::kPosition);
        EXPECT_EQ(styledigest::digest(bar.pixels()), expected) << "Scrolling " << style;
    }
}

TEST_F(Win32Bar, ThePictureOfTheBagIsTheTileOfThePictureStyleAndIsSavedAsRead)
{
    runtime::PropertyBag bag;
    bag.writeInt("BrushStyle", 2);
    // The bag stores signed integers, hence the cast of the unsigned colour.
    bag.writeInt("Color", std::int32_t(styledigest::kColor));
    bag.writeString("Image", styledigest::kCheckerPicture);
    bag.writeInt("Scrolling", 8);
    bag.writeInt("Value", styledigest::kPosition);
    BarWindow& bar = make();
    bar.ReadProperties(bag);
    EXPECT_EQ(styledigest::digest(bar.pixels()), styledigest::kCheckerPictureDigest);
    EXPECT_EQ(saved(bar).raw("Image"), styledigest::kCheckerPicture);
}

TEST_F(Win32Bar, ResizingComposesForTheNewSize)
{
    BarWindow& bar = make(100, 10);
    bar.setScrolling(1);
    bar.setValue(50);
    // No setter follows the resize, so the window itself has to compose again. Half of 160 ends
    // near x = 80, which puts 60 inside the fill and 100 outside; at the old width of 100 the fill
    // ended near 50, so a stale picture would fail at 60.
    SetWindowPos(bar.hwnd(), nullptr, 0, 0, 160, 24, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(bar.pixels().width(), 160);
    EXPECT_EQ(bar.pixels().height(), 24);
    EXPECT_NE(bar.pixels().at(60, 12), runtime::PixelBuffer::kWhitePixel) << "the fill reaches the middle";
    EXPECT_EQ(bar.pixels().at(100, 12), runtime::PixelBuffer::kWhitePixel) << "and stops there";
}

} // namespace

namespace {

// What the window shows on screen, read back from its device context.
runtime::PixelBuffer onScreen(HWND hwnd, int width, int height)
{
    runtime::PixelBuffer shown(width, height);
    HDC screen = GetDC(hwnd);
    HDC copy = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // The negative height asks for a top-down bitmap, so row 0 is the top one as in the pixel
    // buffer. At 32 bits per pixel the rows need no padding, which lets the copy below index by y
    // * width + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    // GDI may batch its calls; the bits may be read only after the flush, or the copy could still
    // be pending.
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            shown.row(y)[x] = 0xFF000000u | pixels[y * width + x];
    // A bitmap can't be deleted while it is selected into a device context, so the previous one
    // goes back first.
    SelectObject(copy, previous);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(hwnd, screen);
    return shown;
}

TEST_F(Win32Bar, PaintsThePictureComposedAndOnlyWhenAPixelChanged)
{
    ShowWindow(host.hwnd(), SW_SHOWNOACTIVATE);
    BarWindow& bar = make();
    bar.setColor(styledigest::kColor);
    bar.setScrolling(9);
    bar.setValue(40);
    // UpdateWindow paints at once if a part of the window is invalid, so the screen can be read
    // without running a message loop. An empty update region afterwards shows that painting left
    // nothing pending.
    UpdateWindow(bar.hwnd());
    EXPECT_EQ(onScreen(bar.hwnd(), styledigest::kWidth, styledigest::kHeight), bar.pixels());
    EXPECT_FALSE(GetUpdateRect(bar.hwnd(), nullptr, FALSE));

    bar.setValue(40);
    EXPECT_FALSE(GetUpdateRect(bar.hwnd(), nullptr, FALSE)) << "the same picture asks for no repaint";
    bar.setValue(41);
    EXPECT_TRUE(GetUpdateRect(bar.hwnd(), nullptr, FALSE));
    UpdateWindow(bar.hwnd());
    EXPECT_EQ(onScreen(bar.hwnd(), styledigest::kWidth, styledigest::kHeight), bar.pixels());
}

// As in the tray: the window was painted, then hidden, and the memory tick goes on.
TEST_F(Win32Bar, ABarHiddenAfterItWasPaintedComposesAtItsNextPaint)
{
    BarWindow& reference = make(); // never painted: composes at once
    reference.setShowText(true);
    reference.setValue(70);
    // Copied before the window is destroyed, to serve as the expected picture for the second bar,
    // which has the same size and settings.
    const runtime::PixelBuffer at70 = reference.pixels();
    DestroyWindow(reference.hwnd());
    ShowWindow(host.hwnd(), SW_SHOWNOACTIVATE);
    BarWindow& bar = make();
    bar.setShowText(true);
    bar.setValue(40);
    UpdateWindow(bar.hwnd());
    const runtime::PixelBuffer at40 = bar.pixels();
    // Hiding the host hides the child bar with it, without any call on the bar.
    ShowWindow(host.hwnd(), SW_HIDE);

    // The position changes at once while the picture waits, so code reading pixels() of a hidden
    // bar may get an older state than position() reports.
    bar.setValue(70);
    EXPECT_EQ(bar.position(), 70);
    EXPECT_EQ(bar.pixels(), at40) << "not composed while hidden";

    ShowWindow(host.hwnd(), SW_SHOWNOACTIVATE);
    UpdateWindow(bar.hwnd());
    EXPECT_EQ(bar.pixels(), at70);
    EXPECT_EQ(onScreen(bar.hwnd(), styledigest::kWidth, styledigest::kHeight), bar.pixels());
}

} // namespace
