/*
 * Converts between Windows-1252 bytes and UTF-8 or UTF-16. Towards Unicode, each byte maps by
 * itself through fromCp1252 and cannot fail. Towards the code page, a decoder takes one character
 * at a time and toCp1252OrDefault makes exactly one byte of it.
 */
#include "Cp1252.h"

#include "Utf16.h"
#include "Utf8.h"

namespace text {

namespace {

// € (U+20AC) gives 0x80, while U+0100 has no place in the table and gives '?'.
char toCp1252OrDefault(char32_t c, bool valid)
{
    return valid ? static_cast<char>(toCp1252(c).value_or(kCp1252Default)) : kCp1252Default;
}

} // namespace

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes)
        appendUtf8(out, fromCp1252(static_cast<unsigned char>(byte)));
    return out;
}

std::u16string cp1252ToUtf16(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (const char byte : bytes)
        out += fromCp1252(static_cast<unsigned char>(byte));
    return out;
}

std::string utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    // Enough for any input, since a character takes at least one byte: € is three bytes in and one
    // out.
    out.reserve(utf8.size());
    bool valid = true;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = decodeUtf8(utf8, pos, valid);
        out += toCp1252OrDefault(c, valid);
    }
    return out;
}

std::string utf16ToCp1252(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool valid = true;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = decodeUtf16(text, pos, valid);
        out += toCp1252OrDefault(c, valid);
    }
    return out;
}

} // namespace text
