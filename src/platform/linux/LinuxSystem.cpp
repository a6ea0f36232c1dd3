/*
 * Answers questions about memory, processors, clocks and the system's version from /proc, /sys and
 * system calls, and hands privileged work to a helper program. Kernel text goes through static
 * parsers that give nullopt when it does not parse, which the callers turn into a fallback, an
 * empty answer or nullopt of their own. The two priority setters share m_classNice and
 * m_threadOffsets: the nice value applied is their sum, so they may be called in either order.
 * Reclaiming and the shutdown settings keep no state here and build their launcher anew for each
 * call.
 */
#include "LinuxSystem.h"

#include "CgroupMemory.h"
#include "ProcFile.h"
#include "LinuxShutdownSettings.h"
#include "ReclaimHelperClient.h"
#include "platform/file/FileAccess.h"
#include "text/Lines.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <limits>
#include <utility>

#include <dirent.h>
#include <sched.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::int64_t kNanosPer100ns = 100;
constexpr std::int64_t kNanosPerMilli = 1000000;
constexpr int kHighClassNice = -10;  // HIGH_PRIORITY_CLASS
constexpr int kHighestThreadOffset = -2; // THREAD_PRIORITY_HIGHEST within its class

// Enough for any os-release or cgroup list; a longer one is read that far.
constexpr std::size_t kMaxSmallFileBytes = 64 * 1024;

std::string readFile(const char* path)
{
    return file::readRegularFile(path, kMaxSmallFileBytes).bytes;
}

using text::forEachLine;

std::string_view trim(std::string_view s)
{
    return text::trim(s, text::kLineBlanks);
}

// Text after the digits is ignored, so "12 kB" gives 12; no digits, or a number too large for 64
// bits, gives nullopt. A minus sign is accepted, so a caller that needs a size must check the
// range itself.
std::optional<std::int64_t> leadingNumber(std::string_view s)
{
    s = trim(s);
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || ptr == s.data())
        return std::nullopt;
    return value;
}

std::int64_t clockNanos(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The kernel's thread id, the same number that names the thread under /proc/self/task.
// setThreadPriority stores offsets under it and setPriorityClass looks them up by the folder
// names.
long currentThreadId()
{
    return static_cast<long>(syscall(SYS_gettid));
}

} // namespace

// The paths are built from m_root, since the parameter has been moved from by then; m_root must
// stay declared before the ProcFile members for this to work.
LinuxSystem::LinuxSystem(std::string root)
    : m_root(std::move(root)),
      m_meminfo(std::make_unique<ProcFile>(m_root + "/proc/meminfo")),
      m_stat(std::make_unique<ProcFile>(m_root + "/proc/stat")),
      m_online(std::make_unique<ProcFile>(m_root + "/sys/devices/system/cpu/online"))
{
}

// Defined here because the header merely declares ProcFile, and unique_ptr needs the complete type
// to delete it.
LinuxSystem::~LinuxSystem() = default;

std::optional<MemoryStatus> LinuxSystem::parseMeminfo(std::string_view text)
{
    std::optional<std::int64_t> total, avail, free;
    // The three figures come first in the file: stop reading once they are there.
    while (!text.empty() && !(total && avail && free)) {
        const std::string_view line = text::takeLine(text);

        const auto colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const auto name = line.substr(0, colon);
        // Points at the variable the line fills, or is null for a line of no interest. Names are
        // compared whole, so "MemFreeX" would not pass for MemFree.
        std::optional<std::int64_t>* const figure =
            name == "MemTotal" ? &total : name == "MemAvailable" ? &avail : name == "MemFree" ? &free : nullptr;
        if (!figure)
            continue;
        auto rest = trim(line.substr(colon + 1));
        const bool inKilobytes = rest.size() > 2 && rest.substr(rest.size() - 2) == "kB";
        if (inKilobytes)
            rest.remove_suffix(2);
        auto value = leadingNumber(rest);
        // The bound is checked before the multiplication: 2^52 kB times 1024 is 2^62, which still
        // fits a signed 64-bit number. A line that fails it is skipped as if it were absent.
        if (!value || *value < 0 || *value > (std::int64_t(1) << 52))
            continue;
        if (inKilobytes)
            *value *= 1024;
        *figure = value;
    }
    if (!total || !avail)
        return std::nullopt;
    return MemoryStatus{*total, *avail, free.value_or(*avail)};
}

std::optional<std::int64_t> LinuxSystem::parseStatIdleTicks(std::string_view text)
{
    std::optional<std::int64_t> result;
    forEachLine(text, [&](std::string_view line) {
        // The blank after "cpu" keeps out the lines of single processors, "cpu0" and so on. Once a
        // result is there the remaining lines are passed over.
        if (result || line.substr(0, 4) != "cpu ")
            return;
        // user nice system idle [iowait ...]: iowait is absent on very old kernels.
        std::int64_t fields[5] = {};
        std::size_t read = 0;
        std::string_view rest = line.substr(4);
        while (read < 5) {
            const auto start = rest.find_first_not_of(' ');
            if (start == std::string_view::npos)
                break;
            rest.remove_prefix(start);
            const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), fields[read]);
            if (error != std::errc())
                break;
            rest.remove_prefix(std::size_t(end - rest.data()));
            ++read;
        }
        // Four fields are enough, with iowait then taken as 0. "cpu  10 0 5 900 40" gives 900 + 40
        // = 940; a line with fewer than four readable numbers gives no result.
        if (read >= 4)
            result = fields[3] + (read == 5 ? fields[4] : 0);
    });
    return result;
}

VersionRecord LinuxSystem::makeVersionRecord(std::string_view release, std::string_view osRelease)
{
    VersionRecord record;
    record.platformId = kPlatformLinux;
    std::uint32_t* const parts[] = {&record.majorVersion, &record.minorVersion, &record.buildNumber};
    // Reads up to three numbers joined by dots and stops at the first other character:
    // "6.1.0-18-amd64" gives 6, 1 and 0. With "6.8-rc1" the loop ends after 8, and the build
    // number keeps its initial value.
    for (auto* part : parts) {
        const auto [ptr, ec] = std::from_chars(release.data(), release.data() + release.size(), *part);
        if (ec != std::errc())
            break;
        release.remove_prefix(ptr - release.data());
        if (release.empty() || release.front() != '.')
            break;
        release.remove_prefix(1);
    }
    forEachLine(osRelease, [&](std::string_view line) {
        if (line.substr(0, 12) != "PRETTY_NAME=")
            return;
        auto value = trim(line.substr(12));
        // Quotes are taken off when the same one stands at both ends; the length check keeps a
        // lone quote from being counted as both.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        record.csdVersion = std::string(value.substr(0, VersionRecord::kCsdVersionMax));
    });
    return record;
}

// Takes the smaller of what the machine has available and what the control group still allows: 8
// GiB available with a headroom of 2 GiB gives 2 GiB. If one source cannot be read the other
// stands alone, and nullopt means that neither could.
std::optional<std::int64_t> LinuxSystem::obtainableMemory()
{
    std::optional<std::int64_t> result;
    if (const auto status = parseMeminfo(m_meminfo->read()))
        result = status->availPhys;
    if (const auto group = cgroupMemory(readFile((m_root + "/proc/self/cgroup").c_str()), m_root + "/sys/fs/cgroup"))
        result = result ? std::min(*result, group->headroom) : group->headroom;
    return result;
}

std::optional<std::int64_t> LinuxSystem::memoryLimit()
{
    const auto group = cgroupMemory(readFile((m_root + "/proc/self/cgroup").c_str()), m_root + "/sys/fs/cgroup");
    return group ? std::optional(group->limit) : std::nullopt;
}

// The usage is itself optional, so nullopt means either no group figures or a group whose usage is
// unknown.
std::optional<std::int64_t> LinuxSystem::memoryGroupUsage()
{
    const auto group = cgroupMemory(readFile((m_root + "/proc/self/cgroup").c_str()), m_root + "/sys/fs/cgroup");
    return group ? group->usage : std::nullopt;
}

// Reserves address space without setting swap aside (MAP_NORESERVE); pages get memory when first
// touched, so a non-null result does not prove that the memory is there. mmap refuses a length of
// 0 and reports failure as MAP_FAILED, not null, hence the two translations.
void* LinuxSystem::allocateBlock(std::size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED)
        return nullptr;
    return block;
}

// The size must be the one given to allocateBlock: munmap works on a range of addresses and keeps
// no record of the block.
void LinuxSystem::releaseBlock(void* block, std::size_t bytes)
{
    if (block)
        munmap(block, bytes);
}

MemoryStatus LinuxSystem::memoryStatus()
{
    return parseMeminfo(m_meminfo->read()).value_or(MemoryStatus{});
}

// CLOCK_BOOTTIME goes on counting while the machine is suspended, which CLOCK_MONOTONIC does not
// on Linux.
std::int64_t LinuxSystem::tickCount()
{
    return clockNanos(CLOCK_BOOTTIME) / kNanosPerMilli;
}

std::optional<VersionRecord> LinuxSystem::versionRecord()
{
    utsname names{};
    if (uname(&names) != 0)
        return std::nullopt;
    std::string osRelease = readFile("/etc/os-release");
    if (osRelease.empty())
        osRelease = readFile("/usr/lib/os-release");
    return makeVersionRecord(names.release, osRelease);
}

// Works on the calling thread. The offset is remembered so that a later setPriorityClass can apply
// it again: Highest in the High class is -10 + -2 = -12, and after a return to the normal class it
// is -2.
void LinuxSystem::setThreadPriority(ThreadPriority priority)
{
    const long tid = currentThreadId();
    const int offset = priority == ThreadPriority::Highest ? kHighestThreadOffset : 0;
    m_threadOffsets[tid] = offset;
    setpriority(PRIO_PROCESS, static_cast<id_t>(tid), m_classNice + offset);
}

void LinuxSystem::setPriorityClass(PriorityClass priorityClass)
{
    m_classNice = priorityClass == PriorityClass::High ? kHighClassNice : 0;
    // Linux keeps a nice value per thread: move every thread, each keeping its offset.
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return;
    while (const dirent* entry = readdir(tasks)) {
        long tid = 0;
        const std::string_view name(entry->d_name);
        const auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), tid);
        // The whole name must be a number, which leaves out the "." and ".." entries.
        if (ec != std::errc() || ptr != name.data() + name.size())
            continue;
        const auto offset = m_threadOffsets.find(tid);
        // A thread that never called setThreadPriority has no entry and gets the plain value of
        // the class.
        setpriority(PRIO_PROCESS, static_cast<id_t>(tid),
                    m_classNice + (offset == m_threadOffsets.end() ? 0 : offset->second));
    }
    closedir(tasks);
}

// Adds up single numbers and inclusive ranges: "0-3,8,10-11" is 4 + 1 + 2 = 7. One bad item or a
// reversed range rejects the whole list, so that a partial count is not taken for the real one.
std::optional<std::uint32_t> LinuxSystem::countCpuList(std::string_view list)
{
    const auto number = [](std::string_view text) -> std::optional<std::uint64_t> {
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    };
    std::string_view rest = trim(text::takeLine(list));
    // An empty list is no answer rather than zero processors; processorCount then turns to
    // sysconf.
    if (rest.empty())
        return std::nullopt;
    std::uint64_t count = 0;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
        const auto dash = item.find('-');
        const auto first = number(item.substr(0, dash));
        const auto last = dash == std::string_view::npos ? first : number(item.substr(dash + 1));
        if (!first || !last || *last < *first)
            return std::nullopt;
        count += *last - *first + 1;
        if (count > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(count);
}

ProcessorCount LinuxSystem::processorCount()
{
    // The kernel's list of online processors, kept open as the monitor reads it every second;
    // sysconf reads the same list, but where /sys is not mounted it counts another way.
    if (const auto listed = countCpuList(m_online->read()))
        return {true, *listed};
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    if (n < 1)
        return {};
    return {true, static_cast<std::uint32_t>(std::min<long>(n, std::numeric_limits<std::uint32_t>::max()))};
}

// Counts the processors the calling thread may run on, which affinity can make fewer than those
// online: a thread bound to 2 of 8 gets 2. The answer is at least 1 even when nothing can be read.
unsigned LinuxSystem::usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return unsigned(CPU_COUNT(&set));
    // More processors than a set holds, or no answer: every one that is online.
    const ProcessorCount online = processorCount();
    return online.ok ? online.processors : 1;
}

ProcessorTime LinuxSystem::idleTime()
{
    const auto ticks = parseStatIdleTicks(m_stat->read());
    static const long hz = sysconf(_SC_CLK_TCK);
    if (!ticks || hz <= 0)
        return {};
    // Converts clock ticks to units of 100 ns. At 100 ticks a second a tick is 100000 units, so
    // 940 ticks become 94000000, or 9.4 s. The sum covers all processors together.
    return {true, *ticks * (10000000 / hz)};
}

// Time since boot in the same 100 ns units as idleTime, but not multiplied by the number of
// processors; the two must be scaled before they are compared.
ProcessorTime LinuxSystem::systemTime()
{
    return {true, clockNanos(CLOCK_BOOTTIME) / kNanosPer100ns};
}

registry::Registry& LinuxSystem::registry()
{
    // Threads that arrive together wait for one creation. If it throws, the flag stays unset and
    // the next call tries again.
    std::call_once(m_registryMade, [this] { m_registry = registry::createNativeRegistry(); });
    return *m_registry;
}

std::optional<MemoryFigures> LinuxSystem::memoryFigures()
{
    const std::string text = readFile("/proc/meminfo");
    if (text.empty())
        return std::nullopt;
    return parseMemoryFigures(text);
}

namespace {

// The helper beside this program or in its libexec folder; pkexec unless already root.
ReclaimHelperClient::Setup helperSetup()
{
    char program[4096];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    const std::string programFile = length > 0 ? std::string(program, std::size_t(length)) : std::string();
    // readlink writes no terminator, so the name above is cut by the returned length. The root
    // check uses the effective user id.
    return {ReclaimHelperClient::findHelper(programFile, PELMAR_LIBEXEC_FROM_BIN), geteuid() == 0};
}

} // namespace

ReclaimRun LinuxSystem::reclaim(std::span<const ReclaimAction> actions)
{
    // Declared before the client that uses it, so that it is destroyed after it.
    ProcessLauncher launcher;
    ReclaimHelperClient client(launcher, helperSetup());
    return client.run(actions);
}

bool LinuxSystem::shutdownSettingInForce(ShutdownSetting setting)
{
    ProcessLauncher launcher;
    return LinuxShutdownSettings(LinuxShutdownSettings::environmentPlaces(), launcher, helperSetup()).inForce(setting);
}

std::vector<ShutdownResult> LinuxSystem::changeShutdownSettings(std::span<const ShutdownChange> changes)
{
    ProcessLauncher launcher;
    return LinuxShutdownSettings(LinuxShutdownSettings::environmentPlaces(), launcher, helperSetup()).change(changes);
}

// The launcher of a running reclaim is local to that call, so there is no member here through
// which to stop it.
void LinuxSystem::endReclaim()
{
    endRunningPrograms();
}

std::unique_ptr<System> createNativeSystem()
{
    return std::make_unique<LinuxSystem>();
}

} // namespace platform
