/*
 * Decodes, encodes, checks and measures UTF-8. decodeUtf8 holds the rules for well-formed text,
 * and isValidUtf8 and wellFormedUtf8 loop over it, so both agree on what is ill-formed.
 * characterCount and leadingCharacters do not decode: they find character starts by skipping
 * continuation bytes.
 */
#include "Utf8.h"

namespace text {

namespace {

constexpr unsigned char kContinuationLow = 0x80;
constexpr unsigned char kContinuationHigh = 0xBF;

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

} // namespace

// pos must be below text.size(). It moves by at least one byte on every call, even on failure,
// which is what lets the callers' loops end.
char32_t decodeUtf8(std::string_view text, std::size_t& pos, bool& valid)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    valid = true;
    if (lead < 0x80)
        return lead;
    // The lead byte sets the length and the range of the second byte, which is where
    // overlong forms (E0, F0), surrogates (ED) and code points past U+10FFFF (F4) show.
    std::size_t continuations = 0;
    char32_t c = 0;
    unsigned char low = kContinuationLow;
    unsigned char high = kContinuationHigh;
    // C0 and C1 are refused as lead bytes because they could only start overlong forms of ASCII
    // characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2, c = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3, c = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        valid = false;
        return kReplacement;
    }
    for (std::size_t i = 0; i < continuations; ++i) {
        if (pos >= text.size()) {
            valid = false;
            return kReplacement;
        }
        const auto next = static_cast<unsigned char>(text[pos]);
        // The byte that does not fit is not consumed, since it may start a character: E2 82 41
        // gives one U+FFFD, then 'A'.
        if (next < low || next > high) {
            valid = false;
            return kReplacement;
        }
        // The narrowed range applies to the second byte alone; later ones may be anything from 80
        // to BF.
        low = kContinuationLow;
        high = kContinuationHigh;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        c = (c << 6) | (next & 0x3F);
        ++pos;
    }
    return c;
}

void appendUtf8(std::string& out, char32_t c)
{
    // The limits are what one, two and three bytes can hold: 7, 11 and 16 bits. é (U+00E9) takes
    // two bytes, C3 A9.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isValidUtf8(std::string_view text)
{
    bool valid = true;
    // Stops at the first ill-formed sequence; empty text counts as valid.
    for (std::size_t pos = 0; pos < text.size() && valid;)
        decodeUtf8(text, pos, valid);
    return valid;
}

std::string wellFormedUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool valid = true;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = decodeUtf8(text, pos, valid);
        if (valid)
            out.append(text.substr(start, pos - start));
        else
            appendUtf8(out, c);
    }
    return out;
}

// é is two bytes but counts once, by its lead byte. A stray continuation byte in ill-formed text
// adds nothing.
std::size_t characterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char byte : utf8)
        if (!isContinuation(static_cast<unsigned char>(byte)))
            ++count;
    return count;
}

std::string_view leadingCharacters(std::string_view utf8, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++pos) {
        if (isContinuation(static_cast<unsigned char>(utf8[pos])))
            continue;
        // The test comes at the start of the character after the last one wanted, so the cut never
        // splits one: "aéb" with count 2 is cut at byte 3. Text with no more than count characters
        // comes back whole. The result is a view into the caller's bytes.
        if (seen == count)
            return utf8.substr(0, pos);
        ++seen;
    }
    return utf8;
}

} // namespace text
