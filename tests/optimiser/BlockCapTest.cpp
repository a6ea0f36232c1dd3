// The block a run makes on this platform, from what its files say: fixture trees of
// /proc and of the cgroup file system, read by the Linux system under their root.
#include "optimiser/FillMemory.h"
#include "platform/linux/LinuxSystem.h"
#include "support/FileTree.h"

#include <gtest/gtest.h>

using namespace optimiser;

namespace {

constexpr std::int64_t MiB = std::int64_t(1) << 20;
constexpr std::int64_t GiB = std::int64_t(1) << 30;

// Gives a limit or usage file its content: one decimal number and a line feed, as the kernel
// writes it.
std::string bytes(std::int64_t n)
{
    return std::to_string(n) + "\n";
}

// 24 GiB, 12 GiB of it available: the text's block is two thirds of the total, 16 GiB.
const TreeFiles kMachine = {{"proc/meminfo", "MemTotal: 25165824 kB\nMemFree: 2097152 kB\nMemAvailable: 12582912 kB\n"}};
// The same size as MemTotal above: 25165824 kB times 1024 is 24 GiB.
constexpr std::int64_t kTotal = 24 * GiB;
// At two bytes a character this asks for 16 GiB, more than any case has room for, so each expected
// block comes from the cap and not from the request.
constexpr std::int64_t kCharacters = 8 * GiB;

// Relative paths, because each tree is written below a temporary root: version 2 groups lie
// directly under the first, version 1 memory files under the second.
const std::string kV2 = "sys/fs/cgroup/";
const std::string kV1 = "sys/fs/cgroup/memory/";

} // namespace

// The expected blocks follow one sum: the smallest room on the way up, limit less usage, minus a
// reserve of 1/32 of the limit but at least 64 MiB. A 4 GiB group using 1 GiB gives 3 GiB - 128
// MiB; for 1.5 GiB the share would be 48 MiB, so 64 MiB is taken. With 1024 - 990 = 34 MiB of room
// the reserve exceeds it, and the block is 0 rather than negative.
TEST(BlockCap, EveryMemoryGroupOnTheWayCapsTheBlock)
{
    const struct {
        const char* name;
        TreeFiles files;
        std::int64_t block;
    } cases[] = {
        {"outside any group: the available memory less 1/32 of the machine",
         {{"proc/self/cgroup", "0::/\n"}}, 12 * GiB - 768 * MiB},
        {"a child without a limit under a parent of 1.5 GiB",
         {{"proc/self/cgroup", "0::/work/app\n"}, {kV2 + "cgroup.controllers", "memory\n"},
          {kV2 + "work/memory.max", bytes(1536 * MiB)}, {kV2 + "work/memory.current", bytes(400 * MiB)},
          {kV2 + "work/app/memory.max", "max\n"}, {kV2 + "work/app/memory.current", bytes(100 * MiB)}},
         1136 * MiB - 64 * MiB},
        {"two groups at \"max\" under a grandparent of 4 GiB",
         {{"proc/self/cgroup", "0::/a/b/c\n"}, {kV2 + "cgroup.controllers", "memory\n"},
          {kV2 + "a/memory.max", bytes(4 * GiB)}, {kV2 + "a/memory.current", bytes(1 * GiB)},
          {kV2 + "a/b/memory.max", "max\n"}, {kV2 + "a/b/memory.current", bytes(1 * GiB)},
          {kV2 + "a/b/c/memory.max", "max\n"}, {kV2 + "a/b/c/memory.current", bytes(50 * MiB)}},
         3 * GiB - 128 * MiB},
        {"memory.high below memory.max",
         {{"proc/self/cgroup", "0::/app\n"}, {kV2 + "cgroup.controllers", "memory\n"},
          {kV2 + "app/memory.max", bytes(8 * GiB)}, {kV2 + "app/memory.high", bytes(2 * GiB)},
          {kV2 + "app/memory.current", bytes(512 * MiB)}},
         1536 * MiB - 64 * MiB},
        {"a group of 512 MiB still runs",
         {{"proc/self/cgroup", "0::/small\n"}, {kV2 + "cgroup.controllers", "memory\n"},
          {kV2 + "small/memory.max", bytes(512 * MiB)}, {kV2 + "small/memory.current", bytes(90 * MiB)}},
         358 * MiB},
        {"version 1: a hierarchical limit of 1 GiB",
         {{"proc/self/cgroup", "4:memory:/lxc/box\n"}, {kV1 + "memory.limit_in_bytes", "9223372036854771712\n"},
          {kV1 + "memory.usage_in_bytes", bytes(200 * MiB)}, {kV1 + "memory.stat", "hierarchical_memory_limit 1073741824\n"}},
         824 * MiB - 64 * MiB},
        {"a parent of 1 GiB nearly full: nothing",
         {{"proc/self/cgroup", "0::/full/app\n"}, {kV2 + "cgroup.controllers", "memory\n"},
          {kV2 + "full/memory.max", bytes(1 * GiB)}, {kV2 + "full/memory.current", bytes(990 * MiB)},
          {kV2 + "full/app/memory.max", "max\n"}, {kV2 + "full/app/memory.current", bytes(980 * MiB)}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no group file of an earlier case can add a limit to this
        // one.
        const TempFolder root;
        // The machine is the same in every case; the case's own files only add the groups to it.
        writeTree(root.path(), kMachine);
        writeTree(root.path(), c.files);
        // Created once the tree is complete, with the folder as root, so the real /proc and groups
        // of the test machine play no part.
        platform::LinuxSystem system(root.path().string());
        // The limit goes along with the obtainable memory because the reserve is measured by the
        // limit, not by what is left.
        const MemoryRoom room{system.obtainableMemory(), system.memoryLimit()};
        EXPECT_EQ(cappedBlockBytes(kCharacters, room, kTotal), c.block);
    }
}
