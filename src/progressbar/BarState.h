#pragma once

#include "ColorMath.h"
#include "FontDescription.h"
#include "runtime/PixelBuffer.h"

#include <cstdint>

namespace progressbar {

// Values of Scrolling: the drawing style. Any value outside 0..9 draws as kSmooth.
enum Style : std::int32_t {
    kBlocks = 0,
    kSmooth = 1,
    kMarquee = 2,
    kFlat = 3,
    kEtched = 4,
    kShaded = 5,
    kDark = 6,
    kHatched = 7,
    kPicture = 8,
    kGlossy = 9,
};

// Orientation 0 fills left to right; any other value fills bottom to top.
constexpr std::int32_t kHorizontal = 0;

// What a redraw reads of the control.
struct BarState {
    std::int32_t position = 0;   // percent; capped at 100 by every redraw, no lower bound
    Color color;                 // fill colour, always resolved
    std::int32_t orientation = kHorizontal;
    std::int32_t scrolling = kBlocks;
    std::int32_t brushStyle = 0; // hatch pattern of kHatched
    bool showText = false;
    runtime::PixelBuffer image;  // tile of kPicture; may be null
    FontDescription font;        // caption font

    friend bool operator==(const BarState&, const BarState&) = default;
};

} // namespace progressbar
