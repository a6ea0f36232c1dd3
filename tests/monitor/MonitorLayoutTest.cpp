/*
 * Checks the arithmetic that places the monitor's two frames, and the usage box, label and graph
 * inside them, in twips. A geometry goes in with its new width and height, and the mode number
 * decides which frame is shown and how wide it is. The layout also reads what the geometry held
 * before, so the starting state is part of the input. The expected figures are exact in float,
 * which allows plain equality.
 */
#include "monitor/MonitorLayout.h"

#include <gtest/gtest.h>

namespace {

using monitorLayout::FrameGeometry;
using monitorLayout::MonitorGeometry;
using monitorLayout::TwipsRect;

// The default argument starts from the initial geometry; passing an earlier result shows what a
// second layout keeps from the first.
MonitorGeometry laidOut(float width, float height, std::int32_t showGraph,
                        MonitorGeometry g = monitorLayout::initialGeometry())
{
    g.width = width;
    g.height = height;
    monitorLayout::layOutFrames(g, showGraph);
    return g;
}

TEST(MonitorLayout, TheWorkedExampleSideBySide)
{
    // Half of 9600 less 30 gives frames 4770 wide. A quarter of that is 1192.5 for the usage box,
    // and 1260 - 180 - 255 - 60 leaves it 765 high.
    const MonitorGeometry g = laidOut(9600, 1260, 2);
    EXPECT_EQ(g.cpu.frame, (TwipsRect{0, 0, 4770, 1260}));
    EXPECT_EQ(g.mem.frame, (TwipsRect{4800, 0, 4770, 1260}));
    for (const FrameGeometry* f : {&g.cpu, &g.mem}) {
        EXPECT_TRUE(f->visible);
        EXPECT_EQ(f->usage, (TwipsRect{60, 180, 1192.5f, 765}));
        EXPECT_EQ(f->label, (TwipsRect{60, 945, 1192.5f, 255}));
        EXPECT_EQ(f->graph, (TwipsRect{1312.5f, 180, 3337.5f, 1020}));
    }
}

TEST(MonitorLayout, ProcessorOnlyHidesTheMemoryFrameButStillLaysOutItsInside)
{
    const MonitorGeometry g = laidOut(6000, 1500, 0);
    EXPECT_EQ(g.cpu.frame, (TwipsRect{0, 0, 6000, 1500}));
    EXPECT_TRUE(g.cpu.visible);
    EXPECT_FALSE(g.mem.visible);
    // The hidden frame keeps its initial left and width but takes the new height; a quarter of
    // 4785 gives the 1196.25 below.
    EXPECT_EQ(g.mem.frame, (TwipsRect{4800, 0, 4785, 1500}));
    EXPECT_EQ(g.mem.usage, (TwipsRect{60, 180, 1196.25f, 1005}));
    EXPECT_EQ(g.mem.graph, (TwipsRect{1316.25f, 180, 3348.75f, 1260}));
}

TEST(MonitorLayout, MemoryOnlyTakesTheWholeWidth)
{
    const MonitorGeometry g = laidOut(6000, 1260, 1);
    EXPECT_FALSE(g.cpu.visible);
    EXPECT_EQ(g.cpu.frame, (TwipsRect{0, 0, 4785, 1260}));
    EXPECT_TRUE(g.mem.visible);
    EXPECT_EQ(g.mem.frame, (TwipsRect{0, 0, 6000, 1260}));
}

TEST(MonitorLayout, AnUnknownModeKeepsTheFramesButLaysOutTheirInsides)
{
    const MonitorGeometry before = laidOut(6000, 1260, 1);
    const MonitorGeometry g = laidOut(8000, 2000, 5, before);
    EXPECT_FALSE(g.cpu.visible);
    EXPECT_TRUE(g.mem.visible);
    // Mode 5 leaves visibility, left and width as mode 1 set them, but the height still follows
    // the control.
    EXPECT_EQ(g.cpu.frame, (TwipsRect{0, 0, 4785, 2000}));
    EXPECT_EQ(g.mem.frame, (TwipsRect{0, 0, 6000, 2000}));
    EXPECT_EQ(g.mem.usage, (TwipsRect{60, 180, 1500, 1505}));
}

TEST(MonitorLayout, TheUsageBoxMakesRoomForTheLabelAsItWas)
{
    MonitorGeometry g = monitorLayout::initialGeometry();
    // The usage height is worked out from the label's old height, 1260 - 180 - 300 - 60 = 720,
    // before the label goes back to 255.
    g.cpu.label.height = 300;
    g = laidOut(9600, 1260, 2, g);
    EXPECT_EQ(g.cpu.usage.height, 720);
    EXPECT_EQ(g.cpu.label, (TwipsRect{60, 900, 1192.5f, 255}));
    EXPECT_EQ(g.cpu.graph.height, 975);
}

struct SizeCase {
    float width, height;
    float expectedWidth, expectedHeight;
    bool changed;
};

void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.width << " x " << c.height;
}

class MonitorMinimumSize : public testing::TestWithParam<SizeCase> {};

TEST_P(MonitorMinimumSize, IsFiveThousandByTwelveHundredSixtyTwips)
{
    const SizeCase& c = GetParam();
    float width = c.width;
    float height = c.height;
    // The two arguments are changed in place, and the result tells whether either of them grew.
    EXPECT_EQ(monitorLayout::enlargeToMinimum(width, height), c.changed);
    EXPECT_EQ(width, c.expectedWidth);
    EXPECT_EQ(height, c.expectedHeight);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MonitorMinimumSize,
                         testing::Values(SizeCase{4000, 1000, 5000, 1260, true},
                                         SizeCase{6000, 1000, 6000, 1260, true},
                                         SizeCase{4995, 2000, 5000, 2000, true},
                                         SizeCase{5000, 1260, 5000, 1260, false},
                                         SizeCase{9600, 3000, 9600, 3000, false}));

} // namespace
