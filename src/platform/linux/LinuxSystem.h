#pragma once

#include "platform/System.h"
#include "platform/registry/Registry.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

class ProcFile;

// What each figure is read from on Linux; the parsers are public so that the tests can
// feed them sample files instead of this machine's.
class LinuxSystem final : public System {
public:
    // `root` is the folder where /proc and /sys are found: empty for this machine's own; the
    // tests give a fixture tree.
    explicit LinuxSystem(std::string root = {});
    ~LinuxSystem() override;
    LinuxSystem(const LinuxSystem&) = delete;
    LinuxSystem& operator=(const LinuxSystem&) = delete;

    MemoryStatus memoryStatus() override;
    std::optional<std::int64_t> obtainableMemory() override;
    std::optional<std::int64_t> memoryLimit() override;
    std::optional<std::int64_t> memoryGroupUsage() override;
    void* allocateBlock(std::size_t bytes) override;
    void releaseBlock(void* block, std::size_t bytes) override;
    std::int64_t tickCount() override;
    std::optional<VersionRecord> versionRecord() override;
    void setThreadPriority(ThreadPriority priority) override;
    void setPriorityClass(PriorityClass priorityClass) override;
    ProcessorCount processorCount() override;
    unsigned usableProcessors() override;
    ProcessorTime idleTime() override;
    ProcessorTime systemTime() override;
    // The hive files, placed as the environment says when first asked for.
    registry::Registry& registry() override;
    const ReclaimOptions& reclaimOptions() override { return kReclaimOptions; }
    std::optional<MemoryFigures> memoryFigures() override;
    // Through the helper beside the program (a build) or in its libexec folder (installed).
    ReclaimRun reclaim(std::span<const ReclaimAction> actions) override;
    void endReclaim() override;
    const ShutdownOptions& shutdownOptions() override { return kLinuxShutdownOptions; }
    // LinuxShutdownSettings over this machine, the helper found as for reclaim().
    bool shutdownSettingInForce(ShutdownSetting setting) override;
    std::vector<ShutdownResult> changeShutdownSettings(std::span<const ShutdownChange> changes) override;

    // MemTotal, MemAvailable and MemFree of a /proc/meminfo text, in bytes; nullopt when
    // either of the first two is missing or unreadable (MemFree then is MemAvailable).
    static std::optional<MemoryStatus> parseMeminfo(std::string_view text);
    // The number of processors in a kernel CPU list ("0-3,8,10-11" as in
    // /sys/devices/system/cpu/online), however many; nullopt when it does not parse.
    static std::optional<std::uint32_t> countCpuList(std::string_view list);
    // Idle + iowait of the aggregate "cpu" line of /proc/stat, in clock ticks.
    static std::optional<std::int64_t> parseStatIdleTicks(std::string_view text);
    // The version record of a kernel release ("6.1.0-18-amd64") and an os-release text.
    static VersionRecord makeVersionRecord(std::string_view release, std::string_view osRelease);

private:
    std::string m_root;
    std::unique_ptr<ProcFile> m_meminfo, m_stat, m_online;
    int m_classNice = 0;
    std::map<long, int> m_threadOffsets; // thread id -> nice offset within the class
    std::once_flag m_registryMade;
    std::unique_ptr<registry::Registry> m_registry;
};

} // namespace platform
