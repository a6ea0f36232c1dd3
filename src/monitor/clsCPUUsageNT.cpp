/*
 * Derives the load from how far the idle time and the system clock have moved between two
 * readings. Initialize stores the first pair, and each Query that succeeds replaces it, so a load
 * covers the span since the last success. A failed read or an overflow returns kFailed and leaves
 * the pair untouched.
 */
#include "clsCPUUsageNT.h"

#include "platform/DebugLog.h"

#include "platform/System.h"
#include "runtime/RunTimeError.h"

#include <limits>

namespace {

constexpr std::int32_t kFailed = -1;

} // namespace

void clsCPUUsageNT::Initialize()
{
    auto& system = platform::System::instance();
    const platform::ProcessorTime clock = system.systemTime();
    if (!clock.ok) {
        platform::debugLog(platform::LogChannel::Monitor, "Error while initializing the system's time!");
        return;
    }
    const platform::ProcessorTime idle = system.idleTime();
    if (!idle.ok) {
        platform::debugLog(platform::LogChannel::Monitor, "Error while initializing the CPU's idle time!");
        return;
    }
    // Stored only after both reads succeed, so the two always belong together. The raw count
    // becomes milliseconds with four decimals: 10,000,000 ticks are 1000.0000 ms.
    m_previousIdle = FixedDecimal::fromStored(idle.ticks100ns);
    m_previousSystem = FixedDecimal::fromStored(clock.ticks100ns);
}

std::int32_t clsCPUUsageNT::Query()
{
    auto& system = platform::System::instance();
    const platform::ProcessorCount count = system.processorCount();
    // A count of zero cannot divide the idle share; it is as unreadable as a failed call.
    if (!count.ok || count.processors == 0) {
        platform::debugLog(platform::LogChannel::Monitor, "Error while retrieving the number of processors!");
        return kFailed;
    }
    const platform::ProcessorTime clock = system.systemTime();
    if (!clock.ok) {
        platform::debugLog(platform::LogChannel::Monitor, "Error while retrieving the system's time!");
        return kFailed;
    }
    const platform::ProcessorTime idle = system.idleTime();
    if (!idle.ok) {
        platform::debugLog(platform::LogChannel::Monitor, "Error while retrieving the CPU's idle time!");
        return kFailed;
    }

    const FixedDecimal newIdle = FixedDecimal::fromStored(idle.ticks100ns);
    const FixedDecimal newSystem = FixedDecimal::fromStored(clock.ticks100ns);
    std::int32_t load = kFailed;
    try {
        // The subtractions sit inside the try as well, since they too can overflow.
        load = loadFrom(newIdle - m_previousIdle, newSystem - m_previousSystem, count.processors);
    } catch (const runtime::RunTimeError&) {
        // Readings this far apart cannot be measured; the next query tries again from the
        // same previous readings.
        platform::debugLog(platform::LogChannel::Monitor, "Overflow while computing the processor load");
        return kFailed;
    }
    m_previousIdle = newIdle;
    m_previousSystem = newSystem;
    return load;
}

void clsCPUUsageNT::Terminate()
{
}

std::int32_t clsCPUUsageNT::loadFrom(FixedDecimal idle, FixedDecimal elapsed, std::uint32_t processors)
{
    // With 1500 ms idle in 1000 ms on 2 processors, the ratio is 1.5, the idle percentage 150, or
    // 75 per processor, and 100 - 75 + 0.5 = 25.5 is floored to 25. The zero test avoids dividing
    // by an elapsed time of 0.
    const FixedDecimal ratio = elapsed.isZero() ? idle : FixedDecimal::fromDouble(idle.toDouble() / elapsed.toDouble());
    const FixedDecimal idlePercent = ratio * 100;
    const double perProcessor = idlePercent.toDouble() / double(processors);
    const std::int64_t load = FixedDecimal::fromDouble(100.0 - perProcessor + 0.5).floor();
    // Checked in 64 bits, before the cast could cut the value.
    if (load < std::numeric_limits<std::int32_t>::min() || load > std::numeric_limits<std::int32_t>::max())
        throw runtime::RunTimeError(runtime::RunTimeError::Overflow, "Overflow");
    return static_cast<std::int32_t>(load);
}
