#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace progressbar {

// One of the standard 8 x 8 hatch patterns, tiled from the surface origin: set bits take
// the brush colour, clear bits the background colour (or stay as they are when the
// background mode is transparent).
class HatchPattern {
public:
    enum Style : int {
        kHorizontal = 0,
        kVertical = 1,
        kForwardDiagonal = 2,  // "\"
        kBackwardDiagonal = 3, // "/"
        kCross = 4,
        kDiagonalCross = 5,
    };

    // nullopt for a style outside 0..5: no such brush can be made.
    static std::optional<HatchPattern> standard(int style);

    // x and y are surface coordinates; the pattern repeats every 8 pixels both ways.
    bool isSet(int x, int y) const { return (m_rows[y & 7] >> (7 - (x & 7))) & 1; }

private:
    explicit HatchPattern(const std::array<std::uint8_t, 8>& rows) : m_rows(rows) {}

    std::array<std::uint8_t, 8> m_rows; // bit 7 is the leftmost pixel of a row
};

} // namespace progressbar
