#pragma once

// A PNG decoder in plain C++: every colour type and bit depth of the format, interlaced or
// not, into a PixelBuffer. Built for untrusted input (pictures in property bags): it
// checks every length, checksum and size before use, and refuses pictures larger than
// kMaxPngSide on a side or kMaxPngPixels in all, so a damaged or hostile file costs at most
// a bounded allocation and gives an error, never a crash.

#include "runtime/PixelBuffer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace runtime {

inline constexpr int kMaxPngSide = 16384;
inline constexpr std::uint32_t kMaxPngPixels = 1u << 24;

enum class PngError {
    None,
    NotPng,      // no PNG signature
    Truncated,   // the data ends inside a chunk, before IEND, or inside the pixel data
    Corrupt,     // a checksum, a length, a field or the compressed data is wrong
    Unsupported, // a critical chunk or a method this decoder does not know
    TooLarge,    // wider, taller or larger than the bounds above
};

// What the top byte of each decoded pixel holds.
enum class PngAlpha {
    // The picture's alpha, and red, green and blue multiplied by it: what blending over a
    // background and scaling need (the layout GDI's per-pixel alpha blending takes).
    Premultiplied,
    // 0xFF, with red, green and blue as stored: the picture as an opaque image, the way Qt
    // turns an image with alpha into RGB32.
    Dropped,
};

struct PngImage {
    PixelBuffer pixels; // null unless error is PngError::None
    PngError error = PngError::None;
};

PngImage decodePng(std::span<const std::uint8_t> bytes, PngAlpha alpha = PngAlpha::Premultiplied);

// The picture a property bag holds as the text of an entry, base64 of a PNG (the bars'
// Image): opaque, as the Qt bars read it (PngAlpha::Dropped); null for an empty text or one
// that is no readable picture.
PixelBuffer pictureOfBagText(std::string_view text);

} // namespace runtime
