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

// Unmarked UTF-16 of a language file holds much ASCII (names, brackets, "="), each character
// a byte and a NUL in the file's order. cp1252 text has no NULs: a stray one or two make
// neither a quarter of a small file's pairs nor sixteen pairs, and NULs in both orders or
// runs of them speak against UTF-16.
constexpr std::size_t kMinAsciiShare = 4;  // at least one pair in this many,
constexpr std::size_t kEnoughAscii = 16;   // or this many pairs
constexpr std::size_t kMinAsciiLead = 4;   // and this many times the pairs that speak against

std::optional<ProfileEncoding> unmarkedUtf16(std::string_view bytes)
{
    const std::string_view sample = bytes.substr(0, kEncodingSampleBytes);
    const std::size_t pairs = sample.size() / 2;
    std::size_t littleEndian = 0; // an ASCII character and a NUL
    std::size_t bigEndian = 0;    // a NUL and an ASCII character
    std::size_t nuls = 0;         // two NULs: U+0000, no text
    for (std::size_t i = 0; i + 1 < sample.size(); i += 2) {
        const auto first = static_cast<unsigned char>(sample[i]);
        const auto second = static_cast<unsigned char>(sample[i + 1]);
        if (first == 0 && second == 0)
            ++nuls;
        else if (second == 0 && first < 0x80)
            ++littleEndian;
        else if (first == 0 && second < 0x80)
            ++bigEndian;
    }
    auto looksLike = [&](std::size_t ascii, std::size_t against) {
        return ascii > 0 && (ascii * kMinAsciiShare >= pairs || ascii >= kEnoughAscii)
            && ascii > kMinAsciiLead * (against + nuls);
    };
    if (looksLike(littleEndian, bigEndian))
        return ProfileEncoding::Utf16Le;
    if (looksLike(bigEndian, littleEndian))
        return ProfileEncoding::Utf16Be;
    return std::nullopt;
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
    return unmarkedUtf16(bytes).value_or(ProfileEncoding::Ansi);
}

std::string_view withoutByteOrderMark(std::string_view bytes, ProfileEncoding encoding)
{
    const std::string_view mark = byteOrderMark(encoding);
    return bytes.starts_with(mark) ? bytes.substr(mark.size()) : bytes;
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
