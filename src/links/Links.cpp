/*
 * Builds a mail link by copying the unreserved ASCII characters of the subject and writing every
 * other byte as a percent sign and two hexadecimal digits.
 */
#include "Links.h"

namespace links {

std::string mailLink(std::string_view subject)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string link = std::string("mailto:") + kMailAddress + "?subject=";
    for (const char c : subject) {
        // Unsigned, so that bytes above 0x7F give valid indexes into kHex: é, bytes C3 A9, becomes
        // %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
                                || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_'
                                || byte == '~';
        if (unreserved) {
            link += c;
        } else {
            link += '%';
            link += kHex[byte >> 4];
            link += kHex[byte & 0x0F];
        }
    }
    return link;
}

} // namespace links
