// Whatever stands at a file's name, reading and replacing it never waits for good, never
// leaves a half-written file, never hands a file to another owner, and clears only the
// leftovers of writers that are gone.

#include "platform/file/FileAccess.h"
#include "platform/file/TemporaryName.h"
#include "support/CaseName.h"
#include "support/ChildProcess.h"
#include "support/OnlyOn.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace platform::file;
using testsupport::kHangLimit;
#ifndef _WIN32
using testsupport::inChildWithin;
#endif

namespace {

// Well above the files read with it, of three bytes at most, so truncation plays no part in those
// tests.
constexpr std::size_t kBound = 1024;

#ifndef _WIN32
// Binding is what creates the file at `path`. The name has to fit sun_path, as snprintf cuts a
// longer one and the socket would then stand elsewhere.
void makeSocket(const fs::path& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd); // the socket file stays
}
#endif

// What stands at the name "f" of a fresh folder.
struct Place {
    // Serves twice: as the text of a failure and, through caseName, as the name of the test.
    const char* what;
    // Gets a folder that is still empty and puts the place under "f", or does nothing when the
    // name is to be missing.
    std::function<void(const TempFolder&)> make;
    ReadStatus expected;
};

class ReadRegularFilePlace : public testing::TestWithParam<Place> {};

} // namespace

TEST_P(ReadRegularFilePlace, IsToldWithoutWaiting)
{
    const Place& place = GetParam();
    TempFolder folder;
    place.make(folder);
    // An endless read cannot be caught by a check after it, so the call runs under a time limit,
    // and an empty result means that it did not come back.
    const auto status = testsupport::withoutHanging([&] {
        return static_cast<int>(readRegularFile(folder / "f", kBound).status);
    });
    ASSERT_TRUE(status.has_value()) << place.what << ": the read hangs";
    EXPECT_EQ(*status, static_cast<int>(place.expected)) << place.what;
}

// Windows' own places (its devices, named pipes) are in FileAccessWin32Test.cpp.
#ifndef _WIN32
INSTANTIATE_TEST_SUITE_P(Places, ReadRegularFilePlace, testing::Values(
    Place{"a FIFO without a writer", [](const TempFolder& f) { ::mkfifo((f / "f").c_str(), 0600); },
          ReadStatus::NotAFile},
    Place{"a link to an endless device", [](const TempFolder& f) { fs::create_symlink("/dev/zero", f / "f"); },
          ReadStatus::NotAFile},
    Place{"a link to a terminal", [](const TempFolder& f) { fs::create_symlink("/dev/tty", f / "f"); },
          ReadStatus::NotAFile},
    Place{"a folder", [](const TempFolder& f) { fs::create_directory(f / "f"); }, ReadStatus::NotAFile},
    Place{"a socket", [](const TempFolder& f) { makeSocket(f / "f"); }, ReadStatus::NotAFile},
    Place{"a link to a FIFO",
          [](const TempFolder& f) {
              ::mkfifo((f / "fifo").c_str(), 0600);
              // The link itself is harmless; what counts is the kind of file at its end, so the
              // check must hold after the link is followed.
              fs::create_symlink(f / "fifo", f / "f");
          },
          ReadStatus::NotAFile},
    Place{"nothing", [](const TempFolder&) {}, ReadStatus::Missing},
    Place{"a dangling link", [](const TempFolder& f) { fs::create_symlink(f / "gone", f / "f"); },
          ReadStatus::Missing},
    Place{"a file", [](const TempFolder& f) { writeBytes(f / "f", "x"); }, ReadStatus::Ok}),
    [](const testing::TestParamInfo<Place>& info) { return caseName(info.param.what); });
#else
// Only the places that the standard library can make on Windows as well; the expected answers are
// the same as above.
INSTANTIATE_TEST_SUITE_P(Places, ReadRegularFilePlace, testing::Values(
    Place{"a folder", [](const TempFolder& f) { fs::create_directory(f / "f"); }, ReadStatus::NotAFile},
    Place{"nothing", [](const TempFolder&) {}, ReadStatus::Missing},
    Place{"a file", [](const TempFolder& f) { writeBytes(f / "f", "x"); }, ReadStatus::Ok}),
    [](const testing::TestParamInfo<Place>& info) { return caseName(info.param.what); });
#endif

#ifndef _WIN32
TEST(AbsentOrRegularFile, IsToldWithoutWaitingAndCountsAFileThatCannotBeRead)
{
    // Root reads a file whatever its mode, so "locked" would prove nothing unless the check runs
    // as another user.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to drop to another user, whom a file's mode binds";
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_directory(folder / "folder");
    fs::create_symlink("/dev/zero", folder / "device");
    writeBytes(folder / "file", "x");
    writeBytes(folder / "locked", "x");
    ::chmod((folder / "locked").c_str(), 0);
    // "harmless" means absent or a regular file. "locked" has mode 0 and still counts: the
    // question is what kind of file it is, not whether its bytes can be read. "device" is a link,
    // judged by what it leads to.
    const struct {
        const char* name;
        bool harmless;
    } cases[] = {{"fifo", false}, {"folder", false}, {"device", false},
                 {"file", true},  {"locked", true},  {"missing", true}};
    for (const auto& c : cases) {
        // The answer leaves the call as a number, 1 or 0, which keeps it apart from the empty
        // result of a check that ran out of time.
        const auto harmless = testsupport::asNobodyWithin(kHangLimit, [&] { return isAbsentOrRegularFile(folder / c.name) ? 1 : 0; });
        ASSERT_TRUE(harmless.has_value()) << c.name << ": the check hangs";
        EXPECT_EQ(*harmless, c.harmless ? 1 : 0) << c.name;
    }
}
#endif

TEST(ReadRegularFile, ReadsAsFarAsTheBoundAndTellsThatMoreFollows)
{
    TempFolder folder;
    writeBytes(folder / "f", "0123456789");
    // The file holds 10 bytes. A bound of 4 gives "0123" with more to follow; a bound of 10 is
    // filled exactly and must not count as truncated, so a full buffer alone is no sign of more. A
    // bound of 0 still reads successfully: no bytes, and truncated.
    const struct {
        std::size_t bound;
        std::string bytes;
        bool truncated;
    } cases[] = {{4, "0123", true}, {10, "0123456789", false}, {11, "0123456789", false}, {0, "", true}};
    for (const auto& c : cases) {
        const FileRead read = readRegularFile(folder / "f", c.bound);
        EXPECT_EQ(read.status, ReadStatus::Ok) << c.bound;
        EXPECT_EQ(read.bytes, c.bytes) << c.bound;
        EXPECT_EQ(read.truncated, c.truncated) << c.bound;
    }
}

TEST(ReadRegularFile, ReadsAKernelFileWhoseSizeSaysNothing)
{
    PELMAR_POSIX_ONLY("/proc");
    // Files in /proc report a size of 0, so a reader that trusted the size would return nothing.
    // The bound of 1,048,576 bytes is far more than this file needs, which is why truncated must
    // be false.
    const FileRead read = readRegularFile("/proc/self/status", 1 << 20);
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_FALSE(read.truncated);
    EXPECT_NE(read.bytes.find("Name:"), std::string::npos);
    EXPECT_NE(read.bytes.find("VmPeak:"), std::string::npos); // well past the first line
}

TEST(ReadRegularFile, TheIdentityIsTheOneOfTheFileRead)
{
    TempFolder folder;
    writeBytes(folder / "f", "abc");
    const FileIdentity before = readRegularFile(folder / "f", kBound).identity;
    EXPECT_TRUE(before.exists);
    EXPECT_EQ(before, identityOf(folder / "f"));
    // The new file has the same name and the same three bytes after the rename, yet its identity
    // must differ: the identity tells files apart, not contents.
    writeBytes(folder / "g", "abc");
    fs::rename(folder / "g", folder / "f");
    EXPECT_NE(readRegularFile(folder / "f", kBound).identity, before);
    // A missing file is an ordinary answer with exists false, not an error.
    EXPECT_FALSE(identityOf(folder / "missing").exists);
}

TEST(ReplaceFile, ReplacesTheBytesAndKeepsTheMode)
{
    PELMAR_POSIX_ONLY("file modes");
#ifndef _WIN32
    TempFolder folder;
    writeBytes(folder / "f", "old");
    ::chmod((folder / "f").c_str(), 0640);
    // No options are passed, so the mode 0640 can only come from the file being replaced.
    const ReplaceResult result = replaceFile(folder / "f", "new");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(readBytes(folder / "f"), "new");
    struct stat st {};
    ASSERT_EQ(::stat((folder / "f").c_str(), &st), 0);
    // The mask drops the bits for the file's type and keeps the permissions with the set-ID and
    // sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The temporary must be gone as well: it became "f" by the rename.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"f"});
#endif
}

TEST(ReplaceFile, NeverSetsASetIdOrStickyBit)
{
    PELMAR_POSIX_ONLY("file modes");
#ifndef _WIN32
    TempFolder folder;
    // One case for each special bit: 04000 set-user-ID, 02000 set-group-ID and 01000 sticky. Each
    // is dropped while the nine permission bits stay, so 04755 becomes 0755.
    for (const auto& [before, after] : {std::pair{04755u, 0755u}, {02750u, 0750u}, {01777u, 0777u}}) {
        writeBytes(folder / "f", "old");
        // The mode is set after the bytes, because writing to a file may clear its set-ID bits.
        ASSERT_EQ(::chmod((folder / "f").c_str(), before), 0);
        ASSERT_TRUE(replaceFile(folder / "f", "new").ok);
        struct stat st {};
        ASSERT_EQ(::stat((folder / "f").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, after) << std::oct << before;
    }
#endif
}

TEST(ReplaceFile, ALinkToASetUidFileIsReplacedByAPlainNewFileAndItsTargetKept)
{
    PELMAR_POSIX_ONLY("symbolic links and set-id bits");
#ifndef _WIN32
    // A link planted where the program writes, to a set-user-ID program: run as root, the
    // rewrite once made a set-user-ID root file holding the program's bytes.
    TempFolder folder;
    fs::create_directory(folder / "elsewhere");
    writeBytes(folder / "elsewhere" / "tool", "a program");
    ASSERT_EQ(::chmod((folder / "elsewhere" / "tool").c_str(), 04755), 0);
    fs::create_symlink(folder / "elsewhere" / "tool", folder / "f");
    ReplaceOptions options;
    // The link counts as no file to take a mode from, so this one is used; copying the target's
    // would give 04755.
    options.newFileMode = 0644;
    ASSERT_TRUE(replaceFile(folder / "f", "the program's bytes", options).ok);
    struct stat st {};
    // lstat looks at "f" itself. stat would follow a link left in place and report the target as a
    // regular file.
    ASSERT_EQ(::lstat((folder / "f").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(readBytes(folder / "f"), "the program's bytes");
    // The target has to keep both its mode and its bytes: nothing may be written through the link.
    ASSERT_EQ(::stat((folder / "elsewhere" / "tool").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 04755u);
    EXPECT_EQ(readBytes(folder / "elsewhere" / "tool"), "a program");
#endif
}

TEST(ReplaceFile, TheTemporaryIsPrivateWhileItIsWritten)
{
    PELMAR_POSIX_ONLY("file modes");
#ifndef _WIN32
    TempFolder folder;
    writeBytes(folder / "f", "old");
    ::chmod((folder / "f").c_str(), 0644);
    std::vector<unsigned> modes;
    // A producer that looks around before it hands over its bytes. It runs while the temporary
    // already exists, so the mode seen is the one in force during the writing.
    const auto look = [&](const ContentSink& sink) {
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            struct stat st {};
            if (isTemporaryNameOf(folder / "f", entry.path().filename().string())
                && ::stat(entry.path().c_str(), &st) == 0)
                modes.push_back(st.st_mode & 07777);
        }
        return sink("new");
    };
    ASSERT_TRUE(replaceFileWith(folder / "f", look).ok);
    // Exactly one entry: one temporary, seen in one call of the producer. The 0644 of the old file
    // is given only later, as the check on "f" shows.
    EXPECT_EQ(modes, std::vector<unsigned>{0600u});
    struct stat st {};
    ASSERT_EQ(::stat((folder / "f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
#endif
}

TEST(ReplaceFile, BytesGivenPieceByPieceMakeTheFileAndAProducerThatGivesUpChangesNothing)
{
    TempFolder folder;
    writeBytes(folder / "f", "old");
    // Makes a producer that passes on "ne", an empty piece and "w", and stops as soon as the sink
    // refuses one. The empty piece must not be taken for the end. The last operand is the
    // producer's verdict: with `finish` false all the bytes were delivered, yet the replacement is
    // called off.
    const auto pieces = [](bool finish) {
        return [finish](const ContentSink& sink) { return sink("ne") && sink("") && sink("w") && finish; };
    };
    EXPECT_FALSE(replaceFileWith(folder / "f", pieces(false)).ok);
    EXPECT_EQ(readBytes(folder / "f"), "old");
    // Giving up must also remove the temporary that was already filled.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"f"});
    EXPECT_TRUE(replaceFileWith(folder / "f", pieces(true)).ok);
    EXPECT_EQ(readBytes(folder / "f"), "new");
}

TEST(ReplaceFile, ANewFileTakesTheModeAsked)
{
    PELMAR_POSIX_ONLY("file modes");
#ifndef _WIN32
    TempFolder folder;
    ReplaceOptions options;
    // An unusual mode, so that a common default such as 0600 or 0644 cannot pass for the one
    // asked.
    options.newFileMode = 0604;
    ASSERT_TRUE(replaceFile(folder / "f", "x", options).ok);
    struct stat st {};
    ASSERT_EQ(::stat((folder / "f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
#endif
}

TEST(ReplaceFile, WhatIsNoRegularFileIsLeftAsItIs)
{
    PELMAR_POSIX_ONLY("FIFOs; Windows' devices and folders: FileAccessWin32Test.cpp");
#ifndef _WIN32
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_directory(folder / "dir");
    for (const char* name : {"fifo", "dir"}) {
        // Opening a FIFO for writing waits until a reader comes, so the attempt is made in a child
        // with a time limit.
        const auto ok = inChildWithin(kHangLimit, [&] { return replaceFile(folder / name, "x").ok ? 1 : 0; });
        ASSERT_TRUE(ok.has_value()) << name << ": the write hangs";
        EXPECT_EQ(*ok, 0) << name;
    }
    // A rename would have put a plain file over the FIFO, so a refused result alone is not enough:
    // the kinds are checked too.
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
    EXPECT_TRUE(fs::is_directory(folder / "dir"));
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"dir", "fifo"}));
#endif
}

TEST(ReplaceFile, KeepsTheOwnerAndGroupOfAnotherUsersFile)
{
    PELMAR_POSIX_ONLY("owners and groups");
#ifndef _WIN32
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the file to another user";
    TempFolder folder;
    writeBytes(folder / "f", "old");
    // Only root may give a file away, hence the skip above. The replacement is a new file made by
    // root and would belong to root unless the owner and group were carried over.
    ASSERT_EQ(::chown((folder / "f").c_str(), testsupport::kNobody, testsupport::kNoGroup), 0);
    ASSERT_TRUE(replaceFile(folder / "f", "new").ok);
    struct stat st {};
    ASSERT_EQ(::stat((folder / "f").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, testsupport::kNobody);
    EXPECT_EQ(st.st_gid, testsupport::kNoGroup);
    EXPECT_EQ(readBytes(folder / "f"), "new");
#endif
}

TEST(ReplaceFile, AUserWhoCannotKeepTheOwnerLeavesTheFileAsItIs)
{
    PELMAR_POSIX_ONLY("owners and file modes");
#ifndef _WIN32
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to drop to another user";
    TempFolder folder;
    ::chmod(folder.path().c_str(), 0777); // the user may make files beside it
    writeBytes(folder / "f", "root's");
    ::chmod((folder / "f").c_str(), 0666);
    // The file's mode 0666 lets this user write into it, and the folder lets him rename over it.
    // The new file would then be his, and as he cannot give it back to root, the replacement must
    // fail.
    const auto ok = testsupport::asNobodyWithin(kHangLimit, [&] { return replaceFile(folder / "f", "mine").ok ? 1 : 0; });
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(*ok, 0);
    struct stat st {};
    ASSERT_EQ(::stat((folder / "f").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(readBytes(folder / "f"), "root's");
    // The refusal must not leave a temporary behind.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"f"});
#endif
}

TEST(ReplaceFile, AKillBeforeTheRenameLeavesTheOldFileAndATemporaryTheNextCleanerRemoves)
{
    PELMAR_POSIX_ONLY("fork; on Windows, a writer that stops there: FileAccessWin32Test.cpp");
#ifndef _WIN32
    TempFolder folder;
    writeBytes(folder / "f", "old");
    // Differs from the 0 the child returns when the replacement runs to its end, so the status
    // tells whether the hook stopped it.
    constexpr int kKilled = 42;
    const auto status = inChildWithin(kHangLimit, [&] {
        ReplaceOptions options;
        // Called with the temporary's path just before the rename. _exit ends the process without
        // running destructors, so nothing is tidied up, as after a kill. Were the bytes not yet
        // complete, the hook would return and the status would be 0.
        options.beforeRename = [](const fs::path& temporary) {
            if (readBytes(temporary) == "new") // complete before the rename
                ::_exit(kKilled);
        };
        replaceFile(folder / "f", "new", options);
        return 0;
    });
    ASSERT_EQ(status, kKilled);
    EXPECT_EQ(readBytes(folder / "f"), "old");
    ASSERT_EQ(namesIn(folder.path()).size(), 2u);
    // The names come sorted, and the temporary's leading dot puts it before "f".
    EXPECT_TRUE(isTemporaryNameOf(folder / "f", namesIn(folder.path()).front()));
    // A limit of 0 seconds makes even this new temporary old enough; its writer has ended, so it
    // counts as left behind.
    EXPECT_EQ(removeStaleTemporaries(folder / "f", std::chrono::seconds(0)), 1u);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"f"});
#endif
}

TEST(TemporaryName, CopiesOfOneProcessDrawNamesNoneCanForetell)
{
    PELMAR_POSIX_ONLY("fork");
#ifndef _WIN32
    // Names from a generator seeded once follow from its seed, and every copy of a process
    // made after its first name goes on with the same ones.
    TempFolder folder;
    // Drawn before the children are made, so a generator seeded on first use would already have
    // its state copied into both of them.
    const fs::path first = freshTemporaryOf(folder / "f");
    for (const char* child : {"a", "b"})
        ASSERT_EQ(inChildWithin(kHangLimit, [&] {
            // The child's result is only a number, so the name itself is handed back through a
            // file.
            writeBytes(folder / child, freshTemporaryOf(folder / "f").filename().string());
            return 0;
        }), 0);
    EXPECT_NE(readBytes(folder / "a"), readBytes(folder / "b"));
    EXPECT_TRUE(isTemporaryNameOf(folder / "f", readBytes(folder / "a")));
    EXPECT_NE(readBytes(folder / "a"), first.filename().string());
#endif
}

TEST(TemporaryName, OnlyTheWritersOwnPatternForThatFile)
{
    const fs::path file = "/x/Francais.lng";
    // The pattern is a dot, the file's name, a dot, exactly 16 lower-case hexadecimal digits and
    // ".tmp". The refused names each miss one point: upper case, 15 digits, 17 digits, a g,
    // another file's name, no leading dot, a cut ending, and the file's own name.
    const struct {
        std::string name;
        bool ours;
    } cases[] = {
        {".Francais.lng.0123456789abcdef.tmp", true},
        {".Francais.lng.0123456789ABCDEF.tmp", false},
        {".Francais.lng.0123456789abcde.tmp", false},
        {".Francais.lng.0123456789abcdefa.tmp", false},
        {".Francais.lng.0123456789abcdeg.tmp", false},
        {".English.lng.0123456789abcdef.tmp", false},
        {"Francais.lng.0123456789abcdef.tmp", false},
        {".Francais.lng.0123456789abcdef.tm", false},
        {"Francais.lng", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isTemporaryNameOf(file, c.name), c.ours) << c.name;
}

TEST(RemoveStaleTemporaries, RemovesOnlyOldTemporariesOfThisFileWhoseWriterIsGone)
{
    PELMAR_POSIX_ONLY("flock, FIFOs, symbolic links; Windows' writers: FileAccessWin32Test.cpp");
#ifndef _WIN32
    TempFolder folder;
    const fs::path file = folder / "Francais.lng";
    writeBytes(file, "[s]\r\n");
    // Repeats one digit 16 times, so temporary('1') gives .Francais.lng.1111111111111111.tmp, a
    // name that fits the pattern.
    auto temporary = [&](char digit) { return "." + file.filename().string() + "." + std::string(16, digit) + ".tmp"; };
    // One hour, far beyond the 10 seconds asked of the cleaner below, so age alone protects none
    // of the files set to it.
    constexpr std::chrono::hours kOld{1};

    // The only one that meets every condition: right name, regular file, old, and held by nobody.
    const std::string stale = temporary('1');
    writeBytes(folder / stale, "half");
    setAge(folder / stale, kOld);
    // Its age is left alone, so it is younger than the limit and may still have a writer that is
    // between two steps.
    const std::string fresh = temporary('2');
    writeBytes(folder / fresh, "being written");
    const std::string live = temporary('3'); // old, but its writer still holds it
    writeBytes(folder / live, "slow writer");
    setAge(folder / live, kOld);
    // A flock belongs to the opened file, so the lock taken here stands against anyone who opens
    // the file anew. It must be held until the cleaning is over, which is why the descriptor is
    // closed only after that.
    const int holder = ::open((folder / live).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    const std::string folderNamedLikeOne = temporary('4');
    fs::create_directory(folder / folderNamedLikeOne);
    setAge(folder / folderNamedLikeOne, kOld);
    // Opening it could wait for a writer that never comes; this is why the cleaning runs in a
    // child with a limit.
    const std::string fifoNamedLikeOne = temporary('5');
    ASSERT_EQ(::mkfifo((folder / fifoNamedLikeOne).c_str(), 0600), 0);
    setAge(folder / fifoNamedLikeOne, kOld);
    const std::string linkNamedLikeOne = temporary('6');
    writeBytes(folder / "target", "someone's");
    // The target is made old too, so that its age cannot be what spares the link or the file
    // behind it.
    setAge(folder / "target", kOld);
    fs::create_symlink(folder / "target", folder / linkNamedLikeOne);
    // Fits the pattern, but for English.lng: cleaning up for one file must leave the temporaries
    // of its neighbours.
    const std::string otherFiles = ".English.lng." + std::string(16, '7') + ".tmp";
    writeBytes(folder / otherFiles, "half");
    setAge(folder / otherFiles, kOld);

    const auto removed = inChildWithin(kHangLimit, [&] {
        return static_cast<int>(removeStaleTemporaries(file, std::chrono::seconds(10)));
    });
    ::close(holder);
    ASSERT_TRUE(removed.has_value()) << "the cleaning hangs";
    EXPECT_EQ(*removed, 1);
    // Everything but `stale`, eight names in all. They are sorted below because the list they are
    // compared with is sorted.
    std::vector<std::string> kept = {"Francais.lng", fresh, live, folderNamedLikeOne, fifoNamedLikeOne,
                                     linkNamedLikeOne, otherFiles, "target"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(namesIn(folder.path()), kept);
#endif
}
