#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Corners far outside the surface are cut off; keep them in a range whole numbers hold.
constexpr double kFarOutside = 1 << 20;

// Drawings kept at most while held: a graph and its clearing are 100.
constexpr std::size_t kMostKept = 1000;

// Halves to the even neighbour, as every conversion to a whole number: nearbyint in the
// default rounding mode, which a graph of 99 segments a second calls often.
int toPixelCoordinate(double value)
{
    return int(std::nearbyint(std::clamp(value, -kFarOutside, kFarOutside)));
}

// Cuts the segment from (ax, ay) to (bx, by) to the rectangle [0, right] x [0, bottom]
// (Liang-Barsky); false when nothing of it lies inside.
bool clip(double& ax, double& ay, double& bx, double& by, double right, double bottom)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    double t0 = 0;
    double t1 = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {ax, right - ax, ay, bottom - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double startX = ax;
    const double startY = ay;
    ax = startX + dx * t0;
    ay = startY + dy * t0;
    bx = startX + dx * t1;
    by = startY + dy * t1;
    return true;
}

} // namespace

Canvas::Canvas(runtime::SystemColors colors) : m_colors(std::move(colors))
{
}

void Canvas::fit(int width, int height, double ratio)
{
    if (m_pixels.width() == std::max(width, 0) && m_pixels.height() == std::max(height, 0)
        && m_pixels.ratio() == ratio)
        return;
    drawHeld();
    runtime::PixelBuffer resized(width, height, ratio, pixelOf(m_backColor));
    if (!m_pixels.isNull() && !resized.isNull()) {
        // The old picture at its logical size on the new pixels, each new pixel taking the
        // old one under it.
        const double step = m_pixels.ratio() / ratio;
        const int columns = std::min(resized.width(), int(std::lround(m_pixels.width() / step)));
        const int rows = std::min(resized.height(), int(std::lround(m_pixels.height() / step)));
        for (int y = 0; y < rows; ++y) {
            const std::uint32_t* from = m_pixels.row(std::min(int(y * step), m_pixels.height() - 1));
            std::uint32_t* to = resized.row(y);
            if (step == 1) {
                std::copy(from, from + columns, to);
                continue;
            }
            for (int x = 0; x < columns; ++x)
                to[x] = from[std::min(int(x * step), m_pixels.width() - 1)];
        }
    }
    m_pixels = std::move(resized);
}

void Canvas::setBackColor(std::uint32_t color)
{
    m_backColor = color;
    Cls();
}

void Canvas::Scale(double width, double height)
{
    m_scaleWidth = width;
    m_scaleHeight = height;
}

void Canvas::setHeld(bool held)
{
    m_held = held;
    if (!held)
        drawHeld();
}

void Canvas::drawHeld()
{
    const double scaleWidth = m_scaleWidth;
    const double scaleHeight = m_scaleHeight;
    for (const Drawing& d : m_kept) {
        m_scaleWidth = d.scaleWidth;
        m_scaleHeight = d.scaleHeight;
        switch (d.kind) {
        case Drawing::Clear: clear(d.color); break;
        case Drawing::Line: line(d.x1, d.y1, d.x2, d.y2, d.color); break;
        case Drawing::Box: box(d.x1, d.y1, d.x2, d.y2, d.color); break;
        }
    }
    m_kept.clear();
    m_scaleWidth = scaleWidth;
    m_scaleHeight = scaleHeight;
}

void Canvas::keep(const Drawing& drawing)
{
    if (drawing.kind == Drawing::Clear)
        m_kept.clear();
    else if (m_kept.size() >= kMostKept)
        drawHeld();
    m_kept.push_back(drawing);
}

void Canvas::Cls()
{
    if (m_held)
        keep({Drawing::Clear, 0, 0, 0, 0, m_backColor, m_scaleWidth, m_scaleHeight});
    else
        clear(m_backColor);
}

void Canvas::clear(std::uint32_t color)
{
    m_pixels.fill(pixelOf(color));
    changed();
}

std::uint32_t Canvas::pixelOf(std::uint32_t color) const
{
    return runtime::PixelBuffer::pixelOf(runtime::Color(color).resolved(m_colors));
}

Canvas::Point Canvas::toPixel(double x, double y) const
{
    return {x * (m_pixels.width() - 1) / m_scaleWidth, y * (m_pixels.height() - 1) / m_scaleHeight};
}

void Canvas::changed()
{
    if (m_onChange)
        m_onChange();
}

void Canvas::Line(double x1, double y1, double x2, double y2, std::uint32_t color)
{
    if (m_held)
        keep({Drawing::Line, x1, y1, x2, y2, color, m_scaleWidth, m_scaleHeight});
    else
        line(x1, y1, x2, y2, color);
}

void Canvas::line(double x1, double y1, double x2, double y2, std::uint32_t color)
{
    if (m_pixels.isNull())
        return;
    Point a = toPixel(x1, y1);
    Point b = toPixel(x2, y2);
    const int width = m_pixels.width();
    const int height = m_pixels.height();
    if (!clip(a.x, a.y, b.x, b.y, width - 1, height - 1))
        return;
    // Drawn straight into the picture (Bresenham, both end points included): a graph is
    // 99 short segments a second. On a high-density screen each point is a square of the
    // ratio's device pixels, so the line keeps its weight.
    const std::uint32_t value = pixelOf(color);
    int x = toPixelCoordinate(a.x);
    int y = toPixelCoordinate(a.y);
    const int xEnd = toPixelCoordinate(b.x);
    const int yEnd = toPixelCoordinate(b.y);
    const int dx = std::abs(xEnd - x);
    const int dy = -std::abs(yEnd - y);
    const int stepX = x < xEnd ? 1 : -1;
    const int stepY = y < yEnd ? 1 : -1;
    int error = dx + dy;
    std::uint32_t* const pixels = m_pixels.data();
    const std::ptrdiff_t stride = m_pixels.stride();
    const int pen = std::max(1, int(std::round(m_pixels.ratio())));
    for (;;) {
        if (pen == 1) {
            pixels[y * stride + x] = value;
        } else {
            // The square lies inside the picture, so lines on its edges keep their weight.
            const int left = std::clamp(x - (pen - 1) / 2, 0, std::max(0, width - pen));
            const int top = std::clamp(y - (pen - 1) / 2, 0, std::max(0, height - pen));
            for (int row = top; row < std::min(top + pen, height); ++row)
                std::fill(pixels + row * stride + left, pixels + row * stride + std::min(left + pen, width), value);
        }
        if (x == xEnd && y == yEnd)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
    changed();
}

void Canvas::Box(double x1, double y1, double x2, double y2, std::uint32_t color)
{
    if (m_held)
        keep({Drawing::Box, x1, y1, x2, y2, color, m_scaleWidth, m_scaleHeight});
    else
        box(x1, y1, x2, y2, color);
}

void Canvas::box(double x1, double y1, double x2, double y2, std::uint32_t color)
{
    if (m_pixels.isNull())
        return;
    const Point a = toPixel(x1, y1);
    const Point b = toPixel(x2, y2);
    const int left = std::max(0, toPixelCoordinate(std::min(a.x, b.x)));
    const int right = std::min(m_pixels.width() - 1, toPixelCoordinate(std::max(a.x, b.x)));
    const int top = std::max(0, toPixelCoordinate(std::min(a.y, b.y)));
    const int bottom = std::min(m_pixels.height() - 1, toPixelCoordinate(std::max(a.y, b.y)));
    const std::uint32_t value = pixelOf(color);
    for (int y = top; y <= bottom && left <= right; ++y)
        std::fill(m_pixels.row(y) + left, m_pixels.row(y) + right + 1, value);
    changed();
}
