/*
 * Measures text and paints it onto a RasterSurface through one memory device context. Both paths
 * first get a font from fontFor, each from its own cache, since measuring works at the logical DPI
 * and drawing at the surface's. A draw cuts the clip to the surface, has prepareCanvas supply a
 * black bitmap of at least that size, lets GDI write white text there and then blends the colour
 * into the surface by the brightness found. The bitmap and both fonts are kept between calls and
 * released in the destructor.
 */
#include "GdiTextRenderer.h"

#include "progressbar/RasterSurface.h"
#include "runtime/win32/Dpi.h"
#include "runtime/win32/WideText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <utility>

namespace progressbar::win32 {

namespace {

using runtime::win32::kLogicalDpi;
using runtime::win32::wide;

HFONT makeFont(const FontDescription& font, const std::wstring& face, unsigned dpi)
{
    LOGFONTW description{};
    // A negative height asks GDI for the character height without internal leading, which is what
    // a point size means: 9 points at 96 DPI give -12.
    description.lfHeight = -LONG(std::lround(font.points * dpi / 72.0));
    description.lfWeight = font.weight;
    description.lfItalic = font.italic;
    description.lfUnderline = font.underline;
    description.lfStrikeOut = font.strikeout;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_TT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = ANTIALIASED_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // The copy stops one short of the array; the zeroed structure supplies the terminator for a
    // longer name.
    wcsncpy(description.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&description);
}

// Lays `color` over the pixel by cover / 255.
std::uint32_t blend(std::uint32_t pixel, Color color, unsigned cover)
{
    // Adding 127 rounds the division to nearest: 200 under 0 at cover 128 gives (200 * 127 + 127)
    // / 255 = 100.
    const auto mix = [cover](unsigned under, unsigned over) { return (under * (255 - cover) + over * cover + 127) / 255; };
    const unsigned red = mix(pixel >> 16 & 0xFF, unsigned(color.red()));
    const unsigned green = mix(pixel >> 8 & 0xFF, unsigned(color.green()));
    const unsigned blue = mix(pixel & 0xFF, unsigned(color.blue()));
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

} // namespace

std::wstring faceOf(HFONT font)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    // Puts the old font back so that the caller's font is no longer selected and can be deleted.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return face;
}

HFONT createFont(const FontDescription& font, unsigned dpi)
{
    // The faces the program names, each with the free face of its metrics.
    static constexpr std::pair<const wchar_t*, const wchar_t*> kTwins[] = {{L"Arial", L"Liberation Sans"},
                                                                          {L"Verdana", L"DejaVu Sans"}};
    const std::wstring face = wide(font.face);
    HFONT handle = makeFont(font, face, dpi);
    // GDI hands out a font even when the face is missing, so a valid handle proves nothing; only
    // the face it really selects tells whether the request was met.
    if (!handle || _wcsicmp(faceOf(handle).c_str(), face.c_str()) == 0)
        return handle;
    for (const auto& [named, twin] : kTwins) {
        if (_wcsicmp(face.c_str(), named) != 0)
            continue;
        if (HFONT other = makeFont(font, twin, dpi)) {
            if (_wcsicmp(faceOf(other).c_str(), twin) == 0) {
                DeleteObject(handle);
                return other;
            }
            // The twin was substituted as well, so it is no better than the first font, which
            // stays the result.
            DeleteObject(other);
        }
    }
    return handle;
}

GdiTextRenderer::GdiTextRenderer() : m_dc(CreateCompatibleDC(nullptr))
{
}

GdiTextRenderer::~GdiTextRenderer()
{
    // A bitmap cannot be deleted while it is selected into a device context, so the original one
    // goes back first.
    if (m_canvas) {
        SelectObject(m_dc, m_previousBitmap);
        DeleteObject(m_canvas);
    }
    for (HFONT font : {m_measureFont.handle, m_drawFont.handle})
        if (font)
            DeleteObject(font);
    DeleteDC(m_dc);
}

// The cache owns the returned handle, which stays valid until a call on the same cache asks for
// another font or DPI. A failed creation leaves a null handle there, so the next call tries again.
HFONT GdiTextRenderer::fontFor(CachedFont& cache, const FontDescription& font, unsigned dpi)
{
    if (cache.handle && cache.dpi == dpi && cache.font == font)
        return cache.handle;
    if (cache.handle)
        DeleteObject(cache.handle);
    cache = {createFont(font, dpi), font, dpi};
    return cache.handle;
}

TextExtent GdiTextRenderer::measure(const FontDescription& font, const std::string& text)
{
    HFONT handle = fontFor(m_measureFont, font, kLogicalDpi);
    if (!m_dc || !handle)
        return {};
    const HGDIOBJ previous = SelectObject(m_dc, handle);
    const std::wstring line = wide(text);
    SIZE size{};
    GetTextExtentPoint32W(m_dc, line.c_str(), int(line.size()), &size);
    // The height comes from the font and not from the text, so an empty text still measures one
    // line high.
    TEXTMETRICW metrics{};
    GetTextMetricsW(m_dc, &metrics);
    SelectObject(m_dc, previous);
    return {int(size.cx), int(metrics.tmHeight)};
}

bool GdiTextRenderer::prepareCanvas(int width, int height)
{
    // The canvas only grows, each side on its own: one of 200 x 20 asked for 100 x 40 becomes 200
    // x 40. Rows are therefore m_canvasWidth pixels apart, whatever width was asked for.
    if (!m_canvas || width > m_canvasWidth || height > m_canvasHeight) {
        if (m_canvas) {
            SelectObject(m_dc, m_previousBitmap);
            DeleteObject(m_canvas);
            m_canvas = nullptr;
        }
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = std::max(width, m_canvasWidth);
        info.bmiHeader.biHeight = -std::max(height, m_canvasHeight); // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_canvas = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!m_canvas)
            return false;
        m_canvasPixels = static_cast<std::uint32_t*>(bits);
        m_canvasWidth = int(info.bmiHeader.biWidth);
        m_canvasHeight = int(-info.bmiHeader.biHeight);
        m_previousBitmap = SelectObject(m_dc, m_canvas);
    }
    // GDI may still have batched drawing to do on the bitmap; it must finish before the memory is
    // written directly.
    GdiFlush();
    for (int row = 0; row < height; ++row)
        std::memset(m_canvasPixels + std::ptrdiff_t(row) * m_canvasWidth, 0, std::size_t(width) * 4);
    return true;
}

void GdiTextRenderer::draw(RasterSurface& surface, const FontDescription& font, const std::string& text, int x,
                           int y, Color color, const Box& clip)
{
    runtime::PixelBuffer& pixels = surface.pixels();
    // The clip in device pixels, inside the surface.
    const int left = std::max(surface.toDevice(clip.left), 0);
    const int top = std::max(surface.toDevice(clip.top), 0);
    const int right = std::min(surface.toDevice(clip.right), pixels.width());
    const int bottom = std::min(surface.toDevice(clip.bottom), pixels.height());
    if (right <= left || bottom <= top || text.empty() || !m_dc)
        return;
    const unsigned dpi = unsigned(std::lround(kLogicalDpi * surface.ratio()));
    HFONT handle = fontFor(m_drawFont, font, dpi);
    const int width = right - left;
    const int height = bottom - top;
    if (!handle || !prepareCanvas(width, height))
        return;

    const HGDIOBJ previousFont = SelectObject(m_dc, handle);
    // In the default opaque mode GDI would also fill the background behind the letters, and that
    // fill would be read as cover.
    SetBkMode(m_dc, TRANSPARENT);
    SetTextColor(m_dc, RGB(255, 255, 255));
    // Canvas pixel (0, 0) is the clip's top left corner. Text at device x 5 with the clip starting
    // at 20 begins at -15, so its first 15 pixels fall off the canvas.
    RECT cell{surface.toDevice(x) - left, surface.toDevice(y) - top, width, height};
    std::wstring line = wide(text);
    // Text may run past the width and height in use on a larger canvas; the loop below doesn't
    // read those pixels, and each draw clears the area it uses beforehand.
    DrawTextW(m_dc, line.data(), int(line.size()), &cell, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(m_dc, previousFont);
    GdiFlush();

    for (int row = 0; row < height; ++row) {
        const std::uint32_t* cover = m_canvasPixels + std::ptrdiff_t(row) * m_canvasWidth;
        std::uint32_t* target = pixels.row(top + row) + left;
        for (int column = 0; column < width; ++column) {
            // Grey anti-aliasing gives equal channels; the largest stands for them all.
            const std::uint32_t c = cover[column];
            const unsigned level = std::max({c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF});
            if (level == 255)
                target[column] = runtime::PixelBuffer::pixelOf(color);
            else if (level > 0)
                target[column] = blend(target[column], color, level);
        }
    }
}

} // namespace progressbar::win32
