/*
 * Converts registry text between Windows-1252, UTF-8 and UTF-16 and folds names to upper case for
 * comparison. The functions that read UTF-8 or UTF-16 walk their input with nextUtf8 or nextUtf16,
 * which take one character, advance the position and report malformed input through a flag. The
 * caller decides what a malformed piece becomes: '?', U+FFFD, a failed check or the bytes
 * unchanged.
 */
#include "TextEncoding.h"

#include "platform/TextCodec.h"

#include <array>
#include <cstdint>

namespace platform::registry {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char kDefaultChar = '?';

using text::appendUtf8;
using text::fromCp1252;

char toCp1252(char32_t codePoint)
{
    return static_cast<char>(text::toCp1252(codePoint).value_or(kDefaultChar));
}

void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The 20 bits left after the subtraction are split over a surrogate pair: U+1F600 leaves
        // 0xF600, whose upper part 0x3D gives 0xD83D and whose lower ten bits 0x200 give 0xDE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

// Decodes one UTF-8 sequence at text[pos] and advances pos. Anything malformed (overlong
// forms, surrogates, beyond U+10FFFF, cut sequences) gives U+FFFD with valid = false.
char32_t nextUtf8(std::string_view text, std::size_t& pos, bool& valid)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    valid = true;
    if (lead < 0x80)
        return lead;
    int length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1; c = lead & 0x1F; minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2; c = lead & 0x0F; minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3; c = lead & 0x07; minimum = 0x10000;
    } else {
        valid = false;
        return kReplacement;
    }
    for (int i = 0; i < length; ++i) {
        // A byte that does not continue the sequence is not consumed, so the next call reads it as
        // a lead byte: 0xC3 followed by 'A' gives U+FFFD and then 'A'.
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            valid = false;
            return kReplacement;
        }
        // Each continuation byte adds six bits: 0xC3 0xA9 starts with 3 and becomes 3 * 64 + 0x29
        // = 0xE9.
        c = (c << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    // The minimum catches overlong forms such as 0xC0 0x80, which would otherwise decode to 0.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        valid = false;
        return kReplacement;
    }
    return c;
}

char32_t nextUtf16(std::u16string_view text, std::size_t& pos, bool& valid)
{
    const char16_t unit = text[pos++];
    valid = true;
    if (unit < 0xD800 || unit > 0xDFFF)
        return unit;
    // A high surrogate counts only with a low one right after it; a lone one consumes just its own
    // unit, so the next unit is still read.
    if (unit <= 0xDBFF && pos < text.size() && text[pos] >= 0xDC00 && text[pos] <= 0xDFFF) {
        const char16_t low = text[pos++];
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
    }
    valid = false;
    return kReplacement;
}

char32_t upperCase(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return c - ('a' - 'A');
    // Latin-1 capitals lie 0x20 below their small letters (0xE9 to 0xC9); 0xF7 is the division
    // sign and would turn into the multiplication sign 0xD7.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    switch (c) {
    case 0xFF: return 0x178;
    case 0x161: return 0x160;
    case 0x153: return 0x152;
    case 0x17E: return 0x17D;
    default: return c;
    }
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

std::string utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    bool valid = true;
    while (pos < utf8.size()) {
        const char32_t c = nextUtf8(utf8, pos, valid);
        out += valid ? toCp1252(c) : kDefaultChar;
    }
    return out;
}

std::u16string cp1252ToUtf16(std::string_view bytes)
{
    std::u16string out;
    // One unit per byte is enough: no Windows-1252 character lies beyond 0xFFFF.
    out.reserve(bytes.size());
    for (const char byte : bytes)
        out += fromCp1252(static_cast<unsigned char>(byte));
    return out;
}

std::string utf16ToCp1252(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    bool valid = true;
    while (pos < text.size()) {
        const char32_t c = nextUtf16(text, pos, valid);
        out += valid ? toCp1252(c) : kDefaultChar;
    }
    return out;
}

bool isValidUtf8(std::string_view text)
{
    std::size_t pos = 0;
    bool valid = true;
    while (pos < text.size()) {
        // The flag is tested, not the character, because a U+FFFD properly encoded in the text is
        // valid.
        nextUtf8(text, pos, valid);
        if (!valid)
            return false;
    }
    return true;
}

std::u16string utf8ToUtf16(std::string_view utf8, bool* ok)
{
    std::u16string out;
    out.reserve(utf8.size());
    bool all = true;
    std::size_t pos = 0;
    bool valid = true;
    while (pos < utf8.size()) {
        appendUtf16(out, nextUtf8(utf8, pos, valid));
        all = all && valid;
    }
    if (ok)
        *ok = all;
    return out;
}

std::string utf16ToUtf8(std::u16string_view text, bool* ok)
{
    std::string out;
    out.reserve(text.size());
    bool all = true;
    std::size_t pos = 0;
    bool valid = true;
    while (pos < text.size()) {
        appendUtf8(out, nextUtf16(text, pos, valid));
        all = all && valid;
    }
    if (ok)
        *ok = all;
    return out;
}

std::string upperCaseName(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    bool valid = true;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const char32_t c = nextUtf8(utf8, pos, valid);
        // Malformed bytes are copied as they are; replaced by U+FFFD, names that differ only there
        // would compare equal.
        if (valid)
            appendUtf8(out, upperCase(c));
        else
            out.append(utf8.substr(start, pos - start));
    }
    return out;
}

} // namespace platform::registry
