#include "optimiser/ThreadedBlock.h"
#include "platform/fake/FakeSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using namespace optimiser;

namespace {

// A chunk writer that writes nothing until the test lets it, and counts who is inside.
struct GatedWriter {
    std::mutex mutex;
    std::condition_variable changed;
    int allowed = 0; // chunks that may still be written
    int inside = 0;
    int done = 0;

    ThreadedBlock::ChunkWriter writer()
    {
        return [this](std::byte*, std::size_t) {
            std::unique_lock lock(mutex);
            ++inside;
            changed.notify_all();
            changed.wait(lock, [&] { return allowed > 0; });
            --allowed;
            --inside;
            ++done;
            changed.notify_all();
        };
    }
    void allow(int chunks)
    {
        std::lock_guard lock(mutex);
        allowed += chunks;
        changed.notify_all();
    }
    // Up to 10 s. The condition is looked at again every 10 ms as well: the block counts what
    // was written after the writer has returned, with no word to this gate.
    bool waitFor(const std::function<bool()>& condition)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::unique_lock lock(mutex);
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= limit)
                return false;
            changed.wait_for(lock, std::chrono::milliseconds(10));
        }
        return true;
    }
};

// Blocks of the fake system (memory never touched: the gated writer writes nothing).
class ThreadedBlockGated : public ::testing::Test {
protected:
    platform::FakeSystem fake;
    const platform::ScopedSystem scoped{fake};
    GatedWriter gate;
};

} // namespace

TEST(ThreadedBlock, WritesEveryByteAsBlankCharactersAcrossThreads)
{
    // Many chunks and not a whole number of pages; the chunks written must tile the block.
    const std::size_t bytes = 10 * ThreadedBlock::kChunk + 4098;
    std::mutex mutex;
    std::vector<std::pair<std::byte*, std::size_t>> chunks;
    ThreadedBlock block(8, [&](std::byte* from, std::size_t count) {
        writeBlanks(from, count);
        const std::lock_guard lock(mutex);
        chunks.emplace_back(from, count);
    });
    ASSERT_TRUE(block.make(bytes));
    for (int i = 0; i < 10000 && !block.isWritten(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(block.isWritten());
    std::sort(chunks.begin(), chunks.end());
    ASSERT_EQ(chunks.size(), 11u);
    for (std::size_t i = 1; i < chunks.size(); ++i)
        EXPECT_EQ(chunks[i].first, chunks[i - 1].first + chunks[i - 1].second) << i;
    EXPECT_EQ(chunks.back().second, 4098u);
    EXPECT_EQ(block.written(), bytes);
    EXPECT_EQ(block.size(), bytes);
    EXPECT_FALSE(block.isReleased());
    block.release();
    EXPECT_EQ(block.size(), 0u);
    for (int i = 0; i < 10000 && !block.isReleased(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(block.isReleased());

    // The writing itself, on memory the test can look at afterwards.
    std::vector<std::byte> seen(4098, std::byte{0x55});
    writeBlanks(seen.data(), seen.size());
    for (std::size_t i = 0; i < seen.size(); i += 2) {
        ASSERT_EQ(seen[i], std::byte{0x20}) << i;
        ASSERT_EQ(seen[i + 1], std::byte{0x00}) << i;
    }
}

TEST_F(ThreadedBlockGated, WritingCanBeFollowedChunkByChunk)
{
    ThreadedBlock block(2, gate.writer());
    ASSERT_TRUE(block.make(10 * ThreadedBlock::kChunk));
    EXPECT_EQ(block.written(), 0u);
    gate.allow(3);
    ASSERT_TRUE(gate.waitFor([&] { return gate.done == 3; }));
    ASSERT_TRUE(gate.waitFor([&] { return block.written() == 3 * ThreadedBlock::kChunk; }));
    EXPECT_FALSE(block.isWritten());
    gate.allow(7);
    ASSERT_TRUE(gate.waitFor([&] { return block.isWritten(); }));
    EXPECT_EQ(gate.done, 10);
}

TEST_F(ThreadedBlockGated, ReleaseStopsTheWritersAndGivesTheMemoryBackWithoutWaiting)
{
    ThreadedBlock block(4, gate.writer());
    ASSERT_TRUE(block.make(1000 * ThreadedBlock::kChunk));
    ASSERT_TRUE(gate.waitFor([&] { return gate.inside == 4; })); // every writer in a chunk
    block.release(); // returns at once, the writers still in their chunks
    EXPECT_EQ(block.size(), 0u);
    EXPECT_FALSE(block.isWritten());
    EXPECT_FALSE(block.isReleased());
    gate.allow(4); // each finishes the chunk it is in, and takes no other
    for (int i = 0; i < 10000 && !block.isReleased(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(block.isReleased());
    EXPECT_EQ(gate.inside, 0);
    EXPECT_EQ(gate.done, 4);
}

TEST_F(ThreadedBlockGated, DestroyedWhileWritingItStopsTheWritersAndWaitsForThem)
{
    std::thread letGo;
    {
        ThreadedBlock block(3, gate.writer());
        ASSERT_TRUE(block.make(1000 * ThreadedBlock::kChunk));
        ASSERT_TRUE(gate.waitFor([&] { return gate.inside == 3; }));
        letGo = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            gate.allow(1000); // however many chunks they would still take
        });
    } // the destructor returns only once the writers are done
    letGo.join();
    EXPECT_EQ(gate.inside, 0);
    EXPECT_LT(gate.done, 1000);
}

TEST(ThreadedBlock, NothingOrTooMuchIsRefused)
{
    platform::FakeSystem fake;
    const platform::ScopedSystem scoped(fake);
    ThreadedBlock block(2);
    EXPECT_FALSE(block.make(0));
    EXPECT_FALSE(block.make(std::size_t(1) << 62)); // more than any system gives
    EXPECT_EQ(block.size(), 0u);
    EXPECT_TRUE(block.isReleased());
    block.release(); // nothing held: nothing happens
    EXPECT_TRUE(block.isReleased());
}
