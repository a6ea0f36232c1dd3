// One refresh tick of the monitor as the main window runs it: a processor sample, a memory
// sample, two DrawUsage and the two labels, on this machine's counters (goal: under
// 200 us). The parts on their own, and the tick on a fake system, which leaves the
// drawing alone.
#include "monitor/qt/PictureBox.h"
#include "monitor/qt/aiMemCpu.h"
#include "monitor/clsCPUUsageNT.h"
#include "monitor/mdMisc.h"

#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeSystem.h"
#include "runtime/DesktopColors.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMainWindowWidth = 640; // the 9600 x 1260 twips of the main window's monitor
constexpr int kMainWindowHeight = 84;

// Made on the fake system, so that the benchmark does not raise its own priority.
std::unique_ptr<aiMemCpu> makeMonitor()
{
    platform::FakeSystem fake;
    platform::ScopedSystem scope(fake);
    auto monitor = std::make_unique<aiMemCpu>();
    monitor->setShowGraph(2);
    monitor->resize(kMainWindowWidth, kMainWindowHeight);
    monitor->show();
    return monitor;
}

void BM_RefreshTick(benchmark::State& state)
{
    const auto monitor = makeMonitor();
    const auto native = platform::createNativeSystem();
    platform::ScopedSystem scope(*native);
    for (auto _ : state)
        monitor->tmrRefresh_Timer();
}
BENCHMARK(BM_RefreshTick)->Unit(benchmark::kMicrosecond);

void BM_RefreshTickFakeCounters(benchmark::State& state)
{
    const auto monitor = makeMonitor();
    platform::FakeSystem fake;
    platform::ScopedSystem scope(fake);
    platform::FakeDesktop desktop;
    platform::ScopedDesktop desktopScope(desktop);
    for (auto _ : state) {
        fake.idle.ticks100ns += 5000000;
        fake.clock.ticks100ns += 10000000;
        monitor->tmrRefresh_Timer();
    }
}
BENCHMARK(BM_RefreshTickFakeCounters)->Unit(benchmark::kMicrosecond);

void BM_ProcessorSampleOnly(benchmark::State& state)
{
    const auto native = platform::createNativeSystem();
    platform::ScopedSystem scope(*native);
    clsCPUUsageNT sampler;
    sampler.Initialize();
    for (auto _ : state)
        benchmark::DoNotOptimize(sampler.Query());
}
BENCHMARK(BM_ProcessorSampleOnly)->Unit(benchmark::kMicrosecond);

void BM_MemorySampleOnly(benchmark::State& state)
{
    const auto native = platform::createNativeSystem();
    for (auto _ : state)
        benchmark::DoNotOptimize(native->memoryStatus());
}
BENCHMARK(BM_MemorySampleOnly)->Unit(benchmark::kMicrosecond);

void BM_TwoDrawUsageOnly(benchmark::State& state)
{
    platform::FakeSystem fake;
    platform::ScopedSystem scope(fake);
    platform::FakeDesktop desktop;
    platform::ScopedDesktop desktopScope(desktop);
    PictureBox usage{runtime::desktopColors()};
    PictureBox graph{runtime::desktopColors()};
    usage.resize(80, 51);
    graph.resize(222, 68);
    std::int32_t v = 0;
    for (auto _ : state) {
        mdMisc::DrawUsage(v % 101, usage, graph, mdMisc::kCpuHistory, 0x0006FF06);
        mdMisc::DrawUsage(100 - v % 101, usage, graph, mdMisc::kMemHistory, 0x0006FF06);
        ++v;
    }
}
BENCHMARK(BM_TwoDrawUsageOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
