/*
 * Turns the two text slots into a block size and has the MemoryBlock take it. The megabytes pick a
 * divisor, the total bytes are divided by it, and the character count, doubled to bytes, is capped
 * by the obtainable room less a reserve. The helpers share no state; failures leave as
 * RunTimeError.
 */
#include "FillMemory.h"

#include "runtime/NumberFormat.h"
#include "runtime/Rounding.h"
#include "runtime/RunTimeError.h"

#include <algorithm>
#include <cstddef>

namespace optimiser {

namespace {

constexpr std::int64_t kMinimumReserve = std::int64_t(64) << 20;
constexpr std::int64_t kReserveShare = 32;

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
    // Negated so that NaN is refused too; below 9.0e18 the cast fits 64 bits.
    if (!(n < 9.0e18))
        throw RunTimeError(RunTimeError::Overflow, "Overflow");
    return static_cast<std::int64_t>(n);
}

std::int64_t memoryReserve(std::int64_t totalBytes, std::optional<std::int64_t> groupLimit)
{
    const std::int64_t effective = groupLimit ? std::min(totalBytes, *groupLimit) : totalBytes;
    // A 512 MiB limit gives a share of 16 MiB, so the 64 MiB floor wins; the share takes over
    // above 2 GiB.
    return std::max(kMinimumReserve, effective / kReserveShare);
}

std::int64_t cappedBlockBytes(std::int64_t characters, const MemoryRoom& room, std::int64_t totalBytes)
{
    // Doubling could overflow, so large counts saturate before the cap.
    std::int64_t bytes = characters > INT64_MAX / 2 ? INT64_MAX : characters * 2;
    if (room.obtainable)
        bytes = std::min(bytes, *room.obtainable - memoryReserve(totalBytes, room.groupLimit));
    // A reserve larger than the obtainable room gives a negative size here.
    bytes = std::max<std::int64_t>(bytes, 0);
    return bytes & ~std::int64_t(1); // whole characters
}

std::int64_t FillMemory(const FillContext& context)
{
    const double megabytes = runtime::readNumber(context.totalMegabytesSlot, context.separator);
    const double totalBytes = runtime::readNumber(context.totalBytesSlot, context.separator);
    const std::int64_t characters = blockCharacters(totalBytes, megabytes);
    const std::int64_t bytes = cappedBlockBytes(characters, context.room, std::int64_t(totalBytes));
    if (bytes == 0)
        throw RunTimeError(RunTimeError::OutOfMemory, "Out of memory");
    if (!context.block->make(static_cast<std::size_t>(bytes)))
        throw RunTimeError(RunTimeError::OutOfMemory, "Out of memory");
    return bytes;
}

} // namespace optimiser
