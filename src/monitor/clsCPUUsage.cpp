/*
 * Reads a ready-made load figure from a counter source through three keys: start, data and stop.
 * Initialize leaves the data key open in m_key, Query reads through it, and Terminate closes it.
 * Failures are only logged, and Query then repeats the last reading.
 */
#include "clsCPUUsage.h"

#include "platform/AbsentKernelCounterSource.h"
#include "platform/DebugLog.h"

using platform::KernelCounterSource;

namespace {

constexpr std::string_view kStartKey = "PerfStats\\StartStat";
constexpr std::string_view kDataKey = "PerfStats\\StatData";
constexpr std::string_view kStopKey = "PerfStats\\StopStat";
constexpr std::string_view kLoadValue = "KERNEL\\CPUUsage";
constexpr std::uint32_t kLowByte = 0xFF;

} // namespace

clsCPUUsage::clsCPUUsage() : clsCPUUsage(std::make_unique<platform::AbsentKernelCounterSource>())
{
}

clsCPUUsage::clsCPUUsage(std::unique_ptr<KernelCounterSource> source) : m_source(std::move(source))
{
}

clsCPUUsage::~clsCPUUsage() = default;

void clsCPUUsage::Initialize()
{
    m_key = m_source->open(kStartKey, KernelCounterSource::Access::All);
    if (m_key == KernelCounterSource::kNoKey) {
        platform::debugLog(platform::LogChannel::Monitor, "Error while initializing counter");
        return;
    }
    // Reads once under the start key before closing it; the value also becomes the first reading.
    readInto(m_key);
    m_source->close(m_key);
    // The data key stays open, so that each query costs one read.
    m_key = m_source->open(kDataKey, KernelCounterSource::Access::Read);
    if (m_key == KernelCounterSource::kNoKey)
        platform::debugLog(platform::LogChannel::Monitor, "Error while opening counter key");
}

std::int32_t clsCPUUsage::Query()
{
    readInto(m_key);
    return m_lastReading;
}

void clsCPUUsage::Terminate()
{
    // The data key has to be closed first, because m_key is reused for the stop key.
    if (m_key != KernelCounterSource::kNoKey)
        m_source->close(m_key);
    m_key = m_source->open(kStopKey, KernelCounterSource::Access::All);
    if (m_key == KernelCounterSource::kNoKey) {
        platform::debugLog(platform::LogChannel::Monitor, "Error while stopping counter");
        return;
    }
    readInto(m_key);
    m_source->close(m_key);
    // With no key, a later Query returns the last reading and does not touch a closed handle.
    m_key = KernelCounterSource::kNoKey;
}

void clsCPUUsage::readInto(KernelCounterSource::Handle key)
{
    if (key == KernelCounterSource::kNoKey)
        return;
    std::uint32_t value = 0;
    // Only the low byte counts: 0x0164 gives 0x64, a load of 100.
    if (m_source->read(key, kLoadValue, value))
        m_lastReading = static_cast<std::uint8_t>(value & kLowByte);
}
