#pragma once

#include "platform/ScopedInstance.h"
#include "platform/System.h"
#include "platform/registry/fake/InMemoryRegistry.h"

#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <new>
#include <vector>

namespace platform {

// A system whose every figure a test sets by hand, and which records what the program
// asked of it. Install it with ScopedSystem for the length of a test.
class FakeSystem : public System {
public:
    MemoryStatus memory{536334336, 200000000};
    std::optional<std::int64_t> obtainable = std::int64_t(4) << 30;
    std::optional<std::int64_t> groupLimit;
    std::optional<std::int64_t> groupUsage;
    unsigned usable = 1;
    std::int64_t ticks = 0;
    std::optional<VersionRecord> version = VersionRecord{5, 1, 2600, kPlatformWin32NT, "Service Pack 2"};
    ProcessorCount processors{true, 1};
    ProcessorTime idle{true, 0};
    ProcessorTime clock{true, 0};

    registry::InMemoryRegistry hives;
    registry::Registry* registryInUse = &hives; // another registry a test puts in its place

    std::vector<ThreadPriority> threadPriorities;
    std::vector<PriorityClass> priorityClasses;
    int memoryStatusCalls = 0;
    std::optional<MemoryFigures> figures = MemoryFigures{};
    // The boxes' actions of the system the test plays: Linux's unless it says otherwise.
    const ReclaimOptions* options = &kReclaimOptions;
    // What reclaim() answers; a run that is Ran gets one Done result per action asked when
    // it holds none.
    ReclaimRun reclaimAnswer;

    // The action lists reclaim() was given, in order; read them once the call has ended.
    std::vector<std::vector<ReclaimAction>> reclaimCalls() const
    {
        std::lock_guard lock(m_reclaimMutex);
        return m_reclaimCalls;
    }

    MemoryStatus memoryStatus() override { ++memoryStatusCalls; return memory; }
    std::optional<std::int64_t> obtainableMemory() override { return obtainable; }
    std::optional<std::int64_t> memoryLimit() override { return groupLimit; }
    std::optional<std::int64_t> memoryGroupUsage() override { return groupUsage; }
    // Blocks above this are refused as a real system refuses what it cannot give; the
    // sanitizers' allocator would end the process instead of returning nothing.
    std::size_t largestBlock = std::size_t(1) << 36;
    void* allocateBlock(std::size_t bytes) override
    {
        return bytes == 0 || bytes > largestBlock ? nullptr : ::operator new(bytes, std::nothrow);
    }
    void releaseBlock(void* block, std::size_t) override { ::operator delete(block); }
    std::int64_t tickCount() override { return ticks; }
    std::optional<VersionRecord> versionRecord() override { return version; }
    void setThreadPriority(ThreadPriority p) override { threadPriorities.push_back(p); }
    void setPriorityClass(PriorityClass c) override { priorityClasses.push_back(c); }
    ProcessorCount processorCount() override { return processors; }
    unsigned usableProcessors() override { return usable; }
    ProcessorTime idleTime() override { return idle; }
    ProcessorTime systemTime() override { return clock; }
    registry::Registry& registry() override { return *registryInUse; }
    const ReclaimOptions& reclaimOptions() override { return *options; }
    std::optional<MemoryFigures> memoryFigures() override { return figures; }
    std::atomic<int> endReclaimCalls{0};
    void endReclaim() override { ++endReclaimCalls; }
    ReclaimRun reclaim(std::span<const ReclaimAction> actions) override
    {
        std::lock_guard lock(m_reclaimMutex);
        m_reclaimCalls.emplace_back(actions.begin(), actions.end());
        ReclaimRun run = reclaimAnswer;
        if (run.status == ReclaimRun::Status::Ran && run.results.empty())
            for (const ReclaimAction action : actions)
                run.results.push_back({action, ReclaimResult::Outcome::Done, 0, {}, {}, {}});
        return run;
    }

    // The Boost panel's table of the system the test plays: Windows's registry rows unless
    // it says otherwise.
    const ShutdownOptions* shutdown = &kRegistryShutdownOptions;
    std::set<ShutdownSetting> inForce;
    // What changeShutdownSettings() answers for a setting; not listed: Set or Removed as asked.
    std::map<ShutdownSetting, ShutdownResult> shutdownAnswers;
    // While valid, changeShutdownSettings() waits for it, as for a password not typed yet.
    std::shared_future<void> shutdownGate;

    std::vector<std::vector<ShutdownChange>> shutdownCalls() const
    {
        std::lock_guard lock(m_reclaimMutex);
        return m_shutdownCalls;
    }

    const ShutdownOptions& shutdownOptions() override { return *shutdown; }
    bool shutdownSettingInForce(ShutdownSetting setting) override { return inForce.contains(setting); }
    std::vector<ShutdownResult> changeShutdownSettings(std::span<const ShutdownChange> changes) override
    {
        if (shutdownGate.valid())
            shutdownGate.wait();
        std::lock_guard lock(m_reclaimMutex);
        m_shutdownCalls.emplace_back(changes.begin(), changes.end());
        std::vector<ShutdownResult> results;
        for (const ShutdownChange& change : changes) {
            const auto answer = shutdownAnswers.find(change.setting);
            results.push_back(answer != shutdownAnswers.end()
                                  ? answer->second
                                  : ShutdownResult{change.setting, change.on ? ShutdownResult::Outcome::Set
                                                                             : ShutdownResult::Outcome::Removed});
        }
        return results;
    }

private:
    mutable std::mutex m_reclaimMutex;
    std::vector<std::vector<ReclaimAction>> m_reclaimCalls;
    std::vector<std::vector<ShutdownChange>> m_shutdownCalls;
};

} // namespace platform
