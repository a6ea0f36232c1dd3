/*
 * Runs the progress bar behind a Win32 window. Messages arrive at handle(); fitSurface() matches
 * the off-screen surface to the client area and DPI, and paint() copies it to the window.
 * DrawProgressBar() composes a changed state at once, but invalidates the window only when the
 * pixels differ from m_shown, the picture paint() last recorded.
 */
#include "BarWindow.h"

#include "PaintedWindow.h"

#include "progressbar/BarGeometry.h"
#include "runtime/DesktopColors.h"
#include "runtime/Png.h"
#include "runtime/RunTimeError.h"
#include "runtime/win32/Dpi.h"

#include <stdexcept>

namespace progressbar::win32 {

namespace {

constexpr wchar_t kClassName[] = L"XP_ProgressBar";
using runtime::win32::kLogicalDpi;

} // namespace

void registerBarClass(HINSTANCE instance)
{
    registerWindowClass(instance, kClassName, objectWindowProc<BarWindow>);
}

BarWindow* barWindow(HWND hwnd)
{
    return static_cast<BarWindow*>(objectOf(hwnd, kClassName));
}

BarWindow::BarWindow(HWND hwnd) : BarControl(runtime::desktopColors()), m_hwnd(hwnd)
{
}

BarWindow::~BarWindow() = default;

void BarWindow::setFont(const FontDescription& font)
{
    state().font = font;
}

const runtime::PixelBuffer& BarWindow::pixels() const
{
    // A shared empty buffer gives the returned reference something to refer to while there is no
    // surface.
    static const runtime::PixelBuffer none;
    return m_surface ? m_surface->pixels() : none;
}

void BarWindow::setOnPropertyChanged(std::function<void(const std::string&)> onChanged)
{
    m_onChanged = std::move(onChanged);
}

void BarWindow::notifyPropertyChanged(const std::string& name)
{
    if (m_onChanged)
        m_onChanged(name);
}

void BarWindow::takePictureText(const std::string& text)
{
    m_pictureText = text;
    state().image = runtime::pictureOfBagText(text);
}

std::string BarWindow::pictureText() const
{
    return m_pictureText;
}

void BarWindow::diagnose(const std::string& message) const
{
    OutputDebugStringA(("pelmar.progressbar: " + message + "\n").c_str());
}

void BarWindow::DrawProgressBar()
{
    // Capped before the surface check, so that the position is right even when nothing can be
    // drawn.
    state().position = cappedPosition(state().position);
    if (!m_surface)
        return;
    // When compose() reports no change, the pixel comparison is skipped as well.
    if (compose() && m_surface->pixels() != m_shown)
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

bool BarWindow::compose()
{
    return composeIfChanged(*m_surface, m_logicalWidth, m_logicalHeight, m_surface->ratio());
}

void BarWindow::fitSurface()
{
    RECT client{};
    GetClientRect(m_hwnd, &client);
    m_dpi = runtime::win32::windowDpi(m_hwnd);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (m_surface && m_surface->pixels().width() == width && m_surface->pixels().height() == height
        && m_surface->ratio() == m_dpi / double(kLogicalDpi))
        return;
    m_surface.reset();
    forgetComposition();
    // Composition works in 96 DPI units: a client 300 pixels wide at 144 DPI is 200 logical
    // pixels. MulDiv rounds to the nearest and does not overflow in between.
    m_logicalWidth = MulDiv(width, kLogicalDpi, int(m_dpi));
    m_logicalHeight = MulDiv(height, kLogicalDpi, int(m_dpi));
    // An empty client area has no surface; a later call makes one once the window has a size.
    if (width <= 0 || height <= 0)
        return;
    try {
        runtime::PixelBuffer pixels(width, height, m_dpi / double(kLogicalDpi), runtime::PixelBuffer::kWhitePixel);
        m_surface = std::make_unique<RasterSurface>(std::move(pixels), systemColors(), &m_text);
    } catch (const std::bad_alloc&) {
        diagnose("no off-screen surface of " + std::to_string(width) + " x " + std::to_string(height));
        return;
    } catch (const std::length_error&) {
        return;
    }
    // This runs inside the window procedure, so a style error is logged here rather than thrown
    // through it. The surface is kept and shown with whatever was drawn.
    try {
        compose();
    } catch (const runtime::RunTimeError& error) {
        diagnose(std::string("redraw for a new size ended: ") + error.what());
    }
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void BarWindow::paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    if (m_surface) {
        const runtime::PixelBuffer& pixels = m_surface->pixels();
        showPixels(dc, pixels);
        m_shown = pixels;
    } else {
        FillRect(dc, &ps.rcPaint, HBRUSH(GetStockObject(WHITE_BRUSH)));
    }
    EndPaint(m_hwnd, &ps);
}

LRESULT BarWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        fitSurface();
        return 0;
    case WM_SIZE:
    case WM_DPICHANGED_AFTERPARENT:
        fitSurface();
        return 0;
    case WM_PAINT:
        // Fitting comes before BeginPaint, which then clears the invalidation a new surface
        // causes; the other way round, a second WM_PAINT would follow.
        fitSurface();
        paint();
        return 0;
    case WM_ERASEBKGND:
        // Nonzero reports the background as erased; paint() covers the window itself, which avoids
        // a flash between erasing and copying.
        return 1;
    case WM_SETFONT:
        m_windowFont = HFONT(wParam);
        return 0;
    case WM_GETFONT:
        return LRESULT(m_windowFont);
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

} // namespace progressbar::win32
