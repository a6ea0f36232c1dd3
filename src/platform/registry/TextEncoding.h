#pragma once

// The text conversions the registry needs: the ANSI code page of the "A" functions is
// Windows-1252, the registry itself keeps texts as UTF-16, and hive files are UTF-8.

#include <string>
#include <string_view>

namespace platform::registry {

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the control characters of the same number, as Windows does,
// so that every byte string survives the round trip.
std::string cp1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252. Characters outside the code page, and bytes that are not UTF-8,
// become '?', the code page's default character.
std::string utf8ToCp1252(std::string_view utf8);

std::u16string cp1252ToUtf16(std::string_view bytes);
std::string utf16ToCp1252(std::u16string_view text);

bool isValidUtf8(std::string_view text);

// Invalid input becomes U+FFFD; *ok (when given) tells whether everything converted.
std::u16string utf8ToUtf16(std::string_view utf8, bool* ok = nullptr);
std::string utf16ToUtf8(std::u16string_view text, bool* ok = nullptr);

// The form in which the registry compares key and value names: letters of ASCII, Latin-1
// and the other Windows-1252 letters (š œ ž ÿ) in upper case, everything else unchanged.
std::string upperCaseName(std::string_view utf8);

} // namespace platform::registry
