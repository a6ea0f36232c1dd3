#pragma once

#include "progressbar/TextRenderer.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace progressbar::win32 {

// The GDI font of a description at a resolution (dots per inch): its height is the size in
// points at that resolution, grey anti-aliasing (no ClearType: a coloured fringe would
// change the text's colour). Arial and Verdana fall back to Liberation Sans and DejaVu
// Sans, their metric twins, where only those are installed. The caller deletes it.
HFONT createFont(const FontDescription& font, unsigned dpi);

// The face GDI gives for the font: the one asked for, or what stands in for it.
std::wstring faceOf(HFONT font);

// Text through GDI: measured at 96 DPI (logical pixels) with GetTextExtentPoint32W and the
// font's metrics, drawn at the surface's resolution (96 DPI times its device-pixel ratio).
// A line is drawn by DrawTextW, white on black, into a 32-bit DIB section of the clip's
// device pixels; each pixel's grey level is then the text's cover of it, and the colour is
// laid over the surface's pixel by that cover: exact where the cover is full, nothing
// outside the clip.
class GdiTextRenderer final : public TextRenderer {
public:
    GdiTextRenderer();
    ~GdiTextRenderer() override;
    GdiTextRenderer(const GdiTextRenderer&) = delete;
    GdiTextRenderer& operator=(const GdiTextRenderer&) = delete;

    TextExtent measure(const FontDescription& font, const std::string& text) override;
    void draw(RasterSurface& surface, const FontDescription& font, const std::string& text, int x, int y,
              Color color, const Box& clip) override;

private:
    // A font kept from one call to the next: a caption keeps its font from one redraw to the
    // next.
    struct CachedFont {
        HFONT handle = nullptr;
        FontDescription font;
        unsigned dpi = 0;
    };
    HFONT fontFor(CachedFont& cache, const FontDescription& font, unsigned dpi);
    // The DIB section, at least width x height pixels, all black; false when none can be had.
    bool prepareCanvas(int width, int height);

    HDC m_dc;
    CachedFont m_measureFont;
    CachedFont m_drawFont;
    HBITMAP m_canvas = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    std::uint32_t* m_canvasPixels = nullptr;
    int m_canvasWidth = 0;
    int m_canvasHeight = 0;
};

} // namespace progressbar::win32
