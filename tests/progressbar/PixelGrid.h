#pragma once

// Pixel checks on a surface: a picture of a region as rows of symbols, and a list of
// single pixels with the colour each must have; and the system colour tables the tests
// draw with.

#include "progressbar/ColorMath.h"
#include "progressbar/RasterSurface.h"
#include "runtime/qt/QtColor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pixeltest {

using progressbar::Color;

// A system colour table of the test's own: the colours it is given, 0 for any other index.
inline runtime::SystemColors systemColors(std::map<int, std::uint32_t> colors = {})
{
    return [colors = std::move(colors)](int index) {
        const auto it = colors.find(index);
        return it == colors.end() ? 0u : it->second;
    };
}

using Symbols = std::vector<std::pair<Color, char>>;

// Rows of the surface, each pixel as its symbol in `symbols`, '?' for any other colour.
inline std::vector<std::string> grid(const progressbar::RasterSurface& surface, const Symbols& symbols)
{
    std::vector<std::string> rows;
    for (int y = 0; y < surface.height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.width(); ++x) {
            char symbol = '?';
            for (const auto& [color, mark] : symbols)
                if (surface.pixel(x, y) == color)
                    symbol = mark;
            row += symbol;
        }
        rows.push_back(row);
    }
    return rows;
}

struct Pixel {
    int x;
    int y;
    Color color;
};

inline void expectPixels(const progressbar::RasterSurface& surface, const std::vector<Pixel>& pixels)
{
    for (const Pixel& p : pixels)
        EXPECT_EQ(surface.pixel(p.x, p.y), p.color) << "at (" << p.x << ", " << p.y << ")";
}

// A surface of the given size in logical pixels, at a device-pixel ratio, filled with one
// colour, resolving through the given table.
inline progressbar::RasterSurface filledSurface(int width, int height, Color color, runtime::SystemColors colors,
                                                qreal ratio = 1)
{
    QImage image(qRound(width * ratio), qRound(height * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(runtime::toQRgb(color));
    return progressbar::RasterSurface(image, std::move(colors));
}

// The same with a table that has no colours.
inline progressbar::RasterSurface filledSurface(int width, int height, Color color, qreal ratio = 1)
{
    return filledSurface(width, height, color, systemColors(), ratio);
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
