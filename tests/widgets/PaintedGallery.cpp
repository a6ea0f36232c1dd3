// painted-gallery [PANEL]: a window made of the main window's description with its painted
// controls, the other controls as plain standard ones, and PANEL (Frame1 to Frame5) the
// panel shown; for looking at the painted controls under Wine at the DPI of its prefix.

#include "forms/Forms.h"
#include "widgets/win32/PaintedControls.h"

#include <windows.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// Filled once by backgroundBrush() and then left alone. The brush is made from a bitmap copy of
// it.
runtime::PixelBuffer g_background;
HBRUSH g_backgroundBrush = nullptr;

// The brush is made at the first call, with the dpi of that call, and kept. Later calls return the
// same handle without reading dpi.
HBRUSH backgroundBrush(unsigned dpi)
{
    if (!g_backgroundBrush) {
        g_background = widgets::win32::picture("frmEssaiMemCpu", "Image4", dpi);
        BITMAPINFO info{};
        // The minus sign on the height describes rows stored top to bottom; a positive height
        // would turn the picture upside down. At 32 bits a pixel the rows need no padding, so the
        // buffer's data can be passed as it is.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), g_background.width(), -g_background.height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        HDC screen = GetDC(nullptr);
        HBITMAP bitmap = CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, g_background.data(), &info, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        g_backgroundBrush = CreatePatternBrush(bitmap);
    }
    return g_backgroundBrush;
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        // The DC handed over by a control has its origin at the control's corner, while the
        // pattern must line up with the window. A control at (120, 40) sets the brush origin to
        // (-120, -40), so its first pixel shows pixel (120, 40) of the background.
        POINT at{0, 0};
        MapWindowPoints(reinterpret_cast<HWND>(lParam), hwnd, &at, 1);
        SetBrushOrgEx(reinterpret_cast<HDC>(wParam), -at.x, -at.y, nullptr);
        // Without this the text would be drawn on boxes of the DC's background colour, hiding the
        // pattern.
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        // Windows takes the message result as the brush for the control's background and does not
        // delete it, so one shared handle can serve repeatedly.
        return reinterpret_cast<LRESULT>(backgroundBrush(GetDpiForWindow(hwnd)));
    }
    case WM_ERASEBKGND: {
        RECT all;
        GetClientRect(hwnd, &all);
        FillRect(reinterpret_cast<HDC>(wParam), &all, backgroundBrush(GetDpiForWindow(hwnd)));
        // A nonzero result tells Windows that the background is already erased.
        return 1;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Null and empty text both give an empty string, so descriptions without a caption need no check
// by the caller.
std::wstring wide(const char* utf8)
{
    if (!utf8 || !*utf8)
        return {};
    // A length of -1 makes the count include the closing null: "Arial" gives 6, and the resize to
    // n - 1 leaves 5 characters.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring out(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
    out.resize(std::size_t(n - 1));
    return out;
}

// A description without a family takes the parent's handle, so several controls may share one
// font. The minus sign asks for a character height instead of a cell height: 9 points at 96 DPI is
// MulDiv(9, 96, 72) = 12, passed as -12.
HFONT fontOf(const forms::Font& f, unsigned dpi, HFONT inherited)
{
    if (!f.family)
        return inherited;
    return CreateFontW(-MulDiv(f.pointSize, int(dpi), 72), 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, f.italic, f.underline, 0,
                       DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, wide(f.family).c_str());
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    // Must run before the DPI is read and the first window is made; an unaware process is told 96
    // and has its windows stretched.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    widgets::win32::registerPaintedControls(instance);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"PaintedGallery";
    RegisterClassExW(&wc);
    // The whole command line is compared with the panel names as it stands, so an extra space
    // would match none of them.
    const std::wstring panel = commandLine && *commandLine ? commandLine : L"Frame1";

    const forms::Form& form = forms::frmEssaiMemCpuForm();
    const unsigned dpi = GetDpiForSystem();
    // Descriptions are in units of 1/96 inch: 100 becomes 150 at 144 DPI.
    auto px = [dpi](int v) { return MulDiv(v, int(dpi), 96); };
    RECT outer{0, 0, px(form.width), px(form.height)};
    // Turns the wanted client area into the outer window rectangle. Its left and top become
    // negative, hence the subtractions in the call below.
    AdjustWindowRectExForDpi(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0, dpi);
    HWND top = CreateWindowExW(0, L"PaintedGallery", L"Painted controls", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                               outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    HFONT base = CreateFontW(-MulDiv(8, int(dpi), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                             CLEARTYPE_QUALITY, 0, L"Arial");
    // Windows by control name, seeded with the form itself so that controls placed directly on it
    // find their parent. A parent has to be described before its children, or the children are
    // skipped.
    std::map<std::string, HWND> made{{form.name, top}};
    std::map<HWND, HFONT> fonts{{top, base}};
    int id = 100;
    for (const forms::Control& c : form.controls) {
        const std::string kind = c.kind;
        const auto parent = made.find(c.parent);
        if (parent == made.end() || c.width == 0)
            continue;
        const wchar_t* cls = nullptr;
        DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        if (kind == "ButtonPlus" || kind == "FramePlus" || kind == "Shape")
            cls = kind == "ButtonPlus" ? L"ButtonPlus" : kind == "FramePlus" ? L"FramePlus" : L"Shape";
        else if (kind == "QLabel" && !widgets::win32::picture(form.name, c.name, dpi).isNull())
            cls = L"PelmarPicture";
        else if (kind == "QLabel")
            cls = L"STATIC";
        else if (kind == "QCheckBox")
            cls = L"BUTTON", style |= BS_AUTOCHECKBOX;
        else if (kind == "QRadioButton")
            cls = L"BUTTON", style |= BS_AUTORADIOBUTTON;
        // A kind with no class here is left out of the map, and so are the controls placed inside
        // it.
        if (!cls)
            continue;
        const std::string name = c.name;
        bool visible = c.visible;
        // Matches six-character names such as Frame1. For these the panel argument decides,
        // overriding the visibility in the description.
        if (name.rfind("Frame", 0) == 0 && name.size() == 6)
            visible = wide(c.name) == panel;
        if (visible)
            style |= WS_VISIBLE;
        HWND hwnd = CreateWindowExW(0, cls, wide(c.caption).c_str(), style, px(c.left), px(c.top), px(c.width),
                                    px(c.height), parent->second, reinterpret_cast<HMENU>(INT_PTR(id++)), instance,
                                    const_cast<forms::Control*>(&c));
        SetPropW(hwnd, L"Pelmar.Control", const_cast<forms::Control*>(&c));
        // The parent's font was stored when the parent was made, so inheritance works down through
        // nested panels.
        const HFONT font = fontOf(c.font, dpi, fonts[parent->second]);
        fonts[hwnd] = font;
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        made[name] = hwnd;
    }
    // The background under every other control.
    SetWindowPos(made["Image4"], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(top, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(widgets::win32::applicationIcon(px(16))));
    ShowWindow(top, SW_SHOW);
    MSG msg;
    // Zero means WM_QUIT and -1 an error; the test for more than 0 ends the loop on both.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Gives this ordinary window the Tab, arrow and mnemonic keys of a dialog. A message it
        // handles is already dispatched and must not be sent a second time.
        if (!IsDialogMessageW(top, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return 0;
}
