#pragma once

// What the text conversions must give for any bytes, shared by the seeded random test and
// the libFuzzer target. Returns an empty text when all holds, else what went wrong.

#include "text/CaseFold.h"
#include "text/Cp1252.h"
#include "text/Lines.h"
#include "text/Utf16.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace textfuzz {

inline bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// UTF-8 decoding: always well-formed output, valid input unchanged, and no ill-formed
// stretch ever takes in a byte that could start a character: decoding the two sides of
// any cut before such a byte gives the whole.
inline std::string checkUtf8(std::string_view bytes)
{
    const std::string decoded = text::wellFormedUtf8(bytes);
    if (!text::isValidUtf8(decoded))
        return "the decoded text is not well-formed";
    const bool valid = text::isValidUtf8(bytes);
    if (valid && decoded != bytes)
        return "well-formed input changed in decoding";
    bool ok = !valid;
    const std::u16string units = text::utf8ToUtf16(bytes, &ok);
    if (ok != valid)
        return "the conversion to UTF-16 misreports the input's validity";
    if (text::utf16ToUtf8(units) != decoded)
        return "UTF-8 through UTF-16 does not give the decoded text";
    if (text::utf8ToCp1252(bytes).size() != text::characterCount(decoded))
        return "the conversion to Windows-1252 gives other characters than decoding";

    constexpr std::size_t kMaxCuts = 64;
    std::size_t cuts = 0;
    for (std::size_t cut = 1; cut < bytes.size() && cuts < kMaxCuts; ++cut) {
        if (isContinuationByte(bytes[cut]))
            continue;
        ++cuts;
        if (text::wellFormedUtf8(bytes.substr(0, cut)) + text::wellFormedUtf8(bytes.substr(cut)) != decoded)
            return "decoding across the cut at byte " + std::to_string(cut) + " differs from decoding each side";
    }
    return {};
}

// UTF-16 in both byte orders: well-formed output; what decodes cleanly goes back unchanged.
inline std::string checkUtf16(std::string_view bytes)
{
    for (const text::ByteOrder order : {text::ByteOrder::LittleEndian, text::ByteOrder::BigEndian}) {
        const std::u16string units = text::utf16FromBytes(bytes, order);
        if (units.size() != bytes.size() / 2)
            return "the bytes give the wrong number of code units";
        bool ok = false;
        const std::string utf8 = text::utf16ToUtf8(units, &ok);
        if (!text::isValidUtf8(utf8))
            return "UTF-16 decodes to text that is not well-formed";
        if (ok && text::utf8ToUtf16(utf8) != units)
            return "well-formed UTF-16 does not round-trip";
        std::string again;
        bool valid = true;
        for (std::size_t pos = 0; pos < units.size();)
            text::appendUtf16Bytes(again, text::decodeUtf16(units, pos, valid), order);
        if (ok && again != bytes.substr(0, bytes.size() - bytes.size() % 2))
            return "well-formed UTF-16 is not written back as its bytes";
    }
    return {};
}

// Windows-1252: every byte string round-trips through UTF-8 and UTF-16.
inline std::string checkCp1252(std::string_view bytes)
{
    const std::string utf8 = text::cp1252ToUtf8(bytes);
    if (!text::isValidUtf8(utf8) || text::characterCount(utf8) != bytes.size())
        return "Windows-1252 does not read as one character a byte";
    if (text::utf8ToCp1252(utf8) != bytes || text::utf16ToCp1252(text::cp1252ToUtf16(bytes)) != bytes)
        return "Windows-1252 does not round-trip";
    return {};
}

// Case folding keeps the length and validity of any bytes, and folding twice is folding once.
inline std::string checkFold(std::string_view bytes)
{
    const std::string folded = text::foldCase(bytes);
    if (folded.size() != bytes.size())
        return "folding changed the length";
    if (text::isValidUtf8(folded) != text::isValidUtf8(bytes))
        return "folding changed whether the text is UTF-8";
    if (text::foldCase(folded) != folded)
        return "folding a folded text changed it";
    return {};
}

// The lines joined again by LF give the text back (less a last LF); trimmed lines hold no
// blank at either end.
inline std::string checkLines(std::string_view bytes)
{
    std::string joined;
    bool first = true;
    std::string problem;
    text::forEachLine(bytes, [&](std::string_view line) {
        if (line.find('\n') != std::string_view::npos)
            problem = "a line holds a line feed";
        joined += first ? "" : "\n";
        joined += line;
        first = false;
        const std::string_view trimmed = text::trim(line, text::kLineBlanks);
        if (!trimmed.empty() && (text::kLineBlanks.find(trimmed.front()) != std::string_view::npos
                                 || text::kLineBlanks.find(trimmed.back()) != std::string_view::npos))
            problem = "a trimmed line keeps a blank at an end";
    });
    if (!problem.empty())
        return problem;
    const std::string_view expected = bytes.ends_with('\n') ? bytes.substr(0, bytes.size() - 1) : bytes;
    return joined == expected ? std::string() : "the lines do not make up the text";
}

inline std::string checkTextBytes(std::string_view bytes)
{
    for (auto check : {checkUtf8, checkUtf16, checkCp1252, checkFold, checkLines})
        if (std::string problem = check(bytes); !problem.empty())
            return problem;
    return {};
}

} // namespace textfuzz
