#pragma once

#include "platform/platform.h"

#include <map>
#include <memory>
#include <string_view>

class QLockFile;

namespace platform {

// What each figure is read from on Linux; the parsers are public so that the tests can
// feed them sample files instead of this machine's.
class LinuxPlatform final : public Platform {
public:
    LinuxPlatform();
    ~LinuxPlatform() override;

    MemoryStatus memoryStatus() override;
    std::optional<std::int64_t> obtainableMemory() override;
    void* allocateBlock(std::size_t bytes) override;
    void releaseBlock(void* block, std::size_t bytes) override;
    std::int64_t tickCount() override;
    std::optional<VersionRecord> versionRecord() override;
    std::string localHostName() override;
    std::string localHostAddress() override;
    std::string readSetting(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& defaultValue) override;
    void writeSetting(const std::string& application, const std::string& section,
                      const std::string& key, const std::string& value) override;
    bool acquireInstanceLock(const std::string& application) override;
    void setThreadPriority(ThreadPriority priority) override;
    void setPriorityClass(PriorityClass priorityClass) override;
    std::uint32_t sysColor(int index) override;
    void shellOpen(const std::string& target) override;
    bool canOpenFile(const std::string& path) override;
    ProcessorCount processorCount() override;
    ProcessorTime idleTime() override;
    ProcessorTime systemTime() override;

    // MemTotal and MemAvailable of a /proc/meminfo text, in bytes; nullopt when either
    // line is missing or unreadable.
    static std::optional<MemoryStatus> parseMeminfo(std::string_view text);
    // Idle + iowait of the aggregate "cpu" line of /proc/stat, in clock ticks.
    static std::optional<std::int64_t> parseStatIdleTicks(std::string_view text);
    // The cgroup of a /proc/self/cgroup text: the v2 path ("0::/path"), or the v1 path of
    // the memory controller; nullopt when there is none.
    struct CgroupPath {
        bool v2 = false;
        std::string path;
    };
    static std::optional<CgroupPath> parseCgroupPath(std::string_view procSelfCgroup);
    // A cgroup limit less its usage, from the texts of the limit and usage files ("max" or
    // a limit beyond the machine: no limit, nullopt). Never below 0.
    static std::optional<std::int64_t> cgroupHeadroom(std::string_view limitText, std::string_view usageText);
    // The version record of a kernel release ("6.1.0-18-amd64") and an os-release text.
    static VersionRecord makeVersionRecord(std::string_view release, std::string_view osRelease);

private:
    std::unique_ptr<QLockFile> m_instanceLock;
    int m_classNice = 0;
    std::map<long, int> m_threadOffsets; // thread id -> nice offset within the class
};

} // namespace platform
