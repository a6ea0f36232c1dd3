#pragma once

// Colour arithmetic of the progress bar, on the colour values of runtime/Color.h.

#include "runtime/Color.h"

namespace progressbar {

using runtime::Color;

inline constexpr Color kBlack = runtime::rgb(0, 0, 0);
inline constexpr Color kWhite = runtime::rgb(255, 255, 255);
inline constexpr Color kSilver = runtime::rgb(192, 192, 192);

// Moves each channel toward white: x -> a + x * (255 - a) \ 255 (truncating). a = 0 keeps
// the colour, a = 255 gives white; an `a` outside 0..255 is clamped per channel. The colour
// is not resolved first.
Color LightenColor(Color color, int a);

// Weighted mix of the two colours, resolved first through the table: channel =
// round((255 - w) * c2 / 255 + w * c1 / 255), halves to even. w = 255 gives c1, w = 0 gives c2.
Color MixColor(Color c1, Color c2, int w, const runtime::SystemColors& colors);

} // namespace progressbar
