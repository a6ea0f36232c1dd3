#pragma once

// What must hold for any profile file and any write to it, shared by the seeded random
// test and the libFuzzer target. Each check returns an empty text when all holds, else
// what went wrong.

#include "lang/PrivateProfile.h"
#include "lang/ProfileDocument.h"
#include "lang/ProfileText.h"
#include "text/CaseFold.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profilefuzz {

// ReadLangValue's buffer: a read gives at most 254 characters and the NUL.
constexpr std::size_t kReadBuffer = 255;
constexpr std::size_t kMaxReadCharacters = kReadBuffer - 1;
// A default with trailing blanks, which a read drops.
constexpr std::string_view kDefault = "d  ";
constexpr std::string_view kDefaultRead = "d";

struct ProfileWrite {
    std::string section;
    std::string key;
    std::string value;
};

// Bytes with controls, quotes and non-ASCII bytes escaped, for a failure message.
inline std::string shown(std::string_view bytes)
{
    std::string out = "\"";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            out += escaped;
        }
    }
    return out + "\"";
}

inline std::string shownPair(std::string_view section, std::string_view key)
{
    return "[" + shown(section) + "] " + shown(key);
}

inline bool isWellFormedUtf8(std::string_view text)
{
    return lang::decodeText(text, lang::ProfileEncoding::Utf8) == text;
}

inline bool sameName(std::string_view a, std::string_view b)
{
    return text::foldCase(lang::trimBlanks(a)) == text::foldCase(lang::trimBlanks(b));
}

// The file's code units after its byte-order mark; an odd last byte of a UTF-16 file is a
// unit of its own, unlike any character.
inline std::vector<std::uint32_t> codeUnits(std::string_view bytes, lang::ProfileEncoding encoding)
{
    constexpr std::uint32_t kOddByte = 0x10000;
    const std::string_view body = lang::withoutByteOrderMark(bytes, encoding);
    std::vector<std::uint32_t> units;
    if (lang::codeUnitSize(encoding) == 1) {
        for (const char c : body)
            units.push_back(static_cast<unsigned char>(c));
        return units;
    }
    const bool bigEndian = encoding == lang::ProfileEncoding::Utf16Be;
    std::size_t i = 0;
    for (; i + 1 < body.size(); i += 2) {
        const auto first = static_cast<unsigned char>(body[i]);
        const auto second = static_cast<unsigned char>(body[i + 1]);
        units.push_back(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    if (i < body.size())
        units.push_back(kOddByte | static_cast<unsigned char>(body[i]));
    return units;
}

// A write edits one line: the two files differ in one stretch only, and that stretch of
// the old file holds no line break (a line replaced in place, or lines inserted).
inline bool touchesOneLine(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after)
{
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    for (std::size_t i = prefix; i < before.size() - suffix; ++i)
        if (before[i] == '\r' || before[i] == '\n')
            return false;
    return true;
}

// A read gives the stored value (or the default less its trailing blanks) without one
// enclosing pair of quotation marks, cut to its first 254 characters.
inline std::string checkRead(const lang::ProfileDocument& document, std::string_view section, std::string_view key)
{
    const std::optional<std::string> stored = document.value(section, key);
    if (stored && !isWellFormedUtf8(*stored))
        return "the value of " + shownPair(section, key) + " is not well-formed UTF-8: " + shown(*stored);
    std::string_view whole = stored ? std::string_view(*stored) : kDefaultRead;
    if (whole.size() >= 2 && (whole.front() == '"' || whole.front() == '\'') && whole.back() == whole.front())
        whole = whole.substr(1, whole.size() - 2);
    const std::string read = lang::readProfileString(document, section, key, kDefault, kReadBuffer);
    const std::size_t characters = std::min(kMaxReadCharacters, text::characterCount(whole));
    if (!isWellFormedUtf8(read) || !whole.starts_with(read) || text::characterCount(read) != characters)
        return "reading " + shownPair(section, key) + " gives " + shown(read) + " instead of the first "
            + std::to_string(characters) + " characters of " + shown(whole);
    return {};
}

// checkRead for every pair of the names.
inline std::string checkReads(const lang::ProfileDocument& document, const std::vector<std::string>& names)
{
    for (const std::string& section : names)
        for (const std::string& key : names)
            if (std::string problem = checkRead(document, section, key); !problem.empty())
                return problem;
    return {};
}

// Applies the write to the document and checks it: a write that changes nothing (already
// there, or refused) leaves every byte; any other reads back (by the reading rules too),
// edits one line, leaves every other name pair as it read, survives a parse of the bytes,
// and repeated changes nothing.
inline std::string checkWrite(lang::ProfileDocument& document, const ProfileWrite& write,
                              const std::vector<std::string>& names)
{
    using Result = lang::ProfileDocument::WriteResult;
    const std::string before = document.bytes();
    const lang::ProfileEncoding encoding = document.encoding();
    std::vector<std::optional<std::string>> valuesBefore;
    for (const std::string& section : names)
        for (const std::string& key : names)
            valuesBefore.push_back(document.value(section, key));

    const Result checked = document.checkValue(write.section, write.key, write.value);
    const Result result = document.setValue(write.section, write.key, write.value);
    const std::string after = document.bytes();
    auto failed = [&](const std::string& problem) {
        return "writing " + shownPair(write.section, write.key) + "=" + shown(write.value) + " to " + shown(before)
            + ": " + problem;
    };
    if (checked != Result::Changed && result != checked)
        return failed("checkValue and setValue disagree");
    if (result != Result::Changed)
        return after == before ? std::string() : failed("a write that changes nothing changed the file into " + shown(after));

    const std::string expected(lang::trimBlanks(write.value));
    if (document.encoding() != encoding)
        return failed("the file's encoding changed");
    if (document.value(write.section, write.key) != expected)
        return failed("the value does not read back");
    if (std::string problem = checkRead(document, write.section, write.key); !problem.empty())
        return failed(problem);
    if (after == before || !touchesOneLine(codeUnits(before, encoding), codeUnits(after, encoding)))
        return failed("the write does not edit one line: " + shown(after));
    const lang::ProfileDocument reread = lang::ProfileDocument::parse(after);
    if (reread.bytes() != after)
        return failed("parsing the written file loses or changes bytes");
    if (reread.value(write.section, write.key) != expected)
        return failed("the value does not read back from the written bytes " + shown(after));
    std::size_t i = 0;
    for (const std::string& section : names) {
        for (const std::string& key : names) {
            const std::optional<std::string> now = document.value(section, key);
            if (reread.value(section, key) != now)
                return failed(shownPair(section, key) + " reads otherwise from the written bytes " + shown(after));
            const bool written = sameName(section, write.section) && sameName(key, write.key);
            if (!written && now != valuesBefore[i])
                return failed("the write changed " + shownPair(section, key) + " in " + shown(after));
            ++i;
        }
    }
    if (document.checkValue(write.section, write.key, write.value) != Result::Unchanged)
        return failed("the same write again would change the file " + shown(after));
    return {};
}

// Parses the bytes, reads every pair of the names, makes the writes in turn and reads
// every pair again.
inline std::string checkProfile(std::string_view bytes, const std::vector<ProfileWrite>& writes,
                                const std::vector<std::string>& names)
{
    lang::ProfileDocument document = lang::ProfileDocument::parse(bytes);
    if (document.bytes() != bytes)
        return "parsing " + shown(bytes) + " loses or changes bytes";
    if (std::string problem = checkReads(document, names); !problem.empty())
        return problem;
    for (const ProfileWrite& write : writes)
        if (std::string problem = checkWrite(document, write, names); !problem.empty())
            return problem;
    return writes.empty() ? std::string() : checkReads(document, names);
}

// The names a fuzzed file is read and written with: two fixed ones and the first few
// stretches of its text between the characters that frame names, so that the file's own
// sections and keys are asked for. A rough cut does: these are only names to ask for, and
// few and short ones keep the fuzzer fast.
inline std::vector<std::string> namesIn(std::string_view bytes)
{
    constexpr std::size_t kMaxNames = 5;
    constexpr std::size_t kMaxNameBytes = 32;
    constexpr std::size_t kScannedBytes = 1024;
    constexpr std::string_view kFraming("[]=\r\n\0", 6);
    std::vector<std::string> names = {"s", "k"};
    const lang::ProfileEncoding encoding = lang::detectEncoding(bytes);
    const std::string_view body = lang::withoutByteOrderMark(bytes, encoding);
    const std::string text = lang::decodeText(body.substr(0, kScannedBytes), encoding);
    for (std::size_t begin = 0; begin < text.size() && names.size() < kMaxNames;) {
        const std::size_t end = std::min(text.find_first_of(kFraming, begin), text.size());
        std::string name(lang::trimBlanks(std::string_view(text).substr(begin, end - begin)));
        if (!name.empty() && name.size() <= kMaxNameBytes && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
        begin = end + 1;
    }
    return names;
}

// Three writes chosen by the file's hash: to a pair of its names (often a key it holds),
// a new key in that section, a key in a new section. Values and odd names come from tables
// of what a write meets: blanks, quotes, framing characters, accents, a character cp1252
// lacks, a value longer than a read gives, and what a write must refuse.
inline std::vector<ProfileWrite> writesFor(std::string_view bytes, const std::vector<std::string>& names)
{
    static const std::vector<std::string> values = {
        "", "v", " v ", "\"q\"", "'q'", "x=y", "[s]", ";c", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC",
        "\xE2\x98\x83", std::string(300, 'w'), "a\r\nb", "a\nb", std::string("a\0b", 3), "\x1A",
    };
    static const std::vector<std::string> oddNames = {"", " ", "a=b", "[x", "a\rb", "\xE2\x98\x83", " K "};
    constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;
    constexpr std::uint64_t kFnvPrime = 1099511628211ull;
    constexpr unsigned kBitsPerChoice = 8;
    std::uint64_t hash = kFnvBasis;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
    auto choose = [&hash](std::size_t count) {
        const std::size_t choice = hash % count;
        hash >>= kBitsPerChoice;
        return choice;
    };
    auto name = [&]() -> const std::string& {
        const std::size_t i = choose(names.size() + oddNames.size());
        return i < names.size() ? names[i] : oddNames[i - names.size()];
    };
    auto value = [&]() -> const std::string& { return values[choose(values.size())]; };

    ProfileWrite first{name(), name(), value()};
    ProfileWrite second{first.section, "Fuzz.Caption", value()};
    ProfileWrite third{"frmFuzz", name(), value()};
    return {std::move(first), std::move(second), std::move(third)};
}

// The file as given and, when it announces no encoding, the same file in one of the
// others, chosen by its length: the same bytes as UTF-8 with a byte-order mark, or its
// cp1252 text as UTF-16 of either byte order, with a byte-order mark or, where its text
// is recognised without one, without it. Every change the fuzzer makes to a text so
// reaches every reading path.
inline std::vector<std::string> encodingsOf(std::string_view bytes)
{
    using lang::ProfileEncoding;
    std::vector<std::string> files = {std::string(bytes)};
    if (lang::detectEncoding(bytes) != ProfileEncoding::Ansi)
        return files;
    constexpr struct {
        ProfileEncoding encoding;
        bool marked;
    } kOthers[] = {{ProfileEncoding::Utf8, true},     {ProfileEncoding::Utf16Le, true},
                   {ProfileEncoding::Utf16Be, true},  {ProfileEncoding::Utf16Le, false},
                   {ProfileEncoding::Utf16Be, false}};
    const auto other = kOthers[bytes.size() % std::size(kOthers)];
    const std::string body = other.encoding == ProfileEncoding::Utf8
        ? std::string(bytes)
        : lang::encodeText(lang::decodeText(bytes, ProfileEncoding::Ansi), other.encoding).value();
    if (other.marked)
        files.push_back(std::string(lang::byteOrderMark(other.encoding)) + body);
    else if (lang::detectEncoding(body) == other.encoding)
        files.push_back(body);
    return files;
}

// Everything above for one fuzzer input.
inline std::string checkFuzzInput(std::string_view bytes)
{
    for (const std::string& file : encodingsOf(bytes)) {
        const std::vector<std::string> names = namesIn(file);
        if (std::string problem = checkProfile(file, writesFor(file, names), names); !problem.empty())
            return problem;
    }
    return {};
}

} // namespace profilefuzz
