#pragma once

#include "CpuUsageSampler.h"
#include "FixedDecimal.h"

// The NT-family sampler: the load is how much less than the elapsed time the processors
// spent idle since the previous successful reading. It reads the platform's processor
// count, idle time of all processors and system clock (both in 100-ns units).
class clsCPUUsageNT final : public CpuUsageSampler {
public:
    void Initialize() override;
    std::int32_t Query() override;
    void Terminate() override;

    // The load from the differences of idle time and system time (both as fixed-point
    // milliseconds) over `processors` processors: 100 - 100 * R / N, rounded half up,
    // where R is idle / elapsed rounded to four decimals (R = idle when elapsed is 0).
    // Raises the Overflow run-time error when a step does not fit its type.
    static std::int32_t loadFrom(FixedDecimal idle, FixedDecimal elapsed, std::uint32_t processors);

private:
    FixedDecimal m_previousIdle;
    FixedDecimal m_previousSystem;
};
