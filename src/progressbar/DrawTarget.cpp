/*
 * Builds text, frames, lines and 3-D edges out of the few operations a concrete target supplies:
 * filling a box, setting a pixel, measuring and painting text. Straight lines and borders become
 * thin filled boxes, while slanted lines are set pixel by pixel. The selected font, colours and
 * background mode stay in the object between calls, so callers set them before drawing and put the
 * font back afterwards.
 */
#include "DrawTarget.h"

#include <algorithm>
#include <cstdlib>

namespace progressbar {

namespace {

// System colour indexes of the 3-D elements.
constexpr int kColorShadow = 16;      // COLOR_BTNSHADOW
constexpr int kColorHighlight = 20;   // COLOR_BTNHIGHLIGHT
constexpr int kColorDarkShadow = 21;  // COLOR_3DDKSHADOW
constexpr int kColorLight = 22;       // COLOR_3DLIGHT

struct RingColors {
    int topLeft;
    int bottomRight;
};
// Raised rings have the lighter colour at the top left and the darker at the bottom right; sunken
// rings reverse this. The numbers are table indexes, resolved when an edge is drawn.
constexpr RingColors kRaisedOuterColors{kColorLight, kColorDarkShadow};
constexpr RingColors kSunkenOuterColors{kColorShadow, kColorHighlight};
constexpr RingColors kRaisedInnerColors{kColorHighlight, kColorShadow};
constexpr RingColors kSunkenInnerColors{kColorDarkShadow, kColorLight};

// Both factors can come close to 2^32, so twice their product may need more than 64 bits.
__extension__ typedef __int128 Wide; // exact products of 32-bit line extents

// Holds a coordinate within one pixel beyond the target, so boxes stay in int.
int clampTo(std::int64_t value, int limit)
{
    // At a limit of 200, 5000000000 becomes 201 and -7 becomes -1: both still lie outside, so the
    // visible part of a line is unchanged.
    return int(std::clamp<std::int64_t>(value, -1, std::int64_t(limit) + 1));
}

} // namespace

void DrawTarget::drawText(const Box& box, const std::string& text)
{
    if (box.isEmpty())
        return;
    // The background goes down before the glyphs and is cut to the box, so a long text does not
    // colour pixels beyond it.
    if (m_bkMode == BackgroundMode::Opaque) {
        const TextExtent extent = measureText(text);
        fillRect({box.left, box.top, std::min(box.right, box.left + extent.width),
                  std::min(box.bottom, box.top + extent.height)},
                 m_bkColor);
    }
    paintText(box, text);
}

void DrawTarget::frameRect(const Box& box, Color color)
{
    if (box.isEmpty())
        return;
    fillRect({box.left, box.top, box.right, box.top + 1}, color);
    fillRect({box.left, box.bottom - 1, box.right, box.bottom}, color);
    fillRect({box.left, box.top, box.left + 1, box.bottom}, color);
    fillRect({box.right - 1, box.top, box.right, box.bottom}, color);
}

void DrawTarget::line(int x0, int y0, int x1, int y1, Color color)
{
    // Widened before subtracting, as the difference of two ints may not fit in an int.
    const std::int64_t dx = std::int64_t(x1) - x0;
    const std::int64_t dy = std::int64_t(y1) - y0;
    // With the end point excluded such a line has no pixels, and leaving here keeps the divisor
    // further down from being 0.
    if (dx == 0 && dy == 0)
        return;
    if (dy == 0) {
        // A line drawn backwards still includes its start and excludes its end: from 9 to 4 it
        // covers 5 to 9, the box from 5 to 10.
        const std::int64_t from = dx > 0 ? x0 : std::int64_t(x1) + 1;
        const std::int64_t to = dx > 0 ? x1 : std::int64_t(x0) + 1;
        fillRect({clampTo(from, width()), clampTo(y0, height()), clampTo(to, width()),
                  clampTo(std::int64_t(y0) + 1, height())},
                 color);
        return;
    }
    if (dx == 0) {
        const std::int64_t from = dy > 0 ? y0 : std::int64_t(y1) + 1;
        const std::int64_t to = dy > 0 ? y1 : std::int64_t(y0) + 1;
        fillRect({clampTo(x0, width()), clampTo(from, height()), clampTo(std::int64_t(x0) + 1, width()),
                  clampTo(to, height())},
                 color);
        return;
    }
    // Any other slope: one pixel per step along the longer axis, the other coordinate
    // rounded (halves up) to the nearest pixel; only the steps inside the target are taken.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int minorSign = (xMajor ? dy : dx) > 0 ? 1 : -1;
    const std::int64_t majorStart = xMajor ? x0 : y0;
    const std::int64_t minorStart = xMajor ? y0 : x0;
    const std::int64_t extent = xMajor ? width() : height();
    // Steps t whose major coordinate majorStart + majorSign * t lies in 0 .. extent - 1.
    std::int64_t first = majorSign > 0 ? -majorStart : majorStart - extent + 1;
    // Running backwards from 120 on a target 100 wide, the steps go from 21, at coordinate 99, to
    // 120, at coordinate 0.
    std::int64_t last = majorSign > 0 ? extent - 1 - majorStart : majorStart;
    first = std::max<std::int64_t>(first, 0);
    // Stopping at major - 1 leaves out the end point.
    last = std::min(last, major - 1);
    for (std::int64_t t = first; t <= last; ++t) {
        // Adding half the divisor rounds to the nearest pixel. From (0, 0) to (4, 2) the offsets
        // are 0, 1, 1, 2.
        const auto offset = std::int64_t((Wide(2) * minor * t + major) / (Wide(2) * major));
        const std::int64_t a = majorStart + majorSign * t;
        const std::int64_t b = minorStart + minorSign * offset;
        const std::int64_t x = xMajor ? a : b;
        const std::int64_t y = xMajor ? b : a;
        // The step range bounds just the longer axis; the other coordinate can still fall outside
        // the target.
        if (x >= 0 && x < width() && y >= 0 && y < height())
            setPixel(int(x), int(y), color);
    }
}

void DrawTarget::drawEdge(const Box& box, int edge)
{
    const auto ringOf = [this](const Box& b, const RingColors& colors) {
        ring(b, Color::system(colors.topLeft).resolved(m_systemColors),
             Color::system(colors.bottomRight).resolved(m_systemColors));
    };
    // If both outer bits are set, raised wins; the inner pair below works the same way.
    if (edge & kRaisedOuter)
        ringOf(box, kRaisedOuterColors);
    else if (edge & kSunkenOuter)
        ringOf(box, kSunkenOuterColors);
    // The inner ring sits one pixel in even when no outer ring was asked for.
    const Box inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    if (edge & kRaisedInner)
        ringOf(inner, kRaisedInnerColors);
    else if (edge & kSunkenInner)
        ringOf(inner, kSunkenInnerColors);
}

FontDescription DrawTarget::selectFont(const FontDescription& font)
{
    FontDescription previous = m_font;
    m_font = font;
    return previous;
}

// A box wholly outside comes out with its sides crossed, for example left 250 and right 200, which
// isEmpty reports as empty.
Box DrawTarget::clipped(const Box& box) const
{
    return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, width()),
            std::min(box.bottom, height())};
}

void DrawTarget::ring(const Box& box, Color topLeft, Color bottomRight)
{
    if (box.isEmpty())
        return;
    // The light sides stop one pixel short, and the dark sides then take the top-right and
    // bottom-left corners. A box of one pixel gets the dark colour.
    fillRect({box.left, box.top, box.right - 1, box.top + 1}, topLeft);
    fillRect({box.left, box.top, box.left + 1, box.bottom - 1}, topLeft);
    fillRect({box.left, box.bottom - 1, box.right, box.bottom}, bottomRight);
    fillRect({box.right - 1, box.top, box.right, box.bottom}, bottomRight);
}

} // namespace progressbar
