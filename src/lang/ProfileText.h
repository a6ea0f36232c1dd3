#pragma once

// Text of the profile files. Inside the engine every text is UTF-8; on disk a profile
// is cp1252 (the ANSI code page the language files are written in), or UTF-8 or UTF-16
// when it starts with the matching byte-order mark, as the Windows profile functions
// read it, or UTF-16 without a mark when its text shows it (an ASCII character and a NUL
// in most pairs of bytes, in one order only).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lang {

enum class ProfileEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

// How many of a file's first bytes tell UTF-16 without a mark from cp1252.
inline constexpr std::size_t kEncodingSampleBytes = 4096;

// The encoding of a file: the one its byte-order mark announces; else UTF-16 when its first
// kEncodingSampleBytes bytes look like it; else Ansi.
ProfileEncoding detectEncoding(std::string_view bytes);
// The byte-order mark of an encoding ("" for Ansi).
std::string_view byteOrderMark(ProfileEncoding encoding);
// The bytes after the encoding's byte-order mark, when they start with it.
std::string_view withoutByteOrderMark(std::string_view bytes, ProfileEncoding encoding);
// Bytes per code unit: 2 for UTF-16, else 1.
std::size_t codeUnitSize(ProfileEncoding encoding);

// Never fails: cp1252's five unassigned bytes become the C1 controls of the same value,
// malformed UTF-8 and UTF-16 become U+FFFD (one per maximal ill-formed subpart or lone
// surrogate, and one for an odd last byte).
std::string decodeText(std::string_view bytes, ProfileEncoding encoding);
// nullopt when the text holds a character the encoding cannot hold (cp1252 holds 251).
std::optional<std::string> encodeText(std::string_view utf8, ProfileEncoding encoding);

// The blanks the profile functions drop around names and values: space, tab, the line
// and page controls, and Ctrl-Z (an old end-of-file mark).
inline constexpr std::string_view kProfileBlanks = " \t\n\v\f\r\x1A";
std::string_view trimBlanks(std::string_view text);
// A C string ends at its first NUL; so do names and values read from a file.
std::string_view untilNul(std::string_view text);

} // namespace lang
