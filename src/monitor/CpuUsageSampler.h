#pragma once

#include <cstdint>

// The three operations the monitor control uses of a processor sampler, whichever
// operating-system family it serves.
class CpuUsageSampler {
public:
    virtual ~CpuUsageSampler() = default;

    // Once, right after the sampler is made.
    virtual void Initialize() = 0;
    // The processor load in percent; -1 when the measurement failed.
    virtual std::int32_t Query() = 0;
    // When sampling ends.
    virtual void Terminate() = 0;
};
