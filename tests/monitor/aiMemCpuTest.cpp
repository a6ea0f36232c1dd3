/*
 * Tests the Qt monitor control through its child widgets, found by object name, on a fake machine
 * that supplies the processor and memory readings. A typical test sets the readings, often with
 * nextSecond(), calls tmrRefresh_Timer() itself instead of waiting for the timer, then reads the
 * labels, the images and the histories. Those histories belong to mdMisc and not to the control,
 * so they are shared state. Other tests cover the layout in twips and pixels, the saved
 * properties, the change of language and what assistive technology reads.
 */
#include "MonitorMachine.h"

#include "monitor/qt/ColorLabel.h"
#include "monitor/qt/PictureBox.h"
#include "monitor/qt/TitledFrame.h"
#include "monitor/qt/aiMemCpu.h"
#include "monitor/mdMisc.h"

#include "lang/qt/QtModTrans.h"
#include "platform/fake/FakeDesktop.h"
#include "runtime/DesktopColors.h"

#include "support/ChosenLanguage.h"
#include "support/PaintCounter.h"

#include <QAccessible>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The monitor is made in SetUp, when the fake machine and desktop are already in place, and freed
// in TearDown while they still are. It therefore lives entirely inside their scope.
class Monitor : public testing::Test, protected MonitorMachine {
protected:
    platform::FakeDesktop desktop;
    platform::ScopedDesktop desktopScope{desktop};
    std::unique_ptr<aiMemCpu> monitor;

    void SetUp() override { monitor = std::make_unique<aiMemCpu>(); }
    void TearDown() override { monitor.reset(); }

    // Searches all levels below the monitor and gives null when either the name or the type does
    // not match. The object names are thus part of what these tests rely on.
    template <typename T>
    T* child(const char* name) const
    {
        return monitor->findChild<T*>(QLatin1String(name));
    }
    QTimer* timer() const { return child<QTimer>("tmrRefresh"); }
    QString cpuText() const { return child<ColorLabel>("lblCpuUsage")->text(); }
    QString memText() const { return child<ColorLabel>("lblMemUsage")->text(); }
};

TEST_F(Monitor, CreationRaisesThePrioritiesAndLeavesTheRefreshOff)
{
    EXPECT_EQ(fake.threadPriorities, (std::vector{platform::ThreadPriority::Highest}));
    EXPECT_EQ(fake.priorityClasses, (std::vector{platform::PriorityClass::High}));
    ASSERT_NE(timer(), nullptr);
    // The timer hangs under the CPU frame and not directly under the control. Its interval is in
    // milliseconds, so one tick a second.
    EXPECT_EQ(timer()->parent(), child<TitledFrame>("fraCPU"));
    EXPECT_EQ(timer()->interval(), 1000);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_FALSE(monitor->Enabled());
    EXPECT_EQ(monitor->ShowGraph(), 0);
    EXPECT_EQ(monitor->ColorGraph(), 0u);
}

TEST_F(Monitor, ChildrenAsCreated)
{
    auto* fraCPU = child<TitledFrame>("fraCPU");
    auto* fraMemoire = child<TitledFrame>("fraMemoire");
    ASSERT_TRUE(fraCPU && fraMemoire);
    EXPECT_EQ(fraCPU->title(), QStringLiteral(" CPU utilisé : "));
    EXPECT_EQ(fraMemoire->title(), QStringLiteral(" Mémoire physique libre : "));
    for (TitledFrame* frame : {fraCPU, fraMemoire}) {
        // These are the colours before any saved properties are read. With red in the low byte,
        // 0x0080C0FF is a light orange and 0x00FF0000 a blue.
        EXPECT_EQ(frame->BackColor(), 0x0080C0FFu);
        EXPECT_EQ(frame->ForeColor(), 0x00FF0000u);
    }
    // The parent matters twice: a child's position is relative to its frame, and hiding the frame
    // hides the child with it.
    for (const char* name : {"picUsageCPU", "picGraphCPU"})
        EXPECT_EQ(child<PictureBox>(name)->parent(), fraCPU) << name;
    for (const char* name : {"picUsageMem", "picGraphMEM", "lblMemUsage"})
        EXPECT_EQ(monitor->findChild<QWidget*>(QLatin1String(name))->parent(), fraMemoire) << name;
    auto* label = child<ColorLabel>("lblCpuUsage");
    EXPECT_EQ(label->text(), QStringLiteral("0%"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->BackColor(), kWindowText);
    EXPECT_EQ(label->ForeColor(), 0x0000C000u);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(child<PictureBox>("picGraphMEM")->BackColor(), kWindowText);
    // Positions as created, before any resize. The layout computed later differs slightly: at 640
    // pixels wide the frame is 318 wide, not 319.
    EXPECT_EQ(fraMemoire->geometry(), QRect(320, 0, 319, 81));
    EXPECT_EQ(child<PictureBox>("picGraphCPU")->geometry(), QRect(74, 12, 241, 65));
}

// The name serves as the notice expected and as the suffix of the test's name, so it may hold only
// letters, digits and underscores.
struct PropertyCase {
    const char* name;
    // Takes the monitor as an argument because the cases are built when the tests are registered,
    // before a monitor exists.
    std::function<void(aiMemCpu&)> write;
};

// GoogleTest finds this by the argument's namespace and prints the name in failure messages
// instead of the object's bytes.
void PrintTo(const PropertyCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in testing::Test a second
// time beside the one Monitor already has.
class MonitorProperty : public Monitor, public testing::WithParamInterface<PropertyCase> {};

TEST_P(MonitorProperty, AWriteNotifiesItsOwnName)
{
    QSignalSpy spy(monitor.get(), &aiMemCpu::propertyChanged);
    GetParam().write(*monitor);
    // Exactly one signal, so a setter that also announced a second property would fail.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QLatin1String(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Properties, MonitorProperty,
    testing::Values(PropertyCase{"ForeColor", [](aiMemCpu& m) { m.setForeColor(0x00123456); }},
                    PropertyCase{"BackColorCpuMem", [](aiMemCpu& m) { m.setBackColorCpuMem(0x00123456); }},
                    PropertyCase{"BackColorControle", [](aiMemCpu& m) { m.setBackColorControle(0x00123456); }},
                    PropertyCase{"ColorGraph", [](aiMemCpu& m) { m.setColorGraph(0x00123456); }},
                    PropertyCase{"ShowGraph", [](aiMemCpu& m) { m.setShowGraph(1); }},
                    PropertyCase{"Enabled", [](aiMemCpu& m) { m.setEnabled_(true); }}),
    [](const testing::TestParamInfo<PropertyCase>& info) { return std::string(info.param.name); });

TEST_F(Monitor, ForeColorColoursBothLabels)
{
    monitor->setForeColor(0x00FF00FF);
    EXPECT_EQ(monitor->ForeColor(), 0x00FF00FFu);
    EXPECT_EQ(child<ColorLabel>("lblCpuUsage")->ForeColor(), 0x00FF00FFu);
    EXPECT_EQ(child<ColorLabel>("lblMemUsage")->ForeColor(), 0x00FF00FFu);
}

TEST_F(Monitor, BackColorCpuMemReachesTheSixBoxesAndLabelsAsGiven)
{
    monitor->setBackColorCpuMem(0x8000000D);
    // A system colour is passed on as its reference and not turned into RGB, for the control and
    // for its children alike.
    EXPECT_EQ(monitor->BackColorCpuMem(), 0x8000000Du);
    for (const char* name : {"picUsageCPU", "picGraphCPU", "picUsageMem", "picGraphMEM"})
        EXPECT_EQ(child<PictureBox>(name)->BackColor(), 0x8000000Du) << name;
    for (const char* name : {"lblCpuUsage", "lblMemUsage"})
        EXPECT_EQ(child<ColorLabel>(name)->BackColor(), 0x8000000Du) << name;
}

TEST_F(Monitor, BackColorControleReachesTheControlAndItsFrames)
{
    monitor->setBackColorControle(0x00FFFFFF);
    EXPECT_EQ(monitor->BackColorControle(), 0x00FFFFFFu);
    EXPECT_EQ(child<TitledFrame>("fraCPU")->BackColor(), 0x00FFFFFFu);
    EXPECT_EQ(child<TitledFrame>("fraMemoire")->BackColor(), 0x00FFFFFFu);
    // Qt's palette needs a real colour, so the control's own background is checked there as the
    // converted value, while the frames report the number they were given.
    EXPECT_EQ(monitor->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(Monitor, ColorGraphShowsOnlyAtTheNextTick)
{
    monitor->tmrRefresh_Timer();
    auto* graph = child<PictureBox>("picGraphCPU");
    // A QImage shares its pixels until one side is drawn on, so this copy stays as it was when the
    // box paints again.
    const QImage before = graph->image();
    monitor->setColorGraph(0x000000FF);
    EXPECT_EQ(graph->image(), before);
    // No idle time means 100% use, so the bar covers the pixel read below. 0x000000FF has to come
    // out there as pure red.
    nextSecond(0);
    monitor->tmrRefresh_Timer();
    EXPECT_NE(graph->image(), before);
    EXPECT_EQ(child<PictureBox>("picUsageCPU")->image().pixel(40, 40), qRgb(0xFF, 0, 0));
}

TEST_F(Monitor, EnabledStartsAndStopsTheRefresh)
{
    // setEnabled_ writes the monitor's own property, which runs the refresh. It is not
    // QWidget::setEnabled, which decides whether a widget takes input.
    monitor->setEnabled_(true);
    EXPECT_TRUE(monitor->Enabled());
    EXPECT_TRUE(timer()->isActive());
    monitor->setEnabled_(false);
    EXPECT_FALSE(monitor->Enabled());
    EXPECT_FALSE(timer()->isActive());
}

TEST_F(Monitor, ATickDrawsBothFigures)
{
    // 250 idle out of 1000 leaves 75% in use. The newest sample goes into the last place of each
    // history, index 99.
    nextSecond(250);
    monitor->tmrRefresh_Timer();
    EXPECT_EQ(cpuText(), QStringLiteral("75%"));
    EXPECT_EQ(mdMisc::CpuHistory[99], 75);
    EXPECT_EQ(memText(), QStringLiteral("42%"));
    EXPECT_EQ(mdMisc::MemHistory[99], 42);
}

// As in the tray: the window was shown once, then hidden.
TEST_F(Monitor, AHiddenMonitorPaintsNothingWhileItsFiguresGoOnAndShowsTheirGraphWhenItComesBack)
{
    monitor->setShowGraph(2);
    monitor->resize(640, 84);
    monitor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(monitor.get()));
    monitor->hide();
    auto* graph = child<PictureBox>("picGraphCPU");
    PaintCounter counter{monitor.get(), graph, child<PictureBox>("picUsageCPU"), child<ColorLabel>("lblCpuUsage"),
                         child<PictureBox>("picGraphMEM")};
    // Clears away the paints owed to showing and hiding, so that the zero expected after the loop
    // speaks of the ticks alone.
    counter.settle();
    // The labels should read 75, 10, 100 and 50%, which shows that the figures are still taken
    // while nothing is painted.
    for (const int idle : {250, 900, 0, 500}) {
        nextSecond(idle);
        monitor->tmrRefresh_Timer();
        EXPECT_EQ(cpuText(), QString::number(100 - idle / 10) + u'%');
    }
    EXPECT_EQ(counter.settle(), 0);

    monitor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(monitor.get()));
    EXPECT_GT(counter.settle(), 0);
    // The same samples drawn at once on a shown surface of the graph's size.
    PictureBox reference(runtime::desktopColors());
    PictureBox usage(runtime::desktopColors());
    // Size, back colour and being shown must match the real graph, or the images would differ for
    // reasons other than the samples.
    reference.resize(graph->size());
    reference.setBackColor(graph->BackColor());
    reference.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reference));
    const mdMisc::History samples = mdMisc::CpuHistory;
    // Drawing drops the oldest sample and appends the new one. Moving samples 0 to 98 up to places
    // 1 to 99 first means that drawing sample 99 restores the history exactly, which the assertion
    // confirms before the images are compared.
    std::copy(samples.begin(), samples.end() - 1, mdMisc::CpuHistory.begin() + 1); // one back
    mdMisc::DrawUsage(samples[99], usage, reference, mdMisc::kCpuHistory, monitor->ColorGraph());
    ASSERT_EQ(mdMisc::CpuHistory, samples);
    EXPECT_EQ(graph->image(), reference.image());
}

TEST_F(Monitor, AChangeOfLanguageRetitlesTheFramesRenamesTheBoxesAndKeepsTheFailureSign)
{
    monitor->setEnabled_(true);
    // The processor reading fails before the language changes, so the label holds a sign that has
    // to be translated. Memory still reads normally.
    fake.processors.ok = false;
    monitor->tmrRefresh_Timer();
    ASSERT_EQ(cpuText(), QStringLiteral(":("));
    EXPECT_EQ(child<TitledFrame>("fraCPU")->title(), QStringLiteral(" CPU utilisé : "));

    const ChosenLanguage english("[Texts]\r\nMonitorCpuFrame=\" CPU used: \"\r\nMonitorMemoryGraph=Memory history\r\n"
                                 "MonitorFailed=x_x\r\nMonitorName=Monitor\r\n");
    EXPECT_EQ(child<TitledFrame>("fraCPU")->title(), QStringLiteral(" CPU used: "));
    EXPECT_EQ(child<TitledFrame>("fraMemoire")->title(), QStringLiteral(" Mémoire physique libre : ")); // no key
    EXPECT_EQ(child<PictureBox>("picGraphMEM")->accessibleName(), QStringLiteral("Memory history"));
    // The label goes from the old sign to the new one without another tick, so the control has to
    // remember that the reading failed.
    EXPECT_EQ(cpuText(), QStringLiteral("x_x"));
    EXPECT_EQ(memText(), QStringLiteral("42%")); // figures have no words
    EXPECT_EQ(QAccessible::queryAccessibleInterface(monitor.get())->text(QAccessible::Name), QStringLiteral("Monitor"));
}

TEST_F(Monitor, AMonitorMadeBeforeTheFirstImportTakesTheLanguageItBrings)
{
    QTemporaryDir folder;
    QFile file(folder.path() + QStringLiteral("/English.lng"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Texts]\r\nMonitorCpuFrame=\" CPU used: \"\r\n");
    file.close();
    // The import names no form, yet a monitor that already exists must still pick up the texts.
    // The file is closed first so that its contents are on disk when they are read.
    ModTrans::TranslateForm(nullptr, file.fileName()); // as the main window's load imports
    EXPECT_EQ(child<TitledFrame>("fraCPU")->title(), QStringLiteral(" CPU used: "));
    // Puts back the process-wide texts for the tests that follow.
    lang::resetTexts();
}

TEST_F(Monitor, AFailedSampleShowsTheSadFaceAndStopsTheRefreshWhileEnabledStaysTrue)
{
    monitor->setEnabled_(true);
    nextSecond(500);
    monitor->tmrRefresh_Timer();
    // Taken after a good reading, to show that the failed one neither adds a sample nor redraws
    // the bar.
    const mdMisc::History cpuBefore = mdMisc::CpuHistory;
    const QImage barBefore = child<PictureBox>("picUsageCPU")->image();

    nextSecond(100);
    fake.processors.ok = false;
    fake.memory.availPhys = 435000;
    monitor->tmrRefresh_Timer();
    EXPECT_EQ(cpuText(), QStringLiteral(":("));
    // The two figures fail separately: memory moves from 42 to 44% in the very tick where the
    // processor reading fails.
    EXPECT_EQ(memText(), QStringLiteral("44%"));
    EXPECT_FALSE(timer()->isActive());
    EXPECT_TRUE(monitor->Enabled());
    EXPECT_EQ(mdMisc::CpuHistory, cpuBefore);
    EXPECT_EQ(child<PictureBox>("picUsageCPU")->image(), barBefore);

    fake.processors.ok = true;
    // Enabled is true already, but writing it again must still restart the timer. Skipping equal
    // values would leave the refresh stopped for good.
    monitor->setEnabled_(true);
    EXPECT_TRUE(timer()->isActive());
    // Idle time over the two seconds is 100 + 800 = 900 of 2000, or 45%, which leaves 55% in use.
    // Measured from the failed reading, the last second alone would give 20%.
    nextSecond(800);
    monitor->tmrRefresh_Timer();
    // Measured over both seconds, from the last successful reading.
    EXPECT_EQ(cpuText(), QStringLiteral("55%"));
}

TEST_F(Monitor, TheProcessorOnlyModeKeepsFeedingTheMemoryHistory)
{
    monitor->resize(400, 84);
    monitor->setShowGraph(0);
    // isVisibleTo asks whether the frame would show if the monitor did. The monitor is not shown
    // here, so isVisible would be false for both frames.
    EXPECT_TRUE(child<TitledFrame>("fraCPU")->isVisibleTo(monitor.get()));
    EXPECT_FALSE(child<TitledFrame>("fraMemoire")->isVisibleTo(monitor.get()));
    monitor->tmrRefresh_Timer();
    monitor->tmrRefresh_Timer();
    // Two ticks fill the last two places although the memory frame is hidden, so its graph has no
    // gap when the mode brings it back.
    EXPECT_EQ(mdMisc::MemHistory[98], 42);
    EXPECT_EQ(mdMisc::MemHistory[99], 42);
}

TEST_F(Monitor, RABgraphClearsBothHistoriesWithoutRedrawing)
{
    monitor->tmrRefresh_Timer();
    const QImage graph = child<PictureBox>("picGraphMEM")->image();
    // Only the stored samples go back to zero. The picture keeps the old curve until something
    // draws it again.
    monitor->RABgraph();
    EXPECT_EQ(mdMisc::CpuHistory, mdMisc::History{});
    EXPECT_EQ(mdMisc::MemHistory, mdMisc::History{});
    EXPECT_EQ(child<PictureBox>("picGraphMEM")->image(), graph);
}

TEST_F(Monitor, ResizingBelowTheMinimumEnlargesTheControl)
{
    monitor->show();
    // A pixel is 15 twips here. The minimum of 5000 by 1260 twips gives 333.3, cut to 333, by 84
    // pixels. The layout keeps the exact 5000, where going back from 333 pixels would give 4995.
    monitor->resize(267, 67); // 4005 x 1005 twips
    EXPECT_EQ(monitor->size(), QSize(333, 84));
    EXPECT_EQ(monitor->layoutGeometry().width, 5000);
    EXPECT_EQ(monitor->layoutGeometry().height, 1260);
}

TEST_F(Monitor, TheWorkedExampleInPixels)
{
    monitor->setShowGraph(2);
    monitor->resize(640, 84); // 9600 x 1260 twips
    monitor->show();
    // 1312.5 twips are 87.5 pixels, which explains the graph's left edge at 88 below. A float
    // holds this value exactly, so plain equality is enough.
    EXPECT_EQ(monitor->layoutGeometry().cpu.graph.left, 1312.5f);
    EXPECT_EQ(child<TitledFrame>("fraCPU")->geometry(), QRect(0, 0, 318, 84));
    // Each half is 4800 twips, or 320 pixels, and its frame is 2 pixels narrower. Inside it the
    // box ends at 12 + 51 = 63, where the label begins, and label and graph both end at 80.
    EXPECT_EQ(child<TitledFrame>("fraMemoire")->geometry(), QRect(320, 0, 318, 84));
    EXPECT_EQ(child<PictureBox>("picUsageMem")->geometry(), QRect(4, 12, 80, 51));
    EXPECT_EQ(child<ColorLabel>("lblMemUsage")->geometry(), QRect(4, 63, 80, 17));
    EXPECT_EQ(child<PictureBox>("picGraphMEM")->geometry(), QRect(88, 12, 222, 68));
}

TEST_F(Monitor, ReadsTheMainWindowsSavedInstance)
{
    QSignalSpy spy(monitor.get(), &aiMemCpu::propertyChanged);
    monitor->resize(640, 84);
    monitor->ReadProperties(mainWindowBag());
    // Loading saved values is not a change made by the user, so no property may be announced,
    // unlike a write through the setters.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(monitor->ShowGraph(), 2);
    EXPECT_EQ(monitor->BackColorCpuMem(), kWindowText);
    EXPECT_EQ(child<ColorLabel>("lblMemUsage")->BackColor(), kWindowText);
    EXPECT_EQ(monitor->ColorGraph(), 0x0006FF06u);
    EXPECT_EQ(monitor->BackColorControle(), 0x00FFFFFFu);
    EXPECT_EQ(child<TitledFrame>("fraMemoire")->BackColor(), 0x00FFFFFFu);
    EXPECT_FALSE(monitor->Enabled());
    // Laid out at once.
    EXPECT_TRUE(monitor->layoutGeometry().mem.visible);
    // Half of the 9600 twips. No resize follows the reading, so the new mode has to lay out the
    // frames itself.
    EXPECT_EQ(monitor->layoutGeometry().mem.frame.left, 4800);
}

TEST_F(Monitor, AnEmptyBagGivesTheSavedDefaults)
{
    // The defaults used for missing entries are not the values of a newly made control: ShowGraph
    // goes from 0 to 2 and ColorGraph from 0 to 255.
    monitor->ReadProperties(runtime::PropertyBag{});
    EXPECT_EQ(monitor->ShowGraph(), 2);
    EXPECT_EQ(monitor->ColorGraph(), 255u);
    EXPECT_FALSE(monitor->Enabled());
    EXPECT_EQ(monitor->BackColorCpuMem(), kWindowText);
    EXPECT_EQ(monitor->BackColorControle(), 0x8000000Fu);
    // The frames take the control's background, the default of their entry.
    EXPECT_EQ(child<TitledFrame>("fraCPU")->BackColor(), 0x8000000Fu);
}

TEST_F(Monitor, ASavedEnabledIsKeptButStartsNothing)
{
    runtime::PropertyBag bag = mainWindowBag();
    bag.writeBool("Enabled", true, false);
    monitor->ReadProperties(bag);
    EXPECT_TRUE(monitor->Enabled());
    // Reading the property keeps its value but leaves the timer alone. It takes a write through
    // setEnabled_ to start the refresh.
    EXPECT_FALSE(timer()->isActive());
}

TEST_F(Monitor, ARoundTripKeepsEverythingButForeColor)
{
    // None of these values is a default, so a property lost between writing and reading would show
    // in the copy.
    monitor->setShowGraph(1);
    monitor->setBackColorCpuMem(0x00102030);
    monitor->setColorGraph(0x00405060);
    monitor->setBackColorControle(0x8000000D);
    monitor->setForeColor(0x00FF00FF);
    runtime::PropertyBag bag;
    monitor->WriteProperties(bag);

    aiMemCpu copy;
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.ShowGraph(), 1);
    EXPECT_EQ(copy.BackColorCpuMem(), 0x00102030u);
    EXPECT_EQ(copy.ColorGraph(), 0x00405060u);
    EXPECT_EQ(copy.BackColorControle(), 0x8000000Du);
    // The text colour is not carried by the bag, so the copy shows the green its labels are
    // created with.
    EXPECT_EQ(copy.ForeColor(), 0x0000C000u);
}

TEST_F(Monitor, AssistiveTechnologyReadsBothPercentagesAsValues)
{
    nextSecond(250);
    monitor->tmrRefresh_Timer();
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(monitor.get());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->role(), QAccessible::Grouping);
    EXPECT_EQ(control->text(QAccessible::Description),
              QStringLiteral("CPU utilisé : 75%, mémoire physique libre : 42%"));

    // The values are read from the usage boxes, which carry the percentages as numbers. Qt owns
    // these interfaces and keeps them for reuse, so the test does not delete them.
    QAccessibleInterface* cpu = QAccessible::queryAccessibleInterface(child<PictureBox>("picUsageCPU"));
    QAccessibleInterface* mem = QAccessible::queryAccessibleInterface(child<PictureBox>("picUsageMem"));
    ASSERT_TRUE(cpu && mem && cpu->valueInterface() && mem->valueInterface());
    EXPECT_EQ(cpu->text(QAccessible::Name), QStringLiteral("CPU utilisé"));
    EXPECT_EQ(cpu->valueInterface()->currentValue().toInt(), 75);
    EXPECT_EQ(mem->valueInterface()->currentValue().toInt(), 42);

    fake.idle.ok = false;
    monitor->tmrRefresh_Timer();
    // After a failed reading the value must turn invalid. Leaving the earlier 75 would have a
    // screen reader announce a figure that is no longer measured.
    EXPECT_FALSE(cpu->valueInterface()->currentValue().isValid());
}

} // namespace
