#pragma once

// Windows-1252, the ANSI code page of the program's files and of the registry's "A"
// functions.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Code points of the bytes 0x80..0x9F; the rest of the code page is Latin-1. The five bytes
// the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control
// characters of the same number, as Windows does, so every byte string round-trips.
inline constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The code page's default character, which stands for what it cannot hold.
inline constexpr char kCp1252Default = '?';

constexpr char16_t fromCp1252(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t(byte);
}

// nullopt for a character the code page cannot hold.
constexpr std::optional<unsigned char> toCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string cp1252ToUtf8(std::string_view bytes);
std::u16string cp1252ToUtf16(std::string_view bytes);
// Characters outside the code page, and input that is not UTF-8 or UTF-16 (one per
// ill-formed subpart or lone surrogate), become the default character.
std::string utf8ToCp1252(std::string_view utf8);
std::string utf16ToCp1252(std::u16string_view text);

} // namespace text
