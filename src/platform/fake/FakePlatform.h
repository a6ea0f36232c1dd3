/*
 * Plays the part of the platform from plain public fields: a query returns whatever its field
 * holds at that moment, so a test can change a figure between two calls. Requests that would
 * change the machine, such as priorities and shell opens, are only appended to vectors. Settings
 * go through one map, so what writeSetting stores readSetting finds again. The scoped installer
 * passes a pointer to setInstance and hands the earlier one back when destroyed. The fake must
 * therefore outlive its installer, and no lock guards the fields.
 */
#pragma once

#include "platform/platform.h"

#include <map>
#include <new>
#include <vector>

namespace platform {

// A platform whose every figure a test sets by hand, and which records what the program
// asked of it. Install it with ScopedPlatform for the length of a test.
class FakePlatform final : public Platform {
public:
    MemoryStatus memory{536334336, 200000000};
    // The cast comes before the shift because 4 << 30 (4294967296) does not fit a 32-bit int.
    std::optional<std::int64_t> obtainable = std::int64_t(4) << 30;
    std::int64_t ticks = 0;
    std::optional<VersionRecord> version = VersionRecord{5, 1, 2600, kPlatformWin32NT, "Service Pack 2"};
    std::string hostName = "testhost";
    std::string hostAddress = "192.0.2.10";
    std::map<std::string, std::string> settings; // "application/section/key" -> value
    bool instanceLockFree = true;
    bool filesOpenable = true;                  // canOpenFile's answer
    std::map<int, std::uint32_t> colors;         // sysColor overrides; others are 0x00808080
    ProcessorCount processors{true, 1};
    ProcessorTime idle{true, 0};
    ProcessorTime clock{true, 0};

    std::vector<std::string> opened;             // shellOpen targets, in order
    std::vector<ThreadPriority> threadPriorities;
    std::vector<PriorityClass> priorityClasses;
    int memoryStatusCalls = 0;

    MemoryStatus memoryStatus() override { ++memoryStatusCalls; return memory; }
    std::optional<std::int64_t> obtainableMemory() override { return obtainable; }
    // The nothrow form returns null when memory runs out, so a caller sees a failed allocation as
    // a result, not as an exception.
    void* allocateBlock(std::size_t bytes) override { return ::operator new(bytes, std::nothrow); }
    void releaseBlock(void* block, std::size_t) override { ::operator delete(block); }
    std::int64_t tickCount() override { return ticks; }
    std::optional<VersionRecord> versionRecord() override { return version; }
    std::string localHostName() override { return hostName; }
    std::string localHostAddress() override { return hostAddress; }
    std::string readSetting(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& defaultValue) override
    {
        const auto it = settings.find(application + '/' + section + '/' + key);
        // A setting stored as an empty string is returned as such; the default serves only for a
        // key that is absent.
        return it == settings.end() ? defaultValue : it->second;
    }
    void writeSetting(const std::string& application, const std::string& section,
                      const std::string& key, const std::string& value) override
    {
        settings[application + '/' + section + '/' + key] = value;
    }
    // Takes nothing and ignores the name: repeated calls get the same answer until the test
    // changes the field.
    bool acquireInstanceLock(const std::string&) override { return instanceLockFree; }
    void setThreadPriority(ThreadPriority p) override { threadPriorities.push_back(p); }
    void setPriorityClass(PriorityClass c) override { priorityClasses.push_back(c); }
    std::uint32_t sysColor(int index) override
    {
        const auto it = colors.find(index);
        // Looked up with find, since operator[] would add a zero entry for each index asked about.
        return it == colors.end() ? 0x00808080u : it->second;
    }
    void shellOpen(const std::string& target) override { opened.push_back(target); }
    bool canOpenFile(const std::string&) override { return filesOpenable; }
    ProcessorCount processorCount() override { return processors; }
    ProcessorTime idleTime() override { return idle; }
    ProcessorTime systemTime() override { return clock; }
};

// Installs a platform for the lifetime of the object, then puts back the previous one.
class ScopedPlatform {
public:
    // Nested installers must end in reverse order, as each puts back the pointer it found.
    explicit ScopedPlatform(Platform& p) : m_previous(setInstance(&p)) {}
    ~ScopedPlatform() { setInstance(m_previous); }
    // A copy would put the previous platform back a second time, perhaps over one installed since.
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    Platform* m_previous;
};

} // namespace platform
