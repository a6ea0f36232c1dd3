/*
 * Decodes base64 text to bytes, six bits per character, and passes them to the PNG decoder, which
 * returns the pixels without alpha.
 */
#include "PictureText.h"

#include "runtime/Png.h"

namespace progressbar {

namespace {

int sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::vector<std::uint8_t> base64Bytes(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    // Three bytes per full group of four characters, plus at most two for a short last group.
    bytes.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int held = 0; // bits held in `bits`
    for (const char c : text) {
        const int value = sextet(c);
        if (value < 0)
            continue;
        // Example: 'T' (19) and 'W' (22) give 19 * 64 + 22 = 1238 with 12 bits held; shifting out
        // the lower 4 yields the byte 77, and those 4 bits wait for the next character.
        bits = (bits << 6 | std::uint32_t(value)) & 0xFFFFFF;
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(std::uint8_t(bits >> held));
        }
    }
    return bytes;
}

runtime::PixelBuffer pictureFromText(const std::string& text)
{
    if (text.empty())
        return {};
    return runtime::decodePng(base64Bytes(text), runtime::PngAlpha::Dropped).pixels;
}

} // namespace progressbar
