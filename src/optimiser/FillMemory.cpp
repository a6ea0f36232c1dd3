#include "FillMemory.h"

#include "platform/System.h"
#include "runtime/NumberFormat.h"
#include "runtime/Rounding.h"
#include "runtime/RunTimeError.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace optimiser {

namespace {

constexpr std::int64_t kMinimumReserve = std::int64_t(256) << 20;
constexpr std::int64_t kReserveShare = 32;
constexpr std::size_t kBytesPerThreadAtLeast = std::size_t(64) << 20; // below this one thread is quicker
constexpr std::size_t kPage = 4096;
constexpr unsigned kMaxThreads = 64;

using runtime::RunTimeError;

} // namespace

int blockDivisor(double totalMegabytes)
{
    if (totalMegabytes < 33)
        return 5;
    if (totalMegabytes <= 64)
        return 4;
    return 3;
}

std::int64_t blockCharacters(double totalBytes, double totalMegabytes)
{
    const double n = runtime::roundHalfEven(totalBytes / blockDivisor(totalMegabytes));
    if (n < 0)
        throw RunTimeError(RunTimeError::InvalidCall, "Invalid procedure call or argument");
    if (!(n < 9.0e18))
        throw RunTimeError(RunTimeError::Overflow, "Overflow");
    return static_cast<std::int64_t>(n);
}

std::int64_t memoryReserve(std::int64_t totalBytes)
{
    return std::max(kMinimumReserve, totalBytes / kReserveShare);
}

std::int64_t cappedBlockBytes(std::int64_t characters, std::optional<std::int64_t> obtainable, std::int64_t totalBytes)
{
    std::int64_t bytes = characters > INT64_MAX / 2 ? INT64_MAX : characters * 2;
    if (obtainable)
        bytes = std::min(bytes, *obtainable - memoryReserve(totalBytes));
    bytes = std::max<std::int64_t>(bytes, 0);
    return bytes & ~std::int64_t(1); // whole characters
}

void writeBlanks(std::byte* block, std::size_t bytes, unsigned threads)
{
    // Blank characters are the 16-bit units 0x0020, stored low byte first.
    const auto blankRange = [](std::byte* from, std::size_t count) {
        constexpr unsigned char kBlank[2] = {0x20, 0x00};
        std::uint16_t unit;
        std::memcpy(&unit, kBlank, sizeof unit);
        auto* units = reinterpret_cast<std::uint16_t*>(from);
        std::fill(units, units + count / 2, unit);
    };
    threads = std::clamp<unsigned>(threads, 1, kMaxThreads);
    threads = unsigned(std::min<std::size_t>(threads, std::max<std::size_t>(1, bytes / kBytesPerThreadAtLeast)));
    if (threads == 1) {
        blankRange(block, bytes);
        return;
    }
    // Whole pages per thread, so that no two threads fault on the same page.
    const std::size_t share = (bytes / threads + kPage - 1) / kPage * kPage;
    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (std::size_t from = 0; from < bytes; from += share) {
        const std::size_t count = std::min(share, bytes - from);
        try {
            workers.emplace_back(blankRange, block + from, count);
        } catch (const std::system_error&) {
            blankRange(block + from, count); // no thread to be had: this one writes it
        }
    }
    for (std::thread& worker : workers)
        worker.join();
}

HeapBlockAllocator::HeapBlockAllocator(unsigned threads)
    : m_threads(threads ? threads : std::max(1u, std::thread::hardware_concurrency()))
{
}

std::byte* HeapBlockAllocator::allocate(std::size_t bytes) noexcept
{
    return static_cast<std::byte*>(platform::System::instance().allocateBlock(bytes));
}

void HeapBlockAllocator::release(std::byte* block, std::size_t bytes) noexcept
{
    platform::System::instance().releaseBlock(block, bytes);
}

void HeapBlockAllocator::fill(std::byte* block, std::size_t bytes)
{
    writeBlanks(block, bytes, m_threads);
}

std::int64_t FillMemory(const FillContext& context)
{
    const double megabytes = runtime::readNumber(context.totalMegabytesSlot, context.separator);
    const double totalBytes = runtime::readNumber(context.totalBytesSlot, context.separator);
    const std::int64_t characters = blockCharacters(totalBytes, megabytes);
    const std::int64_t bytes = cappedBlockBytes(characters, context.obtainable, std::int64_t(totalBytes));
    if (bytes == 0 && characters > 0)
        throw RunTimeError(RunTimeError::OutOfMemory, "Out of memory");

    const auto size = static_cast<std::size_t>(bytes);
    BlockAllocator& allocator = *context.allocator;
    // The block is released on every way out, the yield's included.
    struct Held {
        BlockAllocator& allocator;
        std::byte* block;
        std::size_t size;
        ~Held() { allocator.release(block, size); }
    } held{allocator, allocator.allocate(size), size};
    if (!held.block && size > 0)
        throw RunTimeError(RunTimeError::OutOfMemory, "Out of memory");

    struct Busy {
        const std::function<void(bool)>& show;
        explicit Busy(const std::function<void(bool)>& s) : show(s) { if (show) show(true); }
        ~Busy() { if (show) show(false); }
    };
    {
        const Busy busy(context.busy);
        allocator.fill(held.block, size);
    }
    if (context.yield)
        context.yield();
    return bytes;
}

} // namespace optimiser
