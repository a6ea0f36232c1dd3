#pragma once

#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Files of a fixture tree under `root`, given by their relative names, folders made on the way.
using TreeFiles = std::vector<std::pair<std::string, std::string>>;

inline void writeTree(const std::filesystem::path& root, const TreeFiles& files)
{
    for (const auto& [name, bytes] : files) {
        const std::filesystem::path file = root / name;
        std::filesystem::create_directories(file.parent_path());
        writeBytes(file, bytes);
    }
}
