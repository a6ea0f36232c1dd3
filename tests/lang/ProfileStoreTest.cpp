// Files that are not language files, or not files at all: never a crash or a hang, read as
// far as readable, never truncated or half-written.

#include "lang/PrivateProfile.h"
#include "lang/ProfileBatch.h"
#include "lang/ProfileStore.h"
#include "support/ChildProcess.h"
#include "support/OnlyOn.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::inChildWithin;
#endif
using testsupport::kHangLimit;

using lang::ProfileStore;
using lang::readProfileString;
using lang::writeProfileString;

namespace fs = std::filesystem;

// A refusal shows in three ways: the store gives a status, the reader falls back to the default,
// and the writer returns false. The last check catches a write that reports failure but has
// already put a file in the folder's place.
TEST(ProfileStoreBadInput, AFolderIsNeitherReadNorWritten)
{
    TempFolder folder;
    fs::create_directory(folder / "d.lng");
    EXPECT_EQ(ProfileStore().load(folder / "d.lng").status, ProfileStore::Status::NotAFile);
    // 255 is the buffer size with its NUL, so at most 254 characters come back. The reader has no
    // other sign of failure than the default.
    EXPECT_EQ(readProfileString("s", "k", "d", 255, folder / "d.lng"), "d");
    EXPECT_FALSE(writeProfileString("s", "k", "v", folder / "d.lng"));
    EXPECT_TRUE(fs::is_directory(folder / "d.lng"));
}

TEST(ProfileStoreBadInput, AFileOfTheLargestSizeCostsAFewTimesItsSizeWhateverItsLines)
{
    PELMAR_POSIX_ONLY("a child process with an address-space limit");
#ifndef _WIN32
    // 4 MiB of blank lines once took 2.2 GB to read. Each shape is read in a child whose
    // address space may grow by 64 MiB at most (16 times the file): a cost beyond that fails
    // its allocation there instead of pressing on the machine.
    constexpr std::size_t kBytes = ProfileStore::kMaxFileBytes;
    // Appends whole pieces while the next one still fits, so no piece is cut and the result never
    // passes kBytes. The 4-byte "k\n \n" fills 4 MiB exactly, with 1048576 pieces.
    const auto repeated = [](std::string_view piece) {
        std::string bytes;
        while (bytes.size() + piece.size() <= kBytes)
            bytes += piece;
        return bytes;
    };
    TempFolder folder;
    // Each shape must stay within the bound, as the child demands the status Ok. The huge line
    // meets it exactly: 6 bytes of "[s]\nk=", kBytes - 7 of value and 1 line break.
    const struct {
        const char* shape;
        std::string bytes;
    } shapes[] = {
        {"blank lines", std::string(kBytes, '\n')},
        {"one key per line", repeated("k\n")},
        {"blank and key lines", repeated("k\n \n")},
        {"one huge line", "[s]\nk=" + std::string(kBytes - 7, 'x') + "\n"},
    };
    for (const auto& [shape, bytes] : shapes) {
        writeBytes(folder / "f.lng", bytes);
        // The limit is set inside the child, so the test process keeps its own. The file is
        // written before that, and the cost of writing it does not count.
        const auto read = inChildWithin(std::chrono::minutes(1), [&] {
            std::ifstream status("/proc/self/status");
            std::string line;
            long kib = 0;
            // "VmSize:" is 7 characters long, so the number is parsed from there: atol skips the
            // blanks and stops at the unit. If the line is not found, kib stays 0 and the child
            // reports that it could not start.
            while (std::getline(status, line))
                if (line.rfind("VmSize:", 0) == 0)
                    kib = std::atol(line.c_str() + 7);
            // RLIMIT_AS bounds the whole address space, not its growth, so what the child already
            // has is added first. With 100000 KiB in use the limit is 102400000 + 67108864 =
            // 169508864 bytes.
            const rlimit limit{rlim_t(kib) * 1024 + (rlim_t(64) << 20), RLIM_INFINITY};
            if (kib == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
                return testsupport::kChildCouldNotStart;
            // The child answers by number: 0 for a right read, 1 for a wrong one, 2 for memory
            // beyond the limit, which the failure message then names.
            try {
                ProfileStore store;
                const auto snapshot = store.load(folder / "f.lng");
                // Only the huge line holds a key in [s]. The shape is tested first so that the
                // value is not dereferenced for the other shapes, which have none. The string_view
                // makes this a comparison of text, not of pointers.
                const bool found = snapshot.status == ProfileStore::Status::Ok
                    && (std::string_view(shape) != "one huge line" || snapshot.document->value("s", "k")->size() == kBytes - 7);
                return found ? 0 : 1;
            } catch (const std::bad_alloc&) {
                return 2;
            }
        });
        // A child that runs out of time leaves the result empty, which is unequal to 0 and fails
        // here too.
        EXPECT_EQ(read, 0) << shape << (read == 2 ? ": more than 64 MiB" : "");
    }
#endif
}

// /dev/zero gives NULs without end, so a loader that took it for a file would fill its whole bound
// with them. NotAFile shows that it is refused for its kind, not for its content.
TEST(ProfileStoreBadInput, ADeviceIsNeverOpened)
{
    PELMAR_POSIX_ONLY("/dev/zero");
    ASSERT_TRUE(fs::exists("/dev/zero"));
    EXPECT_EQ(ProfileStore().load("/dev/zero").status, ProfileStore::Status::NotAFile);
    EXPECT_EQ(readProfileString("s", "k", "d", 255, "/dev/zero"), "d");
}

TEST(ProfileStoreBadInput, TheNulDeviceIsNeitherReadNorWritten)
{
    PELMAR_WINDOWS_ONLY("its NUL device");
    for (const fs::path& device : {fs::path("NUL"), fs::path("\\\\.\\NUL")}) {
        // The three checks are folded into one number, 0 when all hold, because they run together
        // under one time limit.
        const auto result = testsupport::withoutHanging([&] {
            return ProfileStore().load(device).status == ProfileStore::Status::NotAFile
                    && readProfileString("s", "k", "d", 255, device) == "d" && !writeProfileString("s", "k", "v", device)
                ? 0
                : 1;
        });
        // An empty result means the limit ran out. It has to stop the test here, before the next
        // line dereferences it.
        ASSERT_TRUE(result.has_value()) << device.string() << ": the read or write hangs";
        EXPECT_EQ(*result, 0) << device.string();
    }
}

// A plain open of a FIFO for reading blocks until some process opens it for writing, and none does
// here. So the calls run in a child with a time limit, and a hang becomes a failed check.
TEST(ProfileStoreBadInput, AFifoIsRefusedWithoutWaitingForAWriter)
{
    PELMAR_POSIX_ONLY("FIFOs");
#ifndef _WIN32
    TempFolder folder;
    const fs::path fifo = folder / "f.lng";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto result = inChildWithin(kHangLimit, [&] {
        return readProfileString("s", "k", "d", 255, fifo) == "d" && !writeProfileString("s", "k", "v", fifo) ? 0 : 1;
    });
    ASSERT_TRUE(result.has_value()) << "the read or write hangs";
    EXPECT_EQ(*result, 0);
    EXPECT_TRUE(fs::is_fifo(fifo));
#endif
}

// A FIFO renamed over the file after any look at its name and before its opening: the
// opened file is what is checked, so the read is refused instead of waiting for good.
TEST(ProfileStoreBadInput, AFifoRenamedOverTheFileRightBeforeTheOpenIsRefused)
{
    PELMAR_POSIX_ONLY("FIFOs and fork");
#ifndef _WIN32
    TempFolder folder;
    const fs::path file = folder / "Francais.lng";
    writeBytes(file, "[s]\r\nk=v\r\n");
    // The FIFO is made in advance under another name, so that the hook needs a single rename,
    // which replaces the file in one step.
    ASSERT_EQ(mkfifo((folder / "swap").c_str(), 0600), 0);
    int swaps = 0;
    ProfileStore store({.beforeOpen = [&](const fs::path& name) {
        ++swaps;
        fs::rename(folder / "swap", name);
    }});
    // The child can hand back only a number, so the status travels as an int and is compared as
    // one.
    const auto status = inChildWithin(kHangLimit, [&] { return static_cast<int>(store.load(file).status); });
    ASSERT_TRUE(status.has_value()) << "the read hangs on the FIFO";
    EXPECT_EQ(*status, static_cast<int>(ProfileStore::Status::NotAFile));
    EXPECT_EQ(swaps, 0); // the swap happened in the child only
#endif
}

// One key lies at the start and one near the end, far past the bound. The first must be read, the
// second must give its default, and a write must be refused, since rewriting from the part that
// was read would lose the rest.
TEST(ProfileStoreBadInput, AHugeFileIsReadAsFarAsTheBoundAndNeverRewritten)
{
    TempFolder folder;
    const fs::path file = folder / "huge.lng";
    writeBytes(file, "[s]\r\nk=first\r\n");
    constexpr std::uintmax_t kHundredMegabytes = 100u << 20;
    fs::resize_file(file, kHundredMegabytes); // a sparse tail of NULs: no disk used
    {
        // Opening for output alone would empty the file; adding std::ios::in keeps its content.
        std::ofstream tail(file, std::ios::binary | std::ios::in | std::ios::out);
        // The tail is 15 bytes long and starts 16 before the end, so it stays inside the file and
        // the size checked below remains 100 MiB.
        tail.seekp(static_cast<std::streamoff>(kHundredMegabytes - 16));
        tail << "\r\nlate=beyond\r\n";
    }
    EXPECT_EQ(ProfileStore().load(file).status, ProfileStore::Status::Truncated);
    EXPECT_EQ(readProfileString("s", "k", "d", 255, file), "first");
    EXPECT_EQ(readProfileString("s", "late", "d", 255, file), "d");
    EXPECT_FALSE(writeProfileString("s", "k", "v", file));
    EXPECT_EQ(fs::file_size(file), kHundredMegabytes);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"huge.lng"});
}

TEST(ProfileStoreBadInput, AMegabyteLineIsReadAndCut)
{
    TempFolder folder;
    const fs::path file = folder / "long.lng";
    writeBytes(file, "[s]\r\nk=" + std::string(1u << 20, 'y') + "\r\nj=after\r\n");
    EXPECT_EQ(readProfileString("s", "k", "d", 255, file), std::string(254, 'y'));
    EXPECT_EQ(readProfileString("s", "j", "d", 255, file), "after");
    // The file is a little over 1 MiB, within the store's bound, so it may be rewritten, unlike
    // the huge one above.
    EXPECT_TRUE(writeProfileString("s", "i", "new", file));
    EXPECT_EQ(readProfileString("s", "k", "d", 255, file), std::string(254, 'y'));
}

TEST(ProfileStoreBadInput, NulsEverywhereReadAsFarAsReadable)
{
    PELMAR_POSIX_ONLY("Windows takes nul.lng, in any folder, for its NUL device");
    TempFolder folder;
    const fs::path file = folder / "nul.lng";
    // The line break after the first run of NULs puts [s] at the start of a line of its own.
    writeBytes(file, std::string(4096, '\0') + "\r\n[s]\r\nk=v\r\n" + std::string(4096, '\0'));
    EXPECT_EQ(readProfileString("s", "k", "d", 255, file), "v");
}

TEST(ProfileStoreWrite, LeavesNoTemporaryFileAndKeepsTheFileMode)
{
    PELMAR_POSIX_ONLY("file modes");
    TempFolder folder;
    const fs::path file = folder / "Francais.lng";
    writeBytes(file, "[s]\r\nk=1\r\n");
    // This is mode 0640, which a new file does not get under the usual umask, so a rewrite that
    // did not carry the mode over would show.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeProfileString("s", "k", "2", file));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"Francais.lng"});
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(ProfileStoreWrite, AWriteAtALinkIsRefusedAndTouchesNeitherTheLinkNorItsTarget)
{
    PELMAR_POSIX_ONLY("symbolic links, which Windows lets only administrators make");
    // What a user who can write the language folder plants for the program run as root: the
    // master language file made a link to a file of root's.
    TempFolder folder;
    const std::string victim = "setting=1\n";
    writeBytes(folder / "victim.conf", victim);
    fs::create_directory(folder / "Lang");
    fs::create_symlink(folder / "victim.conf", folder / "Lang" / "Francais.lng");
    EXPECT_FALSE(writeProfileString("s", "k", "2", folder / "Lang" / "Francais.lng"));
    lang::ProfileBatch batch(folder / "Lang" / "Francais.lng");
    // The batch accepts the write, as it refuses the link only at the commit.
    EXPECT_TRUE(batch.write("s", "k", "2"));
    EXPECT_FALSE(batch.commit());
    // Renaming a new file over the link would leave the target intact but lose the link, so both
    // are checked.
    EXPECT_TRUE(fs::is_symlink(folder / "Lang" / "Francais.lng"));
    EXPECT_EQ(readBytes(folder / "victim.conf"), victim);
    EXPECT_EQ(namesIn(folder / "Lang"), std::vector<std::string>{"Francais.lng"});
}

TEST(ProfileStoreCache, SeesAFileChangedBehindItsBackEvenWithTheSameSizeAndTime)
{
    TempFolder folder;
    const fs::path file = folder / "f.lng";
    writeBytes(file, "[s]\r\nk=1\r\n");
    // The time is taken before the first read and put back after the change. Both contents are 10
    // bytes long, so neither size nor time tells them apart, only the content does.
    const auto time = fs::last_write_time(file);
    EXPECT_EQ(readProfileString("s", "k", "d", 255, file), "1");
    writeBytes(file, "[s]\r\nk=2\r\n");
    fs::last_write_time(file, time);
    EXPECT_EQ(readProfileString("s", "k", "d", 255, file), "2");
}

TEST(ProfileStoreBatch, EndsAsTheSameWritesOneByOneWould)
{
    TempFolder folder;
    // The start has a comment before any section, bare \n breaks and no break after its last line,
    // so both ways of writing must treat these alike.
    const std::string start = "; translators' note\n[advance]\nForm.Caption=old\n\n[other]\nx=1";
    writeBytes(folder / "one.lng", start);
    writeBytes(folder / "batch.lng", start);
    // The writes cover a replaced value with a leading blank, a new key, a new section, a key with
    // a line break, a value already there, and a name that differs only in case from a key written
    // earlier in the same batch. The split literal keeps the c of "chargez" out of the hex escape.
    const std::vector<std::array<std::string, 3>> writes = {
        {"advance", "Form.Caption", " Pelmar Free 2.7"}, {"advance", "PelmarCB1(0).Caption", "&D\xC3\xA9" "chargez"},
        {"frmMenu", "retour.Caption", "&Pelmar Free"},     {"advance", "bad\nkey", "v"},
        {"other", "x", "1"},                              {"ADVANCE", "pelmarcb1(0).caption", "again"}};
    lang::ProfileBatch batch(folder / "batch.lng");
    for (const auto& [section, key, value] : writes) {
        // Each answer of the batch is compared with that of the direct write, so a refusal has to
        // show at once and not only at the commit.
        EXPECT_EQ(batch.write(section, key, value), writeProfileString(section, key, value, folder / "one.lng"));
    }
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(readBytes(folder / "batch.lng"), readBytes(folder / "one.lng"));
}

// Writing to the batch does not need the folder; the commit does, and it must not create it.
TEST(ProfileStoreBatch, AMissingFolderFailsAtTheCommitAndCreatesNothing)
{
    TempFolder folder;
    lang::ProfileBatch batch(folder / "Lang" / "Francais.lng");
    EXPECT_TRUE(batch.write("s", "k", "v"));
    EXPECT_FALSE(batch.commit());
    EXPECT_TRUE(namesIn(folder.path()).empty());
}

namespace {

// Builds a name such as ".Francais.lng.aaaaaaaaaaaaaaaa.tmp", the form in which the store
// recognises its own leftovers.
std::string temporaryOf(const std::string& name, char digit)
{
    return "." + name + "." + std::string(16, digit) + ".tmp";
}

void makeOld(const fs::path& file)
{
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

} // namespace

// A leftover goes only if it belongs to the file being written, is old, and is held by no writer.
// Each of the three that stay fails just one of these conditions.
TEST(ProfileStoreWrite, RemovesTemporariesOfKilledWritesButNeverALiveOne)
{
    TempFolder folder;
    const fs::path file = folder / "Francais.lng";
    writeBytes(file, "[s]\r\nk=1\r\n");
    const std::string stale = temporaryOf("Francais.lng", 'a');
    const std::string alsoStale = temporaryOf("Francais.lng", 'b');
    const std::string young = temporaryOf("Francais.lng", 'c'); // a writer may have just made it
    const std::string held = temporaryOf("Francais.lng", 'd');  // old, its writer still at work
    const std::string another = temporaryOf("English.lng", 'e');
    for (const std::string& name : {stale, alsoStale, young, held, another})
        writeBytes(folder / name, "[s]\r\nk=");
    for (const std::string& name : {stale, alsoStale, held, another})
        makeOld(folder / name);
#ifdef _WIN32
    // A writer holds its temporary open without letting others delete it.
    const HANDLE holder = ::CreateFileW((folder / held).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
#else
    const int holder = ::open((folder / held).c_str(), O_RDONLY);
    // A flock lock belongs to the open file, not to the process, so the store meets it even though
    // the same process holds it. It must last until the write below is done.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
#endif

    EXPECT_TRUE(writeProfileString("s", "k", "2", file));
#ifdef _WIN32
    ::CloseHandle(holder);
#else
    ::close(holder);
#endif
    std::vector<std::string> kept = {"Francais.lng", young, held, another};
    // The names are compared in sorted order: the temporaries start with a dot and so come before
    // "Francais.lng".
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(namesIn(folder.path()), kept);
    EXPECT_EQ(readBytes(file), "[s]\r\nk=2\r\n");
}

TEST(ProfileStoreWrite, ARewrittenFileKeepsItsOwnerAndGroup)
{
    PELMAR_POSIX_ONLY("owners and groups");
#ifndef _WIN32
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the file to another user";
    TempFolder folder;
    const fs::path file = folder / "Francais.lng";
    writeBytes(file, "[s]\r\nk=1\r\n");
    // The file is given away because root's own rewrite would otherwise leave a new file owned by
    // root, and a lost owner would not be noticed.
    ASSERT_EQ(::chown(file.c_str(), testsupport::kNobody, testsupport::kNoGroup), 0);
    ASSERT_TRUE(writeProfileString("s", "k", "2", file));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, testsupport::kNobody);
    EXPECT_EQ(st.st_gid, testsupport::kNoGroup);
    EXPECT_EQ(readBytes(file), "[s]\r\nk=2\r\n");
#endif
}

// The modes allow the other user to write both the file and the folder, so permissions alone would
// not stop a replacement. The write must still fail, because the new file would belong to that
// user, who cannot give it back to root.
TEST(ProfileStoreWrite, AnotherUsersFileIsNotTakenOverByAUserWhoMayWriteTheFolder)
{
    PELMAR_POSIX_ONLY("owners, file modes and fork");
#ifndef _WIN32
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to drop to another user";
    TempFolder folder;
    ::chmod(folder.path().c_str(), 0777);
    const fs::path file = folder / "Francais.lng";
    writeBytes(file, "[s]\r\nk=1\r\n");
    ::chmod(file.c_str(), 0666);
    const auto written = testsupport::asNobodyWithin(kHangLimit, [&] { return writeProfileString("s", "k", "2", file) ? 1 : 0; });
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, 0);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(readBytes(file), "[s]\r\nk=1\r\n");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"Francais.lng"});
#endif
}
