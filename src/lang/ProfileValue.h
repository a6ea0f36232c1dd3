#pragma once

// The reading rules of a profile value, on a document in memory: what the Windows function
// GetPrivateProfileStringA gives back, and what to write so that a read gives a text back.

#include "lang/ProfileDocument.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lang {

// The value of `key` in `section`, else `defaultValue` less its trailing blanks; then one
// pair of quotation marks (" or ') that encloses the whole text is removed, and the text is
// cut to bufferSize - 1 characters (the C string that fits the caller's buffer).
std::string readProfileString(const ProfileDocument& document, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t bufferSize);

// The value to write so that a read gives `text` back whole: `text` itself, or `text` in
// double quotes when it starts or ends with a blank or a pair of quotes encloses it.
std::string valueReadingBackAs(std::string_view text);

} // namespace lang
