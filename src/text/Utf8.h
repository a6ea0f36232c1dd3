#pragma once

// UTF-8, as the Unicode standard defines it: no overlong forms, no surrogates, nothing
// beyond U+10FFFF.

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the character at text[pos] and moves pos past it. A byte string that is not
// UTF-8 gives U+FFFD with valid = false for each maximal ill-formed subpart (the longest
// start of a well-formed sequence, or one byte when even the first is wrong), the
// replacement the Unicode standard recommends: the next well-formed character is never
// swallowed. pos must be below text.size().
char32_t decodeUtf8(std::string_view text, std::size_t& pos, bool& valid);

void appendUtf8(std::string& out, char32_t c);

bool isValidUtf8(std::string_view text);

// Well-formed UTF-8 whatever the input: ill-formed subparts become U+FFFD.
std::string wellFormedUtf8(std::string_view text);

// Number of characters (code points) of well-formed UTF-8.
std::size_t characterCount(std::string_view utf8);
// The first `count` characters of well-formed UTF-8.
std::string_view leadingCharacters(std::string_view utf8, std::size_t count);

} // namespace text
