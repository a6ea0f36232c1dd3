#pragma once

// What differs from one operating system to the next: memory, the memory block of an
// optimisation run, the tick count, the version record, the processor counters, the
// priorities and the registry. Standard C++ types only, so that the same logic runs on Linux, on Windows and
// against the fake of the tests. The advanced window's kernel actions are in Reclaim.h.
// Desktop services (settings, lock, colours, the shell) are
// in Desktop.h.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Reclaim.h"
#include "platform/ShutdownSettings.h"

namespace platform {

namespace registry {
class Registry;
}

// Physical memory in bytes, 64-bit: 32-bit fields overflow above 2 GB.
struct MemoryStatus {
    std::int64_t totalPhys = 0;
    std::int64_t availPhys = 0;
    // Memory that holds nothing at all (MemFree on Linux), without the caches the available
    // figure counts: what an optimisation run gives back shows here. Where a system does not
    // tell the two apart, the available figure.
    std::int64_t freePhys = 0;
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
    static constexpr std::size_t kCsdVersionMax = 127; // the Windows field holds 128 bytes with its NUL

    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint32_t buildNumber = 0;
    std::uint32_t platformId = 0;
    std::string csdVersion; // at most kCsdVersionMax bytes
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

class System {
public:
    virtual ~System() = default;

    virtual MemoryStatus memoryStatus() = 0;
    // Bytes this process can take and touch without the system running out: the available
    // physical memory and, inside a memory-limited group (cgroup), that limit less its use.
    // nullopt when neither can be read.
    virtual std::optional<std::int64_t> obtainableMemory() = 0;
    // The tightest limit that a memory group (a cgroup) puts on this process, in bytes;
    // nullopt when none does.
    virtual std::optional<std::int64_t> memoryLimit() = 0;
    // What the group of that limit uses now, in bytes; nullopt outside any limited group.
    virtual std::optional<std::int64_t> memoryGroupUsage() = 0;
    // A block of fresh memory straight from the system, in its ordinary pages: asking for
    // large ones makes the threads that first write them wait while the kernel compacts
    // memory; nullptr when refused, and for 0 bytes. Given back whole.
    virtual void* allocateBlock(std::size_t bytes) = 0;
    virtual void releaseBlock(void* block, std::size_t bytes) = 0;
    // Milliseconds since the system started, 64-bit: it neither wraps nor turns negative.
    virtual std::int64_t tickCount() = 0;
    // nullopt when the version cannot be read (GetVersionExA returned 0).
    virtual std::optional<VersionRecord> versionRecord() = 0;

    // Failures are ignored by the callers, so these report nothing.
    virtual void setThreadPriority(ThreadPriority priority) = 0;
    virtual void setPriorityClass(PriorityClass priorityClass) = 0;

    // Processor readings of the NT-family sampler.
    virtual ProcessorCount processorCount() = 0;
    // The processors this process may run on (its affinity), at least 1: the optimisation
    // block's writers leave one of them to the interface.
    virtual unsigned usableProcessors() = 0;
    virtual ProcessorTime idleTime() = 0;
    virtual ProcessorTime systemTime() = 0;

    // The registry of this system (registry/Registry.h): advapi32 on Windows, the hive files
    // on Linux.
    virtual registry::Registry& registry() = 0;

    // What each box of the advanced window does on this system (Reclaim.h).
    virtual const ReclaimOptions& reclaimOptions() = 0;
    // The memory lines that tell the advanced actions' effects; nullopt when unreadable.
    virtual std::optional<MemoryFigures> memoryFigures() = 0;
    // Runs the advanced actions with administrator rights, asking for them if needed. It can
    // take seconds: callers run it off the interface thread (it keeps no state, so any
    // thread may call it).
    virtual ReclaimRun reclaim(std::span<const ReclaimAction> actions) = 0;
    // Ends, from another thread, what of a reclaim() at work this system can end, so that it
    // returns: on Linux the launcher still asking for the rights. An elevated Windows helper
    // and its consent prompt are out of reach of the program that asked: nothing ends there.
    virtual void endReclaim() = 0;

    // What each box of the Boost panel acts on here (ShutdownSettings.h): Windows's
    // registry rows, or Linux's settings of the same purpose.
    virtual const ShutdownOptions& shutdownOptions() = 0;
    // Whether a setting of that table is in force with the program's value.
    virtual bool shutdownSettingInForce(ShutdownSetting setting) = 0;
    // Puts the program's values in force or takes them away, one result per change in its
    // order; what is already as asked is left alone. It may ask for rights and wait on a
    // password: callers run it off the interface thread, and endReclaim() ends a request
    // for rights still open.
    virtual std::vector<ShutdownResult> changeShutdownSettings(std::span<const ShutdownChange> changes) = 0;

    // The system in use. Until setInstance() is called this is the native system of the
    // build (created on first use). Tests install a fake; the pointer is not owned.
    // setInstance returns the system installed before (nullptr for the native one).
    static System& instance();
    static System* setInstance(System* system);
};

// A new native system of the build (linux/ or win32/), for the checks against this machine.
std::unique_ptr<System> createNativeSystem();

} // namespace platform
