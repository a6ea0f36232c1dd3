#pragma once

// Paths are UTF-8 strings above the file layer: the same bytes on every system, where
// std::filesystem::path would use the system's own narrow encoding for a std::string.

#include <filesystem>
#include <string>

namespace runtime {

inline std::filesystem::path utf8Path(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace runtime
