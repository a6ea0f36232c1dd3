// The privileged helper over a fixture tree standing in for /proc: each action's one write,
// and its refusal of everything but a list of distinct action names. The program itself is
// run in its tests' build (PELMAR_HELPER_TEST_ROOT), the same main() as the installed one.
#include "platform/ShutdownSettings.h"
#include "platform/linux/HelperLauncher.h"
#include "platform/linux/helper/ReclaimHelper.h"
#include "support/ChildProcess.h"
#include "support/FileTree.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>
#include <sys/swap.h>

namespace platform::helper {
namespace {

// Seven figures in the order in which a done line prints them, without the unit. Swap in use is
// 4000 - 3000 = 1000 kB.
constexpr const char* kMeminfo = "MemFree: 1000 kB\nMemAvailable: 900000 kB\nBuffers: 200 kB\nCached: 5000 kB\n"
                                 "SReclaimable: 300 kB\nSwapTotal: 4000 kB\nSwapFree: 3000 kB\n";

// Logs both calls in one list, so that a test sees how turning off and turning on follow each
// other over several areas. No real swap is touched.
class FakeSwapCalls final : public SwapCalls {
public:
    std::vector<std::string> calls;
    // An errno for swapOff to fail with; the attempt is logged all the same.
    int offError = 0;
    std::function<void(const std::string& path)> whileOff; // what happens between the two calls
    int swapOff(const std::string& path) override
    {
        calls.push_back("off " + path);
        // Runs only when the area really counts as off, which is the moment at which a test can
        // swap the file under the helper's hands.
        if (offError == 0 && whileOff)
            whileOff(path);
        return offError;
    }
    // The first argument is ignored; the log holds the path and the flags, which carry the
    // priority.
    int swapOn(int, const std::string& path, int flags) override
    {
        calls.push_back("on " + path + ' ' + std::to_string(flags));
        return 0;
    }
};

class Helper : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(proc / "sys/vm");
        writeBytes(proc / "sys/vm/drop_caches", "");
        writeBytes(proc / "sys/vm/compact_memory", "");
        writeBytes(proc / "meminfo", kMeminfo);
        // One header line, then an area per line. The kernel writes a space in a name as the octal
        // escape \040, so the second area is "/swap file" and must be decoded before it is used.
        writeBytes(proc / "swaps", "Filename\tType\tSize\tUsed\tPriority\n"
                                   "/dev/sda2                               partition\t4000\t1000\t-2\n"
                                   "/swap\\040file                           file\t100\t20\t5\n");
        std::filesystem::create_directories(root / "run");
        // The areas named in the tables of the tests below must exist under the root, because the
        // helper looks at the file itself before it turns an area off.
        for (const char* area : {"/dev/sda2", "/swap file", "/big", "/small", "/unused", "/swap"})
            makeArea(area);
    }

    // A swap file as the helper may turn it on: its user's own, 0600.
    void makeArea(const std::string& name)
    {
        // Joined as strings: the name starts with a slash, and the path operator "/" would drop
        // the root before an absolute path.
        const std::filesystem::path file = root.path().string() + name;
        std::filesystem::create_directories(file.parent_path());
        // Removed first, so that a new file is made and nothing of an old one's owner, mode or
        // link target remains.
        std::filesystem::remove(file);
        writeBytes(file, "swap");
        ::chmod(file.c_str(), 0600);
    }

    // Clears both streams, so the output belongs to the latest run alone. The swap log is not
    // cleared; a test that runs twice must do that itself or expect both runs in it.
    int run(std::vector<std::string_view> args)
    {
        out.str({});
        errors.str({});
        return runReclaimHelper(args, root.path().string(), swap, out, errors);
    }

    // Must stay declared before proc, which is built from it.
    TempFolder root;
    std::filesystem::path proc = root / "proc";
    FakeSwapCalls swap;
    std::ostringstream out, errors;
};

struct WriteCase {
    const char* name;
    const char* file;
    const char* value;
};

class HelperWrites : public Helper, public testing::WithParamInterface<WriteCase> {};

TEST_P(HelperWrites, EachActionWritesItsOneValueAndTellsTheFiguresAround)
{
    ASSERT_EQ(run({GetParam().name}), kExitDone) << errors.str();
    EXPECT_EQ(readBytes(proc / "sys/vm" / GetParam().file), GetParam().value);
    // The two groups are equal because nothing changes the fixture's meminfo between the two
    // readings.
    EXPECT_EQ(out.str(), std::string(GetParam().name) + " done 1000,900000,200,5000,300,4000,3000 "
                                                        "1000,900000,200,5000,300,4000,3000\n");
    EXPECT_TRUE(swap.calls.empty());
}

// The kernel takes 1 for the page cache, 2 for reclaimable slab objects such as dentries and
// inodes, and 3 for both. Three actions share one file, so the value alone tells them apart.
INSTANTIATE_TEST_SUITE_P(Table, HelperWrites,
                         testing::Values(WriteCase{"drop-file-cache", "drop_caches", "1\n"},
                                         WriteCase{"drop-kernel-objects", "drop_caches", "2\n"},
                                         WriteCase{"drop-all-caches", "drop_caches", "3\n"},
                                         WriteCase{"compact-memory", "compact_memory", "1\n"}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Test names may hold no hyphens, so "drop-file-cache" becomes
                             // "dropfilecache".
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(Helper, ActionsRunInTheOrderGivenEachOnItsLine)
{
    ASSERT_EQ(run({"compact-memory", "drop-kernel-objects"}), kExitDone);
    EXPECT_EQ(readBytes(proc / "sys/vm/drop_caches"), "2\n");
    EXPECT_EQ(readBytes(proc / "sys/vm/compact_memory"), "1\n");
    const std::string lines = out.str();
    // Searching backwards from position 0 can match only at the start, so this line must come
    // first.
    EXPECT_EQ(lines.rfind("compact-memory done", 0), 0u) << lines;
    // The newline before the name shows that the second action starts a line of its own.
    EXPECT_NE(lines.find("\ndrop-kernel-objects done"), std::string::npos) << lines;
}

TEST_F(Helper, AMissingSettingFailsWithItsErrnoAndNoFileIsMade)
{
    std::filesystem::remove(proc / "sys/vm/drop_caches");
    // The exit status stays kExitDone when an action fails: it says that the command line was
    // accepted, and each line tells how its action went.
    ASSERT_EQ(run({"drop-file-cache", "compact-memory"}), kExitDone);
    // A write that created the missing file would look like success while the kernel got nothing.
    EXPECT_FALSE(std::filesystem::exists(proc / "sys/vm/drop_caches"));
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "drop-file-cache failed " + std::to_string(ENOENT));
    EXPECT_NE(out.str().find("compact-memory done"), std::string::npos); // the others still run
}

TEST_F(Helper, ALinkInPlaceOfASettingIsNotFollowed)
{
    writeBytes(root / "elsewhere", "kept");
    std::filesystem::remove(proc / "sys/vm/drop_caches");
    std::filesystem::create_symlink(root / "elsewhere", proc / "sys/vm/drop_caches");
    ASSERT_EQ(run({"drop-all-caches"}), kExitDone);
    EXPECT_EQ(readBytes(root / "elsewhere"), "kept");
    // ELOOP is what open() gives for a symbolic link when told not to follow it.
    EXPECT_EQ(out.str(), "drop-all-caches failed " + std::to_string(ELOOP) + "\n");
}

// Opening a FIFO waits for the other end, for writing as well as for reading, so a plain open of
// either file would hang here. Both are replaced, since the figures are read around the action as
// well.
TEST_F(Helper, AFifoInPlaceOfASettingOrOfTheFiguresIsRefusedWithoutWaiting)
{
    std::filesystem::remove(proc / "sys/vm/drop_caches");
    ASSERT_EQ(::mkfifo((proc / "sys/vm/drop_caches").c_str(), 0600), 0);
    std::filesystem::remove(proc / "meminfo");
    ASSERT_EQ(::mkfifo((proc / "meminfo").c_str(), 0600), 0);
    // Run in a child with a time limit, so a hang becomes a failed test instead of a stuck suite.
    // The exit status and the start of the output are judged inside and come back as 0 or 1.
    const auto told = testsupport::inChildWithin(testsupport::kHangLimit, [&] {
        return run({"drop-file-cache"}) == kExitDone && out.str().rfind("drop-file-cache failed", 0) == 0 ? 0 : 1;
    });
    ASSERT_TRUE(told.has_value()) << "the helper hangs on a FIFO";
    EXPECT_EQ(*told, 0);
    // The FIFO was neither replaced nor removed on the way.
    EXPECT_TRUE(std::filesystem::is_fifo(proc / "sys/vm/drop_caches"));
}

TEST_F(Helper, WithoutCompactionTheKernelHasNothingToDo)
{
    // A kernel built without compaction lacks this file, so its absence is a skip. A missing
    // drop_caches, by contrast, is a failure with ENOENT.
    std::filesystem::remove(proc / "sys/vm/compact_memory");
    ASSERT_EQ(run({"compact-memory"}), kExitDone);
    EXPECT_EQ(out.str(), "compact-memory skipped unsupported\n");
}

TEST_F(Helper, EverythingButDistinctActionNamesIsRefusedBeforeAnyWrite)
{
    // Many of these lists begin with a valid action. A helper that checked each argument just
    // before running it would already have written when it met the bad one.
    const std::vector<std::vector<std::string_view>> refused = {
        {},
        {""},
        {"drop-file-cache", "drop-file-cache"},
        {"drop-file-cache", "/proc/sys/vm/drop_caches"},
        {"--root=/tmp", "drop-file-cache"},
        {"drop-file-cache", "l2-cache"},
        {"drop-file-cache;reboot"},
        {"drop-file-cache", "1"},
        // Windows's actions are not this helper's.
        {"drop-file-cache", "flush-system-cache"},
        {"clear-page-file-at-shutdown"},
        // The drop-in's actions stand alone.
        {"write-service-stop-wait", "drop-file-cache"},
        {"write-service-stop-wait", "write-service-stop-wait"},
        {"remove-service-stop-wait", "/etc/systemd/system.conf.d/x.conf"},
        {"write-service-stop-wait=1s"},
    };
    for (const auto& args : refused) {
        EXPECT_EQ(run(args), kExitRefused) << args.size();
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(errors.str().find("refused"), std::string::npos);
        // Still empty, so the valid action at the head of a refused list did not run either.
        EXPECT_EQ(readBytes(proc / "sys/vm/drop_caches"), "");
    }
}

// The services' drop-in as the helper finds its folder: missing, as it should be, or made
// into something it must not write through.
struct DropInCase {
    const char* what;
    // Puts something, or nothing, at the folder's place before the helper runs; its parent already
    // exists by then.
    std::function<void(const std::filesystem::path& folder, const std::filesystem::path& root)> arrange;
    int error; // 0: written
};

class HelperDropIn : public Helper, public testing::WithParamInterface<DropInCase> {};

TEST_P(HelperDropIn, WritesTheFixedFileOnlyIntoAFolderOfItsOwn)
{
    const std::filesystem::path folder = root.path().string() + std::string(kServiceStopWaitFolder);
    const std::filesystem::path file = root.path().string() + std::string(kServiceStopWaitFile);
    // Only the parent is made here, so that the missing case really leaves the folder to the
    // helper.
    std::filesystem::create_directories(folder.parent_path());
    GetParam().arrange(folder, root.path());
    ASSERT_EQ(run({"write-service-stop-wait"}), kExitDone) << errors.str();
    // A refused folder is a failed action, not a refused command line, so the exit status above is
    // kExitDone for these cases too.
    if (GetParam().error != 0) {
        EXPECT_EQ(out.str(), "write-service-stop-wait failed " + std::to_string(GetParam().error) + "\n");
        // Matters for the link case, where a helper that followed the link would have put the file
        // into the linked folder.
        EXPECT_FALSE(std::filesystem::exists(root / "elsewhere/50-pelmar-free.conf"));
        return;
    }
    EXPECT_EQ(out.str(), "write-service-stop-wait done\n");
    EXPECT_EQ(readBytes(file), std::string(kServiceStopWaitText));
    // lstat() describes the name itself, so a link in place of the folder or the file would not
    // pass for what it leads to.
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions together with the setuid, setgid
    // and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    // Written again, the same bytes; removed, the name is gone and the folder stays.
    ASSERT_EQ(run({"write-service-stop-wait"}), kExitDone);
    EXPECT_EQ(readBytes(file), std::string(kServiceStopWaitText));
    ASSERT_EQ(run({"remove-service-stop-wait"}), kExitDone);
    EXPECT_EQ(out.str(), "remove-service-stop-wait done\n");
    // symlink_status() does not follow links, so even a dangling link left at the name would be
    // noticed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Removing what is already gone counts as done, so the action can be repeated.
    ASSERT_EQ(run({"remove-service-stop-wait"}), kExitDone);
    EXPECT_EQ(out.str(), "remove-service-stop-wait done\n");
}

// A missing folder is made and a proper one is used. The others fail by kind: ELOOP for a link,
// EPERM for a folder with mode 0777, ENOTDIR for a plain file.
INSTANTIATE_TEST_SUITE_P(Table, HelperDropIn, testing::Values(
    DropInCase{"missing", [](const auto&, const auto&) {}, 0},
    DropInCase{"there", [](const auto& folder, const auto&) { std::filesystem::create_directory(folder); }, 0},
    DropInCase{"link", [](const auto& folder, const auto& root) {
        std::filesystem::create_directory(root / "elsewhere");
        std::filesystem::create_directory_symlink(root / "elsewhere", folder);
    }, ELOOP},
    DropInCase{"writable by others", [](const auto& folder, const auto&) {
        std::filesystem::create_directory(folder);
        ::chmod(folder.c_str(), 0777);
    }, EPERM},
    DropInCase{"a file", [](const auto& folder, const auto&) { writeBytes(folder, "x"); }, ENOTDIR}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may hold no spaces, so "writable by others" is joined into one word.
        std::erase(name, ' ');
        return name;
    });

TEST_F(Helper, RemovingTheDropInTakesALinkAwayButNotWhatItLeadsTo)
{
    const std::filesystem::path file = root.path().string() + std::string(kServiceStopWaitFile);
    std::filesystem::create_directories(file.parent_path());
    writeBytes(root / "target", "kept");
    // The link stands at the very name the helper removes, so removing must act on the name and
    // not on the file behind it.
    std::filesystem::create_symlink(root / "target", file);
    ASSERT_EQ(run({"remove-service-stop-wait"}), kExitDone);
    EXPECT_EQ(out.str(), "remove-service-stop-wait done\n");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
    EXPECT_EQ(readBytes(root / "target"), "kept");
}

TEST_F(Helper, TheSwapGoesOffAndBackOnWithItsPriorities)
{
    ASSERT_EQ(run({"cycle-swap"}), kExitDone);
    // A priority of 5 is asked for again through SWAP_FLAG_PREFER. The -2 of the first area is one
    // the kernel gave out itself and cannot be requested, so that area comes back with flags 0.
    const int preferred = SWAP_FLAG_PREFER | 5;
    // Each area is back on before the next goes off, so no more than one is missing at a time.
    EXPECT_EQ(swap.calls, (std::vector<std::string>{"off /dev/sda2", "on /dev/sda2 0", "off /swap file",
                                                    "on /swap file " + std::to_string(preferred)}));
    EXPECT_EQ(out.str().rfind("cycle-swap done", 0), 0u) << out.str();
}

TEST_F(Helper, EachAreaIsWeighedAloneAgainstTheAvailableMemoryLessAReserve)
{
    // 700 MiB available: the 640 MiB area would leave less than the 64 MiB reserve, the 500 MiB
    // one more; the unused area has nothing to bring back.
    writeBytes(proc / "meminfo", "MemAvailable: 716800 kB\nSwapTotal: 2000000 kB\nSwapFree: 900000 kB\n");
    // In kB: 716800 - 655360 = 61440, or 60 MiB, is under the reserve of 65536, so /big stays on.
    // 716800 - 512000 = 204800, or 200 MiB, is enough for /small.
    writeBytes(proc / "swaps", "Filename\tType\tSize\tUsed\tPriority\n"
                               "/big\tfile\t1000000\t655360\t-2\n"
                               "/unused\tfile\t100\t0\t-3\n"
                               "/small\tfile\t1000000\t512000\t-4\n");
    ASSERT_EQ(run({"cycle-swap"}), kExitDone);
    // An area that does not fit does not end the run: /small comes later in the table and is still
    // cycled.
    EXPECT_EQ(swap.calls, (std::vector<std::string>{"off /small", "on /small 0"}));
    EXPECT_EQ(out.str().rfind("cycle-swap done", 0), 0u) << out.str();
    // With /big alone no area is cycled, and only then is the whole action told as skipped.
    writeBytes(proc / "swaps", "Filename\tType\tSize\tUsed\tPriority\n/big\tfile\t1000000\t655360\t-2\n");
    swap.calls.clear();
    ASSERT_EQ(run({"cycle-swap"}), kExitDone);
    EXPECT_TRUE(swap.calls.empty());
    EXPECT_EQ(out.str(), "cycle-swap skipped no-room\n");
}

TEST_F(Helper, ASwapThatWouldNotFitInMemoryIsLeftAlone)
{
    // 500 kB is below the reserve by itself, so even the area with 20 kB in use does not fit.
    writeBytes(proc / "meminfo", "MemAvailable: 500 kB\nSwapTotal: 4000 kB\nSwapFree: 3000 kB\n");
    ASSERT_EQ(run({"cycle-swap"}), kExitDone);
    EXPECT_EQ(out.str(), "cycle-swap skipped no-room\n");
    // The table still lists two areas and memory is as short as before, so no-swap follows from
    // the total of 0 and is decided ahead of no-room.
    writeBytes(proc / "meminfo", "MemAvailable: 500 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n");
    ASSERT_EQ(run({"cycle-swap"}), kExitDone);
    EXPECT_EQ(out.str(), "cycle-swap skipped no-swap\n");
    EXPECT_TRUE(swap.calls.empty());
}

TEST_F(Helper, AnAreaIsLeftAloneWhileAMemoryGroupCouldNotTakeItsPagesBack)
{
    // A group 56 MiB below its limit with 94 MiB of its memory in swap: brought back, its
    // pages would push it over, and the kernel would kill a process there.
    writeTree(root / "sys/fs/cgroup", {{"cgroup.controllers", "memory\n"},
                                       {"user/memory.max", std::to_string(256 << 20) + "\n"},
                                       {"user/memory.high", "max\n"},
                                       {"user/memory.current", std::to_string(200 << 20) + "\n"},
                                       {"user/memory.swap.current", std::to_string(94 << 20) + "\n"}});
    // The area has 102400 kB, or 100 MiB, in use. The fixture's 900000 kB available would take
    // that easily, so the skip comes from the group alone: 200 + 94 = 294 MiB against its limit of
    // 256.
    writeBytes(proc / "swaps", "Filename\tType\tSize\tUsed\tPriority\n/swap\tfile\t1000000\t102400\t-2\n");
    ASSERT_EQ(run({"cycle-swap"}), kExitDone);
    EXPECT_TRUE(swap.calls.empty());
    EXPECT_EQ(out.str(), "cycle-swap skipped no-room\n");
    // Room made in the group: the area goes off and comes back.
    writeBytes(root / "sys/fs/cgroup/user/memory.current", std::to_string(64 << 20) + "\n");
    // Now 64 + 94 = 158 MiB stays under the 256.
    ASSERT_EQ(run({"cycle-swap"}), kExitDone);
    EXPECT_EQ(swap.calls, (std::vector<std::string>{"off /swap", "on /swap 0"}));
}

TEST_F(Helper, AnAreaReplacedWhileItIsOffIsNotTurnedOn)
{
    // Under a delayed swapon, the area's name made to hold a file of the user's (0644, and
    // the user's own when the tests run as root): the helper would turn on memory he reads.
    writeBytes(proc / "swaps", "Filename\tType\tSize\tUsed\tPriority\n/swap\tfile\t1000\t100\t-2\n");
    swap.whileOff = [&](const std::string& path) {
        const std::string file = root.path().string() + path;
        std::filesystem::remove(file);
        writeBytes(file, "the user's");
        ::chmod(file.c_str(), 0644);
        // Only root may give a file away. For an ordinary user the file keeps its owner, and the
        // mode 0644 alone has to be enough for the refusal.
        if (::geteuid() == 0)
            ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    };
    ASSERT_EQ(run({"cycle-swap"}), kExitDone);
    // No "on" follows: the area stays off rather than have a changed file turned on, and the line
    // tells EPERM.
    EXPECT_EQ(swap.calls, std::vector<std::string>{"off /swap"});
    EXPECT_EQ(out.str(), "cycle-swap failed " + std::to_string(EPERM) + "\n");
    // The same name, a new file of the right owner and mode: still not the area that went off.
    makeArea("/swap");
    swap.whileOff = [&](const std::string& path) {
        const std::string file = root.path().string() + path;
        // Renamed, not deleted: the old file keeps its inode, so the new one cannot be given the
        // same number and pass for it.
        std::filesystem::rename(file, file + ".old");
        makeArea(path);
    };
    // Needed because run() leaves the log of the first half in place.
    swap.calls.clear();
    ASSERT_EQ(run({"cycle-swap"}), kExitDone);
    EXPECT_EQ(swap.calls, std::vector<std::string>{"off /swap"});
}

TEST_F(Helper, AnAreaOthersCouldReadOrWriteIsNeverTurnedOff)
{
    writeBytes(proc / "swaps", "Filename\tType\tSize\tUsed\tPriority\n/swap\tfile\t1000\t100\t-2\n"
                               "/link\tfile\t1000\t100\t-2\n");
    ::chmod((root / "swap").c_str(), 0644);
    // The link leads to a file with the proper owner and mode, so it is refused for being a link
    // and not for what it points to.
    std::filesystem::create_symlink(root / "dev/sda2", root / "link");
    ASSERT_EQ(run({"cycle-swap"}), kExitDone);
    // The check comes before swapoff. Made only afterwards, it would leave the area off with no
    // way to put it back.
    EXPECT_TRUE(swap.calls.empty());
    EXPECT_EQ(out.str(), "cycle-swap failed " + std::to_string(EPERM) + "\n");
}

TEST_F(Helper, AnAreaThatWouldNotGoOffIsNotPutBackAndTheFailureIsTold)
{
    swap.offError = EBUSY;
    ASSERT_EQ(run({"cycle-swap"}), kExitDone);
    // The first failure does not keep the second area from being tried, and neither is turned on
    // again since neither went off.
    EXPECT_EQ(swap.calls, (std::vector<std::string>{"off /dev/sda2", "off /swap file"}));
    EXPECT_EQ(out.str(), "cycle-swap failed " + std::to_string(EBUSY) + "\n");
}

// The program of the tests' build, started as the program starts the installed one.
class HelperProgram : public Helper {
protected:
    // Runs the built program in a process of its own, so the fake swap calls of the fixture play
    // no part; this build logs its swap calls in the file swap-calls under the root.
    LaunchResult launch(std::vector<std::string> args)
    {
        args.insert(args.begin(), PELMAR_TEST_HELPER);
        // The child inherits the variable and so works on the fixture's tree. It is unset again
        // after the run, to keep it from reaching whatever the test process starts later.
        setenv("PELMAR_HELPER_TEST_ROOT", root.path().c_str(), 1);
        LaunchResult result = ProcessLauncher().run(args);
        unsetenv("PELMAR_HELPER_TEST_ROOT");
        return result;
    }
};

TEST_F(HelperProgram, WritesWhatItsCommandLineNamesAndPrintsItsLines)
{
    const LaunchResult result = launch({"drop-kernel-objects", "cycle-swap"});
    ASSERT_EQ(result.spawnError, 0);
    EXPECT_EQ(result.exitStatus, kExitDone) << result.errors;
    EXPECT_EQ(readBytes(proc / "sys/vm/drop_caches"), "2\n");
    // The same order and flags as the fake records, here from the program's own main() and command
    // line.
    EXPECT_EQ(readBytes(root / "swap-calls"), "off /dev/sda2\non /dev/sda2 0\noff /swap file\non /swap file "
                                                  + std::to_string(SWAP_FLAG_PREFER | 5) + "\n");
    EXPECT_NE(result.out.find("drop-kernel-objects done"), std::string::npos);
    EXPECT_NE(result.out.find("\ncycle-swap done"), std::string::npos);
}

TEST_F(HelperProgram, WritesAndRemovesTheServicesDropInUnderItsRoot)
{
    // Only the parent of the drop-in's folder is made; the helper has to create the folder.
    std::filesystem::create_directories(root / "etc/systemd");
    const std::filesystem::path file = root.path().string() + std::string(kServiceStopWaitFile);
    const LaunchResult written = launch({"write-service-stop-wait"});
    EXPECT_EQ(written.exitStatus, kExitDone) << written.errors;
    EXPECT_EQ(written.out, "write-service-stop-wait done\n");
    EXPECT_EQ(readBytes(file), std::string(kServiceStopWaitText));
    const LaunchResult removed = launch({"remove-service-stop-wait"});
    EXPECT_EQ(removed.out, "remove-service-stop-wait done\n");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(HelperProgram, RefusesAnythingElseWithoutWriting)
{
    // The last list is one argument with a space in it: the helper must compare it whole and not
    // split it into a valid name and a rest.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"drop-all-caches", "--verbose"}, {"../../etc/passwd"}, {"drop-all-caches extra"}}) {
        const LaunchResult result = launch(args);
        EXPECT_EQ(result.exitStatus, kExitRefused) << args.size();
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(readBytes(proc / "sys/vm/drop_caches"), "");
}

TEST_F(HelperProgram, KilledBetweenSwapoffAndSwaponItLeavesOneAreaOffThatTheNextRunPutsBack)
{
    // The presence of this file makes the tests' build die right after a swapoff, the worst moment
    // for it.
    writeBytes(root / "kill-after-swapoff", "");
    const LaunchResult killed = launch({"cycle-swap"});
    EXPECT_EQ(killed.exitStatus, -1) << killed.out << killed.errors;
    EXPECT_EQ(readBytes(root / "swap-calls"), "off /dev/sda2\n"); // the second area was never touched
    // The kernel no longer lists the area that went off.
    writeBytes(proc / "swaps", "Filename\tType\tSize\tUsed\tPriority\n/swap\\040file\tfile\t100\t20\t5\n");
    std::filesystem::remove(root / "kill-after-swapoff");
    // The action asked for has nothing to do with swap. The area that went off is remembered from
    // one process to the next and is put back by whichever run comes next.
    const LaunchResult next = launch({"drop-kernel-objects"});
    EXPECT_EQ(next.exitStatus, kExitDone) << next.errors;
    EXPECT_EQ(readBytes(root / "swap-calls"), "off /dev/sda2\non /dev/sda2 0\n");
    // Putting the area back is not told in the output, where a reader expects lines for the
    // actions it asked for.
    EXPECT_EQ(next.out.rfind("drop-kernel-objects done", 0), 0u) << next.out; // its lines only
    EXPECT_EQ(std::count(next.out.begin(), next.out.end(), '\n'), 1);
    // Nothing left to put back: a third run touches no swap.
    ASSERT_EQ(launch({"drop-kernel-objects"}).exitStatus, kExitDone);
    // The log did not grow, so the record of the area was dropped once it was back on.
    EXPECT_EQ(readBytes(root / "swap-calls"), "off /dev/sda2\non /dev/sda2 0\n");
}

TEST_F(HelperProgram, AnAreaLeftOffThatWasReplacedMeanwhileStaysOffAndNoOtherGoesOff)
{
    writeBytes(root / "kill-after-swapoff", "");
    ASSERT_EQ(launch({"cycle-swap"}).exitStatus, -1);
    std::filesystem::remove(root / "kill-after-swapoff");
    writeBytes(proc / "swaps", "Filename\tType\tSize\tUsed\tPriority\n/swap\\040file\tfile\t100\t20\t5\n");
    // Renaming keeps the old inode in use, so the new file differs from the one that went off
    // although its name, owner and mode are right.
    std::filesystem::rename(root / "dev/sda2", root / "dev/sda2.old");
    makeArea("/dev/sda2"); // a new file at the name: not what went off
    const LaunchResult next = launch({"cycle-swap"});
    EXPECT_EQ(next.exitStatus, kExitDone);
    // The other area is listed, in order and small enough to be cycled, yet it is left alone:
    // while one area is still off, no second one may follow, and the action fails with EBUSY.
    EXPECT_EQ(next.out, "cycle-swap failed " + std::to_string(EBUSY) + "\n");
    // The area left off is told on the error output, apart from the action lines.
    EXPECT_NE(next.errors.find("stays off"), std::string::npos) << next.errors;
    EXPECT_EQ(readBytes(root / "swap-calls"), "off /dev/sda2\n");
}

} // namespace
} // namespace platform::helper

// The end of the program ends a launcher still waiting (for a password, say): its run returns
// as for a program killed, at once.
TEST(ProcessLauncher, EndRunningProgramsEndsAProgramBeingWaitedFor)
{
    using platform::LaunchResult;
    using platform::ProcessLauncher;
    // run() blocks until the program ends, so it needs a thread of its own. The 30 seconds are
    // longer than the limit below, so a sleep that simply ran out cannot pass the test.
    auto running = std::async(std::launch::async, [] { return ProcessLauncher().run({"/bin/sleep", "30"}); });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Asked again every 20 ms, because a single request could come before the other thread has
    // started its program.
    while (running.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready
           && std::chrono::steady_clock::now() < limit)
        platform::endRunningPrograms();
    ASSERT_EQ(running.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "the program was not ended";
    const LaunchResult result = running.get();
    // Zero here with -1 below means that the program did start and was then killed; a failed start
    // would carry an errno.
    EXPECT_EQ(result.spawnError, 0);
    EXPECT_EQ(result.exitStatus, -1);
}
