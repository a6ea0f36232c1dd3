#include "Win32System.h"

#include <algorithm>
#include <cstring>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <winternl.h>

// Declared for drivers only, exported by ntdll to every program.
extern "C" NTSYSAPI LONG NTAPI RtlGetVersion(OSVERSIONINFOW* info);

namespace platform {

namespace {

// The three records of NtQuerySystemInformation the NT sampler reads, as 64-bit Windows
// lays them out. Each is passed with its exact size: the basic record is refused at any
// other size, the time-of-day record above 48 bytes.
enum SystemInformationClass : ULONG {
    kSystemBasicInformation = 0,
    kSystemPerformanceInformation = 2,
    kSystemTimeOfDayInformation = 3,
};

struct BasicInformation {
    ULONG reserved;
    ULONG timerResolution;
    ULONG pageSize;
    ULONG numberOfPhysicalPages;
    ULONG lowestPhysicalPageNumber;
    ULONG highestPhysicalPageNumber;
    ULONG allocationGranularity;
    ULONG_PTR minimumUserModeAddress;
    ULONG_PTR maximumUserModeAddress;
    ULONG_PTR activeProcessorsAffinityMask;
    CCHAR numberOfProcessors;
};
static_assert(sizeof(BasicInformation) == 64 && offsetof(BasicInformation, numberOfProcessors) == 56);

// Only the idle time at its start is read; the rest of the 312 bytes are counters of no use here.
struct PerformanceInformation {
    LARGE_INTEGER idleProcessTime;
    BYTE rest[304];
};
static_assert(sizeof(PerformanceInformation) == 312);

// The first 32 bytes of the record: boot time, current time, time-zone bias, zone id.
struct TimeOfDayInformation {
    LARGE_INTEGER bootTime;
    LARGE_INTEGER currentTime;
    LARGE_INTEGER timeZoneBias;
    ULONG timeZoneId;
    ULONG reserved;
};
static_assert(sizeof(TimeOfDayInformation) == 32 && offsetof(TimeOfDayInformation, currentTime) == 8);

// Zero-filled record, exact size, no returned length; true when the call returned 0.
template <typename Record>
bool querySystemInformation(ULONG informationClass, Record& record)
{
    std::memset(&record, 0, sizeof record);
    return ::NtQuerySystemInformation(static_cast<SYSTEM_INFORMATION_CLASS>(informationClass), &record,
                                      sizeof record, nullptr) == 0;
}

std::optional<VersionRecord> realVersion()
{
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (::RtlGetVersion(&info) != 0)
        return std::nullopt;
    return VersionRecord{info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber, info.dwPlatformId, {}};
}

} // namespace

Win32System::Win32System(win32::Win32Reclaim::Options reclaim) : m_reclaim(std::move(reclaim)) {}

MemoryStatus Win32System::memoryStatus()
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!::GlobalMemoryStatusEx(&status))
        return {};
    const auto available = static_cast<std::int64_t>(status.ullAvailPhys);
    return {static_cast<std::int64_t>(status.ullTotalPhys), available, available};
}

std::optional<std::int64_t> Win32System::obtainableMemory()
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!::GlobalMemoryStatusEx(&status))
        return std::nullopt;
    return static_cast<std::int64_t>(status.ullAvailPhys);
}

std::optional<std::int64_t> Win32System::memoryLimit()
{
    return std::nullopt;
}

std::optional<std::int64_t> Win32System::memoryGroupUsage()
{
    return std::nullopt;
}

void* Win32System::allocateBlock(std::size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void Win32System::releaseBlock(void* block, std::size_t)
{
    if (block)
        ::VirtualFree(block, 0, MEM_RELEASE);
}

std::int64_t Win32System::tickCount()
{
    return static_cast<std::int64_t>(::GetTickCount64());
}

std::optional<VersionRecord> Win32System::versionRecord()
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
// GetVersionExA is deprecated for its lie, which correctedVersion undoes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL ok = ::GetVersionExA(&info);
#pragma GCC diagnostic pop
    if (!ok)
        return std::nullopt;
    VersionRecord reported{info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber, info.dwPlatformId,
                           std::string(info.szCSDVersion, ::strnlen(info.szCSDVersion, sizeof info.szCSDVersion - 1))};
    return correctedVersion(std::move(reported), realVersion());
}

VersionRecord Win32System::correctedVersion(VersionRecord reported, std::optional<VersionRecord> real)
{
    if (real && real->platformId == reported.platformId) {
        reported.majorVersion = real->majorVersion;
        reported.minorVersion = real->minorVersion;
        reported.buildNumber = real->buildNumber;
    }
    return reported;
}

void Win32System::setThreadPriority(ThreadPriority priority)
{
    ::SetThreadPriority(::GetCurrentThread(),
                        priority == ThreadPriority::Highest ? THREAD_PRIORITY_HIGHEST : THREAD_PRIORITY_NORMAL);
}

void Win32System::setPriorityClass(PriorityClass priorityClass)
{
    ::SetPriorityClass(::GetCurrentProcess(),
                       priorityClass == PriorityClass::High ? HIGH_PRIORITY_CLASS : NORMAL_PRIORITY_CLASS);
}

ProcessorCount Win32System::processorCount()
{
    BasicInformation basic;
    if (!querySystemInformation(kSystemBasicInformation, basic))
        return {};
    // The basic record counts the processors of this program's group only (64 at most),
    // while the idle time adds up every processor of the machine: count them all.
    const DWORD all = ::GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    const std::uint32_t processors = std::max<std::uint32_t>(all, static_cast<unsigned char>(basic.numberOfProcessors));
    if (processors == 0)
        return {};
    return {true, processors};
}

unsigned Win32System::usableProcessors()
{
    DWORD_PTR process = 0, system = 0;
    if (!::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) || process == 0)
        return 1;
    unsigned count = 0;
    for (; process; process &= process - 1)
        ++count;
    return count;
}

ProcessorTime Win32System::idleTime()
{
    PerformanceInformation performance;
    if (!querySystemInformation(kSystemPerformanceInformation, performance))
        return {};
    return {true, performance.idleProcessTime.QuadPart};
}

ProcessorTime Win32System::systemTime()
{
    TimeOfDayInformation timeOfDay;
    if (!querySystemInformation(kSystemTimeOfDayInformation, timeOfDay))
        return {};
    return {true, timeOfDay.currentTime.QuadPart};
}

registry::Registry& Win32System::registry()
{
    std::call_once(m_registryMade, [this] { m_registry = registry::createNativeRegistry(); });
    return *m_registry;
}

std::optional<MemoryFigures> Win32System::memoryFigures()
{
    return win32::Win32Reclaim::figures();
}

ReclaimRun Win32System::reclaim(std::span<const ReclaimAction> actions)
{
    return m_reclaim.run(actions);
}

std::vector<ShutdownResult> Win32System::changeShutdownSettings(std::span<const ShutdownChange> changes)
{
    std::vector<ShutdownResult> results;
    for (const ShutdownChange& change : changes)
        results.push_back({change.setting, ShutdownResult::Outcome::Unavailable});
    return results;
}

std::unique_ptr<System> createNativeSystem()
{
    return std::make_unique<Win32System>();
}

} // namespace platform
