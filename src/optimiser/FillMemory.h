#pragma once

#include "MemoryBlock.h"

#include <cstdint>
#include <optional>
#include <string>

namespace optimiser {

// The share of the total physical memory that an optimisation run takes: the divisor by
// the total megabytes M (5 below 33, 4 up to 64, 3 above).
int blockDivisor(double totalMegabytes);

// n, the block's number of two-byte blank characters: total bytes / divisor, halves to
// even. A negative n raises the InvalidCall run-time error.
std::int64_t blockCharacters(double totalBytes, double totalMegabytes);

// What memory a run can have at the moment of the click.
struct MemoryRoom {
    // Bytes that can be taken and touched without the system running out: the available
    // memory, and what every memory group (cgroup) on the way leaves; nullopt: unknown.
    std::optional<std::int64_t> obtainable;
    // The tightest memory-group limit on this process; nullopt: none.
    std::optional<std::int64_t> groupLimit;
};

// What a run leaves on top of what it is told it can have: the interface, the page cache of
// running programs and the kernel's own needs. 1/32 of the effective limit (the smaller of
// the physical memory and the group's limit), at least 64 MiB, so that a program in a group
// of 512 MiB still makes a block of some 350 MiB.
std::int64_t memoryReserve(std::int64_t totalBytes, std::optional<std::int64_t> groupLimit);

// The block's size in bytes: 2n, but never more than can really be had less the reserve,
// so that the run never drives the machine or its group into the out-of-memory killer.
// 0 when nothing can be had.
std::int64_t cappedBlockBytes(std::int64_t characters, const MemoryRoom& room, std::int64_t totalBytes);

struct FillContext {
    std::string totalMegabytesSlot; // Timer1.Tag
    std::string totalBytesSlot;     // Bar.Tag
    std::string separator;          // the locale's decimal separator
    MemoryRoom room;
    MemoryBlock* block = nullptr;
};

// The memory step of a run, up to the writing: reads the slots, sizes the block, and has
// the block take its memory and start writing it in the background. Returns the block's size
// in bytes. Raises a run-time error (TypeMismatch: a slot is not a number; InvalidCall:
// n < 0; OutOfMemory: nothing can be had or the memory is refused) for the click's error
// path; nothing is held then.
std::int64_t FillMemory(const FillContext& context);

} // namespace optimiser
