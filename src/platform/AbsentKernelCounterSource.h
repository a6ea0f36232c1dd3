#pragma once

#include "KernelCounterSource.h"

namespace platform {

// The counter source of a system that publishes no kernel load statistic (the NT family,
// Linux): no key opens, so the sampler that uses it reads 0.
class AbsentKernelCounterSource final : public KernelCounterSource {
public:
    Handle open(std::string_view subKey, Access access) override;
    bool read(Handle key, std::string_view valueName, std::uint32_t& value) override;
    void close(Handle key) override;
};

} // namespace platform
