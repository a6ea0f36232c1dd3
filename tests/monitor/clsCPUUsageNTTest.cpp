#include "platform/fake/FakeSystem.h"

#include "monitor/clsCPUUsageNT.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kTicksPerMs = 10000; // 100-ns ticks in a millisecond

// Readings at the start of every case: a machine up for a while.
constexpr std::int64_t kIdle0 = 123456789;
constexpr std::int64_t kClock0 = 987654321;

class NtSampler : public testing::Test {
protected:
    platform::FakeSystem platform;
    platform::ScopedSystem scope{platform};
    clsCPUUsageNT sampler;

    void readingsAt(std::int64_t idle, std::int64_t clock)
    {
        platform.idle = {true, idle};
        platform.clock = {true, clock};
    }
    // Initialize at the start readings, then one Query after `idleTicks` of idle time
    // over `elapsedTicks`.
    std::int32_t loadAfter(std::uint32_t processors, std::int64_t idleTicks, std::int64_t elapsedTicks)
    {
        platform.processors = {true, processors};
        readingsAt(kIdle0, kClock0);
        sampler.Initialize();
        readingsAt(kIdle0 + idleTicks, kClock0 + elapsedTicks);
        return sampler.Query();
    }
};

struct LoadCase {
    const char* name;
    std::uint32_t processors;
    std::int64_t idleTicks;
    std::int64_t elapsedTicks;
    std::int32_t load;
};

void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

class NtSamplerLoad : public NtSampler, public testing::WithParamInterface<LoadCase> {};

TEST_P(NtSamplerLoad, ComputesTheLoadFromTheIdleShare)
{
    const LoadCase& c = GetParam();
    EXPECT_EQ(loadAfter(c.processors, c.idleTicks, c.elapsedTicks), c.load);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NtSamplerLoad,
    testing::Values(
        LoadCase{"TwoProcessorsHalfIdle", 2, 1500 * kTicksPerMs, 1000 * kTicksPerMs, 25},
        LoadCase{"HalfRoundsUp", 1, 125 * kTicksPerMs, 1000 * kTicksPerMs, 88},
        LoadCase{"RatioRoundedToFourDecimals", 1, 2000 * kTicksPerMs, 3000 * kTicksPerMs, 33},
        // 0.1250499 becomes 0.1250 first: 88, where the unrounded ratio would give 87.
        LoadCase{"RatioRoundedBeforeTheLoad", 1, 1250499, 1000 * kTicksPerMs, 88},
        LoadCase{"NoIdleTimeIsFullLoad", 4, 0, 1000 * kTicksPerMs, 100},
        LoadCase{"FullyIdle", 4, 4000 * kTicksPerMs, 1000 * kTicksPerMs, 0},
        LoadCase{"IdleAboveTheProcessorsGivesANegativeLoad", 2, 2030 * kTicksPerMs, 1000 * kTicksPerMs, -1},
        LoadCase{"ZeroElapsedAndZeroIdle", 1, 0, 0, 100},
        // No division: the ratio is the idle difference itself, 0.5 ms.
        LoadCase{"ZeroElapsedTakesTheIdleDifference", 1, 5000, 0, 50}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(NtSampler, EachQueryMeasuresFromThePreviousSuccessfulOne)
{
    EXPECT_EQ(loadAfter(1, 500 * kTicksPerMs, 1000 * kTicksPerMs), 50);
    readingsAt(kIdle0 + 500 * kTicksPerMs + 900 * kTicksPerMs, kClock0 + 2000 * kTicksPerMs);
    EXPECT_EQ(sampler.Query(), 10);
}

struct FailureCase {
    const char* name;
    bool countOk, clockOk, idleOk;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class NtSamplerFailure : public NtSampler, public testing::WithParamInterface<FailureCase> {};

TEST_P(NtSamplerFailure, StopsAtTheFailingReadingAndKeepsThePreviousOnes)
{
    const FailureCase& c = GetParam();
    platform.processors = {true, 1};
    readingsAt(kIdle0, kClock0);
    sampler.Initialize();

    readingsAt(kIdle0 + 300 * kTicksPerMs, kClock0 + 1000 * kTicksPerMs);
    platform.processors.ok = c.countOk;
    platform.clock.ok = c.clockOk;
    platform.idle.ok = c.idleOk;
    EXPECT_EQ(sampler.Query(), -1);

    // The next success measures over both intervals, from the readings of Initialize.
    readingsAt(kIdle0 + 1000 * kTicksPerMs, kClock0 + 2000 * kTicksPerMs);
    platform.processors.ok = platform.clock.ok = platform.idle.ok = true;
    EXPECT_EQ(sampler.Query(), 50);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, NtSamplerFailure,
    testing::Values(FailureCase{"ProcessorCount", false, true, true},
                    FailureCase{"SystemTime", true, false, true},
                    FailureCase{"IdleTime", true, true, false}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(NtSampler, ZeroProcessorsIsAFailedReadingNotADivisionByZero)
{
    EXPECT_EQ(loadAfter(0, 500 * kTicksPerMs, 1000 * kTicksPerMs), -1);
}

TEST_F(NtSampler, AfterAFailedInitializeTheFirstQueryMeasuresFromZero)
{
    platform.clock.ok = false;
    sampler.Initialize();

    // A Windows-like absolute clock dwarfs the idle time: the ratio rounds to 0.
    readingsAt(3600000 * kTicksPerMs, 130000000000000000);
    EXPECT_EQ(sampler.Query(), 100);
}

TEST_F(NtSampler, AFailedIdleReadingInInitializeKeepsTheReadingsAtZero)
{
    readingsAt(kIdle0, kClock0);
    platform.idle.ok = false;
    sampler.Initialize();
    // From zero: 1000 ms idle over a clock of 2000 ms on one processor.
    readingsAt(1000 * kTicksPerMs, 2000 * kTicksPerMs);
    EXPECT_EQ(sampler.Query(), 50);
}

TEST_F(NtSampler, AnUnmeasurableIntervalIsAFailureThatKeepsThePreviousReadings)
{
    // A ratio of 10^16 does not fit the fixed-point type.
    EXPECT_EQ(loadAfter(1, 10000000000000000, 1), -1);
    readingsAt(kIdle0 + 250 * kTicksPerMs, kClock0 + 1000 * kTicksPerMs);
    EXPECT_EQ(sampler.Query(), 75);
}

} // namespace
