// The monitor's figures against this machine: the processor load while busy threads hold
// k of the N processors, and the free memory against /proc/meminfo. Other work on the
// machine adds to the load, so the load is checked against what was measured alongside
// it, and against 100 k / N when the machine was otherwise quiet.
#include "monitor/MemoryPercent.h"
#include "monitor/clsCPUUsageNT.h"

#include "platform/ScopedInstance.h"
#include "platform/System.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>
#include <time.h>

namespace {

constexpr auto kWarmUp = std::chrono::milliseconds(200);
constexpr auto kInterval = std::chrono::milliseconds(1000);
// Points of load: jiffies are counted per processor in 10 ms steps, and the two readings
// of each end of the interval are a few microseconds apart.
constexpr double kSameIntervalTolerance = 3;
constexpr double kExpectedLoadTolerance = 4;
constexpr double kQuietMachine = 3; // load of other work, in points, below which 100 k / N must hold

struct StatTimes {
    long long busy = 0;
    long long total = 0;
};

// Busy and total jiffies of all processors (idle and iowait are the idle part).
StatTimes readStat()
{
    std::ifstream in("/proc/stat");
    std::string cpu;
    long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
    in >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal;
    const long long busy = user + nice + system + irq + softirq + steal;
    return {busy, busy + idle + iowait};
}

double seconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

int usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

struct Measure {
    int load = 0;         // clsCPUUsageNT over the interval
    double statBusy = 0;  // /proc/stat busy share over the same interval, percent
    double ownShare = 0;  // this process's processor time over N processors, percent
};

Measure measureWithBusyThreads(int k)
{
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < k; ++i)
        threads.emplace_back([&stop] {
            volatile unsigned long spin = 0;
            while (!stop.load(std::memory_order_relaxed))
                spin = spin + 1;
        });
    std::this_thread::sleep_for(kWarmUp);

    const int n = int(platform::System::instance().processorCount().processors);
    clsCPUUsageNT sampler;
    sampler.Initialize();
    const StatTimes stat0 = readStat();
    const double cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall0 = seconds(CLOCK_MONOTONIC);
    std::this_thread::sleep_for(kInterval);
    Measure m;
    m.load = sampler.Query();
    const StatTimes stat1 = readStat();
    const double cpu1 = seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall1 = seconds(CLOCK_MONOTONIC);

    stop = true;
    for (std::thread& t : threads)
        t.join();
    m.statBusy = 100.0 * double(stat1.busy - stat0.busy) / double(stat1.total - stat0.total);
    m.ownShare = 100.0 * (cpu1 - cpu0) / (double(n) * (wall1 - wall0));
    return m;
}

class AgainstTheMachine : public testing::Test {
protected:
    const std::unique_ptr<platform::System> native = platform::createNativeSystem();
    const platform::ScopedSystem scope{*native};
};

TEST_F(AgainstTheMachine, TheProcessorLoadOfKBusyThreadsIsAboutAHundredKOverN)
{
    const int n = int(native->processorCount().processors);
    ASSERT_GE(n, 1);
    const int usable = std::min(n, usableProcessors());
    std::vector<int> loads{(usable + 1) / 2};
    if (usable > 1)
        loads.push_back(usable);

    for (const int k : loads) {
        const Measure m = measureWithBusyThreads(k);
        const double expected = 100.0 * k / n;
        const double otherWork = m.statBusy - m.ownShare;
        std::ostringstream figures;
        figures << "k=" << k << " N=" << n << " load=" << m.load << " expected=" << expected
                << " /proc/stat=" << m.statBusy << " own=" << m.ownShare << " other=" << otherWork;
        RecordProperty("k" + std::to_string(k), figures.str());
        std::cout << figures.str() << std::endl;

        EXPECT_NEAR(m.load, m.statBusy, kSameIntervalTolerance) << figures.str();
        EXPECT_GE(m.load, m.ownShare - kSameIntervalTolerance) << figures.str();
        if (otherWork < kQuietMachine && m.ownShare > expected - kQuietMachine)
            EXPECT_NEAR(m.load, expected, kExpectedLoadTolerance) << figures.str();
        else
            std::cout << "  the machine was busy with other work: 100 k / N not checked" << std::endl;
    }
}

TEST_F(AgainstTheMachine, TheFreeMemoryPercentageMatchesProcMeminfo)
{
    const auto percent = freeMemoryPercent(native->memoryStatus());
    std::ifstream in("/proc/meminfo");
    std::string line;
    double total = 0;
    double available = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        double kb = 0;
        fields >> key >> kb;
        if (key == "MemTotal:")
            total = kb;
        else if (key == "MemAvailable:")
            available = kb;
    }
    ASSERT_TRUE(percent.has_value());
    ASSERT_GT(total, 0);
    // Read a moment apart: the machine may have moved by a fraction of a point.
    EXPECT_NEAR(*percent, 100.0 * available / total, 1.0);
}

} // namespace
