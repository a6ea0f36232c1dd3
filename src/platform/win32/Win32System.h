#pragma once

#include "platform/System.h"
#include "platform/registry/Registry.h"
#include "platform/win32/Win32Reclaim.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

// What differs per system, on Windows: the kernel32 and ntdll calls themselves. Figures are
// 64-bit as on Linux (GlobalMemoryStatusEx, GetTickCount64). Windows counts its standby
// pages as available and tells no free figure apart: the free memory is the available.
class Win32System final : public System {
public:
    // The advanced actions through `reclaim`: the helper beside the program unless a test
    // names another.
    explicit Win32System(win32::Win32Reclaim::Options reclaim = win32::Win32Reclaim::besideProgram());

    MemoryStatus memoryStatus() override;
    // The available physical memory: a commit Windows cannot back is refused by
    // VirtualAlloc, so no cgroup-like cap is needed for safety.
    std::optional<std::int64_t> obtainableMemory() override;
    // None: Windows has no memory groups of the cgroup kind, and a job's memory limit is
    // one on commit, which VirtualAlloc enforces by refusing the block.
    std::optional<std::int64_t> memoryLimit() override;
    std::optional<std::int64_t> memoryGroupUsage() override;
    void* allocateBlock(std::size_t bytes) override;
    void releaseBlock(void* block, std::size_t bytes) override;
    std::int64_t tickCount() override;
    std::optional<VersionRecord> versionRecord() override;
    void setThreadPriority(ThreadPriority priority) override;
    void setPriorityClass(PriorityClass priorityClass) override;
    ProcessorCount processorCount() override;
    // The processors of the process's affinity mask (its processor group).
    unsigned usableProcessors() override;
    ProcessorTime idleTime() override;
    ProcessorTime systemTime() override;
    // advapi32, made when first asked for.
    registry::Registry& registry() override;
    // The Windows table of the advanced window's boxes (Win32Reclaim.h).
    const ReclaimOptions& reclaimOptions() override { return kWindowsReclaimOptions; }
    // The available physical memory only: Windows tells no cache figures apart.
    std::optional<MemoryFigures> memoryFigures() override;
    ReclaimRun reclaim(std::span<const ReclaimAction> actions) override;
    void endReclaim() override {}
    // The Boost panel writes its registry rows here (tweaks/ShutdownTweaks): no setting of
    // the table is anything but a registry row.
    const ShutdownOptions& shutdownOptions() override { return kRegistryShutdownOptions; }
    bool shutdownSettingInForce(ShutdownSetting) override { return false; }
    std::vector<ShutdownResult> changeShutdownSettings(std::span<const ShutdownChange> changes) override;

    // GetVersionExA reports 6.2 to a program without a compatibility manifest from Windows
    // 8.1 on; RtlGetVersion does not. The record keeps GetVersionExA's platform and
    // service-pack text and takes the real numbers where they are known.
    static VersionRecord correctedVersion(VersionRecord reported, std::optional<VersionRecord> real);

private:
    win32::Win32Reclaim m_reclaim;
    std::once_flag m_registryMade;
    std::unique_ptr<registry::Registry> m_registry;
};

} // namespace platform
