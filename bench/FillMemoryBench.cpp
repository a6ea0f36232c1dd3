// The optimisation run's fill on a 1 GiB block, against a single-thread first-touch memset
// of the same size and a memset of memory already touched (the limit). Prints GB/s and the
// ratios, all measured in this run.
#include "optimiser/FillMemory.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <thread>

namespace {

constexpr std::size_t kBytes = std::size_t(1) << 30;
constexpr int kRounds = 5;

using Clock = std::chrono::steady_clock;

template <typename F>
double bestSeconds(F&& once)
{
    double best = 1e9;
    for (int i = 0; i < kRounds; ++i) {
        const auto start = Clock::now();
        once();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

double gbPerSecond(double seconds)
{
    return double(kBytes) / seconds / 1e9;
}

} // namespace

int main()
{
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());

    // Each round takes fresh pages from the system, as a run does.
    const auto fillWith = [&](unsigned threads) {
        return bestSeconds([&] {
            optimiser::HeapBlockAllocator allocator(threads);
            std::byte* block = allocator.allocate(kBytes);
            allocator.fill(block, kBytes);
            allocator.release(block, kBytes);
        });
    };
    const double fill = fillWith(processors);
    const double fillOneThread = fillWith(1);
    const double firstTouch = bestSeconds([&] {
        auto* block = static_cast<char*>(::operator new(kBytes));
        std::memset(block, 0x20, kBytes);
        ::operator delete(block);
    });
    auto* touched = static_cast<char*>(::operator new(kBytes));
    std::memset(touched, 0, kBytes);
    const double limit = bestSeconds([&] { std::memset(touched, 0x20, kBytes); });
    ::operator delete(touched);

    std::printf("FillMemory on 1 GiB, %u processors (%u threads)\n", processors, processors);
    std::printf("  %-36s %8.2f GB/s\n", "FillMemory (fresh pages, threads)", gbPerSecond(fill));
    std::printf("  %-36s %8.2f GB/s\n", "FillMemory (fresh pages, one thread)", gbPerSecond(fillOneThread));
    std::printf("  %-36s %8.2f GB/s\n", "memset, fresh pages, one thread", gbPerSecond(firstTouch));
    std::printf("  %-36s %8.2f GB/s\n", "memset, touched pages (the limit)", gbPerSecond(limit));
    std::printf("  FillMemory / first-touch memset: %.2f (goal: at least 1 on 2 cores)\n", firstTouch / fill);
    std::printf("  FillMemory / limit: %.0f %% (goal: at least 80 %% with 8 cores or more)\n", 100 * limit / fill);
    return 0;
}
