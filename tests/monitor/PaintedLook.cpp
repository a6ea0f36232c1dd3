// painted-look.exe [SECONDS [sheet]]: a window with the painted bars (every style at 60 %,
// without and with caption, in the main window's bar colour) and the monitor control as the
// main window saves it, refreshing, at the system's DPI; for screenshots under Wine. With
// "sheet" the monitor's property sheet opens too (a right click on the monitor opens it
// anyway). It ends after SECONDS (default 30).

#include "monitor/win32/MonitorWindow.h"
#include "progressbar/win32/BarWindow.h"

#include <windows.h>

#include <cstdlib>
#include <cwchar>

namespace {

constexpr int kStyles = 10;
constexpr int kBarWidth = 200;
constexpr int kBarHeight = 17;
constexpr int kRow = 22;
constexpr int kMargin = 8;
constexpr int kMonitorWidth = 478;
constexpr int kMonitorHeight = 104;
constexpr int kWidth = 2 * kBarWidth + 3 * kMargin + 60;
// The rows of bars, the monitor and three margins: 10 * 22 + 104 + 3 * 8 = 348. The monitor starts
// at 2 * 8 + 220 = 236 and ends at 340, one margin above the bottom.
constexpr int kHeight = kStyles * kRow + kMonitorHeight + 3 * kMargin;

// Closing the window and timer 1 running out both end the message loop. Other timers go to the
// default procedure.
LRESULT CALLBACK lookProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY || (message == WM_TIMER && wParam == 1)) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Takes places and sizes for 96 DPI and scales them: a width of 200 becomes 300 at 144 DPI. MulDiv
// rounds to the nearest pixel.
HWND child(HWND parent, const wchar_t* className, int x, int y, int width, int height, unsigned dpi)
{
    return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE, MulDiv(x, dpi, 96), MulDiv(y, dpi, 96),
                           MulDiv(width, dpi, 96), MulDiv(height, dpi, 96), parent, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int)
{
    // _wtoi stops at the first character that is not a digit, so "20 sheet" gives 20. The seconds
    // must come first: "sheet" alone reads as 0 and the window closes almost at once.
    const int seconds = arguments && *arguments ? _wtoi(arguments) : 30;
    // Has to come before the first window and before GetDpiForSystem, which reports 96 to a
    // process that is not DPI aware.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    progressbar::win32::registerBarClass(instance);
    monitor::win32::registerMonitorClass(instance);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = lookProc;
    windowClass.hInstance = instance;
    // Win32 takes a system colour index plus one in place of a brush, so that index 0 differs from
    // no brush.
    windowClass.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"PelmarPaintedLook";
    RegisterClassExW(&windowClass);

    const unsigned dpi = GetDpiForSystem();
    RECT frame{0, 0, MulDiv(kWidth, dpi, 96), MulDiv(kHeight, dpi, 96)};
    // Grows the client area by the borders and title. Left and top become negative, so the window
    // size below is a difference of edges.
    AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, dpi);
    HWND window = CreateWindowExW(0, L"PelmarPaintedLook", L"Pelmar painted controls", WS_OVERLAPPEDWINDOW, 0, 0,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                  nullptr);
    for (int style = 0; style < kStyles; ++style)
        for (int caption = 0; caption < 2; ++caption) {
            // The left column has no caption, the right one does, 208 units further on. Style 3,
            // for example, sits at 8 + 3 * 22 = 74.
            HWND hwnd = child(window, L"XP_ProgressBar", kMargin + caption * (kBarWidth + kMargin),
                              kMargin + style * kRow, kBarWidth, kBarHeight, dpi);
            progressbar::win32::BarWindow* bar = progressbar::win32::barWindow(hwnd);
            bar->setColor(0x00EA8847);
            bar->setBrushStyle(2);
            bar->setScrolling(style);
            bar->setShowText(caption == 1);
            bar->setValue(60);
        }
    HWND hwnd = child(window, L"aiMemCpu", kMargin, 2 * kMargin + kStyles * kRow, kMonitorWidth, kMonitorHeight, dpi);
    monitor::win32::MonitorWindow* monitor = monitor::win32::monitorWindow(hwnd);
    runtime::PropertyBag bag;
    bag.writeInt("ShowGraph", 2);
    // The signed form of 0x80000008, a reference to system colour 8 (window text). The next two
    // values are 0x0006FF06 and 0x00FFFFFF.
    bag.writeInt("BackColorCpuMem", -2147483640);
    bag.writeInt("ColorGraph", 458502);
    bag.writeInt("BackColorControle", 16777215);
    monitor->ReadProperties(bag);
    monitor->setEnabled(true);

    monitor->offerPropertySheet();
    ShowWindow(window, SW_SHOW);
    if (arguments && wcsstr(arguments, L"sheet"))
        monitor->openPropertySheet();
    // Started last, so the set-up above does not use up the seconds.
    SetTimer(window, 1, UINT(seconds) * 1000, nullptr);
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
