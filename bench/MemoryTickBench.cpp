// One memory tick as the main window runs it: the platform's sample, the formats and the
// two bars (real XP_ProgressBar controls, offscreen), and the parts on their own.
#include "optimiser/MemoryTick.h"
#include "platform/System.h"
#include "progressbar/qt/XP_ProgressBar.h"
#include "runtime/NumberFormat.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

namespace {

// Takes the place of the main window for memoryTick. Captions and bar values go to real controls,
// the two slots are plain strings, and the tray menu and window repaint do nothing, so their cost
// is not in the figures. Nothing shows these widgets or runs the event loop during a benchmark, so
// queued painting is not measured either.
struct WidgetDisplay : optimiser::MemoryDisplay {
    QLabel total, used, free;
    XP_ProgressBar freeBar, usedBar;
    std::string totalSlot, bytesSlot;

    WidgetDisplay()
    {
        for (XP_ProgressBar* bar : {&freeBar, &usedBar}) {
            bar->resize(200, 17);
            bar->setShowText(true);
            bar->setScrolling(1);
        }
    }
    void setTotalMegabytesSlot(const std::string& t) override { totalSlot = t; }
    void setTotalText(const std::string& t) override { total.setText(QString::fromStdString(t)); }
    void setUsedText(const std::string& t) override { used.setText(QString::fromStdString(t)); }
    void setTotalBytesSlot(const std::string& t) override { bytesSlot = t; }
    void setFreeText(const std::string& t) override { free.setText(QString::fromStdString(t)); }
    void setFreeBarValue(std::int32_t v) override { freeBar.setValue(v); }
    // Read back from the control itself, not from a copy kept here.
    std::int32_t freeBarValue() override { return freeBar.Value(); }
    void setUsedBarValue(std::int32_t v) override { usedBar.setValue(v); }
    void copyFiguresToTrayMenu() override {}
    void repaintWindow() override {}
};

void BM_MemoryTick(benchmark::State& state)
{
    WidgetDisplay display;
    auto& p = platform::System::instance();
    // The sample is taken inside the timed loop, so the tick's time includes it;
    // BM_MemorySampleOnly gives that share.
    for (auto _ : state)
        optimiser::memoryTick(p.memoryStatus(), ".", display);
}
BENCHMARK(BM_MemoryTick)->Unit(benchmark::kMicrosecond);

void BM_MemorySampleOnly(benchmark::State& state)
{
    auto& p = platform::System::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(p.memoryStatus());
}
BENCHMARK(BM_MemorySampleOnly)->Unit(benchmark::kMicrosecond);

void BM_FormatsOnly(benchmark::State& state)
{
    for (auto _ : state) {
        // Fixed figures that agree with each other: 24 GiB in total, 4 GiB used and 20 GiB free.
        // No sample is taken, so only the formatting is timed.
        benchmark::DoNotOptimize(optimiser::totalMegabytesText(25769803776LL));
        benchmark::DoNotOptimize(optimiser::usedCaption(4294967296LL, "."));
        benchmark::DoNotOptimize(optimiser::freeCaption(21474836480LL, "."));
        benchmark::DoNotOptimize(runtime::formatTwoDecimals(25769803776.0, "."));
    }
}
BENCHMARK(BM_FormatsOnly)->Unit(benchmark::kMicrosecond);

void BM_OneBarValueWrite(benchmark::State& state)
{
    XP_ProgressBar bar;
    bar.resize(200, 17);
    bar.setShowText(true);
    int v = 0;
    // The value runs from 0 to 100 and then starts again at 0, so two writes in a row never carry
    // the same value.
    for (auto _ : state)
        bar.setValue(v++ % 101);
}
BENCHMARK(BM_OneBarValueWrite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Set whatever the environment says, and before QApplication, which reads it. The application
    // must then exist before the benchmarks run, since they construct widgets.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
