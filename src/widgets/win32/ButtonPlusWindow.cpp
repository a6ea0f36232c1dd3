// L"ButtonPlus": the picture button. Its face in each look is the artwork's; its caption
// (the window text, its "&" marking the mnemonic) is drawn over it in bold, and the focus
// ring round it, by GDI. A click, Space or Enter while focused, and BM_CLICK send BN_CLICKED
// to the parent.

#include "Canvas.h"
#include "PaintedWindows.h"
#include "widgets/pictures/Pictures.h"

#include <windowsx.h>

#include <cstring>

namespace widgets::win32 {

namespace {

using pictures::Look;

// The face of ButtonPlus.cpp: corners of at most 5 pixels, the caption shifted one pixel
// while pressed, the focus ring 2 pixels inside a face or on the edge of a picture.
constexpr int kCornerRadius = 5;
constexpr int kPressedShift = 1;
constexpr int kFocusInset = 2;

void paintButton(HWND hwnd, HDC target);

struct Button {
    static void paint(HWND hwnd, HDC target) { paintButton(hwnd, target); }
    const forms::Control* control = nullptr;
    Fonts fonts;
    bool hover = false;     // the mouse is over it
    bool mouseDown = false; // the left button went down on it and is held
    bool keyDown = false;   // Space is held while it has the focus
};

Look lookOf(HWND hwnd, const Button& b)
{
    if (!IsWindowEnabled(hwnd))
        return Look::Disabled;
    if ((b.mouseDown && b.hover) || b.keyDown)
        return Look::Pressed;
    return b.hover ? Look::Hover : Look::Normal;
}

bool captioned(const Button& b)
{
    const pictures::Picture* face =
        b.control ? pictures::entry(formOf(b.control), b.control->name, Look::Normal) : nullptr;
    return !face || face->caption;
}

void paintFocusRing(HDC dc, const RECT& client, unsigned dpi, bool picture)
{
    const pictures::TextColours& colours = pictures::textColours();
    const LOGBRUSH ink{BS_SOLID, colourRef(picture ? colours.focusPicture : colours.focus), 0};
    HPEN pen = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &ink, 0, nullptr);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const int inset = picture ? 0 : scaled(kFocusInset, dpi);
    const int w = client.right - 2 * inset;
    const int h = client.bottom - 2 * inset;
    const int radius = std::max(0, std::min(scaled(kCornerRadius, dpi), std::min(w, h) / 3) - scaled(1, dpi));
    RoundRect(dc, inset, inset, client.right - inset, client.bottom - inset, 2 * radius, 2 * radius);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void paintButton(HWND hwnd, HDC target)
{
    Button* b = stateOf<Button>(hwnd);
    RECT client{};
    GetClientRect(hwnd, &client);
    Canvas canvas(target, client.right, client.bottom);
    if (!b || canvas.isNull())
        return;
    const unsigned dpi = dpiOf(hwnd);
    const Look look = lookOf(hwnd, *b);
    canvas.fillWithParentBackground(hwnd);
    // Every look at once, while the atlas is at hand: a hover or a press later needs no atlas.
    for (Look each : {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled})
        pictureFor(hwnd, b->control, each);
    canvas.blend(pictureFor(hwnd, b->control, look));
    const bool caption = captioned(*b);
    if (caption) {
        RECT area = client;
        if (look == Look::Pressed)
            OffsetRect(&area, scaled(kPressedShift, dpi), scaled(kPressedShift, dpi));
        const pictures::TextColours& colours = pictures::textColours();
        drawWindowText(hwnd, canvas.dc(), b->fonts.boldFace(),
                       colourRef(look == Look::Disabled ? colours.captionDisabled : colours.caption), area,
                       DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (GetFocus() == hwnd && showsFocus(hwnd))
        paintFocusRing(canvas.dc(), client, dpi, !caption);
    canvas.copyTo(target);
}

void click(HWND hwnd)
{
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                 reinterpret_cast<LPARAM>(hwnd));
}

bool inside(HWND hwnd, LPARAM lParam)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return PtInRect(&client, at) != FALSE;
}

void refresh(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, FALSE);
}

// WM_MOUSELEAVE tells when the mouse leaves it again.
void trackLeave(HWND hwnd)
{
    TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, hwnd, 0};
    TrackMouseEvent(&leave);
}

LRESULT own(HWND hwnd, Button& b, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter on the focused button is its own (the dialog manager would give it to the
        // window's default button otherwise).
        LRESULT code = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) && msg->wParam == VK_RETURN)
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case BM_CLICK:
        if (IsWindowEnabled(hwnd))
            click(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        SetCapture(hwnd);
        b.mouseDown = true;
        b.hover = true;
        refresh(hwnd);
        return 0;
    case WM_MOUSEMOVE: {
        const bool over = inside(hwnd, lParam);
        if (over && !b.hover)
            trackLeave(hwnd);
        if (over != b.hover) {
            b.hover = over;
            refresh(hwnd);
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        if (GetCapture() != hwnd && b.hover) {
            b.hover = false;
            refresh(hwnd);
        }
        return 0;
    case WM_LBUTTONUP: {
        if (!b.mouseDown)
            return 0;
        const bool over = inside(hwnd, lParam);
        b.mouseDown = false;
        b.hover = over;
        ReleaseCapture();
        if (over)
            trackLeave(hwnd);
        refresh(hwnd);
        if (over)
            click(hwnd);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (b.mouseDown) {
            b.mouseDown = false;
            refresh(hwnd);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !(lParam & 0x40000000)) {
            b.keyDown = true;
            refresh(hwnd);
        } else if (wParam == VK_RETURN) {
            click(hwnd);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && b.keyDown) {
            b.keyDown = false;
            refresh(hwnd);
            click(hwnd);
        }
        return 0;
    case WM_SETFOCUS:
        refresh(hwnd);
        return 0;
    case WM_KILLFOCUS:
        b.keyDown = false;
        refresh(hwnd);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && b.control && std::strcmp(b.control->cursor, "PointingHandCursor") == 0) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_ENABLE:
        if (!wParam) {
            b.keyDown = false;
            b.hover = false;
        }
        break;
    default: break;
    }
    handled = false;
    return 0;
}

} // namespace

LRESULT CALLBACK buttonPlusProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return paintedProc<Button, own>(hwnd, message, wParam, lParam);
}

} // namespace widgets::win32
