#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::registry {

// One value of a key, as the registry keeps it: text types (1, 2, 7) as UTF-16 little
// endian with whatever terminator they were given, every other type as its raw bytes.
struct HiveValue {
    std::string name; // UTF-8; empty for the key's default value
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
};

} // namespace platform::registry
