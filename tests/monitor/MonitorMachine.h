#pragma once

#include "monitor/mdMisc.h"

#include "platform/fake/FakeSystem.h"
#include "runtime/PropertyBag.h"

#include <cstdint>

// What a monitor control's test runs on: a fake system installed for its length, with one
// processor and 42.5 % of the memory free, and both histories empty before and after.
struct MonitorMachine {
    static constexpr std::int64_t kTicksPerMs = 10000;
    static constexpr std::int64_t kTotal = 1000000;

    platform::FakeSystem fake;
    platform::ScopedSystem scope{fake};

    MonitorMachine()
    {
        mdMisc::ClearCpuHistory();
        mdMisc::ClearMemHistory();
        fake.processors = {true, 1};
        fake.idle = {true, 0};
        fake.clock = {true, 0};
        fake.memory = {kTotal, 425000};
    }
    ~MonitorMachine()
    {
        mdMisc::ClearCpuHistory();
        mdMisc::ClearMemHistory();
    }
    MonitorMachine(const MonitorMachine&) = delete;
    MonitorMachine& operator=(const MonitorMachine&) = delete;

    // The next tick sees `idleMs` of idle time over one second on one processor.
    void nextSecond(std::int64_t idleMs)
    {
        fake.idle.ticks100ns += idleMs * kTicksPerMs;
        fake.clock.ticks100ns += 1000 * kTicksPerMs;
    }
};

inline constexpr std::uint32_t kWindowText = 0x80000008;

// The bag the main window saves for its monitor.
inline runtime::PropertyBag mainWindowBag()
{
    runtime::PropertyBag bag;
    bag.writeInt("ShowGraph", 2);
    bag.writeInt("BackColorCpuMem", -2147483640);
    bag.writeInt("ColorGraph", 458502);
    bag.writeInt("BackColorControle", 16777215);
    return bag;
}
