// The optimisation block's fill: a ThreadedBlock of 4 GiB (or the GiB given) written with the
// threads a run uses, against a first-touch memset of fresh memory with the same threads and
// against a memset of memory already touched (the limit). Also how long the block takes to
// go back. Prints GB/s and ratios, all measured in this run. It puts the machine's memory
// under pressure, so it runs only inside a memory cgroup that leaves it room (make bench
// makes one).
#include "optimiser/ThreadedBlock.h"
#include "platform/System.h"

#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 3;
constexpr std::int64_t kMargin = std::int64_t(512) << 20; // the program and its threads

double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void waitUntil(const std::function<bool()>& done)
{
    while (!done())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// `threads` threads each memset an equal share.
void memsetWith(unsigned threads, char* block, std::size_t bytes)
{
    std::vector<std::thread> workers;
    const std::size_t share = bytes / threads;
    for (unsigned i = 0; i < threads; ++i) {
        const std::size_t from = i * share;
        const std::size_t count = i + 1 == threads ? bytes - from : share;
        workers.emplace_back([=] { std::memset(block + from, 0x20, count); });
    }
    for (std::thread& worker : workers)
        worker.join();
}

struct Best {
    double best = 1e9;
    void add(double s) { best = std::min(best, s); }
};

} // namespace

int main(int argc, char* argv[])
{
    const std::size_t gib = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 4;
    const std::size_t bytes = gib << 30;
    auto& system = platform::System::instance();
    const auto room = system.obtainableMemory();
    if (!system.memoryLimit() || !room || *room < std::int64_t(bytes) + kMargin) {
        std::fprintf(stderr, "bench-fill-memory: run inside a memory cgroup leaving %zu GiB and a margin "
                             "(make bench makes one); it never fills the shared machine's memory\n", gib);
        return 1;
    }
    const unsigned processors = system.usableProcessors();
    const unsigned threads = processors > 1 ? processors - 1 : 1;

    // One untimed pass first: the group's page cache goes, and neither contender pays for it.
    if (void* warm = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0); warm != MAP_FAILED) {
        memsetWith(threads, static_cast<char*>(warm), bytes);
        munmap(warm, bytes);
    }
    Best fill, release, firstTouch, limit;
    for (int round = 0; round < kRounds; ++round) {
        optimiser::ThreadedBlock block;
        auto start = Clock::now();
        if (!block.make(bytes)) {
            std::fprintf(stderr, "bench-fill-memory: the block was refused\n");
            return 1;
        }
        waitUntil([&] { return block.isWritten(); });
        fill.add(seconds(start));
        start = Clock::now();
        block.release();
        waitUntil([&] { return block.isReleased(); });
        release.add(seconds(start));

        start = Clock::now();
        auto* fresh = static_cast<char*>(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (fresh == MAP_FAILED)
            return 1;
        memsetWith(threads, fresh, bytes);
        firstTouch.add(seconds(start));
        limit.add([&] {
            const auto again = Clock::now();
            memsetWith(threads, fresh, bytes);
            return seconds(again);
        }());
        munmap(fresh, bytes);
    }

    const auto gbps = [&](double s) { return double(bytes) / s / 1e9; };
    std::printf("Fill of a %zu GiB block, %u usable processors, %u writer threads, best of %d\n", gib, processors,
                threads, kRounds);
    std::printf("  %-44s %8.2f GB/s  (%.2f s)\n", "ThreadedBlock (fresh pages)", gbps(fill.best), fill.best);
    std::printf("  %-44s %8.2f GB/s  (%.2f s)\n", "memset, fresh pages, same threads", gbps(firstTouch.best),
                firstTouch.best);
    std::printf("  %-44s %8.2f GB/s\n", "memset, touched pages, same threads (limit)", gbps(limit.best));
    std::printf("  %-44s %8.0f ms\n", "giving the block back (in the background)", 1000 * release.best);
    std::printf("  ThreadedBlock / first-touch memset: %.2f\n", firstTouch.best / fill.best);
    std::printf("  ThreadedBlock / limit: %.0f %%\n", 100 * limit.best / fill.best);
    return 0;
}
