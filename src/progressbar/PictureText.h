#pragma once

// The bar's picture entry read without Qt: a bag holds the picture as base64 of its PNG.

#include "runtime/PixelBuffer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace progressbar {

// The bytes of a base64 text; characters outside the alphabet (line breaks, blanks, the
// padding) are skipped, as Qt reads the entry, and a last group of one character gives no
// byte.
std::vector<std::uint8_t> base64Bytes(std::string_view text);

// The picture of an entry as the drawing takes it: opaque 32-bit pixels, red, green and blue
// as stored (an alpha channel dropped, as Qt's RGB32 image has them). The empty text, or a
// text that is not a readable PNG, gives a null picture.
runtime::PixelBuffer pictureFromText(const std::string& text);

} // namespace progressbar
