// Files and folders this user may not use. File modes do not stop root, so these tests
// skip themselves under root; ctest also runs them as an unprivileged user (see
// CMakeLists.txt).

#include "support/OnlyOn.h"
#include "support/TempFolder.h"
#include "lang/PrivateProfile.h"
#include "lang/ProfileStore.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Takes rights away from a file or its folder, then checks that reads fall back, writes return
// false and the bytes stay as they were. Each test asks modesBindUs whether a file without any
// rights still opens, and skips if it does. The rights come back before the test ends, on the
// skipping path of the folder test too.
constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;

bool modesBindUs(const fs::path& lockedFile)
{
    std::ifstream probe(lockedFile);
    return !probe.is_open();
}

} // namespace

TEST(ProfileAccessDenied, AnUnreadableFileReadsAsDefaultsAndIsNeverRewritten)
{
    PELMAR_POSIX_ONLY("file modes");
    TempFolder folder;
    const fs::path file = folder / "Locked.lng";
    writeBytes(file, "[s]\r\nk=secret\r\n");
    fs::permissions(file, fs::perms::none);
    if (!modesBindUs(file))
        GTEST_SKIP() << "file modes do not bind this user";
    EXPECT_EQ(lang::ProfileStore().load(file).status, lang::ProfileStore::Status::Unreadable);
    EXPECT_EQ(lang::readProfileString("s", "k", "d", 255, file), "d");
    EXPECT_FALSE(lang::writeProfileString("s", "k", "v", file));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readBytes(file), "[s]\r\nk=secret\r\n");
}

TEST(ProfileAccessDenied, AFolderWithoutWriteRightFailsTheWriteAndKeepsTheFile)
{
    PELMAR_POSIX_ONLY("file modes");
    TempFolder folder;
    const fs::path lang = folder / "Lang";
    fs::create_directory(lang);
    writeBytes(lang / "Francais.lng", "[s]\r\nk=1\r\n");
    fs::permissions(lang, kReadOnlyFolder);
    // The probe sits beside the locked folder, since no new file could be made inside it any more.
    writeBytes(folder / "probe", "");
    fs::permissions(folder / "probe", fs::perms::none);
    const bool bound = modesBindUs(folder / "probe");
    if (bound) {
        // The file keeps its own mode here, so only the folder's missing write right can make this
        // fail.
        EXPECT_FALSE(lang::writeProfileString("s", "k", "2", lang / "Francais.lng"));
        EXPECT_EQ(readBytes(lang / "Francais.lng"), "[s]\r\nk=1\r\n");
        EXPECT_EQ(lang::readProfileString("s", "k", "d", 255, lang / "Francais.lng"), "1");
    }
    fs::permissions(lang, fs::perms::owner_all);
    // GTEST_SKIP returns at once, so it waits until the folder has its rights back.
    if (!bound)
        GTEST_SKIP() << "file modes do not bind this user";
}
