#pragma once

#include "MemoryBlock.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace optimiser {

// Writes blank characters (0x20 0x00) over [from, from + bytes).
void writeBlanks(std::byte* from, std::size_t bytes);

// The real block: fresh memory straight from the system, written as blank characters by
// worker threads, chunk by chunk, so that the writing can be followed and stopped. First
// touching fresh pages is what makes a run slow; it scales with the processors, and the
// writers leave one of them to the interface. A thread of its own gives the memory back.
class ThreadedBlock final : public MemoryBlock {
public:
    static constexpr std::size_t kChunk = std::size_t(4) << 20; // a few milliseconds of writing

    using ChunkWriter = std::function<void(std::byte* from, std::size_t bytes)>;

    // `threads` 0: one fewer than the processors this process may run on at the time of
    // each make(), at least one. `write` writes one chunk; the tests replace it.
    explicit ThreadedBlock(unsigned threads = 0, ChunkWriter write = writeBlanks);
    // Stops the writers and waits until the memory is back.
    ~ThreadedBlock() override;
    ThreadedBlock(const ThreadedBlock&) = delete;
    ThreadedBlock& operator=(const ThreadedBlock&) = delete;

    bool make(std::size_t bytes) override;
    std::size_t size() const override { return m_bytes; }
    std::size_t written() const override { return m_written.load(std::memory_order_acquire); }
    bool isWritten() const override { return m_block && written() == m_bytes; }
    void release() override;
    bool isReleased() const override { return m_released.load(std::memory_order_acquire); }
    // Returns once the memory released is back with the system.
    void waitForTheRelease();

private:
    void work(std::byte* block, std::size_t bytes);
    void giveBack();

    unsigned m_threads; // 0: chosen at each make()
    ChunkWriter m_write;
    std::byte* m_block = nullptr;
    std::size_t m_bytes = 0;
    std::atomic<std::size_t> m_next{0};
    std::atomic<std::size_t> m_written{0};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_released{true};
    std::vector<std::thread> m_workers;
    // The block being given back, the releaser's alone until it is joined.
    std::vector<std::thread> m_leaving;
    std::byte* m_leavingBlock = nullptr;
    std::size_t m_leavingBytes = 0;
    std::thread m_releaser;
};

} // namespace optimiser
