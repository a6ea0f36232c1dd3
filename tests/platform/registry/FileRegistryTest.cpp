/*
 * Drives a registry that keeps each root key in a text file of its own, and checks the status
 * codes, the value bytes and the exact text left on disk. The fixture makes a folder first and
 * then a registry from the environment; more registries built from options() stand for a restart,
 * a second program or a crash. The hooks beforeReplace and afterRead let a test count writes and
 * reads, spoil a replacement or end the process at a chosen moment. Steps that may hang, crash or
 * need another user run in a child process, whose exit number tells the parent which check failed.
 */
#include "HiveFolder.h"

#include "platform/registry/linux/FileRegistry.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::registry {
namespace {

// Both paths open with no hive file present, so tests may use them at once. A test that needs some
// other key has to plant it in the file first, as the one with Software\Gone does.
constexpr const char* kDesktop = "Control Panel\\Desktop";
constexpr const char* kControl = "SYSTEM\\CurrentControlSet\\Control";
constexpr int kChildFailed = 1;

// The count takes in whatever NULs the caller put into the string and adds none of its own.
std::uint32_t sz(const std::string& text) { return static_cast<std::uint32_t>(text.size()); }
// The pointer is borrowed from the string, which has to outlive the call it is passed to.
const std::uint8_t* bytes(const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

class FileRegistryTest : public testing::Test {
protected:
    // Gives a fresh copy at each call, so a test can set hooks or folders on its own copy without
    // changing the fixture's registry.
    FileRegistry::Options options() const { return FileRegistry::Options::fromEnvironment(); }

    // A failed open is recorded but does not stop the test, which then goes on with whatever
    // handle openKey left, 0 if it set none. The handle is for use with the same registry r that
    // opened it.
    Handle open(Registry& r, Handle root, const std::string& path, std::uint32_t access = kKeyAllAccess)
    {
        Handle key = 0;
        EXPECT_EQ(r.openKey(root, path, access, key), kErrorSuccess) << path;
        return key;
    }

    // The caller supplies the NUL: std::string("1", 2) takes the digit and the literal's
    // terminator, two bytes, where std::string("1") would store one byte and no NUL.
    Status setText(Registry& r, Handle key, const std::string& name, const std::string& textWithNul)
    {
        return r.setValue(key, name, kRegSz, bytes(textWithNul), sz(textWithNul));
    }

    // The value's bytes as the A functions give them, or "<status>" on failure.
    std::string query(Registry& r, Handle key, const std::string& name, std::uint32_t* type = nullptr)
    {
        // The first call passes no buffer and learns the size; the second fills a buffer of that
        // size. For the text 1000 the size is 5, the NUL included.
        std::uint32_t size = 0;
        Status status = r.queryValue(key, name, type, nullptr, &size);
        // The status goes into the text as a decimal number, so a missing value reads as "<2>" and
        // a deleted key as "<1018>".
        if (status != kErrorSuccess)
            return "<" + std::to_string(status) + ">";
        std::string data(size, '\0');
        status = r.queryValue(key, name, type, reinterpret_cast<std::uint8_t*>(data.data()), &size);
        if (status != kErrorSuccess)
            return "<" + std::to_string(status) + ">";
        // The second call sets size again, so the text is cut to what was really given and not to
        // what was first announced.
        data.resize(size);
        return data;
    }

    HiveFolder folder; // first: the registry below is made inside it
    FileRegistry registry{options()};
};

TEST_F(FileRegistryTest, TheKeysEveryWindowsHasExistBeforeAnyFile)
{
    Handle desktop = 0;
    Handle control = 0;
    EXPECT_EQ(registry.openKey(kHkeyCurrentUser, kDesktop, 0x3F, desktop), kErrorSuccess);
    EXPECT_EQ(registry.openKey(kHkeyLocalMachine, kControl, 0x3F, control), kErrorSuccess);
    EXPECT_NE(desktop, 0u);
    EXPECT_NE(control, 0u);
    // The key exists but has no such value, and kErrorFileNotFound shows up as "<2>".
    EXPECT_EQ(query(registry, desktop, "MenuShowDelay"), "<2>");
    EXPECT_EQ(registry.deleteValue(desktop, "MenuShowDelay"), kErrorFileNotFound);
    EXPECT_FALSE(std::filesystem::exists(folder.currentUser())); // reading and deleting nothing create nothing
    EXPECT_FALSE(std::filesystem::exists(folder.localMachine()));
}

TEST_F(FileRegistryTest, AValueNameWithALineBreakCannotBeWritten)
{
    const Handle desktop = open(registry, kHkeyCurrentUser, kDesktop);
    // A value takes a line that starts with its name, so a CR or LF inside the name would break
    // that line apart. The write is refused before a file is made.
    for (const char* name : {"a\nb", "a\rb"})
        EXPECT_EQ(setText(registry, desktop, name, std::string("1", 2)), kErrorInvalidParameter) << name;
    EXPECT_FALSE(std::filesystem::exists(folder.currentUser()));
}

TEST_F(FileRegistryTest, ATextIsStoredWithItsNulAndWrittenAsRegeditDoes)
{
    const Handle desktop = open(registry, kHkeyCurrentUser, kDesktop);
    ASSERT_EQ(setText(registry, desktop, "HungAppTimeOut", std::string("1000", 5)), kErrorSuccess);
    // 1000 is 0x3E8, stored low byte first as E8 03 00 00; the file below shows the same number as
    // dword:000003e8.
    const std::uint8_t dword[] = {0xE8, 0x03, 0, 0};
    ASSERT_EQ(registry.setValue(desktop, "N", kRegDword, dword, 4), kErrorSuccess);

    std::uint32_t type = 0;
    std::uint32_t size = 0;
    // With a null buffer the call still succeeds and reports type and size: four digits and the
    // NUL make 5.
    EXPECT_EQ(registry.queryValue(desktop, "HungAppTimeOut", &type, nullptr, &size), kErrorSuccess);
    EXPECT_EQ(type, kRegSz);
    EXPECT_EQ(size, 5u);
    // The explicit length 4 is needed because the expected bytes hold NULs, at which a plain
    // literal would end.
    EXPECT_EQ(query(registry, desktop, "N", &type), std::string("\xE8\x03\0\0", 4));
    EXPECT_EQ(type, kRegDword);
    // Comparing the whole file pins its layout: the parent keys get sections of their own though
    // nobody set them, values stand in the order they were set, the text loses its NUL, and a
    // blank line ends each key.
    EXPECT_EQ(HiveFolder::read(folder.currentUser()),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_CURRENT_USER]\n\n"
              "[HKEY_CURRENT_USER\\Control Panel]\n\n"
              "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
              "\"HungAppTimeOut\"=\"1000\"\n"
              "\"N\"=dword:000003e8\n\n");
}

TEST_F(FileRegistryTest, Cp1252TextsAndNamesRoundTripThroughTheUtf8File)
{
    const Handle desktop = open(registry, kHkeyCurrentUser, kDesktop);
    // The name holds the two characters that must be escaped between quotes, the quote and the
    // backslash, along with = and [, which have a meaning elsewhere in a line and must not confuse
    // the reader.
    const std::string name = "Cl\xE9 \"=[\\";           // Clé "=[\ in cp1252
    // The length 8 keeps both NULs. The one in the middle is the point of the case, as it would be
    // lost if the text were taken to end at its first NUL.
    const std::string text = std::string("\x80 \xE9t\xE9\0x\0", 8); // € été, NUL, x, NUL
    ASSERT_EQ(setText(registry, desktop, name, text), kErrorSuccess);

    // A second registry has to take the value from the file, so a match proves the conversion both
    // ways and not just what the first one holds in memory.
    FileRegistry restarted(options());
    EXPECT_EQ(query(restarted, open(restarted, kHkeyCurrentUser, kDesktop), name), text);
    const std::string file = HiveFolder::read(folder.currentUser());
    // On disk the name is UTF-8 with its quote and backslash escaped, and the text with a NUL
    // inside is written as hex(1) instead of a quoted string.
    EXPECT_NE(file.find("\"Clé \\\"=[\\\\\"=hex(1):"), std::string::npos) << file;
}

TEST_F(FileRegistryTest, ValuesOfOtherTypesComeBackByteForByte)
{
    // The bytes of Exp are UTF-16, low byte first: 25 00 is %, 41 00 is A, 25 00 is % and 00 00
    // the NUL. These eight bytes come back below as the four bytes of "%A%" and its NUL.
    HiveFolder::write(folder.currentUser(),
                      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
                      "\"Exp\"=hex(2):25,00,41,00,25,00,00,00\n\"Bin\"=hex:00,ff\n");
    const Handle desktop = open(registry, kHkeyCurrentUser, kDesktop);
    std::uint32_t type = 0;
    EXPECT_EQ(query(registry, desktop, "Exp", &type), std::string("%A%\0", 4)); // in the ANSI code page
    EXPECT_EQ(type, kRegExpandSz);
    // Binary data has no code page, so 00 and ff come back as the same two bytes.
    EXPECT_EQ(query(registry, desktop, "Bin", &type), std::string("\0\xFF", 2));
    EXPECT_EQ(type, kRegBinary);

    ASSERT_EQ(setText(registry, desktop, "New", std::string("1", 2)), kErrorSuccess);
    const std::string file = HiveFolder::read(folder.currentUser());
    // Adding a value rewrites the file, and the lines already there must keep their order and
    // their hex form, with the new value after them.
    EXPECT_NE(file.find("\"Exp\"=hex(2):25,00,41,00,25,00,00,00\n\"Bin\"=hex:00,ff\n\"New\"=\"1\"\n"), std::string::npos) << file;
}

TEST_F(FileRegistryTest, AWindowsExportInUtf16IsReadAndRewrittenInUtf8WithNothingLost)
{
    const std::u16string text =
        u"Windows Registry Editor Version 5.00\r\n\r\n"
        u"[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
        u"\"Wallpaper\"=\"C:\\\\été.bmp\"\r\n"
        u"\"Path\"=hex(2):25,00,00,00\r\n\r\n";
    // FF FE is the byte order mark of little-endian UTF-16, which is why the loop below puts the
    // low byte of each unit first: é, U+00E9, becomes E9 00.
    std::string file = "\xFF\xFE";
    for (const char16_t unit : text) {
        file += static_cast<char>(unit & 0xFF);
        file += static_cast<char>(unit >> 8);
    }
    HiveFolder::write(folder.currentUser(), file);
    const Handle desktop = open(registry, kHkeyCurrentUser, kDesktop);
    // Ten characters and the NUL make 11 bytes, since é takes a single byte in cp1252.
    EXPECT_EQ(query(registry, desktop, "Wallpaper"), std::string("C:\\\xE9t\xE9.bmp", 11));
    ASSERT_EQ(setText(registry, desktop, "MenuShowDelay", std::string("0", 2)), kErrorSuccess);
    // One changed value rewrites the whole hive: the byte order mark and the CRs go, the parent
    // keys get their sections, and the values that were there come through, hex(2) still in UTF-16
    // units.
    EXPECT_EQ(HiveFolder::read(folder.currentUser()),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_CURRENT_USER]\n\n"
              "[HKEY_CURRENT_USER\\Control Panel]\n\n"
              "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
              "\"Wallpaper\"=\"C:\\\\été.bmp\"\n"
              "\"Path\"=hex(2):25,00,00,00\n"
              "\"MenuShowDelay\"=\"0\"\n\n");
}

TEST_F(FileRegistryTest, EachCallSeesTheFileAsItIsNow)
{
    FileRegistry other(options());
    const Handle mine = open(registry, kHkeyCurrentUser, kDesktop);
    // Both handles are opened before the value exists, so each query below has to find out what
    // the other registry wrote since then.
    const Handle theirs = open(other, kHkeyCurrentUser, kDesktop);
    ASSERT_EQ(setText(registry, mine, "v", std::string("1", 2)), kErrorSuccess);
    EXPECT_EQ(query(other, theirs, "v"), std::string("1", 2));
    ASSERT_EQ(setText(registry, mine, "v", std::string("22", 3)), kErrorSuccess);
    EXPECT_EQ(query(other, theirs, "v"), std::string("22", 3));
    ASSERT_EQ(other.deleteValue(theirs, "v"), kErrorSuccess);
    // The registry that wrote the value must also see that another one deleted it, so it may not
    // answer from its own last write.
    EXPECT_EQ(query(registry, mine, "v"), "<2>");
}

TEST_F(FileRegistryTest, ABatchShowsItsChangesAtOnceAndWritesEachHiveOnceAtItsEnd)
{
    int writes = 0;
    auto counting = options();
    // The hook is called just before a new file takes a hive's place, so its count is the number
    // of files replaced.
    counting.beforeReplace = [&](const std::filesystem::path&) { ++writes; };
    FileRegistry batched(counting);
    const Handle desktop = open(batched, kHkeyCurrentUser, kDesktop);
    const Handle control = open(batched, kHkeyLocalMachine, kControl);
    batched.beginBatch();
    ASSERT_EQ(setText(batched, desktop, "a", std::string("1", 2)), kErrorSuccess);
    ASSERT_EQ(setText(batched, desktop, "b", std::string("2", 2)), kErrorSuccess);
    ASSERT_EQ(setText(batched, control, "c", std::string("3", 2)), kErrorSuccess);
    // Set and deleted in the same batch, "a" must be gone at once here and must not reach the file
    // either.
    ASSERT_EQ(batched.deleteValue(desktop, "a"), kErrorSuccess);
    EXPECT_EQ(query(batched, desktop, "b"), std::string("2", 2)); // this process sees its changes
    EXPECT_EQ(query(batched, desktop, "a"), "<2>");
    EXPECT_FALSE(std::filesystem::exists(folder.currentUser())); // the files do not, yet
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(batched.endBatch(), kErrorSuccess);
    // Four changes to two hives make two replacements, one for each hive.
    EXPECT_EQ(writes, 2);
    // The fixture's registry took no part in the batch, so what it finds can come from the files
    // alone.
    EXPECT_EQ(query(registry, open(registry, kHkeyCurrentUser, kDesktop), "b"), std::string("2", 2));
    EXPECT_EQ(query(registry, open(registry, kHkeyLocalMachine, kControl), "c"), std::string("3", 2));
    EXPECT_EQ(query(registry, open(registry, kHkeyCurrentUser, kDesktop), "a"), "<2>");
}

// Each hive file is parsed once for as long as it stays as it is, the state this registry
// wrote included; another program's change is seen.
TEST_F(FileRegistryTest, AHiveFileIsReadOnceForAsLongAsItStaysAsItIs)
{
    const std::string header = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n";
    HiveFolder::write(folder.currentUser(), header + "\"MenuShowDelay\"=\"400\"\n\n");
    std::map<std::string, int> reads;
    auto counting = options();
    // Reads are counted by file name, so that a read of one hive cannot be taken for a read of the
    // other.
    counting.afterRead = [&](const std::filesystem::path& file) { ++reads[file.filename().string()]; };
    FileRegistry counted(counting);
    const std::string user = "HKEY_CURRENT_USER.reg";
    const Handle desktop = open(counted, kHkeyCurrentUser, kDesktop);
    // The machine hive has no file yet, so opening its key adds no entry to the count.
    const Handle control = open(counted, kHkeyLocalMachine, kControl);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(query(counted, desktop, "MenuShowDelay"), std::string("400", 4));
    // Two opens and three queries share one read. The whole map is compared, so an unexpected read
    // of the other hive would fail here too.
    EXPECT_EQ(reads, (std::map<std::string, int>{{user, 1}}));
    counted.beginBatch();
    ASSERT_EQ(setText(counted, desktop, "MenuShowDelay", std::string("0", 2)), kErrorSuccess);
    ASSERT_EQ(setText(counted, control, "v", std::string("1", 2)), kErrorSuccess); // made: nothing to read
    ASSERT_EQ(counted.endBatch(), kErrorSuccess);
    EXPECT_EQ(query(counted, desktop, "MenuShowDelay"), std::string("0", 2));
    EXPECT_EQ(query(counted, control, "v"), std::string("1", 2));
    // After its own batch the registry answers from what it wrote: the new values are there and
    // the count is still 1.
    EXPECT_EQ(reads, (std::map<std::string, int>{{user, 1}}));

    // This write goes past the registry. The next query has to notice that the file changed and
    // parse it once more, which takes the count from 1 to 2.
    HiveFolder::write(folder.currentUser(), header + "\"MenuShowDelay\"=\"250\"\n\n");
    EXPECT_EQ(query(counted, desktop, "MenuShowDelay"), std::string("250", 4));
    EXPECT_EQ(reads[user], 2);
}

TEST_F(FileRegistryTest, ABatchWhoseWritingFailsLeavesTheFileAndItsReadsAsTheyWere)
{
    const Handle desktop = open(registry, kHkeyCurrentUser, kDesktop);
    ASSERT_EQ(setText(registry, desktop, "kept", std::string("1", 2)), kErrorSuccess);
    const std::string before = HiveFolder::read(folder.currentUser());
    auto failing = options();
    // With the temporary file gone there is nothing to rename into place, so the replacement fails
    // at its last step.
    failing.beforeReplace = [](const std::filesystem::path& temporary) { std::filesystem::remove(temporary); };
    FileRegistry batched(failing);
    const Handle key = open(batched, kHkeyCurrentUser, kDesktop);
    batched.beginBatch();
    // Inside a batch the change is accepted without touching the disk, so the failure is reported
    // by endBatch.
    ASSERT_EQ(setText(batched, key, "lost", std::string("2", 2)), kErrorSuccess);
    EXPECT_EQ(batched.endBatch(), kErrorRegistryIoFailed);
    EXPECT_EQ(HiveFolder::read(folder.currentUser()), before);
    // A failed batch is dropped from memory as well, or this registry would go on showing a value
    // that no file holds.
    EXPECT_EQ(query(batched, key, "lost"), "<2>");
    EXPECT_EQ(query(batched, key, "kept"), std::string("1", 2));
}

TEST_F(FileRegistryTest, AKeyThatLeftTheFileIsTold)
{
    HiveFolder::write(folder.currentUser(), "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Gone]\n\"v\"=\"1\"\n\n");
    const Handle gone = open(registry, kHkeyCurrentUser, "Software\\Gone");
    // The file is replaced by one without the key's section while the handle is still open.
    HiveFolder::write(folder.currentUser(), "Windows Registry Editor Version 5.00\n\n");
    // "<1018>" is kErrorKeyDeleted as query writes it. It differs from "<2>", which would mean
    // that the key is there and the value is not.
    EXPECT_EQ(query(registry, gone, "v"), "<1018>");
    EXPECT_EQ(setText(registry, gone, "v", std::string("1", 2)), kErrorKeyDeleted);
    // The refused write must not bring the key back, so the file stays as the other program left
    // it.
    EXPECT_EQ(HiveFolder::read(folder.currentUser()), "Windows Registry Editor Version 5.00\n\n");
}

TEST_F(FileRegistryTest, AUserWithoutRightsOnTheMachineHiveGetsAccessDenied)
{
    // Without root the child could not change its user. Root itself is no use for the check, as
    // file modes do not hold it back.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to drop to another user";
    FileRegistry admin(options());
    ASSERT_EQ(setText(admin, open(admin, kHkeyLocalMachine, kControl), "v", std::string("1", 2)), kErrorSuccess);
    ::chmod(folder.path().c_str(), 0755); // the machine's folder: readable by all, written by root

    const auto result = testsupport::asNobodyWithin(testsupport::kHangLimit, [&] {
        // The registry is made in the child, after the change of user, so its view of the folder
        // is that of the unprivileged user.
        FileRegistry user(FileRegistry::Options::fromEnvironment());
        Handle key = 0;
        // Access is judged when the key is opened: 0x3F is refused here, while kKeyRead on the
        // same key succeeds just below.
        if (user.openKey(kHkeyLocalMachine, kControl, 0x3F, key) != kErrorAccessDenied)
            return 2;
        if (user.openKey(kHkeyLocalMachine, kControl, kKeyRead, key) != kErrorSuccess)
            return 3;
        // Reading still works for this user, and the size 2 is the digit with its NUL.
        std::uint32_t size = 0;
        if (user.queryValue(key, "v", nullptr, nullptr, &size) != kErrorSuccess || size != 2)
            return 4;
        return 0;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(FileRegistryTest, AHiveThatDoesNotParseIsReadAsFarAsItCanBeAndNeverWritten)
{
    // "zz" is no hex number, so one line is damaged between values that are fine. The note after
    // it is text that a rewrite from the parsed values could lose.
    const std::string damaged =
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
        "\"Good\"=\"1\"\n"
        "\"Broken\"=hex:01,zz\n"
        "; a note of the user's\n"
        "\"Later\"=\"2\"\n";
    HiveFolder::write(folder.currentUser(), damaged);
    const Handle desktop = open(registry, kHkeyCurrentUser, kDesktop);
    EXPECT_EQ(query(registry, desktop, "Good"), std::string("1", 2));
    EXPECT_EQ(query(registry, desktop, "Later"), std::string("2", 2));
    // The damaged value counts as missing; it is not returned with the part that could be read.
    EXPECT_EQ(query(registry, desktop, "Broken"), "<2>");
    // Setting and deleting both end in a rewrite of the whole file, and both are refused, so the
    // damaged line and the note are still there at the end.
    EXPECT_EQ(setText(registry, desktop, "New", std::string("1", 2)), kErrorRegistryCorrupt);
    EXPECT_EQ(registry.deleteValue(desktop, "Good"), kErrorRegistryCorrupt);
    EXPECT_EQ(HiveFolder::read(folder.currentUser()), damaged);
}

TEST_F(FileRegistryTest, AHiveThatCannotBeReadIsNeverWritten)
{
    // A folder in the file's place cannot be read as a hive. The key still opens because it exists
    // without any file, but the write is refused.
    std::filesystem::create_directory(folder.currentUser()); // where the file should be
    const Handle desktop = open(registry, kHkeyCurrentUser, kDesktop);
    EXPECT_EQ(setText(registry, desktop, "New", std::string("1", 2)), kErrorRegistryCorrupt);
    EXPECT_TRUE(std::filesystem::is_directory(folder.currentUser()));
}

// A FIFO, an endless device or a terminal where a hive should be: every call comes back at
// once, the keys read as a damaged hive does, and nothing is written over it.
TEST_F(FileRegistryTest, WhatIsNoFileAtAHivesPlaceIsRefusedWithoutWaiting)
{
    // A plain read would not return from these: opening a FIFO waits for a writer, /dev/zero has
    // no end and a terminal waits for typing.
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    } places[] = {
        {"a FIFO", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0600); }},
        {"an endless device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a terminal", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/tty", p); }},
    };
    for (const auto& place : places) {
        for (const auto& [root, hive, path] : {std::tuple{kHkeyCurrentUser, folder.currentUser(), kDesktop},
                                               std::tuple{kHkeyLocalMachine, folder.localMachine(), kControl}}) {
            // Clears what the previous place left under this name; on the first round there is
            // nothing to remove, which is no error.
            std::filesystem::remove(hive);
            place.make(hive);
            // root and path are copied under their own names because C++17 lambdas cannot capture
            // structured bindings directly. The child's number tells the failed step: 1 open, 2
            // query, 3 write.
            const auto result = testsupport::inChildWithin(testsupport::kHangLimit, [&, root = root, path = path] {
                FileRegistry fresh(options());
                Handle key = 0;
                if (fresh.openKey(root, path, 0x3F, key) != kErrorSuccess)
                    return 1;
                std::uint32_t size = 0;
                if (fresh.queryValue(key, "v", nullptr, nullptr, &size) != kErrorFileNotFound)
                    return 2;
                const std::string text("1", 2);
                if (fresh.setValue(key, "v", kRegSz, bytes(text), sz(text)) != kErrorRegistryCorrupt)
                    return 3;
                return 0;
            });
            // No result means that the time ran out, which is kept apart from a child that came
            // back with a wrong status.
            ASSERT_TRUE(result.has_value()) << place.what << " as " << hive << ": the call hangs";
            EXPECT_EQ(*result, 0) << place.what << " as " << hive;
            EXPECT_FALSE(std::filesystem::is_regular_file(hive)) << place.what;
        }
    }
}

TEST_F(FileRegistryTest, ACrashBetweenWritingAndRenamingLeavesTheOldHiveWhole)
{
    const Handle desktop = open(registry, kHkeyCurrentUser, kDesktop);
    ASSERT_EQ(setText(registry, desktop, "Old", std::string("1", 2)), kErrorSuccess);
    const std::string before = HiveFolder::read(folder.currentUser());

    constexpr int kCrashed = 42;
    const auto result = testsupport::inChild([&] {
        FileRegistry::Options crashing = options();
        // _exit ends the child at once with no destructors run, so the finished temporary file
        // stays behind as it would after a kill.
        crashing.beforeReplace = [](const std::filesystem::path&) { ::_exit(kCrashed); };
        FileRegistry doomed(crashing);
        Handle key = 0;
        doomed.openKey(kHkeyCurrentUser, kDesktop, 0x3F, key);
        doomed.setValue(key, "New", kRegSz, reinterpret_cast<const std::uint8_t*>("2"), 2);
        // Reached if the hook did not run; the parent then gets 0 instead of 42 and the test
        // fails.
        return 0;
    });
    ASSERT_EQ(result, kCrashed);
    EXPECT_EQ(HiveFolder::read(folder.currentUser()), before);
    const auto leftovers = [&] {
        int n = 0;
        // rfind with position 0 matches at the start of the name alone, so this counts the
        // temporary files of the user hive, and the bool adds 0 or 1.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            n += entry.path().filename().string().rfind(".HKEY_CURRENT_USER.reg.", 0) == 0;
        return n;
    };
    EXPECT_EQ(leftovers(), 1);

    // The next writer finds the lock free, and clears what the dead one left.
    ASSERT_EQ(setText(registry, desktop, "Next", std::string("3", 2)), kErrorSuccess);
    EXPECT_EQ(leftovers(), 0);
    EXPECT_EQ(query(registry, desktop, "Old"), std::string("1", 2));
    // The value in the dead writer's temporary file is thrown away and not taken over: that file
    // never became the hive.
    EXPECT_EQ(query(registry, desktop, "New"), "<2>");
}

// A batch that changes both hives is killed before either is renamed, and between the two
// renames: the next start finds either both old or both new, never one of each.
TEST_F(FileRegistryTest, AKillBetweenTheTwoHiveWritesLeavesBothOldOrBothNew)
{
    constexpr int kCrashed = 42;
    const struct {
        const char* when;
        // The machine hive is renamed first and the user hive second. Stopping at the machine hive
        // leaves both old files in place, and stopping at the user hive leaves one new and one
        // old.
        const char* killedAt; // the hive whose rename does not happen
    } kills[] = {
        {"before either rename", "HKEY_LOCAL_MACHINE"},
        {"between the two renames", "HKEY_CURRENT_USER"},
    };
    int round = 0;
    for (const auto& kill : kills) {
        // Each round writes another value, 1 and then 2, so the second cannot pass on what the
        // first one left.
        const std::string value = std::to_string(++round);
        const std::string stored(value.c_str(), value.size() + 1);
        const auto result = testsupport::inChild([&] {
            FileRegistry::Options crashing = options();
            crashing.beforeReplace = [&](const std::filesystem::path& temporary) {
                // The temporary's name contains that of its hive, which is how the hook picks the
                // rename to die at.
                if (temporary.filename().string().find(kill.killedAt) != std::string::npos)
                    ::_exit(kCrashed);
            };
            FileRegistry doomed(crashing);
            doomed.beginBatch();
            for (const auto& [root, path] : {std::pair{kHkeyCurrentUser, kDesktop}, std::pair{kHkeyLocalMachine, kControl}}) {
                Handle key = 0;
                doomed.openKey(root, path, 0x3F, key);
                // The statuses are not looked at here, as a failed step would show in the parent
                // when it compares the values.
                doomed.setValue(key, "Both", kRegSz, bytes(stored), sz(stored));
            }
            doomed.endBatch();
            return 0;
        });
        ASSERT_EQ(result, kCrashed) << kill.when;
        // Making a new registry and reading from it stands for the next start, which has to finish
        // the interrupted batch before it answers.
        FileRegistry next(options());
        const std::string user = query(next, open(next, kHkeyCurrentUser, kDesktop), "Both");
        const std::string machine = query(next, open(next, kHkeyLocalMachine, kControl), "Both");
        EXPECT_EQ(user, machine) << kill.when;
        // Equal values would also fit two old hives; this asks for the new one, so the journal
        // must have been complete before the first rename.
        EXPECT_EQ(user, stored) << kill.when << ": the journal completes the write";
    }
    // Once the batch is finished the journal has to go, or a later start would find it again.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "HKEY_LOCAL_MACHINE.reg.journal"));
}

TEST_F(FileRegistryTest, TwoProcessesWritingOneHiveAtOnceLoseNothing)
{
    constexpr int kWriters = 2;
    constexpr int kValuesEach = 40;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Each child makes its own registry after the fork, so the two share nothing but the
            // files.
            FileRegistry mine(FileRegistry::Options::fromEnvironment());
            Handle key = 0;
            if (mine.openKey(kHkeyCurrentUser, kDesktop, 0x3F, key) != kErrorSuccess)
                ::_exit(kChildFailed);
            for (int i = 0; i < kValuesEach; ++i) {
                // The names differ by writer and number, w0v0 to w1v39, so 80 values must be there
                // at the end. If one process wrote back a state read before the other's change,
                // some would be missing.
                const std::string name = "w" + std::to_string(w) + "v" + std::to_string(i);
                const std::string text = name + '\0';
                if (mine.setValue(key, name, kRegSz, bytes(text), sz(text)) != kErrorSuccess)
                    ::_exit(kChildFailed);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first; a child
        // killed by a signal fails here as well.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const Handle desktop = open(registry, kHkeyCurrentUser, kDesktop);
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kValuesEach; ++i) {
            const std::string name = "w" + std::to_string(w) + "v" + std::to_string(i);
            EXPECT_EQ(query(registry, desktop, name), name + '\0');
        }
    }
}

TEST_F(FileRegistryTest, NewHiveFilesAreTheirOwnersAlone)
{
    ASSERT_EQ(setText(registry, open(registry, kHkeyCurrentUser, kDesktop), "v", std::string("1", 2)), kErrorSuccess);
    struct stat st {};
    ASSERT_EQ(::stat(folder.currentUser().c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions, here read and write for the
    // owner.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileRegistryTest, TheFolderOfAHiveIsMadeAtItsFirstWrite)
{
    FileRegistry::Options nested = options();
    nested.currentUserFolder = folder.path() / "config" / "pelmar-free" / "registry";
    // Hides the fixture's registry of the same name, so the calls below go to the nested folder.
    FileRegistry registry(nested);
    const Handle desktop = open(registry, kHkeyCurrentUser, kDesktop);
    // Opening a key is not a write, so the folder does not exist yet. The first setValue makes it
    // with the levels above it.
    EXPECT_FALSE(std::filesystem::exists(nested.currentUserFolder));
    ASSERT_EQ(setText(registry, desktop, "v", std::string("1", 2)), kErrorSuccess);
    EXPECT_EQ(query(registry, desktop, "v"), std::string("1", 2));
    struct stat st {};
    ASSERT_EQ(::stat(nested.currentUserFolder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Puts an environment variable back as it was at the end of a scope.
class EnvironmentGuard {
public:
    // The name is kept as a pointer, so it should be a literal or outlive the guard.
    explicit EnvironmentGuard(const char* name) : m_name(name)
    {
        // The value is copied, because a later setenv may change or free the text that getenv
        // points to.
        if (const char* value = std::getenv(name))
            m_value = value;
    }
    ~EnvironmentGuard()
    {
        // A variable that was not set is removed again and not set to an empty text, which
        // programs can tell apart.
        if (m_value)
            ::setenv(m_name, m_value->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_value;
};

TEST(FileRegistryOptions, HivePlacesFollowTheEnvironment)
{
    // The guards come before the first setenv, so they hold the values from outside the test and
    // restore them even if a check fails.
    const EnvironmentGuard dir("PELMAR_REGISTRY_DIR");
    const EnvironmentGuard xdg("XDG_CONFIG_HOME");
    const EnvironmentGuard home("HOME");

    ::setenv("PELMAR_REGISTRY_DIR", "/tmp/portable", 1);
    // This variable goes before the others and puts both hives into the same folder.
    auto options = FileRegistry::Options::fromEnvironment();
    EXPECT_EQ(options.currentUserFolder, "/tmp/portable");
    EXPECT_EQ(options.localMachineFolder, "/tmp/portable");

    ::unsetenv("PELMAR_REGISTRY_DIR");
    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_CONFIG_HOME", "/elsewhere/config", 1);
    // Without it the user's hive goes below XDG_CONFIG_HOME, while the machine's folder does not
    // depend on HOME or XDG_CONFIG_HOME.
    options = FileRegistry::Options::fromEnvironment();
    EXPECT_EQ(options.currentUserFolder, "/elsewhere/config/pelmar-free/registry");
    EXPECT_EQ(options.localMachineFolder, "/var/lib/pelmar-free/registry");

    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    // The XDG base directory rules want absolute paths, so a relative one is treated as if it were
    // not set, and .config below HOME is used.
    EXPECT_EQ(FileRegistry::Options::fromEnvironment().currentUserFolder, "/home/someone/.config/pelmar-free/registry");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(FileRegistry::Options::fromEnvironment().currentUserFolder, "/home/someone/.config/pelmar-free/registry");
}

} // namespace
} // namespace platform::registry
