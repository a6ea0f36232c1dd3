/*
 * Draws samples through mdMisc onto two recording surfaces and compares the recorded operations
 * with the expected ones, in order. A draw puts the bar on one surface; for a known selector it
 * also enters the sample in that selector's history and plots the history on the other surface.
 * The two histories are globals that outlive a test, so the fixture empties them around each case.
 * The last cases check the choice of sampler by platform and use no surface.
 */
#include "RecordingSurface.h"

#include "monitor/mdMisc.h"

#include "platform/fake/FakeSystem.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

constexpr std::uint32_t kGreen = 0x0006FF06;

// Has the same name as the array type, so the tests write mdMisc::History when they mean the
// array.
class History : public testing::Test {
protected:
    RecordingSurface usage;
    RecordingSurface graph;

    void SetUp() override
    {
        mdMisc::ClearCpuHistory();
        mdMisc::ClearMemHistory();
    }
    void TearDown() override { SetUp(); }

    // The records are emptied first, so the operations hold this draw alone; the histories are
    // not, so samples add up over the calls of one test.
    void draw(std::int32_t value, std::int32_t which)
    {
        usage.ops.clear();
        graph.ops.clear();
        mdMisc::DrawUsage(value, usage, graph, which, kGreen);
    }
};

TEST_F(History, FirstSampleRisesFromTheBottomEdgeAtTheLastSegment)
{
    draw(37, mdMisc::kCpuHistory);

    for (int i = 0; i < 99; ++i)
        EXPECT_EQ(mdMisc::CpuHistory[i], 0) << i;
    EXPECT_EQ(mdMisc::CpuHistory[99], 37);

    // One Scale, one Cls, then 99 lines to join 100 samples.
    ASSERT_EQ(graph.ops.size(), 2u + 99u);
    EXPECT_EQ(graph.ops[0], (SurfaceOp{SurfaceOp::Scale, 100, 100}));
    EXPECT_EQ(graph.ops[1], (SurfaceOp{SurfaceOp::Cls}));
    for (int i = 0; i < 98; ++i)
        EXPECT_EQ(graph.ops[2 + i], (SurfaceOp{SurfaceOp::Line, double(i), 100, double(i + 1), 100, kGreen}));
    // y grows downwards and is 100 minus the sample: the previous 0 lies at 100, the new 37 at 63.
    EXPECT_EQ(graph.ops.back(), (SurfaceOp{SurfaceOp::Line, 98, 100, 99, 63, kGreen}));
}

struct BarCase {
    // 105 minus the value, as in 105 - 37 = 68. It is a double because the lowest 32-bit value
    // gives 105 + 2147483648, too large for an int32.
    std::int32_t value;
    double top;
};

void PrintTo(const BarCase& c, std::ostream* os)
{
    *os << c.value;
}

class HistoryBar : public History, public testing::WithParamInterface<BarCase> {};

TEST_P(HistoryBar, StandsOnTheBottomMarginOneUnitInFromEachSide)
{
    draw(GetParam().value, mdMisc::kCpuHistory);
    EXPECT_EQ(usage.ops, (std::vector<SurfaceOp>{{SurfaceOp::Scale, 6, 110},
                                                 {SurfaceOp::Cls},
                                                 {SurfaceOp::Box, 1, GetParam().top, 5, 105, kGreen}}));
}

// 0: a flat line on the margin; 120: the top is above the box and cut off there; a load
// far outside 0..100 does not overflow.
INSTANTIATE_TEST_SUITE_P(Values, HistoryBar,
                         testing::Values(BarCase{37, 68}, BarCase{0, 105}, BarCase{100, 5}, BarCase{120, -15},
                                         BarCase{-1, 106}, BarCase{-2147483647 - 1, 2147483753.0}));

TEST_F(History, ValuesAboveAHundredAreKeptAsGiven)
{
    draw(120, mdMisc::kMemHistory);
    EXPECT_EQ(mdMisc::MemHistory[99], 120);
    // 100 - 120 = -20: the line is not cut to the scale either.
    EXPECT_EQ(graph.ops.back(), (SurfaceOp{SurfaceOp::Line, 98, 100, 99, -20, kGreen}));
}

TEST_F(History, KeepsTheLastHundredSamples)
{
    // After a hundred draws the first sample has moved from slot 99 down to slot 0, with nothing
    // lost yet.
    for (int v = 1; v <= 100; ++v)
        draw(v, mdMisc::kCpuHistory);
    EXPECT_EQ(mdMisc::CpuHistory[0], 1);
    EXPECT_EQ(mdMisc::CpuHistory[99], 100);

    draw(0, mdMisc::kCpuHistory);
    EXPECT_EQ(mdMisc::CpuHistory[0], 2);
    EXPECT_EQ(mdMisc::CpuHistory[98], 100);
    EXPECT_EQ(mdMisc::CpuHistory[99], 0);
    // Slots 0 and 1 now hold 2 and 3, so the first line runs from 100 - 2 = 98 to 100 - 3 = 97.
    EXPECT_EQ(graph.ops[2], (SurfaceOp{SurfaceOp::Line, 0, 98, 1, 97, kGreen}));
    EXPECT_EQ(graph.ops.back(), (SurfaceOp{SurfaceOp::Line, 98, 0, 99, 100, kGreen}));
}

TEST_F(History, EachSelectorFeedsItsOwnHistory)
{
    draw(40, mdMisc::kCpuHistory);
    draw(60, mdMisc::kMemHistory);
    EXPECT_EQ(mdMisc::CpuHistory[99], 40);
    // A draw that fed both histories would have moved the 40 to this slot.
    EXPECT_EQ(mdMisc::CpuHistory[98], 0);
    EXPECT_EQ(mdMisc::MemHistory[99], 60);
    EXPECT_EQ(mdMisc::MemHistory[98], 0);
}

TEST_F(History, AnUnknownSelectorDrawsOnlyTheBar)
{
    draw(40, mdMisc::kCpuHistory);
    // Copies from before the draw, to show that the unknown selector changes neither array.
    const mdMisc::History cpu = mdMisc::CpuHistory;
    const mdMisc::History mem = mdMisc::MemHistory;

    draw(55, 2);
    EXPECT_EQ(usage.ops.back(), (SurfaceOp{SurfaceOp::Box, 1, 50, 5, 105, kGreen}));
    // The scale is set whatever the selector is, but no Cls follows, so an earlier graph is not
    // wiped.
    EXPECT_EQ(graph.ops, (std::vector<SurfaceOp>{{SurfaceOp::Scale, 100, 100}}));
    EXPECT_EQ(mdMisc::CpuHistory, cpu);
    EXPECT_EQ(mdMisc::MemHistory, mem);
}

TEST_F(History, ShiftDropsTheOldestAndKeepsTheNewestInPlace)
{
    std::iota(mdMisc::MemHistory.begin(), mdMisc::MemHistory.end(), 0);
    mdMisc::ShiftMemHistory();
    for (int i = 0; i < 99; ++i)
        EXPECT_EQ(mdMisc::MemHistory[i], i + 1) << i;
    // The shift leaves the last slot as it was, so 99 now stands in slots 98 and 99 until a new
    // sample is written over the second.
    EXPECT_EQ(mdMisc::MemHistory[99], 99);
}

TEST_F(History, ClearingOneHistoryLeavesTheOther)
{
    for (int v = 1; v <= 5; ++v) {
        draw(v, mdMisc::kCpuHistory);
        draw(v * 10, mdMisc::kMemHistory);
    }
    mdMisc::ClearCpuHistory();
    EXPECT_EQ(mdMisc::CpuHistory, mdMisc::History{});
    EXPECT_EQ(mdMisc::MemHistory[99], 50);

    draw(7, mdMisc::kCpuHistory);
    // Were the old samples still there, the 5 drawn last would have moved here.
    EXPECT_EQ(mdMisc::CpuHistory[98], 0);
    EXPECT_EQ(mdMisc::CpuHistory[99], 7);
}

struct VersionCase {
    const char* name;
    std::optional<std::uint32_t> platformId; // nullopt: the version cannot be read
    bool nt;
};

void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << c.name;
}

class IsWindowsNT : public testing::TestWithParam<VersionCase> {};

TEST_P(IsWindowsNT, IsTrueWhereTheNtSamplerIsTheOneToUse)
{
    platform::FakeSystem fake;
    if (GetParam().platformId)
        fake.version->platformId = *GetParam().platformId;
    else
        fake.version.reset();
    EXPECT_EQ(mdMisc::IsWindowsNT(fake), GetParam().nt);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, IsWindowsNT,
    testing::Values(VersionCase{"WindowsNT", platform::kPlatformWin32NT, true},
                    VersionCase{"Linux", platform::kPlatformLinux, true},
                    VersionCase{"Windows9x", platform::kPlatformWin32Windows, false},
                    VersionCase{"Win32s", platform::kPlatformWin32s, false},
                    VersionCase{"VersionUnreadable", std::nullopt, false}),
    [](const testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

} // namespace
