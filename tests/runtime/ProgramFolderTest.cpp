// Where the program's data is: beside the executable, or installed under ../share.
#include "runtime/ProgramFolder.h"
#include "runtime/Utf8Path.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Each case builds a throwaway prefix holding bin and whatever its flags ask for, then searches
// from bin. The path alone cannot tell a found build folder from the last fallback, as both give
// bin with installed false; only the share folder comes with installed true.
TEST(ProgramFolder, BesideTheExecutableWhenLangIsThereElseTheInstalledDataFolder)
{
    struct Case {
        const char* what;
        bool langBeside;
        bool langIsAFile;
        bool installedData;
        const char* expected; // relative to the prefix
        bool installed;
    };
    const Case cases[] = {
        {"a build folder", true, false, false, "bin", false},
        {"an install", false, false, true, "share/pelmar-free", true},
        {"both: the build layout wins", true, false, true, "bin", false},
        {"a file named Lang is no folder", false, true, true, "share/pelmar-free", true},
        {"neither: the executable's folder", false, false, false, "bin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder prefix;
        std::filesystem::create_directories(prefix / "bin");
        if (c.langBeside)
            std::filesystem::create_directory(prefix / "bin" / "Lang");
        // An empty file is enough here: a check for mere existence would accept it and answer bin,
        // while this row expects the share folder.
        if (c.langIsAFile)
            writeBytes(prefix / "bin" / "Lang", "");
        if (c.installedData)
            std::filesystem::create_directories(prefix / "share" / "pelmar-free");
        const std::string root = runtime::utf8Of(prefix.path());

        // The second argument is relative to the first: root/bin joined with ../share/pelmar-free
        // leads to root/share/pelmar-free.
        const runtime::ProgramFolder found = runtime::locateProgramFolder(root + "/bin", "../share/pelmar-free");
        // Both sides are normalised, so a ".." left in the found path does not fail the test; only
        // the place counts, not its spelling.
        EXPECT_EQ(runtime::utf8Path(found.path).lexically_normal(),
                  runtime::utf8Path(root + "/" + c.expected).lexically_normal());
        EXPECT_EQ(found.installed, c.installed);
    }
}

TEST(ProgramFolder, TheRunningProgramsFolderIsTheFolderOfItsExecutable)
{
    const std::filesystem::path folder = runtime::utf8Path(runtime::executableFolder());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(folder.filename(), "tests"); // the test programs are built into tests/
}

TEST(ProgramFolder, CleanPathsLoseDotsAndDoubledOrTrailingSeparators)
{
    struct Case {
        const char* path;
        const char* clean;
    };
    // In the third pair the "." goes and b is cancelled by "..", leaving /a/c. The root keeps its
    // slash, although that slash is also a trailing one.
    const Case cases[] = {
        {"/a/b/", "/a/b"}, {"/a//b", "/a/b"}, {"/a/./b/../c", "/a/c"}, {"/", "/"}, {"bin/../share/x", "share/x"},
    };
    // make_preferred gives the expected path the platform's separators, so the table can be
    // written with / everywhere.
    for (const Case& c : cases)
        EXPECT_EQ(runtime::utf8Path(runtime::cleanPath(c.path)), runtime::utf8Path(c.clean).make_preferred()) << c.path;
}

#ifndef _WIN32
// Sets an environment variable for the scope, or unsets it, and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name)
    {
        // The old value is copied before the change, because setenv or unsetenv may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used
    // below do.
    const char* m_name;
    // Empty when the variable was unset, which the destructor must tell apart from a variable set
    // to an empty string.
    std::optional<std::string> m_old;
};

TEST(ProgramFolder, TheUsersDataFolderFollowsAnAbsoluteXdgDataHomeElseTheHomeFolder)
{
    ScopedEnvironment home("HOME", "/home/someone");
    struct Case {
        const char* xdgDataHome; // nullptr: unset
        const char* expected;
    };
    // A trailing slash must not be doubled in the result. An empty or relative value counts as
    // unset and falls back to HOME, which is fixed for the whole test.
    const Case cases[] = {
        {"/data/someone", "/data/someone/pelmar-free"},
        {"/data/someone/", "/data/someone/pelmar-free"},
        {nullptr, "/home/someone/.local/share/pelmar-free"},
        {"", "/home/someone/.local/share/pelmar-free"},
        {"relative/share", "/home/someone/.local/share/pelmar-free"},
    };
    for (const Case& c : cases) {
        // Built inside the loop, so the variable is put back before the next row changes it.
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(runtime::userDataFolder(), c.expected) << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
}
#endif

} // namespace
