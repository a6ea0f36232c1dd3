/*
 * Cuts names at their first NUL, splits key paths into levels and carries out the size protocol of
 * a query.
 */
#include "RegistryRules.h"

#include <cstring>

namespace platform::registry {

namespace {
constexpr char kPathSeparator = '\\';
}

std::string nameOf(const std::string& name)
{
    return name.substr(0, name.find('\0'));
}

Status keyPathLevels(const std::string& subKey, std::vector<std::string>& levels)
{
    const std::string path = nameOf(subKey);
    if (!path.empty() && path.front() == kPathSeparator)
        return kErrorBadPathname;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find(kPathSeparator, start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            levels.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return kErrorSuccess;
}

Status answerQuery(std::string_view bytes, std::uint8_t* data, std::uint32_t* size)
{
    if (!size)
        return kErrorSuccess;
    const auto needed = static_cast<std::uint32_t>(bytes.size());
    if (data) {
        // The buffer stays untouched: with room for 4 bytes and 6 needed, *size becomes 6 and the
        // caller can ask again.
        if (*size < needed) {
            *size = needed;
            return kErrorMoreData;
        }
        if (needed > 0)
            std::memcpy(data, bytes.data(), needed);
    }
    *size = needed;
    return kErrorSuccess;
}

} // namespace platform::registry
