#pragma once

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

// Values as the registry holds them, put and read past Registre: the type and the bytes in
// the ANSI code page.
namespace registryvalues {

namespace reg = platform::registry;
using Stored = std::pair<std::uint32_t, std::string>;

inline Stored sz(const std::string& text)
{
    return {reg::kRegSz, text + '\0'};
}

inline Stored dword(std::uint32_t value)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
    return {reg::kRegDword, bytes};
}

inline void put(reg::Registry& registry, reg::Handle root, const std::string& path, const std::string& name,
                const Stored& value)
{
    reg::Handle key = 0;
    ASSERT_EQ(registry.openKey(root, path, reg::kKeyAllAccess, key), reg::kErrorSuccess) << path;
    EXPECT_EQ(registry.setValue(key, name, value.first, reinterpret_cast<const std::uint8_t*>(value.second.data()),
                                static_cast<std::uint32_t>(value.second.size())),
              reg::kErrorSuccess)
        << name;
    registry.closeKey(key);
}

// {0, "<no key>"} when the key does not open, {0, "<missing>"} when the value is not there.
inline Stored read(reg::Registry& registry, reg::Handle root, const std::string& path, const std::string& name)
{
    reg::Handle key = 0;
    if (registry.openKey(root, path, reg::kKeyRead, key) != reg::kErrorSuccess)
        return {0, "<no key>"};
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    std::string data;
    if (registry.queryValue(key, name, &type, nullptr, &size) == reg::kErrorSuccess) {
        data.resize(size);
        registry.queryValue(key, name, &type, reinterpret_cast<std::uint8_t*>(data.data()), &size);
    } else {
        data = "<missing>";
    }
    registry.closeKey(key);
    return {type, data};
}

} // namespace registryvalues
