#pragma once

// UTF-16: the registry's own text form, and the profile files that start with a UTF-16
// byte-order mark.

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

enum class ByteOrder { LittleEndian, BigEndian };

// Decodes the character at text[pos] and moves pos past it. A surrogate without its
// partner gives U+FFFD with valid = false and is skipped alone. pos must be below
// text.size().
char32_t decodeUtf16(std::u16string_view text, std::size_t& pos, bool& valid);

void appendUtf16(std::u16string& out, char32_t c);

// The code units of UTF-16 bytes in that order; an odd last byte is no unit and is left out.
std::u16string utf16FromBytes(std::string_view bytes, ByteOrder order);
// One character as its code units' bytes in that order.
void appendUtf16Bytes(std::string& out, char32_t c, ByteOrder order);

// Ill-formed input becomes U+FFFD (per maximal ill-formed subpart of UTF-8, per lone
// surrogate of UTF-16); *ok (when given) tells whether everything converted.
std::u16string utf8ToUtf16(std::string_view utf8, bool* ok = nullptr);
std::string utf16ToUtf8(std::u16string_view text, bool* ok = nullptr);

} // namespace text
