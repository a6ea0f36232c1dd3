#pragma once

#include <filesystem>
#include <string>

namespace platform::file {

// How many fresh names a writer tries before it gives up on making its temporary.
constexpr int kTemporaryNameAttempts = 8;

// A fresh name ".<name>.<16 hex digits>.tmp" for a temporary of `file`, in its folder.
std::filesystem::path freshTemporaryOf(const std::filesystem::path& file);

// The folder that holds `file`: "." for a bare name.
std::filesystem::path folderOf(const std::filesystem::path& file);

// A path as UTF-8 text, whatever the system's own encoding of names (messages, patterns).
std::string utf8Of(const std::filesystem::path& path);

} // namespace platform::file
