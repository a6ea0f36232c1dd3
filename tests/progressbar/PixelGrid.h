#pragma once

// Pixel checks on a surface: a picture of a region as rows of symbols, and a list of
// single pixels with the colour each must have; and the system colour tables the tests
// draw with.

#include "progressbar/ColorMath.h"
#include "progressbar/RasterSurface.h"
#include "runtime/PixelBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// Text without fonts: each character is a cell 6 x 10 pixels, a character other than a
// space inks the cell's inner 4 x 8 pixels in the colour, within the clip.
class BlockText final : public progressbar::TextRenderer {
public:
    static constexpr int kCellWidth = 6;
    static constexpr int kCellHeight = 10;

    progressbar::TextExtent measure(const progressbar::FontDescription&, const std::string& text) override
    {
        return {kCellWidth * int(text.size()), kCellHeight};
    }
    void draw(progressbar::RasterSurface& surface, const progressbar::FontDescription&, const std::string& text,
              int x, int y, Color color, const progressbar::Box& clip) override
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == ' ')
                continue;
            const int left = x + kCellWidth * int(i) + 1;
            for (int row = std::max(y + 1, clip.top); row < std::min(y + kCellHeight - 1, clip.bottom); ++row)
                for (int column = std::max(left, clip.left); column < std::min(left + kCellWidth - 2, clip.right);
                     ++column)
                    surface.setPixel(column, row, color);
        }
    }
};

// A surface of the given size in logical pixels, at a device-pixel ratio, filled with one
// colour, resolving through the given table, with the text renderer given (none: no text).
inline progressbar::RasterSurface filledSurface(int width, int height, Color color, runtime::SystemColors colors,
                                                double ratio = 1, progressbar::TextRenderer* text = nullptr)
{
    return progressbar::RasterSurface(runtime::PixelBuffer(int(std::round(width * ratio)),
                                                           int(std::round(height * ratio)), ratio,
                                                           runtime::PixelBuffer::pixelOf(color)),
                                      std::move(colors), text);
}

// The same with a table that has no colours.
inline progressbar::RasterSurface filledSurface(int width, int height, Color color, double ratio = 1,
                                                progressbar::TextRenderer* text = nullptr)
{
    return filledSurface(width, height, color, systemColors(), ratio, text);
}

// A 3 x 3 tile of two colours in a checker pattern, for the picture style.
inline runtime::PixelBuffer checkerTile()
{
    runtime::PixelBuffer tile(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            tile.row(y)[x] = runtime::PixelBuffer::pixelOf((x + y) % 2 ? runtime::rgb(255, 200, 0)
                                                                       : runtime::rgb(0, 90, 160));
    return tile;
}

// The pixels scaled up twice, each a 2 x 2 block, at ratio 2.
inline runtime::PixelBuffer doubled(const runtime::PixelBuffer& pixels)
{
    runtime::PixelBuffer scaled(2 * pixels.width(), 2 * pixels.height(), 2);
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x)
            scaled.row(y)[x] = pixels.at(x / 2, y / 2);
    return scaled;
}

} // namespace pixeltest
