#pragma once

// The pictures of bars without caption, as digests committed here: the drawing tests check
// the plain composition against them on every system, and the Windows bar's own picture
// is checked against the same values, so a bar composed on Windows is the bar composed on
// Linux, pixel for pixel.

#include "runtime/PixelBuffer.h"

#include <cstdint>
#include <map>

namespace styledigest {

// The bar each digest is of: 200 x 17 logical pixels (the main window's bars) at position
// 60 in this colour, with these system colours and no caption.
constexpr int kWidth = 200;
constexpr int kHeight = 17;
constexpr int kPosition = 60;
constexpr std::uint32_t kColor = 0x00EA8847;

inline std::map<int, std::uint32_t> systemColors()
{
    return {{13, 0x00D77800}, {15, 0x00C8D0D4}, {16, 0x00808080}, {20, 0x00FFFFFF}, {21, 0x00404040}, {22, 0x00E0E0E0}};
}

// FNV-1a over the size and the pixels' words.
inline std::uint64_t digest(const runtime::PixelBuffer& pixels)
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (word >> shift) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    mix(std::uint32_t(pixels.width()));
    mix(std::uint32_t(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            mix(pixels.at(x, y));
    return hash;
}

// Scrolling -> the digest of its picture (the picture style without a tile).
inline const std::map<int, std::uint64_t>& expected()
{
    static const std::map<int, std::uint64_t> digests = {
        {0, 4108974195197553720ull},
        {1, 14424700919980483209ull},
        {2, 16240894606470822816ull},
        {3, 9385576659969454165ull},
        {4, 8711345982772992508ull},
        {5, 16313453550306896113ull},
        {6, 8663051066487560758ull},
        {7, 10761260368264519095ull},
        {8, 8298795019533627300ull},
        {9, 2900083518963799331ull},
    };
    return digests;
}

// The picture style with a tile: a bag's picture entry of the 3 x 3 checker of
// pixeltest::checkerTile(), and the digest of the bar drawn with it.
inline constexpr const char* kCheckerPicture =
    "iVBORw0KGgoAAAANSUhEUgAAAAMAAAADCAIAAADZSiLoAAAAF0lEQVR4nGNgiFrw/wQDkGSAUCASLgYAtNwL/wrjoGYAAAAASUVORK5CYII=";
inline constexpr std::uint64_t kCheckerPictureDigest = 11038027069135619526ull;

} // namespace styledigest
