#include "ThreadedBlock.h"

#include "platform/System.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

namespace optimiser {

namespace {

constexpr unsigned kMaxThreads = 64;

// One fewer than the processors this process may run on: the interface keeps one.
unsigned defaultThreads()
{
    const unsigned processors = platform::System::instance().usableProcessors();
    return processors > 1 ? processors - 1 : 1;
}

} // namespace

void writeBlanks(std::byte* from, std::size_t bytes)
{
    // Blank characters are the 16-bit units 0x0020, stored low byte first.
    constexpr unsigned char kBlank[2] = {0x20, 0x00};
    std::uint16_t unit;
    std::memcpy(&unit, kBlank, sizeof unit);
    auto* units = reinterpret_cast<std::uint16_t*>(from);
    std::fill(units, units + bytes / 2, unit);
}

ThreadedBlock::ThreadedBlock(unsigned threads, ChunkWriter write)
    : m_threads(std::min(threads, kMaxThreads)), m_write(std::move(write))
{
}

ThreadedBlock::~ThreadedBlock()
{
    release();
    waitForTheRelease();
}

bool ThreadedBlock::make(std::size_t bytes)
{
    release();
    waitForTheRelease();
    if (bytes == 0)
        return false;
    m_block = static_cast<std::byte*>(platform::System::instance().allocateBlock(bytes));
    if (!m_block)
        return false;
    m_bytes = bytes;
    m_next.store(0);
    m_written.store(0);
    m_stop.store(false);
    m_released.store(false);
    const std::size_t chunks = (bytes + kChunk - 1) / kChunk;
    const unsigned threads = m_threads ? m_threads : std::min(defaultThreads(), kMaxThreads);
    const unsigned workers = unsigned(std::min<std::size_t>(threads, chunks));
    m_workers.reserve(workers);
    for (unsigned i = 0; i < workers; ++i) {
        try {
            m_workers.emplace_back(&ThreadedBlock::work, this, m_block, bytes);
        } catch (const std::system_error&) {
            break; // the threads started take the whole block between them
        }
    }
    if (m_workers.empty())
        work(m_block, bytes); // no thread to be had: this one writes it, as a run did before it had threads
    return true;
}

// Each worker takes the next chunk until none is left or the block is given back.
void ThreadedBlock::work(std::byte* block, std::size_t bytes)
{
    while (!m_stop.load(std::memory_order_relaxed)) {
        const std::size_t from = m_next.fetch_add(kChunk, std::memory_order_relaxed);
        if (from >= bytes)
            return;
        const std::size_t count = std::min(kChunk, bytes - from);
        m_write(block + from, count);
        m_written.fetch_add(count, std::memory_order_acq_rel);
    }
}

void ThreadedBlock::release()
{
    if (!m_block)
        return;
    m_stop.store(true);
    m_leaving = std::move(m_workers);
    m_leavingBlock = std::exchange(m_block, nullptr);
    m_leavingBytes = std::exchange(m_bytes, 0);
    m_workers.clear();
    try {
        m_releaser = std::thread(&ThreadedBlock::giveBack, this);
    } catch (const std::system_error&) {
        giveBack(); // no thread to be had: given back here
    }
}

// The writers stop at the end of their chunk; then the memory goes back, which for a large
// block of small pages takes the system some 150 ms a gigabyte.
void ThreadedBlock::giveBack()
{
    for (std::thread& worker : m_leaving)
        worker.join();
    m_leaving.clear();
    platform::System::instance().releaseBlock(m_leavingBlock, m_leavingBytes);
    m_released.store(true, std::memory_order_release);
}

void ThreadedBlock::waitForTheRelease()
{
    if (m_releaser.joinable())
        m_releaser.join();
}

} // namespace optimiser
