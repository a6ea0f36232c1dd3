#include "StandInControls.h"

#include "forms/win32/FormWindow.h"

#include <cstring>

namespace shell::win32 {

namespace {

constexpr COLORREF kCard = RGB(0xF4, 0xF6, 0xFA);
constexpr COLORREF kEdge = RGB(0x5B, 0x7D, 0xB1);
constexpr COLORREF kCaption = RGB(0x15, 0x40, 0x6E);

bool isKind(HWND hwnd, const char* kind)
{
    const forms::Control* control = forms::win32::describedControl(hwnd);
    return control && std::strcmp(control->kind, kind) == 0;
}

HBRUSH cardBrush()
{
    static const HBRUSH brush = ::CreateSolidBrush(kCard);
    return brush;
}

void paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd, &ps);
    RECT r;
    ::GetClientRect(hwnd, &r);
    const bool frame = isKind(hwnd, "FramePlus");
    if (!isKind(hwnd, "Shape"))
        ::FillRect(dc, &r, cardBrush());
    HBRUSH edge = ::CreateSolidBrush(kEdge);
    ::FrameRect(dc, &r, edge);
    ::DeleteObject(edge);
    wchar_t text[256] = {};
    ::GetWindowTextW(hwnd, text, 256);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::GetPropW(hwnd, L"Pelmar.StandInFont")));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::IsWindowEnabled(hwnd) ? kCaption : ::GetSysColor(COLOR_GRAYTEXT));
    ::InflateRect(&r, -4, -2);
    ::DrawTextW(dc, text, -1, &r, frame ? DT_LEFT | DT_TOP | DT_SINGLELINE : DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(dc, old);
    ::EndPaint(hwnd, &ps);
}

LRESULT CALLBACK standInProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFONT:
        ::SetPropW(hwnd, L"Pelmar.StandInFont", reinterpret_cast<HANDLE>(wParam));
        if (LOWORD(lParam))
            ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(::GetPropW(hwnd, L"Pelmar.StandInFont"));
    case WM_SETTEXT:
    case WM_ENABLE: {
        const LRESULT result = ::DefWindowProcW(hwnd, message, wParam, lParam);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    }
    case WM_NCHITTEST:
        if (isKind(hwnd, "Shape") || isKind(hwnd, "QLabel"))
            return HTTRANSPARENT;
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paint(hwnd);
        return 0;
    case WM_GETDLGCODE:
        if (isKind(hwnd, "ButtonPlus"))
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        break;
    case WM_LBUTTONUP:
    case BM_CLICK:
        if (isKind(hwnd, "ButtonPlus"))
            ::SendMessageW(::GetParent(hwnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd), BN_CLICKED),
                           reinterpret_cast<LPARAM>(hwnd));
        return 0;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_DRAWITEM:
        return ::SendMessageW(::GetParent(hwnd), message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        const forms::Control* child = forms::win32::describedControl(reinterpret_cast<HWND>(lParam));
        ::SetBkMode(dc, TRANSPARENT);
        if (child && child->foreground != forms::kInherited)
            ::SetTextColor(dc, child->foreground);
        return reinterpret_cast<LRESULT>(cardBrush());
    }
    default:
        break;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

void registerStandInControls(HINSTANCE instance)
{
    for (const wchar_t* name : {L"ButtonPlus", L"FramePlus", L"Shape", L"PelmarPicture"}) {
        WNDCLASSEXW existing{};
        existing.cbSize = sizeof existing;
        if (::GetClassInfoExW(instance, name, &existing))
            continue;
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = standInProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = name;
        ::RegisterClassExW(&windowClass);
    }
}

} // namespace shell::win32
