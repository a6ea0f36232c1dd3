#include "ProfileText.h"

#include "text/Cp1252.h"
#include "text/Lines.h"
#include "text/Utf16.h"
#include "text/Utf8.h"

namespace lang {

namespace {

text::ByteOrder byteOrder(ProfileEncoding encoding)
{
    return encoding == ProfileEncoding::Utf16Be ? text::ByteOrder::BigEndian : text::ByteOrder::LittleEndian;
}

std::string decodeUtf16(std::string_view bytes, text::ByteOrder order)
{
    std::string out = text::utf16ToUtf8(text::utf16FromBytes(bytes, order));
    if (bytes.size() % 2 != 0)
        text::appendUtf8(out, text::kReplacement); // an odd last byte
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
    case ProfileEncoding::Ansi: return text::cp1252ToUtf8(bytes);
    case ProfileEncoding::Utf8: return text::wellFormedUtf8(bytes);
    case ProfileEncoding::Utf16Le:
    case ProfileEncoding::Utf16Be: return decodeUtf16(bytes, byteOrder(encoding));
    }
    return {};
}

std::optional<std::string> encodeText(std::string_view utf8, ProfileEncoding encoding)
{
    if (encoding == ProfileEncoding::Utf8)
        return text::wellFormedUtf8(utf8);
    std::string out;
    out.reserve(utf8.size() * codeUnitSize(encoding));
    bool valid = true;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = text::decodeUtf8(utf8, pos, valid);
        if (encoding == ProfileEncoding::Ansi) {
            const auto byte = text::toCp1252(c);
            if (!byte)
                return std::nullopt;
            out += static_cast<char>(*byte);
        } else {
            text::appendUtf16Bytes(out, c, byteOrder(encoding));
        }
    }
    return out;
}

std::string_view trimBlanks(std::string_view text)
{
    return text::trim(text, kProfileBlanks);
}

std::string_view untilNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

} // namespace lang
