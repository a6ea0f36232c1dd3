#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace optimiser {

// The share of the total physical memory that an optimisation run takes: the divisor by
// the total megabytes M (5 below 33, 4 up to 64, 3 above).
int blockDivisor(double totalMegabytes);

// n, the block's number of two-byte blank characters: total bytes / divisor, halves to
// even. A negative n raises the InvalidCall run-time error.
std::int64_t blockCharacters(double totalBytes, double totalMegabytes);

// What a run leaves to the system on top of what it says is available: the interface, the
// page cache of running programs and the kernel's own needs. 1/32 of the physical memory,
// at least 256 MiB.
std::int64_t memoryReserve(std::int64_t totalBytes);

// The block's size in bytes: 2n, but never more than can really be had (the obtainable
// memory less the reserve), so that the run never drives the machine into the
// out-of-memory killer. 0 when nothing can be had.
std::int64_t cappedBlockBytes(std::int64_t characters, std::optional<std::int64_t> obtainable,
                              std::int64_t totalBytes);

// Where the block comes from; the tests inject one that never touches real memory.
class BlockAllocator {
public:
    virtual ~BlockAllocator() = default;
    virtual std::byte* allocate(std::size_t bytes) noexcept = 0; // nullptr when refused
    virtual void release(std::byte* block, std::size_t bytes) noexcept = 0;
    // Writes every byte of the block.
    virtual void fill(std::byte* block, std::size_t bytes) = 0;
};

// The real one: a block straight from the system (given back whole on release), written
// as blank characters by several threads at once, since first touching fresh pages is what
// makes a run slow and it scales with the processors.
class HeapBlockAllocator final : public BlockAllocator {
public:
    explicit HeapBlockAllocator(unsigned threads = 0); // 0: one per processor
    std::byte* allocate(std::size_t bytes) noexcept override;
    void release(std::byte* block, std::size_t bytes) noexcept override;
    void fill(std::byte* block, std::size_t bytes) override;

private:
    unsigned m_threads;
};

// Writes blank characters (0x20 0x00) over [block, block + bytes) with `threads` threads.
void writeBlanks(std::byte* block, std::size_t bytes, unsigned threads);

struct FillContext {
    std::string totalMegabytesSlot; // Timer1.Tag
    std::string totalBytesSlot;     // Bar.Tag
    std::string separator;          // the locale's decimal separator
    std::optional<std::int64_t> obtainable;
    BlockAllocator* allocator = nullptr;
    std::function<void()> yield;              // once, while the block is held
    std::function<void(bool busy)> busy;      // the busy cursor while the fill runs
};

// The memory step of a run: reads the slots, makes the block, writes every byte, yields
// once holding it, releases it. Returns the block's size in bytes. Raises a run-time error
// (TypeMismatch: a slot is not a number; InvalidCall: n < 0; OutOfMemory: nothing can be
// had or the allocation is refused) for the click's error path.
std::int64_t FillMemory(const FillContext& context);

} // namespace optimiser
