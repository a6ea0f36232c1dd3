#pragma once

#include "platform/registry/Registry.h"

namespace platform::registry {

// The registry on Windows: the advapi32 "A" functions themselves. Handles are HKEYs; the
// 32-bit values of the predefined roots are turned into the system's own constants.
class Win32Registry final : public Registry {
public:
    Status openKey(Handle root, const std::string& subKey, std::uint32_t access, Handle& result) override;
    Status queryValue(Handle key, const std::string& name, std::uint32_t* type,
                      std::uint8_t* data, std::uint32_t* size) override;
    Status setValue(Handle key, const std::string& name, std::uint32_t type,
                    const std::uint8_t* data, std::uint32_t size) override;
    Status deleteValue(Handle key, const std::string& name) override;
    Status closeKey(Handle key) override;
};

} // namespace platform::registry
