/*
 * Decodes and builds UTF-16, as code units or as bytes in either order, and converts whole strings
 * to and from UTF-8. The two converters loop over a decoder that advances pos and an append
 * function that writes the character, so ill-formed input is replaced rather than ending the
 * conversion.
 */
#include "Utf16.h"

#include "Utf8.h"

namespace text {

namespace {

constexpr char16_t kHighFirst = 0xD800;
constexpr char16_t kLowFirst = 0xDC00;
constexpr char16_t kLowLast = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;

bool isHighSurrogate(char16_t unit) { return unit >= kHighFirst && unit < kLowFirst; }
bool isLowSurrogate(char16_t unit) { return unit >= kLowFirst && unit <= kLowLast; }

} // namespace

char32_t decodeUtf16(std::u16string_view text, std::size_t& pos, bool& valid)
{
    const char16_t unit = text[pos++];
    valid = true;
    if (unit < kHighFirst || unit > kLowLast)
        return unit;
    // The next unit is consumed only if it completes the pair; after a lone high surrogate, an
    // ordinary character is still there for the next call.
    if (isHighSurrogate(unit) && pos < text.size() && isLowSurrogate(text[pos])) {
        const char16_t low = text[pos++];
        // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // U+1F600.
        return kFirstSupplementary + ((char32_t(unit) - kHighFirst) << 10) + (char32_t(low) - kLowFirst);
    }
    valid = false;
    return kReplacement;
}

void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < kFirstSupplementary) {
        out += static_cast<char16_t>(c);
    } else {
        // The subtraction leaves at most 20 bits for code points up to U+10FFFF, ten for each
        // surrogate: U+1F600 leaves 0xF600, which splits into D83D and DE00.
        c -= kFirstSupplementary;
        out += static_cast<char16_t>(kHighFirst | (c >> 10));
        out += static_cast<char16_t>(kLowFirst | (c & 0x3FF));
    }
}

std::u16string utf16FromBytes(std::string_view bytes, ByteOrder order)
{
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Without the unsigned cast, a byte from 0x80 up could be sign-extended where char is
        // signed and spoil the other half of the unit.
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(order == ByteOrder::BigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return units;
}

void appendUtf16Bytes(std::string& out, char32_t c, ByteOrder order)
{
    // U+20AC is written as 20 AC in big-endian order and as AC 20 in little-endian order.
    auto appendUnit = [&](char16_t unit) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        out += order == ByteOrder::BigEndian ? high : low;
        out += order == ByteOrder::BigEndian ? low : high;
    };
    if (c < kFirstSupplementary) {
        appendUnit(static_cast<char16_t>(c));
    } else {
        c -= kFirstSupplementary;
        appendUnit(static_cast<char16_t>(kHighFirst | (c >> 10)));
        appendUnit(static_cast<char16_t>(kLowFirst | (c & 0x3FF)));
    }
}

std::u16string utf8ToUtf16(std::string_view utf8, bool* ok)
{
    std::u16string out;
    out.reserve(utf8.size());
    bool all = true;
    bool valid = true;
    for (std::size_t pos = 0; pos < utf8.size();) {
        appendUtf16(out, decodeUtf8(utf8, pos, valid));
        // The decoder sets valid afresh on each call, so an earlier failure has to be kept in all.
        all = all && valid;
    }
    if (ok)
        *ok = all;
    return out;
}

std::string utf16ToUtf8(std::u16string_view text, bool* ok)
{
    std::string out;
    // Only a starting size: one unit can need three UTF-8 bytes, and the string then grows.
    out.reserve(text.size());
    bool all = true;
    bool valid = true;
    for (std::size_t pos = 0; pos < text.size();) {
        appendUtf8(out, decodeUtf16(text, pos, valid));
        all = all && valid;
    }
    if (ok)
        *ok = all;
    return out;
}

} // namespace text
