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

// A surface of the given size filled with one colour.
inline progressbar::RasterSurface filledSurface(int width, int height, std::uint32_t color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(progressbar::redOf(color), progressbar::greenOf(color), progressbar::blueOf(color)));
    return progressbar::RasterSurface(image);
}

} // namespace pixeltest
