// What only Windows puts at a file's name, or does to an open file: its devices and named
// pipes are refused without waiting, names are Unicode whatever the ANSI code page, a file
// open in another program is read or left whole, a replaced file keeps its attributes, and
// only the temporaries no writer holds open are cleared.

#include "platform/file/FileAccess.h"
#include "support/CaseName.h"
#include "support/ChildProcess.h"
#include "support/OnlyOn.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace fs = std::filesystem;
using namespace platform::file;

namespace {

// Most of the setup here is about open handles and file times. OpenElsewhere and PipeServer hold a
// Win32 handle from construction to destruction, so a test keeps a file or a pipe busy for as long
// as the object is in scope. makeOld moves a write time back so that removeStaleTemporaries sees
// an old file. The tests then call the same functions as on other systems and check the answer and
// the names left in the folder. Outside Windows their bodies are not compiled.
constexpr std::size_t kBound = 1024;
constexpr std::chrono::hours kOld{1};
// A FILETIME counts units of 100 ns, ten million to a second.
constexpr std::int64_t kFileTimeTicksPerSecond = 10000000;

// A name from UTF-8: a narrow string would be read in the ANSI code page on Windows.
fs::path utf8Name(const std::string& name)
{
    // fs::path takes char8_t text as UTF-8. The bytes are copied over one by one, with no
    // conversion.
    return fs::path(std::u8string(name.begin(), name.end()));
}

#ifdef _WIN32
// Makes a file or folder look last written an hour ago (a folder's time needs its handle).
void makeOld(const fs::path& name)
{
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder. The right to write
    // attributes is enough to set the times, so no access to the content is asked for.
    const HANDLE handle = ::CreateFileW(name.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << name.string();
    FILETIME now {};
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time {};
    time.LowPart = now.dwLowDateTime;
    time.HighPart = now.dwHighDateTime;
    // One hour is 3600 * 10000000 = 36000000000 units, which does not fit in 32 bits. The two
    // halves are therefore joined into one 64-bit number, so that the subtraction borrows across
    // them.
    time.QuadPart -= std::chrono::duration_cast<std::chrono::seconds>(kOld).count() * kFileTimeTicksPerSecond;
    const FILETIME old{time.LowPart, time.HighPart};
    // The null pointers leave the creation and access times as they are; the last argument is the
    // write time.
    EXPECT_TRUE(::SetFileTime(handle, nullptr, nullptr, &old)) << name.string();
    ::CloseHandle(handle);
}

// A file opened as another program would, with the sharing it allows others.
class OpenElsewhere {
public:
    // share is what others may do while this handle is open. Without FILE_SHARE_DELETE in it,
    // Windows refuses to delete the file or to rename another over it. A failed open does not
    // throw, so callers check open() first.
    OpenElsewhere(const fs::path& file, DWORD access, DWORD share)
        : m_handle(::CreateFileW(file.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~OpenElsewhere()
    {
        // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null; then there is nothing
        // to close.
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    // A copy would close the same handle a second time.
    OpenElsewhere(const OpenElsewhere&) = delete;
    OpenElsewhere& operator=(const OpenElsewhere&) = delete;
    bool open() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

// A named pipe's server end with one instance waiting for a client.
class PipeServer {
public:
    // The random number keeps test runs at the same time from asking for one name. Just one
    // instance of the pipe is allowed.
    PipeServer()
        : m_name(L"\\\\.\\pipe\\pelmar-test-" + std::to_wstring(std::random_device{}()))
        , m_handle(::CreateNamedPipeW(m_name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 512, 512, 0,
                                      nullptr))
    {
    }
    ~PipeServer()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    PipeServer(const PipeServer&) = delete;
    PipeServer& operator=(const PipeServer&) = delete;
    bool listening() const { return m_handle != INVALID_HANDLE_VALUE; }
    fs::path name() const { return m_name; }

private:
    // Must stay above m_handle: members are built in this order, and the handle is made from this
    // name.
    std::wstring m_name;
    HANDLE m_handle;
};
#endif

} // namespace

TEST(ReadRegularFileOnWindows, DevicesAndPipesAreRefusedWithoutWaiting)
{
    PELMAR_WINDOWS_ONLY("its device names and named pipes");
#ifdef _WIN32
    // Nothing is written to this pipe, so a reader that opened it and asked for bytes would wait
    // for good.
    PipeServer pipe;
    ASSERT_TRUE(pipe.listening());
    // NUL opens without trouble and reads as empty, so it would pass for an empty file if its type
    // were not checked.
    const struct {
        const char* what;
        fs::path name;
    } cases[] = {{"the NUL device", "NUL"}, {"the NUL device by its device path", "\\\\.\\NUL"},
                 {"a named pipe whose server waits", pipe.name()}};
    for (const auto& c : cases) {
        const auto status = testsupport::withoutHanging([&] {
            return static_cast<int>(readRegularFile(c.name, kBound).status);
        });
        ASSERT_TRUE(status.has_value()) << c.what << ": the read hangs";
        EXPECT_EQ(*status, static_cast<int>(ReadStatus::NotAFile)) << c.what;
        EXPECT_FALSE(isRegularFile(c.name)) << c.what;
        EXPECT_FALSE(isAbsentOrRegularFile(c.name)) << c.what;
    }
    TempFolder folder;
    writeBytes(folder / "file", "x");
    EXPECT_TRUE(isAbsentOrRegularFile(folder / "file"));
    EXPECT_TRUE(isAbsentOrRegularFile(folder / "missing"));
    EXPECT_FALSE(isAbsentOrRegularFile(folder.path()));
#endif
}

TEST(ReplaceFileOnWindows, AFolderOrADeviceIsLeftAsItIsAndNoTemporaryIsMade)
{
    PELMAR_WINDOWS_ONLY("its device names");
#ifdef _WIN32
    TempFolder folder;
    fs::create_directory(folder / "dir");
    for (const fs::path& name : {folder / "dir", fs::path("NUL")}) {
        // The folder and the device are to be refused from their type, before a temporary is made;
        // the list of names below checks that for the folder.
        const auto ok = testsupport::withoutHanging([&] { return replaceFile(name, "x").ok ? 1 : 0; });
        ASSERT_TRUE(ok.has_value()) << name.string() << ": the write hangs";
        EXPECT_EQ(*ok, 0) << name.string();
    }
    EXPECT_TRUE(fs::is_directory(folder / "dir"));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"dir"});
    EXPECT_FALSE(fs::exists(fs::current_path() / ".NUL.tmp"));
#endif
}

TEST(FileNamesOnWindows, AUtf8NameIsTheSameUnicodeNameOnDisk)
{
    PELMAR_WINDOWS_ONLY("its wide file names");
#ifdef _WIN32
    TempFolder folder;
    // The literal is split after \xA7 because a hex escape takes in all the hex digits that
    // follow, and the "a" of "ais" is one. C3 A7 is U+00E7 in UTF-8, and the two groups of three
    // bytes are U+65E5 and U+672C, as in the wide name below.
    const fs::path file = folder.path() / utf8Name("Fran\xC3\xA7" "ais \xE6\x97\xA5\xE6\x9C\xAC.lng");
    ASSERT_TRUE(replaceFile(file, "[s]\r\n").ok);
    EXPECT_TRUE(fs::exists(folder.path() / L"Fran\u00E7ais \u65E5\u672C.lng"));
    const FileRead read = readRegularFile(file, kBound);
    EXPECT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.bytes, "[s]\r\n");
    EXPECT_TRUE(read.identity.exists);
    EXPECT_EQ(read.identity, identityOf(file));
    // The candidate is given in UTF-8, so the file's wide name has to be compared in UTF-8 and not
    // in the ANSI code page.
    EXPECT_TRUE(isTemporaryNameOf(file, ".Fran\xC3\xA7" "ais \xE6\x97\xA5\xE6\x9C\xAC.lng.0123456789abcdef.tmp"));
#endif
}

TEST(ReplaceFileOnWindows, AFileOpenElsewhereIsReadAndLeftWholeWhenItCannotBeReplaced)
{
    PELMAR_WINDOWS_ONLY("its share modes");
#ifdef _WIN32
    TempFolder folder;
    const fs::path file = folder / "f";
    writeBytes(file, "old");
    // This handle has write access, so a reader gets in only if it shares writing in turn.
    // FILE_SHARE_DELETE is left out, so the file can be read but not replaced.
    const OpenElsewhere writer(file, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(writer.open());
    EXPECT_EQ(readRegularFile(file, kBound).bytes, "old");
    EXPECT_FALSE(replaceFile(file, "new").ok);
    EXPECT_EQ(readRegularFile(file, kBound).bytes, "old");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"f"});
#endif
}

TEST(ReplaceFileOnWindows, TheReplacedFileKeepsItsAttributesAndAReadOnlyOneIsLeftAsItIs)
{
    PELMAR_WINDOWS_ONLY("its file attributes");
#ifdef _WIN32
    TempFolder folder;
    const fs::path file = folder / "f";
    writeBytes(file, "old");
    // The replacement starts as a new file without this attribute, so it must be carried over.
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(replaceFile(file, "new").ok);
    EXPECT_EQ(readBytes(file), "new");
    EXPECT_TRUE(::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN);

    // Sets the whole attribute set, so hidden is gone. The last line clears read-only again,
    // because Windows refuses to delete a read-only file and the folder has to go.
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(replaceFile(file, "newer").ok);
    EXPECT_EQ(readBytes(file), "new");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"f"});
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
#endif
}

TEST(ReplaceFileOnWindows, AWriterStoppedBeforeTheRenameLeavesTheOldFileAndATemporaryTheNextCleanerRemoves)
{
    PELMAR_WINDOWS_ONLY("a stop in the writer's thread stands in for a kill, which needs fork elsewhere");
#ifdef _WIN32
    TempFolder folder;
    writeBytes(folder / "f", "old");
    ReplaceOptions options;
    options.beforeRename = [](const fs::path& temporary) {
        if (readBytes(temporary) == "new") // complete before the rename
            throw std::runtime_error("stopped");
    };
    // The exception passes out through replaceFile. It is thrown just when the temporary already
    // holds "new", so seeing it also shows that the content was complete before the rename.
    EXPECT_THROW(replaceFile(folder / "f", "new", options), std::runtime_error);
    EXPECT_EQ(readBytes(folder / "f"), "old");
    ASSERT_EQ(namesIn(folder.path()).size(), 2u);
    EXPECT_TRUE(isTemporaryNameOf(folder / "f", namesIn(folder.path()).front()));
    // Works only if the handle on the temporary was closed while the exception passed through,
    // since an open one could block the deletion.
    EXPECT_EQ(removeStaleTemporaries(folder / "f", std::chrono::seconds(0)), 1u);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"f"});
#endif
}

TEST(RemoveStaleTemporariesOnWindows, RemovesOnlyOldTemporariesOfThisFileThatNoWriterHoldsOpen)
{
    PELMAR_WINDOWS_ONLY("a writer's hold is its open handle, which refuses deletion");
#ifdef _WIN32
    TempFolder folder;
    const fs::path file = folder / "Francais.lng";
    writeBytes(file, "[s]\r\n");
    // temporary('3') gives ".Francais.lng.3333333333333333.tmp", a name that fits the pattern, so
    // what is kept below is kept for its age, its open handle or its type.
    auto temporary = [&](char digit) { return ".Francais.lng." + std::string(16, digit) + ".tmp"; };

    const std::string stale = temporary('1');
    writeBytes(folder / stale, "half");
    makeOld(folder / stale);
    const std::string fresh = temporary('2');
    writeBytes(folder / fresh, "being written");
    const std::string live = temporary('3'); // old, but its writer still holds it
    writeBytes(folder / live, "slow writer");
    makeOld(folder / live);
    const std::string folderNamedLikeOne = temporary('4');
    fs::create_directory(folder / folderNamedLikeOne);
    makeOld(folder / folderNamedLikeOne);
    const std::string otherFiles = ".English.lng." + std::string(16, '7') + ".tmp";
    writeBytes(folder / otherFiles, "half");
    makeOld(folder / otherFiles);

    std::size_t removed = 0;
    {
        // Old enough to go, but this handle does not share deletion, so removing the file fails
        // while it is open. The inner block closes it before the folder is listed.
        const OpenElsewhere writer(folder / live, GENERIC_WRITE, FILE_SHARE_READ);
        ASSERT_TRUE(writer.open());
        removed = removeStaleTemporaries(file, std::chrono::seconds(10));
    }
    // Just the stale one: the refused deletion of the live file must not be counted.
    EXPECT_EQ(removed, 1u);
    std::vector<std::string> kept = {"Francais.lng", fresh, live, folderNamedLikeOne, otherFiles};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(namesIn(folder.path()), kept);
#endif
}
