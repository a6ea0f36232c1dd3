#pragma once

// The one door to the operating system. Everything above src/platform/ reaches the
// machine through this interface only, in standard C++ types, so that the same logic
// runs on Linux, on Windows and against the fake used by the tests.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Physical memory in bytes, 64-bit: 32-bit fields overflow above 2 GB.
struct MemoryStatus {
    std::int64_t totalPhys = 0;
    std::int64_t availPhys = 0;
};

// Platform identifiers of the version record. The three Windows families keep their
// Windows numbers; Linux gets a row of its own.
enum PlatformId : std::uint32_t {
    kPlatformWin32s = 0,
    kPlatformWin32Windows = 1,
    kPlatformWin32NT = 2,
    kPlatformLinux = 0x4C4E5800, // "LNX": outside every Windows value
};

// The operating-system version record: Windows fills it from GetVersionExA, Linux from
// uname() (major, minor, patch of the release) and /etc/os-release (PRETTY_NAME).
struct VersionRecord {
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint32_t buildNumber = 0;
    std::uint32_t platformId = 0;
    std::string csdVersion; // at most 127 bytes, as the Windows field
};

// Three readings per processor sample, each of which may fail on its own.
struct ProcessorCount {
    bool ok = false;
    std::uint32_t processors = 0;
};
struct ProcessorTime {
    bool ok = false;
    std::int64_t ticks100ns = 0; // idle time of all processors, or the system clock
};

// Windows priority levels the monitor asks for; each platform maps them to its own.
enum class ThreadPriority { Normal, Highest };
enum class PriorityClass { Normal, High };

class Platform {
public:
    virtual ~Platform() = default;

    virtual MemoryStatus memoryStatus() = 0;
    // Bytes this process can take and touch without the system running out: the available
    // physical memory and, inside a memory-limited group (cgroup), that limit less its use.
    // nullopt when neither can be read.
    virtual std::optional<std::int64_t> obtainableMemory() = 0;
    // A block of fresh memory straight from the system, in large pages where it has them
    // (fewer page faults when it is first written); nullptr when refused. Given back whole.
    virtual void* allocateBlock(std::size_t bytes) = 0;
    virtual void releaseBlock(void* block, std::size_t bytes) = 0;
    // Milliseconds since the system started, 64-bit: it neither wraps nor turns negative.
    virtual std::int64_t tickCount() = 0;
    // nullopt when the version cannot be read (GetVersionExA returned 0).
    virtual std::optional<VersionRecord> versionRecord() = 0;

    virtual std::string localHostName() = 0;
    virtual std::string localHostAddress() = 0; // dotted decimal

    // The per-user setting store, addressed by application, section and key.
    virtual std::string readSetting(const std::string& application, const std::string& section,
                                    const std::string& key, const std::string& defaultValue) = 0;
    virtual void writeSetting(const std::string& application, const std::string& section,
                              const std::string& key, const std::string& value) = 0;

    // The previous-instance test: true when this process now holds the one-instance lock,
    // false when another running instance holds it. The lock lasts until the process ends.
    virtual bool acquireInstanceLock(const std::string& application) = 0;

    // Failures are ignored by the callers, so these report nothing.
    virtual void setThreadPriority(ThreadPriority priority) = 0;
    virtual void setPriorityClass(PriorityClass priorityClass) = 0;

    // System colour table (GetSysColor): 0x00BBGGRR for an index; 0 for an unknown index.
    virtual std::uint32_t sysColor(int index) = 0;

    // The shell's "open" verb: a file, an https: address or a mailto: address.
    virtual void shellOpen(const std::string& target) = 0;
    // Whether the system has a program that opens files of this kind.
    virtual bool canOpenFile(const std::string& path) = 0;

    // Processor readings of the NT-family sampler.
    virtual ProcessorCount processorCount() = 0;
    virtual ProcessorTime idleTime() = 0;
    virtual ProcessorTime systemTime() = 0;
};

// The platform in use. Until setInstance() is called this is the native platform of the
// build (created on first use). Tests install a fake; the pointer is not owned.
// setInstance returns the platform installed before (nullptr for the native one).
Platform& instance();
Platform* setInstance(Platform* platform);

} // namespace platform
