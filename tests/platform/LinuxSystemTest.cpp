/*
 * Runs the parsers of LinuxSystem on literal texts, and its memory figures on small trees of files
 * laid out like a Linux root. The parsers are static and take the text itself, so a case needs no
 * machine of a given kind; a text they cannot use gives an empty optional. The memory cases write
 * a whole tree into a temporary folder, hand that folder to the constructor as the root, and then
 * ask the object. One test leaves the fixtures and compares the processor count of the running
 * machine with sysconf.
 */
#include "platform/linux/LinuxSystem.h"
#include "support/FileTree.h"

#include <gtest/gtest.h>

#include <unistd.h>

using platform::LinuxSystem;

TEST(LinuxSystem, MeminfoGivesTotalAndAvailableIn64BitBytes)
{
    const auto status = LinuxSystem::parseMeminfo("MemTotal:       24576000 kB\n"
                                                    "MemFree:        20000000 kB\n"
                                                    "MemAvailable:   23000000 kB\n"
                                                    "Buffers:          100000 kB\n");
    ASSERT_TRUE(status);
    // The kernel's kB is 1024 bytes, so the total is 25165824000 bytes, more than 32 bits hold.
    // The LL suffix keeps the expected product from overflowing an int as well.
    EXPECT_EQ(status->totalPhys, 24576000LL * 1024);
    EXPECT_EQ(status->availPhys, 23000000LL * 1024);
    EXPECT_EQ(status->freePhys, 20000000LL * 1024);
    // Without MemFree, the free figure is the available one.
    const auto withoutFree = LinuxSystem::parseMeminfo("MemTotal: 1000 kB\nMemAvailable: 600 kB\n");
    ASSERT_TRUE(withoutFree);
    EXPECT_EQ(withoutFree->freePhys, 600 * 1024);
}

TEST(LinuxSystem, MemoryRoomIsReadUnderItsRootFolder)
{
    // A fixture machine of 24 GiB, 18 GiB available, in a child group without a limit under
    // a parent limited to 1 GiB with 700 MiB in use.
    const struct {
        // The first limit binds through the parent: the child says "max", but the parent leaves
        // 1073741824 - 734003200 = 339738624 bytes, 324 MiB, which is below the 18 GiB available.
        // In the version 1 case 9223372036854771712 is the largest signed 64-bit value rounded
        // down to a 4096-byte page, the kernel's way of writing no limit, so it must come back as
        // no limit and not as a number.
        const char* name;
        TreeFiles files;
        std::int64_t available;
        // Obtainable is the smaller of what is available and what the groups leave; limit is the
        // group's own figure, whether or not it binds. A group of 64 GiB on this machine thus
        // gives 18 GiB obtainable but still reports 68719476736 as its limit.
        std::optional<std::int64_t> obtainable, limit;
    } cases[] = {
        {"version 2, a limited parent",
         {{"proc/self/cgroup", "0::/box/app\n"},
          {"sys/fs/cgroup/cgroup.controllers", "memory\n"},
          {"sys/fs/cgroup/box/memory.max", "1073741824\n"}, {"sys/fs/cgroup/box/memory.current", "734003200\n"},
          {"sys/fs/cgroup/box/app/memory.max", "max\n"}, {"sys/fs/cgroup/box/app/memory.current", "52428800\n"}},
         18LL << 30, 1073741824 - 734003200, 1073741824},
        {"version 1, no limit",
         {{"proc/self/cgroup", "4:memory:/process_api/abc\n0::/\n"},
          {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
          {"sys/fs/cgroup/memory/process_api/abc/memory.limit_in_bytes", "9223372036854771712\n"},
          {"sys/fs/cgroup/memory/process_api/abc/memory.usage_in_bytes", "4399104\n"}},
         18LL << 30, 18LL << 30, std::nullopt},
        {"a group that leaves more than is available",
         {{"proc/self/cgroup", "0::/big\n"},
          {"sys/fs/cgroup/cgroup.controllers", "memory\n"},
          {"sys/fs/cgroup/big/memory.max", "68719476736\n"}, {"sys/fs/cgroup/big/memory.current", "0\n"}},
         18LL << 30, 18LL << 30, 68719476736},
        {"no cgroup file system", {{"proc/self/cgroup", "0::/\n"}}, 3LL << 30, 3LL << 30, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh root for each case, so that no group file of an earlier case is found by a later
        // one.
        const TempFolder root;
        writeTree(root.path(), c.files);
        // The figures in kB come to 24 GiB in all and 1 GiB free. For 18 GiB available the line
        // reads 18874368 kB. Free and available differ in each case, so a mix-up of the two would
        // show.
        writeTree(root.path(), {{"proc/meminfo", "MemTotal: 25165824 kB\nMemFree: 1048576 kB\nMemAvailable: "
                                                     + std::to_string(c.available / 1024) + " kB\n"}});
        LinuxSystem system(root.path().string());
        EXPECT_EQ(system.memoryStatus().totalPhys, 24LL << 30);
        EXPECT_EQ(system.memoryStatus().freePhys, 1LL << 30);
        EXPECT_EQ(system.obtainableMemory(), c.obtainable);
        EXPECT_EQ(system.memoryLimit(), c.limit);
    }
}

TEST(LinuxSystem, MeminfoWithoutBothFiguresIsUnreadable)
{
    EXPECT_FALSE(LinuxSystem::parseMeminfo(""));
    // MemFree does not stand in for a missing MemAvailable, though the reverse is allowed:
    // available memory is needed, the free figure is not.
    EXPECT_FALSE(LinuxSystem::parseMeminfo("MemTotal: 1000 kB\nMemFree: 10 kB\n"));
    EXPECT_FALSE(LinuxSystem::parseMeminfo("MemTotal: x kB\nMemAvailable: 10 kB\n"));
    EXPECT_FALSE(LinuxSystem::parseMeminfo("MemTotal: -5 kB\nMemAvailable: 10 kB\n"));
    // The length is given because a plain C string would end at the first zero byte. The 9
    // characters of the name and 3 zero bytes make 12, so the parser meets the zero bytes where it
    // looks for a number.
    EXPECT_FALSE(LinuxSystem::parseMeminfo(std::string("MemTotal:\0\0\0", 12)));
}

TEST(LinuxSystem, StatIdleTimeCountsIdleAndIowait)
{
    // Idle is the fourth figure and iowait the fifth: 400 + 50 = 450. The cpu0 line holds a share
    // of the same time and must not be added, or the result would be 495.
    EXPECT_EQ(LinuxSystem::parseStatIdleTicks("cpu  10 20 30 400 50 6 7 0 0 0\ncpu0 1 2 3 40 5 0 0\n"), 450);
    // A line that ends before iowait still counts, with its idle time alone.
    EXPECT_EQ(LinuxSystem::parseStatIdleTicks("cpu  10 20 30 400\n"), 400);
    // The line of one processor is no substitute for the total line, although its name begins with
    // the same letters.
    EXPECT_FALSE(LinuxSystem::parseStatIdleTicks("cpu0 1 2 3 40 5\n"));
    EXPECT_FALSE(LinuxSystem::parseStatIdleTicks("cpu  x y\n"));
}

TEST(LinuxSystem, VersionRecordFromKernelReleaseAndOsRelease)
{
    // The numbers come from the start of the release: "6.1.0-18-amd64" has build 0, not 18, and
    // "5.15" has no third number, which counts as 0. A release without numbers gives zeros but
    // does not stop the name from being read. The name may stand in double quotes, single quotes
    // or none, and a NAME line before it is not taken for it.
    const struct {
        const char* release;
        const char* osRelease;
        unsigned major, minor, build;
        const char* csd;
    } cases[] = {
        {"6.1.0-18-amd64", "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", 6, 1, 0,
         "Debian GNU/Linux 12 (bookworm)"},
        {"6.18.44-fc-v2836", "PRETTY_NAME='Test OS'\n", 6, 18, 44, "Test OS"},
        {"5.15", "", 5, 15, 0, ""},
        {"weird", "PRETTY_NAME=plain", 0, 0, 0, "plain"},
    };
    for (const auto& c : cases) {
        const auto r = LinuxSystem::makeVersionRecord(c.release, c.osRelease);
        EXPECT_EQ(r.platformId, platform::kPlatformLinux);
        EXPECT_EQ(r.majorVersion, c.major) << c.release;
        EXPECT_EQ(r.minorVersion, c.minor) << c.release;
        EXPECT_EQ(r.buildNumber, c.build) << c.release;
        EXPECT_EQ(r.csdVersion, c.csd) << c.release;
    }
    // A name of 300 characters is cut to the record's maximum, not refused.
    const auto longName = LinuxSystem::makeVersionRecord("1.2.3", "PRETTY_NAME=" + std::string(300, 'x'));
    EXPECT_EQ(longName.csdVersion.size(), platform::VersionRecord::kCsdVersionMax);
}

TEST(LinuxSystem, EveryOnlineProcessorIsCountedHoweverMany)
{
    // Ranges include both ends, so "0,2-3,8-11" is 1 + 2 + 4 = 7. One bad part spoils the whole
    // list: a range that runs backwards, a word, a missing start, or an end of 4294967296, which
    // is one more than 32 bits hold. An empty list is unknown, not zero processors.
    const struct {
        const char* list;
        std::optional<std::uint32_t> count;
    } cases[] = {
        {"0\n", 1},
        {"0-15\n", 16},
        {"0-255\n", 256},
        {"0-1023\n", 1024},
        {"0,2-3,8-11\n", 7},
        {"0-3,5", 5},
        {"", std::nullopt},
        {"\n", std::nullopt},
        {"3-1\n", std::nullopt},
        {"0-x\n", std::nullopt},
        {"-3\n", std::nullopt},
        {"0-4294967296\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinuxSystem::countCpuList(c.list), c.count) << '"' << c.list << '"';
}

TEST(LinuxSystem, TheProcessorCountOfThisMachineIsTheOneTheCLibraryGives)
{
    // Without an argument the object reads the real machine, so this needs a system that tells its
    // online processors.
    const platform::ProcessorCount count = LinuxSystem().processorCount();
    ASSERT_TRUE(count.ok);
    EXPECT_EQ(long(count.processors), sysconf(_SC_NPROCESSORS_ONLN));
}
