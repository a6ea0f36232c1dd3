/*
 * Stands in for the platform by passing each call to a fake one and returning its answer
 * unchanged. The three processor readings also add a word to a shared list before they are passed
 * on, so a test sets up the fake, runs the sampler and then compares the list with the order it
 * expects.
 */
#pragma once

#include "platform/fake/FakePlatform.h"

#include <string>
#include <vector>

// The fake platform, with the order of the processor readings recorded ("count",
// "clock", "idle"), so that tests can tell which readings a sampler took.
class CountingPlatform final : public platform::Platform {
public:
    // Public so that a test can set the answers directly; doing so, or calling the fake itself,
    // records nothing.
    platform::FakePlatform fake;
    // Grows for the life of the object. A test that looks at one step alone has to clear it first.
    std::vector<std::string> readings;

    platform::MemoryStatus memoryStatus() override { return fake.memoryStatus(); }
    std::optional<std::int64_t> obtainableMemory() override { return fake.obtainableMemory(); }
    std::int64_t tickCount() override { return fake.tickCount(); }
    std::optional<platform::VersionRecord> versionRecord() override { return fake.versionRecord(); }
    std::string localHostName() override { return fake.localHostName(); }
    std::string localHostAddress() override { return fake.localHostAddress(); }
    std::string readSetting(const std::string& a, const std::string& s, const std::string& k,
                            const std::string& d) override
    {
        return fake.readSetting(a, s, k, d);
    }
    void writeSetting(const std::string& a, const std::string& s, const std::string& k,
                      const std::string& v) override
    {
        fake.writeSetting(a, s, k, v);
    }
    bool acquireInstanceLock(const std::string& a) override { return fake.acquireInstanceLock(a); }
    void setThreadPriority(platform::ThreadPriority p) override { fake.setThreadPriority(p); }
    void setPriorityClass(platform::PriorityClass c) override { fake.setPriorityClass(c); }
    std::uint32_t sysColor(int index) override { return fake.sysColor(index); }
    void shellOpen(const std::string& target) override { fake.shellOpen(target); }
    platform::ProcessorCount processorCount() override
    {
        // Noted before the fake answers, so a reading that reports failure is still in the list.
        readings.push_back("count");
        return fake.processorCount();
    }
    platform::ProcessorTime idleTime() override
    {
        readings.push_back("idle");
        return fake.idleTime();
    }
    platform::ProcessorTime systemTime() override
    {
        // The system time is recorded as "clock", not under the method's name.
        readings.push_back("clock");
        return fake.systemTime();
    }
};
