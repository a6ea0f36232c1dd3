#pragma once

// The two profile-string routines the language files are read and written with, on the
// rules of the Windows functions GetPrivateProfileStringA and WritePrivateProfileStringA.

#include "lang/ProfileDocument.h"
#include "lang/ProfileValue.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace lang {

// readProfileString (ProfileValue.h) on the file; a missing or unreadable file reads as an
// empty one.
std::string readProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                              std::size_t bufferSize, const std::filesystem::path& file);

// Replaces the key's value or adds the key, adding the section and creating the file when
// needed. False when the folder is missing, the file cannot be rewritten whole, or the
// write is rejected (see ProfileDocument::setValue); the file is then untouched.
bool writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::filesystem::path& file);

} // namespace lang
