#pragma once

// The two profile-string routines the language files are read and written with, on the
// rules of the Windows functions GetPrivateProfileStringA and WritePrivateProfileStringA.

#include "lang/ProfileDocument.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace lang {

// The value of `key` in `section` of the file, else `defaultValue` less its trailing
// blanks; then one pair of quotation marks (" or ') that encloses the whole text is
// removed, and the text is cut to bufferSize - 1 characters (the C string that fits the
// caller's buffer). A missing or unreadable file reads as an empty one.
std::string readProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                              std::size_t bufferSize, const std::filesystem::path& file);
std::string readProfileString(const ProfileDocument& document, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t bufferSize);

// The value to write so that a read gives `text` back whole: `text` itself, or `text` in
// double quotes when it starts or ends with a blank or a pair of quotes encloses it.
std::string valueReadingBackAs(std::string_view text);

// Replaces the key's value or adds the key, adding the section and creating the file when
// needed. False when the folder is missing, the file cannot be rewritten whole, or the
// write is rejected (see ProfileDocument::setValue); the file is then untouched.
bool writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::filesystem::path& file);

} // namespace lang
