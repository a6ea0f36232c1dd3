#include "ProfileText.h"

#include "platform/TextCodec.h"

#include <array>

namespace lang {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char kCtrlZ = 0x1A;

using platform::text::appendUtf8;
using platform::text::toCp1252;

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// One character of possibly malformed UTF-8 at `pos`; advances past it. A malformed
// sequence yields U+FFFD and skips one byte.
char32_t nextCharacter(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + length > text.size()) {
        ++pos;
        return kReplacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(next)) {
            ++pos;
            return kReplacement;
        }
        c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || c > kMaxCodePoint || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return c;
}

char32_t foldCharacter(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    switch (c) {
    case 0x0152: return 0x0153; // Œ
    case 0x0160: return 0x0161; // Š
    case 0x017D: return 0x017E; // Ž
    case 0x0178: return 0x00FF; // Ÿ
    default: return c;
    }
}

void appendUtf16(std::string& out, char16_t unit, bool bigEndian)
{
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

std::string decodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char16_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
                i += 2;
                continue;
            }
        }
        appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : char32_t(unit));
    }
    if (i < bytes.size())
        appendUtf8(out, kReplacement); // an odd last byte
    return out;
}

} // namespace

ProfileEncoding detectEncoding(std::string_view bytes)
{
    if (bytes.starts_with(byteOrderMark(ProfileEncoding::Utf8)))
        return ProfileEncoding::Utf8;
    if (bytes.starts_with(byteOrderMark(ProfileEncoding::Utf16Le)))
        return ProfileEncoding::Utf16Le;
    if (bytes.starts_with(byteOrderMark(ProfileEncoding::Utf16Be)))
        return ProfileEncoding::Utf16Be;
    return ProfileEncoding::Ansi;
}

std::string_view byteOrderMark(ProfileEncoding encoding)
{
    switch (encoding) {
    case ProfileEncoding::Utf8: return "\xEF\xBB\xBF";
    case ProfileEncoding::Utf16Le: return "\xFF\xFE";
    case ProfileEncoding::Utf16Be: return "\xFE\xFF";
    case ProfileEncoding::Ansi: break;
    }
    return {};
}

std::size_t codeUnitSize(ProfileEncoding encoding)
{
    return encoding == ProfileEncoding::Utf16Le || encoding == ProfileEncoding::Utf16Be ? 2 : 1;
}

std::string decodeText(std::string_view bytes, ProfileEncoding encoding)
{
    switch (encoding) {
    case ProfileEncoding::Ansi: {
        std::string out;
        out.reserve(bytes.size());
        for (const char byte : bytes) {
            const auto b = static_cast<unsigned char>(byte);
            appendUtf8(out, platform::text::fromCp1252(b));
        }
        return out;
    }
    case ProfileEncoding::Utf8: {
        std::string out;
        out.reserve(bytes.size());
        for (std::size_t pos = 0; pos < bytes.size();)
            appendUtf8(out, nextCharacter(bytes, pos));
        return out;
    }
    case ProfileEncoding::Utf16Le: return decodeUtf16(bytes, false);
    case ProfileEncoding::Utf16Be: return decodeUtf16(bytes, true);
    }
    return {};
}

std::optional<std::string> encodeText(std::string_view utf8, ProfileEncoding encoding)
{
    std::string out;
    out.reserve(utf8.size() * codeUnitSize(encoding));
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = nextCharacter(utf8, pos);
        switch (encoding) {
        case ProfileEncoding::Ansi: {
            const auto byte = toCp1252(c);
            if (!byte)
                return std::nullopt;
            out += static_cast<char>(*byte);
            break;
        }
        case ProfileEncoding::Utf8:
            appendUtf8(out, c);
            break;
        case ProfileEncoding::Utf16Le:
        case ProfileEncoding::Utf16Be: {
            const bool bigEndian = encoding == ProfileEncoding::Utf16Be;
            if (c >= 0x10000) {
                appendUtf16(out, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), bigEndian);
                appendUtf16(out, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)), bigEndian);
            } else {
                appendUtf16(out, static_cast<char16_t>(c), bigEndian);
            }
            break;
        }
        }
    }
    return out;
}

std::string foldCase(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[pos]);
        if (byte < 0x80) { // the common case, kept cheap
            out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 0x20 : byte);
            ++pos;
            continue;
        }
        appendUtf8(out, foldCharacter(nextCharacter(utf8, pos)));
    }
    return out;
}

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
        if (seen == count)
            return utf8.substr(0, pos);
        ++seen;
    }
    return utf8;
}

bool isProfileBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == kCtrlZ;
}

std::string_view trimBlanks(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isProfileBlank(text[begin]))
        ++begin;
    while (end > begin && isProfileBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string_view untilNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

} // namespace lang
