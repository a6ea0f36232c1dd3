#include "Canvas.h"

#include "forms/Forms.h"
#include "widgets/pictures/Pictures.h"

#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace widgets::win32 {

Canvas::Canvas(HDC reference, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as a PixelBuffer
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_bitmap)
        return;
    m_dc = CreateCompatibleDC(reference);
    if (!m_dc) {
        DeleteObject(m_bitmap);
        m_bitmap = nullptr;
        return;
    }
    m_old = SelectObject(m_dc, m_bitmap);
    m_bits = static_cast<std::uint32_t*>(bits);
    m_width = width;
    m_height = height;
}

Canvas::~Canvas()
{
    if (m_dc) {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    if (m_bitmap)
        DeleteObject(m_bitmap);
}

void Canvas::fillWithParentBackground(HWND control)
{
    if (isNull())
        return;
    HWND parent = GetParent(control);
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORSTATIC,
                                                                reinterpret_cast<WPARAM>(m_dc),
                                                                reinterpret_cast<LPARAM>(control)))
                        : nullptr;
    if (!brush)
        brush = GetSysColorBrush(COLOR_BTNFACE);
    const RECT all{0, 0, m_width, m_height};
    FillRect(m_dc, &all, brush);
    SetBrushOrgEx(m_dc, 0, 0, nullptr);
}

void Canvas::blend(const runtime::PixelBuffer& picture, int x0, int y0)
{
    if (isNull() || picture.isNull())
        return;
    GdiFlush(); // what GDI drew is in the bits before they are read
    for (int y = std::max(0, y0); y < std::min(m_height, y0 + picture.height()); ++y) {
        const std::uint32_t* from = picture.row(y - y0);
        std::uint32_t* to = m_bits + std::ptrdiff_t(y) * m_width;
        for (int x = std::max(0, x0); x < std::min(m_width, x0 + picture.width()); ++x) {
            const std::uint32_t s = from[x - x0];
            const std::uint32_t keep = 255 - (s >> 24);
            if (keep == 255)
                continue;
            std::uint32_t d = to[x];
            std::uint32_t out = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const std::uint32_t t = (d >> shift & 0xFF) * keep;
                const std::uint32_t under = (t + (t >> 8) + 0x80) >> 8;
                out |= std::min<std::uint32_t>(255, (s >> shift & 0xFF) + under) << shift;
            }
            to[x] = out;
        }
    }
}

void Canvas::copyTo(HDC target) const
{
    if (!isNull())
        BitBlt(target, 0, 0, m_width, m_height, m_dc, 0, 0, SRCCOPY);
}

HBITMAP Canvas::release()
{
    if (m_dc) {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        m_dc = nullptr;
    }
    HBITMAP bitmap = m_bitmap;
    m_bitmap = nullptr;
    m_bits = nullptr;
    return bitmap;
}

std::string formOf(const forms::Control* control)
{
    if (!control)
        return {};
    const std::less<const forms::Control*> before;
    for (const forms::Form* form : forms::allForms()) {
        const forms::Control* first = form->controls.data();
        if (!before(control, first) && before(control, first + form->controls.size()))
            return form->name;
    }
    return {};
}

const forms::Control* descriptionOf(const CREATESTRUCTW* create)
{
    // Only a pointer into a window's description is taken: anything else is no description.
    const auto* control = static_cast<const forms::Control*>(create ? create->lpCreateParams : nullptr);
    return formOf(control).empty() ? nullptr : control;
}

unsigned dpiOf(HWND hwnd)
{
    const UINT dpi = GetDpiForWindow(hwnd);
    return dpi ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int scaled(int logical, unsigned dpi)
{
    return MulDiv(logical, int(dpi), USER_DEFAULT_SCREEN_DPI);
}

namespace {

constexpr UINT kAtlasKeepMilliseconds = 10000;

struct Kept {
    unsigned dpi = 0;
    SIZE size{};
    std::array<std::optional<runtime::PixelBuffer>, 4> looks; // by pictures::Look
};

std::mutex g_keptLock;
std::map<HWND, Kept> g_kept;
UINT_PTR g_releaseTimer = 0;

void CALLBACK releaseAtlases(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (id == g_releaseTimer)
        g_releaseTimer = 0;
    pictures::releaseAtlases();
}

// The atlases go once no picture was taken from them for a while.
void releaseAtlasesLater()
{
    if (g_releaseTimer)
        KillTimer(nullptr, g_releaseTimer);
    g_releaseTimer = SetTimer(nullptr, 0, kAtlasKeepMilliseconds, releaseAtlases);
}

} // namespace

const runtime::PixelBuffer& pictureFor(HWND hwnd, const forms::Control* control, pictures::Look look)
{
    static const runtime::PixelBuffer none;
    if (!control)
        return none;
    RECT client{};
    GetClientRect(hwnd, &client);
    const unsigned dpi = dpiOf(hwnd);
    const std::lock_guard<std::mutex> lock(g_keptLock);
    Kept& kept = g_kept[hwnd];
    if (kept.dpi != dpi || kept.size.cx != client.right || kept.size.cy != client.bottom)
        kept = {dpi, {client.right, client.bottom}, {}};
    std::optional<runtime::PixelBuffer>& slot = kept.looks[std::size_t(look)];
    if (!slot) {
        runtime::PixelBuffer picture = pictures::picture(formOf(control), control->name, look, dpi);
        if (!picture.isNull() && (picture.width() != client.right || picture.height() != client.bottom))
            picture = pictures::resampled(picture, client.right, client.bottom);
        slot = std::move(picture);
        releaseAtlasesLater();
    }
    return *slot;
}

void forgetPictures(HWND hwnd)
{
    const std::lock_guard<std::mutex> lock(g_keptLock);
    g_kept.erase(hwnd);
}

HFONT boldOf(HFONT font)
{
    LOGFONTW face{};
    if (!GetObjectW(font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), sizeof face, &face))
        return nullptr;
    face.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&face);
}

COLORREF colourRef(std::uint32_t rgb)
{
    return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

bool showsAccelerators(HWND hwnd)
{
    return !(SendMessageW(hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL);
}

bool showsFocus(HWND hwnd)
{
    return !(SendMessageW(hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
}

} // namespace widgets::win32

namespace widgets::win32 {

void drawWindowText(HWND hwnd, HDC dc, HFONT font, COLORREF colour, RECT area, UINT format)
{
    const int length = GetWindowTextLengthW(hwnd);
    if (length <= 0)
        return;
    std::wstring text(std::size_t(length) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), length + 1)));
    const HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, text.c_str(), int(text.size()), &area, format | (showsAccelerators(hwnd) ? 0 : DT_HIDEPREFIX));
    SelectObject(dc, old);
}

Fonts::~Fonts()
{
    if (bold)
        DeleteObject(bold);
}

void Fonts::set(HFONT given)
{
    font = given;
    if (bold)
        DeleteObject(bold);
    bold = boldOf(font);
}

HFONT Fonts::boldFace()
{
    if (!bold)
        bold = boldOf(font);
    return bold;
}

void paintPicture(HWND hwnd, HDC target, const forms::Control* control)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    Canvas canvas(target, client.right, client.bottom);
    if (canvas.isNull())
        return;
    canvas.fillWithParentBackground(hwnd);
    canvas.blend(pictureFor(hwnd, control, pictures::Look::Normal));
    canvas.copyTo(target);
}

bool commonMessage(HWND hwnd, Fonts& fonts, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                   void (*paint)(HWND, HDC))
{
    switch (message) {
    case WM_SETFONT:
        fonts.set(reinterpret_cast<HFONT>(wParam));
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, FALSE);
        result = 0;
        return true;
    case WM_GETFONT:
        result = reinterpret_cast<LRESULT>(fonts.font);
        return true;
    case WM_SETTEXT:
    case WM_UPDATEUISTATE:
        result = DefWindowProcW(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return true;
    case WM_ENABLE:
    case WM_SIZE:
    case WM_DPICHANGED_AFTERPARENT:
        InvalidateRect(hwnd, nullptr, FALSE);
        result = 0;
        return true;
    case WM_ERASEBKGND:
        result = 1; // WM_PAINT covers every pixel
        return true;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paint(hwnd, dc);
        EndPaint(hwnd, &ps);
        result = 0;
        return true;
    }
    case WM_PRINTCLIENT:
        paint(hwnd, reinterpret_cast<HDC>(wParam));
        result = 0;
        return true;
    default: return false;
    }
}

} // namespace widgets::win32
