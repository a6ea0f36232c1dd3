/*
 * Checks the parsers that turn text from /proc, os-release and cgroup files into figures, then one
 * question put to the real file system. The parsers take the contents as strings, so the results
 * do not depend on the machine. Text without a usable figure gives an empty optional, except in
 * the version record, where numbers fall back to zero. The last test asks its question in a child
 * process, so that a blocked call cannot hold up the run.
 */
#include "platform/linux/LinuxPlatform.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::LinuxPlatform;

TEST(LinuxPlatform, MeminfoGivesTotalAndAvailableIn64BitBytes)
{
    const auto status = LinuxPlatform::parseMeminfo("MemTotal:       24576000 kB\n"
                                                    "MemFree:        20000000 kB\n"
                                                    "MemAvailable:   23000000 kB\n"
                                                    "Buffers:          100000 kB\n");
    ASSERT_TRUE(status);
    // The kB of meminfo are units of 1024 bytes; the product, 25,165,824,000, needs more than 32
    // bits.
    EXPECT_EQ(status->totalPhys, 24576000LL * 1024);
    EXPECT_EQ(status->availPhys, 23000000LL * 1024);
}

TEST(LinuxPlatform, MeminfoWithoutBothFiguresIsUnreadable)
{
    EXPECT_FALSE(LinuxPlatform::parseMeminfo(""));
    // MemFree is no substitute for a missing MemAvailable.
    EXPECT_FALSE(LinuxPlatform::parseMeminfo("MemTotal: 1000 kB\nMemFree: 10 kB\n"));
    EXPECT_FALSE(LinuxPlatform::parseMeminfo("MemTotal: x kB\nMemAvailable: 10 kB\n"));
    EXPECT_FALSE(LinuxPlatform::parseMeminfo("MemTotal: -5 kB\nMemAvailable: 10 kB\n"));
    // The length of 12 keeps the three zero bytes after the nine characters; a plain C string
    // would end before them.
    EXPECT_FALSE(LinuxPlatform::parseMeminfo(std::string("MemTotal:\0\0\0", 12)));
}

TEST(LinuxPlatform, StatIdleTimeCountsIdleAndIowait)
{
    // Idle is the fourth figure and iowait the fifth: 400 + 50 = 450. The cpu0 line is already
    // part of the total and is not added.
    EXPECT_EQ(LinuxPlatform::parseStatIdleTicks("cpu  10 20 30 400 50 6 7 0 0 0\ncpu0 1 2 3 40 5 0 0\n"), 450);
    // A line that ends before iowait still counts, with idle alone.
    EXPECT_EQ(LinuxPlatform::parseStatIdleTicks("cpu  10 20 30 400\n"), 400);
    EXPECT_FALSE(LinuxPlatform::parseStatIdleTicks("cpu0 1 2 3 40 5\n"));
    EXPECT_FALSE(LinuxPlatform::parseStatIdleTicks("cpu  x y\n"));
}

TEST(LinuxPlatform, VersionRecordFromKernelReleaseAndOsRelease)
{
    // In "6.1.0-18-amd64" the build is the 0 before the dash, not 18. A missing third number gives
    // 0, a release without numbers three zeros. The name may stand in double quotes, single quotes
    // or none.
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
        const auto r = LinuxPlatform::makeVersionRecord(c.release, c.osRelease);
        EXPECT_EQ(r.platformId, platform::kPlatformLinux);
        EXPECT_EQ(r.majorVersion, c.major) << c.release;
        EXPECT_EQ(r.minorVersion, c.minor) << c.release;
        EXPECT_EQ(r.buildNumber, c.build) << c.release;
        EXPECT_EQ(r.csdVersion, c.csd) << c.release;
    }
    const auto longName = LinuxPlatform::makeVersionRecord("1.2.3", "PRETTY_NAME=" + std::string(300, 'x'));
    // 300 characters go in and are cut to 127.
    EXPECT_EQ(longName.csdVersion.size(), 127u);
}

TEST(LinuxPlatform, CgroupPathPrefersTheMemoryControllerOfVersion1)
{
    const auto hybrid = LinuxPlatform::parseCgroupPath("9:name=systemd:/\n4:memory:/process_api/abc\n0::/\n");
    ASSERT_TRUE(hybrid);
    EXPECT_FALSE(hybrid->v2);
    EXPECT_EQ(hybrid->path, "/process_api/abc");

    const auto joined = LinuxPlatform::parseCgroupPath("5:cpu,memory,pids:/grp\n");
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->path, "/grp");

    const auto unified = LinuxPlatform::parseCgroupPath("0::/user.slice/app.scope\n");
    ASSERT_TRUE(unified);
    EXPECT_TRUE(unified->v2);
    EXPECT_EQ(unified->path, "/user.slice/app.scope");

    EXPECT_FALSE(LinuxPlatform::parseCgroupPath("3:cpuset:/\ngarbage\n"));
    EXPECT_FALSE(LinuxPlatform::parseCgroupPath(""));
}

TEST(LinuxPlatform, CgroupHeadroomIsTheLimitLessItsUse)
{
    // 1073741824 - 248586240 leaves 825155584 bytes.
    EXPECT_EQ(LinuxPlatform::cgroupHeadroom("1073741824\n", "248586240\n"), 1073741824 - 248586240);
    EXPECT_EQ(LinuxPlatform::cgroupHeadroom("100\n", "500\n"), 0); // over its limit: nothing to take
    // Without a limit there is no headroom figure at all, which a caller must not read as 0.
    EXPECT_FALSE(LinuxPlatform::cgroupHeadroom("max\n", "5\n"));
    EXPECT_FALSE(LinuxPlatform::cgroupHeadroom("9223372036854771712\n", "5\n"));
    EXPECT_FALSE(LinuxPlatform::cgroupHeadroom("", ""));
}

TEST(LinuxPlatform, NothingOpensAFifoOrADeviceAsAFile)
{
    TempFolder folder;
    // Opening a FIFO to read normally blocks until a writer comes, and here none does.
    ASSERT_EQ(::mkfifo((folder / "Hlp.chm").c_str(), 0600), 0);
    // The link has an ordinary name but leads to a device, so the answer must depend on the
    // target.
    std::filesystem::create_symlink("/dev/zero", folder / "EnHlp.chm");
    for (const char* name : {"Hlp.chm", "EnHlp.chm"}) {
        // An empty result means the child did not answer within the limit, which is told apart
        // from a plain no.
        const auto openable = testsupport::inChildWithin(testsupport::kHangLimit, [&] {
            return platform::LinuxPlatform().canOpenFile((folder / name).string()) ? 1 : 0;
        });
        ASSERT_TRUE(openable.has_value()) << name << ": the question hangs";
        EXPECT_EQ(*openable, 0) << name;
    }
}
