/*
 * Writes fills, hatches, tiles and text into a 32-bit pixel buffer. Callers use logical
 * coordinates; boxes are clipped in those coordinates, and only then mapped to device pixels. At
 * ratio 1 the two coincide, so the hatch, tile and pixel routines write rows directly, while at
 * other ratios they go through fillDevice one logical pixel at a time. Text is handed to the
 * renderer together with this surface.
 */
#include "RasterSurface.h"

#include "HatchPattern.h"

#include <algorithm>

namespace progressbar {

using runtime::PixelBuffer;

// The ratio and the sizes are read from m_pixels, not from the parameter, which has been moved
// from by then; this relies on m_pixels being declared before them. A buffer 150 pixels wide at
// ratio 1.5 is 100 logical pixels wide.
RasterSurface::RasterSurface(PixelBuffer pixels, runtime::SystemColors systemColors, TextRenderer* text)
    : DrawTarget(std::move(systemColors)), m_pixels(std::move(pixels)), m_text(text), m_ratio(m_pixels.ratio()),
      m_scaled(m_ratio != 1.0), m_width(int(std::round(m_pixels.width() / m_ratio))),
      m_height(int(std::round(m_pixels.height() / m_ratio)))
{
}

Color RasterSurface::pixel(int x, int y) const
{
    return PixelBuffer::colorOf(m_pixels.at(toDevice(x), toDevice(y)));
}

// Both edges are rounded by the same function, so adjacent boxes meet without gap or overlap: at
// ratio 1.5, logical pixel 0 covers device columns 0 and 1, and pixel 1 covers column 2. Nothing
// is bounds-checked here, so callers must clip first.
void RasterSurface::fillDevice(const Box& logical, std::uint32_t value)
{
    const int left = toDevice(logical.left);
    const int right = toDevice(logical.right);
    const int bottom = toDevice(logical.bottom);
    const std::ptrdiff_t stride = m_pixels.stride();
    if (right - left == 1) {
        // One column: every line of a vertical gradient.
        std::uint32_t* at = m_pixels.row(toDevice(logical.top)) + left;
        for (int y = toDevice(logical.top); y < bottom; ++y, at += stride)
            *at = value;
        return;
    }
    for (int y = toDevice(logical.top); y < bottom; ++y) {
        std::uint32_t* line = m_pixels.row(y);
        std::fill(line + left, line + right, value);
    }
}

void RasterSurface::fillRect(const Box& box, Color color)
{
    const Box c = clipped(box);
    if (!c.isEmpty())
        fillDevice(c, PixelBuffer::pixelOf(color));
}

void RasterSurface::setPixel(int x, int y, Color color)
{
    // The bounds are tested in logical pixels before either path writes, since neither path checks
    // them itself.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    if (!m_scaled)
        m_pixels.row(y)[x] = PixelBuffer::pixelOf(color);
    else
        fillDevice({x, y, x + 1, y + 1}, PixelBuffer::pixelOf(color));
}

void RasterSurface::fillHatch(const Box& box, const HatchPattern& pattern, Color color)
{
    const Box c = clipped(box);
    if (c.isEmpty())
        return;
    const std::uint32_t foreground = PixelBuffer::pixelOf(color);
    const std::uint32_t background = PixelBuffer::pixelOf(bkColor());
    const bool opaque = bkMode() == BackgroundMode::Opaque;
    // The pattern is looked up by logical pixel, so each hatch dot grows with the ratio instead of
    // becoming finer.
    if (m_scaled) {
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = c.left; x < c.right; ++x) {
                if (pattern.isSet(x, y))
                    fillDevice({x, y, x + 1, y + 1}, foreground);
                else if (opaque)
                    fillDevice({x, y, x + 1, y + 1}, background);
            }
        return;
    }
    for (int y = c.top; y < c.bottom; ++y) {
        std::uint32_t* line = m_pixels.row(y);
        for (int x = c.left; x < c.right; ++x) {
            if (pattern.isSet(x, y))
                line[x] = foreground;
            else if (opaque)
                line[x] = background;
        }
    }
}

void RasterSurface::fillPattern(const Box& box, const PixelBuffer& tile)
{
    const Box c = clipped(box);
    if (c.isEmpty() || tile.isNull())
        return;
    const int tileWidth = tile.width();
    const int tileHeight = tile.height();
    if (m_scaled) {
        for (int y = c.top; y < c.bottom; ++y) {
            const std::uint32_t* from = tile.row(y % tileHeight);
            for (int x = c.left; x < c.right; ++x)
                fillDevice({x, y, x + 1, y + 1}, from[x % tileWidth]);
        }
        return;
    }
    // Each row as runs of the tile's row, the first from the tile column under the box's left.
    for (int y = c.top; y < c.bottom; ++y) {
        const std::uint32_t* from = tile.row(y % tileHeight);
        std::uint32_t* line = m_pixels.row(y);
        // Only the first run can start inside the tile; u is 0 afterwards. With a tile 8 wide and
        // a box from 5 to 20, the runs are 3, 8 and 4 pixels long. Clipping keeps c.left from
        // being negative, which the remainder depends on.
        for (int x = c.left, u = c.left % tileWidth; x < c.right; u = 0) {
            const int run = std::min(tileWidth - u, c.right - x);
            std::copy(from + u, from + u + run, line + x);
            x += run;
        }
    }
}

TextExtent RasterSurface::measureText(const std::string& text)
{
    return m_text ? m_text->measure(font(), text) : TextExtent{};
}

void RasterSurface::paintText(const Box& box, const std::string& text)
{
    // The box serves twice: its top-left corner places the line, and the whole box clips it.
    if (m_text)
        m_text->draw(*this, font(), text, box.left, box.top, textColor(), box);
}

} // namespace progressbar
