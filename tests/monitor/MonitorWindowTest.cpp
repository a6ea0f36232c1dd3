// The monitor control as a Windows window, under Wine: what the window adds to its
// presenter (tested on its own against a recording view): the parts drawn where the
// presenter places them, the refresh as a window timer, the size it enlarges to and the
// saved instance through the window.
#include "MonitorMachine.h"

#include "monitor/win32/MonitorWindow.h"
#include "platform/fake/FakeDesktop.h"
#include "progressbar/Win32Host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using monitor::Figure;
using monitor::PixelRect;
using monitor::win32::MonitorWindow;
using runtime::PixelBuffer;

constexpr std::uint32_t kBlack = 0x00000000;

// Members are destroyed in reverse order, so the host goes first, while the fake desktop's scope
// and then the desktop itself still exist. The MonitorMachine base is built before them and
// outlives them.
class Win32Monitor : public testing::Test, protected MonitorMachine {
protected:
    Win32Monitor()
    {
        // The indexes are the Win32 COLOR_ numbers. Each one gets a distinct value, so a sampled
        // pixel tells which part was painted there.
        desktop.colors[8] = kBlack;        // window text: the boxes' background
        desktop.colors[15] = 0x00C8D0D4;   // button face: the control's
        desktop.colors[16] = 0x00808080;   // the 3-D shadow and highlight of the frames' edges
        desktop.colors[20] = 0x00FFFFFF;
        // The class must be registered before make() asks the host for a window of class aiMemCpu.
        monitor::win32::registerMonitorClass(GetModuleHandleW(nullptr));
    }

    // Goes through a real window: the host creates the child, then monitorWindow() finds the
    // object behind its handle. The size is in pixels.
    MonitorWindow& make(int width, int height)
    {
        HWND hwnd = host.child(L"aiMemCpu", width, height);
        EXPECT_NE(hwnd, nullptr);
        MonitorWindow* made = monitor::win32::monitorWindow(hwnd);
        EXPECT_NE(made, nullptr);
        return *made;
    }
    // Reads the monitor's own picture buffer, not the screen, so nothing covering the window can
    // change the result.
    static std::uint32_t pixelAt(MonitorWindow& monitor, int x, int y) { return monitor.picture().at(x, y); }
    // Brings a colour value (red in the low byte) into the buffer's pixel form, so that both sides
    // of a comparison use the same form.
    static std::uint32_t pixelOf(std::uint32_t colorValue) { return PixelBuffer::pixelOf(runtime::Color(colorValue)); }

    platform::FakeDesktop desktop;
    platform::ScopedDesktop desktopScope{desktop};
    win32test::Host host;
};

TEST_F(Win32Monitor, IsTheMonitorOfItsWindowOnlyAndShowsItsPartsWhereThePresenterPlacesThem)
{
    MonitorWindow& monitor = make(640, 84);
    // The host is a plain parent window, so the lookup must give null for it instead of its
    // child's monitor.
    EXPECT_EQ(monitor::win32::monitorWindow(host.hwnd()), nullptr);
    monitor.presenter().setShowGraph(2);
    EXPECT_EQ(monitor.frameTitle(Figure::Cpu), " CPU utilisé : ");
    EXPECT_EQ(monitor.percentText(Figure::Memory), "0%");
    // The frame covers columns 320 to 637. Column 319 lies just before it and shows the control's
    // background, which is sampled below.
    EXPECT_EQ(monitor.placement(Figure::Memory).frame, (PixelRect{320, 0, 318, 84}));
    // The label's place is relative to its frame, hence the 320 added when its pixel is sampled:
    // (320 + 5, 63 + 1) is one pixel inside the label's corner.
    EXPECT_EQ(monitor.placement(Figure::Memory).label, (PixelRect{4, 63, 80, 17}));

    const PixelBuffer& picture = monitor.picture();
    EXPECT_EQ(picture.width(), 640);
    EXPECT_EQ(picture.height(), 84);
    EXPECT_EQ(pixelAt(monitor, 319, 40), pixelOf(0x00C8D0D4)) << "the control between the frames";
    EXPECT_EQ(pixelAt(monitor, 320 + 3, 40), pixelOf(0x0080C0FF)) << "the frame's own background";
    EXPECT_EQ(pixelAt(monitor, 320, 40), pixelOf(0x00808080)) << "its etched edge's shadow";
    EXPECT_EQ(pixelAt(monitor, 320 + 5, 63 + 1), pixelOf(kBlack)) << "the label in the boxes' background";
    EXPECT_EQ(pixelAt(monitor, 320 + 88 + 100, 12 + 30), pixelOf(kBlack)) << "the graph box";
}

TEST_F(Win32Monitor, TheProcessorOnlyModeDrawsTheProcessorFrameOverTheWholeWidth)
{
    MonitorWindow& monitor = make(640, 84);
    monitor.presenter().setShowGraph(0);
    EXPECT_FALSE(monitor.placement(Figure::Memory).visible);
    const PixelRect cpu = monitor.placement(Figure::Cpu).frame;
    // A frame wider than 600 pixels guarantees that column 600, sampled below, falls inside it.
    // With both frames shown, that column belongs to the memory frame.
    EXPECT_GT(cpu.width, 600);
    // The frame's last column, taking it to start at the left border of the window.
    EXPECT_EQ(pixelAt(monitor, cpu.width - 1, 40), pixelOf(0x00FFFFFF)) << "its light edge, no other frame";
    EXPECT_EQ(pixelAt(monitor, 600, 40), pixelOf(kBlack)) << "its graph box";
}

TEST_F(Win32Monitor, EnabledRunsTheRefreshOnAWindowTimer)
{
    MonitorWindow& monitor = make(640, 84);
    monitor.presenter().setShowGraph(2);
    monitor.presenter().setColorGraph(0x0000FF00);
    fake.memory = {kTotal, 500000};
    monitor.setEnabled(true);
    EXPECT_TRUE(monitor.Enabled());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A window timer reaches the monitor through the message queue, so the loop has to pump. The
    // five-second limit turns a timer that never fires into a failed check instead of a hang.
    while (monitor.percentText(Figure::Memory) == "0%" && std::chrono::steady_clock::now() < until) {
        win32test::Host::pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(monitor.percentText(Figure::Memory), "50%");
    // The memory meter's bar fills the lower half of its box in the graph colour.
    EXPECT_EQ(pixelAt(monitor, 320 + 4 + 40, 12 + 45), pixelOf(0x0000FF00));

    monitor.setEnabled(false);
    EXPECT_FALSE(monitor.Enabled());
    // A different amount of memory, so that a late tick would show as another percentage.
    fake.memory = {kTotal, 250000};
    // Any timer of up to 1300 ms still running would be due by now, and the pump that follows
    // would deliver it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    win32test::Host::pump();
    EXPECT_EQ(monitor.percentText(Figure::Memory), "50%") << "no tick once stopped";
}

TEST_F(Win32Monitor, ResizingBelowTheMinimumEnlargesTheWindow)
{
    MonitorWindow& monitor = make(267, 67);
    RECT client{};
    // A client rectangle starts at 0, 0, so right and bottom are the width and height.
    GetClientRect(monitor.hwnd(), &client);
    EXPECT_EQ(client.right, 333);
    EXPECT_EQ(client.bottom, 84);
    // The layout counts in finer units than pixels. At 15 units to a pixel, 5000 / 15 = 333.3,
    // which matches the client width of 333.
    EXPECT_EQ(monitor.presenter().layoutGeometry().width, 5000);
}

TEST_F(Win32Monitor, TheSavedInstanceGoesThroughTheWindow)
{
    MonitorWindow& monitor = make(640, 84);
    std::vector<std::string> notices;
    monitor.setOnPropertyChanged([&](const std::string& name) { notices.push_back(name); });
    monitor.ReadProperties(mainWindowBag());
    // Loading a saved instance must not report its values as changes.
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(pixelAt(monitor, 320 + 3, 40), pixelOf(0x00FFFFFF)) << "the saved control colour in the frames";
    runtime::PropertyBag bag;
    monitor.WriteProperties(bag);
    // The bag holds decimal text: 458502 is 0x0006FF06.
    EXPECT_EQ(bag.raw("ColorGraph"), "458502");
    EXPECT_EQ(bag.raw("ShowGraph"), "2");
    monitor.presenter().setShowGraph(1);
    // The value goes from 2 to 1, a real change, and gives one notice. The list also proves that
    // WriteProperties reported nothing.
    EXPECT_EQ(notices, (std::vector<std::string>{"ShowGraph"}));
}

} // namespace
