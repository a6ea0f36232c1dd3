/*
 * Builds small trees of cgroup files in temporary folders and checks what limit, use and headroom
 * are read out of them, for version 1, version 2 and both mounted side by side. A test gives
 * cgroupMemory the text of a process's cgroup file and the folder that stands for the mount point,
 * while memoryGroupRooms gets the folder alone. The parsers of the path and of a single limit
 * value are fed plain strings. Each test makes its own folders, so the tests can run in any order.
 */
#include "platform/linux/CgroupMemory.h"
#include "support/FileTree.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// 64 bits wide, so that products such as 4096 * MiB, which is 2^32, do not overflow an int.
constexpr std::int64_t MiB = std::int64_t(1) << 20;

// Gives a count the way the kernel's files hold it, in decimal with a newline: bytes(512 * MiB) is
// "536870912\n". The parser thus meets the line end in every such file.
std::string bytes(std::int64_t n)
{
    return std::to_string(n) + "\n";
}

// 2^63 - 4096, the largest signed 64-bit number rounded down to a 4096-byte page. It fits an
// int64, so it parses as an ordinary number and has to be recognised by its size.
const std::string kV1NoLimit = "9223372036854771712\n";

// One row of the table below. limit and headroom must be both set or both nullopt: the loop
// compares only the presence of limit and then dereferences the two.
struct Case {
    const char* name;
    std::string procSelfCgroup;
    TreeFiles files;
    std::optional<std::int64_t> limit, headroom; // nullopt: no limit on the way
};

} // namespace

// Limit and headroom are two separate minimums over the groups from the process's own up to the
// root. With 1948 of 2048 MiB used in p and 200 of 1024 in p/q, the limit is 1024 from p/q, but
// the headroom is 100 from p, not the 824 left in p/q.
TEST(CgroupMemory, TheTightestGroupOfTheWholeHierarchyWins)
{
    // In version 2 the lower of memory.max and memory.high is a group's limit, and a group over it
    // has headroom 0, not a negative one: 120 used of 100 gives 0. In the version 1 row with
    // hidden ancestors, memory.stat tells 1073741824, which is 1024 MiB, and the 200 MiB used at
    // the visible root leave 824.
    const Case cases[] = {
        {"v2: a child without a limit under a limited parent",
         "0::/work/app\n",
         {{"cgroup.controllers", "memory\n"},
          {"work/memory.max", bytes(1536 * MiB)}, {"work/memory.high", "max\n"}, {"work/memory.current", bytes(400 * MiB)},
          {"work/app/memory.max", "max\n"}, {"work/app/memory.high", "max\n"}, {"work/app/memory.current", bytes(100 * MiB)}},
         1536 * MiB, 1136 * MiB},
        {"v2: a limited grandparent above two groups at \"max\"",
         "0::/a/b/c\n",
         {{"cgroup.controllers", "memory\n"},
          {"a/memory.max", bytes(1024 * MiB)}, {"a/memory.current", bytes(900 * MiB)},
          {"a/b/memory.max", "max\n"}, {"a/b/memory.current", bytes(300 * MiB)},
          {"a/b/c/memory.max", "max\n"}, {"a/b/c/memory.current", bytes(50 * MiB)}},
         1024 * MiB, 124 * MiB},
        {"v2: memory.high below memory.max",
         "0::/app\n",
         {{"cgroup.controllers", "memory\n"},
          {"app/memory.max", bytes(4096 * MiB)}, {"app/memory.high", bytes(2048 * MiB)},
          {"app/memory.current", bytes(1024 * MiB)}},
         2048 * MiB, 1024 * MiB},
        {"v2: the tightest limit and the least headroom from different groups",
         "0::/p/q\n",
         {{"cgroup.controllers", "memory\n"},
          {"p/memory.max", bytes(2048 * MiB)}, {"p/memory.current", bytes(1948 * MiB)},
          {"p/q/memory.max", bytes(1024 * MiB)}, {"p/q/memory.current", bytes(200 * MiB)}},
         1024 * MiB, 100 * MiB},
        {"v2: a 512 MiB group",
         "0::/small\n",
         {{"cgroup.controllers", "memory\n"},
          {"small/memory.max", bytes(512 * MiB)}, {"small/memory.current", bytes(90 * MiB)}},
         512 * MiB, 422 * MiB},
        {"v2: a group over its limit leaves nothing",
         "0::/full\n",
         {{"cgroup.controllers", "memory\n"},
          {"full/memory.max", bytes(100 * MiB)}, {"full/memory.current", bytes(120 * MiB)}},
         100 * MiB, 0},
        {"v2: \"max\" all the way up",
         "0::/user.slice/app.scope\n",
         {{"cgroup.controllers", "memory\n"},
          {"user.slice/memory.max", "max\n"}, {"user.slice/memory.current", bytes(5000 * MiB)},
          {"user.slice/app.scope/memory.max", "max\n"}, {"user.slice/app.scope/memory.current", bytes(1 * MiB)}},
         std::nullopt, std::nullopt},
        {"v2 beside v1 (hybrid): the unified hierarchy",
         "1:name=systemd:/\n0::/svc\n",
         {{"unified/cgroup.controllers", "memory\n"},
          {"unified/svc/memory.max", bytes(768 * MiB)}, {"unified/svc/memory.current", bytes(68 * MiB)}},
         768 * MiB, 700 * MiB},
        {"v2: the own group out of view (a container): its visible root counts",
         "0::/docker/abc\n",
         {{"cgroup.controllers", "memory\n"},
          {"memory.max", bytes(2048 * MiB)}, {"memory.current", bytes(48 * MiB)}},
         2048 * MiB, 2000 * MiB},
        {"v2: a path that climbs out of the view is not followed",
         "0::/../outside\n",
         {{"cgroup.controllers", "memory\n"}, {"memory.max", bytes(2048 * MiB)}, {"memory.current", bytes(0)}},
         std::nullopt, std::nullopt},
        {"v1: an ancestor's limit against its own use",
         "4:memory:/process_api/abc\n0::/\n",
         {{"memory/memory.limit_in_bytes", kV1NoLimit}, {"memory/memory.usage_in_bytes", bytes(9000 * MiB)},
          {"memory/process_api/memory.limit_in_bytes", bytes(1536 * MiB)},
          {"memory/process_api/memory.usage_in_bytes", bytes(1000 * MiB)},
          {"memory/process_api/abc/memory.limit_in_bytes", kV1NoLimit},
          {"memory/process_api/abc/memory.usage_in_bytes", bytes(10 * MiB)},
          {"memory/process_api/abc/memory.stat", "cache 0\nrss 10485760\nhierarchical_memory_limit 1610612736\n"}},
         1536 * MiB, 536 * MiB},
        {"v1: ancestors out of view, told by hierarchical_memory_limit",
         "4:memory:/lxc/box\n",
         {{"memory/memory.limit_in_bytes", kV1NoLimit}, {"memory/memory.usage_in_bytes", bytes(200 * MiB)},
          {"memory/memory.stat", "rss 1\nhierarchical_memory_limit 1073741824\nhierarchical_memsw_limit 9223372036854771712\n"}},
         1024 * MiB, 824 * MiB},
        {"v1: no limit anywhere",
         "9:name=systemd:/\n4:memory:/process_api/abc\n0::/\n",
         {{"memory/memory.limit_in_bytes", kV1NoLimit},
          {"memory/process_api/abc/memory.limit_in_bytes", kV1NoLimit},
          {"memory/process_api/abc/memory.usage_in_bytes", bytes(4 * MiB)},
          {"memory/process_api/abc/memory.stat", "hierarchical_memory_limit 9223372036854771712\n"}},
         std::nullopt, std::nullopt},
        {"no memory controller at all", "3:cpuset:/\n", {{"memory/memory.limit_in_bytes", bytes(MiB)}},
         std::nullopt, std::nullopt},
        {"unreadable limit files are no limit",
         "0::/odd\n",
         {{"cgroup.controllers", "memory\n"}, {"odd/memory.max", "lots\n"}, {"odd/memory.high", "-5\n"},
          {"odd/memory.current", bytes(MiB)}},
         std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root for each row, so that no file of an earlier row is found by a later one.
        const TempFolder root;
        writeTree(root.path(), c.files);
        const auto memory = cgroupMemory(c.procSelfCgroup, root.path().string());
        // Has to be an ASSERT: the lines below dereference c.limit, which is empty in the rows
        // without a limit. A mismatch ends the whole test, and the rows after it are not run.
        ASSERT_EQ(memory.has_value(), c.limit.has_value());
        if (memory) {
            EXPECT_EQ(memory->limit, *c.limit);
            EXPECT_EQ(memory->headroom, *c.headroom);
        }
    }
}

// The use that comes with the limit is that of the group whose limit is the tightest.
TEST(CgroupMemory, TheUseIsThatOfTheGroupOfTheTightestLimit)
{
    const TempFolder root;
    writeTree(root.path(), {{"cgroup.controllers", "memory\n"},
                            {"outer/memory.max", bytes(4096 * MiB)}, {"outer/memory.current", bytes(3000 * MiB)},
                            {"outer/run/memory.max", bytes(512 * MiB)}, {"outer/run/memory.current", bytes(90 * MiB)}});
    // 512 MiB is tighter than the outer 4096, so the use is the inner group's 90 and not the 3000
    // of its parent.
    const auto inner = cgroupMemory("0::/outer/run\n", root.path().string());
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->usage, 90 * MiB);
    // Replaces a single file; the others stay as first written. The outer limit is now 256, below
    // the inner 512, so the answer moves to the outer group. Its use is told as 3000 although that
    // is above the limit.
    writeTree(root.path(), {{"outer/memory.max", bytes(256 * MiB)}});
    const auto outer = cgroupMemory("0::/outer/run\n", root.path().string());
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->usage, 3000 * MiB);
}

TEST(CgroupMemory, PathPrefersTheMemoryControllerOfVersion1)
{
    // The memory line wins over the "0::" line even though both are there, and the systemd line
    // before it is passed over.
    const auto hybrid = parseCgroupPath("9:name=systemd:/\n4:memory:/process_api/abc\n0::/\n");
    ASSERT_TRUE(hybrid);
    EXPECT_FALSE(hybrid->v2);
    EXPECT_EQ(hybrid->path, "/process_api/abc");

    // Controllers mounted together share one line, so memory has to be found inside a
    // comma-separated list.
    const auto joined = parseCgroupPath("5:cpu,memory,pids:/grp\n");
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->path, "/grp");

    const auto unified = parseCgroupPath("0::/user.slice/app.scope\n");
    ASSERT_TRUE(unified);
    EXPECT_TRUE(unified->v2);
    EXPECT_EQ(unified->path, "/user.slice/app.scope");

    // Neither a memory line nor a "0::" line gives no path, and a line without the colons is
    // skipped without harm.
    EXPECT_FALSE(parseCgroupPath("3:cpuset:/\ngarbage\n"));
    EXPECT_FALSE(parseCgroupPath(""));
}

TEST(CgroupMemory, LimitValuesOfBothVersions)
{
    EXPECT_EQ(cgroupLimitValue("1073741824\n"), 1073741824);
    // Zero is a real limit, to be told apart from having none.
    EXPECT_EQ(cgroupLimitValue("0\n"), 0);
    EXPECT_FALSE(cgroupLimitValue("max\n"));
    EXPECT_FALSE(cgroupLimitValue("9223372036854771712\n")); // version 1's "no limit"
    EXPECT_FALSE(cgroupLimitValue(""));
    // Text after the number voids the whole value; it is not read as 12.
    EXPECT_FALSE(cgroupLimitValue("12 apples\n"));
}

// Here no process path is given: the groups are found by walking the tree, and those without a
// limit, such as a/free, are left out.
TEST(CgroupMemory, EveryLimitedGroupTellsItsRoomAndItsSwap)
{
    // The first row takes the lower limit, 300, less 200 used: 100. The second is full, 64 of 64,
    // and is still listed, with 0. The third has 256 - 200 = 56 of room, and its swap is memory
    // and swap together less memory, 294 - 200 = 94.
    const struct {
        const char* name;
        TreeFiles files;
        std::vector<std::pair<std::int64_t, std::int64_t>> rooms; // headroom, swapped, in MiB
    } cases[] = {
        {"v2: the tighter of max and high, swap counted",
         {{"cgroup.controllers", "memory\n"},
          {"a/memory.max", bytes(512 * MiB)}, {"a/memory.high", bytes(300 * MiB)},
          {"a/memory.current", bytes(200 * MiB)}, {"a/memory.swap.current", bytes(94 * MiB)},
          {"a/free/memory.max", "max\n"}, {"a/free/memory.current", bytes(10 * MiB)}},
         {{100, 94}}},
        {"v2: no swap accounting is an unknown share",
         {{"cgroup.controllers", "memory\n"}, {"b/memory.max", bytes(64 * MiB)}, {"b/memory.current", bytes(64 * MiB)}},
         {{0, -1}}},
        {"v1: swap from memsw less usage; no limit is no group",
         {{"memory/memory.limit_in_bytes", kV1NoLimit},
          {"memory/c/memory.limit_in_bytes", bytes(256 * MiB)}, {"memory/c/memory.usage_in_bytes", bytes(200 * MiB)},
          {"memory/c/memory.memsw.usage_in_bytes", bytes(294 * MiB)}},
         {{56, 94}}},
    };
    for (const auto& c : cases) {
        TempFolder root;
        writeTree(root.path(), c.files);
        const auto rooms = memoryGroupRooms(root.path().string());
        ASSERT_TRUE(rooms.has_value()) << c.name;
        std::vector<std::pair<std::int64_t, std::int64_t>> got;
        // The sign is tested before the division, because -1 / MiB is 0 in whole numbers and an
        // unknown share would pass for no swap at all.
        for (const GroupRoom& room : *rooms)
            got.emplace_back(room.headroomBytes / MiB, room.swappedBytes < 0 ? -1 : room.swappedBytes / MiB);
        // Comparing whole vectors also catches a group too many or too few.
        EXPECT_EQ(got, c.rooms) << c.name;
    }
}
