#pragma once

#include "runtime/Color.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace runtime {

// A picture of 32-bit pixels in the byte layout of a top-down 32-bit device-independent
// bitmap: rows from the top, each pixel the word 0xFFRRGGBB, so blue, green, red and an
// unused byte in memory order. A Win32 window copies it as it is; Qt reads it as an RGB32
// image. `ratio` is the device-pixel ratio the picture was made at: width and height are
// device pixels.
class PixelBuffer {
public:
    PixelBuffer() = default;
    // Pixels left as `fill`; throws std::bad_alloc when they cannot be had.
    PixelBuffer(int width, int height, double ratio = 1, std::uint32_t fill = kWhitePixel)
        : m_width(width > 0 && height > 0 ? width : 0), m_height(m_width > 0 ? height : 0), m_ratio(ratio),
          m_pixels(std::size_t(m_width) * std::size_t(m_height), fill)
    {
    }

    static constexpr std::uint32_t kWhitePixel = 0xFFFFFFFFu;

    static constexpr std::uint32_t pixelOf(Color color)
    {
        return 0xFF000000u | std::uint32_t(color.red()) << 16 | std::uint32_t(color.green()) << 8
            | std::uint32_t(color.blue());
    }
    static constexpr Color colorOf(std::uint32_t pixel)
    {
        return rgb(int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF));
    }

    bool isNull() const { return m_pixels.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    double ratio() const { return m_ratio; }
    // Pixels from one row to the next (rows are packed).
    std::ptrdiff_t stride() const { return m_width; }
    std::size_t bytesPerLine() const { return std::size_t(m_width) * sizeof(std::uint32_t); }

    std::uint32_t* data() { return m_pixels.data(); }
    const std::uint32_t* data() const { return m_pixels.data(); }
    std::uint32_t* row(int y) { return m_pixels.data() + std::ptrdiff_t(y) * m_width; }
    const std::uint32_t* row(int y) const { return m_pixels.data() + std::ptrdiff_t(y) * m_width; }
    std::uint32_t at(int x, int y) const { return row(y)[x]; }

    void fill(std::uint32_t pixel) { std::fill(m_pixels.begin(), m_pixels.end(), pixel); }

    friend bool operator==(const PixelBuffer&, const PixelBuffer&) = default;

private:
    int m_width = 0;
    int m_height = 0;
    double m_ratio = 1;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace runtime
