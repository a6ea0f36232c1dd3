#pragma once

#include "CpuUsageSampler.h"
#include "platform/KernelCounterSource.h"

#include <memory>

// The 95/98/Me-family sampler: the kernel keeps its own load figure, which this sampler
// starts, reads once per query through a key kept open, and stops.
class clsCPUUsage final : public CpuUsageSampler {
public:
    // Without a source, the sampler uses the absent one and reads 0.
    clsCPUUsage();
    explicit clsCPUUsage(std::unique_ptr<platform::KernelCounterSource> source);
    ~clsCPUUsage() override;

    void Initialize() override;
    std::int32_t Query() override;
    void Terminate() override;

private:
    // Reads the load value of `key` into the last reading; a failed read keeps it.
    void readInto(platform::KernelCounterSource::Handle key);

    std::unique_ptr<platform::KernelCounterSource> m_source;
    platform::KernelCounterSource::Handle m_key = platform::KernelCounterSource::kNoKey;
    std::uint8_t m_lastReading = 0;
};
