/*
 * Checks how a fill block is sized and requested: a share of the total memory becomes a number of
 * characters, doubled into bytes, capped by what is available less a reserve, and then asked of a
 * MemoryBlock. The first three tests exercise those calculations separately, and the last two run
 * them together through FillMemory. A recording block takes the place of real memory, so the tests
 * see which size was asked for, and whether it was asked for, without allocating it.
 */
#include "optimiser/FillMemory.h"
#include "runtime/RunTimeError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace optimiser;
using runtime::RunTimeError;

namespace {

constexpr std::int64_t MiB = std::int64_t(1) << 20;
constexpr std::int64_t GiB = std::int64_t(1) << 30;

// Takes nothing real: records what was asked.
struct RecordingBlock : MemoryBlock {
    bool refuse = false;
    std::vector<std::size_t> asked;
    // Zero after a refusal as well as after a release, so a failed call can be checked to have
    // left nothing held.
    std::size_t held = 0;

    bool make(std::size_t bytes) override
    {
        // Noted before the refusal is decided, so a refused request still counts as one.
        asked.push_back(bytes);
        held = refuse ? 0 : bytes;
        return !refuse;
    }
    std::size_t size() const override { return held; }
    std::size_t written() const override { return 0; }
    bool isWritten() const override { return false; }
    void release() override { held = 0; }
    bool isReleased() const override { return held == 0; }
};

RunTimeError::Code errorOf(const FillContext& context)
{
    try {
        FillMemory(context);
    } catch (const RunTimeError& e) {
        return e.code();
    }
    // ADD_FAILURE does not leave the function, so a value must still be returned. The test has
    // failed by then, even where InvalidCall is the expected code.
    ADD_FAILURE() << "no run-time error";
    return RunTimeError::InvalidCall;
}

} // namespace

// At two bytes a character, divisor 3 takes two thirds of the total, 4 a half and 5 two fifths.
// The cases give 5 at 32 megabytes, 4 at 33 and 64, and 3 from 66.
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
    // Divisor 3 would give -1 character; a negative count is refused with an exception instead of
    // being returned.
    EXPECT_THROW(blockCharacters(-3, 512), RunTimeError);
}

// The reserve is 1/32 of the smaller of machine total and group limit, and at least 64 MiB. In the
// 1 GiB row the machine gives 32 MiB, raised to the floor; its 64 GiB group would have given 2
// GiB.
TEST(FillMemory, ReserveIsAShareOfTheEffectiveLimit)
{
    const struct { std::int64_t total; std::optional<std::int64_t> groupLimit; std::int64_t reserve; } cases[] = {
        {24 * GiB, std::nullopt, 768 * MiB},  // the whole machine: 1/32 of it
        {24 * GiB, 4 * GiB, 128 * MiB},       // a 4 GiB group: 1/32 of the group
        {24 * GiB, 1536 * MiB, 64 * MiB},     // 48 MiB is below the floor
        {24 * GiB, 512 * MiB, 64 * MiB},
        {1 * GiB, 64 * GiB, 64 * MiB},        // a group limit above the machine counts the machine
        {512 * MiB, std::nullopt, 64 * MiB},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memoryReserve(c.total, c.groupLimit), c.reserve) << c.total << " " << c.groupLimit.value_or(-1);
}

// The result is the smaller of two bytes a character and the available memory less the reserve,
// held at 0 and cut down to an even count. With 64 MiB + 3 available, 3 bytes are left after the
// reserve and 2 are used. Unknown availability caps nothing.
TEST(FillMemory, BlockIsCappedByWhatCanReallyBeHad)
{
    const struct {
        const char* name;
        std::int64_t characters, total;
        MemoryRoom room;
        std::int64_t bytes;
    } cases[] = {
        {"24 GiB machine, 10 GiB available", 8 * GiB, 24 * GiB, {10 * GiB, std::nullopt}, 10 * GiB - 768 * MiB},
        {"plenty available: the full 2n bytes", 178778112, 536334336, {4 * GiB, std::nullopt}, 357556224},
        {"availability unknown: the text's size", 178778112, 536334336, {std::nullopt, std::nullopt}, 357556224},
        {"a child without a limit under a 1.5 GiB parent", 8 * GiB, 24 * GiB, {1136 * MiB, 1536 * MiB},
         1136 * MiB - 64 * MiB},
        {"a 512 MiB group with 90 MiB in use", 8 * GiB, 24 * GiB, {422 * MiB, 512 * MiB}, 358 * MiB},
        {"a 1 GiB parent nearly full", 8 * GiB, 24 * GiB, {60 * MiB, 1 * GiB}, 0},
        {"less than the reserve available", 178778112, 536334336, {60 * MiB, std::nullopt}, 0},
        {"whole characters only", 178778112, 536334336, {64 * MiB + 3, std::nullopt}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cappedBlockBytes(c.characters, c.room, c.total), c.bytes) << c.name;
}

TEST(FillMemory, HasTheBlockMadeAtItsCappedSize)
{
    RecordingBlock block;
    EXPECT_EQ(FillMemory({"512", "536334336.", ".", {4 * GiB, std::nullopt}, &block}), 357556224);
    EXPECT_EQ(block.asked, std::vector<std::size_t>{357556224});
    // In a 512 MiB group the block is what the group leaves, less the reserve.
    RecordingBlock inGroup;
    // A third of 24 GiB in characters asks for 16 GiB, but 422 MiB less the 64 MiB floor leaves
    // 358 MiB.
    EXPECT_EQ(FillMemory({"24577", "25769803776.", ".", {422 * MiB, 512 * MiB}, &inGroup}), 358 * MiB);
}

TEST(FillMemory, ErrorPaths)
{
    const struct {
        const char* name;
        std::string megabytes, bytes;
        MemoryRoom room;
        bool refuse;
        RunTimeError::Code code;
        // Expected calls to make: 0 where reading the slots or sizing fails first, 1 where the
        // block itself refuses.
        std::size_t makes;
    } cases[] = {
        {"a click before the first memory tick", "", "", {}, false, RunTimeError::TypeMismatch, 0},
        {"slots written in another locale", "512", "536334336,", {}, false, RunTimeError::TypeMismatch, 0},
        {"a negative total", "512", "-3.", {}, false, RunTimeError::InvalidCall, 0},
        {"nothing beyond the reserve", "512", "536334336.", {MiB, std::nullopt}, false, RunTimeError::OutOfMemory, 0},
        {"the memory refused", "512", "536334336.", {}, true, RunTimeError::OutOfMemory, 1},
    };
    for (const auto& c : cases) {
        RecordingBlock block;
        block.refuse = c.refuse;
        EXPECT_EQ(errorOf({c.megabytes, c.bytes, ".", c.room, &block}), c.code) << c.name;
        EXPECT_EQ(block.asked.size(), c.makes) << c.name;
        EXPECT_EQ(block.size(), 0u) << c.name;
    }
}
