/*
 * Folds capitals to small letters one character at a time and builds name comparison on that.
 * foldCase takes UTF-8 through decodeUtf8, foldCharacter and appendUtf8, while equalFolded
 * compares ASCII bytes in place and leaves the rest to foldCase from the first non-ASCII byte on.
 */
#include "CaseFold.h"

#include "Utf8.h"

namespace text {

char32_t foldCharacter(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    // É (0xC9) becomes é (0xE9); × is left out because adding 0x20 would turn it into ÷ (0xF7).
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) // À..Þ except ×
        return c + 0x20;
    switch (c) {
    case 0x0152: return 0x0153; // Œ
    case 0x0160: return 0x0161; // Š
    case 0x017D: return 0x017E; // Ž
    case 0x0178: return 0x00FF; // Ÿ
    default: return c;
    }
}

std::string foldCase(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    bool valid = true;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[pos]);
        if (byte < 0x80) { // the common case, kept cheap
            out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 0x20 : byte);
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        const char32_t c = decodeUtf8(utf8, pos, valid);
        // Ill-formed bytes are copied from start, as the decoder's U+FFFD would make different
        // broken names equal.
        if (valid)
            appendUtf8(out, foldCharacter(c));
        else
            out.append(utf8.substr(start, pos - start));
    }
    return out;
}

bool equalFolded(std::string_view a, std::string_view b)
{
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 0x20 : c; };
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80) // both are at a character's start here
            return foldCase(a.substr(i)) == foldCase(b.substr(i));
        if (lower(x) != lower(y))
            return false;
    }
    // "ab" and "abc" leave the loop without a difference, so the lengths decide.
    return a.size() == b.size();
}

} // namespace text
