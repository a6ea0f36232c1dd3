#pragma once

// Pixel checks on a surface: a picture of a region as rows of symbols, and a list of
// single pixels with the colour each must have.

#include "progressbar/ColorMath.h"
#include "progressbar/RasterSurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pixeltest {

// Rows of the surface, each pixel as its symbol in `symbols`, '?' for any other colour.
inline std::vector<std::string> grid(const progressbar::RasterSurface& surface,
                                     const std::map<std::uint32_t, char>& symbols)
{
    std::vector<std::string> rows;
    for (int y = 0; y < surface.height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.width(); ++x) {
            const auto it = symbols.find(surface.pixel(x, y));
            row += it == symbols.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

struct Pixel {
    int x;
    int y;
    std::uint32_t color;
};

inline void expectPixels(const progressbar::RasterSurface& surface, const std::vector<Pixel>& pixels)
{
    for (const Pixel& p : pixels)
        EXPECT_EQ(surface.pixel(p.x, p.y), p.color) << "at (" << p.x << ", " << p.y << ")";
}

// A surface of the given size in logical pixels, at a device-pixel ratio, filled with one
// colour.
inline progressbar::RasterSurface filledSurface(int width, int height, std::uint32_t color, qreal ratio = 1)
{
    QImage image(qRound(width * ratio), qRound(height * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(qRgb(progressbar::redOf(color), progressbar::greenOf(color), progressbar::blueOf(color)));
    return progressbar::RasterSurface(image);
}

// A 3 x 3 tile of two colours in a checker pattern, for the picture style.
inline QImage checkerTile()
{
    QImage tile(3, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            tile.setPixel(x, y, (x + y) % 2 ? qRgb(255, 200, 0) : qRgb(0, 90, 160));
    return tile;
}

} // namespace pixeltest
