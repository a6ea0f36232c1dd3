/*
 * Runs the sampler against a fake counter source that logs each open, read and close, so the tests
 * can compare both the figures returned and the exact order of the key accesses. The fixture gives
 * the start key the value 7 and the data key 55, so a result tells which of the two it came from.
 * Initialize has to come first, since it starts the statistic and opens the key that Query then
 * reads; Terminate closes that key and stops the statistic.
 */
#include "FakeCounterSource.h"

#include "monitor/clsCPUUsage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Log = std::vector<std::string>;

class KernelCounterSampler : public testing::Test {
protected:
    // Declared before the sampler and so destroyed after it, because the fake owned by the sampler
    // keeps this address.
    Log log;
    FakeCounterSource* source = nullptr; // owned by the sampler
    std::unique_ptr<clsCPUUsage> sampler;

    void SetUp() override
    {
        auto fake = std::make_unique<FakeCounterSource>();
        fake->log = &log;
        fake->values["PerfStats\\StartStat"] = 7;
        fake->values["PerfStats\\StatData"] = 0x00000037;
        source = fake.get();
        sampler = std::make_unique<clsCPUUsage>(std::move(fake));
    }
};

TEST_F(KernelCounterSampler, StartsTheStatisticThenKeepsTheDataKeyOpen)
{
    sampler->Initialize();
    // The fake numbers its handles from 1, and a refused open is logged as 0.
    EXPECT_EQ(log, (Log{"open PerfStats\\StartStat all -> 1", "read 1 KERNEL\\CPUUsage", "close 1",
                        "open PerfStats\\StatData read -> 2"}));
    log.clear();
    EXPECT_EQ(sampler->Query(), 55);
    EXPECT_EQ(log, (Log{"read 2 KERNEL\\CPUUsage"}));
}

TEST_F(KernelCounterSampler, KeepsTheLowOrderByteOfTheValue)
{
    // Only 0x37, which is 55, may come through; the upper bytes 0x123456 are dropped.
    source->values["PerfStats\\StatData"] = 0x12345637;
    sampler->Initialize();
    EXPECT_EQ(sampler->Query(), 0x37);
}

TEST_F(KernelCounterSampler, AFailedReadReturnsThePreviousFigure)
{
    sampler->Initialize();
    EXPECT_EQ(sampler->Query(), 55);
    // Set while reads fail, so 80 may appear only with the first read that succeeds.
    source->values["PerfStats\\StatData"] = 80;
    source->readsFail = true;
    EXPECT_EQ(sampler->Query(), 55);
    source->readsFail = false;
    EXPECT_EQ(sampler->Query(), 80);
}

TEST_F(KernelCounterSampler, WithoutTheStartKeyEveryQueryReturnsZero)
{
    source->refused["PerfStats\\StartStat"] = true;
    sampler->Initialize();
    EXPECT_EQ(log, (Log{"open PerfStats\\StartStat all -> 0"}));
    EXPECT_EQ(sampler->Query(), 0);
    EXPECT_EQ(sampler->Query(), 0);
}

TEST_F(KernelCounterSampler, WithoutTheDataKeyEveryQueryReturnsTheStartFigure)
{
    source->refused["PerfStats\\StatData"] = true;
    sampler->Initialize();
    // Initialize read 7 from the start key, and no later read replaces it.
    EXPECT_EQ(sampler->Query(), 7);
    EXPECT_EQ(sampler->Query(), 7);
}

TEST_F(KernelCounterSampler, TerminateClosesTheDataKeyAndStopsTheStatistic)
{
    sampler->Initialize();
    log.clear();
    sampler->Terminate();
    EXPECT_EQ(log, (Log{"close 2", "open PerfStats\\StopStat all -> 3", "read 3 KERNEL\\CPUUsage", "close 3"}));
}

TEST_F(KernelCounterSampler, TerminateWithoutTheStopKeyLeavesTheStatisticRunning)
{
    source->refused["PerfStats\\StopStat"] = true;
    sampler->Initialize();
    log.clear();
    sampler->Terminate();
    EXPECT_EQ(log, (Log{"close 2", "open PerfStats\\StopStat all -> 0"}));
}

TEST(AbsentKernelCounter, ASamplerWithoutSourceReadsZero)
{
    clsCPUUsage sampler;
    sampler.Initialize();
    EXPECT_EQ(sampler.Query(), 0);
    sampler.Terminate();
    EXPECT_EQ(sampler.Query(), 0);
}

} // namespace
