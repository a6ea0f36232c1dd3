// L"FramePlus": the framed panel. Its card is the artwork's, over the parent's background,
// its title (the window text) drawn by GDI where the artwork leaves room for it. The strip
// above the card is not part of the window (its region), as the Qt panel's mask leaves it
// to the controls behind. It is the parent of its children: it gives them their colours and
// the card under them, and forwards their notifications to its own parent.

#include "Canvas.h"
#include "PaintedWindows.h"
#include "widgets/pictures/Pictures.h"

#include <cwchar>
#include <iterator>
#include <map>

namespace widgets::win32 {

namespace {

using pictures::Look;

void paintFrame(HWND hwnd, HDC target);

// A picture of the panel and the brush that paints with it.
struct Layer {
    HBITMAP bitmap = nullptr;
    HBRUSH brush = nullptr;

    void make(Canvas& canvas)
    {
        bitmap = canvas.release();
        brush = bitmap ? CreatePatternBrush(bitmap) : nullptr;
    }
    void drop()
    {
        if (brush)
            DeleteObject(brush);
        if (bitmap)
            DeleteObject(bitmap);
        brush = nullptr;
        bitmap = nullptr;
    }
};

struct Frame {
    static void paint(HWND hwnd, HDC target) { paintFrame(hwnd, target); }
    const forms::Control* control = nullptr;
    Fonts fonts;
    // The panel as its children see it, without title: the parent's background and the
    // card, and (`decorated`) the picture labels on it too, for the controls over them.
    Layer card;
    Layer decorated;
    SIZE surfaceSize{};
    std::map<std::uint32_t, HBRUSH> solidBrushes; // the children's own backgrounds

    Frame() = default;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame()
    {
        dropSurface();
        for (const auto& [colour, brush] : solidBrushes)
            DeleteObject(brush);
    }
    void dropSurface()
    {
        card.drop();
        decorated.drop();
    }
};

bool isPictureLabel(HWND hwnd)
{
    wchar_t name[16]{};
    return GetClassNameW(hwnd, name, int(std::size(name))) && std::wcscmp(name, L"PelmarPicture") == 0;
}

const pictures::Frame* frameOf(const Frame& f)
{
    return f.control ? pictures::frame(formOf(f.control), f.control->name) : nullptr;
}

// Draws the layers again: the parent's background may have changed under them.
void compose(HWND hwnd, Frame& f, HDC reference)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    Canvas card(reference, client.right, client.bottom);
    Canvas decorated(reference, client.right, client.bottom);
    if (card.isNull() || decorated.isNull())
        return;
    card.fillWithParentBackground(hwnd);
    card.blend(pictureFor(hwnd, f.control, IsWindowEnabled(hwnd) ? Look::Normal : Look::Disabled));
    card.copyTo(decorated.dc());
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!(GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) || !isPictureLabel(child))
            continue;
        POINT at{0, 0};
        MapWindowPoints(child, hwnd, &at, 1);
        const auto* described = static_cast<const forms::Control*>(GetPropW(child, L"Pelmar.Control"));
        decorated.blend(pictureFor(child, described, Look::Normal), at.x, at.y);
    }
    f.dropSurface();
    f.card.make(card);
    f.decorated.make(decorated);
    f.surfaceSize = {client.right, client.bottom};
}

void ensureSurface(HWND hwnd, Frame& f)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    if (f.card.brush && f.surfaceSize.cx == client.right && f.surfaceSize.cy == client.bottom)
        return;
    HDC screen = GetDC(hwnd);
    compose(hwnd, f, screen);
    ReleaseDC(hwnd, screen);
}

void paintFrame(HWND hwnd, HDC target)
{
    Frame* f = stateOf<Frame>(hwnd);
    if (!f)
        return;
    compose(hwnd, *f, target);
    RECT client{};
    GetClientRect(hwnd, &client);
    Canvas canvas(target, client.right, client.bottom);
    if (canvas.isNull() || !f->card.brush)
        return;
    const RECT all{0, 0, client.right, client.bottom};
    FillRect(canvas.dc(), &all, f->card.brush);
    if (const pictures::Frame* place = frameOf(*f)) {
        const unsigned dpi = dpiOf(hwnd);
        const RECT title{scaled(place->titleLeft, dpi), scaled(place->titleTop, dpi),
                         scaled(place->titleLeft + place->titleWidth, dpi),
                         scaled(place->titleTop + place->titleHeight, dpi)};
        const pictures::TextColours& colours = pictures::textColours();
        drawWindowText(hwnd, canvas.dc(), f->fonts.boldFace(),
                       colourRef(IsWindowEnabled(hwnd) ? colours.title : colours.titleDisabled), title,
                       DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    canvas.copyTo(target);
}

// The strip above the card is left out of the window.
void shapeWindow(HWND hwnd, const Frame& f)
{
    const pictures::Frame* place = frameOf(f);
    if (!place || place->cardTop <= 0)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    SetWindowRgn(hwnd, CreateRectRgn(0, scaled(place->cardTop, dpiOf(hwnd)), client.right, client.bottom), TRUE);
}

// A child's colours: its description's, else the card under it with the picture labels
// (a picture label itself takes the bare card; a text box and a list keep the white of
// their face, as on the Qt panel).
LRESULT childColours(HWND hwnd, Frame& f, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto dc = reinterpret_cast<HDC>(wParam);
    auto child = reinterpret_cast<HWND>(lParam);
    const auto* d = static_cast<const forms::Control*>(GetPropW(child, L"Pelmar.Control"));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, d && d->foreground != forms::kInherited ? COLORREF(d->foreground) : GetSysColor(COLOR_WINDOWTEXT));
    if (d && d->background != forms::kInherited) {
        HBRUSH& brush = f.solidBrushes[d->background];
        if (!brush)
            brush = CreateSolidBrush(COLORREF(d->background));
        SetBkColor(dc, COLORREF(d->background));
        return reinterpret_cast<LRESULT>(brush);
    }
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    ensureSurface(hwnd, f);
    POINT at{0, 0};
    MapWindowPoints(child, hwnd, &at, 1);
    SetBrushOrgEx(dc, -at.x, -at.y, nullptr);
    return reinterpret_cast<LRESULT>(isPictureLabel(child) ? f.card.brush : f.decorated.brush);
}

LRESULT own(HWND hwnd, Frame& f, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_DRAWITEM:
        return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return childColours(hwnd, f, message, wParam, lParam);
    case WM_CREATE:
        shapeWindow(hwnd, f);
        return 0;
    case WM_ENABLE:
        f.dropSurface();
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        return 0;
    case WM_SIZE:
    case WM_DPICHANGED_AFTERPARENT:
        shapeWindow(hwnd, f);
        f.dropSurface();
        break;
    default: break;
    }
    handled = false;
    return 0;
}

} // namespace

LRESULT CALLBACK framePlusProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return paintedProc<Frame, own>(hwnd, message, wParam, lParam);
}

} // namespace widgets::win32
