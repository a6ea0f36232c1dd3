// The monitor control's behaviour against a recording view: the properties and their
// notices, the saved instance, the layout, the refresh tick with its failure paths, and the
// texts of the language in force.
#include "MonitorMachine.h"
#include "RecordingMonitorView.h"

#include "monitor/MonitorPresenter.h"
#include "monitor/mdMisc.h"

#include "lang/ProfileDocument.h"
#include "lang/RunTimeTexts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using monitor::Figure;
using monitor::FramePlacement;
using monitor::PixelRect;

constexpr std::uint32_t kRed = 0x000000FF;

// The processor sampler reads the installed system; the presenter is given the same.
class MonitorPresenterTest : public testing::Test, protected MonitorMachine {
protected:
    // Declared before the presenter, which draws on it and must be destroyed first.
    RecordingMonitorView view;
    std::unique_ptr<monitor::MonitorPresenter> presenter;

    void SetUp() override
    {
        presenter = std::make_unique<monitor::MonitorPresenter>(view, fake);
        presenter->load();
    }
    void TearDown() override
    {
        // The presenter goes before the texts are reset; the texts are shared by the process, so a
        // language loaded here would reach the next test.
        presenter.reset();
        lang::resetTexts();
    }
    // Forgets the recorded drawing operations but leaves the percent, level and placement, so that
    // a later empty list means the next tick drew nothing.
    void clearDrawing()
    {
        for (auto* figure : {&view.cpu, &view.mem}) {
            figure->usage.ops.clear();
            figure->graph.ops.clear();
        }
    }
};

TEST_F(MonitorPresenterTest, CreationRaisesThePrioritiesAndTellsTheViewNothingBeforeTheLoad)
{
    EXPECT_EQ(fake.threadPriorities, (std::vector{platform::ThreadPriority::Highest}));
    EXPECT_EQ(fake.priorityClasses, (std::vector{platform::PriorityClass::High}));

    // This one is made but not loaded, so its view keeps its blank state. The priorities were
    // checked first, since both presenters share the fake system.
    RecordingMonitorView other;
    monitor::MonitorPresenter made(other, fake);
    EXPECT_EQ(other.cpu.title, "");
    EXPECT_EQ(other.cpu.placement, FramePlacement{});
    EXPECT_FALSE(made.Enabled());
    EXPECT_EQ(made.ShowGraph(), 0);
    EXPECT_EQ(made.ColorGraph(), 0u);
}

TEST_F(MonitorPresenterTest, TheLoadShowsTheChildrenAsCreated)
{
    EXPECT_EQ(view.controlBackColor, 0x8000000Fu);
    EXPECT_EQ(view.frameBackColor, 0x0080C0FFu);
    EXPECT_EQ(view.frameForeColor, 0x00FF0000u);
    EXPECT_EQ(view.boxBackColor, kWindowText);
    EXPECT_EQ(view.labelForeColor, 0x0000C000u);
    EXPECT_EQ(view.cpu.title, " CPU utilisé : ");
    EXPECT_EQ(view.cpu.usageName, "CPU utilisé");
    EXPECT_EQ(view.mem.title, " Mémoire physique libre : ");
    EXPECT_EQ(view.mem.graphName, "Historique de la mémoire physique libre");
    EXPECT_EQ(view.cpu.percent, "0%");
    EXPECT_EQ(view.mem.percent, "0%");
    EXPECT_EQ(view.mem.placement.frame, (PixelRect{320, 0, 319, 81}));
    EXPECT_EQ(view.cpu.placement.graph, (PixelRect{74, 12, 241, 65}));
    EXPECT_TRUE(view.notices.empty());
}

// One colour property: how to write and read it and where the view shows it. The name is also the
// notice expected and the suffix of the test's name.
struct WriteCase {
    const char* name;
    std::function<void(monitor::MonitorPresenter&)> write;
    std::function<std::uint32_t(const monitor::MonitorPresenter&)> read;
    std::function<std::uint32_t(const RecordingMonitorView&)> shown; // nullptr: the next tick shows it
};

// GoogleTest finds this by its name; without it a failing case would be printed as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class MonitorPresenterWrite : public MonitorPresenterTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(MonitorPresenterWrite, IsHeldShownAndNotifiedOnceByItsOwnName)
{
    // The colour differs from those shown at load, so finding it proves that the write arrived.
    GetParam().write(*presenter);
    EXPECT_EQ(GetParam().read(*presenter), 0x00123456u);
    // An empty function tests false: ColorGraph has nothing in the view to check until a tick
    // draws.
    if (GetParam().shown)
        EXPECT_EQ(GetParam().shown(view), 0x00123456u);
    EXPECT_EQ(view.notices, std::vector<std::string>{GetParam().name});
}

INSTANTIATE_TEST_SUITE_P(
    Colors, MonitorPresenterWrite,
    testing::Values(
        WriteCase{"ForeColor", [](auto& p) { p.setForeColor(0x00123456); }, [](auto& p) { return p.ForeColor(); },
                  [](auto& v) { return v.labelForeColor; }},
        WriteCase{"BackColorCpuMem", [](auto& p) { p.setBackColorCpuMem(0x00123456); },
                  [](auto& p) { return p.BackColorCpuMem(); }, [](auto& v) { return v.boxBackColor; }},
        WriteCase{"BackColorControle", [](auto& p) { p.setBackColorControle(0x00123456); },
                  [](auto& p) { return p.BackColorControle(); }, [](auto& v) { return v.controlBackColor; }},
        WriteCase{"ColorGraph", [](auto& p) { p.setColorGraph(0x00123456); }, [](auto& p) { return p.ColorGraph(); },
                  nullptr}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST_F(MonitorPresenterTest, ShowGraphNotifiesBeforeTheLayout)
{
    view.width = 400; // 6000 twips
    view.height = 84;
    std::vector<int> frameWidthAtNotice;
    // Notes the frame's width at the moment of the notice: still the created 319 means the layout
    // had not run yet.
    view.onNotice = [&] { frameWidthAtNotice.push_back(view.cpu.placement.frame.width); };
    presenter->setShowGraph(2);
    EXPECT_EQ(frameWidthAtNotice, std::vector<int>{319}); // 4785 twips, as created
    // At 15 twips per pixel, 400 pixels are 6000 twips; half of that less 30 is 2970, or 198
    // pixels.
    EXPECT_EQ(presenter->layoutGeometry().cpu.frame.width, 2970);
    EXPECT_EQ(view.cpu.placement.frame.width, 198);
}

// A ShowGraph value and the frames it shows: 0 the processor, 1 the memory, 2 both. The case 7
// shows that a value beyond these also gives both.
struct ModeCase {
    std::int32_t showGraph;
    bool cpuShown;
    bool memShown;
};

class MonitorPresenterMode : public MonitorPresenterTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(MonitorPresenterMode, ChoosesTheFramesShown)
{
    view.width = 640;
    view.height = 84;
    presenter->setShowGraph(GetParam().showGraph);
    EXPECT_EQ(view.cpu.placement.visible, GetParam().cpuShown);
    EXPECT_EQ(view.mem.placement.visible, GetParam().memShown);
}

INSTANTIATE_TEST_SUITE_P(Modes, MonitorPresenterMode,
                         testing::Values(ModeCase{0, true, false}, ModeCase{1, false, true}, ModeCase{2, true, true},
                                         ModeCase{7, true, true}));

TEST_F(MonitorPresenterTest, TheWorkedExampleInPixels)
{
    view.width = 640; // 9600 x 1260 twips
    view.height = 84;
    presenter->setShowGraph(2);
    EXPECT_EQ(view.cpu.placement.frame, (PixelRect{0, 0, 318, 84}));
    // The inner rectangles count from their own frame's corner, not the control's. The first two
    // are stacked, 12 + 51 = 63, and end level with the graph: 63 + 17 and 12 + 68 are both 80.
    EXPECT_EQ(view.mem.placement, (FramePlacement{{320, 0, 318, 84}, true, {4, 12, 80, 51}, {4, 63, 80, 17},
                                                  {88, 12, 222, 68}}));
    // A height of 84 pixels is 1260 twips, just the minimum, so no resize is asked for.
    EXPECT_TRUE(view.resizes.empty());
}

TEST_F(MonitorPresenterTest, AResizeBelowTheMinimumEnlargesTheControl)
{
    view.width = 267; // 4005 x 1005 twips
    view.height = 67;
    presenter->resized();
    // The minimum of 5000 x 1260 twips is asked for in whole pixels: 5000 / 15 is 333.3, hence
    // 333. The geometry keeps the 5000.
    EXPECT_EQ(view.resizes, (std::vector<std::pair<int, int>>{{333, 84}}));
    EXPECT_EQ(presenter->layoutGeometry().width, 5000);
    EXPECT_EQ(presenter->layoutGeometry().height, 1260);
}

TEST_F(MonitorPresenterTest, EnabledStartsTheTickOnceAndStopsIt)
{
    presenter->setEnabled(true);
    presenter->setEnabled(true);
    EXPECT_TRUE(view.refreshing);
    EXPECT_EQ(view.refreshStarts, 1); // a running tick is not restarted
    presenter->setEnabled(false);
    EXPECT_FALSE(presenter->Enabled());
    EXPECT_FALSE(view.refreshing);
    // A write notifies even when it changes nothing, hence three notices for two changes.
    EXPECT_EQ(view.notices, (std::vector<std::string>{"Enabled", "Enabled", "Enabled"}));
}

TEST_F(MonitorPresenterTest, ATickDrawsBothFiguresInTheGraphColour)
{
    presenter->setColorGraph(kRed);
    // 250 ms idle out of 1000 on one processor leaves a load of 75.
    nextSecond(250);
    presenter->tmrRefresh_Timer();
    EXPECT_EQ(view.cpu.percent, "75%");
    EXPECT_EQ(view.cpu.level, 75);
    EXPECT_EQ(mdMisc::CpuHistory[99], 75);
    // The bar runs from 105 - 75 = 30 down to 105 on a 6 x 110 scale; the clearing comes before
    // the box so that the former bar goes.
    EXPECT_EQ(view.cpu.usage.ops, (std::vector<SurfaceOp>{{SurfaceOp::Scale, 6, 110},
                                                          {SurfaceOp::Cls},
                                                          {SurfaceOp::Box, 1, 30, 5, 105, kRed}}));
    ASSERT_FALSE(view.cpu.graph.ops.empty());
    // The last segment joins the previous sample, 0 at height 100, to the new one at 100 - 75 =
    // 25.
    EXPECT_EQ(view.cpu.graph.ops.back(), (SurfaceOp{SurfaceOp::Line, 98, 100, 99, 25, kRed}));

    // 42.5 % becomes 42: halves go to the even number, as 43.5 becoming 44 in the next test also
    // shows.
    EXPECT_EQ(view.mem.percent, "42%");
    EXPECT_EQ(view.mem.level, 42);
    EXPECT_EQ(mdMisc::MemHistory[99], 42);
    EXPECT_EQ(view.mem.graph.ops.back(), (SurfaceOp{SurfaceOp::Line, 98, 100, 99, 58, kRed}));
}

TEST_F(MonitorPresenterTest, AFailedSampleShowsTheSadFaceAndStopsTheTickWhileEnabledStaysTrue)
{
    presenter->setEnabled(true);
    // A good reading first: it is the base the later measurement starts from.
    nextSecond(500);
    presenter->tmrRefresh_Timer();
    const mdMisc::History cpuBefore = mdMisc::CpuHistory;
    clearDrawing();

    nextSecond(100);
    // The processor sample fails while the memory moves to 43.5 %, so the tick must still serve
    // the memory.
    fake.processors.ok = false;
    fake.memory.availPhys = 435000;
    presenter->tmrRefresh_Timer();
    EXPECT_EQ(view.cpu.percent, ":(");
    EXPECT_EQ(view.cpu.level, std::nullopt);
    EXPECT_TRUE(view.cpu.usage.ops.empty());
    EXPECT_TRUE(view.cpu.graph.ops.empty());
    EXPECT_EQ(mdMisc::CpuHistory, cpuBefore);
    EXPECT_EQ(view.mem.percent, "44%");
    EXPECT_FALSE(view.refreshing);
    EXPECT_TRUE(presenter->Enabled());

    fake.processors.ok = true;
    // Enabled is still true, yet writing true again starts the tick, since the failure had stopped
    // it.
    presenter->setEnabled(true);
    EXPECT_TRUE(view.refreshing);
    // Idle time since the last good reading is 100 + 800 ms out of 2000, that is 45 %, which
    // leaves 55.
    nextSecond(800);
    presenter->tmrRefresh_Timer();
    // Measured over both seconds, from the last successful reading.
    EXPECT_EQ(view.cpu.percent, "55%");
    EXPECT_EQ(view.cpu.level, 55);
}

TEST_F(MonitorPresenterTest, ALoadThatHappensToBeMinusOneIsTakenForAFailure)
{
    fake.processors = {true, 2};
    // Two processors offer 2000 ms in the second; 2030 ms idle is 101.5 %, a load of -1.5 that
    // becomes -1, the value that also marks a failed sample.
    nextSecond(2030);
    presenter->tmrRefresh_Timer();
    EXPECT_EQ(view.cpu.percent, ":(");
}

TEST_F(MonitorPresenterTest, AMemoryStatusWithoutTotalLeavesTheMemoryFigureAsItWas)
{
    presenter->tmrRefresh_Timer();
    clearDrawing();
    fake.memory = {0, 0};
    nextSecond(0);
    presenter->tmrRefresh_Timer();
    EXPECT_EQ(view.cpu.percent, "100%");
    EXPECT_EQ(view.mem.percent, "42%");
    EXPECT_EQ(view.mem.level, 42);
    EXPECT_TRUE(view.mem.usage.ops.empty());
    EXPECT_TRUE(view.mem.graph.ops.empty());
    // A sample added by the second tick would have moved the 42 on to place 98.
    EXPECT_EQ(mdMisc::MemHistory[98], 0);
    EXPECT_EQ(mdMisc::MemHistory[99], 42);
}

TEST_F(MonitorPresenterTest, WithoutTheNtFamilyTheKernelCounterSamplerReadsZero)
{
    fake.version->platformId = platform::kPlatformWin32Windows;
    RecordingMonitorView otherView;
    monitor::MonitorPresenter other(otherView, fake);
    // The NT sampler would read 50 % from this second; the 0 % below shows that the other one was
    // taken.
    nextSecond(500);
    other.tmrRefresh_Timer();
    EXPECT_EQ(otherView.cpu.percent, "0%");
}

TEST_F(MonitorPresenterTest, RABgraphClearsBothHistoriesWithoutDrawing)
{
    presenter->tmrRefresh_Timer();
    clearDrawing();
    presenter->RABgraph();
    EXPECT_EQ(mdMisc::CpuHistory, mdMisc::History{});
    EXPECT_EQ(mdMisc::MemHistory, mdMisc::History{});
    EXPECT_TRUE(view.mem.graph.ops.empty());
    EXPECT_TRUE(view.cpu.graph.ops.empty());
}

TEST_F(MonitorPresenterTest, AChangeOfTextsRetitlesRenamesAndKeepsTheFailureSign)
{
    fake.processors.ok = false;
    presenter->tmrRefresh_Timer();
    ASSERT_EQ(view.cpu.percent, ":(");

    // The quotes keep the title's leading and trailing spaces; texts without a key stay as built
    // in.
    lang::loadTexts(lang::ProfileDocument::parse("[Texts]\r\nMonitorCpuFrame=\" CPU used: \"\r\n"
                                                 "MonitorMemoryGraph=Memory history\r\nMonitorFailed=x_x\r\n"));
    presenter->retranslate();
    EXPECT_EQ(view.cpu.title, " CPU used: ");
    EXPECT_EQ(view.mem.title, " Mémoire physique libre : "); // no key
    EXPECT_EQ(view.mem.graphName, "Memory history");
    // The sign is worded anew because the processor figure still stands in its failed state.
    EXPECT_EQ(view.cpu.percent, "x_x");
    EXPECT_EQ(view.mem.percent, "42%"); // figures have no words
    EXPECT_EQ(presenter->ForeColor(), 0x0000C000u);
}

TEST_F(MonitorPresenterTest, ATickAfterAFailureShowsTheFigureAgainAndAChangeOfTextsKeepsIt)
{
    fake.processors.ok = false;
    presenter->tmrRefresh_Timer();
    fake.processors.ok = true;
    nextSecond(250);
    presenter->tmrRefresh_Timer();
    lang::loadTexts(lang::ProfileDocument::parse("[Texts]\r\nMonitorFailed=x_x\r\n"));
    // The figure has replaced the failure, so the new failure text must not come back over it.
    presenter->retranslate();
    EXPECT_EQ(view.cpu.percent, "75%");
}

// A saved bag and the state expected after reading it. The colours are the bag's signed numbers
// seen as unsigned: -2147483640 is 0x80000008 and 458502 is 0x0006FF06.
struct BagCase {
    const char* name;
    runtime::PropertyBag bag;
    std::int32_t showGraph;
    std::uint32_t backColorCpuMem;
    std::uint32_t colorGraph;
    std::uint32_t backColorControle;
    bool enabled;
};

void PrintTo(const BagCase& c, std::ostream* os)
{
    *os << c.name;
}

runtime::PropertyBag enabledBag()
{
    runtime::PropertyBag bag = mainWindowBag();
    // True differs from the default given, so the entry is written to the bag.
    bag.writeBool("Enabled", true, false);
    return bag;
}

class MonitorPresenterRead : public MonitorPresenterTest, public testing::WithParamInterface<BagCase> {};

TEST_P(MonitorPresenterRead, TakesTheEntriesOrTheirDefaultsShowsThemAndLaysOutWithoutNotices)
{
    view.width = 640;
    view.height = 84;
    const BagCase& c = GetParam();
    presenter->ReadProperties(c.bag);
    EXPECT_EQ(presenter->ShowGraph(), c.showGraph);
    EXPECT_EQ(presenter->BackColorCpuMem(), c.backColorCpuMem);
    EXPECT_EQ(view.boxBackColor, c.backColorCpuMem);
    EXPECT_EQ(presenter->ColorGraph(), c.colorGraph);
    EXPECT_EQ(presenter->BackColorControle(), c.backColorControle);
    EXPECT_EQ(view.frameBackColor, c.backColorControle); // no longer the frames' own colour
    EXPECT_EQ(presenter->Enabled(), c.enabled);
    EXPECT_FALSE(view.refreshing); // a saved Enabled starts nothing
    EXPECT_TRUE(view.notices.empty());
    // Reading lays the control out at once, with no call to resized: half of 9600 twips is 4800,
    // or 320 pixels.
    EXPECT_EQ(presenter->layoutGeometry().mem.frame.left, 4800);
    EXPECT_EQ(view.mem.placement.frame.left, 320);
}

INSTANTIATE_TEST_SUITE_P(
    Bags, MonitorPresenterRead,
    testing::Values(BagCase{"MainWindow", mainWindowBag(), 2, kWindowText, 0x0006FF06, 0x00FFFFFF, false},
                    BagCase{"Enabled", enabledBag(), 2, kWindowText, 0x0006FF06, 0x00FFFFFF, true},
                    BagCase{"Empty", runtime::PropertyBag{}, 2, kWindowText, 255, 0x8000000F, false}),
    [](const testing::TestParamInfo<BagCase>& info) { return std::string(info.param.name); });

TEST_F(MonitorPresenterTest, WritesItsFiveEntriesInOrderWithEnabledOnlyWhenTrue)
{
    presenter->ReadProperties(mainWindowBag());
    runtime::PropertyBag saved;
    presenter->WriteProperties(saved);
    using Entries = std::vector<std::pair<std::string, std::string>>;
    // Enabled is false here, so it leaves no entry; once true, it comes first.
    EXPECT_EQ(saved.entries(), (Entries{{"ShowGraph", "2"},
                                        {"BackColorCpuMem", "-2147483640"},
                                        {"ColorGraph", "458502"},
                                        {"BackColorControle", "16777215"}}));

    presenter->setEnabled(true);
    runtime::PropertyBag enabled;
    presenter->WriteProperties(enabled);
    EXPECT_EQ(enabled.entries().front().first, "Enabled");
    EXPECT_TRUE(enabled.readBool("Enabled", false));
}

} // namespace
