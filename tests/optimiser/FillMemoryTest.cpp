#include "optimiser/FillMemory.h"
#include "runtime/RunTimeError.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace optimiser;
using runtime::RunTimeError;

namespace {

// Hands out nothing real: records what was asked and when.
struct FakeAllocator : BlockAllocator {
    bool refuse = false;
    std::vector<std::string> events;
    std::size_t asked = 0;
    alignas(16) std::byte token[16];

    std::byte* allocate(std::size_t bytes) noexcept override
    {
        asked = bytes;
        events.push_back("allocate");
        return refuse ? nullptr : token;
    }
    void release(std::byte*, std::size_t) noexcept override { events.push_back("release"); }
    void fill(std::byte*, std::size_t) override { events.push_back("fill"); }
};

RunTimeError::Code errorOf(const FillContext& context)
{
    try {
        FillMemory(context);
    } catch (const RunTimeError& e) {
        return e.code();
    }
    ADD_FAILURE() << "no run-time error";
    return RunTimeError::InvalidCall;
}

} // namespace

TEST(FillMemory, BlockSizeFollowsTheTotal)
{
    const struct { double total; double megabytes; int divisor; std::int64_t characters; } cases[] = {
        {536334336, 512, 3, 178778112},
        {33554432, 33, 4, 8388608},   // exactly 32 MB counts 33 megabytes: a half, not two fifths
        {32505856, 32, 5, 6501171},   // 31 MB: two fifths (6501171.2)
        {67108864, 64, 4, 16777216},
        {68157440, 66, 3, 22719147},  // 22719146.67
        {25769803776.0, 24577, 3, 8589934592},
        {7.5, 1, 5, 2},               // 1.5 -> 2, half to even
        {12.5, 1, 5, 2},              // 2.5 -> 2
    };
    for (const auto& c : cases) {
        EXPECT_EQ(blockDivisor(c.megabytes), c.divisor) << c.megabytes;
        EXPECT_EQ(blockCharacters(c.total, c.megabytes), c.characters) << c.total;
    }
    EXPECT_THROW(blockCharacters(-3, 512), RunTimeError);
}

TEST(FillMemory, BlockIsCappedByWhatCanReallyBeHad)
{
    const std::int64_t gib = std::int64_t(1) << 30;
    const std::int64_t total = 24 * gib;
    EXPECT_EQ(memoryReserve(total), 768 << 20);
    EXPECT_EQ(memoryReserve(512 << 20), 256 << 20);
    // Two thirds of 24 GiB asked for, 10 GiB available: the block is 10 GiB less the reserve.
    EXPECT_EQ(cappedBlockBytes(total / 3, 10 * gib, total), 10 * gib - (768 << 20));
    // Plenty available: the block is the full 2n bytes.
    EXPECT_EQ(cappedBlockBytes(178778112, 4 * gib, 536334336), 357556224);
    // Unknown availability: the text's size stands.
    EXPECT_EQ(cappedBlockBytes(178778112, std::nullopt, 536334336), 357556224);
    // Less than the reserve available: nothing can be had.
    EXPECT_EQ(cappedBlockBytes(178778112, 100 << 20, 536334336), 0);
    EXPECT_EQ(cappedBlockBytes(178778112, (256 << 20) + 3, 536334336), 2); // whole characters
}

TEST(FillMemory, MakesWritesYieldsHoldingTheBlockThenReleases)
{
    FakeAllocator allocator;
    std::vector<bool> busy;
    FillContext c{"512", "536334336.", ".", std::int64_t(4) << 30, &allocator, {}, {}};
    c.yield = [&] { allocator.events.push_back("yield"); };
    c.busy = [&](bool b) { busy.push_back(b); allocator.events.push_back(b ? "busy" : "idle"); };
    EXPECT_EQ(FillMemory(c), 357556224);
    EXPECT_EQ(allocator.asked, 357556224u);
    EXPECT_EQ(allocator.events,
              (std::vector<std::string>{"allocate", "busy", "fill", "idle", "yield", "release"}));
}

TEST(FillMemory, ErrorPaths)
{
    FakeAllocator allocator;
    // A click before the first memory tick: both slots are still empty.
    EXPECT_EQ(errorOf({"", "", ".", std::nullopt, &allocator, {}, {}}), RunTimeError::TypeMismatch);
    EXPECT_TRUE(allocator.events.empty());
    // The slots were written in another locale.
    EXPECT_EQ(errorOf({"512", "536334336,", ".", std::nullopt, &allocator, {}, {}}), RunTimeError::TypeMismatch);
    // Nothing can be had beyond the reserve: no allocation is even tried.
    EXPECT_EQ(errorOf({"512", "536334336.", ".", std::int64_t(1) << 20, &allocator, {}, {}}),
              RunTimeError::OutOfMemory);
    EXPECT_TRUE(allocator.events.empty());
    // The allocation is refused.
    allocator.refuse = true;
    EXPECT_EQ(errorOf({"512", "536334336.", ".", std::nullopt, &allocator, {}, {}}), RunTimeError::OutOfMemory);
    EXPECT_EQ(allocator.events, (std::vector<std::string>{"allocate", "release"}));
}

TEST(FillMemory, WriteBlanksWritesEveryByteAcrossThreads)
{
    // Large enough for three threads (64 MiB each at least) and not a whole number of pages.
    const std::size_t bytes = (std::size_t(200) << 20) + 4098;
    const std::unique_ptr<std::byte[]> block(new std::byte[bytes]);
    std::fill_n(block.get(), bytes, std::byte{0x55});
    writeBlanks(block.get(), bytes, 8);
    for (std::size_t i = 0; i < bytes; i += 2) {
        ASSERT_EQ(block[i], std::byte{0x20}) << i;
        ASSERT_EQ(block[i + 1], std::byte{0x00}) << i;
    }
}
