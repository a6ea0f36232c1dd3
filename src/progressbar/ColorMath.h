#pragma once

// Colour arithmetic of the progress bar. Colours are 0x00BBGGRR; bit 31 set names a
// system colour whose index is in the low bits.

#include <cstdint>

namespace progressbar {

constexpr std::uint32_t kSystemColorBit = 0x80000000u;
constexpr std::uint32_t kBlack = 0x000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFu;
constexpr std::uint32_t kSilver = 0xC0C0C0u;

constexpr int redOf(std::uint32_t c) { return int(c & 0xFFu); }
constexpr int greenOf(std::uint32_t c) { return int((c >> 8) & 0xFFu); }
constexpr int blueOf(std::uint32_t c) { return int((c >> 16) & 0xFFu); }
constexpr std::uint32_t rgb(int red, int green, int blue)
{
    return std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(blue) << 16;
}

// A system-colour reference -> the platform's current RGB for it; any other colour as is.
std::uint32_t ResolveColor(std::uint32_t color);

// Moves each channel toward white: x -> a + x * (255 - a) \ 255 (truncating). a = 0 keeps
// the colour, a = 255 gives white; an `a` outside 0..255 is clamped per channel. The colour
// is not resolved first.
std::uint32_t LightenColor(std::uint32_t color, int a);

// Weighted mix of the two resolved colours: channel = round((255 - w) * c2 / 255 + w * c1 / 255),
// halves to even. w = 255 gives c1, w = 0 gives c2.
std::uint32_t MixColor(std::uint32_t c1, std::uint32_t c2, int w);

} // namespace progressbar
