// The main window during an optimisation run's fill of a 4 GiB block (or the GiB given):
// the longest gap between two handled events of its interface thread, probed by a 2 ms
// timer, from the click until the block is written, against the same probe on the idle
// window just before. Goal: under 100 ms on 2 processors (make bench runs it with
// taskset -c 0,1). Runs the real window on the display it is given, inside a memory cgroup
// that leaves the block room (make bench makes one); the system it sees is the machine's,
// except that what can be had is cut to the block and its reserve, so that the block has
// the size asked whatever the machine.
#include "shell/qt/frmEssaiMemCpu.h"
#include "optimiser/FillMemory.h"
#include "platform/ScopedInstance.h"
#include "platform/System.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kProbeMs = 2;
constexpr int kRounds = 3;
constexpr int kIdleMs = 2000;
constexpr std::int64_t kMargin = std::int64_t(512) << 20;

// The machine's system, with what can be had cut to `room`.
class RoomSystem final : public platform::System {
public:
    RoomSystem(platform::System& machine, std::int64_t room) : m_machine(machine), m_room(room) {}

    platform::MemoryStatus memoryStatus() override { return m_machine.memoryStatus(); }
    std::optional<std::int64_t> obtainableMemory() override { return m_room; }
    std::optional<std::int64_t> memoryLimit() override { return m_machine.memoryLimit(); }
    std::optional<std::int64_t> memoryGroupUsage() override { return m_machine.memoryGroupUsage(); }
    void* allocateBlock(std::size_t bytes) override { return m_machine.allocateBlock(bytes); }
    void releaseBlock(void* block, std::size_t bytes) override { m_machine.releaseBlock(block, bytes); }
    std::int64_t tickCount() override { return m_machine.tickCount(); }
    std::optional<platform::VersionRecord> versionRecord() override { return m_machine.versionRecord(); }
    void setThreadPriority(platform::ThreadPriority p) override { m_machine.setThreadPriority(p); }
    void setPriorityClass(platform::PriorityClass c) override { m_machine.setPriorityClass(c); }
    platform::ProcessorCount processorCount() override { return m_machine.processorCount(); }
    unsigned usableProcessors() override { return m_machine.usableProcessors(); }
    platform::ProcessorTime idleTime() override { return m_machine.idleTime(); }
    platform::ProcessorTime systemTime() override { return m_machine.systemTime(); }
    platform::registry::Registry& registry() override { return m_machine.registry(); }
    const platform::ReclaimOptions& reclaimOptions() override { return m_machine.reclaimOptions(); }
    std::optional<platform::MemoryFigures> memoryFigures() override { return m_machine.memoryFigures(); }
    platform::ReclaimRun reclaim(std::span<const platform::ReclaimAction> actions) override
    {
        return m_machine.reclaim(actions);
    }
    void endReclaim() override { m_machine.endReclaim(); }
    const platform::ShutdownOptions& shutdownOptions() override { return m_machine.shutdownOptions(); }
    bool shutdownSettingInForce(platform::ShutdownSetting s) override { return m_machine.shutdownSettingInForce(s); }
    std::vector<platform::ShutdownResult> changeShutdownSettings(std::span<const platform::ShutdownChange> c) override
    {
        return m_machine.changeShutdownSettings(c);
    }

private:
    platform::System& m_machine;
    std::int64_t m_room;
};

// Gaps between the ticks of a short timer: how long the interface thread could not answer.
class GapProbe {
public:
    GapProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kProbeMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_gaps.push_back(double(now - m_last) / 1e6);
            m_last = now;
        });
    }
    void start()
    {
        m_gaps.clear();
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    double longest() const { return m_gaps.empty() ? 0 : *std::max_element(m_gaps.begin(), m_gaps.end()); }
    std::size_t events() const { return m_gaps.size(); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    std::vector<double> m_gaps;
};

bool waitFor(const std::function<bool()>& done, int ms)
{
    return QTest::qWaitFor(done, ms);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const std::int64_t gib = argc > 1 ? std::atoll(argv[1]) : 4;
    const std::int64_t block = gib << 30;

    auto& machine = platform::System::instance();
    const platform::MemoryStatus status = machine.memoryStatus();
    const std::int64_t room = block + optimiser::memoryReserve(status.totalPhys, machine.memoryLimit());
    const auto obtainable = machine.obtainableMemory();
    if (!machine.memoryLimit() || !obtainable || *obtainable < room + kMargin) {
        std::fprintf(stderr, "bench-optimisation-window: run inside a memory cgroup leaving %lld GiB and a "
                             "margin (make bench makes one); it never fills the shared machine's memory\n",
                     static_cast<long long>(gib));
        return 1;
    }
    RoomSystem system(machine, room);
    const platform::ScopedSystem scoped(system);

    frmEssaiMemCpu window;
    if (!window.load())
        return 1;
    window.show();
    window.findChild<QAbstractButton*>(QStringLiteral("ButtonPlus5"))->click(); // the "Optimisation :" panel
    window.findChild<QCheckBox*>(QStringLiteral("Rey4"))->setChecked(true);     // "Mode Turbo": short steps
    auto* caption = window.findChild<QLabel*>(QStringLiteral("Label14"));
    auto* optimise = window.findChild<QAbstractButton*>(QStringLiteral("ReyCommand2"));
    QTest::qWait(1500); // the memory ticks have sized the block

    GapProbe probe;
    double worstIdle = 0, worstFill = 0, bestFill = 1e9;
    std::size_t fillEvents = 0;
    for (int round = 0; round < kRounds; ++round) {
        probe.start();
        QTest::qWait(kIdleMs);
        probe.stop();
        worstIdle = std::max(worstIdle, probe.longest());

        QElapsedTimer fill;
        probe.start();
        fill.start();
        optimise->click();
        const bool written = waitFor([&] { return caption->text().startsWith(QStringLiteral("Progression")); }, 120000);
        const double fillSeconds = fill.nsecsElapsed() / 1e9;
        probe.stop();
        if (!written) {
            std::fprintf(stderr, "bench-optimisation-window: the block was not written (%s)\n",
                         qPrintable(caption->text()));
            return 1;
        }
        worstFill = std::max(worstFill, probe.longest());
        bestFill = std::min(bestFill, fillSeconds);
        fillEvents += probe.events();
        if (!waitFor([&] { return caption->text().startsWith(QStringLiteral("Libérés")); }, 60000)) {
            std::fprintf(stderr, "bench-optimisation-window: no outcome (%s)\n", qPrintable(caption->text()));
            return 1;
        }
        std::printf("  round %d: fill %.2f s, longest gap %.1f ms, %s\n", round + 1, fillSeconds, probe.longest(),
                    qPrintable(caption->text()));
    }
    std::printf("The window during the fill of a %lld GiB block, %u usable processors, %d ms probe, %d rounds\n",
                static_cast<long long>(gib), machine.usableProcessors(), kProbeMs, kRounds);
    std::printf("  %-40s %8.1f ms\n", "longest gap, idle window (baseline)", worstIdle);
    std::printf("  %-40s %8.1f ms  (goal: under 100 ms)\n", "longest gap during the fill", worstFill);
    std::printf("  %-40s %8.2f GB/s (%.2f s)\n", "fill, click to written", double(block) / bestFill / 1e9, bestFill);
    std::printf("  %-40s %8zu\n", "events handled during the fills", fillEvents);
    window.close();
    return 0;
}
