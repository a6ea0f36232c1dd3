/*
 * Turns Base64 text into bytes by collecting six bits per character and emitting a byte whenever
 * eight are waiting.
 */
#include "Base64.h"

namespace runtime {

namespace {

int valueOf(char c)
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

std::vector<std::uint8_t> decodeBase64(std::string_view text)
{
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = valueOf(c);
        if (v < 0)
            continue;
        bits = (bits << 6 | std::uint32_t(v)) & 0xFFFFFFu;
        count += 6;
        // At most six bits wait between characters, so one byte at most comes out each time:
        // "TQ==" gives 'M' and leaves four bits unused.
        if (count >= 8) {
            count -= 8;
            out.push_back(std::uint8_t(bits >> count));
        }
    }
    return out;
}

} // namespace runtime
